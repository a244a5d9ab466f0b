#pragma once
// The checks a purchase document passes before it is stored. The field checks run on the editor's
// values before any transaction; the stored-document checks run on the database inside the save's
// transaction, after it looked the document up. Each refusal tells the user (or, for a user who
// may only view the register, says nothing) and names the control that gets the focus; a refusal
// inside the transaction leaves the caller to roll back, which its db::Transaction does when it is
// not committed. Inside the transaction the messages and questions go through framework::save:
// told after the rollback, asked before the transaction.
#include "purchases/EditorData.h"
#include "shell/PrgStan.h"

#include <QDate>
#include <QString>
#include <QVariant>

class QWidget;

namespace db {
class Database;
}

namespace purchases {

// The editor's values the field checks read.
struct EditorValues {
    QString Numer;     // txtNumer as typed
    QString Numdok;    // txtNumdok as typed
    QVariant Data;     // registration date, Null when the box holds no date
    QVariant Inddok;   // document kind, Null when none is chosen
    QVariant Datawyst; // issue date, Null when the box holds no date
    QString Dotyczy;   // the subject as typed
    QVariant Indfpl;   // payment form, Null when none is chosen
    QVariant Indwal;   // currency, Null when none is chosen
};

struct CheckResult {
    bool passed = false;
    QString focus; // the control a refusal puts the focus on; empty: the focus stays
};

// The field checks' outcome: on success also the period of the registration date, which the save
// stores.
struct FieldChecks : CheckResult {
    qint16 year = 0;
    quint8 month = 0;
};

// The eleven field checks in their order; the first that applies decides. The dictionary questions
// open the purchase kinds ("mnuSloDokZak") or payment forms ("mnuSloFormyPlat") on Yes.
FieldChecks checkFields(QWidget *parent, const EditorValues &values, const shell::PurchaseRegister &reg);

// The registration month once more inside the save's transaction, where no close of the month can
// come between the look-up and the write; an engine failure is thrown as one.
CheckResult checkMonthOpen(QWidget *parent, db::Database &database, qint32 indrza, quint8 month, qint16 year);
// A document being changed, found stored under lookupNumber: refused when its stored month is closed,
// or when the user may change only his own documents and dokAutor is another user.
CheckResult checkChangedDocument(QWidget *parent, db::Database &database, qint32 indrza, const QString &lookupNumber,
                                 const QString &dokAutor);
// A new document: the question when the register holds the supplier's number from the same supplier.
CheckResult checkRepeatedNumdok(QWidget *parent, db::Database &database, qint32 indrza, const QString &numdok,
                                const Contractor &supplier);
// A new document: the question when its date is earlier than the last document of its numbering
// period (the save runs it after it took the document's number).
CheckResult checkEarlierDate(QWidget *parent, qint32 indrza, const QDate &data);
// The same question with the last document's date already read (invalid: none was read).
CheckResult checkEarlierThan(QWidget *parent, const QDate &last, const QDate &data);

} // namespace purchases
