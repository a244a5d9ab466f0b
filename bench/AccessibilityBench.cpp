// With accessibility on as under a screen reader, grids must cost no work per cell:
// (a) sorting the contractors register by a header click runs the query again and resets the grid;
//     with accessibility on, sorting 20,000 rows stays within 2x of the same with it off, from the
//     register's first screen and after going to its last row (every row in the grid); 200 rows are
//     measured too, for the record;
// (b) the import dialog's simulation fills its grid row by row with accessibility on; it stays
//     linear: a file of 8N rows within 1.3x of eight files of N rows ($VENDRO_BENCH_IMPORT_ROWS for
//     N, default 250).
// Accessibility is on the way a screen reader switches it on: the accessibility bus says a screen
// reader is enabled and the toolkit's bridge, connected to that bus, makes accessibility active and
// is told of every event. Offscreen has no such bridge (QAccessible::setActive() changes nothing
// there and QAccessible::isActive() stays false), so the program runs in a desktop session of its
// own, a virtual display with a session bus and the accessibility bus:
//     bench/screen-reader-session.sh build/bench/vendro_bench_accessibility
// A bridge, once connected, stays for the life of the process, so each side of (a) runs the
// register in a process of its own, on the same display: "on" with the session bus, "off" without
// one. Each process says whether accessibility was active through its sorts, and a side that ran
// otherwise than it claims (an "on" outside the session) fails the run; it reports the CPU time of
// its sorts, its own and its threads'. The sides of each pair run alternately. The databases and
// the files are built once into $VENDRO_BENCH_DIR (default /tmp/vendro-bench).
#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "masterdata/dlgImport.h"
#include "masterdata/karSWKON.h"
#include "platform/controls/FlexGrid.h"
#include "platform/ui/Script.h"
#include "shell/Settings.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTabWidget>
#include <QTableView>

#include "BenchSupport.h"
#include "DocumentSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kContractors = 20000;

// `count` contractors with the names in an order of their own, so that a sort moves every row.
std::function<void(db::Database &)> contractors(int count)
{
    return [count](db::Database &database) {
        bench::fillContractors(database, count, 1, false, [count](int i) { return (i * 7919) % count; });
    };
}

QString contractorsFile(int count)
{
    return bench::preparedDatabase(QStringLiteral("contractors-%1.mdb").arg(count), contractors(count));
}

// The file as the program's connection: the import dialog writes and looks up through it.
db::Database &benchDatabase()
{
    return bench::connectProgramFile(contractorsFile(kContractors));
}

// Accessibility as a screen reader's bridge makes it active, which happens once the bridge has
// connected to the accessibility bus: waits for that a while. Says whether it is active.
bool waitForAccessibility()
{
    QDeadlineTimer deadline(10000);
    while (!QAccessible::isActive() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return QAccessible::isActive();
}

// A side that ran with accessibility other than it claims fails the whole run.
bool g_wrongSide = false;

bool runsAsClaimed(benchmark::State &state, bool accessible)
{
    if (QAccessible::isActive() == accessible)
        return true;
    g_wrongSide = true;
    state.SkipWithError(accessible ? "accessibility is not active: run under bench/screen-reader-session.sh"
                                   : "accessibility is active on the side without it");
    return false;
}

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// In a process of its own ($VENDRO_BENCH_SORT "rows:sorts:top" or "rows:sorts:end"): the register of
// that many contractors, sorted by the name, then the symbol, each time the other way round, from
// its first screen or, "end", each time after going to its last row (every row read into the grid,
// which is timed with the sort); prints whether accessibility was active through the sorts and the
// CPU seconds of one sort.
int sortInChild(const QByteArray &what)
{
    const int rows = what.split(':').value(0).toInt();
    const int sorts = qMax(1, what.split(':').value(1).toInt());
    const bool atEnd = what.split(':').value(2) == "end";
    const bool wanted = !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
    bool active = wanted ? waitForAccessibility() : QAccessible::isActive();
    QWidget frame;
    frame.resize(1200, 700);
    auto window = std::make_unique<masterdata::karSWKON>();
    window->setParent(&frame, Qt::Widget);
    window->open(bench::connectProgramFile(contractorsFile(rows)));
    frame.show();
    // The user sorts in the grid, which has the focus: a reader follows the focused control.
    frame.activateWindow();
    window->grid()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QHeaderView *header = window->grid()->horizontalHeader();
    int column = 1;
    const double start = processCpuSeconds();
    for (int i = 0; i < sorts; ++i) {
        active = active && QAccessible::isActive();
        if (atEnd) {
            window->grid()->dataControl()->model()->fetchAll();
            window->grid()->setBookmark(rows - 1);
            window->grid()->scrollToBottom();
            QApplication::processEvents();
        }
        emit header->sectionClicked(column);
        column = column == 1 ? 2 : 1;
        QApplication::processEvents();
        benchmark::DoNotOptimize(window->grid()->model()->rowCount());
    }
    const double perSort = (processCpuSeconds() - start) / sorts;
    std::printf("active %d seconds %.9f\n", QAccessible::isActive() && (active || !wanted) ? 1 : 0, perSort);
    return 0;
}

// One side of the pair: each iteration a process sorting the register a few times under the same
// display, with the session bus (accessibility on) or without it (off); its CPU time per sort is
// the time measured.
void sortRegister(benchmark::State &state, bool accessible)
{
    const int rows = int(state.range(0));
    const char *from = state.range(1) ? "end" : "top";
    contractorsFile(rows);
    const int sorts = rows >= 10000 ? 4 : 20;
    for (auto _ : state) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VENDRO_BENCH_SORT"),
                           QStringLiteral("%1:%2:%3").arg(rows).arg(sorts).arg(QLatin1String(from)));
        if (!accessible)
            environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            state.SkipWithError("the sorting process failed");
            return;
        }
        const QList<QByteArray> said = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
        if (said.size() != 4 || (said.at(1) == "1") != accessible) {
            g_wrongSide = true;
            state.SkipWithError(accessible ? "accessibility was not active: run under bench/screen-reader-session.sh"
                                           : "accessibility was active on the side without it");
            return;
        }
        state.SetIterationTime(said.at(3).toDouble());
    }
}

