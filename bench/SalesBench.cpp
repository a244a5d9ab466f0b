// The sales registers over 100,000 documents with their contractors and payment forms and 300,000
// lines: (a) "Dokumenty sprzedaży" showing its first screen, for all periods and for one period,
// next to the same query's first 100 rows read straight from SQLite; (b) a row change refreshing
// the lines pane; (c) "Pozycje dokumentów sprzedaży" showing its first screen next to the same
// raw read. The database is built once into $VENDRO_BENCH_DIR (default /tmp/vendro-bench).
#include "schema/CreateAndUpgrade.h"

#include "platform/db/Db.h"
#include "platform/sqldialect/Translation.h"
#include "platform/numbers/DayNumber.h"
#include "sales/karFADOK.h"
#include "sales/karFAPOZ.h"
#include "shell/PrgStan.h"
#include "shell/Settings.h"

#include <QApplication>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

// Each document gets kLinesEach lines, so the lines table holds 100,000 * 3 = 300,000 rows.
constexpr int kDocuments = 100000;
constexpr int kContractors = 2000;
constexpr int kLinesEach = 3;
// Both the number of rows the raw reads fetch and the number of rows the row-change benchmark
// cycles through.
constexpr int kScreenRows = 100;

// On success the caller owns the statement and finalizes it. The length of -1 makes SQLite read
// the text up to its terminating zero, and a statement that does not compile throws with SQLite's
// own message.
void prepare(sqlite3 *handle, const char *sql, sqlite3_stmt *&statement)
{
    if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(handle));
}

// Runs a bound statement that returns no rows: anything but SQLITE_DONE, a row included, throws.
// The reset makes the statement ready for the next execution; it leaves the bound values in place,
// so the caller binds again whatever changes from row to row.
void step(sqlite3 *handle, sqlite3_stmt *statement)
{
    if (sqlite3_step(statement) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(handle));
    sqlite3_reset(statement);
}

