// The products' bulk price change over 100,000 products next to a raw SQLite transaction that reads
// the same prices, computes the same new ones and writes them through one prepared statement; and
// the import of 30,000 contractors next to the raw transaction inserting the same rows through one
// prepared statement. Before them, the plan of the import's external-number look-up must name the
// index. The database is built once into $VENDRO_BENCH_DIR (default /tmp/vendro-bench).
#include "masterdata/BulkChanges.h"
#include "masterdata/TextImport.h"
#include "platform/db/Db.h"
#include "platform/sqldialect/Translation.h"
#include "platform/numbers/Currency.h"

#include <QHash>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace {

// A change of the product or group count doesn't reach a database already prepared: the mark
// beside the file names its structure, not these sizes.
constexpr int kProducts = 100000;
// These rows live only in memory; fill() stores no contractors, so each import starts from an
// empty swkon.
constexpr int kContractors = 30000;
constexpr int kGroups = 20;

// Gives 0 when there is no row, when the statement cannot be prepared, and for a NULL, as Max()
// gives over an empty table.
qint64 firstValue(sqlite3 *handle, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
    const qint64 value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return value;
}

// Runs in one transaction, which insertRows() and fillProductDictionaries() leave to the caller.
// The dictionaries come first because each product row looks up its group among them.
void fill(db::Database &database)
{
    sqlite3 *handle = database.handle();
    bench::exec(handle, "BEGIN");
    bench::fillProductDictionaries(handle, kGroups);
    // Contractor groups, apart from the product groups above: firstContractorGroup() takes the
    // lowest of them for the import.
    for (int g = 1; g <= kGroups; ++g)
        bench::exec(handle,
                    QStringLiteral("INSERT INTO swgko (Nazwa) VALUES ('Grupa %1')").arg(g).toUtf8().constData());
    // BM_PriceChange_RawSqlite repeats 5, 10 and 15 as constants, so a change here must be made
    // there too.
    bench::exec(handle, "INSERT INTO swgrb (nazwa, rabat1, rabat2, rabat3) VALUES ('Hurtowa', 5, 10, 15)");
    const qint64 discountGroup = firstValue(handle, "SELECT Max(Indgrb) FROM swgrb");
    // The group key is the lowest Indgpr plus 0 to 19, so the keys must be consecutive: product 1
    // gets the lowest plus 1, product 20 the lowest itself.
    bench::insertRows(handle,
                      "INSERT INTO swpro (Symbol, Aktywny, Indgpr, Indjed, Indvat, Indgrb, Nazwa, Cenazak, Cenanet, "
                      "Cenanet1, Cenanet2, Cenanet3, Rysunek, Indoso, Datazap) VALUES (?1, -1, (SELECT Min(Indgpr) "
                      "FROM swgpr) + ?2, 'szt', '23', ?3, ?4, ?5, ?6, ?7, ?8, ?9, '', 'AD', 45000)",
                      1, kProducts, [discountGroup](sqlite3_stmt *insert, int i) {
                          const QByteArray symbol = QByteArray("P") + QByteArray::number(i);
                          const QByteArray name = QStringLiteral("Produkt %1").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
                          // Spreads the prices from 10 to 378.52 in steps of 0.37: product 1 costs
                          // 10.37, product 996 costs 378.52 and product 997 is back at 10.
                          const double net = 10 + (i % 997) * 0.37;
                          sqlite3_bind_text(insert, 1, symbol.constData(), -1, SQLITE_TRANSIENT);
                          sqlite3_bind_int(insert, 2, i % kGroups);
                          // Even products belong to the discount group and odd ones to none, so a
                          // price change meets both cases equally often.
                          if (i % 2 == 0)
                              sqlite3_bind_int64(insert, 3, discountGroup);
                          else
                              sqlite3_bind_null(insert, 3);
                          sqlite3_bind_text(insert, 4, name.constData(), -1, SQLITE_TRANSIENT);
                          sqlite3_bind_double(insert, 5, net * 0.8);
                          sqlite3_bind_double(insert, 6, net);
                          for (int level = 0; level < 3; ++level)
                              sqlite3_bind_double(insert, 7 + level, net);
                      });
    bench::exec(handle, "COMMIT");
}

db::Database &benchDatabase()
{
    return bench::openedDatabase(QStringLiteral("bulk-changes.mdb"), fill);
}

// Up and down by turns, so that the prices stay where they were over the runs.
num::Currency nextPercent()
{
    // One static serves both price benchmarks, so the turns carry on from one to the other: the
    // first call gives 10, the second -10.
    static bool up = false;
    up = !up;
    return num::Currency::fromUnits(up ? 10 : -10);
}

// ---- The price change ------------------------------------------------------------------------------

void BM_PriceChange_Program(benchmark::State &state)
{
    // Taken before the loop, so that opening the database stays out of the measured time.
    db::Database &database = benchDatabase();
    for (auto _ : state) {
        const masterdata::PriceChange change{masterdata::PriceFormula::SalesFromSales, nextPercent(), {}, {}};
        if (!masterdata::changePrices(database, change))
            state.SkipWithError("a product was refused");
    }
}

