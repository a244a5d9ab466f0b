/*
 * Builds the databases that the document benchmarks run on, connects the program to one of them,
 * and times and measures the work done there. A register file is filled inside one transaction,
 * dictionaries first and registers after, because the documents name contractor 1 and VAT rate 23.
 * Once a file is connected, the program's state is shared by whatever runs next, and the payment
 * form found through that connection serves both the program's own save and the raw SQLite one.
 * The raw invoice prepares its statements once and replays them in a fixed order on each write.
 * The timing helpers count processor time instead of elapsed time, so waiting is left out.
 */
#include "DocumentSupport.h"

#include "BenchSupport.h"

#include "support/Documents.h"

#include "connection/Connection.h"
#include "framework/RegisterWindowBase.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/OrvParam.h"
#include "platform/numbers/DayNumber.h"
#include "platform/ui/Script.h"
#include "reports/PrintJobs.h"
#include "reports/RepSqlGet.h"
#include "reports/ReportParams.h"
#include "reports/ReportTemplates.h"
#include "reports/TemplateCatalogue.h"
#include "sales/SalesLayout.h"
#include "shell/PrgStan.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace bench {

namespace {

// The counter does not restart with a month or year, so i alone keeps the numbers unique. With a
// smallYear of 10000, document 61 becomes "61/1/2020" and document 10001 becomes "10001/1/2021";
// the month is not padded.
QByteArray registerFileNumber(int i, int smallYear)
{
    const QDate day = registerFileDay(i, smallYear);
    return QByteArray::number(i) + "/" + QByteArray::number(day.month()) + "/" + QByteArray::number(day.year());
}

// The first and last year bound the period rows of each built file. Documents after the small year
// start in 2021 at sixty a day, so the years up to 2040 give them 7,305 days, which is room for
// 438,300 documents.
constexpr int kFirstFileYear = 2019;
// Counts contractor 1 from the dictionaries, so fillPurchaseRegister() adds only 999 rows of its
// own.
constexpr int kSuppliers = 1000;
constexpr int kOfficeProducts = 2000;
constexpr int kLastFileYear = 2040;
// The documents of a reading file dated 2020; the others follow from 2021.
constexpr int kSmallReadingYear = 10000;

} // namespace

// The group goes in before the contractor that refers to it as group 1. Those two are plain
// inserts meant to run once on a fresh file, where the contractor becomes number 1; the VAT rate
// and the periods tolerate rows that are already there.
void fillDocumentDictionaries(sqlite3 *handle, int firstYear, int lastYear)
{
    exec(handle, "INSERT INTO swgko (Nazwa) VALUES ('Odbiorcy')");
    exec(handle, "INSERT INTO swkon (Indgko, Symbol, Nazwa, Aktywny) VALUES (1, 'ABC', 'Abc', -1)");
    exec(handle, "INSERT OR IGNORE INTO swvat (Indvat, nazwa, wartosc) VALUES ('23', '23%', 23)");
    for (int year = firstYear; year <= lastYear; ++year)
        for (int month = 1; month <= 12; ++month)
            exec(handle, QStringLiteral("INSERT OR IGNORE INTO dboko (Miesiac, Rok, Nazwa) VALUES (%1, %2, '%1.%2')")
                             .arg(month)
                             .arg(year)
                             .toUtf8()
                             .constData());
}

// Flags are stored as -1 for true and 0 for false, here and in the other tables. The register's
// number is not given, so the order of calls decides it: the fillers write their documents under
// register 1 and need this to be the first register of the file.
void addSalesRegister(sqlite3 *handle, const QString &name, bool monthly)
{
    exec(handle, QStringLiteral("INSERT INTO swrsp (Nazwa, Dokumenty, Indwal, PodstawaVAT, SposobVAT, NumAuto, "
                                "NumEdycja, NumMiesieczna, NumSzablon) VALUES ('%1', 'FVAT;KFVAT;', 'PLN', 'NETTO', "
                                "'POZYCJA', -1, -1, %2, 'Numer/Miesiąc/Rok[4]')")
                     .arg(name)
                     .arg(monthly ? -1 : 0)
                     .toUtf8()
                     .constData());
}

