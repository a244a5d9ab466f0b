#pragma once
// The parameters of one purchase register: its kind, the purchase kinds it admits, currency, what a
// document records, numbering, the start values of a new document and the cash link.
#include "registers/RegisterParameters.h"

namespace controls {
class OrvListCheck;
class OrvUpDown;
}

namespace registers {

class dlgParRejZak : public RegisterParameters {
    Q_OBJECT
public:
    explicit dlgParRejZak(QWidget *parent = nullptr);

    controls::OrvCombo *cmbRodzaj = nullptr;
    QCheckBox *cbRoboczy = nullptr;
    controls::OrvListCheck *lstDok = nullptr;
    controls::OrvCombo *cmbIndwal = nullptr;
    QCheckBox *cbStawkiVAT = nullptr;
    QCheckBox *cbTermin = nullptr;
    QCheckBox *cbWyroznik = nullptr;
    QCheckBox *cbWyroznik2 = nullptr;
    QCheckBox *cbZatwierdzanie = nullptr;
    controls::OrvCombo *cmbinddok = nullptr;
    controls::OrvCombo *cmbIndkom = nullptr;
    controls::OrvCombo *cmbIndfpl = nullptr;
    controls::OrvCombo *cmbIndwks = nullptr;
    controls::OrvCombo *cmbStartwal = nullptr;
    controls::OrvUpDown *txtStartDotLinie = nullptr;

protected:
    void loadLists() override;
    void readRow(db::Recordset &row) override;
    void setLocked(bool locked) override;
    void beforeWrite() override;
    void writeRow(db::Recordset &row) override;
    void unlockNumbering() override;

private:
    QWidget *generalTab();
    QWidget *startTab();
    void kindChanged();
    void fillStartKinds();
};

// The purchase kinds a register of the kind may admit: DokVAT true for "V", false for "R", all for
// "O"; empty for no kind.
QString purchaseKindsSql(const QString &kind);
// What the kind does to the box "values per VAT rate": enabled for "V", unticked and disabled for
// "R", disabled with its tick for "O", left alone for no kind.
void applyKindToVatBox(const QString &kind, QCheckBox *box);

} // namespace registers
