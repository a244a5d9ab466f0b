#pragma once
// The parameters of one sales register: its kinds and mark, currency, VAT basis and method, sale
// date, numbering, the start values of a new document, the footer text and the cash link.
#include "registers/RegisterParameters.h"

class QComboBox;
class QPlainTextEdit;

namespace controls {
class OrvListCheck;
}

namespace registers {

class dlgParRejSp : public RegisterParameters {
    Q_OBJECT
public:
    explicit dlgParRejSp(QWidget *parent = nullptr);

    // The start kinds are emptied first, so a register without a row shows none.
    void RejestrChange() override;

    controls::OrvListCheck *lstDok = nullptr;
    QLineEdit *txtOznacz = nullptr;
    controls::OrvCombo *cmbIndwal = nullptr;
    controls::OrvCombo *cmbPodstawa = nullptr;
    controls::OrvCombo *cmbSposob = nullptr;
    QRadioButton *obsprzdata = nullptr;
    QRadioButton *obsprzmies = nullptr;
    controls::OrvCombo *cmbinddok = nullptr;
    controls::OrvCombo *cmbIndfpl = nullptr;
    QComboBox *cmbDni = nullptr;
    QComboBox *cmbTerplat = nullptr;
    controls::OrvCombo *cmbIndrch = nullptr;
    controls::OrvCombo *cmbstartwal = nullptr;
    QCheckBox *cbBlok = nullptr;
    QPlainTextEdit *txtStopka = nullptr;

protected:
    void loadLists() override;
    void readRow(db::Recordset &row) override;
    void setLocked(bool locked) override;
    bool checkSide() override;
    void writeRow(db::Recordset &row) override;
    void unlockNumbering() override;

private:
    QWidget *kindsTab();
    QWidget *vatTab();
    QWidget *startTab();
    QWidget *footerTab();
    void currencyRule();
    void fillStartKinds();
};

} // namespace registers