// Integer division keeps sixty consecutive documents on one day: 1 to 60 fall on 1 January 2020
// and 61 opens 2 January. With a smallYear of 10000, document 10000 lands 9999 / 60 = 166 days on,
// on 15 June 2020, and 10001 starts again at 1 January 2021.
QDate registerFileDay(int i, int smallYear)
{
    return i <= smallYear ? QDate(2020, 1, 1).addDays((i - 1) / 60)
                          : QDate(2021, 1, 1).addDays((i - smallYear - 1) / 60);
}

namespace {

// The i-th document's number, date (?1, ?2), month and year (?3, ?4), as both registers store them.
void bindRegisterFileHeader(sqlite3_stmt *header, int i, int smallYear)
{
    const QDate day = registerFileDay(i, smallYear);
    const QByteArray number = registerFileNumber(i, smallYear);
    // The number is a local that dies on return, before the statement is stepped, so SQLite has to
    // take its own copy (SQLITE_TRANSIENT).
    sqlite3_bind_text(header, 1, number.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(header, 2, num::toDayNumber(day));
    sqlite3_bind_int(header, 3, day.month());
    sqlite3_bind_int(header, 4, day.year());
}

} // namespace

void fillSalesRegister(sqlite3 *handle, int documents, int smallYear)
{
    addSalesRegister(handle, QStringLiteral("Sprzedaż"), false);
    insertRows(handle,
               "INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Datasprz, Indkon, Nazkon, WartNetto, WartVAT, "
               "WartBrutto, Zaplacono, Uwagi, Miesiac, Rok, Wskzam) VALUES (1, 'FVAT', ?1, ?2, ?2, 1, "
               "'Kontrahent', 100, 23, 123, 0, 'Uwagi do dokumentu', ?3, ?4, 0)",
               1, documents,
               [smallYear](sqlite3_stmt *header, int i) { bindRegisterFileHeader(header, i, smallYear); });
    // One line is derived from each header by its rowid, which copies the number, date and period
    // and so keeps the two tables in step. This counts on fadok having been empty, so that its
    // rowids run from 1 to the document count.
    insertRows(handle,
               "INSERT INTO fapoz (Indrsp, Inddok, Numer, Datawyst, Pozycja, WskKor, Symbol, Nazwa, Ilosc, "
               "Indjed, Cenanet, Indvat, WartNetto, WartVAT, WartBrutto, Miesiac, Rok) SELECT 1, 'FVAT', Numer, "
               "Datawyst, 1, 0, 'P1', 'Produkt', 1, 'szt', 100, '23', 100, 23, 123, Miesiac, Rok FROM fadok "
               "WHERE rowid = ?1",
               1, documents, [](sqlite3_stmt *line, int i) { sqlite3_bind_int(line, 1, i); });
}

void fillPurchaseRegister(sqlite3 *handle, int documents, int smallYear)
{
    exec(handle, "INSERT INTO swrza (Nazwa, Rodzaj, Dokumenty, Indwal, StawkiVAT, Termin, NumAuto, NumEdycja, "
                 "NumSzablon) VALUES ('Zakupy', 'V', 'FVAT;', 'PLN', -1, -1, -1, -1, 'Numer/Miesiąc/Rok[4]')");
    // The documents come from many suppliers, as in a real register, not all from contractor 1.
    insertRows(handle,
               "INSERT INTO swkon (Indgko, Symbol, Nazwa, Aktywny) VALUES (1, 'D' || ?1, 'Dostawca ' || ?1, -1)", 2,
               kSuppliers, [](sqlite3_stmt *supplier, int i) { sqlite3_bind_int(supplier, 1, i); });
    insertRows(handle,
               "INSERT INTO zadok (Indrza, Numer, Data, Inddok, Numdok, Datawyst, Wymwyj, WartNetto, WartVAT, "
               "WartBrutto, Zaplacono, Indwal, Indkon, Nazkon, Uwagi, Miesiac, Rok, Wskzam) VALUES (1, ?1, ?2, "
               "'FVAT', ?1, ?2, 0, 100, 23, 123, 0, 'PLN', ?5, 'Dostawca', 'Uwagi do dokumentu', ?3, ?4, 0)",
               1, documents, [smallYear](sqlite3_stmt *header, int i) {
                   bindRegisterFileHeader(header, i, smallYear);
                   // Keeps the supplier within 1 to 1000: document 1 goes to supplier 2, document
                   // 999 to supplier 1000, and document 1000 wraps round to contractor 1.
                   sqlite3_bind_int(header, 5, i % kSuppliers + 1);
               });
    // The VAT line takes its values from the header with the same rowid, so zadok must be filled
    // first and must have started empty.
    insertRows(handle,
               "INSERT INTO zapoz (Indrza, Inddok, Numer, Data, WartNetto, Indvat, WartVAT, WartBrutto, Miesiac, "
               "Rok, RejVAT, MiesVAT, RokVAT) SELECT 1, 'FVAT', Numer, Data, 100, '23', 23, 123, Miesiac, Rok, "
               "0, 0, 0 FROM zadok WHERE rowid = ?1",
               1, documents, [](sqlite3_stmt *line, int i) { sqlite3_bind_int(line, 1, i); });
}

QString salesRegisterFile(int documents, int smallYear)
{
    // The file name carries the document count but not smallYear, so benchmarks that share a size
    // also share the split between 2020 and the later years.
    return preparedDatabase(QStringLiteral("register-writes-%1.mdb").arg(documents), [=](db::Database &database) {
        sqlite3 *handle = database.handle();
        // A single transaction spans the whole fill; otherwise SQLite would commit, and sync to
        // disk, after every inserted row.
        exec(handle, "BEGIN");
        fillDocumentDictionaries(handle, kFirstFileYear, kLastFileYear);
        fillSalesRegister(handle, documents, smallYear);
        exec(handle, "COMMIT");
    });
}

QString purchaseRegisterFile(int documents, int smallYear)
{
    return preparedDatabase(QStringLiteral("purchase-writes-%1.mdb").arg(documents), [=](db::Database &database) {
        sqlite3 *handle = database.handle();
        exec(handle, "BEGIN");
        fillDocumentDictionaries(handle, kFirstFileYear, kLastFileYear);
        fillPurchaseRegister(handle, documents, smallYear);
        exec(handle, "COMMIT");
    });
}

QString officeFile(int documents, int smallYear)
{
    return preparedDatabase(QStringLiteral("office-%1.mdb").arg(documents), [=](db::Database &database) {
        sqlite3 *handle = database.handle();
        exec(handle, "BEGIN");
        fillDocumentDictionaries(handle, kFirstFileYear, kLastFileYear);
        fillSalesRegister(handle, documents, smallYear);
        // Integer division: 1000 sales documents bring 100 purchases, and fewer than ten bring
        // none.
        fillPurchaseRegister(handle, documents / 10, smallYear);
        fillProducts(handle, kOfficeProducts, 20);
        exec(handle, "COMMIT");
    });
}

QString readingFile(int documents)
{
    // The floor of 100 keeps small files varied. 100,000 documents give 1000 contractors and 2000
    // products, while 1000 documents give 100 of each instead of 10 and 20.
    const int contractors = std::max(documents / 100, 100);
    const int products = std::max(documents / 50, 100);
    return preparedDatabase(QStringLiteral("reading-%1.mdb").arg(documents), [=](db::Database &database) {
        sqlite3 *handle = database.handle();
        exec(handle, "BEGIN");
        fillDocumentDictionaries(handle, kFirstFileYear, kLastFileYear);
        // Starts at 2 because the dictionaries already hold contractor 1. These contractors must
        // precede the headers, which are selected from swkon: a header whose contractor is not
        // found would insert no row at all.
        insertRows(handle,
                   "INSERT INTO swkon (Indgko, Symbol, Nazwa, NumIde, Aktywny) VALUES (1, 'K' || ?1, 'Kontrahent ' || "
                   "printf('%06d', ?1), printf('%010d', ?1), -1)",
                   2, contractors, [](sqlite3_stmt *contractor, int i) { sqlite3_bind_int(contractor, 1, i); });
        fillProducts(handle, products, 20);
        addSalesRegister(handle, QStringLiteral("Sprzedaż"), false);
        insertRows(handle,
                   "INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Datasprz, Indkon, Nazkon, WartNetto, WartVAT, "
                   "WartBrutto, Zaplacono, Uwagi, Miesiac, Rok, Wskzam) SELECT 1, 'FVAT', ?1, ?2, ?2, Indkon, Nazwa, "
                   "200, 46, 246, 0, 'Uwagi do dokumentu', ?3, ?4, 0 FROM swkon WHERE Indkon = ?5",
                   1, documents, [contractors](sqlite3_stmt *header, int i) {
                       bindRegisterFileHeader(header, i, kSmallReadingYear);
                       // Yields 1 to contractors, never 0. With 100 contractors, document 1 goes
                       // to contractor 2 and document 100 to contractor 1.
                       sqlite3_bind_int(header, 5, i % contractors + 1);
                   });
        // Two lines a document, stored side by side as a document's save writes them.
        insertRows(handle,
                   "INSERT INTO fapoz (Indrsp, Inddok, Numer, Datawyst, Pozycja, WskKor, Indpro, Symbol, Nazwa, "
                   "Ilosc, Indjed, Cenanet, Indvat, WartNetto, WartVAT, WartBrutto, Miesiac, Rok) SELECT 1, "
                   "'FVAT', fadok.Numer, fadok.Datawyst, ?2, 0, swpro.Indpro, swpro.Symbol, swpro.Nazwa, 1, 'szt', "
                   "100, '23', 100, 23, 123, fadok.Miesiac, fadok.Rok FROM fadok, swpro WHERE fadok.rowid = ?1 AND "
                   "swpro.Indpro = ?3",
                   2, 2 * documents + 1, [products](sqlite3_stmt *line, int i) {
                       const int document = i / 2;
                       const int position = i % 2 + 1;
                       sqlite3_bind_int(line, 1, document);
                       sqlite3_bind_int(line, 2, position);
                       sqlite3_bind_int(line, 3, (2 * document + position) % products + 1);
                   });
        // Comes after the sales part because it adds contractors of its own; run earlier, its
        // suppliers would take the low numbers that the sales headers look up. At least one
        // purchase is written even for fewer than ten documents.
        fillPurchaseRegister(handle, std::max(documents / 10, 1), kSmallReadingYear);
        exec(handle, "COMMIT");
    });
}

// Turns "office-1000.mdb" into "office-1000-haslo.mdb", with a marker file ending in ".ready"
// beside it. The marker is written last, so a run broken off during the copy or the password
// change leaves no marker for the new copy.
QString encryptedCopy(const QString &plain, const QString &password)
{
    const QString path = QString(plain).replace(QStringLiteral(".mdb"), QStringLiteral("-haslo.mdb"));
    const QString ready = path + QStringLiteral(".ready");
    if (!madeForThisStructure(ready)) {
        // QFile::copy() does not overwrite an existing file, so a leftover copy has to go first.
        QFile::remove(path);
        QFile::copy(plain, path);
        db::Workspace workspace;
        db::OpenOptions exclusive;
        exclusive.exclusive = true;
        workspace.openDatabase(path, exclusive).newPassword({}, password);
        markMade(ready);
    }
    return path;
}

db::Database &connectProgramFile(const QString &path, const QString &password)
{
    if (!connection::BaseConnected()) {
        if (!connection::BaseConnect(path, password, false, false))
            throw std::runtime_error("cannot open the benchmark database");
        // The state is adjusted only on the call that connects. Later calls leave the current
        // register and period alone, so a benchmark that changes them passes its choice on to the
        // next one.
        shell::ProgramState &state = shell::PrgStan();
        testing_support::useSalesRegister(state.SpRejestr.Indrsp, state.SpRejestr.nazwa, true);
        state.OkresMiesiac = 0;
        state.OkresRok = 0;
    }
    return connection::BaseCurrent();
}

void useSalesRegister(qint32 indrsp, const QString &name, bool monthly)
{
    testing_support::useSalesRegister(indrsp, name, true);
    // The shared helper is not told about monthly numbering, so the flag is set on the program's
    // state after it has made the register current.
    shell::PrgStan().SpRejestr.NumMiesieczna = monthly;
}

void usePurchaseRegister()
{
    testing_support::usePurchaseRegister(true);
}

qint32 transferForm()
{
    // Looked up on the first call and kept for the rest of the process, so the program must be
    // connected before then. This holds for RawInvoice::write() too, although it writes through
    // its own handle.
    static const qint32 form = testing_support::transferForm(connection::BaseCurrent());
    return form;
}

sales::SalesDocument newInvoice(const QString &number, const QDate &issued, const QString &term, int lines)
{
    return testing_support::newInvoice(number, issued, term, lines, transferForm());
}

sales::SaveResult saveInvoice(benchmark::State &state, db::Database &database, const sales::SalesDocument &document)
{
    const sales::SaveResult saved = sales::ZapiszDokument(database, document);
    if (!saved.stored()) {
        // There may be no active script, in which case the refusal is printed without a text.
        const ui::Script *asked = ui::Script::active();
        std::fprintf(stderr, "refused: %s\n",
                     qPrintable(asked ? asked->texts().join(QStringLiteral(" | ")) : QString()));
        // SkipWithError() marks the run as failed but does not leave this function; the refused
        // result still goes back to the caller.
        state.SkipWithError("the document was not stored");
    }
    return saved;
}

// The number, date and term are fixed here, so every write() of one object stores the same
// document number. The handle is borrowed: it must stay open until the destructor has finalized
// the statements.
RawInvoice::RawInvoice(sqlite3 *handle, const QByteArray &number, const QDate &issued, const QByteArray &term)
    : m_handle(handle), m_issued(issued), m_number(QString::fromUtf8(number)), m_term(QString::fromUtf8(term))
{
    // The period statements all take the year as ?1 and the month as ?2, whatever order their text
    // names them in, so that bindPeriod() fits each of them.
    m_period = prepare("SELECT * FROM dboko WHERE Rok = ?1 AND Miesiac = ?2");
    m_closed =
        prepare("SELECT Numer FROM fadok WHERE indrsp = 1 AND miesiac = ?2 AND rok = ?1 AND wskzam = -1 LIMIT 1");
    m_numbering = prepare("SELECT * FROM swrsp WHERE indrsp = 1");
    // jetval() is not built into SQLite. The connection must have it registered, or preparing this
    // statement fails and the constructor throws.
    m_lastNumber = prepare("SELECT numer AS ost_numer, datawyst AS ost_data FROM fadok WHERE indrsp = 1 AND "
                           "Miesiac = ?2 AND Rok = ?1 ORDER BY jetval(Numer) DESC LIMIT 1");
    m_numberTaken = prepare("SELECT Numer FROM fadok WHERE indrsp = 1 AND Numer = ?1 LIMIT 1");
    m_stored = prepare("SELECT Rok, Miesiac, Datazaplaty, Wskzam FROM fadok WHERE Indrsp = 1 AND Numer = ?1");
    // The plain question marks are numbered 1 to 30 in column order. A column added in the middle
    // shifts every later index bound in write().
    m_header =
        prepare("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Datasprz, Indfpl, TerDni, TerPlat, TerData, "
                "Indkon, Nazkon, Adrkon, Idekon, Podstawa, Wydane, Odebral, Indrch, Indwal, Kurs, WartNetto, "
                "WartVAT, WartBrutto, Zaplacono, Uwagi, Indsds, Miesiac, Rok, Indoso, Datazap, Zalacznik) VALUES "
                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // WartBrutto stands before WartVAT here, unlike in the header, so gross is parameter 16 and
    // VAT parameter 17 in writeLine().
    m_line =
        prepare("INSERT INTO fapoz (Indrsp, Inddok, Numer, Datawyst, Pozycja, WskKor, Indpro, Symbol, Nazwa, Ilosc, "
                "Indjed, Cenanet, Cenabr, Indvat, WartNetto, WartBrutto, WartVAT, Indksp, Symksp, Indwks, Miesiac, "
                "Rok) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    m_attachments = prepare("DELETE FROM dblnk WHERE Tablica = 'FADOK' AND Rejestr = 1 AND numer = ?1 AND pozycja = 0");
}

RawInvoice::~RawInvoice()
{
    for (sqlite3_stmt *statement : m_statements)
        sqlite3_finalize(statement);
}

// Each statement is recorded as soon as it is prepared, which is how the destructor finds it;
// members hold plain pointers and own nothing.
sqlite3_stmt *RawInvoice::prepare(const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_handle, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_handle));
    m_statements.push_back(statement);
    return statement;
}

// Finding no row is as good as finding one, and the answer is not passed back: write() goes on
// whatever the lookup says. Asking for the type of each column keeps the row's reading from being
// optimized away.
void RawInvoice::read(sqlite3_stmt *statement)
{
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(m_handle));
    for (int c = 0; rc == SQLITE_ROW && c < sqlite3_column_count(statement); ++c)
        benchmark::DoNotOptimize(sqlite3_column_type(statement, c));
    // A SELECT stopped at its first row keeps its read open until it is reset. The reset also
    // readies the statement for its next use, and leaves its bindings in place.
    sqlite3_reset(statement);
}

