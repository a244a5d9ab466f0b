// The contractors over 100,000 rows: (a) the register and the picker showing their first screen,
// plain and with a "Nazwa, nip" prefix, when opened and when refreshed by "Wybierz", next to the
// same query's first 100 rows read straight from SQLite; (b) a new contractor's save (the two duplicate look-ups and
// the insert) next to the same raw transaction. The database is built once into $VENDRO_BENCH_DIR (default
// /tmp/vendro-bench).
#include "schema/CreateAndUpgrade.h"

#include "masterdata/ContractorBands.h"
#include "masterdata/Contractors.h"
#include "masterdata/dajSWKON.h"
#include "masterdata/karSWKON.h"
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
#include <utility>

namespace {

// Also the dividing line for clean-up: removeAdded() deletes the rows with keys above it, so the
// fill's own contractors must hold keys up to 100,000 and none beyond.
constexpr int kContractors = 100000;
constexpr int kGroups = 20;
constexpr int kScreenRows = 100;
const QString kPrefix = QStringLiteral("Kontrahent 0421"); // 10 of the 100,000

void fill(db::Database &database)
{
    bench::fillContractors(database, kContractors, kGroups, true, [](int i) { return i; });
}

// The fill goes in as a callback for the case where the file has yet to be built. Callers fetch
// the database through this function again instead of keeping a copy of their own.
db::Database &benchDatabase()
{
    return bench::openedDatabase(QStringLiteral("masterdata-100k.mdb"), fill);
}

// The window made, loaded and shown inside a frame already on the screen, as the program opens it.
template <typename Window>
void firstScreen(benchmark::State &state, const QString &prefix)
{
    // Called for its effect only: opening the file, or building its 100,000 rows on a first run,
    // happens before the loop and is not charged to the first iteration.
    benchDatabase();
    QWidget frame;
    frame.resize(1200, 700);
    frame.show();
    // Lets the frame's own showing and painting finish before the clock starts, so the loop pays
    // for the inner window alone.
    QApplication::processEvents();
    for (auto _ : state) {
        auto window = std::make_unique<Window>();
        // Qt::Widget makes the window an embedded child instead of a top-level one. setParent()
        // also hides a widget, which is why show() has to come later. The frame becomes its Qt
        // parent while the unique_ptr still deletes it first, and a deleted child takes itself off
        // its parent, so it is not deleted twice.
        window->setParent(&frame, Qt::Widget);
        // Typed before the opening, so that the first query already carries the prefix; set
        // afterwards, the plain list would be loaded first. queryOf() keeps the same order, which
        // keeps its SQL equal to what is shown here.
        window->bands()->txtNazwa->setText(prefix);
        // The two window classes name their opening differently. In a template, if constexpr drops
        // the branch not taken, so a class needs to have only the method it is opened with.
        if constexpr (std::is_same_v<Window, masterdata::karSWKON>)
            window->open(benchDatabase());
        else
            window->openOn(benchDatabase());
        window->show();
        // show() leaves layout and painting to the event loop; running the pending events here
        // puts that work inside the measured time.
        QApplication::processEvents();
        benchmark::DoNotOptimize(window->grid()->model()->rowCount());
        // Destroying the window is kept out of the figure, and it is done in each pass so that no
        // more than one window hangs in the frame at a time.
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

// The open window's first screen again after "Wybierz": the query run and the grid filled.
template <typename Window>
void refreshed(benchmark::State &state, const QString &prefix)
{
    // Everything up to the loop is preparation: one window is made, opened and painted once, and
    // the iterations reuse it. The difference from firstScreen() is therefore the cost of making
    // and opening a window.
    QWidget frame;
    frame.resize(1200, 700);
    auto window = std::make_unique<Window>();
    window->setParent(&frame, Qt::Widget);
    window->bands()->txtNazwa->setText(prefix);
    if constexpr (std::is_same_v<Window, masterdata::karSWKON>)
        window->open(benchDatabase());
    else
        window->openOn(benchDatabase());
    frame.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window->KarRefresh(false);
        // The repaint after the new query belongs to what the user waits for, so it is run inside
        // the timing.
        QApplication::processEvents();
        benchmark::DoNotOptimize(window->grid()->model()->rowCount());
    }
}

// Takes the SQL from a real window, so the raw and engine reads follow the window's query when
// that changes. The window is never shown and is gone on return; only the text survives. Callers
// pass the result as an argument, so this work ends before their timed loop begins.
template <typename Window>
QString queryOf(const QString &prefix)
{
    Window window;
    window.bands()->txtNazwa->setText(prefix);
    if constexpr (std::is_same_v<Window, masterdata::karSWKON>)
        window.open(benchDatabase());
    else
        window.openOn(benchDatabase());
    return window.currentQuery();
}

void rawFirstRows(benchmark::State &state, const QString &query)
{
    // Translated once, ahead of the loop: the raw figure leaves out the dialect translation, while
    // engineFirstRows() hands over the untranslated query in each iteration.
    const QByteArray sql = db::translateSql(query).toUtf8();
    sqlite3 *handle = benchDatabase().handle();
    for (auto _ : state)
        bench::readFirstRowsRaw(handle, sql, kScreenRows);
}

// The window's own data path without the window: the engine layer opens the query as the grid
// does and reads the first screen's values. This, not the window, is comparable to the raw read:
// a window's widgets cost more to make and lay out than the raw read takes.
void engineFirstRows(benchmark::State &state, const QString &query)
{
    db::Database &database = benchDatabase();
    for (auto _ : state) {
        db::Recordset rows = database.openRecordset(query, db::RecordsetType::Snapshot);
        // The result bounds the loop below, because a query may have fewer rows than a screen: the
        // prefix matches 10 contractors, so 10 rows are read and not 100.
        const qint64 available = rows.fetch(kScreenRows);
        for (qint64 r = 0; r < available; ++r)
            for (int c = 0; c < rows.fieldCount(); ++c)
                benchmark::DoNotOptimize(rows.valueAt(r, c));
        // Closed inside the loop, so the cost of ending the query counts and the next iteration
        // opens it afresh.
        rows.close();
    }
}

void BM_Register_Window(benchmark::State &state)
{
    firstScreen<masterdata::karSWKON>(state, {});
}
void BM_Register_RawSqlite(benchmark::State &state)
{
    rawFirstRows(state, queryOf<masterdata::karSWKON>({}));
}
void BM_RegisterPrefix_Window(benchmark::State &state)
{
    firstScreen<masterdata::karSWKON>(state, kPrefix);
}
void BM_RegisterPrefix_RawSqlite(benchmark::State &state)
{
    rawFirstRows(state, queryOf<masterdata::karSWKON>(kPrefix));
}
void BM_RegisterRefresh_Window(benchmark::State &state)
{
    refreshed<masterdata::karSWKON>(state, {});
}
void BM_RegisterPrefixRefresh_Window(benchmark::State &state)
{
    refreshed<masterdata::karSWKON>(state, kPrefix);
}
void BM_PickerRefresh_Window(benchmark::State &state)
{
    refreshed<masterdata::dajSWKON>(state, {});
}
void BM_PickerPrefixRefresh_Window(benchmark::State &state)
{
    refreshed<masterdata::dajSWKON>(state, kPrefix);
}
void BM_Register_Engine(benchmark::State &state)
{
    engineFirstRows(state, queryOf<masterdata::karSWKON>({}));
}
void BM_RegisterPrefix_Engine(benchmark::State &state)
{
    engineFirstRows(state, queryOf<masterdata::karSWKON>(kPrefix));
}
void BM_Picker_Engine(benchmark::State &state)
{
    engineFirstRows(state, queryOf<masterdata::dajSWKON>({}));
}
void BM_PickerPrefix_Engine(benchmark::State &state)
{
    engineFirstRows(state, queryOf<masterdata::dajSWKON>(kPrefix));
}
void BM_Picker_Window(benchmark::State &state)
{
    firstScreen<masterdata::dajSWKON>(state, {});
}
void BM_Picker_RawSqlite(benchmark::State &state)
{
    rawFirstRows(state, queryOf<masterdata::dajSWKON>({}));
}
void BM_PickerPrefix_Window(benchmark::State &state)
{
    firstScreen<masterdata::dajSWKON>(state, kPrefix);
}
void BM_PickerPrefix_RawSqlite(benchmark::State &state)
{
    rawFirstRows(state, queryOf<masterdata::dajSWKON>(kPrefix));
}

// --- (b) a new contractor's save -----------------------------------------------------------------

QVariantMap newContractor(int i)
{
    // Starts with an empty string under each text column, so that the save gets the full set of
    // fields; the inserts that follow replace the value where a key is already there.
    QVariantMap typed;
    for (const QString &column : masterdata::contractorTextColumns())
        typed.insert(column, QString());
    // The counter goes into both the name and the number, since both are checked for duplicates: 7
    // gives "Nowy kontrahent 7" and "9997", which differ from those of the other passes.
    typed.insert(QStringLiteral("Nazwa"), QStringLiteral("Nowy kontrahent %1").arg(i));
    typed.insert(QStringLiteral("NumIde"), QStringLiteral("999%1").arg(i));
    typed.insert(QStringLiteral("Miejscowosc"), QStringLiteral("Kraków"));
    typed.insert(QStringLiteral("Aktywny"), true);
    // Reads the lowest group key from the database on each call, a query that must not fall into a
    // measured save.
    typed.insert(QStringLiteral("Indgko"),
                 benchDatabase()
                     .openRecordset(QStringLiteral("SELECT Min(Indgko) FROM swgko"), db::RecordsetType::Snapshot)
                     .value(0));
    typed.insert(QStringLiteral("Poziom"), 0);
    typed.insert(QStringLiteral("TerDni"), QStringLiteral("14"));
    typed.insert(QStringLiteral("TerPlat"), QStringLiteral("[data]"));
    return typed;
}

// Needed after each run and not just at the end: the library may call a benchmark function several
// times with growing iteration counts, and the counter restarts at 1 each time. Rows left behind
// would then be found by the duplicate look-ups, and the save would no longer be that of a new
// contractor.
void removeAdded()
{
    benchDatabase().execute(QStringLiteral("DELETE FROM swkon WHERE Indkon > ?"), {kContractors});
}

void BM_Save_Program(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        // Preparing the fields includes the group query, so the clock stops for it and runs for
        // saveContractor() alone.
        state.PauseTiming();
        const QVariantMap typed = newContractor(++i);
        state.ResumeTiming();
        // The callback answers yes to whatever it is asked, so the save never waits for a person.
        const masterdata::SaveResult result = masterdata::saveContractor(
            benchDatabase(), typed, 0, QStringLiteral("AD"), [](const QString &) { return true; });
        benchmark::DoNotOptimize(result.key);
    }
    removeAdded();
}

void BM_Save_RawSqlite(benchmark::State &state)
{
    sqlite3 *handle = benchDatabase().handle();
    // Only the group is taken from this map; contractor 0 is never saved, as the loop counts from
    // 1.
    const QVariant group = newContractor(0).value(QStringLiteral("Indgko"));
    // Written in the program's dialect and translated once. The four question marks are, in order,
    // the group, number, name and town; the binding indexes 1 to 4 below depend on that order.
    const QByteArray insertSql =
        db::translateSql(
            QStringLiteral(
                "INSERT INTO swkon (Symbol, Aktywny, Indgko, Poziom, Indfpl, SymIde, NumIde, Nazwa, Skrot, Kod, Miejscowosc, "
                "Ulica, Nrdomu, Bank, RachLk, RachBank, Rachunek, TerDni, TerPlat, NumZew, Telefon, Faks, Www, Email, Uwagi, "
                "Indoso, Datazap) VALUES (Null, -1, ?, 0, Null, Null, ?, ?, Null, Null, ?, Null, Null, Null, Null, Null, Null, "
                "14, '[data]', Null, Null, Null, Null, Null, Null, 'AD', 45000.5)"))
            .toUtf8();
    const QByteArray byNumber = db::translateSql(QStringLiteral("SELECT Indkon FROM swkon WHERE NumIde = ?")).toUtf8();
    const QByteArray byName = db::translateSql(QStringLiteral("SELECT Indkon FROM swkon WHERE Nazwa = ?")).toUtf8();
    int i = 0;
    for (auto _ : state) {
        ++i;
        // These byte arrays live to the end of the iteration, longer than the statements that use
        // them. That is what allows SQLITE_STATIC, with which SQLite keeps the pointer and makes
        // no copy.
        const QByteArray number = QStringLiteral("999%1").arg(i).toUtf8();
        const QByteArray name = QStringLiteral("Nowy kontrahent %1").arg(i).toUtf8();
        // Number first, then name. Each look-up is prepared, stepped once and finalized in every
        // pass, so the raw side pays for parsing too; one step is enough to learn whether a row
        // exists.
        for (const auto &[sql, value] : {std::pair{&byNumber, &number}, std::pair{&byName, &name}}) {
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare_v2(handle, sql->constData(), -1, &stmt, nullptr);
            sqlite3_bind_text(stmt, 1, value->constData(), -1, SQLITE_STATIC);
            benchmark::DoNotOptimize(sqlite3_step(stmt));
            sqlite3_finalize(stmt);
        }
        bench::exec(handle, "BEGIN");
        // First and last index are both i, which makes exactly one row.
        bench::insertRows(handle, insertSql.constData(), i, i, [&](sqlite3_stmt *insert, int) {
            sqlite3_bind_int(insert, 1, group.toInt());
            sqlite3_bind_text(insert, 2, number.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 3, name.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 4, "Kraków", -1, SQLITE_STATIC);
        });
        // The commit stays inside the timing, since making the row permanent is part of a save.
        bench::exec(handle, "COMMIT");
    }
    removeAdded();
}

} // namespace

BENCHMARK(BM_Register_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Register_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Register_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterPrefix_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterPrefix_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterPrefix_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterRefresh_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterPrefixRefresh_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Picker_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Picker_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Picker_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerPrefix_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerPrefix_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerPrefix_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerRefresh_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerPrefixRefresh_Window)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save_RawSqlite)->Unit(benchmark::kMillisecond);

// Windows need an application; they run offscreen, with a registry and folders of their own.
int main(int argc, char **argv)
{
    bench::WindowProfile profile(argc, argv);
    shell::KolorTlaOdczyt();
    bench::signInAdministrator();
    return bench::runRecorded(argc, argv);
}
