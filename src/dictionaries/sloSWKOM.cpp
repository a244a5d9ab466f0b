/*
 * Sets up the dictionary window of the company's departments: a numbered key, a name and an e-mail
 * address, described in dictionary() and loaded once the base class has the description.
 */
#include "dictionaries/sloSWKOM.h"

namespace dictionaries {

sloSWKOM::sloSWKOM(QWidget *parent) : DictionaryWindow(dictionary(), parent)
{
    load();
}

DictionaryDescription sloSWKOM::dictionary()
{
    DictionaryDescription d;
    d.windowName = QStringLiteral("sloSWKOM");
    d.caption = QStringLiteral("Działy firmy (komórki ogranizacyjne)");
    d.code = QStringLiteral("SWKOM");
    // The order is by name, not number, so renaming a department can move its row.
    d.listSql = QStringLiteral("SELECT indkom, nazwa FROM swkom ORDER BY nazwa");
    d.keyKind = KeyKind::Counter;
    d.keys = {{QStringLiteral("txtIndkom"), QStringLiteral("Indkom"), QStringLiteral("Numer")}};
    d.boxes = {
        {QStringLiteral("txtNazwa"), QStringLiteral("Nazwa"), QStringLiteral("Nazwa działu firmy"), BoxKind::Text, 20},
        {QStringLiteral("txtMail"), QStringLiteral("Email"), QStringLiteral("Adres elektroniczny (E-Mail)"),
         BoxKind::Text, 255}};
    return d;
}

} // namespace dictionaries
