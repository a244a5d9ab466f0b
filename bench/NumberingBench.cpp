// Document numbers on registers of 100,000 documents each: the last and the next number of a register
// under monthly and under yearly numbering, next to one primary-key look-up of a document. Before the
// measurements the query plans of the statements are printed, to show that each one reads through an
// index. The database is built once into $VENDRO_BENCH_DIR (default /tmp/vendro-bench) and reused.
#include "schema/CreateAndUpgrade.h"

#include "connection/Connection.h"
#include "platform/db/Db.h"
#include "platform/numbers/DayNumber.h"
#include "registers/Numbering.h"

#include <QFile>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

// Per register: the table fadok ends up with twice as many rows.
constexpr int kDocuments = 100000;
// Register 1 restarts its numbers every month, register 2 every year.
constexpr int kMonthly = 1;
// These values must equal the keys that the two swrsp rows receive in fill(), where the monthly
// register is inserted first and the yearly one second.
constexpr int kYearly = 2;

// 60 documents a day from 1 January 2020, numbered as the register's template numbers them.
void fillRegister(sqlite3 *handle, int reg)
{
    // Starting from 0 with the first document's own day as the previous one means that row 0 sees
    // no restart and gets number 1.
    int counter = 0;
    QDate previous = bench::documentDay(0);
    bench::insertRows(handle,
                      "INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok, Wskzam) "
                      "VALUES (?1, 'FVAT', ?2, ?3, ?4, ?5, 0)",
                      0, kDocuments - 1, [&](sqlite3_stmt *header, int i) {
                          const QDate issued = bench::documentDay(i);
                          // Compared with the preceding document, so the rows must be made in date
                          // order. With 60 a day, January 2020 ends at 1860 in the monthly
                          // register and February starts at 1; the yearly one runs on to 21960 in
                          // that leap year.
                          const bool restart =
                              reg == kMonthly ? issued.month() != previous.month() || issued.year() != previous.year()
                                              : issued.year() != previous.year();
                          counter = restart ? 1 : counter + 1;
                          // Moved on only after the comparison; set earlier, no restart would ever
                          // be seen.
                          previous = issued;
                          const QByteArray text =
                              reg == kMonthly ? bench::monthlyNumber(counter, issued)
                                              : QStringLiteral("%1/%2").arg(counter).arg(issued.year()).toUtf8();
                          sqlite3_bind_int(header, 1, reg);
                          // SQLITE_TRANSIENT makes SQLite copy the text, because the byte array is
                          // local to this callback and is gone by the time the row is inserted.
                          sqlite3_bind_text(header, 2, text.constData(), -1, SQLITE_TRANSIENT);
                          sqlite3_bind_double(header, 3, num::toDayNumber(issued));
                          // Month and year are stored beside the date because the numbering's
                          // statements filter on these two columns.
                          sqlite3_bind_int(header, 4, issued.month());
                          sqlite3_bind_int(header, 5, issued.year());
                      });
}

void fill(db::Database &database)
{
    database.execute(QStringLiteral("INSERT INTO swrsp (Nazwa, NumSzablon, NumMiesieczna, NumAuto) "
                                    "VALUES ('Miesięczny', 'Numer/Miesiąc/Rok[4]', True, True)"));
    database.execute(QStringLiteral("INSERT INTO swrsp (Nazwa, NumSzablon, NumMiesieczna, NumAuto) "
                                    "VALUES ('Roczny', 'Numer/Rok[4]', False, True)"));
    sqlite3 *handle = database.handle();
    // One transaction around both registers; without it each of the 200,000 inserts would be
    // committed on its own.
    bench::exec(handle, "BEGIN");
    fillRegister(handle, kMonthly);
    fillRegister(handle, kYearly);
    bench::exec(handle, "COMMIT");
    // Gathers the statistics the query planner uses, so it has to follow the inserts.
    bench::exec(handle, "ANALYZE");
}

