/*
 * Describes the product groups to the base window and loads them. The two combo boxes are prepared
 * first, because they need settings beyond the basic ones, and then take their places among the
 * other boxes in dictionary().
 */
#include "dictionaries/sloSWGPR.h"

namespace dictionaries {

sloSWGPR::sloSWGPR(QWidget *parent) : DictionaryWindow(dictionary(), parent)
{
    load();
}

DictionaryDescription sloSWGPR::dictionary()
{
    PropertyBox kind{QStringLiteral("cmbRodzaj"), QStringLiteral("Rodzaj"), QStringLiteral("Rodzaj"), BoxKind::Combo};
    // This source is a fixed list, marked by the word LIST with its entries parted by a bar,
    // unlike the query that fills the marker box below.
    kind.source = QStringLiteral("LIST Towary|Usługi");
    PropertyBox marker{QStringLiteral("cmbIndwks"), QStringLiteral("Indwks"),
                       QStringLiteral("Domyślny wyróznik księgowy"), BoxKind::Combo};
    // The first column is the marker's value and the second its label, made of the symbol, a dash
    // and the name; only rows with Indprg 'QV' are offered.
    marker.source =
        QStringLiteral("SELECT indwks, indwks & ' - ' & nazwa FROM swwks WHERE Indprg = 'QV' ORDER BY indwks");
    marker.nullEntry = QStringLiteral("(brak)");
    marker.slownik = QStringLiteral("SWWKS");

    DictionaryDescription d;
    d.windowName = QStringLiteral("sloSWGPR");
    d.caption = QStringLiteral("Grupy produktów");
    d.code = QStringLiteral("SWGPR");
    d.listSql = QStringLiteral("SELECT indgpr, nazwa FROM swgpr ORDER BY nazwa");
    d.keyKind = KeyKind::Counter;
    d.keys = {{QStringLiteral("txtIndgpr"), QStringLiteral("Indgpr"), QStringLiteral("Numer grupy")}};
    d.boxes = {{QStringLiteral("txtNazwa"), QStringLiteral("Nazwa"), QStringLiteral("Nazwa grupy produktów"),
                BoxKind::Text, 20},
               kind,
               marker,
               {QStringLiteral("cbEdycjaNazwy"), QStringLiteral("EdycjaNazwy"),
                QStringLiteral("Edytuj nazwę produktu w dokumencie"), BoxKind::Check},
               {QStringLiteral("cbEdycjaJm"), QStringLiteral("EdycjaJm"),
                QStringLiteral("Edytuj jednostkę miary w dokumencie"), BoxKind::Check}};
    return d;
}

} // namespace dictionaries
