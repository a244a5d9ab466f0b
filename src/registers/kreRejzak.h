#pragma once
// The purchase register wizard: creates a register with its kinds, kind of register, currency,
// recorded parts, numbering and start values, hands an existing one over to the parameter dialog,
// or deletes one with all its documents.
#include "registers/RegisterWizard.h"

namespace controls {
class OrvListCheck;
class OrvUpDown;
}

namespace registers {

class kreRejzak : public RegisterWizard {
    Q_OBJECT
public:
    explicit kreRejzak(QWidget *parent = nullptr);

    controls::OrvCombo *cmbRodzaj = nullptr;
    controls::OrvListCheck *lstDokumenty = nullptr;
    QPushButton *cmdDokumenty = nullptr;
    QCheckBox *cbRoboczy = nullptr;
    controls::OrvCombo *cmbWaluta = nullptr;
    QCheckBox *cbStawkiVAT = nullptr;
    QCheckBox *cbTermin = nullptr;
    QCheckBox *cbWyroznik = nullptr;
    QCheckBox *cbWyroznik2 = nullptr;
    QCheckBox *cbZatwierdzanie = nullptr;
    controls::OrvCombo *cmbInddok = nullptr;
    controls::OrvCombo *cmbIndfpl = nullptr;
    controls::OrvUpDown *txtStartDotLinie = nullptr;

protected:
    bool checkSidePage(const QString &name) override;
    QStringList summaryLines() const override;
    QList<FieldValue> newRegisterFields() const override;
    QWidget *focusOf(const QString &name) const override;

private:
    QWidget *kindsPage();
    QWidget *kindPage();
    QWidget *startPage();
    void kindChanged();
    void ticksChanged();
    // Shows the currency dictionary; the box then lists its currencies with the one entered chosen.
    void enterCurrencies();
};

// The menu command "Kreator rejestrów &zakupów...": a fresh wizard, modal over the main window.
void KreatorRejestrowZakupow();

} // namespace registers