// Bulk rows through the raw connection: the build is not what is measured.
void fill(db::Database &database)
{
    sqlite3 *handle = database.handle();
    // One transaction holds all the inserts; without it SQLite would commit each of the 400,000
    // and more rows by itself.
    bench::exec(handle, "BEGIN");
    bench::exec(handle, "INSERT INTO swrsp (Indrsp, Nazwa, Dokumenty, Indwal, PodstawaVAT, SposobVAT, NumAuto, "
                        "NumSzablon) VALUES (1, 'Sprzedaż', 'FVAT;KFVAT;', 'PLN', 'NETTO', 'POZYCJA', -1, "
                        "'Numer/Miesiąc/Rok[4]')");
    // A group or payment form whose key is already there is kept as it is, and the insert passes
    // over it without an error.
    bench::exec(handle, "INSERT OR IGNORE INTO swgko (Indgko, Nazwa) VALUES (1, 'Odbiorcy')");
    bench::exec(handle, "INSERT OR IGNORE INTO swfpl (Indfpl, nazwa) VALUES (1, 'gotówka'), (2, 'przelew')");
    sqlite3_stmt *contractor = nullptr;
    prepare(handle, "INSERT INTO swkon (Indkon, Indgko, Symbol, Nazwa, NumIde) VALUES (?1, 1, ?2, ?3, ?4)", contractor);
    for (int k = 1; k <= kContractors; ++k) {
        const QByteArray symbol = "K" + QByteArray::number(k);
        // Padded with zeros to five digits, so that names sort as their numbers do: 7 gives
        // "Kontrahent 00007".
        const QByteArray name = QStringLiteral("Kontrahent %1").arg(k, 5, 10, QLatin1Char('0')).toUtf8();
        // Summed in 64 bits, as 5,210,000,001 is already beyond a 32-bit int.
        const QByteArray nip = QByteArray::number(5210000000LL + k);
        sqlite3_bind_int(contractor, 1, k);
        sqlite3_bind_text(contractor, 2, symbol.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(contractor, 3, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(contractor, 4, nip.constData(), -1, SQLITE_TRANSIENT);
        step(handle, contractor);
    }
    sqlite3_finalize(contractor);
    sqlite3_stmt *header = nullptr;
    // ?2 serves three columns: the issue date, the sale date and, 14 days later, TerData. The
    // amounts 300, 69 and 369 are the sums of the three lines inserted below at 100, 23 and 123
    // each, so they must change together with kLinesEach.
    prepare(handle,
            "INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Datasprz, Indkon, Indfpl, Nazkon, WartNetto, WartVAT, "
            "WartBrutto, Zaplacono, TerData, Uwagi, Miesiac, Rok, Wskzam) VALUES (1, 'FVAT', ?1, ?2, ?2, ?3, ?4, "
            "'Kontrahent', 300, 69, 369, 0, ?2 + 14, 'Uwagi do dokumentu', ?5, ?6, 0)",
            header);
    sqlite3_stmt *line = nullptr;
    prepare(
        handle,
        "INSERT INTO fapoz (Indrsp, Inddok, Numer, Datawyst, Pozycja, WskKor, Symbol, Nazwa, Ilosc, Indjed, Cenanet, "
        "Indvat, WartNetto, WartVAT, WartBrutto, Miesiac, Rok) VALUES (1, 'FVAT', ?1, ?2, ?3, 0, 'P1', "
        "'Produkt', 1, 'szt', 100, '23', 100, 23, 123, ?4, ?5)",
        line);
    for (int i = 1; i <= kDocuments; ++i) {
        const QDate issued = bench::documentDay(i);
        const QByteArray number = bench::documentNumber(i);
        const double day = num::toDayNumber(issued);
        // Number, date, month and year are bound alike in the header and in its lines, which ties
        // the lines to their document. SQLITE_TRANSIENT makes SQLite take its own copy of the
        // text.
        sqlite3_bind_text(header, 1, number.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(header, 2, day);
        // Runs through the contractor keys 1 to 2000: document 1 gets 2, document 1999 gets 2000
        // and document 2000 gets 1, which makes 50 documents for each contractor.
        sqlite3_bind_int(header, 3, i % kContractors + 1);
        // Odd documents get payment form 2, even ones 1, the two keys inserted above.
        sqlite3_bind_int(header, 4, i % 2 + 1);
        sqlite3_bind_int(header, 5, issued.month());
        sqlite3_bind_int(header, 6, issued.year());
        step(handle, header);
        for (int position = 1; position <= kLinesEach; ++position) {
            sqlite3_bind_text(line, 1, number.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(line, 2, day);
            sqlite3_bind_int(line, 3, position);
            sqlite3_bind_int(line, 4, issued.month());
            sqlite3_bind_int(line, 5, issued.year());
            step(handle, line);
        }
    }
    sqlite3_finalize(header);
    sqlite3_finalize(line);
    bench::exec(handle, "COMMIT");
}

db::Database &benchDatabase()
{
    return bench::openedDatabase(QStringLiteral("sales-100k.mdb"), fill);
}

// The register current and the period chosen (0 and 0: all periods).
void choosePeriod(int month, int year)
{
    // The program state is shared by the whole process, so each benchmark sets it before it opens
    // a window. The register's values repeat the swrsp row written by fill and must stay in step
    // with it.
    shell::ProgramState &state = shell::PrgStan();
    state.SpRejestr.Indrsp = 1;
    state.SpRejestr.Dokumenty = QStringLiteral("FVAT;KFVAT;");
    state.SpRejestr.PodstawaVAT = QStringLiteral("NETTO");
    state.SpRejestr.SposobVAT = QStringLiteral("POZYCJA");
    state.OkresMiesiac = qint16(month);
    state.OkresRok = qint16(year);
}

// The window made, loaded and shown inside a frame already on the screen, as the program opens it.
template <typename Window>
void firstScreen(benchmark::State &state, int month, int year)
{
    // Called before the loop so that building or opening the database stays out of the measured
    // time.
    benchDatabase();
    choosePeriod(month, year);
    QWidget frame;
    frame.resize(1200, 700);
    frame.show();
    QApplication::processEvents();
    for (auto _ : state) {
        auto window = std::make_unique<Window>();
        // Qt::Widget makes the window a child inside the frame instead of a top-level window.
        // Changing the parent hides a widget, so show() has to come after it.
        window->setParent(&frame, Qt::Widget);
        window->open(benchDatabase());
        window->show();
        // Handles the events show() has queued, so that their work counts in the measured time.
        QApplication::processEvents();
        benchmark::DoNotOptimize(window->grid()->model()->rowCount());
        state.PauseTiming();
        // Destroyed outside the timing and before the frame; a deleted child leaves its parent's
        // list, so the frame does not delete it again.
        window.reset();
        state.ResumeTiming();
    }
}

// Takes the query from the window itself, so that the raw read runs the same SELECT for the same
// period. The window lives only in the inner block and is gone before the loop starts.
template <typename Window>
void rawFirstRows(benchmark::State &state, int month, int year)
{
    choosePeriod(month, year);
    QString query;
    {
        Window window;
        window.open(benchDatabase());
        query = window.currentQuery();
    }
    // Translated once ahead of the loop, so the raw figure holds no translation cost.
    const QByteArray sql = db::translateSql(query).toUtf8();
    sqlite3 *handle = benchDatabase().handle();
    for (auto _ : state)
        bench::readFirstRowsRaw(handle, sql, kScreenRows);
}

void BM_Documents_AllPeriods_Window(benchmark::State &state)
{
    firstScreen<sales::karFADOK>(state, 0, 0);
}
void BM_Documents_AllPeriods_RawSqlite(benchmark::State &state)
{
    rawFirstRows<sales::karFADOK>(state, 0, 0);
}
void BM_Documents_OnePeriod_Window(benchmark::State &state)
{
    firstScreen<sales::karFADOK>(state, 6, 2021);
}
void BM_Documents_OnePeriod_RawSqlite(benchmark::State &state)
{
    rawFirstRows<sales::karFADOK>(state, 6, 2021);
}
void BM_Lines_AllPeriods_Window(benchmark::State &state)
{
    firstScreen<sales::karFAPOZ>(state, 0, 0);
}
void BM_Lines_AllPeriods_RawSqlite(benchmark::State &state)
{
    rawFirstRows<sales::karFAPOZ>(state, 0, 0);
}

// A move to the next document reads its lines by the lines' key.
void BM_Documents_RowChange(benchmark::State &state)
{
    choosePeriod(0, 0);
    sales::karFADOK window;
    window.resize(1200, 700);
    window.open(benchDatabase());
    window.show();
    int row = 0;
    for (auto _ : state) {
        // Starts at row 1 and goes back to 0 after 99, so each iteration moves to a different row
        // from the one before and never beyond the first screen's rows.
        row = (row + 1) % kScreenRows;
        window.grid()->setBookmark(row);
        // Reads the lines pane's row count after the move, and keeps the compiler from dropping
        // the read.
        benchmark::DoNotOptimize(window.gridFAPOZ->model()->rowCount());
    }
}

} // namespace

BENCHMARK(BM_Documents_AllPeriods_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Documents_AllPeriods_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Documents_OnePeriod_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Documents_OnePeriod_RawSqlite)->Unit(benchmark::kMillisecond);
// Reported in microseconds, unlike the others.
BENCHMARK(BM_Documents_RowChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lines_AllPeriods_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines_AllPeriods_RawSqlite)->Unit(benchmark::kMillisecond);

// Windows need an application; they run offscreen, with a registry and folders of their own.
int main(int argc, char **argv)
{
    // Declared first and alive until main returns, so it outlasts the benchmarks run in the last
    // statement.
    bench::WindowProfile profile(argc, argv);
    shell::KolorTlaOdczyt();
    bench::signInAdministrator();
    return bench::runRecorded(argc, argv);
}
