// The products over 100,000 rows: (a) the register and the picker showing their first screen,
// plain and with a name prefix, next to the same query's first 100 rows read straight from
// SQLite; (b) a new product's save next to the same raw transaction. The database is built once
// into $VENDRO_BENCH_DIR (default /tmp/vendro-bench).
#include "schema/CreateAndUpgrade.h"

#include "masterdata/FilterBands.h"
#include "masterdata/Products.h"
#include "masterdata/dajSWPRO.h"
#include "masterdata/karSWPRO.h"
#include "platform/db/Db.h"
#include "platform/sqldialect/Translation.h"
#include "shell/Settings.h"

#include <QApplication>
#include <QLineEdit>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <type_traits>

namespace {

// removeAdded() takes this as the highest key of the filled products, so changing how the fill
// assigns keys affects the clean-up too.
constexpr int kProducts = 100000;
constexpr int kGroups = 20;
constexpr int kScreenRows = 100;
const QString kPrefix = QStringLiteral("Produkt 0421"); // 10 of the 100,000

// The rows are written through the raw handle, so the transaction is opened here by hand; one
// commit then covers all the products.
void fill(db::Database &database)
{
    sqlite3 *handle = database.handle();
    bench::exec(handle, "BEGIN");
    bench::fillProducts(handle, kProducts, kGroups);
    bench::exec(handle, "COMMIT");
}

db::Database &benchDatabase()
{
    return bench::openedDatabase(QStringLiteral("products-100k.mdb"), fill);
}

// Hides the one difference between the two classes, the name of the opening method. The branch not
// taken is discarded at compile time, so neither class needs the other's method.
template <typename Window>
void openWindow(Window &window)
{
    if constexpr (std::is_same_v<Window, masterdata::karSWPRO>)
        window.open(benchDatabase());
    else
        window.openOn(benchDatabase());
}

// The window made, loaded and shown inside a frame already on the screen, as the program opens it.
template <typename Window>
void firstScreen(benchmark::State &state, const QString &prefix)
{
    // Opens or builds the file ahead of the loop; the returned reference is not needed here.
    benchDatabase();
    QWidget frame;
    frame.resize(1200, 700);
    frame.show();
    QApplication::processEvents();
    for (auto _ : state) {
        auto window = std::make_unique<Window>();
        // Embeds the window in the frame and, as setParent() does, leaves it hidden until show().
        // The unique_ptr remains the one that deletes it, before the frame goes.
        window->setParent(&frame, Qt::Widget);
        // The box is found by its name, and the prefix is set before the opening so that the first
        // query is already filtered.
        window->bands()->box(QStringLiteral("txtNazwa"))->setText(prefix);
        openWindow(*window);
        window->show();
        // Runs the layout and painting that show() has left pending, so that they count as part of
        // the first screen.
        QApplication::processEvents();
        benchmark::DoNotOptimize(window->grid()->model()->rowCount());
        // The clock stands still while the window is destroyed; the next pass then starts with an
        // empty frame.
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

// Lets a window compose its query and returns the text, so the raw read stays in step with the
// window's SQL. It runs while the caller's arguments are evaluated, outside any timing.
template <typename Window>
QString queryOf(const QString &prefix)
{
    Window window;
    window.bands()->box(QStringLiteral("txtNazwa"))->setText(prefix);
    openWindow(window);
    return window.currentQuery();
}

void rawFirstRows(benchmark::State &state, const QString &query)
{
    // The translation is done once and is not part of the raw figure; the byte array must outlive
    // the loop that reads from it.
    const QByteArray sql = db::translateSql(query).toUtf8();
    sqlite3 *handle = benchDatabase().handle();
    for (auto _ : state)
        bench::readFirstRowsRaw(handle, sql, kScreenRows);
}

void BM_Register_Window(benchmark::State &state)
{
    firstScreen<masterdata::karSWPRO>(state, {});
}
void BM_Register_RawSqlite(benchmark::State &state)
{
    rawFirstRows(state, queryOf<masterdata::karSWPRO>({}));
}
void BM_RegisterPrefix_Window(benchmark::State &state)
{
    firstScreen<masterdata::karSWPRO>(state, kPrefix);
}
void BM_RegisterPrefix_RawSqlite(benchmark::State &state)
{
    rawFirstRows(state, queryOf<masterdata::karSWPRO>(kPrefix));
}
void BM_Picker_Window(benchmark::State &state)
{
    firstScreen<masterdata::dajSWPRO>(state, {});
}
void BM_Picker_RawSqlite(benchmark::State &state)
{
    rawFirstRows(state, queryOf<masterdata::dajSWPRO>({}));
}
void BM_PickerPrefix_Window(benchmark::State &state)
{
    firstScreen<masterdata::dajSWPRO>(state, kPrefix);
}
void BM_PickerPrefix_RawSqlite(benchmark::State &state)
{
    rawFirstRows(state, queryOf<masterdata::dajSWPRO>(kPrefix));
}

// --- (b) a new product's save ---------------------------------------------------------------------

QVariant firstGroup()
{
    // Any existing group would do for the new products; the lowest key is simply one that can be
    // found without knowing the fill's numbering.
    return benchDatabase()
        .openRecordset(QStringLiteral("SELECT Min(Indgpr) FROM swgpr"), db::RecordsetType::Snapshot)
        .value(0);
}

// Puts the table back to its filled size after a run. Both save benchmarks count from 1 and so use
// the same symbols and names, which makes this necessary between them and between repeated calls
// of one.
void removeAdded()
{
    benchDatabase().execute(QStringLiteral("DELETE FROM swpro WHERE Indpro > ?"), {kProducts});
}

void BM_Save_Program(benchmark::State &state)
{
    // Read once before the loop, as the group is the same for each product.
    const QVariant group = firstGroup();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The counter is raised in the first entry and read again for the name. Braced lists are
        // evaluated from left to right, so both get the same value, "N1" and "Nowy produkt 1";
        // moving the name above the symbol would pair it with the number before.
        const QVariantMap typed{{QStringLiteral("Symbol"), QStringLiteral("N%1").arg(++i)},
                                {QStringLiteral("Aktywny"), true},
                                {QStringLiteral("Indgpr"), group},
                                {QStringLiteral("Indjed"), QStringLiteral("szt")},
                                {QStringLiteral("Indvat"), QStringLiteral("23")},
                                {QStringLiteral("Nazwa"), QStringLiteral("Nowy produkt %1").arg(i)},
                                {QStringLiteral("Cenanet"), 10.0},
                                {QStringLiteral("Cenabr"), 12.3},
                                {QStringLiteral("Rysunek"), QString()}};
        // The clock resumes only when the fields are ready, leaving saveProduct() as the measured
        // work.
        state.ResumeTiming();
        const masterdata::SaveResult result = masterdata::saveProduct(benchDatabase(), typed, 0, QStringLiteral("AD"));
        benchmark::DoNotOptimize(result.key);
    }
    removeAdded();
}

void BM_Save_RawSqlite(benchmark::State &state)
{
    sqlite3 *handle = benchDatabase().handle();
    const int group = firstGroup().toInt();
    // Translated ahead of the loop. The three question marks are symbol, group and name, in the
    // order of the binding indexes; the remaining values are constants matching those typed in
    // BM_Save_Program, such as the prices 10 and 12.3.
    const QByteArray insertSql =
        db::translateSql(
            QStringLiteral(
                "INSERT INTO swpro (Symbol, Aktywny, Indgpr, Indjed, Indvat, Indksp, Indgrb, Symksp, Nazwa, Numkat, Cenazak, "
                "Cenanet, Cenabr, Cenanet1, Cenanet2, Cenanet3, Uwagi, Rysunek, Indoso, Datazap) VALUES (?, -1, ?, 'szt', "
                "'23', Null, Null, Null, ?, Null, Null, 10, 12.3, Null, Null, Null, Null, '', 'AD', 45000.5)"))
            .toUtf8();
    int i = 0;
    for (auto _ : state) {
        ++i;
        // Both arrays outlive the insert below, so they can be bound with SQLITE_STATIC, without a
        // copy.
        const QByteArray symbol = QStringLiteral("N%1").arg(i).toUtf8();
        const QByteArray name = QStringLiteral("Nowy produkt %1").arg(i).toUtf8();
        bench::exec(handle, "BEGIN");
        // Equal bounds mean a single row, with a transaction of its own in every pass, so the
        // commit is paid for each product.
        bench::insertRows(handle, insertSql.constData(), i, i, [&](sqlite3_stmt *insert, int) {
            sqlite3_bind_text(insert, 1, symbol.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 2, group);
            sqlite3_bind_text(insert, 3, name.constData(), -1, SQLITE_STATIC);
        });
        bench::exec(handle, "COMMIT");
    }
    removeAdded();
}

} // namespace

// Each window benchmark is registered next to its raw counterpart and in the same unit, so the
// pairs can be read off neighbouring lines of the report.
BENCHMARK(BM_Register_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Register_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterPrefix_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterPrefix_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Picker_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Picker_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerPrefix_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerPrefix_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save_RawSqlite)->Unit(benchmark::kMillisecond);

// Windows need an application; they run offscreen, with a registry and folders of their own.
int main(int argc, char **argv)
{
    // Has to be the first object in main and live to its end, since widgets cannot exist without
    // the application.
    bench::WindowProfile profile(argc, argv);
    shell::KolorTlaOdczyt();
    bench::signInAdministrator();
    return bench::runRecorded(argc, argv);
}