// Called by main and again by each benchmark; once the base is connected, later calls leave the
// connection as it is. A failed connection throws, so nothing is measured without a database.
void connectBenchDatabase()
{
    const QString path = bench::preparedDatabase(QStringLiteral("numeracja-100k.mdb"), fill);
    if (!connection::BaseConnected() && !connection::BaseConnect(path, {}, false, false))
        throw std::runtime_error("cannot open the benchmark database");
}

// The statements the numbering runs for one register, as the engine gets them.
void printPlans()
{
    // Register 1 is asked by month and year, register 2 by year alone. Val() takes the leading
    // number, 17 from '17/05/2022', so 10 sorts above 9, which text order would reverse. The keys
    // are written out here and must change along with kMonthly and kYearly.
    const QStringList statements = {
        QStringLiteral("SELECT Numer FROM fadok WHERE Indrsp = 1 And Numer = '17/05/2022'"),
        QStringLiteral("SELECT TOP 1 numer AS [ost_numer], datawyst As [ost_data] FROM fadok WHERE indrsp = 1 "
                       "And Miesiac = 5 And Rok = 2022 ORDER BY Val(Numer) DESC "),
        QStringLiteral("SELECT TOP 1 numer AS [ost_numer], datawyst As [ost_data] FROM fadok WHERE indrsp = 2 "
                       "And Rok = 2022 ORDER BY Val(Numer) DESC "),
        QStringLiteral("SELECT TOP 1 Numer FROM fadok WHERE indrsp = 1 And Numer = ?"),
    };
    bench::printPlans(connection::BaseCurrent().handle(), statements);
}

// The yardstick for the others: the recordset is opened anew in each pass, so the figure holds the
// engine's whole path for one row and not just the index search.
void BM_PrimaryKeyLookup(benchmark::State &state)
{
    connectBenchDatabase();
    db::Database &database = connection::BaseCurrent();
    for (auto _ : state) {
        db::Recordset row = database.openRecordset(QStringLiteral("SELECT Numer FROM fadok WHERE Indrsp = 1 And "
                                                                  "Numer = ?"),
                                                   db::RecordsetType::Snapshot, {QStringLiteral("17/05/2022")});
        benchmark::DoNotOptimize(row.value(0));
    }
}

void BM_NumerOstatni(benchmark::State &state)
{
    connectBenchDatabase();
    const int reg = int(state.range(0));
    for (auto _ : state) {
        // Both are filled by the call and declared inside the loop, so no pass starts with the
        // previous one's answer.
        qint32 counter = 0;
        QDate lastDate;
        benchmark::DoNotOptimize(
            registers::NumerOstatni("fadok", "swrsp", "datawyst", reg, QDate(2022, 5, 17), counter, lastDate));
    }
}

// Uses the same registers and day as BM_NumerOstatni, so the two figures can be set side by side.
// The benchmark stores no document under the number it gets.
void BM_NumerNowy(benchmark::State &state)
{
    connectBenchDatabase();
    const int reg = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(registers::NumerNowy("fadok", "swrsp", "datawyst", reg, QDate(2022, 5, 17)));
}

// Unlike the other two it passes no day, so the call names only the register and no month or year.
void BM_NumerOstatniKartoteki(benchmark::State &state)
{
    connectBenchDatabase();
    const int reg = int(state.range(0));
    for (auto _ : state) {
        QDate lastDate;
        benchmark::DoNotOptimize(registers::NumerOstatniKartoteki("fadok", "swrsp", "datawyst", reg, lastDate));
    }
}

} // namespace

BENCHMARK(BM_PrimaryKeyLookup)->Unit(benchmark::kMicrosecond);
// Each Arg makes a separate run, reported with the register's key as a suffix, and reaches the
// function as state.range(0).
BENCHMARK(BM_NumerOstatni)->Arg(kMonthly)->Arg(kYearly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NumerNowy)->Arg(kMonthly)->Arg(kYearly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NumerOstatniKartoteki)->Arg(kMonthly)->Arg(kYearly)->Unit(benchmark::kMicrosecond);

// Connecting comes first because printPlans() uses the current connection; it also means that a
// first build of the file is over before anything is timed.
int main(int argc, char **argv)
{
    connectBenchDatabase();
    printPlans();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
