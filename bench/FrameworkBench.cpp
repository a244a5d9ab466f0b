// The register window framework on 100,000 sales documents: (a) a register window opening and
// showing its first screen next to the same query's first 100 rows read straight from SQLite;
// (b) marking every row and copying them to the clipboard, and (c) the sum bar, each next to
// reading the same rows through the engine layer. (b) and (c) run over 25,000, 50,000 and 100,000
// rows to show how they grow. The database is built once into $VENDRO_BENCH_DIR (default
// /tmp/vendro-bench) and reused.
#include "schema/CreateAndUpgrade.h"

#include "framework/RegisterWindowBase.h"
#include "framework/RowCommands.h"
#include "platform/db/Db.h"
#include "platform/sqldialect/Translation.h"
#include "shell/Settings.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

constexpr int kDocuments = 100000;
constexpr int kScreenRows = 100;

// Bulk rows through the raw connection: the build is not what is measured.
db::Database &benchDatabase()
{
    return bench::openedDatabase(QStringLiteral("framework-100k.mdb"),
                                 [](db::Database &database) { bench::fillSalesDocuments(database, kDocuments); });
}

// The sales documents register: ten columns, newest period first, a sum bar; `limit` documents.
class Register : public framework::RegisterWindowBase {
public:
    explicit Register(int limit)
        : RegisterWindowBase(
              {.name = QStringLiteral("karFADOK"),
               .caption = QStringLiteral("Dokumenty sprzedaży"),
               .baseQuery = QStringLiteral(
                   "SELECT fadok.Indrsp, fadok.Inddok, fadok.Numer, fadok.Datawyst, fadok.Nazkon, "
                   "fadok.WartNetto, fadok.WartBrutto, fadok.Uwagi, fadok.Miesiac, fadok.Rok FROM fadok"),
               .sortOrder = QStringLiteral("fadok.rok DESC, fadok.miesiac DESC, Val(fadok.numer) DESC "),
               .numberField = QStringLiteral("fadok.Numer"),
               .defaultSortColumn = 2,
               .sumFields = {"", "", "Count(*)", "", "'RAZEM'", "Sum([WartNetto])", "Sum([WartBrutto])", "", "", ""}}),
          m_limit(limit)
    {
        resize(1200, 700);
    }

protected:
    QString quickFilter() const override { return QStringLiteral("fadok.Indkon <= %1").arg(m_limit); }

private:
    int m_limit;
};

QString registerQuery(int limit)
{
    Register window(limit);
    window.load(benchDatabase());
    return window.currentQuery();
}

// Every row of the query read through the engine layer, every field of each.
void readAll(const QString &query)
{
    db::Recordset rows = benchDatabase().openRecordset(query, db::RecordsetType::Snapshot);
    const int fields = rows.fieldCount();
    for (; !rows.eof(); rows.moveNext())
        for (int field = 0; field < fields; ++field)
            benchmark::DoNotOptimize(rows.value(field));
}

// --- (a) opening the register and showing its first screen -------------------------------------------

// The register opens inside a frame that is already on the screen, as it does in the program;
// closing it is not part of opening it.
void BM_OpenRegister_Window(benchmark::State &state)
{
    benchDatabase();
    QWidget frame;
    frame.resize(1200, 700);
    frame.show();
    QApplication::processEvents();
    for (auto _ : state) {
        auto window = std::make_unique<Register>(kDocuments);
        window->setParent(&frame);
        window->load(benchDatabase());
        window->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window->grid()->model()->rowCount());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

void BM_OpenRegister_RawSqlite(benchmark::State &state)
{
    const QByteArray sql = db::translateSql(registerQuery(kDocuments)).toUtf8();
    sqlite3 *handle = benchDatabase().handle();
    for (auto _ : state)
        bench::readFirstRowsRaw(handle, sql, kScreenRows);
}

// The same first screen read through the engine layer alone, to tell the layer's share from the
// window's.
void BM_OpenRegister_Layer(benchmark::State &state)
{
    const QString query = registerQuery(kDocuments);
    for (auto _ : state) {
        db::Recordset rows = benchDatabase().openRecordset(query, db::RecordsetType::Snapshot);
        const int fields = rows.fieldCount();
        for (int r = 0; r < kScreenRows && !rows.eof(); ++r, rows.moveNext())
            for (int field = 0; field < fields; ++field)
                benchmark::DoNotOptimize(rows.value(field));
    }
}

// --- (b) marking every row and copying them ------------------------------------------------------

void BM_CopyAllRows_Window(benchmark::State &state)
{
    const int limit = int(state.range(0));
    Register window(limit);
    window.load(benchDatabase());
    for (auto _ : state) {
        window.KarRefresh(true);
        framework::KarMarkAll(&window);
        framework::KarCopyRows(&window);
    }
    const QString text = QGuiApplication::clipboard()->text();
    state.counters["lines"] = double(text.count(QStringLiteral("\r\n")));
    state.SetItemsProcessed(state.iterations() * limit);
}

void BM_ReadAllRows_Layer(benchmark::State &state)
{
    const int limit = int(state.range(0));
    const QString query = registerQuery(limit);
    for (auto _ : state)
        readAll(query);
    state.SetItemsProcessed(state.iterations() * limit);
}

// --- (c) the sum bar -----------------------------------------------------------------------------

void BM_SumBar_Window(benchmark::State &state)
{
    const int limit = int(state.range(0));
    Register window(limit);
    window.load(benchDatabase());
    window.show();
    for (auto _ : state) {
        window.KarSumuj(true);
        window.KarSumuj(false);
    }
    state.SetItemsProcessed(state.iterations() * limit);
}

} // namespace

BENCHMARK(BM_OpenRegister_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenRegister_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenRegister_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAllRows_Window)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllRows_Layer)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumBar_Window)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Windows need an application; they run offscreen, with a registry and folders of their own.
int main(int argc, char **argv)
{
    bench::WindowProfile profile(argc, argv);
    shell::KolorTlaOdczyt();
    // Nothing may wait for a modal box here: a failure is noted and told at the end.
    return bench::runRecorded(argc, argv);
}
