/*
 * Describes the contractor groups to the base window, which needs nothing more than a counter key
 * and a name of up to 20 characters, and loads the list once the window is built.
 */
#include "dictionaries/sloSWGKO.h"

namespace dictionaries {

sloSWGKO::sloSWGKO(QWidget *parent) : DictionaryWindow(dictionary(), parent)
{
    load();
}

DictionaryDescription sloSWGKO::dictionary()
{
    DictionaryDescription d;
    d.windowName = QStringLiteral("sloSWGKO");
    d.caption = QStringLiteral("Grupy kontrahentów");
    d.code = QStringLiteral("SWGKO");
    d.listSql = QStringLiteral("SELECT indgko, nazwa FROM swgko ORDER BY nazwa");
    d.keyKind = KeyKind::Counter;
    d.keys = {{QStringLiteral("txtIndgko"), QStringLiteral("Indgko"), QStringLiteral("Numer grupy")}};
    d.boxes = {{QStringLiteral("txtNazwa"), QStringLiteral("Nazwa"), QStringLiteral("Nazwa grupy kontrahentów"),
                BoxKind::Text, 20}};
    return d;
}

} // namespace dictionaries
