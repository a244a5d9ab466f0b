/*
 * Settles one purchase document, fixed by the par fields that the opener fills in before showing
 * the dialog. The first showEvent reads the document through RozliczenieOdczyt. After that, edits
 * of the amounts and the payment date go through apply(), which gathers the boxes, runs a rule on
 * them and shows the result. Reading and saving both find the document by parIndrza, parInddok and
 * parNumer, not by the displayed number, which is the supplier's.
 */
#include "payments/dokZAZAP.h"

#include "connection/Connection.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/db/Recordset.h"
#include "registers/DocumentKinds.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace payments {

namespace {

constexpr int kRemarksLength = 255;

} // namespace

dokZAZAP::dokZAZAP(QWidget *parent)
    : PaymentDialog(QStringLiteral("dokZAZAP"), QStringLiteral("Rozliczenie zakupu"),
                    QStringLiteral("&Rozlicz wszystko"), QStringLiteral("swrza"), shell::PrgStan().ZakRejestr.Indrza,
                    parent)
{
    cmbDokum = controls::named<controls::OrvCombo>("cmbDokum", this);
    txtNumer = controls::named<QLineEdit>("txtNumer", this);
    txtDatawyst = controls::named<controls::OrvDate>("txtDatawyst", this);
    txtSposob = controls::named<QLineEdit>("txtSposob", this);
    txtTerplat = controls::named<controls::OrvDate>("txtTerplat", this);
    txtWartBrutto = moneyBox("txtWartBrutto");
    txtWaluta = controls::named<QLineEdit>("txtWaluta", this);
    txtZaplacono = moneyBox("txtZaplacono");
    txtDatazaplaty = controls::named<controls::OrvDate>("txtDatazaplaty", this);
    txtZwloka = controls::named<controls::OrvNumber>("txtZwloka", this);
    txtDoZaplaty = moneyBox("txtDoZaplaty");
    txtUwagi = controls::named<QPlainTextEdit>("txtUwagi", this);
    txtUwagi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtWaluta->setAlignment(Qt::AlignCenter);
    QFont bold = txtWaluta->font();
    bold.setBold(true);
    txtWaluta->setFont(bold);
    txtZwloka->setMask(QStringLiteral("#,##0"));
    // Set before the signals are connected, so no rule runs yet. RozliczenieOdczyt later hands
    // this date to the read as part of its starting values.
    txtDatazaplaty->setToday();

    addRow(QStringLiteral("Dokument"), cmbDokum);
    addRow(QStringLiteral("Numer"), txtNumer);
    addRow(QStringLiteral("Data wystawienia"), txtDatawyst);
    addRow(QStringLiteral("Sposób zapłaty"), txtSposob);
    addRow(QStringLiteral("Termin płatności"), txtTerplat);
    addRow(QStringLiteral("Wartość dokumentu"), txtWartBrutto);
    addRow(QStringLiteral("Waluta"), txtWaluta);
    addRow(QStringLiteral("&Zapłacono"), txtZaplacono);
    addRow(QStringLiteral("Data zapłaty"), txtDatazaplaty);
    addRow(QStringLiteral("Zwłoka [dni]"), txtZwloka);
    addRow(QStringLiteral("Pozostało do zapłaty"), txtDoZaplaty);
    addRow(QStringLiteral("&Uwagi"), txtUwagi);
    finishLayout();
    // Kind and number are locked as well, because the dialog stays with the document it was opened
    // for.
    for (QWidget *box : std::initializer_list<QWidget *>{cmbDokum, txtNumer, txtDatawyst, txtSposob, txtTerplat,
                                                         txtWartBrutto, txtWaluta, txtZwloka})
        readOnly(box);

    cmbDokum->setDatabase(connection::BaseCurrent());
    txtZaplacono->installEventFilter(this);
    connect(txtZaplacono, &controls::OrvNumber::NumberAction, this, [this] { apply(&purchaseNumberAction); });
    // The remaining amount reacts to each change of its value, while the paid amount is handled on
    // NumberAction and on leaving its box.
    connect(txtDoZaplaty, &controls::OrvNumber::ValueChanged, this, [this] { apply(&purchaseRemainingChanged); });
    connect(txtDatazaplaty, &controls::OrvDate::ValueChanged, this, [this] { apply(&purchaseDateChanged); });
    connect(txtUwagi, &QPlainTextEdit::textChanged, this, [this] {
        if (txtUwagi->toPlainText().size() > kRemarksLength) {
            // setPlainText emits textChanged again, so this handler runs a second time inside
            // itself; by then the length fits and it stops. A pasted text of 260 characters is cut
            // to 255. The cursor has to be moved because setPlainText puts it back at the start.
            txtUwagi->setPlainText(txtUwagi->toPlainText().left(kRemarksLength));
            txtUwagi->moveCursor(QTextCursor::End);
        }
    });
}

