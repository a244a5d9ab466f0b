// The engine layer against SQLite itself, on a database of 100,000 sales
// documents with five lines each: the first screen of the sales register, the
// save of one 50-line document, and the translation of the longest statements.
// Each measurement through the layer stands next to the same SQL run on the
// raw connection. The database is built once into $VENDRO_BENCH_DIR (default
// /tmp/vendro-bench) and reused.
#include "schema/CreateAndUpgrade.h"

#include "../tests/platform_db/ProgramStatements.h"
#include "../tests/platform_db/MemoryDb.h"

#include "platform/db/Db.h"
#include "platform/sqlfunctions/Functions.h"
#include "platform/sqldialect/Translation.h"
#include "platform/numbers/DayNumber.h"

#include <QDir>
#include <QFile>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace {

// Both counts shape the database only while it is being built, so a change here has no effect on
// one that already exists. Together they give 500,000 lines.
constexpr int kDocuments = 100000;
constexpr int kLinesPerDocument = 5;
constexpr int kScreenRows = 100;
constexpr int kSavedLines = 50;

// Both first-screen benchmarks start from this text, so they fetch the same columns in the same
// order. It is in the program's own dialect and passes through the translator before SQLite sees
// it. The joins are inner: a document whose Indkon or Indfpl has no partner row would drop out of
// the result. Val sorts by the leading number instead of by text, so "999999/12/2026" counts as
// 999999.
const QString kRegisterQuery = QStringLiteral(
    "SELECT fadok.Indrsp, fadok.Inddok, fadok.Numer, fadok.Datawyst, fadok.Datasprz, fadok.Indkon, swkon.Symbol, "
    "fadok.Idekon, fadok.Nazkon, fadok.Adrkon, fadok.WartNetto, fadok.WartVAT, fadok.WartBrutto, 'PLN' As [pln], "
    "fadok.WartNettoWal, fadok.WartVATWal, fadok.WartBruttoWal, fadok.Indwal, fadok.Kurs, fadok.Zaplacono, "
    "fadok.WartBrutto - fadok.Zaplacono As [DoZaplaty], fadok.TerDni, fadok.TerPlat, iif(DoZaplaty > 0, Date() -  "
    "fadok.TerData, null) As [Poter], swfpl.Nazwa, fadok.TerData, fadok.Datazaplaty, fadok.Podstawa, fadok.Wydane, "
    "fadok.Uwagi, fadok.Indsds, fadok.Miesiac, fadok.Rok, fadok.Indoso, fadok.Wskzam, fadok.Indrch FROM fadok, "
    "swkon, swfpl WHERE fadok.Indkon = swkon.Indkon And fadok.Indfpl = swfpl.Indfpl AND fadok.indrsp = 1 "
    " ORDER BY fadok.rok DESC, fadok.miesiac DESC, Val(fadok.numer) DESC ");

const QString kDeleteLines = QStringLiteral("DELETE * FROM fapoz WHERE Indrsp = ? AND Numer = ?");
const QString kDeleteHeader = QStringLiteral("DELETE * FROM fadok WHERE Indrsp = ? AND Numer = ?");
// Twelve values are bound, in the order of the question marks: Indrsp, Numer, the two dates,
// Indkon, the three amounts, TerData, Miesiac, Rok and Datazap. Both save benchmarks pass their
// list in this order.
const QString kInsertHeader = QStringLiteral(
    "INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Datasprz, Indkon, Nazkon, Adrkon, WartNetto, WartVAT, "
    "WartBrutto, Indwal, Kurs, Zaplacono, TerDni, TerData, Indfpl, Miesiac, Rok, Indoso, Datazap) "
    "VALUES (?, 'FVAT', ?, ?, ?, ?, 'Kontrahent', 'Adres', ?, ?, ?, 'PLN', 1, 0, 14, ?, 1, ?, ?, 'AD', ?)");
