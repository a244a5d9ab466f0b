// The sales documents register's first screen: the window made, opened over the file (rights,
// lists, columns, the query run and its first rows read), shown and painted, against a bare
// QTableView showing the first 100 rows of the same query read straight from SQLite, with the
// window's columns at the window's widths, shown and painted in the same place. A window paints and a
// raw query does not, so the yardstick paints too. The window knows its whole list from the start
// (the keys of every row, for its length, and the least and greatest of each amount, for the
// columns' widths), so the yardstick also steps those two statements, as the window runs them, to
// their end.
//
// Compared in instructions, counted by callgrind in one first screen (the benchmark runs itself
// under valgrind, a few screens and many, so the one-time work drops out): within 1.3x. Its
// processor time is told as a figure, and the window's own in milliseconds: Qt's raster engine hands
// the fills of tall shapes to its thread pool, and the window paints more of them (its band bar,
// three scroll bars), so it wakes the pool more often, at a cost that grows with the machine's load.
//
// The file is the one of RegisterWritesBench: $VENDRO_BENCH_DOCUMENTS documents (default 200,000)
// of sales register 1, all periods shown, built once into $VENDRO_BENCH_DIR (default
// /tmp/vendro-bench) and reused. The two sides run alternately.
#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "platform/db/Db.h"
#include "platform/sqldialect/Translation.h"
#include "platform/ui/Script.h"
#include "sales/karFADOK.h"
#include "shell/Settings.h"

#include "BenchSupport.h"
#include "DocumentSupport.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

constexpr int kSmall = 10000;
constexpr int kScreenRows = 100;

int documentCount()
{
    const int wanted = qEnvironmentVariableIntValue("VENDRO_BENCH_DOCUMENTS");
    return wanted > kSmall ? wanted : 200000;
}

db::Database &database()
{
    static const bool connected = [] {
        bench::connectProgramFile(bench::salesRegisterFile(documentCount(), kSmall));
        bench::useSalesRegister(1, QStringLiteral("Sprzedaż"));
        return true;
    }();
    (void)connected;
    return connection::BaseCurrent();
}

// The main window's place for a register window, already on the screen.
struct Frame : QWidget {
    Frame()
    {
        resize(1200, 700);
        show();
        QApplication::processEvents();
    }
};

using Maker = QWidget *(*)(QWidget &frame);

} // namespace

// One first screen: `make` the frame's child, shown and painted. Named plainly, outside any
// namespace, so that callgrind counts it by this name.
[[gnu::noinline]] QWidget *benchFirstScreen(QWidget &frame, Maker make)
{
    QWidget *child = make(frame);
    child->resize(frame.size());
    child->show();
    QApplication::processEvents();
    return child;
}

