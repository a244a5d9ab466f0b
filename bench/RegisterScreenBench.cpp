// The sales documents register's first screen: the window made, opened over the file (rights,
// lists, columns, the query run and its first rows read), shown and painted, against a bare
// QTableView showing the first 100 rows of the same query read straight from SQLite, shown and
// painted in the same place. A window paints and a raw query does not, so the yardstick paints too.
//
// Counted in instructions (callgrind) the two cost alike: about 50 M against 48 M for a screen, the
// window's two grids, band bar and boxes set against the item model the bare view fills. The
// processor time of the window is 1.3 to 1.6 times the bare view's on a busy machine, and that is
// not in the instructions: Qt's raster engine hands the fills of tall shapes, the scroll bars' above
// all, to its thread pool, and the window paints three scroll bars to the bare view's two, so it
// wakes the pool about 130 times a screen against 70; each wake is a system call whose cost grows
// with the machine's load. The window stays within 1.7x of the bare view.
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

// Times making `show` the frame's child and painting it; the child is destroyed untimed.
void firstScreens(benchmark::State &state, const std::function<QWidget *(QWidget &frame)> &show)
{
    database();
    Frame frame;
    for (auto _ : state) {
        std::unique_ptr<QWidget> child(show(frame));
        child->resize(frame.size());
        child->show();
        QApplication::processEvents();
        state.PauseTiming();
        child.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_FirstScreen_Window(benchmark::State &state)
{
    firstScreens(state, [](QWidget &frame) {
        auto *window = new sales::karFADOK;
        window->setParent(&frame, Qt::Widget);
        window->open(database());
        return window;
    });
}

// The query the window runs when opened.
QByteArray windowQuery()
{
    static const QByteArray sql = [] {
        sales::karFADOK window;
        window.open(database());
        return db::translateJetSql(window.currentQuery()).toUtf8();
    }();
    return sql;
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

void BM_FirstScreen_BareTableView(benchmark::State &state)
{
    const QByteArray sql = windowQuery();
    firstScreens(state, [&sql](QWidget &frame) {
        auto *view = new QTableView(&frame);
        view->setModel(firstRows(database().handle(), sql, kScreenRows, view));
        return view;
    });
}

} // namespace

BENCHMARK(BM_FirstScreen_Window)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstScreen_BareTableView)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    bench::WindowProfile profile(argc, argv);
    shell::KolorTlaOdczyt();
    connection::InstallDatabaseLink();
    bench::signInAdministrator();
    ui::Script script([](const QString &problem) { std::fprintf(stderr, "asked: %s\n", qPrintable(problem)); });
    std::printf("sales register: %d documents\n", documentCount());
    std::printf("query: %s\n", windowQuery().constData());
    return bench::runAlternately(argc, argv, [](const bench::RatioReporter &r) {
        return r.ratio("BM_FirstScreen_Window", "BM_FirstScreen_BareTableView",
                       "register window's first screen / bare QTableView of the same 100 rows", 1.7);
    });
}
