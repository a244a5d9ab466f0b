// Reading at size, through the program's recordsets against the engine itself, over the file of
// bench::readingFile() with $VENDRO_BENCH_DOCUMENTS documents (default 100,000; the figures are also
// taken at 10,000 and 1,000,000):
// - a read taken whole (a report's records, an export) of every statement a register window shows -
//   the sales and purchase documents and lines in their own order and sorted by each column a header
//   click offers - and of every report template's statement: the layer's recordset read to its end,
//   every value taken, against a raw loop stepping the same statement and taking every column as the
//   program takes it (texts as Qt strings); within 2x each;
// - a window's first screen sorted by a clicked column (the list opened, its first 100 rows shown)
//   against the raw statement giving the same first 100 rows: within 1.5x; in the register's own
//   order the first screen is told in milliseconds;
// - a window's page at its end (the list opened and its length known, then the last 100 rows not
//   shown before) against its first screen (which reads no row past its own), each side with the
//   engine's cache of pages emptied: within 2x; the list opened and shown at its end at once is told
//   in milliseconds;
// - a window's list read to its end page by page (every value as the grid takes it), and "Znajdź"
//   over it (a text no row holds: the find walks every row), against the raw loop reading the same
//   statement to its end: within 2x each, at 10,000, 100,000 and 1,000,000 alike.
// $VENDRO_BENCH_READS=registers|reports narrows the statements (1,000,000 documents: the registers'
// own orders and one clicked column each take about ten minutes; every statement about an hour).
// Each comparison times both its sides in each repetition, back to back, and is compared by the
// median of their ratios; the statements' repetitions are interleaved at random.
#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "framework/RegisterWindowBase.h"
#include "platform/db/Connection.h"
#include "platform/db/Db.h"
#include "platform/ui/Script.h"
#include "purchases/karZADOK.h"
#include "purchases/karZAPOZ.h"
#include "sales/karFADOK.h"
#include "sales/karFAPOZ.h"
#include "shell/Settings.h"

#include "BenchSupport.h"
#include "DocumentSupport.h"

#include <QHeaderView>
#include <QSet>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kScreenRows = 100;
constexpr double kMostWhole = 2.0;
constexpr double kMostSortedScreen = 1.5;
constexpr double kMostEndPage = 2.0;

int documentCount()
{
    const int wanted = qEnvironmentVariableIntValue("VENDRO_BENCH_DOCUMENTS");
    return wanted > 0 ? wanted : 100000;
}

bool wanted(const char *kind)
{
    const QByteArray narrowed = qgetenv("VENDRO_BENCH_READS");
    return narrowed.isEmpty() || narrowed == kind;
}

db::Database &database()
{
    return connection::BaseCurrent();
}

// A statement read, by the name the figures give it.
struct Read {
    std::string name;
    QString sql; // the program's dialect
    bool sorted; // a window's list sorted by a clicked column
    bool list;   // a window's list
};

// ---- What is read ---------------------------------------------------------------------------------

// A window's own statement and, where `clicks` allows, the statement of each column header clicked.
template <typename Window>
void windowReads(const char *name, int clicks, std::vector<Read> &reads)
{
    const std::unique_ptr<Window> window = bench::openRegisterWindow<Window>(database());
    reads.push_back({std::string(name) + " own order", window->currentQuery(), false, true});
    controls::DataGrid &grid = *window->grid();
    QSet<QString> seen{window->currentQuery()};
    for (int column = 0; column < grid.model()->columnCount() && clicks > 0; ++column) {
        if (grid.isColumnHidden(column))
            continue;
        emit grid.horizontalHeader()->sectionClicked(column);
        const QString sql = window->currentQuery();
        if (seen.contains(sql))
            continue;
        seen.insert(sql);
        --clicks;
        const std::string caption = grid.model()->headerData(column, Qt::Horizontal).toString().toStdString();
        reads.push_back({std::string(name) + " by " + caption, sql, true, true});
    }
}

// Every report template's statement over the whole file (the print dialog's rows as it offers them).
void reportReads(std::vector<Read> &reads)
{
    for (const bench::ReportStatement &report : bench::reportStatements())
        reads.push_back({report.name.toStdString(), report.sql, false, false});
}

// ---- The sides ------------------------------------------------------------------------------------

