#pragma once
// The purchase VAT lines' register "Pozycje dokumentów zakupu": every amount per VAT rate of the
// documents of the current purchase register, with its document and contractor, narrowed by the
// quick filters, the saved filter and the main window's period. A list only: it opens no editor.
#include "framework/RegisterWindowBase.h"
#include "purchases/PurchaseLists.h"

class QLineEdit;
class QPushButton;

namespace controls {
class OrvCombo;
}

namespace purchases {

class karZAPOZ : public framework::RegisterWindowBase {
    Q_OBJECT
public:
    explicit karZAPOZ(QWidget *parent = nullptr);

    void open(const db::Database &database);
    void BaseChange() override;
    void RejestrChange() override;
    void MonthChange() override;

    LineFilter filter() const;

    controls::OrvCombo *cmbDokum = nullptr;
    QLineEdit *txtNumer = nullptr;
    QLineEdit *txtDotyczy = nullptr;
    QLineEdit *txtNazkon = nullptr;
    controls::OrvCombo *cmbIndvat = nullptr;
    controls::OrvCombo *cmbIndwyr = nullptr;
    QPushButton *cmdWybierz = nullptr;
    QPushButton *cmdZamknij = nullptr;

protected:
    QString quickFilter() const override;
    QString quickFilterDescription() const override;
    bool editingAllowed() const override { return false; }
    void gridDoubleClicked() override {}
    bool gridKey(QKeyEvent *event) override;
    void activationChanged(bool active) override;
};

} // namespace purchases
