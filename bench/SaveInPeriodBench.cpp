// A 50-line invoice saved into a monthly numbered register whose month already holds 10,000
// documents, beside the same save into a register whose month holds 100, and beside the same save
// made straight on SQLite by a program that keeps its prepared statements (bench::RawInvoice: the
// statements the save runs, with its values); a 5-line invoice beside its raw save too. The number
// of a save is the next one of its month, so the register's last number is read on every save; it
// must come from an index, not from the month's documents. Each saved document is deleted again
// outside the timing. Both sides of a comparison save in each iteration, taking turns in going
// first, and the median of their ratios over the repetitions is compared:
//   10,000 in the month / 100 in the month  at most 1.2
//   100 in the month / raw SQLite           at most 2.5 for 50 lines, 2.8 for 5
//   50-line save / raw SQLite in instructions at most 1.5, 5-line at most 2.0
// The instructions are counted by callgrind in the save alone, once warm (the benchmark runs itself
// under valgrind, a few saves and many). Measured 7.3 M against 5.35 M for 50 lines (1.36x) and
// 1.3 M against 0.73 M for 5 (1.8x). The rows themselves cost the same; the rest is the
// engine's work for each statement (the translation and statement caches looked up by the
// statement's text, the values bound from their own types), the checks' reads made as recordsets,
// and the row writer, which weighs most where the lines are few. The processor time adds what the
// instructions do not show (the caches the checks' reads leave warm or cold); its limits are what
// the save costs with the engine as it stands.
// The database is built once into $VENDRO_BENCH_DIR (default /tmp/vendro-bench) and reused.
#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "platform/db/Db.h"
#include "platform/numbers/DayNumber.h"
#include "platform/ui/Script.h"
#include "sales/SaveDocument.h"
#include "shell/ErrorReport.h"

#include "BenchSupport.h"
#include "DocumentSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <optional>

namespace {

constexpr int kSmall = 1; // register with 100 documents in December 2024
constexpr int kLarge = 2; // register with 10,000
const QDate kIssued(2024, 12, 31);

void fillRegister(sqlite3 *handle, int reg, int documents)
{
    bench::insertRows(handle,
                      "INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok, Indkon, WartBrutto) "
                      "VALUES (?1, 'FVAT', ?2, ?3, 12, 2024, 1, 123)",
                      1, documents, [reg, documents](sqlite3_stmt *header, int i) {
                          const QDate day = QDate(2024, 12, 1).addDays((i - 1) * 30 / documents);
                          const QByteArray number = bench::monthlyNumber(i, day);
                          sqlite3_bind_int(header, 1, reg);
                          sqlite3_bind_text(header, 2, number.constData(), -1, SQLITE_TRANSIENT);
                          sqlite3_bind_double(header, 3, num::toDayNumber(day));
                      });
}

void fill(db::Database &database)
{
    sqlite3 *handle = database.handle();
    bench::exec(handle, "BEGIN");
    bench::fillDocumentDictionaries(handle, 2024, 2024);
    bench::addSalesRegister(handle, QStringLiteral("Sprzedaż mała"), true);
    bench::addSalesRegister(handle, QStringLiteral("Sprzedaż duża"), true);
    fillRegister(handle, kSmall, 100);
    fillRegister(handle, kLarge, 10000);
    bench::exec(handle, "COMMIT");
    bench::exec(handle, "ANALYZE");
}

void connectBenchDatabase()
{
    bench::connectProgramFile(bench::preparedDatabase(QStringLiteral("numeracja-okresu.mdb"), fill));
}

void useRegister(int reg)
{
    bench::useSalesRegister(reg, reg == kSmall ? QStringLiteral("Sprzedaż mała") : QStringLiteral("Sprzedaż duża"),
                            true);
}

void removeSaved(int reg, const QString &number)
{
    db::Database &database = connection::BaseCurrent();
    database.execute(QStringLiteral("DELETE FROM fapoz WHERE Indrsp = ? AND Numer = ?"), {reg, number});
    database.execute(QStringLiteral("DELETE FROM fadok WHERE Indrsp = ? AND Numer = ?"), {reg, number});
}

// The processor time of the program's save of `d` into register `reg`; the document is taken
// back afterwards, outside the time. Negative when it was not stored.
double programSave(benchmark::State &state, int reg, const sales::SalesDocument &d)
{
    useRegister(reg);
    const double start = bench::processSeconds();
    const sales::SaveResult saved = bench::saveInvoice(state, connection::BaseCurrent(), d);
    const double seconds = bench::processSeconds() - start;
    if (!saved.stored())
        return -1;
    removeSaved(reg, saved.number);
    return seconds;
}

// The same rows as the program's save into the small register, through statements prepared once.
double rawSave(int lines)
{
    static bench::RawInvoice raw(connection::BaseCurrent().handle(), "101/12/2024", kIssued, "14.01.2025");
    const double start = bench::processSeconds();
    raw.write("FVAT", lines);
    const double seconds = bench::processSeconds() - start;
    removeSaved(kSmall, QStringLiteral("101/12/2024"));
    return seconds;
}

// A save of range(0) lines into the register of 10,000 documents against the same into the one of
// 100 (range(1) = 0), or the save into the one of 100 against the raw one (range(1) = 1), both
// sides in each iteration, taking turns in going first.
void BM_SaveInvoice(benchmark::State &state)
{
    connectBenchDatabase();
    const int lines = int(state.range(0));
    const bool againstRaw = state.range(1) != 0;
    // "?" as the editor shows a number it has not proposed; taken again when stored.
    const sales::SalesDocument d = bench::newInvoice(QStringLiteral("?"), kIssued, QStringLiteral("14.01.2025"), lines);
    bench::Pair pair;
    bool stored = true;
    const auto save = [&](int reg) {
        const double seconds = programSave(state, reg, d);
        stored = stored && seconds >= 0;
        return seconds;
    };
    for (auto _ : state) {
        if (againstRaw)
            pair.inTurn([&] { return save(kSmall); }, [&] { return rawSave(lines); });
        else
            pair.inTurn([&] { return save(kLarge); }, [&] { return save(kSmall); });
        if (!stored)
            break;
    }
    pair.report(state);
}

// The children callgrind counts: `count` saves of `lines` lines into the register of 100 documents,
// the program's or the raw one, each taken back.
int countedSaves(bool raw, int lines, int count)
{
    connectBenchDatabase();
    bench::beginWithEmptyLog(connection::BaseCurrent().handle());
    useRegister(kSmall);
    const sales::SalesDocument d = bench::newInvoice(QStringLiteral("?"), kIssued, QStringLiteral("14.01.2025"), lines);
    bench::RawInvoice rawInvoice(connection::BaseCurrent().handle(), "101/12/2024", kIssued, "14.01.2025");
    for (int i = 0; i < count; ++i) {
        QString number = QStringLiteral("101/12/2024");
        if (raw) {
            rawInvoice.write("FVAT", lines);
        } else {
            const sales::SaveResult saved = sales::ZapiszDokument(connection::BaseCurrent(), d);
            if (!saved.stored())
                return 1;
            number = saved.number;
        }
        removeSaved(kSmall, number);
    }
    return 0;
}

std::optional<double> saveInstructions(bool raw, int lines)
{
    return bench::instructionsPerCall(
        {raw ? QStringLiteral("--raw") : QStringLiteral("--program"), QStringLiteral("--lines=%1").arg(lines)},
        raw ? QStringLiteral("bench::RawInvoice::write(QByteArray const&, int, bool)")
            : QStringLiteral("sales::ZapiszDokument(db::Database&, sales::SalesDocument const&)"));
}

} // namespace

