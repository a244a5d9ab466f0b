#pragma once
// What the purchase registers' band bars share: the lists whose null entry "..." stands for all,
// the document kinds of the current register, binding the lists to the database, and the bar of
// labelled bands with the window's buttons in the last band.
#include "platform/db/Database.h"

#include <QList>
#include <QString>

class QPushButton;
class QWidget;

namespace controls {
class OrvCombo;
}
namespace shell {
class BandBar;
}

namespace purchases {

// A list of the bar: items from `sql`, its dictionary `slownik`, "..." for all.
controls::OrvCombo *filterList(const char *name, const QString &sql, const QString &slownik);

// The current purchase register's document kinds into the list, without the list's change; a
// failure leaves the list as it was.
void fillKinds(controls::OrvCombo *kinds);

// Each list bound to the database and read again, nothing chosen, without the list's change; a list
// that cannot be read stays empty.
void bindFilterLists(const QList<controls::OrvCombo *> &lists, const db::Database &database);

// A band of the bar: its name ("pboxNumer"), the label over the box, and its width in twips.
struct LabelledBand {
    const char *band;
    QString label;
    QWidget *box;
    int twips;
};

// The bar `name` of the window: the labelled bands, then "pboxButtons" with the buttons in a row
// (`buttonTwips` wide).
shell::BandBar *registerBar(QWidget *window, const QString &name, const QList<LabelledBand> &bands,
                            const QList<QPushButton *> &buttons, int buttonTwips);

} // namespace purchases
