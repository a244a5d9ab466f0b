/*
 * Describes the discount groups to the base window and loads them. A loop builds the three
 * discount boxes, which differ only in their number and placing, and dictionary() lists them after
 * the name.
 */
#include "dictionaries/sloSWGRB.h"

namespace dictionaries {

sloSWGRB::sloSWGRB(QWidget *parent) : DictionaryWindow(dictionary(), parent)
{
    load();
}

DictionaryDescription sloSWGRB::dictionary()
{
    PropertyBox discount[3];
    // Levels count from 1 and the array from 0: level 2 fills discount[1] with the box
    // "txtRabat2", the field "rabat2" and the label "Rabat poz.2".
    for (int level = 1; level <= 3; ++level) {
        const QString number = QString::number(level);
        discount[level - 1] = {QStringLiteral("txtRabat") + number, QStringLiteral("rabat") + number,
                               QStringLiteral("Rabat poz.") + number, BoxKind::Number};
        // False for level 1, which starts a row, and true for 2 and 3, which continue it.
        discount[level - 1].sameRow = level > 1;
        // More than the whole price off would give the products of the group a price below zero.
        discount[level - 1].maximum = 100.0;
    }
    // Set on the first box alone, so the heading stands once for the whole row of three.
    discount[0].heading = QStringLiteral("Rabat od ceny sprzedaży w [%]");

    DictionaryDescription d;
    d.windowName = QStringLiteral("sloSWGRB");
    d.caption = QStringLiteral("Grupy rabatowe");
    d.code = QStringLiteral("SWGRB");
    d.listSql = QStringLiteral("SELECT indgrb, nazwa FROM swgrb ORDER BY nazwa");
    d.keyKind = KeyKind::Counter;
    d.keys = {{QStringLiteral("txtIndgrb"), QStringLiteral("Indgrb"), QStringLiteral("Numer grupy")}};
    d.boxes = {{QStringLiteral("txtNazwa"), QStringLiteral("nazwa"), QStringLiteral("Nazwa grupy rabatowej"),
                BoxKind::Text, 30},
               discount[0],
               discount[1],
               discount[2]};
    d.deleteFirst = true;
    return d;
}

} // namespace dictionaries