void BM_SortContractors_AccessibilityOff(benchmark::State &state)
{
    sortRegister(state, false);
}

void BM_SortContractors_AccessibilityOn(benchmark::State &state)
{
    sortRegister(state, true);
}

int importRows()
{
    const int wanted = qEnvironmentVariableIntValue("VENDRO_BENCH_IMPORT_ROWS");
    return wanted > 0 ? wanted : 250;
}

// A contractors' import file of `rows` lines, every field filled, none of them known to the file's
// contractors (their external numbers are new), made once.
QString importFile(int rows)
{
    const QString path = bench::benchFolder() + QStringLiteral("/import-contractors-%1.txt").arg(rows);
    if (QFile::exists(path))
        return path;
    QFile file(path + QStringLiteral(".part"));
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the import file");
    for (int i = 1; i <= rows; ++i)
        file.write(QStringLiteral("Importowany kontrahent %1 Sp. z o.o.,Importowany %1,I%1,00-950,Warszawa,Dluga,"
                                  "%2,525%3,22 600 00 00,22 600 00 01,Bank,12 1020 0000 0000 0000 0000 %3,14,"
                                  "biuro%1@example.com,www.example.com,Uwagi do kontrahenta,IMP%1\r\n")
                       .arg(i)
                       .arg(i % 200 + 1)
                       .arg(i, 7, 10, QLatin1Char('0'))
                       .toLatin1());
    file.close();
    QFile::rename(file.fileName(), path);
    return path;
}

// The dialog shown on its simulation tab, accessibility on; each iteration simulates `files`
// times a file of `rows` lines.
void importSimulation(benchmark::State &state, int rows, int files)
{
    benchDatabase();
    const QString path = importFile(rows);
    waitForAccessibility();
    if (!runsAsClaimed(state, true))
        return;
    masterdata::dlgImport dialog;
    dialog.resize(900, 600);
    dialog.SSTab1->setCurrentIndex(dialog.SSTab1->count() - 1);
    dialog.txtPlik->setText(path);
    dialog.show();
    QApplication::processEvents();
    for (auto _ : state) {
        for (int f = 0; f < files; ++f)
            dialog.SymulacjaImportu();
        if (dialog.gridSym->Rows() != rows + 1)
            state.SkipWithError("the simulation did not read the whole file");
    }
    runsAsClaimed(state, true);
}

void BM_ImportSimulation_8FilesOfN(benchmark::State &state)
{
    importSimulation(state, importRows(), 8);
}

void BM_ImportSimulation_1FileOf8N(benchmark::State &state)
{
    importSimulation(state, 8 * importRows(), 1);
}

} // namespace

#define PAIRED(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true)
// {rows, sorted at the end (1) or from the first screen (0)}
#define SORTS(name) PAIRED(name)->ArgsProduct({{200, kContractors}, {0, 1}})->UseManualTime()->Iterations(1)
SORTS(BM_SortContractors_AccessibilityOff);
SORTS(BM_SortContractors_AccessibilityOn);
PAIRED(BM_ImportSimulation_8FilesOfN)->Iterations(1);
PAIRED(BM_ImportSimulation_1FileOf8N)->Iterations(1);

int main(int argc, char **argv)
{
    bench::ProgramSession session(argc, argv);
    const QByteArray child = qgetenv("VENDRO_BENCH_SORT");
    if (!child.isEmpty())
        return sortInChild(child);
    std::printf("import files: %d and %d rows\n", importRows(), 8 * importRows());
    return bench::runAlternately(argc, argv, [](const bench::RatioReporter &r) {
        bool sort = true;
        for (const int rows : {200, kContractors}) {
            for (const int atEnd : {0, 1}) {
                const std::string args = "/" + std::to_string(rows) + "/" + std::to_string(atEnd);
                const std::string what = "sorting " + std::to_string(rows) + " contractors" +
                                         (atEnd ? " at the last row" : " from the first screen") +
                                         ", accessibility on / off";
                // The bound is 2x for 20,000 rows; 200 rows are told as a figure.
                const std::string on = "BM_SortContractors_AccessibilityOn" + args;
                const std::string off = "BM_SortContractors_AccessibilityOff" + args;
                if (rows == kContractors)
                    sort = r.ratio(on, off, what, 2.0, bench::RatioReporter::Clock::Manual) && sort;
                else
                    r.figure(on, off, what, bench::RatioReporter::Clock::Manual);
            }
        }
        const bool import = r.ratio("BM_ImportSimulation_1FileOf8N", "BM_ImportSimulation_8FilesOfN",
                                    "import simulation, one file of 8N rows / eight files of N rows", 1.3);
        if (g_wrongSide)
            std::fprintf(stderr, "a benchmark ran with accessibility other than it claims\n");
        return sort && import && !g_wrongSide;
    });
}
