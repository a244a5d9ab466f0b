/*
 * Numbers the documents of a register: it reads the register's settings, finds the highest leading
 * number of a month or year and turns a counter and a date into text through the register's
 * template. Questions about the last or the next number meet in periodNumbers, which reads the
 * settings first, then the last document, and searches for a free number only when asked for one.
 * Nothing is remembered between calls, so each answer reflects the database at that moment. Reads
 * go to the current database, except in monthClosedIn, which uses the one it is handed and lets
 * errors through; the other look-ups turn a failure into a return value.
 */
#include "registers/Numbering.h"

#include "connection/Connection.h"
#include "framework/SaveTalk.h"
#include "platform/sqlfunctions/Values.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "registers/RegisterTables.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace registers {

namespace {

const QString kMissingDefinition = QStringLiteral(
    "Brak definicji sposobu numeracji. Zdefiniuj sposób numeracji - menu Narzędzia polecenie Parametry rejestru.");

db::Database &base()
{
    return connection::BaseCurrent();
}

// Values that are free text, such as document numbers, belong in params and take the place of the
// "?" marks; the rest of the statement is sent as it was joined.
db::Recordset snapshot(const QString &sql, const QVariantList &params = {})
{
    return base().openRecordset(sql, db::RecordsetType::Snapshot, params);
}

// A register key as it may enter a statement: a whole number, nothing else.
qint64 keyNumber(const QVariant &key)
{
    // The conversion must take the whole text: "12" gives 12, while "12a" clears ok and stops the
    // procedure before any statement is built.
    bool ok = false;
    const qint64 number = key.toLongLong(&ok);
    if (!ok)
        throw std::invalid_argument("Type mismatch: register key " + key.toString().toStdString());
    return number;
}

QString number(qint64 value)
{
    return QString::number(value);
}

// Null counts as off; any non-zero whole number counts as on, so -1 and 1 mean the same.
bool flag(const QVariant &value)
{
    return !value.isNull() && value.toInt() != 0;
}

// A document without a date gets the same date as a missing document, so callers have a valid
// QDate to work with.
QDate dateOf(const QVariant &value)
{
    if (value.isNull())
        return noDocumentDate();
    return value.toDateTime().date();
}

// The leading numbers a counter can hold once rounded half to even: a number typed by hand or
// built from a date ("20261214001") lies beyond them and takes no part in the numbering.
const QString kCounterRange = QStringLiteral(" And Val(Numer) >= -2147483648.5 And Val(Numer) < 2147483647.5");

// The leading number of a stored document number as a counter: the engine's Val, rounded half to
// even; a value outside the counter's range is an overflow.
qint32 counterOf(const QString &documentNumber)
{
    // Halves go to the even neighbour in the default rounding mode: 2.5 becomes 2 and 3.5 becomes
    // 4.
    const double value = std::nearbyint(db::sqlfunctions::leadingNumber(documentNumber));
    // The limits agree with kCounterRange: 2147483647.5 would round to 2147483648 and be refused
    // here, so the filter leaves it out with "<", while -2147483648.5 rounds to -2147483648, which
    // fits, so the filter lets it in with ">=". Change both together, or one odd number in a
    // period makes the whole read fail.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw std::overflow_error("Overflow: document number " + documentNumber.toStdString());
    return qint32(value);
}

// The number is the text as stored, not rebuilt through the template, so it may differ in form
// from what the present settings would produce.
struct LastDocument {
    QString number;
    QDate date;
};

// Whether the last document is looked for among every number or only among those a counter holds.
enum class Numbers { All, Counters };

// The document of one register with the highest leading number in a year, or in one month of it
// (month 0: the whole year).
std::optional<LastDocument> lastDocument(const QString &documentTable, const QString &keyColumn,
                                         const QString &dateColumn, qint64 key, int month, int year, Numbers among)
{
    // Table and column names are joined in unquoted. Both callers therefore get keyColumn from
    // documentKeyColumn and dateColumn through checkedDateColumn before coming here.
    QString sql = "SELECT TOP 1 numer AS [ost_numer], " + dateColumn + " As [ost_data] FROM " + documentTable +
                  " WHERE " + keyColumn + " = " + number(key);
    if (month > 0)
        sql += " And Miesiac = " + number(month);
    sql += " And Rok = " + number(year);
    // Without this filter a single hand-typed "20261214001" would be the highest number of its
    // period and counterOf would throw on it.
    if (among == Numbers::Counters)
        sql += kCounterRange;
    // Sorting by value rather than by text puts "10/2024" above "9/2024"; as text the 9 would win
    // and the next counter would be 10 again.
    sql += " ORDER BY Val(Numer) DESC ";
    db::Recordset rows = snapshot(sql);
    // No row is a normal answer, the first document of a period, and is kept apart from a failed
    // read, which throws.
    if (rows.eof())
        return std::nullopt;
    return LastDocument{rows.value("ost_numer").toString(), dateOf(rows.value("ost_data"))};
}

// The search covers the whole register, with no month or year, because a number must not repeat
// there even when the counter restarts each period. The candidate is compared as full text, so
// "5/04/2024" does not block "5/05/2024".
bool numberTaken(const QString &documentTable, const QString &keyColumn, qint64 key, const QString &candidate)
{
    return !snapshot("SELECT TOP 1 Numer FROM " + documentTable + " WHERE " + keyColumn + " = " + number(key) +
                         " And Numer = ?",
                     {candidate})
                .eof();
}

bool anyDocument(const QString &sql)
{
    return !snapshot(sql).eof();
}

} // namespace

