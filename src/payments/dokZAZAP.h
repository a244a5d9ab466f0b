#pragma once
// "Rozliczenie zakupu": how much of one purchase document has been paid and when, and its remarks.
// The document is the one the opener names and never changes while the dialog is open. OK writes
// the paid amount, the payment date and the remarks of the document's row, and who saved it.
#include "payments/PaymentDialog.h"

class QLineEdit;
class QPlainTextEdit;

namespace controls {
class OrvCombo;
}

namespace payments {

class dokZAZAP : public PaymentDialog {
    Q_OBJECT
public:
    explicit dokZAZAP(QWidget *parent = nullptr);

    // The document, set by the opener before the dialog is shown.
    qint32 parIndrza = 0;
    QString parInddok;
    QString parNumer;
    QDate parData; // handed back to the register when it refreshes its row

    controls::OrvCombo *cmbDokum = nullptr;
    QLineEdit *txtNumer = nullptr;
    controls::OrvDate *txtDatawyst = nullptr;
    QLineEdit *txtSposob = nullptr;
    controls::OrvDate *txtTerplat = nullptr;
    controls::OrvNumber *txtWartBrutto = nullptr;
    QLineEdit *txtWaluta = nullptr;
    controls::OrvNumber *txtZaplacono = nullptr;
    controls::OrvDate *txtDatazaplaty = nullptr;
    controls::OrvNumber *txtZwloka = nullptr;
    controls::OrvNumber *txtDoZaplaty = nullptr;
    QPlainTextEdit *txtUwagi = nullptr;

    // Reads the document into the boxes; the dialog does it when it is first shown.
    void RozliczenieOdczyt();

protected:
    bool save() override;
    void refreshRegister() override;
    void settleRule(bool ticked) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    PurchasePayment boxes() const;
    void showBoxes(const PurchasePayment &shown);
    void apply(const std::function<void(PurchasePayment &)> &rule);

    bool m_read = false;
};

} // namespace payments
