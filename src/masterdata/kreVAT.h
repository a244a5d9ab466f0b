#pragma once
// The VAT-rate wizard "Kreator zmiany stawek podatku VAT": one VAT rate of every product, or of the
// products of one group, replaced by another in one statement after the check page. Documents keep
// the rates of their lines. The products' register, when open, shows the new rates.
#include "masterdata/WizardFrame.h"

class QRadioButton;

namespace controls {
class OrvCombo;
}

namespace masterdata {

class kreVAT : public WizardFrame {
    Q_OBJECT
public:
    explicit kreVAT(QWidget *parent = nullptr);

    QRadioButton *opStawka = nullptr;
    controls::OrvCombo *cmbGrupa = nullptr;
    controls::OrvCombo *cmbindvat = nullptr;
    controls::OrvCombo *cmbindvat2 = nullptr;

protected:
    QString nextPage(const QString &page) const override;
    QString previousPage(const QString &page) const override;
    bool pageDone(const QString &page) override;
    QWidget *entered(const QString &page, bool forward) override;
    QStringList summary() const override;
    bool change() override;
    QString endText() const override;
};

} // namespace masterdata
