#pragma once
// The sales register wizard: creates a register with its kinds, numbering and VAT settings, hands
// an existing one over to the parameter dialog, or deletes one with all its documents.
#include "registers/RegisterWizard.h"

namespace controls {
class OrvListCheck;
}

namespace registers {

class kreRejsp : public RegisterWizard {
    Q_OBJECT
public:
    explicit kreRejsp(QWidget *parent = nullptr);

    controls::OrvListCheck *lstDokumenty = nullptr;
    controls::OrvCombo *cmbPodstawa = nullptr;
    controls::OrvCombo *cmbSposob = nullptr;
    QRadioButton *obsprzdata = nullptr;
    QRadioButton *obsprzmies = nullptr;

protected:
    bool checkSidePage(const QString &name) override;
    QStringList summaryLines() const override;
    QList<FieldValue> newRegisterFields() const override;
    QWidget *focusOf(const QString &name) const override;

private:
    QWidget *kindsPage();
    QWidget *vatPage();
};

// The menu command "Kreator rejestrów &sprzedaży...": a fresh wizard, modal over the main window.
void KreatorRejestrowSprzedazy();

} // namespace registers
