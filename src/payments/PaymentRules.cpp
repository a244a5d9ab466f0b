/*
 * Works out the boxes of a payment dialog for one document and reads and writes that document's
 * row. Reading copies the stored fields into a record and then runs the same rules that answer the
 * user's edits, so the remaining amount, the delay and the settled mark are derived, not stored.
 * The rules change only the record they are given and call one another, which makes their order
 * matter. Saving reopens the row by register key, kind and number.
 */
#include "payments/PaymentRules.h"

#include "connection/Login.h"
#include "framework/RecordHelpers.h"
#include "payments/CashRows.h"
#include "platform/locale/DayCount.h"
#include "platform/sqlfunctions/Dates.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"

#include <QRegularExpression>

namespace payments {

namespace {

// Keeps Null apart from 0, which money() would merge; the sales leave rule acts on an empty amount
// but not on 0.
Money moneyOrEmpty(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return money(value);
}

Day dayOrEmpty(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toDateTime().date();
}

QVariant stored(const Money &amount)
{
    return amount ? QVariant::fromValue(*amount) : QVariant();
}

QVariant stored(const Day &day)
{
    // The payment day is stored as a date with midnight as its time.
    return day ? QVariant(QDateTime(*day, QTime(0, 0))) : QVariant();
}

QString asText(const db::Recordset &row, const char *field)
{
    return framework::RstToText(row.field(QString::fromLatin1(field))).toString();
}

bool above0(const Money &amount)
{
    return amount && *amount > num::Currency{};
}

// The document's row, opened for its one update.
db::Recordset documentRow(db::Database &database, const QString &table, const QString &keyColumn, qint32 key,
                          const QString &kind, const QString &number)
{
    // Table and key column names cannot be bound as parameters, so they are joined into the text
    // and must be fixed words from the code; the three values are bound in the order of the
    // question marks.
    return database.openRecordset("SELECT * FROM " + table + " WHERE " + keyColumn +
                                      " = ? And Inddok = ? And Numer = ?",
                                  db::RecordsetType::Dynaset, {key, kind, number});
}

// Both saves call this before edit(), since an empty result has no row to change.
bool missing(db::Recordset &row, const QString &number, const QString &where)
{
    if (!row.eof())
        return false;
    ui::message(nullptr,
                "Brak dokumentu nr " + number + " w " + where + ". Sprawdź numer dokumentu i spróbuj ponownie.",
                ui::Icon::Information);
    return true;
}

} // namespace

Money difference(const Money &value, const Money &other)
{
    if (!value)
        return std::nullopt;
    // A value of 100 with 30 paid leaves 70, with an empty paid amount 100, and with 120 paid it
    // leaves -20: an overpayment is not cut to 0.
    return *value - other.value_or(num::Currency{});
}

bool covers(const Money &paid, const Money &value)
{
    return paid && value && *value <= *paid;
}

std::optional<qint64> delayOf(const Day &paymentDate, const Day &dueDate)
{
    if (!paymentDate || !dueDate)
        return std::nullopt;
    // Due on the 10th and paid on the 13th gives 3; paid on the 8th gives -2, so an early payment
    // is negative.
    return dueDate->daysTo(*paymentDate);
}

// ---- Sales -------------------------------------------------------------------------------------

Day dueDateOf(const QString &dueText)
{
    const std::optional<double> day =
        db::sqlfunctions::parseDateText(dueText, db::sqlfunctions::DateOrder::DayFirst, false);
    // Blank text is refused separately, whatever day the parser returns for it.
    if (!day || dueText.trimmed().isEmpty())
        return std::nullopt;
    return db::sqlfunctions::dateOf(*day);
}

void salesPaidChanged(SalesPayment &boxes)
{
    boxes.remaining = difference(boxes.value, boxes.paid);
}

void salesDateChanged(SalesPayment &boxes)
{
    boxes.delay = delayOf(boxes.paymentDate, dueDateOf(boxes.dueText));
}

void salesLeave(SalesPayment &boxes, const QDate &today)
{
    // salesSettle ends by calling back here, but with the paid amount already set to 0, so the two
    // calls cannot go round endlessly.
    if (!boxes.paid)
        salesSettle(boxes, false, today);
}

void salesSettle(SalesPayment &boxes, bool ticked, const QDate &today)
{
    boxes.settled = ticked;
    boxes.paid = ticked ? boxes.value : Money(num::Currency{});
    salesPaidChanged(boxes);
    boxes.paymentDate = ticked ? Day(today) : std::nullopt;
    salesDateChanged(boxes);
    // Ticking a document whose value is empty copies that emptiness into the paid amount; this
    // step then turns it into 0 and takes the tick and the date away again.
    salesLeave(boxes, today);
}

void salesNumberAction(SalesPayment &boxes, const QDate &today)
{
    // With a value present, only the paid and remaining amounts change here; the tick, the payment
    // date and the delay stay as they were.
    boxes.paid = boxes.value;
    salesPaidChanged(boxes);
    salesLeave(boxes, today);
}

namespace {

// The days and the term's text as one due text ("1 dzień", "14 dni"). A term that begins with its
// own "dni" (a transport order's term is taken over as the days and the text from "dni" on) gets no
// second one.
QString daysAndTerm(const QString &days, const QString &term)
{
    // The word boundary keeps a term such as "dnia" from being taken for one that begins with
    // "dni".
    static const QRegularExpression ownDays(QStringLiteral("^dni\\b"));
    bool whole = false;
    const long long count = days.trimmed().toLongLong(&whole);
    const QString word = whole ? loc::dayWord(count) : QStringLiteral("dni");
    // Drops the term's own three letters and puts the word that fits the count in their place: "1"
    // with "dni od dostawy" becomes "1 dzień od dostawy".
    if (ownDays.match(term).hasMatch())
        return days.trimmed() + QLatin1Char(' ') + word + term.mid(3);
    return days + QLatin1Char(' ') + word + QLatin1Char(' ') + term;
}

} // namespace

SalesPayment readSalesPayment(db::Database &database, qint32 indrsp, const QString &kind, const QString &number,
                              const QDate &today)
{
    SalesPayment boxes;
    db::Recordset row = database.openRecordset(
        QStringLiteral("SELECT fadok.Datawyst, fadok.WartBrutto, fadok.Zaplacono, fadok.Datazaplaty, fadok.TerPlat, "
                       "fadok.TerDni, swfpl.Nazwa FROM fadok INNER JOIN swfpl ON fadok.Indfpl = swfpl.Indfpl WHERE "
                       "fadok.Indrsp = ? And fadok.Inddok = ? And fadok.Numer = ?"),
        db::RecordsetType::Snapshot, {indrsp, kind, number});
    if (!row.eof()) {
        boxes.found = true;
        boxes.issueDate = dayOrEmpty(row.value("Datawyst"));
        boxes.value = moneyOrEmpty(row.value("WartBrutto"));
        boxes.paid = moneyOrEmpty(row.value("Zaplacono"));
        boxes.paymentDate = dayOrEmpty(row.value("Datazaplaty"));
        boxes.dueText = asText(row, "TerPlat");
        // The stored text is tried as a date first; only when it is none does it become the term
        // that follows the number of days.
        if (!dueDateOf(boxes.dueText))
            boxes.dueText = daysAndTerm(asText(row, "TerDni"), boxes.dueText);
        boxes.paymentForm = asText(row, "Nazwa");
    }
    salesPaidChanged(boxes);
    salesLeave(boxes, today);
    // Must follow salesLeave, which clears the date when the paid amount is empty, and precede the
    // delay, which for an unpaid document then counts up to today: due on the 10th and read on the
    // 13th shows 3.
    if (!above0(boxes.paid))
        boxes.paymentDate = today;
    salesDateChanged(boxes);
    // Set last because salesLeave may have cleared it; a document worth 0 with nothing paid
    // therefore reads as settled.
    boxes.settled = covers(boxes.paid, boxes.value);
    return boxes;
}

// The caller binds the register key and then the kind. The Null test is needed because subtracting
// Null gives Null, which no comparison accepts. Val orders numbers by size, so "10" comes before
// "9" in the descending list, where text order would reverse them.
QString unpaidNumbersSql()
{
    // Unpaid documents have an empty paid amount as well as one below the value.
    return QStringLiteral("SELECT Numer FROM fadok WHERE Indrsp = ? And Inddok = ? And ( Zaplacono Is Null Or "
                          "WartBrutto - Zaplacono > 0 ) ORDER BY rok DESC, miesiac DESC, Val(numer) DESC");
}

bool saveSalesPayment(db::Database &database, qint32 indrsp, const QString &kind, const QString &number,
                      const PaymentBoxes &boxes)
{
    db::Recordset row = documentRow(database, QStringLiteral("fadok"), QStringLiteral("Indrsp"), indrsp, kind, number);
    if (missing(row, number, QStringLiteral("kartotece dokumentów")))
        return false;
    row.edit();
    row.setValue("Zaplacono", stored(boxes.paid));
    row.setValue("Datazaplaty", stored(boxes.paymentDate));
    // Unlike the payment day, which the user may set, this records the moment of the save.
    row.setValue("Datazap", db::sqlfunctions::localNow());
    row.update();
    return true;
}

// ---- Purchase ----------------------------------------------------------------------------------

void purchaseLeave(PurchasePayment &boxes)
{
    // An empty paid amount stays empty here, unlike in the sales rule: the remaining amount is
    // then the whole value and the box is unticked.
    boxes.remaining = difference(boxes.value, boxes.paid);
    boxes.settled = covers(boxes.paid, boxes.value);
}

void purchaseRemainingChanged(PurchasePayment &boxes)
{
    // A value of 100 with 30 remaining gives 70 paid, and an empty remaining amount gives 100. The
    // settled mark is not touched, so it stays out of step until purchaseLeave runs.
    boxes.paid = difference(boxes.value, boxes.remaining);
}

void purchaseDateChanged(PurchasePayment &boxes)
{
    boxes.delay = delayOf(boxes.paymentDate, boxes.dueDate);
}

void purchaseSettle(PurchasePayment &boxes, bool ticked, const QDate &today)
{
    boxes.paid = ticked ? boxes.value : Money(num::Currency{});
    boxes.paymentDate = ticked ? Day(today) : std::nullopt;
    purchaseDateChanged(boxes);
    // The mark comes from the amounts, not from the tick: ticking with an empty value ends
    // unticked, and unticking a document worth 0 ends ticked.
    purchaseLeave(boxes);
}

void purchaseNumberAction(PurchasePayment &boxes)
{
    // The payment date and the delay are left alone; only the amounts and the mark follow.
    boxes.paid = boxes.value;
    purchaseLeave(boxes);
}

void readPurchasePayment(db::Database &database, qint32 indrza, const QString &kind, const QString &number,
                         const QDate &today, PurchasePayment &boxes)
{
    db::Recordset row = database.openRecordset(
        QStringLiteral("SELECT zadok.Datawyst, zadok.WartBrutto, zadok.Zaplacono, zadok.Datazaplaty, zadok.TerPlat, "
                       "swfpl.Nazwa, zadok.Numdok, zadok.Uwagi, zadok.Indwal FROM zadok LEFT JOIN swfpl ON "
                       "zadok.Indfpl = swfpl.Indfpl WHERE zadok.Indrza = ? And zadok.Inddok = ? And zadok.Numer = ?"),
        db::RecordsetType::Snapshot, {indrza, kind, number});
    boxes.found = !row.eof();
    if (boxes.found) {
        boxes.supplierNumber = asText(row, "Numdok");
        boxes.issueDate = dayOrEmpty(row.value("Datawyst"));
        boxes.value = moneyOrEmpty(row.value("WartBrutto"));
        boxes.paid = moneyOrEmpty(row.value("Zaplacono"));
        const QString currency = row.value("Indwal").toString();
        boxes.currency = currency.isEmpty() ? QStringLiteral("PLN") : currency;
        // A stored date counts only with a paid amount above 0; a paid document without one keeps
        // an empty date.
        boxes.paymentDate = above0(boxes.paid) ? dayOrEmpty(row.value("Datazaplaty")) : Day(today);
        boxes.dueDate = dayOrEmpty(row.value("TerPlat"));
        boxes.paymentForm = asText(row, "Nazwa");
        boxes.remarks = asText(row, "Uwagi");
    } else {
        boxes.issueDate = boxes.paymentDate = boxes.dueDate = std::nullopt;
        boxes.value = boxes.paid = std::nullopt;
        boxes.paymentForm.clear();
    }
    purchaseLeave(boxes);
    // Also serves the branch without a row, which has just emptied the dates; the delay comes
    // after it because it needs the final payment date.
    if (!above0(boxes.paid))
        boxes.paymentDate = today;
    purchaseDateChanged(boxes);
}

bool savePurchasePayment(db::Database &database, qint32 indrza, const QString &kind, const QString &number,
                         const PurchasePayment &boxes)
{
    db::Recordset row = documentRow(database, QStringLiteral("zadok"), QStringLiteral("Indrza"), indrza, kind, number);
    if (missing(row, number, QStringLiteral("kartotece dokumentów zakupu")))
        return false;
    row.edit();
    row.setValue("Zaplacono", stored(boxes.paid));
    row.setValue("Datazaplaty", stored(boxes.paymentDate));
    // A purchase also stores the remarks and the current user's key, which the sales save does not
    // write.
    row.setValue("Uwagi", boxes.remarks);
    row.setValue("Indoso", connection::currentUser().UserId);
    row.setValue("Datazap", db::sqlfunctions::localNow());
    row.update();
    return true;
}

} // namespace payments