// Keeps a missing price apart from a price of zero: sqlite3_column_double() would read NULL as 0.
std::optional<num::Currency> columnAmount(sqlite3_stmt *stmt, int column)
{
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL)
        return std::nullopt;
    return num::Currency::fromDouble(sqlite3_column_double(stmt, column));
}

void bindAmount(sqlite3_stmt *stmt, int index, const std::optional<num::Currency> &amount)
{
    // NULL has to be bound explicitly: sqlite3_reset() keeps the old bindings, so a skipped one
    // would write the previous product's price into this row.
    if (amount)
        sqlite3_bind_double(stmt, index, amount->toDouble());
    else
        sqlite3_bind_null(stmt, index);
}

void BM_PriceChange_RawSqlite(benchmark::State &state)
{
    sqlite3 *handle = benchDatabase().handle();
    const QByteArray read =
        db::translateSql(QStringLiteral("SELECT Indpro, Cenanet, Indgrb, Indgpr, Indjed, Indvat FROM swpro")).toUtf8();
    const QByteArray write =
        db::translateSql(
            QStringLiteral("UPDATE swpro SET Cenanet = ?, Cenanet1 = ?, Cenanet2 = ?, Cenanet3 = ? WHERE Indpro = ?"))
            .toUtf8();
    const num::Currency hundred = num::Currency::fromUnits(100);
    for (auto _ : state) {
        const num::Currency percent = nextPercent();
        QHash<qint64, std::array<num::Currency, 3>> discounts;
        // One transaction holds all the updates; without it each UPDATE would commit by itself and
        // the commits would outweigh the work compared.
        bench::exec(handle, "BEGIN");
        sqlite3_stmt *rows = nullptr;
        sqlite3_stmt *update = nullptr;
        // Both statements are prepared and finalized within each iteration, so that cost is part
        // of the raw time.
        sqlite3_prepare_v2(handle, read.constData(), -1, &rows, nullptr);
        sqlite3_prepare_v2(handle, write.constData(), -1, &update, nullptr);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            std::optional<num::Currency> net = columnAmount(rows, 1);
            // With 10 percent a net price of 20 becomes 20 * 110 / 100 = 22; with -10 the factor
            // is 90. A product without a price keeps none.
            if (net)
                net = num::Currency::mulDiv(*net, hundred + percent, hundred, num::Rounding::HalfEven);
            bindAmount(update, 1, net);
            const bool grouped = sqlite3_column_type(rows, 2) != SQLITE_NULL;
            std::array<num::Currency, 3> levels{};
            if (grouped) {
                const qint64 group = sqlite3_column_int64(rows, 2);
                // The discounts are looked up by group once an iteration and then reused, the
                // values being those fill() stored.
                if (!discounts.contains(group))
                    discounts.insert(group, {num::Currency::fromUnits(5), num::Currency::fromUnits(10),
                                             num::Currency::fromUnits(15)});
                levels = discounts.value(group);
            }
            // The three levels start from the net price already changed: 22 gives 22 * 95 / 100 =
            // 20.9, then 19.8 and 18.7. Without a net price all three are written as NULL.
            for (int level = 0; level < 3; ++level) {
                std::optional<num::Currency> price;
                if (net)
                    price =
                        num::Currency::mulDiv(*net, hundred - levels[size_t(level)], hundred, num::Rounding::HalfEven);
                bindAmount(update, 2 + level, price);
            }
            sqlite3_bind_int64(update, 5, sqlite3_column_int64(rows, 0));
            if (sqlite3_step(update) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(handle));
            // The statement must be reset before the next product, as SQLite refuses new bindings
            // on one that has been stepped and not reset.
            sqlite3_reset(update);
        }
        sqlite3_finalize(update);
        sqlite3_finalize(rows);
        bench::exec(handle, "COMMIT");
    }
}

// ---- The import -----------------------------------------------------------------------------------

QList<QStringList> importedContractors()
{
    // The 17 cells go by position, in the order of the first 17 columns of the raw INSERT, so a
    // cell moved here must move there too. The identification number is 525 and seven digits,
    // 5250000001 for the first row, and the external number differs in every row.
    QList<QStringList> rows;
    for (int i = 1; i <= kContractors; ++i)
        rows << QStringList{QStringLiteral("Importowany %1 Sp. z o.o.").arg(i),
                            QStringLiteral("Imp %1").arg(i),
                            QStringLiteral("I%1").arg(i),
                            QStringLiteral("00-950"),
                            QStringLiteral("Warszawa"),
                            QStringLiteral("Długa"),
                            QStringLiteral("7"),
                            QStringLiteral("525%1").arg(i, 7, 10, QLatin1Char('0')),
                            QStringLiteral("22 600 00 00"),
                            QString(),
                            QStringLiteral("Bank"),
                            QStringLiteral("12 3456"),
                            QStringLiteral("14"),
                            QStringLiteral("biuro@firma.pl"),
                            QStringLiteral("www.firma.pl"),
                            QString(),
                            QStringLiteral("ZEW-%1").arg(i)};
    return rows;
}

