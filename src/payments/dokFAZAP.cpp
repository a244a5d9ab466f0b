/*
 * Shows and edits the payment of one sales document, with the boxes themselves as the working
 * state. A change of kind refills the number list, and a change of number reads that document into
 * the boxes. An edit of the amount or the date goes through apply(), which gathers the boxes into
 * a SalesPayment, lets a rule change it and shows the result. Saving gathers the boxes once more
 * and writes them under the kind and number chosen at that moment. The issue date is also kept in
 * m_issueDate, because its box holds only formatted text.
 */
#include "payments/dokFAZAP.h"

#include "connection/Connection.h"
#include "framework/ComboPopulate.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/sqlfunctions/Dates.h"
#include "platform/sqlfunctions/Format.h"
#include "platform/db/Recordset.h"
#include "registers/DocumentKinds.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "shell/SkipFailure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace payments {

namespace {

// A missing day gives an empty text, which clears the box.
QString shortDate(const Day &day)
{
    return day ? db::sqlfunctions::formatDate(db::sqlfunctions::dayNumber(*day), u"Short Date") : QString();
}

QLineEdit *textBox(const char *name, QWidget *parent)
{
    return controls::named<QLineEdit>(name, parent);
}

} // namespace

dokFAZAP::dokFAZAP(QWidget *parent)
    : PaymentDialog(QStringLiteral("dokFAZAP"), QStringLiteral("Zapłata za fakturę"), QStringLiteral("&Zapłacono"),
                    QStringLiteral("swrsp"), shell::PrgStan().SpRejestr.Indrsp, parent)
{
    cmbDokum = controls::named<controls::OrvCombo>("cmbDokum", this);
    cmbNumer = controls::named<QComboBox>("cmbNumer", this);
    // Editable, so a number outside the list of unpaid documents can be typed too; NoInsert keeps
    // typed numbers from being added to that list.
    cmbNumer->setEditable(true);
    cmbNumer->setInsertPolicy(QComboBox::NoInsert);
    txtDatawyst = textBox("txtDatawyst", this);
    txtSposob = textBox("txtSposob", this);
    txtTerplat = textBox("txtTerplat", this);
    txtWartBrutto = moneyBox("txtWartBrutto");
    txtZaplacono = moneyBox("txtZaplacono");
    txtDatazaplaty = controls::named<controls::OrvDate>("txtDatazaplaty", this);
    txtDoZaplaty = moneyBox("txtDoZaplaty");
    txtZwloka = controls::named<controls::OrvNumber>("txtZwloka", this);
    txtZwloka->setMask(QStringLiteral("#,##0"));
    // Done before ValueChanged is connected below, so filling in today's date does not run
    // salesDateChanged.
    txtDatazaplaty->setToday();

    addRow(QStringLiteral("Dokument"), cmbDokum);
    addRow(QStringLiteral("Numer"), cmbNumer);
    addRow(QStringLiteral("Data wystawienia"), txtDatawyst);
    addRow(QStringLiteral("Sposób zapłaty"), txtSposob);
    addRow(QStringLiteral("Termin płatności"), txtTerplat);
    addRow(QStringLiteral("Wartość faktury"), txtWartBrutto);
    addRow(QStringLiteral("&Kwota zapłacona"), txtZaplacono);
    addRow(QStringLiteral("Data zapłaty"), txtDatazaplaty);
    addRow(QStringLiteral("Pozostało do zapłaty"), txtDoZaplaty);
    addRow(QStringLiteral("Zwłoka [dni]"), txtZwloka);
    finishLayout();
    for (QWidget *box :
         {static_cast<QWidget *>(txtDatawyst), static_cast<QWidget *>(txtSposob), static_cast<QWidget *>(txtTerplat),
          static_cast<QWidget *>(txtWartBrutto), static_cast<QWidget *>(txtZwloka)})
        readOnly(box);

    cmbDokum->setDatabase(connection::BaseCurrent());
    connect(cmbDokum, &controls::OrvCombo::ValueChanged, this, &dokFAZAP::RodzajZmiana);
    connect(cmbNumer, &QComboBox::editTextChanged, this, &dokFAZAP::OdczytDokumentu);
    // Picking the entry that is already shown changes no text, so editTextChanged stays silent;
    // activated still reads the document again.
    connect(cmbNumer, &QComboBox::activated, this, &dokFAZAP::OdczytDokumentu);
    cmbNumer->installEventFilter(this);
    // apply() takes a plain function pointer with two parameters. A lambda without captures
    // converts to one and drops the date, which this rule does not use.
    connect(txtZaplacono, &controls::OrvNumber::ValueChanged, this,
            [this] { apply([](SalesPayment &b, const QDate &) { salesPaidChanged(b); }); });
    connect(txtZaplacono, &controls::OrvNumber::NumberAction, this, [this] { apply(&salesNumberAction); });
    txtZaplacono->installEventFilter(this);
    connect(txtDatazaplaty, &controls::OrvDate::ValueChanged, this,
            [this] { apply([](SalesPayment &b, const QDate &) { salesDateChanged(b); }); });
}

void dokFAZAP::UstawRodzaj(const QString &kind)
{
    // Without the block, setting the kind would count as the user's choice and run RodzajZmiana,
    // which clears the number and goes to the first unpaid document.
    cmbDokum->setBlockClick(true);
    if (cmbDokum->ListCount() == 0)
        fillKinds();
    cmbDokum->setValue(kind);
    // A kind the register no longer admits is still the document's own.
    if (cmbDokum->Value().isNull() && !kind.isEmpty()) {
        cmbDokum->AddEntry(kind, kind);
        cmbDokum->setValue(kind);
    }
    cmbDokum->setBlockClick(false);
}

