// A sales document's save, checks and transaction included, for a 50-line invoice and a 50-line
// correction, beside the same rows written in one raw SQLite transaction with prepared statements.
// The register holds 1,000 documents of 2024 so the number and date look-ups see a real register;
// each saved document is deleted again outside the timing. The database is built once into
// $VENDRO_BENCH_DIR (default /tmp/vendro-bench) and reused.
#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "platform/db/Db.h"
#include "platform/numbers/DayNumber.h"
#include "platform/ui/Script.h"
#include "sales/SaveDocument.h"

#include "BenchSupport.h"
#include "DocumentSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kDocuments = 1000;
constexpr int kLines = 50;
const QDate kIssued(2024, 12, 30);

void fill(db::Database &database)
{
    sqlite3 *handle = database.handle();
    bench::exec(handle, "BEGIN");
    bench::fillDocumentDictionaries(handle, 2024, 2024);
    bench::addSalesRegister(handle, QStringLiteral("Sprzedaż"), false);
    bench::insertRows(handle,
                      "INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok, Indkon, WartBrutto) "
                      "VALUES (1, 'FVAT', ?1, ?2, ?3, 2024, 1, 123)",
                      0, kDocuments - 1, [](sqlite3_stmt *header, int i) {
                          const QDate day = QDate(2024, 1, 1).addDays(i * 360 / kDocuments);
                          const QByteArray number = bench::monthlyNumber(i + 1, day);
                          sqlite3_bind_text(header, 1, number.constData(), -1, SQLITE_TRANSIENT);
                          sqlite3_bind_double(header, 2, num::toDayNumber(day));
                          sqlite3_bind_int(header, 3, day.month());
                      });
    bench::exec(handle, "COMMIT");
}

void connectBenchDatabase()
{
    bench::connectProgramFile(bench::preparedDatabase(QStringLiteral("sprzedaz-1k.mdb"), fill));
    bench::useSalesRegister(1, QStringLiteral("Sprzedaż"));
}

sales::SalesDocument document(bool correction)
{
    // The number as the editor proposes it; taken again when stored.
    sales::SalesDocument d =
        bench::newInvoice(QStringLiteral("1001/12/2024"), kIssued, QStringLiteral("13.01.2025"), kLines);
    if (correction) {
        d.kind = QStringLiteral("KFVAT");
        d.linesBefore = d.lines;
        d.correctedKind = QStringLiteral("FVAT");
        d.correctedNumber = QStringLiteral("1/01/2024");
        d.correctedDate = QDate(2024, 1, 1);
        d.remarks = QStringLiteral("Powód korekty: zwrot");
    }
    return d;
}

void removeSaved()
{
    connection::BaseCurrent().execute(QStringLiteral("DELETE FROM fapoz"));
    connection::BaseCurrent().execute(QStringLiteral("DELETE FROM fadok WHERE Datawyst = ?"), {kIssued});
}

void programSave(benchmark::State &state, bool correction)
{
    connectBenchDatabase();
    const sales::SalesDocument d = document(correction);
    for (auto _ : state) {
        if (!bench::saveInvoice(state, connection::BaseCurrent(), d).stored())
            break;
        state.PauseTiming();
        removeSaved();
        state.ResumeTiming();
    }
}

// The statements are prepared within each save, as a program without a statement cache does.
void rawSave(benchmark::State &state, bool correction)
{
    connectBenchDatabase();
    sqlite3 *handle = connection::BaseCurrent().handle();
    const QByteArray kind = correction ? "KFVAT" : "FVAT";
    for (auto _ : state) {
        bench::RawInvoice(handle, "1001/12/2024", kIssued, "13.01.2025").write(kind, kLines, correction);
        state.PauseTiming();
        removeSaved();
        state.ResumeTiming();
    }
}

void BM_Invoice50_Program(benchmark::State &state)
{
    programSave(state, false);
}
void BM_Invoice50_RawSqlite(benchmark::State &state)
{
    rawSave(state, false);
}
void BM_Correction50_Program(benchmark::State &state)
{
    programSave(state, true);
}
void BM_Correction50_RawSqlite(benchmark::State &state)
{
    rawSave(state, true);
}

} // namespace

BENCHMARK(BM_Invoice50_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Invoice50_RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Correction50_Program)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Correction50_RawSqlite)->Unit(benchmark::kMillisecond);

// The save asks through the ui layer and reads the registry; both run offscreen in a profile of
// their own.
int main(int argc, char **argv)
{
    bench::WindowProfile profile(argc, argv);
    connection::InstallDatabaseLink();
    bench::signInAdministrator();
    // A question would mean the documents are not what they should be; it is told, never shown.
    ui::Script script([](const QString &problem) { fprintf(stderr, "asked: %s\n", qPrintable(problem)); });
    return bench::runRecorded(argc, argv);
}
