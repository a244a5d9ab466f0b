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

// A stored document's header as the editor takes it back: texts read Null as empty, dates come
// without their time (Null: none), amounts are none for Null, marks false for Null; a key the
// editor's list takes stays a value.
struct StoredPurchase {
    QString Numer;
    QVariant Data;
    QString Dotyczy;
    bool Wymwyj = false;
    QVariant Inddok;
    QString Numdok;
    QVariant Datawyst;
    QVariant Datasprz;
    std::optional<num::Currency> WartNetto;
    std::optional<num::Currency> WartVAT;
    std::optional<num::Currency> WartBrutto;
    QVariant Indwal;
    QVariant Indfpl;
    QVariant TerPlat;
    bool RejVAT = false;
    QVariant Indwks;
    int MiesVAT = 0;
    int RokVAT = 0;
    QVariant Indwks2;
    QString Indoso;
    bool Ksiega = false;
    num::Currency Zaplacono;
    Contractor supplier; // the name, address and identifier stored with the document
    QVariant Indkom;
    QString Uwagi;
    QString ZatwMer;
    QString ZatwZap;
};
// From the recordset's current row. Throws db::DbError when a field is missing.
StoredPurchase readStoredPurchase(const db::Recordset &zadok);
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
