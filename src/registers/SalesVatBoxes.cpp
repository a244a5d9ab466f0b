/*
 * Creates the VAT controls inside the caller's panel and returns bare pointers to them; the panel
 * and the frame are their parents, so the struct owns nothing. The two combos come back without a
 * source, which the caller has to set.
 */
#include "registers/SalesVatBoxes.h"

#include "platform/controls/ListControls.h"
#include "registers/RegisterWidgets.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace registers {

SalesVatBoxes buildSalesVatBoxes(QWidget *panel, const QString &fullDate, const QString &monthOnly)
{
    SalesVatBoxes boxes;
    boxes.cmbPodstawa = named<controls::OrvCombo>("cmbPodstawa", panel);
    boxes.cmbSposob = named<controls::OrvCombo>("cmbSposob", panel);
    auto *frame = new QGroupBox(QStringLiteral("Sposób wyświetlania daty sprzedaży"), panel);
    // Both buttons share the frame as parent, so Qt makes them exclusive: checking one unchecks
    // the other, and callers need to set just one.
    boxes.obsprzdata = named<QRadioButton>("obsprzdata", frame);
    boxes.obsprzdata->setText(fullDate);
    boxes.obsprzmies = named<QRadioButton>("obsprzmies", frame);
    boxes.obsprzmies->setText(monthOnly);
    boxes.obsprzdata->setChecked(true);
    auto *options = new QVBoxLayout(frame);
    options->addWidget(boxes.obsprzdata);
    options->addWidget(boxes.obsprzmies);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(controls::labelFor(QStringLiteral("Podstawa obliczania podatku VAT"), boxes.cmbPodstawa));
    layout->addWidget(boxes.cmbPodstawa);
    layout->addWidget(controls::labelFor(QStringLiteral("Sposób obliczania podatku VAT"), boxes.cmbSposob));
    layout->addWidget(boxes.cmbSposob);
    layout->addWidget(frame);
    layout->addStretch();
    return boxes;
}

} // namespace registers
