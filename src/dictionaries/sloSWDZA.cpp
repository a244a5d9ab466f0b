/*
 * Describes the purchase document kinds to the base window, with a typed text key of up to 5
 * characters, a name and three check boxes, and loads the list on construction. The one rule added
 * in code is boxesAccepted, which turns down an empty name.
 */
#include "dictionaries/sloSWDZA.h"

#include "platform/ui/Ui.h"

#include <QLineEdit>

namespace dictionaries {

sloSWDZA::sloSWDZA(QWidget *parent) : DictionaryWindow(dictionary(), parent)
{
    load();
}

DictionaryDescription sloSWDZA::dictionary()
{
    DictionaryDescription d;
    d.windowName = QStringLiteral("sloSWDZA");
    d.caption = QStringLiteral("Dokumenty zakupu");
    d.code = QStringLiteral("SWDZA");
    // The first column is the row's value, the key itself; the second is the text shown, symbol
    // and name parted by a tab.
    d.listSql = QStringLiteral("SELECT inddok, inddok & Chr(9) & nazwa FROM swdza ORDER BY inddok");
    d.keyKind = KeyKind::Text;
    d.keys = {
        {QStringLiteral("txtInddok"), QStringLiteral("Inddok"), QStringLiteral("Symbol dokumentu"), BoxKind::Text, 5}};
    d.boxes = {
        {QStringLiteral("txtNazwa"), QStringLiteral("nazwa"), QStringLiteral("Nazwa dokumentu"), BoxKind::Text, 30},
        {QStringLiteral("cbDokVAT"), QStringLiteral("DokVAT"), QStringLiteral("Dokument VAT"), BoxKind::Check},
        {QStringLiteral("cbKsiega"), QStringLiteral("Ksiega"), QStringLiteral("Wpis do Księgi przychodów i rozchodów"),
         BoxKind::Check},
        {QStringLiteral("cbRejVAT"), QStringLiteral("RejVAT"), QStringLiteral("Wpis do Rejestru zakupów VAT"),
         BoxKind::Check}};
    return d;
}

// Returning false refuses the entry, after a message and with the focus put in the name box;
// nothing typed is cleared.
bool sloSWDZA::boxesAccepted()
{
    auto *name = static_cast<QLineEdit *>(box(QStringLiteral("txtNazwa")));
    if (!name->text().isEmpty())
        return true;
    ui::message(this, QStringLiteral("Wprowdź nazwę dokumentu i spróbuj ponownie."), ui::Icon::Information);
    name->setFocus();
    return false;
}

} // namespace dictionaries
