#pragma once
// What the purchase document editor reads from the database besides its lists: the register's
// start values and subject suggestions, the departments' e-mail addresses, a kind's marks, the VAT
// rates, a stored document's amounts per rate, and the supplier and approval texts it shows. Every
// value from outside reaches the SQL as a bound parameter. Failures throw db::DbError; the window
// decides what a failure abandons.
#include "platform/db/Database.h"
#include "platform/numbers/Currency.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace db {
class Recordset;
}

namespace purchases {

// The start values of a register's new documents (Null where none is set).
struct RegisterStart {
    QVariant StartDok;
    QVariant Startfpl;
    QVariant Startwks;
    QVariant Startkom;
    QVariant Startwal;
    int StartDotLinie = 0;
};
// None when the register has no row.
std::optional<RegisterStart> readRegisterStart(db::Database &database, qint32 indrza);

// The n subjects most used in the register's documents over all periods, those as used as the
// n-th included; a document without a subject gives an empty one. In alphabetical order.
QStringList subjectSuggestions(db::Database &database, qint32 indrza, int n);

// The e-mail address of every department by its key (empty where it has none); none when there is
// no department at all.
std::optional<QHash<qint32, QString>> departmentEmails(db::Database &database);

// The ledger and VAT-register marks of a purchase document kind; none for an unknown kind.
struct KindMarks {
    bool Ksiega = false;
    bool RejVAT = false;
};
std::optional<KindMarks> kindMarks(db::Database &database, const QString &inddok);

// The VAT rates, highest first (equal rates in the order the database gives them).
struct VatRate {
    QString code;
    num::Currency percent;
};
QList<VatRate> vatRates(db::Database &database);

// A stored document's amounts at one rate.
struct StoredAmount {
    QString rate;
    QVariant net;
    QVariant vat;
    QVariant gross;
    QString notes;
};
QList<StoredAmount> storedAmounts(db::Database &database, qint32 indrza, const QString &numer);

// The supplier as the editor holds it.
struct Contractor {
    qint32 Indkon = 0;
    QString Symbol;
    QString Nazkon;
    QString Adrkon;
    QString Idekon;
};
// The supplier taken from a contractor row (swkon): the address line and identifier trimmed.
Contractor contractorOf(db::Recordset &swkon);
// What the supplier box shows for a contractor row: the name, a line break and the address parts as they
// are, blanks kept.
QString contractorBoxText(db::Recordset &swkon);
// The identifier: SymIde, ": " and NumIde trimmed, empty when only the colon is left.
QString contractorIdentifier(const QString &symIde, const QString &numIde);

// A date in the program's short date form (dd.mm.yyyy).
QString shortDate(const QDate &date);
// An approval stamp: the user's key, the date in the short form and the time as hh:mm.
QString approvalStamp(const QString &userId, const QDateTime &moment);
// A VAT period as the list of periods keys it: the month and the year, "5.2024".
QString vatPeriodKey(int month, int year);

} // namespace purchases
