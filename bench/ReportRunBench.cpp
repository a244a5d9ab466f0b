// Reports from "Raport" at size, the print run as the print dialog runs it: "Sprzedaż wg kontrahentów"
// and "Sprzedaż wg produktów" (A4, parameters as offered) exported to PDF and to separated values
// over the files of bench::readingFile() with 10,000 and 100,000 documents. Each one's time grows no
// faster than its rows: the larger file within 11 times the smaller (ten times the rows). The read's
// share is told apart: the report's statement read whole through the program's recordset, and the
// rest of the run (layout and writing) as the run's time less the read's. The read itself grows as
// the engine's own read of the statement does (a sort of ten times the rows takes more than ten times
// as long), so it is held to the engine's: within 2 times the raw read at each size, both growths told.
// The files are built once into $VENDRO_BENCH_DIR (default /tmp/vendro-bench) and reused.
#include "platform/db/Connection.h"
#include "platform/db/Db.h"
#include "platform/reporting/Export.h"
#include "platform/reporting/Report.h"
#include "reports/PrintRun.h"
#include "reports/RepSqlGet.h"
#include "reports/ReportTemplates.h"
#include "reports/TemplateCatalogue.h"
#include "shell/ErrorReport.h"

#include "BenchSupport.h"
#include "DocumentSupport.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <climits>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kSmall = 10000;
constexpr int kLarge = 100000;
constexpr double kMostGrowth = 11.0;
constexpr double kMostRead = 2.0;

struct Template {
    const char *name;
    const char *mask;
    const char *what;
};
const Template kTemplates[] = {
    {"rapSPKON1", "SPKON", "sales by contractor"},
    {"rapSPPRO1", "SPPRO", "sales by product"},
};

db::Database &file(int documents)
{
    static std::map<int, db::Database> opened;
    db::Database &database = opened[documents];
    if (!database.isOpen()) {
        static db::Workspace workspace;
        database = workspace.openDatabase(bench::readingFile(documents));
    }
    return database;
}

reports::PrintJob jobOf(const Template &chosen, int documents, int format, const QString &target)
{
    reports::PrintJob job;
    job.database = file(documents);
    job.mode = reports::PrintMode::Export;
    job.request.MasSzab = QString::fromLatin1(chosen.mask);
    job.request.Caption = QStringLiteral("Raport");
    job.szablon = QString::fromLatin1(chosen.name);
    job.title = QStringLiteral("Raport");
    job.paper = QStringLiteral("A4");
    job.style.RapStandard = QStringLiteral("1");
    job.exportOptions.DestinationType = 1;
    job.exportOptions.DiskFileName = target;
    job.exportOptions.FormatType = format;
    job.exportOptions.CharFieldDelimiter = QStringLiteral(";");
    job.exportOptions.CharStringDelimiter = QStringLiteral("\"");
    job.registers.sales = 1;
    job.registers.salesName = QStringLiteral("Sprzedaż");
    job.date = QDate(2026, 12, 16);
    job.report = reports::loadTemplate(reports::RepDesignerName(job.szablon));
    return job;
}

void run(benchmark::State &state, const Template &chosen, int format, const char *suffix)
{
    const int documents = int(state.range(0));
    const QString target = QDir(bench::benchFolder()).filePath(QStringLiteral("raport.") + QLatin1String(suffix));
    const reports::PrintJob job = jobOf(chosen, documents, format, target);
    shell::ErrorRecorder errors;
    for (auto _ : state)
        if (!reports::RepPrint(job, {}))
            state.SkipWithError("the report was not made");
    if (!errors.reports().empty())
        state.SkipWithError("the run reported an error");
}

// The report's statement read whole through the program's recordset, every value taken.
void readWhole(benchmark::State &state, const Template &chosen)
{
    const int documents = int(state.range(0));
    const QString sql = reports::RepSqlGet(jobOf(chosen, documents, reporting::kFormatPdf, {})).sql;
    for (auto _ : state) {
        db::Recordset rows = file(documents).openRecordset(sql, db::RecordsetType::Snapshot);
        const int columns = rows.fieldCount();
        for (; !rows.eof(); rows.moveNext())
            for (int column = 0; column < columns; ++column)
                benchmark::DoNotOptimize(rows.value(column));
    }
}

// The same statement stepped by the engine itself, every column taken.
void rawRead(benchmark::State &state, const Template &chosen)
{
    const int documents = int(state.range(0));
    db::Database &database = file(documents);
    const QByteArray sql = database.connection()
                               ->translate(reports::RepSqlGet(jobOf(chosen, documents, reporting::kFormatPdf, {})).sql)
                               .toUtf8();
    for (auto _ : state)
        bench::readFirstRowsRaw(database.handle(), sql, INT_MAX);
}

std::string named(const char *side, const Template &chosen)
{
    return std::string(side) + "/" + chosen.name;
}

void registerRuns()
{
    for (const Template &chosen : kTemplates) {
        const auto add = [&](const char *side, auto body) {
            benchmark::RegisterBenchmark(named(side, chosen).c_str(), body)
                ->Arg(kSmall)
                ->Arg(kLarge)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(3)
                ->Iterations(1)
                ->ReportAggregatesOnly(true);
        };
        add("Pdf", [&chosen](benchmark::State &state) { run(state, chosen, reporting::kFormatPdf, "pdf"); });
        add("Csv", [&chosen](benchmark::State &state) { run(state, chosen, reporting::kFormatCsv, "csv"); });
        add("Read", [&chosen](benchmark::State &state) { readWhole(state, chosen); });
        add("RawRead", [&chosen](benchmark::State &state) { rawRead(state, chosen); });
    }
}

bool check(const bench::RatioReporter &r)
{
    bool ok = true;
    const std::string small = "/" + std::to_string(kSmall), large = "/" + std::to_string(kLarge);
    for (const Template &chosen : kTemplates) {
        const std::string what = chosen.what;
        for (const char *side : {"Pdf", "Csv"}) {
            const std::string name = named(side, chosen);
            ok =
                r.ratio(name + large, name + small, what + ", " + side + ", 100,000 documents / 10,000", kMostGrowth) &&
                ok;
        }
        for (const char *side : {"Read", "RawRead"}) {
            const std::string name = named(side, chosen);
            r.figure(name + large, name + small, what + ", " + side + ", 100,000 documents / 10,000");
        }
        for (const std::string &size : {small, large}) {
            ok = r.ratio(named("Read", chosen) + size, named("RawRead", chosen) + size,
                         what + size + ", read / the engine's read", kMostRead) &&
                 ok;
            r.time(named("Pdf", chosen) + size, what + " to PDF" + size);
            r.figure(named("Read", chosen) + size, named("Pdf", chosen) + size,
                     what + size + ", the read's share of the PDF");
        }
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    bench::WindowProfile profile(argc, argv);
    reports::installTemplateLoader();
    registerRuns();
    return bench::runAlternately(argc, argv, check);
}
