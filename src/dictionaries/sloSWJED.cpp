/*
 * Puts the units of measure into a dictionary window: the static dictionary() builds the
 * description, the base class takes it, and the constructor then calls load().
 */
#include "dictionaries/sloSWJED.h"

namespace dictionaries {

sloSWJED::sloSWJED(QWidget *parent) : DictionaryWindow(dictionary(), parent)
{
    load();
}

DictionaryDescription sloSWJED::dictionary()
{
    DictionaryDescription d;
    d.windowName = QStringLiteral("sloSWJED");
    d.caption = QStringLiteral("Jednostki miary");
    d.code = QStringLiteral("SWJED");
    // The second column joins symbol and name with a tab, Chr(9), as in "kg", tab, "kilogram".
    d.listSql = QStringLiteral("SELECT indjed, indjed & Chr(9) & nazwa FROM swjed ORDER BY indjed");
    d.keyKind = KeyKind::Text;
    d.keys = {
        {QStringLiteral("txtIndjed"), QStringLiteral("Indjed"), QStringLiteral("Symbol jednostki"), BoxKind::Text, 10}};
    d.boxes = {{QStringLiteral("txtNazwa"), QStringLiteral("Nazwa"), QStringLiteral("Nazwa jednostki miary"),
                BoxKind::Text, 30}};
    return d;
}

} // namespace dictionaries
