// Writing with the sales register window open over a large register, against the same with the
// window closed: (a) a 50-line invoice's save, (b) a document's delete, (c) month closing against
// the raw indexed UPDATE, (d) the resident memory after 20 saves with the window open; and reading
// one period: (e) the one-month balance and (f) one year's summaries in the large file against a
// file of 10,000 documents whose year 2020 holds the same documents. Every write meets a window that
// has just shown the register as it now is and still reads lazily: for a save or a delete one opened
// afresh, for month closing one refreshed after each write, as the program refreshes it.
//
// The large file holds $VENDRO_BENCH_DOCUMENTS documents (default 200,000) with one line each; both
// files are built once into $VENDRO_BENCH_DIR (default /tmp/vendro-bench) and reused. A save or
// delete with the window open and closed are timed back to back in each iteration; the sides of the
// other pairs run alternately, in repetitions interleaved at random.
#include "analyses/Balance.h"
#include "analyses/YearlySummary.h"
#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "platform/db/Db.h"
#include "platform/ui/Script.h"
#include "registers/MonthClosing.h"
#include "sales/DocumentDelete.h"
#include "sales/SaveDocument.h"
#include "sales/karFADOK.h"
#include "shell/Settings.h"

#include "BenchSupport.h"
#include "DocumentSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int kSmall = 10000; // documents of 2020, in both files
constexpr int kLines = 50;
const QDate kIssued(2019, 12, 30); // the saved invoices: a month of no other document
double rssGrowthMb = std::nan("");

int largeCount()
{
    const int wanted = qEnvironmentVariableIntValue("VENDRO_BENCH_DOCUMENTS");
    return wanted > kSmall ? wanted : 200000;
}

db::Database &smallDatabase()
{
    static db::Workspace workspace;
    static db::Database database = workspace.openDatabase(bench::salesRegisterFile(kSmall, kSmall));
    return database;
}

// The large file as the program's connection, its sales register current, all periods shown.
db::Database &largeDatabase()
{
    static const bool connected = [] {
        bench::connectProgramFile(bench::salesRegisterFile(largeCount(), kSmall));
        bench::useSalesRegister(1, QStringLiteral("Sprzedaż"));
        return true;
    }();
    (void)connected;
    return connection::BaseCurrent();
}

void save(benchmark::State &state)
{
    const sales::SalesDocument invoice =
        bench::newInvoice(QStringLiteral("1/12/2019"), kIssued, QStringLiteral("13.01.2020"), kLines);
    bench::saveInvoice(state, largeDatabase(), invoice);
}

void removeSaved()
{
    largeDatabase().execute(QStringLiteral("DELETE FROM fapoz WHERE Datawyst = ?"), {kIssued});
    largeDatabase().execute(QStringLiteral("DELETE FROM fadok WHERE Datawyst = ?"), {kIssued});
}

// The register window over every document of the large file, as the program shows it.
std::unique_ptr<sales::karFADOK> openWindow()
{
    return bench::openRegisterWindow<sales::karFADOK>(largeDatabase());
}

// A write with the register window open and the same with it closed in each iteration, the side
// that goes first taking turns: the two sides timed back to back meet the same spell of the
// machine's speed. The window is opened afresh for its side, so its write meets a window that has
// just shown the register as it now is and still reads lazily. `timedWrite` returns the processor
// time of the writing thread in the write alone and takes the write back afterwards.
void writesOpenAndClosed(benchmark::State &state,
                         const std::function<double(framework::RegisterWindowBase *window)> &timedWrite)
{
    largeDatabase();
    bench::Pair pair;
    for (auto _ : state)
        pair.inTurn(
            [&] {
                const std::unique_ptr<sales::karFADOK> window = openWindow();
                return timedWrite(window.get());
            },
            [&] { return timedWrite(nullptr); });
    pair.report(state);
}

void BM_InvoiceSave(benchmark::State &state)
{
    writesOpenAndClosed(state, [&](framework::RegisterWindowBase *) {
        const double start = bench::threadCpuSeconds();
        save(state);
        const double seconds = bench::threadCpuSeconds() - start;
        removeSaved();
        return seconds;
    });
}

void BM_Delete(benchmark::State &state)
{
    writesOpenAndClosed(state, [&](framework::RegisterWindowBase *window) {
        save(state);
        bench::refreshWindow(window);
        const QString number = largeDatabase()
                                   .openRecordset(QStringLiteral("SELECT Numer FROM fadok WHERE Datawyst = ?"),
                                                  db::RecordsetType::Snapshot, {kIssued})
                                   .value(0)
                                   .toString();
        const sales::DocumentDeletion deletion = sales::currentDeletion(1, number, kIssued, false);
        const double start = bench::threadCpuSeconds();
        const bool deleted = sales::UsunDokument(nullptr, largeDatabase(), deletion);
        const double seconds = bench::threadCpuSeconds() - start;
        if (!deleted)
            state.SkipWithError("the document was not deleted");
        return seconds;
    });
}

