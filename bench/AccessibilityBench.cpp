// Sorting the contractors register of 20,000 rows by a header click, as a screen reader's user
// does it: with accessibility off, and with it on (an update observer installed and accessibility
// made active in-process, which is what a screen reader's bridge does). Each sort runs the query
// again and resets the grid: with accessibility on it must cost no work per cell, so the two stay
// within 2x of each other. The database is built once into $VENDRO_BENCH_DIR (default
// /tmp/vendro-bench).
#include "masterdata/karSWKON.h"
#include "shell/Settings.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

constexpr int kContractors = 20000;

void fill(db::Database &database)
{
    sqlite3 *handle = database.handle();
    bench::exec(handle, "BEGIN");
    bench::exec(handle, "INSERT INTO swgko (Nazwa) VALUES ('Grupa 1')");
    bench::insertRows(
        handle,
        "INSERT INTO swkon (Symbol, Aktywny, Indgko, Poziom, SymIde, NumIde, Nazwa, Kod, Miejscowosc, Ulica, Nrdomu, "
        "TerDni, TerPlat, Telefon, Indoso, Datazap) VALUES (?1, -1, (SELECT Min(Indgko) FROM swgko), 0, 'NIP', ?2, "
        "?3, '00-950', 'Warszawa', 'Długa', '7', 14, '[data]', '22 600 00 00', 'AD', 45000)",
        1, kContractors, [](sqlite3_stmt *insert, int i) {
            const QByteArray symbol = QByteArray("K") + QByteArray::number(i);
            const QByteArray number = QByteArray::number(5250000000LL + i * 7919LL % 999999);
            const QByteArray name = QStringLiteral("Kontrahent %1 Sp. z o.o.").arg((i * 7919) % kContractors, 6, 10, QLatin1Char('0')).toUtf8();
            sqlite3_bind_text(insert, 1, symbol.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, number.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, name.constData(), -1, SQLITE_TRANSIENT);
        });
    bench::exec(handle, "COMMIT");
}

db::Database &benchDatabase()
{
    return bench::openedDatabase(QStringLiteral("contractors-20k.mdb"), fill);
}

// What a screen reader's bridge does with each event: it asks for the object the event is about.
void observe(QAccessibleEvent *event)
{
    if (QAccessibleInterface *face = event->accessibleInterface())
        benchmark::DoNotOptimize(face->role());
}

void sortRegister(benchmark::State &state, bool accessible)
{
    benchDatabase();
    if (accessible) {
        QAccessible::installUpdateHandler(observe);
        QAccessible::setActive(true);
    }
    QWidget frame;
    frame.resize(1200, 700);
    auto window = std::make_unique<masterdata::karSWKON>();
    window->setParent(&frame, Qt::Widget);
    window->open(benchDatabase());
    frame.show();
    QApplication::processEvents();
    QHeaderView *header = window->grid()->horizontalHeader();
    int column = 1;
    for (auto _ : state) {
        emit header->sectionClicked(column); // the name, then the symbol, each time the other way round
        column = column == 1 ? 2 : 1;
        QApplication::processEvents();
        benchmark::DoNotOptimize(window->grid()->model()->rowCount());
    }
    window.reset();
    if (accessible) {
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(nullptr);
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

} // namespace

BENCHMARK(BM_SortContractors_AccessibilityOff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortContractors_AccessibilityOn)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    bench::WindowProfile profile(argc, argv);
    shell::KolorTlaOdczyt();
    bench::signInAdministrator();
    return bench::runRecorded(argc, argv);
}
