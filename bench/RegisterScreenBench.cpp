// The register windows at size, over the reading file of $VENDRO_BENCH_DOCUMENTS documents (default
// 100,000, two lines each, a tenth as many purchase documents; the figures are also taken at
// 1,000,000): the sales documents, sales lines, purchase documents, purchase lines, contractors and
// products, each in its own order and after a click on a header (the first column whose click
// changes the order):
// - its first screen (made, opened, shown and painted; after a click, the click's order shown and
//   painted) against a bare QTableView painting the same cells (the first 100 rows of the window's
//   query read straight from SQLite into a standard item model, at the window's column widths),
//   which runs nothing the window runs. Compared in instructions counted by callgrind in the first
//   screen alone (the program runs itself under valgrind, a few screens and many, so the one-time
//   work drops out; the list's keys, read in a thread of their own, are not the first screen's):
//   within 1.3x;
// - the longest the event loop stalls from the first screen until the list knows its length (the
//   main thread's processor time between two turns of the loop): at most 100 ms;
// - the length learnt from the first screen on (the process's processor time while the event loop
//   waits) against the engine's raw read of the same keys: within 1.5x;
// - Ctrl+End right after the open against the open alone (the main thread's processor time): within
//   2x;
// and the lines registers of one month, opened until they know their length, against the raw read
// of that month's lines: within 2x.
// A list's page at any depth against its first screen is the reads benchmark's (ReadsBench).
#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "framework/RegisterWindowBase.h"
#include "masterdata/karSWKON.h"
#include "masterdata/karSWPRO.h"
#include "platform/db/Connection.h"
#include "platform/db/Db.h"
#include "platform/db/KeyReader.h"
#include "purchases/karZADOK.h"
#include "purchases/karZAPOZ.h"
#include "sales/karFADOK.h"
#include "sales/karFAPOZ.h"
#include "shell/PrgStan.h"

#include "BenchSupport.h"
#include "DocumentSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QKeyEvent>
#include <QTimer>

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

int documentCount()
{
    const int wanted = qEnvironmentVariableIntValue("VENDRO_BENCH_DOCUMENTS");
    return wanted > 0 ? wanted : 100000;
}

db::Database &database()
{
    static const bool connected = [] {
        bench::connectProgramFile(bench::readingFile(documentCount()));
        bench::useSalesRegister(1, QStringLiteral("Sprzedaż"));
        bench::usePurchaseRegister();
        return true;
    }();
    (void)connected;
    return connection::BaseCurrent();
}

using Window = framework::RegisterWindowBase;

// A register window made and opened over the database as the program opens it.
template <typename Made>
Window *opened(QWidget &frame)
{
    auto *window = new Made;
    window->setParent(&frame, Qt::Widget);
    window->resize(frame.size());
    window->open(database());
    return window;
}

struct Register {
    const char *name;
    Window *(*open)(QWidget &frame);
};

const Register kRegisters[] = {
    {"sales documents", opened<sales::karFADOK>},        {"sales lines", opened<sales::karFAPOZ>},
    {"purchase documents", opened<purchases::karZADOK>}, {"purchase lines", opened<purchases::karZAPOZ>},
    {"contractors", opened<masterdata::karSWKON>},       {"products", opened<masterdata::karSWPRO>},
};
constexpr int kRegisterCount = int(std::size(kRegisters));

// The main window's place for a register window, already on the screen.
struct Frame : QWidget {
    Frame()
    {
        resize(1200, 700);
        show();
        QApplication::processEvents();
    }
};

// The register made over the frame, opened, shown and painted.
Window *openedIn(QWidget &frame, int which)
{
    Window *window = kRegisters[which].open(frame);
    window->show();
    QApplication::processEvents();
    return window;
}

// What a register shows in its own order and after the click: its query (as SQLite runs it) and
// its columns' widths (0: hidden), and the column clicked.
struct Shown {
    QString query; // the program's
    QByteArray sql;
    QList<int> widths;
};
struct Layout {
    Shown own, clicked;
    int column = -1;
};