namespace {

// Times first screens; the child is destroyed untimed.
void firstScreens(benchmark::State &state, Maker make)
{
    database();
    Frame frame;
    for (auto _ : state) {
        std::unique_ptr<QWidget> child(benchFirstScreen(frame, make));
        state.PauseTiming();
        child.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// What the window shows when opened: its query, and the width of each of its columns (0: hidden);
// and the statements it reads its whole list with, as the engine ran them.
struct WindowLayout {
    QByteArray sql;
    QList<int> widths;
    QList<QByteArray> wholeListReads;
};

// The statements run on `handle` while `run` runs, their parameters in place.
QList<QByteArray> statementsRun(sqlite3 *handle, const std::function<void()> &run)
{
    static QList<QByteArray> *seen = nullptr;
    QList<QByteArray> statements;
    seen = &statements;
    sqlite3_trace_v2(
        handle, SQLITE_TRACE_STMT,
        [](unsigned, void *, void *statement, void *) {
            if (char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement))) {
                seen->append(QByteArray(sql));
                sqlite3_free(sql);
            }
            return 0;
        },
        nullptr);
    run();
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    seen = nullptr;
    return statements;
}

void stepToEnd(sqlite3 *handle, const QByteArray &sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(handle));
    while (sqlite3_step(statement) == SQLITE_ROW)
        benchmark::DoNotOptimize(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
}

const WindowLayout &windowLayout()
{
    static const WindowLayout layout = [] {
        Frame frame;
        sales::karFADOK window;
        window.setParent(&frame, Qt::Widget);
        const QList<QByteArray> run = statementsRun(database().handle(), [&] { window.open(database()); });
        window.resize(frame.size());
        window.show();
        QApplication::processEvents();
        WindowLayout shown{db::translateSql(window.currentQuery()).toUtf8(), {}, {}};
        // The keys of every row of the documents' list, and its least and greatest amounts.
        for (const char *start : {"SELECT vd_r1 FROM (SELECT fadok.", "SELECT min("})
            for (const QByteArray &sql : run)
                if (sql.startsWith(start)) {
                    shown.wholeListReads << sql;
                    break;
                }
        if (shown.wholeListReads.size() != 2)
            throw std::runtime_error(("the window's whole-list reads were not seen: " + run.join("\n")).toStdString());
        const QTableView &grid = *window.grid();
        for (int column = 0; column < grid.model()->columnCount(); ++column)
            shown.widths << (grid.isColumnHidden(column) ? 0 : grid.columnWidth(column));
        return shown;
    }();
    return layout;
}

QByteArray windowQuery()
{
    return windowLayout().sql;
}

// The first rows of the statement, texts as Qt strings and numbers as numbers, into a model.
QStandardItemModel *firstRows(sqlite3 *handle, const QByteArray &sql, int rows, QObject *parent)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(handle));
    const int columns = sqlite3_column_count(statement);
    auto *model = new QStandardItemModel(0, columns, parent);
    for (int r = 0; r < rows && sqlite3_step(statement) == SQLITE_ROW; ++r) {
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

// A bare view of the same rows showing the window's columns at the window's widths.
QWidget *bareView(QWidget &frame)
{
    const WindowLayout &layout = windowLayout();
    for (const QByteArray &sql : layout.wholeListReads)
        stepToEnd(database().handle(), sql);
    auto *view = new QTableView(&frame);
    view->setModel(firstRows(database().handle(), layout.sql, kScreenRows, view));
    for (int column = 0; column < layout.widths.size(); ++column) {
        view->setColumnHidden(column, layout.widths[column] == 0);
        if (layout.widths[column] > 0)
            view->setColumnWidth(column, layout.widths[column]);
    }
    return view;
}

QWidget *registerWindow(QWidget &frame)
{
    auto *window = new sales::karFADOK;
    window->setParent(&frame, Qt::Widget);
    window->open(database());
    return window;
}

void BM_FirstScreen_BareTableView(benchmark::State &state)
{
    windowLayout();
    firstScreens(state, bareView);
}

// The children callgrind counts: `count` first screens of one side.
int countedScreens(Maker make, int count)
{
    database();
    windowLayout();
    Frame frame;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<QWidget> child(benchFirstScreen(frame, make));
        child.reset();
        QApplication::processEvents();
    }
    return 0;
}

std::optional<double> screenInstructions(const char *side)
{
    return bench::instructionsPerCall({QString::fromLatin1(side)},
                                      QStringLiteral("benchFirstScreen(QWidget&, QWidget* (*)(QWidget&))"));
}

QWidget *registerWindow(QWidget &frame);

void BM_FirstScreen_Window(benchmark::State &state)
{
    firstScreens(state, registerWindow);
}

} // namespace

BENCHMARK(BM_FirstScreen_Window)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstScreen_BareTableView)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    bench::ProgramSession session(argc, argv);
    if (const int count = bench::countArgument(argc, argv))
        return countedScreens(qstrcmp(argv[1], "--window") == 0 ? registerWindow : bareView, count);
    std::printf("sales register: %d documents\n", documentCount());
    std::printf("query: %s\n", windowQuery().constData());
    return bench::runAlternately(argc, argv, [](const bench::RatioReporter &r) {
        r.time("BM_FirstScreen_Window", "register window's first screen");
        r.figure("BM_FirstScreen_Window", "BM_FirstScreen_BareTableView",
                 "register window's first screen / bare QTableView of the same cells, processor time");
        return bench::instructionsWithin("register window's first screen / bare QTableView of the same cells",
                                         screenInstructions("--window"), screenInstructions("--bare"), 1.3);
    });
}
