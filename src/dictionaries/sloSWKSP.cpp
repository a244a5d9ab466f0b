/*
 * Describes the statistical classifications, each a typed symbol with a name, to the base window
 * and then loads them.
 */
#include "dictionaries/sloSWKSP.h"

namespace dictionaries {

sloSWKSP::sloSWKSP(QWidget *parent) : DictionaryWindow(dictionary(), parent)
{
    load();
}

DictionaryDescription sloSWKSP::dictionary()
{
    DictionaryDescription d;
    d.windowName = QStringLiteral("sloSWKSP");
    d.caption = QStringLiteral("Klasyfikacje statystyczne");
    d.code = QStringLiteral("SWKSP");
    // The symbol is selected twice because the query gives the key first and the shown text
    // second, and here both are the same.
    d.listSql = QStringLiteral("SELECT indksp, indksp FROM swksp ORDER BY indksp");
    d.keyKind = KeyKind::Text;
    d.keys = {{QStringLiteral("txtIndksp"), QStringLiteral("Indksp"), QStringLiteral("Symbol klasyfikacji"),
               BoxKind::Text, 10}};
    d.boxes = {{QStringLiteral("txtNazwa"), QStringLiteral("Nazwa"),
                QStringLiteral("Nazwa klasyfikacji statystycznej produktu"), BoxKind::Text, 50}};
    return d;
}

} // namespace dictionaries