Shown shownBy(Window &window)
{
    Shown shown{window.currentQuery(), database().connection()->translate(window.currentQuery()).toUtf8(), {}};
    const QTableView &grid = *window.grid();
    for (int column = 0; column < grid.model()->columnCount(); ++column)
        shown.widths << (grid.isColumnHidden(column) ? 0 : grid.columnWidth(column));
    return shown;
}

const Layout &layoutOf(int which)
{
    static std::vector<std::unique_ptr<Layout>> layouts(kRegisterCount);
    if (layouts[which])
        return *layouts[which];
    auto layout = std::make_unique<Layout>();
    Frame frame;
    std::unique_ptr<Window> window(openedIn(frame, which));
    layout->own = shownBy(*window);
    controls::DataGrid &grid = *window->grid();
    for (int column = 1; column < grid.model()->columnCount() && layout->column < 0; ++column) {
        if (grid.isColumnHidden(column))
            continue;
        const QString before = window->currentQuery();
        emit grid.horizontalHeader()->sectionClicked(column);
        QApplication::processEvents();
        if (window->currentQuery() != before) {
            layout->column = column;
            layout->clicked = shownBy(*window);
        }
    }
    if (layout->column < 0)
        throw std::runtime_error(std::string("no header click changes the order of ") + kRegisters[which].name);
    layouts[which] = std::move(layout);
    return *layouts[which];
}

// The first rows of the statement, texts as Qt strings and numbers as numbers, into a model.
QStandardItemModel *firstRows(const QByteArray &sql, QObject *parent)
{
    sqlite3 *handle = database().handle();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(handle));
    const int columns = sqlite3_column_count(statement);
    auto *model = new QStandardItemModel(0, columns, parent);
    for (int r = 0; r < kScreenRows && sqlite3_step(statement) == SQLITE_ROW; ++r) {
        QList<QStandardItem *> cells;
        for (int c = 0; c < columns; ++c) {
            auto *cell = new QStandardItem;
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_TEXT:
                cell->setData(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, c)),
                                                sqlite3_column_bytes(statement, c)),
                              Qt::DisplayRole);
                break;
            case SQLITE_NULL:
                break;
            default:
                cell->setData(sqlite3_column_double(statement, c), Qt::DisplayRole);
            }
            cells << cell;
        }
        model->appendRow(cells);
    }
    sqlite3_finalize(statement);
    return model;
}

// A bare view of the rows a window shows, at the window's widths.
QWidget *bareView(QWidget &frame, const Shown &shown)
{
    auto *view = new QTableView(&frame);
    view->setModel(firstRows(shown.sql, view));
    for (int column = 0; column < shown.widths.size(); ++column) {
        view->setColumnHidden(column, shown.widths[column] == 0);
        if (shown.widths[column] > 0)
            view->setColumnWidth(column, shown.widths[column]);
    }
    view->resize(frame.size());
    view->show();
    QApplication::processEvents();
    return view;
}

} // namespace

// The counted pieces of work, named plainly outside any namespace for callgrind. A first screen:
// the window (or the bare view) made, shown and painted.
[[gnu::noinline]] QWidget *benchFirstScreen(QWidget &frame, int which, bool bare)
{
    return bare ? bareView(frame, layoutOf(which).own) : openedIn(frame, which);
}
// The first screen after a header click: the click's order read, shown and painted, or its bare view.
[[gnu::noinline]] QWidget *benchClickedScreen(QWidget &frame, Window *window, int which, bool bare)
{
    if (bare)
        return bareView(frame, layoutOf(which).clicked);
    emit window->grid()->horizontalHeader()->sectionClicked(layoutOf(which).column);
    QApplication::processEvents();
    return window;
}