void readWhole(const QString &sql)
{
    db::Recordset rows = database().openRecordset(sql, db::RecordsetType::Snapshot);
    const int columns = rows.fieldCount();
    for (; !rows.eof(); rows.moveNext())
        for (int column = 0; column < columns; ++column)
            benchmark::DoNotOptimize(rows.value(column));
}

// A read whole against the raw loop; the layer's side starts with the engine's cache as the raw read
// of the same statement just left it.
void wholePair(benchmark::State &state, const QString &sql, const QByteArray &raw)
{
    // The first read of a long list takes its memory from the system, page by page; the program
    // keeps it for the reads after (a few repetitions would otherwise weigh that first read alone).
    static QSet<QString> warm;
    if (!warm.contains(sql)) {
        readWhole(sql);
        warm.insert(sql);
    }
    bench::Pair pair;
    for (auto _ : state) {
        pair.base([&] { bench::readFirstRowsRaw(database().handle(), raw, INT_MAX); });
        pair.measured([&] { readWhole(sql); });
    }
    pair.report(state);
}

// The rows of a list from `first`, every value as the grid takes it.
void showRows(db::Recordset &list, qint64 first, qint64 count)
{
    const int columns = list.fieldCount();
    for (qint64 row = first; row < first + count && row < list.fetch(0); ++row)
        for (int column = 0; column < columns; ++column)
            benchmark::DoNotOptimize(list.valueAt(row, column));
}

void firstScreen(const QString &sql)
{
    db::Recordset list = database().openList(sql);
    showRows(list, 0, kScreenRows);
}

void listFirstScreen(benchmark::State &state, const QString &sql)
{
    for (auto _ : state)
        firstScreen(sql);
}

// A sorted list's first screen against the raw statement's first rows.
void sortedFirstScreen(benchmark::State &state, const QString &sql, const QByteArray &raw)
{
    bench::Pair pair;
    for (auto _ : state) {
        pair.base([&] { bench::readFirstRowsRaw(database().handle(), raw, kScreenRows); });
        pair.measured([&] { firstScreen(sql); });
    }
    pair.report(state);
}

// The list opened and shown at its end, as the thumb dragged to the bottom right away shows it.
void listEndScreen(benchmark::State &state, const QString &sql)
{
    for (auto _ : state) {
        db::Recordset list = database().openList(sql);
        showRows(list, list.fetch(std::numeric_limits<qint64>::max()) - kScreenRows, kScreenRows);
    }
}

// The engine's cache of the file's pages emptied (the file stays in the system's cache): a page of
// rows not read before finds none of its pages there, and a first screen read again and again would
// otherwise find all of its own. How many pages a screen of rows reads depends on the rows, not on
// how the list reads them: the numbers of the file's first documents (1/..., 2/..., 3/...) lie far
// apart in the number index's order of texts, those of its last ones side by side.
void emptyEngineCache()
{
    sqlite3_db_release_memory(database().handle());
}

// The screens of an opened list whose length is known, from its end backwards, each with rows no
// screen before read: the cost of a further page where the window stands.
// Each against a first screen timed beside it, both with the engine's cache emptied.
void listEndPage(benchmark::State &state, const QString &sql)
{
    db::Recordset list;
    qint64 first = 0;
    bench::Pair pair;
    for (auto _ : state) {
        if (first < kScreenRows) {
            state.PauseTiming();
            list = database().openList(sql);
            first = std::max<qint64>(list.fetch(std::numeric_limits<qint64>::max()) - kScreenRows, 0);
            state.ResumeTiming();
        }
        emptyEngineCache();
        pair.base([&] { firstScreen(sql); });
        emptyEngineCache();
        pair.measured([&] { showRows(list, first, kScreenRows); });
        first -= kScreenRows;
    }
    pair.report(state);
}

// The list read to its end page by page as a grid scrolled through it reads it.
void readPages(const QString &sql)
{
    db::Recordset list = database().openList(sql);
    showRows(list, 0, list.fetch(std::numeric_limits<qint64>::max()));
}

// "Znajdź" of a text no row holds, in the list's first text column: the find walks every row.
void findNothing(const QString &sql)
{
    db::Recordset list = database().openList(sql);
    for (int field = 0; field < list.fieldCount(); ++field)
        if (list.field(field).type() == db::FieldType::Text) {
            list.findFirst(QStringLiteral("[%1] Like '*nie ma takiego tekstu*'").arg(list.field(field).name()));
            benchmark::DoNotOptimize(list.noMatch());
            return;
        }
    throw std::runtime_error("a list without a text column");
}

