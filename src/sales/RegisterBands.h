#pragma once
// The quick-filter bar of the sales registers: bands side by side, each a label over its box, the
// window's buttons in the last band. Lists offer "..." for no choice.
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

namespace sales {

struct FilterBand {
    QString band;  // "pboxNumer"
    QString label; // "Numer"
    QWidget *box;
    int twips; // the band's first width
};

shell::BandBar *filterBar(QWidget *window, const QString &barName, const QList<FilterBand> &bands,
                          const QList<QPushButton *> &buttons);
// A list of the filter bar: its items from the SQL, "..." standing for no choice. The kinds list
// has no SQL: its items, "..." first, are the register's kinds.
controls::OrvCombo *filterList(QWidget *window, const QString &name, const QString &sql, const QString &slownik);
controls::OrvCombo *kindsList(QWidget *window);
// Fills the kinds list for the register's kinds with "..." chosen, its change event held back.
void fillKinds(controls::OrvCombo &list, const QString &dokumenty);

} // namespace sales