void monthClosing(benchmark::State &state, bool windowOpen)
{
    largeDatabase();
    std::unique_ptr<sales::karFADOK> window = windowOpen ? openWindow() : nullptr;
    const registers::MonthOfYear march{3, 2020};
    bench::timeWrites(
        state, window.get(), [&] { registers::setMonthClosed(largeDatabase(), QStringLiteral("S"), march, true); },
        [&] { registers::setMonthClosed(largeDatabase(), QStringLiteral("S"), march, false); });
}

void BM_MonthClosing_WindowOpen(benchmark::State &state)
{
    monthClosing(state, true);
}

// The same statement straight on SQLite in a transaction, through the (year, month) index.
void BM_MonthClosing_RawUpdate(benchmark::State &state)
{
    sqlite3 *handle = largeDatabase().handle();
    for (auto _ : state) {
        const double start = bench::threadCpuSeconds();
        bench::exec(handle, "BEGIN IMMEDIATE");
        bench::exec(handle, "UPDATE fadok SET wskzam = -1 WHERE Rok = 2020 AND Miesiac = 3");
        bench::exec(handle, "COMMIT");
        state.SetIterationTime(bench::threadCpuSeconds() - start);
        bench::exec(handle, "UPDATE fadok SET wskzam = 0 WHERE Rok = 2020 AND Miesiac = 3");
    }
}

// Twenty saves with the window open, each followed by the window's refresh.
void BM_Memory_20SavesWindowOpen(benchmark::State &state)
{
    largeDatabase();
    std::unique_ptr<sales::karFADOK> window = openWindow();
    for (auto _ : state)
        rssGrowthMb = bench::residentGrowthMb(20, [&] {
            save(state);
            removeSaved();
            bench::refreshWindow(window.get());
        });
    state.counters["growth_MB"] = rssGrowthMb;
}

void balance(benchmark::State &state, const db::Database &database)
{
    const analyses::BalanceChoice march{QStringLiteral("B"), QStringLiteral("R"), QStringLiteral("3.2020"),
                                        QStringLiteral("3.2020")};
    db::Database base = database;
    for (auto _ : state) {
        db::Recordset rows = base.openRecordset(analyses::balanceQuery(march), db::RecordsetType::Snapshot);
        rows.moveLast();
        benchmark::DoNotOptimize(rows.recordCount());
    }
}

void summaries(benchmark::State &state, const db::Database &database)
{
    analyses::YearlyChoice year;
    year.kind = QStringLiteral("B");
    year.grouping = QStringLiteral("O");
    year.year = 2020;
    year.chartValue = QStringLiteral("B");
    for (auto _ : state)
        benchmark::DoNotOptimize(analyses::ZestawienieMiesiace(database, year));
}

void BM_Balance_OneMonth_Large(benchmark::State &state)
{
    balance(state, largeDatabase());
}
void BM_Balance_OneMonth_Small(benchmark::State &state)
{
    balance(state, smallDatabase());
}
void BM_Summaries_OneYear_Large(benchmark::State &state)
{
    summaries(state, largeDatabase());
}
void BM_Summaries_OneYear_Small(benchmark::State &state)
{
    summaries(state, smallDatabase());
}

} // namespace

#define PAIRED(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
// Writes are timed as the processor time of the writing thread (DocumentSupport.h says why).
#define WRITES(name) PAIRED(name)->UseManualTime()
// A window opened for each write: a fixed number of writes, whose own time is each side's.
PAIRED(BM_InvoiceSave)->Iterations(20);
PAIRED(BM_Delete)->Iterations(20);
WRITES(BM_MonthClosing_WindowOpen);
WRITES(BM_MonthClosing_RawUpdate);
PAIRED(BM_Balance_OneMonth_Large);
PAIRED(BM_Balance_OneMonth_Small);
PAIRED(BM_Summaries_OneYear_Large);
PAIRED(BM_Summaries_OneYear_Small);
BENCHMARK(BM_Memory_20SavesWindowOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    bench::ProgramSession session(argc, argv);
    std::printf("large file: %d documents, small file: %d\n", largeCount(), kSmall);
    return bench::runAlternately(argc, argv, [](const bench::RatioReporter &r) {
        using Clock = bench::RatioReporter::Clock;
        bool ok = r.pairedRatio("BM_InvoiceSave", "invoice save, register window open / closed", 1.2);
        ok = r.pairedRatio("BM_Delete", "delete, register window open / closed", 1.2) && ok;
        ok = r.ratio("BM_MonthClosing_WindowOpen", "BM_MonthClosing_RawUpdate",
                     "month closing with the window open / raw indexed UPDATE", 2.0, Clock::Manual) &&
             ok;
        ok = r.ratio("BM_Balance_OneMonth_Large", "BM_Balance_OneMonth_Small", "one-month balance, large / small file",
                     2.0) &&
             ok;
        ok = r.ratio("BM_Summaries_OneYear_Large", "BM_Summaries_OneYear_Small",
                     "one year's summaries, large / small file", 2.0) &&
             ok;
        return bench::growthWithin(rssGrowthMb, "resident memory after 20 saves with the window open", 50) && ok;
    });
}
