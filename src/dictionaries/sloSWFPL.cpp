/*
 * Sets up the payment forms window purely through a description: the base window gets the query,
 * the key and the boxes from dictionary(), and the constructor then loads the list.
 */
#include "dictionaries/sloSWFPL.h"

namespace dictionaries {

sloSWFPL::sloSWFPL(QWidget *parent) : DictionaryWindow(dictionary(), parent)
{
    load();
}

DictionaryDescription sloSWFPL::dictionary()
{
    DictionaryDescription d;
    d.windowName = QStringLiteral("sloSWFPL");
    d.caption = QStringLiteral("Formy płatności");
    d.code = QStringLiteral("SWFPL");
    // The list shows the name alone, while indfpl travels along as the value that identifies the
    // row, so two forms with the same name stay distinct.
    d.listSql = QStringLiteral("SELECT indfpl, nazwa FROM swfpl ORDER BY nazwa");
    d.keyKind = KeyKind::Counter;
    d.keys = {{QStringLiteral("txtIndfpl"), QStringLiteral("Indfpl"), QStringLiteral("Numer")}};
    d.boxes = {{QStringLiteral("txtNazwa"), QStringLiteral("nazwa"), QStringLiteral("Nazwa formy płatności"),
                BoxKind::Text, 30},
               {QStringLiteral("cbAutoRozlicz"), QStringLiteral("AutoRozlicz"), QStringLiteral("Automatycznie rozlicz"),
                BoxKind::Check},
               {QStringLiteral("cbBezTerminu"), QStringLiteral("BezTerminu"),
                QStringLiteral("Nie określaj terminu zapłaty"), BoxKind::Check}};
    return d;
}

} // namespace dictionaries
