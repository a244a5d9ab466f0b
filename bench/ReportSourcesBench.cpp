// The record source of the report of sales by documents over 10,000 documents: the statement the
// print dialog builds (no rows chosen) opened and read to the end through the engine layer, next to
// the same statement as the layer translates it, run on the raw connection, each column taken as a
// text or a number. At the end the program prints the ratio of the medians and fails when the layer
// took more than 2.0 times as long.
//
// The layer gives more than the raw read: a snapshot keeps the rows it has read, and each value
// comes out as the program's type (money, dates, yes/no). Counted in instructions (callgrind) that
// is 354 M against 255 M for the 10,000 rows of 29 columns (1.4x), about 340 instructions a value;
// the processor time is 1.7 to 1.8 times the raw read's, the kept rows' memory costing more than
// their instructions. The database is built once into $VENDRO_BENCH_DIR (default /tmp/vendro-bench).
#include "platform/locale/NumericLocale.h"
#include "platform/db/Connection.h"
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"
#include "platform/numbers/DayNumber.h"
#include "reports/RepSqlReports.h"

#include "BenchSupport.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int kDocuments = 10000;
constexpr double kMaxRatio = 2.0;

void fill(db::Database &database)
{
    database.execute(QStringLiteral("INSERT INTO swfpl (Nazwa) VALUES ('Przelew')"));
    database.execute(QStringLiteral("INSERT INTO swgko (Nazwa) VALUES ('Odbiorcy')"));
    db::Transaction transaction(database);
    for (int i = 1; i <= 100; ++i)
        database.execute(QStringLiteral("INSERT INTO swkon (Indgko, Symbol, Nazwa, Aktywny) VALUES (1, ?, ?, -1)"),
                         {QStringLiteral("K%1").arg(i), QStringLiteral("Kontrahent %1").arg(i)});
    database.execute(QStringLiteral("INSERT INTO swrsp (Nazwa, Oznaczenie) VALUES ('Sprzedaż', 'S')"));
    transaction.commit();

    sqlite3 *handle = database.handle();
    bench::exec(handle, "BEGIN");
    sqlite3_stmt *header = nullptr;
    sqlite3_prepare_v2(handle,
                       "INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Datasprz, Indkon, Nazkon, Adrkon, "
                       "WartNetto, WartVAT, WartBrutto, Zaplacono, TerDni, TerData, Indfpl, Miesiac, Rok, Indoso, "
                       "Wskzam) VALUES (1, 'FVAT', ?1, ?2, ?2, ?3, 'Kontrahent', 'Kraków, ul. Długa 1', 100, 23, 123, "
                       "?4, 14, ?2 + 14, 1, ?5, ?6, 'AD', 0)",
                       -1, &header, nullptr);
    for (int i = 1; i <= kDocuments; ++i) {
        const QDate issued = bench::documentDay(i);
        const QByteArray number = bench::documentNumber(i);
        sqlite3_bind_text(header, 1, number.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(header, 2, num::toDayNumber(issued));
        sqlite3_bind_int(header, 3, 1 + i % 100);
        sqlite3_bind_int(header, 4, i % 3 == 0 ? 123 : 0);
        sqlite3_bind_int(header, 5, issued.month());
        sqlite3_bind_int(header, 6, issued.year());
        if (sqlite3_step(header) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(handle));
        sqlite3_reset(header);
    }
    sqlite3_finalize(header);
    bench::exec(handle, "COMMIT");
}

db::Database &benchDatabase()
{
    return bench::openedDatabase(QStringLiteral("raport-sprzedaz-10k.mdb"), fill);
}

// The statement of the report of sales by documents with no parameter row chosen.
QString salesByDocuments()
{
    reports::PrintJob job;
    job.szablon = QStringLiteral("rapFADOK1");
    job.request.MasSzab = QStringLiteral("SPDOK");
    QString sql;
    QString filter;
    if (!reports::parameterReport(job, sql, filter))
        throw std::runtime_error("no statement for the sales by documents");
    return sql;
}

void BM_SalesByDocuments_Layer(benchmark::State &state)
{
    db::Database &database = benchDatabase();
    const QString sql = salesByDocuments();
    for (auto _ : state) {
        db::Recordset rows = database.openRecordset(sql, db::RecordsetType::Snapshot);
        const int columns = rows.fieldCount();
        int read = 0;
        for (; !rows.eof(); rows.moveNext(), ++read)
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(rows.value(c));
        if (read != kDocuments)
            state.SkipWithError("not every document was read");
    }
}

void BM_SalesByDocuments_Raw(benchmark::State &state)
{
    db::Database &database = benchDatabase();
    const QByteArray sql = database.connection()->translate(salesByDocuments()).toUtf8();
    for (auto _ : state)
        bench::readFirstRowsRaw(database.handle(), sql, INT_MAX);
}

BENCHMARK(BM_SalesByDocuments_Layer)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SalesByDocuments_Raw)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

// The sides run alternately (random interleaving of repetitions), so that a busy machine weighs on
// both alike.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    loc::keepCNumbers();
    return bench::runAlternately(argc, argv, [](const bench::RatioReporter &reporter) {
        return reporter.ratio("BM_SalesByDocuments_Layer", "BM_SalesByDocuments_Raw",
                              "sales by documents, layer / raw SQLite", kMaxRatio);
    });
}