BENCHMARK(BM_SaveInvoice)
    ->Args({50, 0})
    ->Args({50, 1})
    ->Args({5, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The save asks through the ui layer and reads the registry; both run offscreen in a profile of
// their own.
int main(int argc, char **argv)
{
    bench::WindowProfile profile(argc, argv);
    bench::signInAdministrator();
    // A question would mean the documents are not what they should be; it is told, never shown.
    ui::Script script([](const QString &problem) { fprintf(stderr, "asked: %s\n", qPrintable(problem)); });
    shell::ErrorRecorder setupErrors;
    connection::InstallDatabaseLink();
    if (const int count = bench::countArgument(argc, argv))
        return countedSaves(qstrcmp(argv[1], "--raw") == 0, QByteArray(argv[2]).mid(8).toInt(), count);
    connectBenchDatabase();
    bench::printPlans(connection::BaseCurrent().handle(),
                      {QStringLiteral("SELECT TOP 1 numer AS [ost_numer], datawyst As [ost_data] FROM fadok WHERE "
                                      "indrsp = 2 And Miesiac = 12 And Rok = 2024 ORDER BY Val(Numer) DESC ")});
    const int status = bench::runAlternately(argc, argv, [](const bench::RatioReporter &reporter) {
        const bool period =
            reporter.pairedRatio("BM_SaveInvoice/50/0", "save with 10,000 documents in the month / with 100", 1.2);
        const bool raw = reporter.pairedRatio("BM_SaveInvoice/50/1", "50-line save / the same save on raw SQLite", 2.5);
        const bool small = reporter.pairedRatio("BM_SaveInvoice/5/1", "5-line save / the same save on raw SQLite", 2.8);
        const bool counted = bench::instructionsWithin("50-line save / the same save on raw SQLite",
                                                       saveInstructions(false, 50), saveInstructions(true, 50), 1.5);
        const bool fewLines = bench::instructionsWithin("5-line save / the same save on raw SQLite",
                                                        saveInstructions(false, 5), saveInstructions(true, 5), 2.0);
        return period && raw && small && counted && fewLines;
    });
    for (const QString &procedure : setupErrors.procedures())
        fprintf(stderr, "reported: %s\n", qPrintable(procedure));
    return setupErrors.reports().empty() ? status : 1;
}