void dokZAZAP::RozliczenieOdczyt()
{
    // Set before the read, so a read that fails is not repeated the next time the dialog is shown.
    m_read = true;
    if (cmbDokum->Value().isNull()) {
        db::Recordset row = connection::BaseCurrent().openRecordset(
            QStringLiteral("SELECT Dokumenty FROM swrza WHERE Indrza = ?"), db::RecordsetType::Snapshot, {parIndrza});
        if (!row.eof()) {
            const QString kinds = row.value(0).toString();
            row.close();
            registers::DokumentyZakComboWypelnij(kinds, cmbDokum, QString(), false);
            cmbDokum->setValue(parInddok);
        }
        // A kind the register no longer admits is still the document's own.
        if (cmbDokum->Value().isNull() && !parInddok.isEmpty()) {
            cmbDokum->AddEntry(parInddok, parInddok);
            cmbDokum->setValue(parInddok);
        }
    }
    // Starts from the boxes rather than from an empty record, so a field that readPurchasePayment
    // leaves alone keeps what its box holds.
    PurchasePayment read = boxes();
    readPurchasePayment(connection::BaseCurrent(), parIndrza, parInddok, parNumer, today(), read);
    // The box shows the supplier's own number; parNumer remains the key of the document.
    txtNumer->setText(read.supplierNumber);
    setDay(txtDatawyst, read.issueDate);
    txtSposob->setText(read.paymentForm);
    // The due date has to be in its box before showBoxes runs, since boxes() takes it from there
    // to work out the delay when a rule is triggered.
    setDay(txtTerplat, read.dueDate);
    txtWaluta->setText(read.currency);
    txtUwagi->setPlainText(read.remarks);
    showBoxes(read);
}

PurchasePayment dokZAZAP::boxes() const
{
    PurchasePayment current;
    current.value = moneyOf(txtWartBrutto);
    current.paid = moneyOf(txtZaplacono);
    current.remaining = moneyOf(txtDoZaplaty);
    current.paymentDate = dayOf(txtDatazaplaty);
    current.dueDate = dayOf(txtTerplat);
    // The delay follows the two dates, whichever box a rule changes.
    current.delay = delayOf(current.paymentDate, current.dueDate);
    current.settled = cbZaplacono->isChecked();
    current.supplierNumber = txtNumer->text();
    current.issueDate = dayOf(txtDatawyst);
    current.paymentForm = txtSposob->text();
    current.currency = txtWaluta->text();
    current.remarks = txtUwagi->toPlainText();
    return current;
}

void dokZAZAP::showBoxes(const PurchasePayment &shown)
{
    setMoney(txtWartBrutto, shown.value);
    if (moneyOf(txtZaplacono) != shown.paid)
        setMoney(txtZaplacono, shown.paid);
    // The comparison also ends a loop: writing this box raises ValueChanged, which runs apply()
    // and comes back here. Once the amount matches, nothing is written and the chain stops.
    if (moneyOf(txtDoZaplaty) != shown.remaining)
        setMoney(txtDoZaplaty, shown.remaining);
    setDay(txtDatazaplaty, shown.paymentDate);
    // An empty delay clears the box; otherwise the day count goes in as whole units, so 7 days
    // show as 7.
    setMoney(txtZwloka, shown.delay ? Money(num::Currency::fromUnits(*shown.delay)) : std::nullopt);
    // A tick set here must not come back as a click of the user and settle the document again.
    const QSignalBlocker quiet(cbZaplacono);
    cbZaplacono->setChecked(shown.settled);
}

// Takes a std::function, so that a rule may carry values of its own, as settleRule does with
// ticked.
void dokZAZAP::apply(const std::function<void(PurchasePayment &)> &rule)
{
    PurchasePayment current = boxes();
    rule(current);
    showBoxes(current);
}

void dokZAZAP::settleRule(bool ticked)
{
    apply([ticked](PurchasePayment &current) { purchaseSettle(current, ticked, today()); });
}

bool dokZAZAP::eventFilter(QObject *watched, QEvent *event)
{
    // Runs on each loss of focus, also when the user switches to another window, so purchaseLeave
    // has to cope with being applied repeatedly to the same values.
    if (watched == txtZaplacono && event->type() == QEvent::FocusOut)
        apply(&purchaseLeave);
    return PaymentDialog::eventFilter(watched, event);
}

void dokZAZAP::showEvent(QShowEvent *event)
{
    PaymentDialog::showEvent(event);
    // Read once: a box or message shown over the dialog must not undo what the user has typed.
    if (m_read)
        return;
    // An exception must not escape from an event handler into Qt's event loop, so a failed read is
    // reported here and the dialog stays open.
    try {
        RozliczenieOdczyt();
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":RozliczenieOdczyt"));
    }
}

bool dokZAZAP::save()
{
    return savePurchasePayment(connection::BaseCurrent(), parIndrza, parInddok, parNumer, boxes());
}

void dokZAZAP::refreshRegister()
{
    // parData is the date the opener supplied, not the issue date read into the box.
    refreshRow(QStringLiteral("karZADOK"), parNumer, parData);
}

} // namespace payments