// Expects the statement to finish in one step. A constraint failure or a busy database ends in the
// exception, and so would a returned row.
void RawInvoice::step(sqlite3_stmt *statement)
{
    if (sqlite3_step(statement) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(m_handle));
    sqlite3_reset(statement);
}

namespace {

// Texts bound as the program holds them, in UTF-16; they outlive the step.
void bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    // The length is in bytes, two for each UTF-16 unit, so "Abc" passes 6. With SQLITE_STATIC the
    // string is not copied, so pass only statics, members or locals that live until the statement
    // has been stepped.
    sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * 2), SQLITE_STATIC);
}

void bindPeriod(sqlite3_stmt *statement, const QDate &day)
{
    sqlite3_bind_int(statement, 1, day.year());
    sqlite3_bind_int(statement, 2, day.month());
}

} // namespace

// Each line is 2 pieces at 10 net: 20 net, 4.6 VAT at 23%, 24.6 gross. The state before a
// correction negates the quantity and the three amounts but keeps the unit prices, and is flagged
// with -1 in parameter 6.
void RawInvoice::writeLine(const QString &kind, int lp, bool before)
{
    static const QString symbol = QStringLiteral("TOW"), name = QStringLiteral("Towar"), unit = QStringLiteral("szt."),
                         rate = QStringLiteral("23"), empty;
    const double sign = before ? -1 : 1;
    sqlite3_stmt *line = m_line;
    sqlite3_bind_int(line, 1, 1);
    bindText(line, 2, kind);
    bindText(line, 3, m_number);
    sqlite3_bind_double(line, 4, num::toDayNumber(m_issued));
    sqlite3_bind_double(line, 5, lp);
    sqlite3_bind_int(line, 6, before ? -1 : 0);
    sqlite3_bind_double(line, 7, 0);
    bindText(line, 8, symbol);
    bindText(line, 9, name);
    sqlite3_bind_double(line, 10, 2 * sign);
    bindText(line, 11, unit);
    sqlite3_bind_double(line, 12, 10);
    sqlite3_bind_double(line, 13, 12.3);
    bindText(line, 14, rate);
    sqlite3_bind_double(line, 15, 20 * sign);
    sqlite3_bind_double(line, 16, 24.6 * sign);
    sqlite3_bind_double(line, 17, 4.6 * sign);
    bindText(line, 18, empty);
    bindText(line, 19, empty);
    bindText(line, 20, empty);
    sqlite3_bind_int(line, 21, m_issued.month());
    sqlite3_bind_int(line, 22, m_issued.year());
    step(line);
}

