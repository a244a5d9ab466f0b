#pragma once
// The quick-filter bar the contractors' register and picker share: the group list ("(wszystkie)"
// left empty), the boxes "Symbol", "Nazwa, nip", "Miejscowość" and "Ulica", and the window's
// buttons in the last band.
#include "masterdata/Contractors.h"
#include "masterdata/FilterBands.h"

#include <QStringList>

namespace masterdata {

class ContractorBands : public FilterBands {
    Q_OBJECT
public:
    // labels: the group's, the symbol's, the name's, the town's and the street's captions.
    ContractorBands(QWidget *window, const QString &barName, const QStringList &labels,
                    const QList<QPushButton *> &buttons);

    ContractorFilter filter() const;
    // The WHERE condition: the window's join, then the filters.
    QString condition(const QString &join) const;
    QString description() const;
    // A new contractor's editor takes the chosen group, unless it already holds a name.
    void presetGroup(QWidget *editor) const { presetInto(editor, QStringLiteral("cmbGrupa")); }

    controls::OrvCombo *cmbGrupa = nullptr;
    QLineEdit *txtSymbol = nullptr;
    QLineEdit *txtNazwa = nullptr;
    QLineEdit *txtMiejscowosc = nullptr;
    QLineEdit *txtUlica = nullptr;
};

} // namespace masterdata
