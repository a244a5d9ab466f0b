#pragma once
// "Zapłata za fakturę": how much of one sales document of a register has been paid and when. The
// user may move to any document of the register by its kind and number; each change of the number
// reads that document. OK writes the paid amount and the payment date of the document's row, and
// nothing else.
#include "payments/PaymentDialog.h"

class QComboBox;
class QLineEdit;

namespace controls {
class OrvCombo;
}

namespace payments {

class dokFAZAP : public PaymentDialog {
    Q_OBJECT
public:
    explicit dokFAZAP(QWidget *parent = nullptr);

    // The sales register whose documents the dialog reads and writes.
    qint32 parIndrsp = 0;

    controls::OrvCombo *cmbDokum = nullptr;
    QComboBox *cmbNumer = nullptr;
    QLineEdit *txtDatawyst = nullptr;
    QLineEdit *txtSposob = nullptr;
    QLineEdit *txtTerplat = nullptr;
    controls::OrvNumber *txtWartBrutto = nullptr;
    controls::OrvNumber *txtZaplacono = nullptr;
    controls::OrvDate *txtDatazaplaty = nullptr;
    controls::OrvNumber *txtDoZaplaty = nullptr;
    controls::OrvNumber *txtZwloka = nullptr;

    // The kind the dialog opens with, set before the kind list exists and without the kind change.
    void UstawRodzaj(const QString &kind);
    // Reads the document of the chosen kind and the number typed into the boxes.
    void OdczytDokumentu();
    // The user chose another kind: the numbers still to pay are listed and the first one read.
    void RodzajZmiana();

protected:
    bool save() override;
    void refreshRegister() override;
    void settleRule(bool ticked) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SalesPayment boxes() const;
    void showBoxes(const SalesPayment &shown);
    void apply(void (*rule)(SalesPayment &, const QDate &));
    void fillKinds();

    QString m_dueText;
    Day m_issueDate;
};

} // namespace payments