void RawInvoice::write(const QByteArray &kind, int lines, bool correction)
{
    static const QString buyer = QStringLiteral("Abc"), currency = QStringLiteral("PLN"), user = QStringLiteral("AD");
    const QString kindText = QString::fromUtf8(kind);
    const double day = num::toDayNumber(m_issued);
    // These first lookups run outside the transaction, each on its own. The month is looked up
    // again once the write lock is held, since another connection could change it in between.
    for (sqlite3_stmt *check : {m_period, m_closed}) {
        bindPeriod(check, m_issued);
        read(check);
    }
    // IMMEDIATE takes the write lock at once, so no other connection can write between the number
    // lookups and the inserts that follow them.
    exec(m_handle, "BEGIN IMMEDIATE");
    bindPeriod(m_closed, m_issued);
    read(m_closed);
    read(m_numbering);
    bindPeriod(m_lastNumber, m_issued);
    read(m_lastNumber);
    for (sqlite3_stmt *lookUp : {m_numberTaken, m_stored}) {
        bindText(lookUp, 1, m_number);
        read(lookUp);
    }
    sqlite3_stmt *header = m_header;
    sqlite3_clear_bindings(header); // the columns the invoice leaves empty are Null
    sqlite3_bind_int(header, 1, 1);
    bindText(header, 2, kindText);
    bindText(header, 3, m_number);
    sqlite3_bind_double(header, 4, day);
    sqlite3_bind_double(header, 5, day);
    sqlite3_bind_int(header, 6, transferForm());
    sqlite3_bind_double(header, 7, 14);
    bindText(header, 8, m_term);
    sqlite3_bind_int(header, 10, 1);
    bindText(header, 11, buyer);
    bindText(header, 18, currency);
    // The totals are constants and do not follow the lines argument. They equal the sum of fifty
    // uncorrected lines: 50 * 20 net, 50 * 4.6 VAT and 50 * 24.6 gross.
    sqlite3_bind_double(header, 20, 1000);
    sqlite3_bind_double(header, 21, 230);
    sqlite3_bind_double(header, 22, 1230);
    sqlite3_bind_double(header, 23, 0);
    sqlite3_bind_int(header, 26, m_issued.month());
    sqlite3_bind_int(header, 27, m_issued.year());
    bindText(header, 28, user);
    sqlite3_bind_double(header, 29, day + 0.5);
    step(header);
    for (int lp = 1; lp <= lines; ++lp) {
        writeLine(kindText, lp, false);
        // The earlier state shares its position with the current line and follows it directly, so
        // a correction of 3 lines stores 6 rows.
        if (correction)
            writeLine(kindText, lp, true);
    }
    bindText(m_attachments, 1, m_number);
    step(m_attachments);
    exec(m_handle, "COMMIT");
}

