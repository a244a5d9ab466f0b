#pragma once
// The VAT settings of a sales register as its parameters dialog and its wizard show them: the
// list of the tax's base, the list of its method, and below them the frame of how the sale date is
// shown, its full date chosen.
#include <QString>

class QRadioButton;
class QWidget;

namespace controls {
class OrvCombo;
}

namespace registers {

struct SalesVatBoxes {
    controls::OrvCombo *cmbPodstawa = nullptr;
    controls::OrvCombo *cmbSposob = nullptr;
    QRadioButton *obsprzdata = nullptr;
    QRadioButton *obsprzmies = nullptr;
};

// The boxes laid out in `panel`, top to bottom; the two options take the captions given.
SalesVatBoxes buildSalesVatBoxes(QWidget *panel, const QString &fullDate, const QString &monthOnly);

} // namespace registers
