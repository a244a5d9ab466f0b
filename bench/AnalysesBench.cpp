// The yearly summaries over 100,000 sales and 100,000 purchase documents spread over five years,
// computed without a window: the twelve-month balance of kind "B" (two statements grouped by month)
// and the purchases by payment form (its key and data statements), each next to one hand-written
// aggregate statement giving the same figures, read straight from SQLite. The database is built
// once into $VENDRO_BENCH_DIR (default /tmp/vendro-bench).
#include "platform/locale/NumericLocale.h"
#include "analyses/YearlySummary.h"
#include "platform/db/Db.h"

#include "BenchSupport.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kDocuments = 100000;
constexpr int kYear = 2022;

void insertDocuments(sqlite3 *handle, const char *sql)
{
    bench::insertRows(handle, sql, 1, kDocuments, [](sqlite3_stmt *insert, int i) {
        // Five years of documents, every month; amounts with four decimals now and then.
        const int year = 2020 + i % 5;
        const int month = 1 + (i / 5) % 12;
        const double net = (i % 9973) / 4.0 + (i % 7) * 0.0001;
        const QByteArray number = QByteArray::number(i) + '/' + QByteArray::number(year);
        sqlite3_bind_text(insert, 1, number.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, month);
        sqlite3_bind_int(insert, 3, year);
        sqlite3_bind_double(insert, 4, net);
        sqlite3_bind_double(insert, 5, net * 0.23);
        sqlite3_bind_double(insert, 6, net * 1.23);
        sqlite3_bind_int(insert, 7, i % 3); // 0: no payment form
        sqlite3_bind_int(insert, 8, i % 50 == 0 ? 1 : 0);
    });
}

void fill(db::Database &database)
{
    sqlite3 *handle = database.handle();
    bench::exec(handle, "BEGIN");
    // One sales document in fifty is a pro forma, left out of the sales.
    insertDocuments(handle, "INSERT INTO fadok (Indrsp, Numer, Miesiac, Rok, WartNetto, WartVAT, WartBrutto, Indfpl, "
                            "Inddok, Datawyst) VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6, "
                            "NullIf(?7, 0), CASE ?8 WHEN 1 THEN 'FPRO' ELSE 'FVAT' END, 45000)");
    insertDocuments(handle, "INSERT INTO zadok (Indrza, Numer, Miesiac, Rok, WartNetto, WartVAT, WartBrutto, Indfpl, "
                            "RejVAT, MiesVAT, RokVAT, Inddok, Data) VALUES (1, ?1, ?2, "
                            "?3, ?4, ?5, ?6, NullIf(?7, 0), -1 * (1 - ?8), ?2, ?3, 'FZ', 45000)");
    bench::exec(handle, "COMMIT");
}

db::Database &benchDatabase()
{
    return bench::openedDatabase(QStringLiteral("analyses-100k.mdb"), fill);
}

analyses::YearlyChoice choice(const char *kind, const char *grouping)
{
    return {QString::fromLatin1(kind), QString(), QString::fromLatin1(grouping), QString(), kYear, QStringLiteral("B")};
}

void program(benchmark::State &state, const char *kind, const char *grouping)
{
    benchDatabase();
    for (auto _ : state) {
        const std::optional<analyses::YearlyResult> result =
            analyses::ZestawienieMiesiace(benchDatabase(), choice(kind, grouping));
        if (!result || result->series.isEmpty())
            state.SkipWithError("no summary");
        benchmark::DoNotOptimize(result->rows.size());
    }
}

// Every row of the statement read as a program reads sums.
void raw(benchmark::State &state, const char *sql)
{
    sqlite3 *handle = benchDatabase().handle();
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(sqlite3_column_double(stmt, c));
        sqlite3_finalize(stmt);
    }
}

void BM_YearlyBalance_Program(benchmark::State &state)
{
    program(state, "B", "O");
}
void BM_YearlyBalance_RawSqlite(benchmark::State &state)
{
    raw(state, "SELECT m, sum(s), sum(z) FROM (SELECT Miesiac AS m, WartNetto AS s, 0 AS z FROM fadok "
               "WHERE Inddok <> 'SPROF' AND Inddok <> 'FPRO' AND Rok = 2022 "
               "UNION ALL SELECT Miesiac, 0, WartNetto FROM zadok WHERE Rok = 2022) GROUP BY m");
}
void BM_PurchasesByPaymentForm_Program(benchmark::State &state)
{
    program(state, "Z", "F");
}
const char *const kByPaymentForm =
    "SELECT zadok.Miesiac, zadok.Indfpl, swfpl.Nazwa, sum(zadok.WartNetto), sum(zadok.WartVAT), sum(zadok.WartBrutto) "
    "FROM zadok LEFT JOIN swfpl ON zadok.Indfpl = swfpl.Indfpl WHERE %1 GROUP BY zadok.Miesiac, zadok.Indfpl, swfpl.Nazwa";
// The statement as written by hand: the engine reads the year through the period index.
void BM_PurchasesByPaymentForm_RawSqlite(benchmark::State &state)
{
    raw(state, QString::fromLatin1(kByPaymentForm).arg(QLatin1String("zadok.Rok = 2022")).toUtf8().constData());
}
// The same in one pass over the table, as the program reads a year; the breakdown's second
// statement (its keys) makes a second pass.
void BM_PurchasesByPaymentForm_RawSqliteOnePass(benchmark::State &state)
{
    raw(state, QString::fromLatin1(kByPaymentForm).arg(QLatin1String("zadok.Rok - 0 = 2022")).toUtf8().constData());
}

} // namespace

BENCHMARK(BM_YearlyBalance_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearlyBalance_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PurchasesByPaymentForm_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PurchasesByPaymentForm_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PurchasesByPaymentForm_RawSqliteOnePass)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    loc::keepCNumbers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