void refreshWindow(framework::RegisterWindowBase *window)
{
    if (window) {
        window->KarRefresh(false);
        // Handles the pending paint events now; left in the queue, they would run later, possibly
        // inside the next measured stretch.
        QApplication::processEvents();
    }
}

// Only the difference between two calls on the same thread means anything. Time spent waiting for
// the disk or a lock is not counted.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double paintPoolSeconds()
{
    double total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &thread : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The kernel keeps at most 15 characters of a thread's name, and "Thread (pooled)" is
        // exactly that long. The file ends in a newline, which trimmed() removes before the
        // comparison.
        QFile name(tasks.filePath(thread + QStringLiteral("/comm")));
        if (!name.open(QIODevice::ReadOnly) || name.readAll().trimmed() != "Thread (pooled)")
            continue;
        // The first field is the time run so far. A thread that ends between the listing and the
        // reading is skipped, and a finished thread takes its time out of the sum, so the total
        // can fall between two calls.
        QFile statistics(tasks.filePath(thread + QStringLiteral("/schedstat")));
        if (statistics.open(QIODevice::ReadOnly))
            total += statistics.readAll().split(' ').value(0).toDouble() / 1e9; // nanoseconds on a processor
    }
    return total;
}

void timeWrites(benchmark::State &state, framework::RegisterWindowBase *window, const std::function<void()> &write,
                const std::function<void()> &undo)
{
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        write();
        // Read straight after the write, so undo and the refresh stay out of the figure. The value
        // counts only for benchmarks registered with UseManualTime().
        state.SetIterationTime(threadCpuSeconds() - start);
        undo();
        refreshWindow(window);
    }
}

