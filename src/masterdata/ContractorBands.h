#pragma once
// The quick-filter bar the contractors' register and picker share: the group list ("(wszystkie)"
// left empty), the boxes "Symbol", "Nazwa, nip", "Miejscowość" and "Ulica", each a label over its
// box, and the window's buttons in the last band. Enter in a box or a change of the group asks
// the window to apply the filters.
#include "masterdata/Contractors.h"

#include <QList>
#include <QObject>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QWidget;

namespace controls {
class OrvCombo;
}
namespace shell {
class BandBar;
}

namespace masterdata {

class ContractorBands : public QObject {
    Q_OBJECT
public:
    // labels: the group's, the symbol's, the name's, the town's and the street's captions.
    ContractorBands(QWidget *window, const QString &barName, const QStringList &labels,
                    const QList<QPushButton *> &buttons);

    // The group list from the database, keeping the chosen group when it is still there.
    void bind(const db::Database &database);
    ContractorFilter filter() const;
    // The WHERE condition: the window's join, then the filters.
    QString condition(const QString &join) const;
    QString description() const;
    // A new contractor's editor takes the chosen group, unless it already holds a name.
    void presetGroup(QWidget *editor) const;
    // The width the button band needs, in twips.
    int buttonBandTwips() const;

    shell::BandBar *bar = nullptr;
    controls::OrvCombo *cmbGrupa = nullptr;
    QLineEdit *txtSymbol = nullptr;
    QLineEdit *txtNazwa = nullptr;
    QLineEdit *txtMiejscowosc = nullptr;
    QLineEdit *txtUlica = nullptr;
    QWidget *pboxButtons = nullptr;

signals:
    void choose();
};

} // namespace masterdata
