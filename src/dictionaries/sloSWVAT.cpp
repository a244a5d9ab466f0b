/*
 * Describes the VAT rates, a typed symbol with a name, a percentage and a check box, to the base
 * window and loads them.
 */
#include "dictionaries/sloSWVAT.h"

namespace dictionaries {

sloSWVAT::sloSWVAT(QWidget *parent) : DictionaryWindow(dictionary(), parent)
{
    load();
}

DictionaryDescription sloSWVAT::dictionary()
{
    DictionaryDescription d;
    d.windowName = QStringLiteral("sloSWVAT");
    d.caption = QStringLiteral("Stawki podatku VAT");
    d.code = QStringLiteral("SWVAT");
    // Sorting uses wartosc, which is not among the selected columns: a rate of 8 stands before one
    // of 23 whatever their symbols are, while the list text holds only symbol and name.
    d.listSql = QStringLiteral("SELECT indvat, indvat & Chr(9) & nazwa FROM swvat ORDER BY wartosc");
    d.keyKind = KeyKind::Text;
    d.keys = {
        {QStringLiteral("txtIndvat"), QStringLiteral("Indvat"), QStringLiteral("Symbol stawki"), BoxKind::Text, 5}};
    d.boxes = {{QStringLiteral("txtNazwa"), QStringLiteral("nazwa"), QStringLiteral("Nazwa stawki podatku VAT"),
                BoxKind::Text, 30},
               {QStringLiteral("txtWartosc"), QStringLiteral("wartosc"), QStringLiteral("Wartość [%]"), BoxKind::Number,
                0, std::nullopt, 100.0},
               {QStringLiteral("cbWymksp"), QStringLiteral("Wymksp"),
                QStringLiteral("Wymagany symbol klasyfikacji statystycznej produktu"), BoxKind::Check}};
    return d;
}

} // namespace dictionaries