void dokFAZAP::fillKinds()
{
    db::Recordset row = connection::BaseCurrent().openRecordset(
        QStringLiteral("SELECT Dokumenty FROM swrsp WHERE Indrsp = ?"), db::RecordsetType::Snapshot, {parIndrsp});
    if (row.eof())
        return;
    const QString kinds = row.value(0).toString();
    row.close();
    // The earlier state is put back rather than plain false: UstawRodzaj calls this with the block
    // already on and still needs it for the setValue that follows.
    const bool blocked = cmbDokum->BlockClick();
    cmbDokum->setBlockClick(true);
    registers::DokumentyComboWypelnij(kinds, cmbDokum, QString(), false);
    cmbDokum->setBlockClick(blocked);
}

void dokFAZAP::OdczytDokumentu()
{
    SalesPayment read;
    try {
        if (cmbDokum->Value().isNull())
            fillKinds();
        read = readSalesPayment(connection::BaseCurrent(), parIndrsp, cmbDokum->Value().toString(),
                                cmbNumer->currentText(), today());
    } catch (...) {
        // Reported, and shown as a document that was not found rather than as the one before.
        shell::ErrorReport(windowTitle() + QStringLiteral(":OdczytDokumentu"));
        read = SalesPayment{};
    }
    // The issue date, due text and payment form go in before showBoxes. If setting an amount there
    // raises ValueChanged, apply() gathers the boxes again and works out the delay from
    // txtTerplat, which must already belong to the new document.
    m_issueDate = read.issueDate;
    txtDatawyst->setText(shortDate(read.issueDate));
    txtTerplat->setText(read.dueText);
    txtSposob->setText(read.paymentForm);
    showBoxes(read);
}

void dokFAZAP::RodzajZmiana()
{
    {
        // Clearing and filling the list would otherwise emit editTextChanged and read documents
        // while the list is half built. The block ends with this scope, before the first number is
        // selected.
        const QSignalBlocker quiet(cmbNumer);
        cmbNumer->clear();
        shell::skipFailure([&] {
            framework::ComboPopulate(connection::BaseCurrent(), *cmbNumer, unpaidNumbersSql(), QString(),
                                     {parIndrsp, cmbDokum->Value().toString()});
        });
    }
    if (cmbNumer->count() > 0)
        cmbNumer->setCurrentIndex(0);
    // Called outright because the selection above may emit nothing: index 0 can already be current
    // after the fill, and an empty list selects nothing at all. With no numbers, the read runs on
    // an empty number.
    shell::skipFailure([&] { OdczytDokumentu(); });
}

SalesPayment dokFAZAP::boxes() const
{
    // The payment form is not gathered, as it is only displayed; showBoxes does not write it back
    // either.
    SalesPayment current;
    current.value = moneyOf(txtWartBrutto);
    current.paid = moneyOf(txtZaplacono);
    current.remaining = moneyOf(txtDoZaplaty);
    current.paymentDate = dayOf(txtDatazaplaty);
    current.dueText = txtTerplat->text();
    // The delay follows the two dates, whichever box a rule changes.
    current.delay = delayOf(current.paymentDate, dueDateOf(current.dueText));
    current.issueDate = m_issueDate;
    current.settled = cbZaplacono->isChecked();
    return current;
}

void dokFAZAP::showBoxes(const SalesPayment &shown)
{
    setMoney(txtWartBrutto, shown.value);
    // The paid amount the user is typing stays as typed.
    if (moneyOf(txtZaplacono) != shown.paid)
        setMoney(txtZaplacono, shown.paid);
    setMoney(txtDoZaplaty, shown.remaining);
    setDay(txtDatazaplaty, shown.paymentDate);
    // The delay is a whole number of days, turned into an amount only because setMoney takes one.
    // A delay of 14 days goes in as 14 units and the mask shows no decimals; no delay empties the
    // box.
    setMoney(txtZwloka, shown.delay ? Money(num::Currency::fromUnits(*shown.delay)) : std::nullopt);
    // Keeps a tick set by a rule from being taken for the user's own click, which would start the
    // settling rule again.
    const QSignalBlocker quiet(cbZaplacono);
    cbZaplacono->setChecked(shown.settled);
}

void dokFAZAP::apply(void (*rule)(SalesPayment &, const QDate &))
{
    SalesPayment current = boxes();
    rule(current, today());
    showBoxes(current);
}

void dokFAZAP::settleRule(bool ticked)
{
    // Repeats the steps of apply() because a lambda capturing ticked cannot be converted to the
    // plain function pointer apply() takes.
    SalesPayment current = boxes();
    salesSettle(current, ticked, today());
    showBoxes(current);
}

bool dokFAZAP::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // Only an emptied box means nothing paid: a text that is no amount is the user's slip,
        // which OK names, and costs the payment date nothing.
        if (watched == txtZaplacono && txtZaplacono->text().trimmed().isEmpty())
            apply(&salesLeave);
        else if (watched == cmbNumer)
            OdczytDokumentu();
    }
    // The event is passed on after either branch, so the boxes still handle their own loss of
    // focus.
    return PaymentDialog::eventFilter(watched, event);
}

bool dokFAZAP::save()
{
    return saveSalesPayment(connection::BaseCurrent(), parIndrsp, cmbDokum->Value().toString(), cmbNumer->currentText(),
                            boxes());
}

void dokFAZAP::refreshRegister()
{
    // When no document was read there is no issue date, and an invalid QDate is passed instead.
    refreshRow(QStringLiteral("karFADOK"), cmbNumer->currentText(), m_issueDate.value_or(QDate()));
}

} // namespace payments