// Only Indrsp, Numer and Pozycja are bound. The fixed amounts agree with the header the benchmarks
// save: 50 lines of 20 net, 4.6 VAT and 24.6 gross add up to 1000, 230 and 1230.
const QString kInsertLine = QStringLiteral(
    "INSERT INTO fapoz (Indrsp, Numer, Pozycja, WskKor, Indpro, Symbol, Nazwa, Ilosc, Indjed, Cenanet, Cenabr, "
    "WartNetto, WartVAT, WartBrutto, Indvat) VALUES (?, ?, ?, 0, 1, 'TOW', 'Towar', 2, 'szt', 10, 12.3, 20, 4.6, "
    "24.6, '23')");

// Bulk rows through the raw connection: the build is not what is measured.
void fill(db::Database &database)
{
    // The documents below carry Indfpl 1, and the register's join needs a row with that id.
    database.execute(QStringLiteral("INSERT INTO swfpl (Nazwa) VALUES ('Gotówka')"));
    database.execute(QStringLiteral("INSERT INTO swgko (Nazwa) VALUES ('Odbiorcy')"));
    // One transaction spares a commit for each of the 1000 customers. It has to be committed
    // before the raw BEGIN below, because SQLite does not nest transactions on one connection.
    db::Transaction transaction(database);
    for (int i = 1; i <= 1000; ++i)
        database.execute(QStringLiteral("INSERT INTO swkon (Indgko, Symbol, Nazwa, Aktywny) VALUES (1, ?, ?, -1)"),
                         {QStringLiteral("K%1").arg(i), QStringLiteral("Kontrahent %1").arg(i)});
    database.execute(QStringLiteral("INSERT INTO swrsp (Nazwa, Oznaczenie) VALUES ('Sprzedaż', 'S')"));
    transaction.commit();

    sqlite3 *handle = database.handle();
    bench::exec(handle, "BEGIN");
    sqlite3_stmt *header = nullptr;
    sqlite3_stmt *line = nullptr;
    // Parameter 2 is used three times: as both dates and, with 14 added, as the payment date. That
    // works because dates are stored as day numbers, where adding 14 means two weeks later.
    sqlite3_prepare_v2(
        handle,
        "INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Datasprz, Indkon, Nazkon, WartNetto, "
        "WartVAT, WartBrutto, Indwal, Kurs, Zaplacono, TerDni, TerData, Indfpl, Miesiac, Rok, Indoso, "
        "Wskzam) VALUES (1, 'FVAT', ?1, ?2, ?2, ?3, 'Kontrahent', 100, 23, 123, 'PLN', 1, 0, 14, ?2 + 14, "
        "1, ?4, ?5, 'AD', 0)",
        -1, &header, nullptr);
    sqlite3_prepare_v2(handle,
                       "INSERT INTO fapoz (Indrsp, Numer, Pozycja, WskKor, Indpro, Symbol, Nazwa, Ilosc, Indjed, "
                       "Cenanet, Cenabr, WartNetto, WartVAT, WartBrutto, Indvat) VALUES (1, ?1, ?2, 0, 1, 'TOW', "
                       "'Towar', 2, 'szt', 10, 12.3, 20, 4.6, 24.6, '23')",
                       -1, &line, nullptr);
    // The documents and their lines go in under a single BEGIN and COMMIT, through two statements
    // that are prepared once and bound again for each row.
    for (int i = 1; i <= kDocuments; ++i) {
        const QDate issued = bench::documentDay(i);
        const QByteArray number = bench::documentNumber(i);
        sqlite3_bind_text(header, 1, number.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(header, 2, num::toDayNumber(issued));
        // Spreads the documents evenly over customers 1 to 1000: document 999 goes to customer
        // 1000, document 1000 to customer 1, and each customer ends up with 100.
        sqlite3_bind_int(header, 3, 1 + i % 1000);
        sqlite3_bind_int(header, 4, issued.month());
        sqlite3_bind_int(header, 5, issued.year());
        if (sqlite3_step(header) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(handle));
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // reset must come before the next document.
        sqlite3_reset(header);
        for (int p = 1; p <= kLinesPerDocument; ++p) {
            sqlite3_bind_text(line, 1, number.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(line, 2, p);
            if (sqlite3_step(line) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(handle));
            sqlite3_reset(line);
        }
    }
    sqlite3_finalize(header);
    sqlite3_finalize(line);
    bench::exec(handle, "COMMIT");
}

db::Database &benchDatabase()
{
    return bench::openedDatabase(QStringLiteral("sprzedaz-100k.mdb"), fill);
}

// --- (a) the first screen of the sales register -------------------------------

void BM_FirstScreen_Layer(benchmark::State &state)
{
    // Fetched ahead of the loop, so that building or opening the database stays out of the timing.
    db::Database &database = benchDatabase();
    for (auto _ : state) {
        // Opened anew in each iteration: the time covers opening the query as well as reading its
        // rows.
        db::Recordset rows = database.openRecordset(kRegisterQuery, db::RecordsetType::Dynaset);
        const int columns = rows.fieldCount();
        // Stops after 100 rows, or earlier if the result runs out. Each field is fetched, and
        // DoNotOptimize keeps the compiler from dropping the unused values.
        for (int r = 0; r < kScreenRows && !rows.eof(); ++r, rows.moveNext())
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(rows.value(c));
    }
}

void BM_FirstScreen_Raw(benchmark::State &state)
{
    db::Database &database = benchDatabase();
    // Translated once outside the loop, so the raw figure holds no translation time.
    const QByteArray sql = db::translateSql(kRegisterQuery).toUtf8();
    for (auto _ : state)
        bench::readFirstRowsRaw(database.handle(), sql, kScreenRows);
}

// --- (b) saving one 50-line document in one transaction -------------------------

const QString kSavedNumber = QStringLiteral("999999/12/2026");

void BM_SaveDocument_Layer(benchmark::State &state)
{
    db::Database &database = benchDatabase();
    // The day must stay in step with the literal month 12 and year 2026 passed to the header
    // insert.
    const double issued = num::toDayNumber(QDate(2026, 12, 14));
    for (auto _ : state) {
        db::Transaction transaction(database);
        // The previous iteration, or an earlier run on the same database, has left this document
        // behind. Deleting it first makes each pass replace one document instead of piling up
        // copies. The last one saved stays in the database.
        database.execute(kDeleteLines, {1, kSavedNumber});
        database.execute(kDeleteHeader, {1, kSavedNumber});
        database.execute(kInsertHeader,
                         {1, kSavedNumber, issued, issued, 1, 1000.0, 230.0, 1230.0, issued + 14, 12, 2026, issued});
        for (int p = 1; p <= kSavedLines; ++p)
            database.execute(kInsertLine, {1, kSavedNumber, p});
        transaction.commit();
    }
}

// Binds the values by position, the list counting from 0 and SQLite's parameters from 1. The
// variant's type picks the call: text as UTF-8, doubles as they are, anything else as a 64-bit
// integer. An empty variant would therefore arrive as 0, not as NULL.
void bindAll(sqlite3_stmt *stmt, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values[i];
        if (v.typeId() == QMetaType::QString) {
            const QByteArray text = v.toString().toUtf8();
            // The length is in UTF-8 bytes, not characters. SQLITE_TRANSIENT makes SQLite take its
            // own copy, which is needed because the buffer is gone before the statement is
            // stepped.
            sqlite3_bind_text(stmt, i + 1, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(stmt, i + 1, v.toDouble());
        } else {
            sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
        }
    }
}

// A careful program on SQLite itself: each statement prepared once, bound and
// reset per use.
class RawStatement {
public:
    RawStatement(sqlite3 *handle, const QString &programSql) : m_handle(handle)
    {
        const QByteArray sql = db::translateSql(programSql).toUtf8();
        // The persistent flag tells SQLite that the statement will be kept and reused many times.
        sqlite3_prepare_v3(handle, sql.constData(), -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    }
    ~RawStatement() { sqlite3_finalize(m_stmt); }
    // A copy would hold the same statement pointer, and both destructors would finalize it.
    RawStatement(const RawStatement &) = delete;
    RawStatement &operator=(const RawStatement &) = delete;

    // Meant for statements that return no rows: any result other than SQLITE_DONE, a returned row
    // included, is thrown as an error. The reset at the end readies the statement for the next
    // binding.
    void run(const QVariantList &values)
    {
        bindAll(m_stmt, values);
        if (sqlite3_step(m_stmt) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_handle));
        sqlite3_reset(m_stmt);
    }

private:
    // Borrowed from the database and used here for error texts; the connection must outlive this
    // object.
    sqlite3 *m_handle;
    sqlite3_stmt *m_stmt = nullptr;
};

void BM_SaveDocument_Raw(benchmark::State &state)
{
    db::Database &database = benchDatabase();
    sqlite3 *handle = database.handle();
    // Translation and preparation happen here, before timing starts. What the loop measures is
    // binding, stepping and the transaction itself.
    RawStatement deleteLines(handle, kDeleteLines);
    RawStatement deleteHeader(handle, kDeleteHeader);
    RawStatement insertHeader(handle, kInsertHeader);
    RawStatement insertLine(handle, kInsertLine);
    const double issued = num::toDayNumber(QDate(2026, 12, 14));
    for (auto _ : state) {
        // Does the same work as the layer's benchmark, with the same values: two deletes, one
        // header and 50 lines, 53 statements in one transaction. A change to one benchmark belongs
        // in the other too, or the figures stop being comparable.
        bench::exec(handle, "BEGIN");
        deleteLines.run({1, kSavedNumber});
        deleteHeader.run({1, kSavedNumber});
        insertHeader.run({1, kSavedNumber, issued, issued, 1, 1000.0, 230.0, 1230.0, issued + 14, 12, 2026, issued});
        for (int p = 1; p <= kSavedLines; ++p)
            insertLine.run({1, kSavedNumber, p});
        bench::exec(handle, "COMMIT");
    }
}

// --- (c) translating the longest statements -----------------------------------

std::vector<QString> longestStatements()
{
    std::vector<QString> all;
    for (const auto &statement : statements::kRealStatements)
        all.push_back(QString::fromUtf8(statement.sql));
    std::sort(all.begin(), all.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    // The minimum matters when there are fewer than 20 statements: a plain resize to 20 would pad
    // the list with empty strings.
    all.resize(std::min<std::size_t>(all.size(), 20));
    return all;
}

void BM_Translate20Longest(benchmark::State &state)
{
    // Collected and sorted before the loop. One iteration translates the whole set, so the
    // reported time is for all of them together, not for one statement.
    const std::vector<QString> statements = longestStatements();
    for (auto _ : state)
        for (const QString &sql : statements)
            benchmark::DoNotOptimize(db::translateSql(sql));
}

void BM_Prepare20Longest_Raw(benchmark::State &state)
{
    // The same statements, already translated, only prepared by SQLite: what
    // the translation costs next to what SQLite spends on the text anyway.
    sqltest::MemoryDb memory;
    // SQLite resolves table and column names while preparing, so the tables must exist for the
    // statements to be compiled in full. They can stay empty, since nothing is executed.
    memory.createProgramTables();
    sqlite3 *handle = memory.handle();
    std::vector<QByteArray> translated;
    for (const QString &sql : longestStatements())
        translated.push_back(db::translateSql(sql).toUtf8());
    for (auto _ : state)
        for (const QByteArray &sql : translated) {
            // Prepared and finalized each time round, because preparing is the very thing being
            // timed.
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare_v2(handle, sql.constData(), -1, &stmt, nullptr);
            sqlite3_finalize(stmt);
        }
}

} // namespace

// Benchmarks that are read against each other share a unit: milliseconds for the screen and the
// save, microseconds for the work on statement text.
BENCHMARK(BM_FirstScreen_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstScreen_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDocument_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDocument_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Translate20Longest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Prepare20Longest_Raw)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