qint32 firstContractorGroup()
{
    return benchDatabase()
        .openRecordset(QStringLiteral("SELECT Min(Indgko) FROM swgko"), db::RecordsetType::Snapshot)
        .value(0)
        .toInt();
}

// Empties the whole table, which is right only because fill() puts no contractors there. It also
// leaves the kept database ready for the next run.
void removeImported()
{
    benchDatabase().execute(QStringLiteral("DELETE FROM swkon"));
}

void BM_ImportContractors_Program(benchmark::State &state)
{
    const QList<QStringList> rows = importedContractors();
    // The group, an empty value and "NIP" are also what the raw INSERT writes into Indgko, Indfpl
    // and SymIde.
    const QVariantList parameters{firstContractorGroup(), QVariant(), QStringLiteral("NIP")};
    for (auto _ : state) {
        if (!masterdata::writeImport(benchDatabase(), masterdata::ImportTable::Contractors, rows, parameters, false,
                                     QStringLiteral("AD")))
            state.SkipWithError("the import failed");
        // The clock stands still while the rows are removed; left in place, they would make the
        // next iteration import into a table already filled.
        state.PauseTiming();
        removeImported();
        state.ResumeTiming();
    }
}

void BM_ImportContractors_RawSqlite(benchmark::State &state)
{
    const QList<QStringList> rows = importedContractors();
    const int group = firstContractorGroup();
    sqlite3 *handle = benchDatabase().handle();
    const QByteArray insertSql =
        db::translateSql(
            QStringLiteral(
                "INSERT INTO swkon (Nazwa, Skrot, Symbol, Kod, Miejscowosc, Ulica, Nrdomu, NumIde, Telefon, Faks, Bank, "
                "Rachunek, TerDni, Email, Www, Uwagi, NumZew, Indgko, Indfpl, SymIde, Aktywny, TerPlat, Indoso, Datazap) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, Null, 'NIP', -1, '[data]', 'AD', ?)"))
            .toUtf8();
    for (auto _ : state) {
        bench::exec(handle, "BEGIN");
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(handle, insertSql.constData(), -1, &insert, nullptr);
        const double moment = 45000.5;
        for (const QStringList &cells : rows) {
            for (int i = 0; i < 17; ++i) {
                // Cell 12, the days in TerDni, is bound as an integer and the others as text.
                // Cells count from 0 and parameters from 1, hence parameter 13.
                if (i == 12) {
                    sqlite3_bind_int(insert, 13, cells.at(i).toInt());
                    continue;
                }
                const QByteArray text = cells.at(i).toUtf8();
                // SQLite must copy the text, since the QByteArray is gone before the row is
                // stepped. An empty cell is stored as empty text, not as NULL.
                sqlite3_bind_text(insert, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
            sqlite3_bind_int(insert, 18, group);
            sqlite3_bind_double(insert, 19, moment);
            if (sqlite3_step(insert) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(handle));
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        bench::exec(handle, "COMMIT");
        state.PauseTiming();
        removeImported();
        state.ResumeTiming();
    }
}

// The simulation asks once per line whether a contractor has the external number: by the index.
bool externalNumberLookUpUsesTheIndex()
{
    // Only the query goes through the translation; the prefix is added afterwards. The parameter
    // can stay unbound, as the query is planned and not run.
    const QByteArray sql =
        ("EXPLAIN QUERY PLAN " + db::translateSql(QStringLiteral("SELECT Indkon FROM swkon WHERE NumZew = ?")))
            .toUtf8();
    sqlite3_stmt *plan = nullptr;
    sqlite3_prepare_v2(benchDatabase().handle(), sql.constData(), -1, &plan, nullptr);
    bool byIndex = false;
    while (sqlite3_step(plan) == SQLITE_ROW) {
        const char *detail = reinterpret_cast<const char *>(sqlite3_column_text(plan, 3));
        std::printf("external-number look-up: %s\n", detail);
        // A plan line such as "SEARCH swkon USING INDEX ..." passes. A "SCAN" does not, even over
        // an index, because it still visits every entry. No plan lines at all also count as a
        // failure.
        byIndex = byIndex || (QByteArray(detail).startsWith("SEARCH") && QByteArray(detail).contains("INDEX"));
    }
    sqlite3_finalize(plan);
    std::fflush(stdout);
    return byIndex;
}

} // namespace

BENCHMARK(BM_PriceChange_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PriceChange_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportContractors_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportContractors_RawSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    bench::WindowProfile profile(argc, argv);
    bench::signInAdministrator();
    // Being the first to ask for the database, this check also builds or opens it before any
    // benchmark is timed.
    if (!externalNumberLookUpUsesTheIndex()) {
        std::fprintf(stderr, "the external-number look-up reads the whole table\n");
        return 1;
    }
    return bench::runRecorded(argc, argv);
}