QDate noDocumentDate()
{
    return QDate(2000, 12, 31);
}

bool NumerSzablonOdczyt(const QString &registerTable, const QVariant &key, NumerSzablonRec &rec)
{
    if (key.isNull())
        return false;
    try {
        const QString keyColumn = registerKeyColumn(registerTable);
        db::Recordset row =
            snapshot("SELECT * FROM " + registerTable + " WHERE " + keyColumn + " = " + number(keyNumber(key)) + " ");
        if (row.eof()) {
            // The template is filled in, yet false still tells the caller that the register has no
            // definition of its own.
            rec.NumSzablon = QStringLiteral("Numer");
            return false;
        }
        rec.NumSzablon = row.value("NumSzablon").toString();
        rec.NumMiesieczna = flag(row.value("NumMiesieczna"));
        rec.NumEdycja = flag(row.value("NumEdycja"));
        rec.NumAuto = flag(row.value("NumAuto"));
        // A Null or empty template also counts as no definition, although the three flags have
        // been read by then.
        return !rec.NumSzablon.isEmpty();
    } catch (...) {
        framework::save::report("NumerSzablonOdczyt:" + registerTable);
        return false;
    }
}

// The placeholders are filled in turn: "Numer/Miesiąc/Rok[4]" with counter 7 and 5 March 2024
// becomes "7/Miesiąc/Rok[4]", then "7/03/Rok[4]", then "7/03/2024". With "Rok[2]" the last part is
// "24". In "Miesiąc/Numer" the month has no "/" before it, so the word stays in the number.
QString NumberUtworz(qint32 counter, const QDate &date, const QVariant &numberTemplate)
{
    try {
        // A Null template passes this test and gives empty text; only a value that cannot be
        // turned into text is refused.
        if (!numberTemplate.isNull() && !numberTemplate.canConvert<QString>())
            throw std::invalid_argument("Type mismatch: number template");
        QString result = numberTemplate.toString();
        result.replace(QStringLiteral("Numer"), QString::number(counter));
        // A placeholder counts only where a "/" stands before it; then every occurrence is replaced.
        const QString year = QString::number(date.year());
        if (result.contains(QStringLiteral("/Miesiąc")))
            result.replace(QStringLiteral("Miesiąc"), QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')));
        if (result.contains(QStringLiteral("/Rok[4]")))
            result.replace(QStringLiteral("Rok[4]"), year);
        if (result.contains(QStringLiteral("/Rok[2]")))
            result.replace(QStringLiteral("Rok[2]"), year.right(2));
        return result;
    } catch (...) {
        framework::save::report(QStringLiteral("NumberUtworz"));
        return QStringLiteral("? - błąd");
    }
}

namespace {

// What a caller wants: NumerOstatni's answer, both, or NumerNowy's (which reports no failure).
enum class Ask { Last, LastAndNext, NextQuietly };

// The last document of the register's numbering period and, when asked, the next free number: one
// read of the register's settings and one index read of the period's highest leading number.

NumeracjaOkresu periodNumbers(const QString &documentTable, const QString &registerTable, const QString &dateColumn,
                              qint32 key, const QDate &date, Ask ask)
{
    NumeracjaOkresu result;
    NumerSzablonRec rec;
    if (!NumerSzablonOdczyt(registerTable, key, rec)) {
        result.next = QStringLiteral("?");
        return result;
    }
    result.defined = true;
    QString keyColumn;
    QString lastStored;
    try {
        keyColumn = documentKeyColumn(documentTable, registerTable);
        // Month 0 makes lastDocument search the whole year, which is what a register without
        // monthly numbering needs. Asking for Counters only keeps numbers that counterOf would
        // refuse out of the answer.
        const std::optional<LastDocument> last =
            lastDocument(documentTable, keyColumn, checkedDateColumn(dateColumn), key,
                         rec.NumMiesieczna ? date.month() : 0, date.year(), Numbers::Counters);
        if (last) {
            // The last number is rebuilt with the document's own date: a stored "007/3/24" of
            // March 2024 gives counter 7 and, under the template "Numer/Miesiąc/Rok[4]", the text
            // "7/03/2024". The stored text is kept aside because stoppedAt must name the document
            // as the user knows it.
            result.counter = counterOf(last->number);
            result.lastDate = last->date;
            result.last = NumberUtworz(result.counter, last->date, rec.NumSzablon);
            lastStored = last->number;
        } else {
            // In an empty period the counter stays 0, so the last number reads like "0/03/2024"
            // and the search below starts at 1. The requested date is used because there is no
            // document to take one from.
            result.lastDate = noDocumentDate();
            result.last = NumberUtworz(0, date, rec.NumSzablon);
        }
        // Set only after every step above has succeeded, so read being true guarantees that
        // counter, lastDate and last belong together.
        result.read = true;
    } catch (...) {
        framework::save::passQuestion();
        if (ask != Ask::NextQuietly)
            framework::save::report("NumerOstatni:" + documentTable + ":" + registerTable + ":" + dateColumn);
        result.next = QStringLiteral("?");
        return result;
    }
    // A register that does not number automatically leaves next empty, which differs from the "?"
    // of a failure.
    if (ask == Ask::Last || !rec.NumAuto)
        return result;
    // This step has its own try block so that a failure here spoils only next and is reported
    // under NumerNowy's name, not NumerOstatni's.
    try {
        qint32 counter = result.counter;
        QString candidate = lastStored;
        // Numbers typed by hand or left from another period may already hold the next counters.
        do {
            // The test comes before the increment because going past the largest qint32 is
            // undefined in C++. At that point candidate is either the stored last number or the
            // latest one found taken, and that text goes to stoppedAt.
            if (counter == std::numeric_limits<qint32>::max()) {
                result.stoppedAt = candidate;
                result.next = QStringLiteral("?");
                return result;
            }
            ++counter;
            // With the template "Numer" and monthly numbering, a last number of 4 in May while
            // April holds 5 and 6 gives 5, then 6, both taken, and then 7, which is proposed. The
            // new document's date is used here, not the last document's.
            candidate = NumberUtworz(counter, date, rec.NumSzablon);
        } while (numberTaken(documentTable, keyColumn, key, candidate));
        result.next = candidate;
    } catch (...) {
        framework::save::passQuestion();
        if (ask != Ask::NextQuietly)
            framework::save::report("NumerNowy:" + documentTable + ":" + registerTable);
        result.next = QStringLiteral("?");
    }
    return result;
}

} // namespace

NumeracjaOkresu NumeryOkresu(const QString &documentTable, const QString &registerTable, const QString &dateColumn,
                             qint32 key, const QDate &date)
{
    return periodNumbers(documentTable, registerTable, dateColumn, key, date, Ask::LastAndNext);
}

void BrakNumeracji()
{
    framework::save::tell(nullptr, kMissingDefinition, ui::Icon::Exclamation);
}

QString numberingStopped(const QString &storedNumber)
{
    return QStringLiteral("Zapisany dokument nr ") + storedNumber +
           QStringLiteral(" ma najwyższy numer, jaki może nadać numeracja rejestru (2147483647), więc kolejny "
                          "dokument nie może otrzymać numeru. Zmień numer tego dokumentu lub datę zapisywanego "
                          "dokumentu i spróbuj ponownie.");
}

// The reasons are tested in the order in which periodNumbers can stop, so the user gets at most
// one message. A missing definition must come first, since it also leaves read false and next at
// "?".
bool NumerNowyDostepny(const NumeracjaOkresu &numbers)
{
    if (!numbers.defined) {
        BrakNumeracji();
        return false;
    }
    if (!numbers.stoppedAt.isEmpty()) {
        framework::save::tell(nullptr, numberingStopped(numbers.stoppedAt), ui::Icon::Exclamation);
        return false;
    }
    // A failed read has been reported where it failed.
    return numbers.read && numbers.next != QLatin1String("?");
}

QString NumerOstatni(const QString &documentTable, const QString &registerTable, const QString &dateColumn, qint32 key,
                     const QDate &date, qint32 &counter, QDate &lastDate)
{
    const NumeracjaOkresu numbers = periodNumbers(documentTable, registerTable, dateColumn, key, date, Ask::Last);
    if (!numbers.defined) {
        BrakNumeracji();
        return {};
    }
    // The caller's counter and lastDate are written only after a successful read; otherwise they
    // keep their earlier values, and the empty text returned is the sign not to use them.
    if (numbers.read) {
        counter = numbers.counter;
        lastDate = numbers.lastDate;
    }
    return numbers.last;
}

bool numberTypedByUser(const NumerSzablonRec &rec)
{
    return rec.NumEdycja || !rec.NumAuto;
}

// Quiet applies to the number search only: NumerSzablonOdczyt still reports a failure to read the
// settings. A missing definition shows no message here, just "?".
QString NumerNowy(const QString &documentTable, const QString &registerTable, const QString &dateColumn, qint32 key,
                  const QDate &date)
{
    return periodNumbers(documentTable, registerTable, dateColumn, key, date, Ask::NextQuietly).next;
}

// Unlike NumerOstatni, this needs neither template nor date from the caller and returns the number
// exactly as stored. No counter is made from it, so numbers beyond the counter's range may take
// part.
QString NumerOstatniKartoteki(const QString &documentTable, const QString &registerTable, const QString &dateColumn,
                              qint32 key, QDate &lastDate)
{
    try {
        const QString keyColumn = documentKeyColumn(documentTable, registerTable);
        const QString date = checkedDateColumn(dateColumn);
        // The newest period first, then the last number in it: two short index reads in place of
        // sorting every document of the register.
        db::Recordset period = snapshot("SELECT TOP 1 Rok, Miesiac FROM " + documentTable + " WHERE " + keyColumn +
                                        " = " + number(key) + " ORDER BY Rok DESC, Miesiac DESC ");
        if (period.eof()) {
            lastDate = noDocumentDate();
            return {};
        }
        // Both values come from the same row, the latest month of the latest year: with documents
        // in 12/2023 and 2/2024 it is 2 and 2024, because the year is sorted before the month.
        const int year = period.value("Rok").toInt();
        const int month = period.value("Miesiac").toInt();
        period.close();
        const std::optional<LastDocument> last =
            lastDocument(documentTable, keyColumn, date, key, month, year, Numbers::All);
        // The two reads are separate statements, so the period's documents may have gone in
        // between; the answer is then the same as for an empty register.
        if (!last) {
            lastDate = noDocumentDate();
            return {};
        }
        lastDate = last->date;
        return last->number;
    } catch (...) {
        framework::save::report("NumerOstatniKartoteki:" + documentTable + ":" + registerTable + ":" + dateColumn);
        return {};
    }
}

bool monthClosedIn(db::Database &database, const QString &documentTable, const QVariant &registerTable,
                   const QVariant &key, int month, int year)
{
    if (key.isNull())
        return true;
    // A month is closed when one of its documents carries the flag; an empty month has none, so it
    // is open. One read of the (register, year, month, flag) index, however many documents are open.
    const QString closedDocument = "SELECT TOP 1 Numer FROM " + documentTable + " WHERE " +
                                   documentKeyColumn(documentTable, registerTable.toString()) + " = " +
                                   number(keyNumber(key)) + " And miesiac = " + number(month) +
                                   " And rok = " + number(year) + " And wskzam = True ";
    return !database.openRecordset(closedDocument, db::RecordsetType::Snapshot).eof();
}

MonthState ZamknietyRejestr(const QString &documentTable, const QVariant &registerTable, const QVariant &key, int month,
                            int year)
{
    try {
        // The current database is fetched inside the try block, so a failure to get it also ends
        // as Failed and not as Open.
        return monthClosedIn(base(), documentTable, registerTable, key, month, year) ? MonthState::Closed
                                                                                     : MonthState::Open;
    } catch (...) {
        framework::save::report("ZamknietyRejestr:" + documentTable);
        return MonthState::Failed;
    }
}

// False has two meanings: documents exist and count says how many, or the look-up failed and count
// is untouched. Failing towards false keeps a caller from treating a register as empty when nobody
// could check.
bool PustaKartoteka(const QString &documentTable, const QVariant &registerTable, const QVariant &key, qint32 &count)
{
    if (key.isNull())
        return true;
    ui::HourglassGuard busy;
    try {
        db::Recordset rows =
            snapshot("SELECT Count(*) FROM " + documentTable + " WHERE " +
                     documentKeyColumn(documentTable, registerTable.toString()) + " = " + number(keyNumber(key)));
        const qint32 documents = rows.eof() ? 0 : rows.value(0).toInt();
        if (documents == 0)
            return true;
        count = documents;
        return false;
    } catch (...) {
        framework::save::report("ModPrgFun:PustaKartoteka:" + documentTable);
        return false;
    }
}

// The condition is appended after a space and so must bring its own WHERE; an empty one asks
// whether the table has any row. A failed look-up gives the same false as no match.
bool RekordIstnieje(const QString &table, const QString &condition)
{
    try {
        // The table must be one of the database's own; the condition is always the program's text.
        if (!base().hasTable(table))
            return false;
        return anyDocument("SELECT * FROM " + table + " " + condition);
    } catch (...) {
        framework::save::passQuestion();
        return false;
    }
}

bool DokumentKlucz(const QString &documentTable, const QString &registerTable, const QVariant &key,
                   const QVariant &documentNumber, QString &keyText)
{
    try {
        if (key.isNull() || documentNumber.isNull())
            return false;
        db::Recordset row = snapshot("SELECT Rok, Miesiac FROM " + documentTable + " WHERE " +
                                         documentKeyColumn(documentTable, registerTable) + " = " +
                                         number(keyNumber(key)) + " And Numer = ?",
                                     {documentNumber.toString()});
        if (row.eof())
            return false;
        const QString leading =
            db::sqlfunctions::numberText(db::sqlfunctions::leadingNumber(documentNumber.toString()));
        // Fixed widths make the keys sort as text in the order year, month, number: document
        // "12/03/2024" with Rok 2024 and Miesiac 3 gives "2024", "03" and "00012", so
        // "20240300012".
        const QString sortKey = row.value("Rok").toString() +
                                QStringLiteral("%1").arg(row.value("Miesiac").toInt(), 2, 10, QLatin1Char('0')) +
                                (QStringLiteral("00000") + leading).right(5);
        // The last part always has 5 characters, so another total length means that the year or
        // month was not of its usual width, as when Rok is Null. keyText is then left alone.
        if (sortKey.size() != 11)
            return false;
        keyText = sortKey;
        return true;
    } catch (...) {
        framework::save::passQuestion();
        return false;
    }
}

} // namespace registers