// The second field of statm counts resident pages: 25,600 pages of 4096 bytes make 100 MB. If the
// file cannot be opened or parsed, the result is 0.
double residentMb()
{
    long pages = 0, resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Runs the cycle once more than asked, the first time before the baseline is taken. The result can
// be negative when memory went back to the system meanwhile.
double residentGrowthMb(int cycles, const std::function<void()> &cycle)
{
    cycle();
    const double before = residentMb();
    for (int n = 0; n < cycles; ++n)
        cycle();
    return residentMb() - before;
}

bool growthWithin(double growthMb, const char *what, double mostMb)
{
    // Must come before the comparison: NaN compares false with everything, so an unmeasured growth
    // would be reported as exceeded.
    if (std::isnan(growthMb))
        return true;
    std::printf("%s: %+.1f MB (at most %.0f) %s\n", what, growthMb, mostMb, growthMb <= mostMb ? "ok" : "EXCEEDED");
    return growthMb <= mostMb;
}

std::vector<ReportStatement> reportStatements()
{
    controls::OrvList list;
    controls::OrvParam grid;
    reports::PrintRequest request;
    request.Caption = QStringLiteral("Drukuj");
    request.ParRap[1] = 1;
    QSet<QString> seen;
    std::vector<ReportStatement> statements;
    for (const QString &mask : reports::catalogueMasks()) {
        // The same list and grid serve every mask, so they are emptied before each load.
        reports::RepTemplatesClear(list, grid);
        request.MasSzab = mask;
        reports::RepTemplatesLoad(request, list, grid);
        for (int entry = 0; entry < list.ListCount(); ++entry) {
            const QString name = list.itemKey(entry).toString();
            const QString sql =
                reports::RepSqlGet(reports::resolvePrintJob(request, name, -1, reports::PrintMode::Export)).sql;
            // Duplicates are judged by the exact statement text, across all masks. The first mask
            // and template to yield a statement give it its name, and templates without a
            // statement are left out.
            if (sql.isEmpty() || seen.contains(sql))
                continue;
            seen.insert(sql);
            statements.push_back({mask + u' ' + name, sql});
        }
    }
    return statements;
}

} // namespace bench
