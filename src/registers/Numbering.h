#pragma once
// Document numbers of the numbering registers (sales "swrsp", purchase "swrza", cash "swrka"):
// a register's template and flags, numbers built from a counter and a date, the last and the next
// number of a register in a month or a year, closed months and document sort keys.
//
// Table and column names are accepted only from the program's own fixed set; anything else is
// refused (the procedure fails as on a database error). Keys, months and years reach the SQL as
// numbers only, document numbers as bound parameters.
#include "platform/db/Database.h"
#include "shell/PrgStan.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace registers {

// The numbering settings of one register: NumAuto, NumEdycja, NumMiesieczna, NumSzablon. The program
// state keeps one for each current register, so the type lives with it.
using NumerSzablonRec = shell::NumerSzablonRec;

// Whether the user types a document's number: the register lets the number be changed, or it
// proposes none (a register that does neither would leave no way to number a document).
bool numberTypedByUser(const NumerSzablonRec &rec);

// Reads the numbering settings of one register. False for a Null key (record untouched), a missing
// row (template "Numer", flags kept), an empty template or a failure.
bool NumerSzablonOdczyt(const QString &registerTable, const QVariant &key, NumerSzablonRec &rec);
// Builds a number from the counter and the date through the template; "? - błąd" on failure.
QString NumberUtworz(qint32 counter, const QDate &date, const QVariant &numberTemplate);
// The last number of the register in the month (monthly numbering) or the year of the date, rebuilt
// through the current template, with its counter and date. Empty text when the register has no
// numbering definition (after telling the user) or on failure.
QString NumerOstatni(const QString &documentTable, const QString &registerTable, const QString &dateColumn, qint32 key,
                     const QDate &date, qint32 &counter, QDate &lastDate);
// The proposed next free number: "?" without a usable template or on failure, empty text when the
// register does not number automatically.
QString NumerNowy(const QString &documentTable, const QString &registerTable, const QString &dateColumn, qint32 key,
                  const QDate &date);
// What NumerOstatni and NumerNowy give for one register and date, read together: a save asks once.
struct NumeracjaOkresu {
    bool defined = false; // the register has a usable numbering definition (else nothing below is read)
    bool read = false;    // the last document was read (a failure has been reported)
    QString last;         // NumerOstatni's answer, with its counter and date
    qint32 counter = 0;
    QDate lastDate;
    QString next; // NumerNowy's answer: "?" or empty when it proposes none
    // The stored number whose counter is the highest a counter holds, with every number after it
    // taken: the numbering cannot go on ("?" above). Numbers beyond the counter take no part.
    QString stoppedAt;
};
NumeracjaOkresu NumeryOkresu(const QString &documentTable, const QString &registerTable, const QString &dateColumn,
                             qint32 key, const QDate &date);
// Tells the user the register has no numbering definition, as NumerOstatni does.
void BrakNumeracji();
// Why a register can give no next number after the stored one: the message a refused save shows.
QString numberingStopped(const QString &storedNumber);
// Whether `numbers` holds a next number for a save to take; when not, the user has been told why
// (no definition, or the stored number that stops the numbering; a failed read was reported).
bool NumerNowyDostepny(const NumeracjaOkresu &numbers);
// The stored number of the register's last document over all periods, and its date.
QString NumerOstatniKartoteki(const QString &documentTable, const QString &registerTable, const QString &dateColumn,
                              qint32 key, QDate &lastDate);
// Whether the register's month is closed (a Null key counts as closed; an empty month is open).
// Failed: the look-up itself failed, which has been reported as the engine's error; the caller
// stops without claiming anything about the month.
enum class MonthState { Open, Closed, Failed };
MonthState ZamknietyRejestr(const QString &documentTable, const QVariant &registerTable, const QVariant &key, int month,
                            int year);
// The same look-up on `database`, for a save's own transaction, which has the write lock and so
// sees every close made before it and keeps out every close after it. Throws the engine's error.
bool monthClosedIn(db::Database &database, const QString &documentTable, const QVariant &registerTable,
                   const QVariant &key, int month, int year);
// True when the register holds no document; otherwise count is the number of its documents.
bool PustaKartoteka(const QString &documentTable, const QVariant &registerTable, const QVariant &key, qint32 &count);
// True when "SELECT * FROM table condition" returns a row; the condition is the program's own text.
bool RekordIstnieje(const QString &table, const QString &condition);
// The 11-character sort key (year, month, leading number in 5 digits) of one document.
bool DokumentKlucz(const QString &documentTable, const QString &registerTable, const QVariant &key,
                   const QVariant &number, QString &keyText);

// The date returned where no document was found; earlier than any document date in use.
QDate noDocumentDate();

} // namespace registers
