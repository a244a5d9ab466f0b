#pragma once
// What the two payment dialogs show of one document and the rules between their boxes, as plain
// records: the windows copy their boxes in, run a rule, and copy the record back. Reading and saving
// the document's row are here too.
//
// An amount or a date box may be empty (no value). An empty paid or remaining amount counts as 0
// where the other is worked out from it; an empty value leaves the result empty; a comparison with
// an empty amount is false.
#include "platform/db/Database.h"
#include "platform/numbers/Currency.h"

#include <QDate>
#include <QString>

#include <optional>

namespace payments {

using Money = std::optional<num::Currency>;
using Day = std::optional<QDate>;

// The boxes both dialogs have.
struct PaymentBoxes {
    Money value;                 // txtWartBrutto, read-only
    Money paid;                  // txtZaplacono
    Money remaining;             // txtDoZaplaty
    Day paymentDate;             // txtDatazaplaty
    std::optional<qint64> delay; // txtZwloka: days from the due date to the payment
    bool settled = false;        // cbZapłacono
};

// value - other, other empty counting as 0; empty when the value is.
Money difference(const Money &value, const Money &other);
// value <= paid; false when either is empty.
bool covers(const Money &paid, const Money &value);
// Payment date minus due date in days; empty when either is.
std::optional<qint64> delayOf(const Day &paymentDate, const Day &dueDate);

// ---- "Zapłata za fakturę": a sales document ----------------------------------------------------

struct SalesPayment : PaymentBoxes {
    bool found = false;
    Day issueDate;       // txtDatawyst
    QString dueText;     // txtTerplat: the due date, or the days and the terms when that is no date
    QString paymentForm; // txtSposob
};

// The due text as a date, when it is one.
Day dueDateOf(const QString &dueText);

// The paid amount changed: the remaining amount follows.
void salesPaidChanged(SalesPayment &boxes);
// The paid-amount box was left: an empty one becomes 0 with the box unticked and no payment date.
void salesLeave(SalesPayment &boxes, const QDate &today);
// The user ticked or unticked "&Zapłacono": the whole value paid today, or nothing and no date.
void salesSettle(SalesPayment &boxes, bool ticked, const QDate &today);
// The paid-amount box's own action: the whole value paid.
void salesNumberAction(SalesPayment &boxes, const QDate &today);
// The payment date changed: the delay follows.
void salesDateChanged(SalesPayment &boxes);

// Reads the document of the register, kind and number (joined to its payment form; one without
// a form is not found) and applies the reading rules.
SalesPayment readSalesPayment(db::Database &database, qint32 indrsp, const QString &kind, const QString &number,
                              const QDate &today);
// The numbers of the register's documents of the kind with something still to pay, newest first.
QString unpaidNumbersSql();
// Writes Zaplacono, Datazaplaty and Datazap of the document; false (after telling the user) when
// there is no such document. Database errors go to the caller.
bool saveSalesPayment(db::Database &database, qint32 indrsp, const QString &kind, const QString &number,
                      const PaymentBoxes &boxes);

// ---- "Rozliczenie zakupu": a purchase document -------------------------------------------------

struct PurchasePayment : PaymentBoxes {
    bool found = false;
    QString supplierNumber; // txtNumer
    Day issueDate;          // txtDatawyst
    QString paymentForm;    // txtSposob
    Day dueDate;            // txtTerplat
    QString currency;       // txtWaluta
    QString remarks;        // txtUwagi
};

// The leave rule: the remaining amount follows the paid amount, and the box whether it covers the value.
void purchaseLeave(PurchasePayment &boxes);
// The remaining amount was changed: the paid amount follows.
void purchaseRemainingChanged(PurchasePayment &boxes);
void purchaseSettle(PurchasePayment &boxes, bool ticked, const QDate &today);
void purchaseNumberAction(PurchasePayment &boxes);
void purchaseDateChanged(PurchasePayment &boxes);

// Reads the document into the boxes; a missing one empties the document's boxes but keeps the
// number, currency and remarks as they were.
void readPurchasePayment(db::Database &database, qint32 indrza, const QString &kind, const QString &number,
                         const QDate &today, PurchasePayment &boxes);
// Writes Zaplacono, Datazaplaty, Uwagi, Indoso and Datazap of the document; false (after telling the
// user) when there is no such document. Database errors go to the caller.
bool savePurchasePayment(db::Database &database, qint32 indrza, const QString &kind, const QString &number,
                         const PurchasePayment &boxes);

} // namespace payments