// A list read to its end one way or another against the raw loop reading its statement.
void listToItsEnd(benchmark::State &state, void (*read)(const QString &), const QString &sql, const QByteArray &raw)
{
    bench::Pair pair;
    for (auto _ : state) {
        pair.base([&] { bench::readFirstRowsRaw(database().handle(), raw, INT_MAX); });
        pair.measured([&] { read(sql); });
    }
    pair.report(state);
}

std::vector<Read> &reads()
{
    static std::vector<Read> all;
    return all;
}

void registerReads()
{
    bench::connectProgramFile(bench::readingFile(documentCount()));
    bench::useSalesRegister(1, QStringLiteral("Sprzedaż"));
    bench::usePurchaseRegister();
    const bool everyColumn = documentCount() < 1000000 || qEnvironmentVariableIsSet("VENDRO_BENCH_READS");
    const int clicks = everyColumn ? INT_MAX : 1;
    if (wanted("registers")) {
        windowReads<sales::karFADOK>("sales documents", clicks, reads());
        windowReads<sales::karFAPOZ>("sales lines", clicks, reads());
        windowReads<purchases::karZADOK>("purchase documents", clicks, reads());
        windowReads<purchases::karZAPOZ>("purchase lines", clicks, reads());
    }
    if (wanted("reports"))
        reportReads(reads());
    const auto add = [&](const std::string &name, auto run, int repetitions) {
        benchmark::RegisterBenchmark(name.c_str(), run)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(repetitions)
            ->ComputeStatistics(bench::kLeast, bench::least)
            ->MinTime(0.1)
            ->ReportAggregatesOnly(true);
    };
    // A read whole of a million documents takes seconds a repetition, steady within a few percent; a
    // screen takes a fraction of a millisecond, and five repetitions of it cost little.
    const auto whole = [&](const std::string &name, auto run) { add(name, run, documentCount() >= 1000000 ? 3 : 5); };
    const auto screen = [&](const std::string &name, auto run) { add(name, run, 5); };
    for (const Read &read : reads()) {
        const QByteArray raw = database().connection()->translate(read.sql).toUtf8();
        whole("Whole/" + read.name, [sql = read.sql, raw](benchmark::State &state) { wholePair(state, sql, raw); });
        if (!read.list)
            continue;
        if (read.sorted)
            screen("FirstScreen/" + read.name,
                   [sql = read.sql, raw](benchmark::State &state) { sortedFirstScreen(state, sql, raw); });
        else
            screen("FirstScreen/" + read.name,
                   [sql = read.sql](benchmark::State &state) { listFirstScreen(state, sql); });
        whole("EndScreen/" + read.name, [sql = read.sql](benchmark::State &state) { listEndScreen(state, sql); });
        whole("Pages/" + read.name,
              [sql = read.sql, raw](benchmark::State &state) { listToItsEnd(state, readPages, sql, raw); });
        whole("Find/" + read.name,
              [sql = read.sql, raw](benchmark::State &state) { listToItsEnd(state, findNothing, sql, raw); });
        screen("EndPage/" + read.name, [sql = read.sql](benchmark::State &state) { listEndPage(state, sql); });
    }
}

bool check(const bench::RatioReporter &r)
{
    bool ok = true;
    for (const Read &read : reads()) {
        ok = r.pairedRatio("Whole/" + read.name, read.name + ", read whole / raw", kMostWhole) && ok;
        if (!read.list)
            continue;
        if (read.sorted)
            ok = r.pairedRatio("FirstScreen/" + read.name, read.name + ", first screen / raw first rows",
                               kMostSortedScreen) &&
                 ok;
        else
            r.time("FirstScreen/" + read.name, read.name + ", first screen");
        ok = r.pairedRatio("EndPage/" + read.name, read.name + ", page at the end / first screen", kMostEndPage) && ok;
        ok = r.pairedRatio("Pages/" + read.name, read.name + ", read to its end by pages / raw", kMostWhole) && ok;
        ok = r.pairedRatio("Find/" + read.name, read.name + ", Znajdź through every row / raw", kMostWhole) && ok;
        r.time("EndScreen/" + read.name, read.name + ", opened and shown at its end");
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    bench::ProgramSession session(argc, argv);
    registerReads();
    std::printf("reading file: %d documents, %zu statements\n", documentCount(), reads().size());
    return bench::runAlternately(argc, argv, check);
}
