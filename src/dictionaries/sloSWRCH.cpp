/*
 * Describes the company's own bank accounts, a counter key with name, bank and account number, and
 * passes that to the base window before loading.
 */
#include "dictionaries/sloSWRCH.h"

namespace dictionaries {

sloSWRCH::sloSWRCH(QWidget *parent) : DictionaryWindow(dictionary(), parent)
{
    load();
}

DictionaryDescription sloSWRCH::dictionary()
{
    DictionaryDescription d;
    d.windowName = QStringLiteral("sloSWRCH");
    d.caption = QStringLiteral("Rachunki bankowe [własne]");
    d.code = QStringLiteral("SWRCH");
    // Only the name is selected beside the key, so two accounts of the same name differ in the
    // list by nothing but their place.
    d.listSql = QStringLiteral("SELECT indrch, nazwa FROM swrch ORDER BY nazwa");
    d.keyKind = KeyKind::Counter;
    d.keys = {{QStringLiteral("txtIndrch"), QStringLiteral("Indrch"), QStringLiteral("L.p. rachunku")}};
    d.boxes = {{QStringLiteral("txtNazwa"), QStringLiteral("nazwa"), QStringLiteral("Nazwa rachunku bankowego"),
                BoxKind::Text, 30},
               {QStringLiteral("txtBank"), QStringLiteral("Bank"), QStringLiteral("Nazwa banku"), BoxKind::Text, 50},
               {QStringLiteral("txtRachunek"), QStringLiteral("Rachunek"), QStringLiteral("Numer rachunku bankowego"),
                BoxKind::Text, 50}};
    return d;
}

} // namespace dictionaries