namespace {

// The child callgrind counts: `count` first screens of one side of one register.
int countedScreens(int which, bool clicked, bool bare, int count)
{
    layoutOf(which);
    // The keys are the reader's, not the first screen's: the reader stays at its first rows.
    db::detail::holdKeyReaders(true);
    Frame frame;
    for (int i = 0; i < count; ++i) {
        if (!clicked) {
            std::unique_ptr<QWidget> screen(benchFirstScreen(frame, which, bare));
        } else if (bare) {
            std::unique_ptr<QWidget> view(benchClickedScreen(frame, nullptr, which, true));
        } else {
            std::unique_ptr<Window> window(openedIn(frame, which));
            benchClickedScreen(frame, window.get(), which, false);
        }
        QApplication::processEvents();
    }
    db::detail::holdKeyReaders(false);
    return 0;
}

std::optional<double> screenInstructions(int which, bool clicked, bool bare)
{
    return bench::instructionsPerCall(
        {QStringLiteral("--register=%1").arg(which), QString::fromLatin1(clicked ? "--clicked" : "--own"),
         QString::fromLatin1(bare ? "--bare" : "--window")},
        clicked ? QStringLiteral("benchClickedScreen(QWidget&, framework::RegisterWindowBase*, int, bool)")
                : QStringLiteral("benchFirstScreen(QWidget&, int, bool)"),
        2, 8);
}

int argumentAfter(int argc, char **argv, const char *prefix)
{
    for (int i = 1; i < argc; ++i)
        if (qstrncmp(argv[i], prefix, qstrlen(prefix)) == 0)
            return QByteArray(argv[i] + qstrlen(prefix)).toInt();
    return -1;
}

bool hasArgument(int argc, char **argv, const char *argument)
{
    return std::any_of(argv + 1, argv + argc, [argument](const char *a) { return qstrcmp(a, argument) == 0; });
}

// ---- Timed in the program itself -----------------------------------------------------------------

void click(Window &window, int which)
{
    emit window.grid()->horizontalHeader()->sectionClicked(layoutOf(which).column);
    QApplication::processEvents();
}

const db::Recordset &listOf(Window &window)
{
    return window.DataSource()->Recordset();
}

void waitForLength(Window &window)
{
    while (listOf(window).lengthPending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Turns the event loop until the grid has painted its rows: a window shown (or a list sorted) is
// painted only after the layout and update requests its first turns post.
void untilPainted(Window &window)
{
    struct PaintSeen : QObject {
        bool seen = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            seen = seen || event->type() == QEvent::Paint;
            return false;
        }
    } paint;
    QWidget *viewport = window.grid()->viewport();
    viewport->installEventFilter(&paint);
    for (int turn = 0; turn < 100 && !paint.seen; ++turn)
        QApplication::processEvents();
    viewport->removeEventFilter(&paint);
}

// The window as the user sees it first: opened, shown and painted; or, clicked, opened until it
// knows its length and then clicked.
std::unique_ptr<Window> firstScreen(Frame &frame, int which, bool clicked)
{
    std::unique_ptr<Window> window(openedIn(frame, which));
    if (clicked) {
        waitForLength(*window);
        click(*window, which);
    }
    return window;
}

// The main thread's longest processor time between two turns of its event loop, from now until the
// window's list knows its length and has shown it, in seconds.
double longestStall(Window &window)
{
    double longest = 0;
    double last = bench::threadCpuSeconds();
    const auto turn = [&] {
        const double now = bench::threadCpuSeconds();
        longest = std::max(longest, now - last);
        last = now;
    };
    QTimer ticking;
    ticking.setInterval(0);
    QObject::connect(&ticking, &QTimer::timeout, turn);
    ticking.start();
    while (listOf(window).lengthPending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    turn();
    return longest;
}

void stall(benchmark::State &state, int which, bool clicked)
{
    database();
    Frame frame;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Window> window = firstScreen(frame, which, clicked);
        state.ResumeTiming();
        state.SetIterationTime(longestStall(*window));
    }
}

// The keys statement of the window's query, as the engine reads it raw: the first table's rowid of
// every row in the query's order.
QByteArray rawKeys(const QString &programSql)
{
    const db::Translation &translation = database().connection()->translation(programSql);
    return QByteArrayLiteral("SELECT ") + db::ReadShape::rowidColumn(1).toUtf8() + " FROM (" +
           translation.shape.withRowids.toUtf8() + ")";
}

void stepKeys(const QByteArray &sql)
{
    sqlite3 *handle = database().handle();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(handle));
    while (sqlite3_step(statement) == SQLITE_ROW)
        benchmark::DoNotOptimize(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
}

// From the open (or the click) until the list knows its length, the event loop waiting meanwhile,
// all but the first screen's own work (up to the screen shown and painted: the main thread's and
// that of Qt's pool threads, which fill the screen's paint), against the raw read of its keys: the process's
// processor time, the reader's thread with it.
void lengthLearnt(benchmark::State &state, int which, bool clicked)
{
    database();
    const QByteArray keys = rawKeys(clicked ? layoutOf(which).clicked.query : layoutOf(which).own.query);
    Frame frame;
    bench::Pair pair;
    for (auto _ : state) {
        std::unique_ptr<Window> window;
        if (clicked) {
            window.reset(openedIn(frame, which));
            waitForLength(*window);
        }
        pair.inTurn(
            [&] {
                const double process = bench::processSeconds();
                const double main = bench::threadCpuSeconds();
                const double pool = bench::paintPoolSeconds();
                if (clicked)
                    click(*window, which);
                else
                    window.reset(openedIn(frame, which));
                untilPainted(*window);
                // The pool read first, so that reading it counts as the main thread's screen work.
                const double poolScreen = bench::paintPoolSeconds() - pool;
                const double screen = bench::threadCpuSeconds() - main + poolScreen;
                waitForLength(*window);
                return bench::processSeconds() - process - screen;
            },
            [&] { stepKeys(keys); });
    }
    pair.report(state);
}

// Ctrl+End right after the open against the open alone, the main thread's processor time.
void endRightAfterOpen(benchmark::State &state, int which)
{
    database();
    Frame frame;
    bench::Pair pair;
    for (auto _ : state) {
        pair.inTurn(
            [&] {
                const double start = bench::threadCpuSeconds();
                std::unique_ptr<Window> window(openedIn(frame, which));
                window->grid()->setFocus();
                QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
                QApplication::sendEvent(window->grid(), &end);
                QApplication::processEvents();
                return bench::threadCpuSeconds() - start;
            },
            [&] {
                const double start = bench::threadCpuSeconds();
                std::unique_ptr<Window> window(openedIn(frame, which));
                return bench::threadCpuSeconds() - start;
            });
    }
    pair.report(state);
}

// The month of the middle document, whose lines a register of one month shows.
std::pair<int, int> middleMonth()
{
    db::Recordset middle = database().openRecordset(
        QStringLiteral("SELECT Miesiac, Rok FROM fadok WHERE Numer = (SELECT Numer FROM fadok WHERE rowid = %1)")
            .arg(documentCount() / 2),
        db::RecordsetType::Snapshot);
    return {middle.value(0).toInt(), middle.value(1).toInt()};
}

// A lines register's list of one month opened until it knows its length and its first page read,
// against the raw read of the month's lines (the window's query to its end); the process's
// processor time.
void monthLines(benchmark::State &state, int which)
{
    database();
    const auto [month, year] = middleMonth();
    shell::ProgramState &program = shell::PrgStan();
    program.OkresMiesiac = month;
    program.OkresRok = year;
    QString query;
    {
        Frame frame;
        std::unique_ptr<Window> window(openedIn(frame, which));
        query = window->currentQuery();
    }
    program.OkresMiesiac = 0;
    program.OkresRok = 0;
    const QByteArray raw = database().connection()->translate(query).toUtf8();
    bench::Pair pair;
    for (auto _ : state) {
        pair.measured([&] {
            db::Recordset list = database().openList(query);
            const qint64 rows = list.fetch(std::numeric_limits<qint64>::max());
            const int columns = list.fieldCount();
            for (qint64 row = 0; row < std::min<qint64>(rows, kScreenRows); ++row)
                for (int column = 0; column < columns; ++column)
                    benchmark::DoNotOptimize(list.valueAt(row, column));
        });
        pair.base([&] { bench::readFirstRowsRaw(database().handle(), raw, INT_MAX); });
    }
    pair.report(state);
}

std::string nameOf(int which, bool clicked)
{
    return std::string(kRegisters[which].name) + (clicked ? " after a header click" : " in its own order");
}

void registerTimings()
{
    const auto add = [](const std::string &name, auto run, bool manual) {
        auto *bench = benchmark::RegisterBenchmark(name.c_str(), run)->Unit(benchmark::kMillisecond)->Repetitions(5);
        if (manual)
            bench->UseManualTime();
        bench->ReportAggregatesOnly(true);
    };
    for (int which = 0; which < kRegisterCount; ++which) {
        for (const bool clicked : {false, true}) {
            const std::string name = nameOf(which, clicked);
            add(
                "Stall/" + name, [=](benchmark::State &state) { stall(state, which, clicked); }, true);
            add(
                "Length/" + name, [=](benchmark::State &state) { lengthLearnt(state, which, clicked); }, false);
        }
        add(
            "End/" + std::string(kRegisters[which].name),
            [=](benchmark::State &state) { endRightAfterOpen(state, which); }, false);
    }
    add(
        "Month/sales lines", [](benchmark::State &state) { monthLines(state, 1); }, false);
    add(
        "Month/purchase lines", [](benchmark::State &state) { monthLines(state, 3); }, false);
}

bool check(const bench::RatioReporter &r)
{
    bool ok = true;
    for (int which = 0; which < kRegisterCount; ++which) {
        for (const bool clicked : {false, true}) {
            const std::string name = nameOf(which, clicked);
            ok = r.timeWithin("Stall/" + name, name + ", longest stall until the length is known", 100,
                              bench::RatioReporter::Clock::Manual) &&
                 ok;
            ok = r.pairedRatio("Length/" + name, name + ", length known / raw read of its keys", 1.5) && ok;
        }
        const std::string name = kRegisters[which].name;
        ok = r.pairedRatio("End/" + name, name + ", Ctrl+End right after the open / the open", 2.0) && ok;
    }
    ok = r.pairedRatio("Month/sales lines", "sales lines of one month / raw read of its lines", 2.0) && ok;
    ok = r.pairedRatio("Month/purchase lines", "purchase lines of one month / raw read of its lines", 2.0) && ok;
    // The first screens in instructions, counted in children of this program.
    for (int which = 0; which < kRegisterCount; ++which)
        for (const bool clicked : {false, true}) {
            const std::string what = nameOf(which, clicked) + ", first screen / bare QTableView of the same cells";
            ok = bench::instructionsWithin(what.c_str(), screenInstructions(which, clicked, false),
                                           screenInstructions(which, clicked, true), 1.3) &&
                 ok;
        }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    bench::ProgramSession session(argc, argv);
    if (const int count = bench::countArgument(argc, argv)) {
        database();
        return countedScreens(argumentAfter(argc, argv, "--register="), hasArgument(argc, argv, "--clicked"),
                              hasArgument(argc, argv, "--bare"), count);
    }
    database();
    std::printf("reading file: %d documents\n", documentCount());
    for (int which = 0; which < kRegisterCount; ++which)
        std::printf("%s: %s\n  clicked: %s\n", kRegisters[which].name, layoutOf(which).own.sql.constData(),
                    layoutOf(which).clicked.sql.constData());
    registerTimings();
    return bench::runAlternately(argc, argv, check);
}
