// Reports from "Raport" at size, the print run as the print dialog runs it: "Sprzedaż wg kontrahentów"
// and "Sprzedaż wg produktów" (A4, parameters as offered) exported to PDF and to separated values
// over the files of bench::readingFile() with 10,000 and 100,000 documents. The read's share is told
// apart: the report's statement read whole through the program's recordset, timed beside each run,
// and the rest of the run (layout and writing) as the run's time less the read's. The rest grows no
// faster than the rows: the larger file within 11 times the smaller (ten times the rows); the whole
// run's growth is told. The read itself grows as the engine's own read of the statement does (a
// sort of ten times the rows takes more than ten times as long: where the read is half of a
// separated-values run, the whole run grows past 11 times with it), so it is held to the engine's:
// within 2 times the raw read at each size, both growths told. Both sizes, or both reads, are timed
// back to back in every repetition, the smaller report's runs bracketing the larger one's, the
// program held to one processor.
// And the memory a preview of "Sprzedaż wg kontrahentów" for the whole period takes over a file of
// 1,000,000 documents (some 21,000 pages; $VENDRO_BENCH_PREVIEW_DOCUMENTS another number): the
// program's resident size with the preview made and its first and last pages drawn, against before
// the run, freed memory given back on both sides; at most 500 MB.
// The files are built once into $VENDRO_BENCH_DIR (default /tmp/vendro-bench) and reused.
#include "platform/db/Connection.h"
#include "platform/db/Db.h"
#include "platform/reporting/Export.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportViewer.h"
#include "reports/PrintRun.h"
#include "reports/RepSqlGet.h"
#include "reports/ReportTemplates.h"
#include "reports/TemplateCatalogue.h"
#include "shell/ErrorReport.h"

#include "BenchSupport.h"
#include "DocumentSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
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

// The statement read whole through the program's recordset, every value taken.
void readAll(db::Database &database, const QString &sql)
{
    db::Recordset rows = database.openRecordset(sql, db::RecordsetType::Snapshot);
    const int columns = rows.fieldCount();
    for (; !rows.eof(); rows.moveNext())
        for (int column = 0; column < columns; ++column)
            benchmark::DoNotOptimize(rows.value(column));
}

// In each repetition the report over the smaller file five times, over the larger once, and over the
// smaller five times again, each run beside its statement read whole: the growth of the run less the
// read (counter "ratio") against the smaller runs' mean, and each size's run ("base", "measured").
// The smaller runs bracket the larger one and add up to about as long: this machine's speed moves
// over spells of seconds, which a single short run would catch alone. Each read and run starts from
// memory given back, so every run takes its pages afresh (a larger run's some ten times a smaller
// one's; the smaller ones would otherwise reuse theirs).
void growth(benchmark::State &state, const Template &chosen, int format, const char *suffix)
{
    const QString target = QDir(bench::benchFolder()).filePath(QStringLiteral("raport.") + QLatin1String(suffix));
    struct Size {
        reports::PrintJob job;
        QString sql;
        double read = 0, run = 0;
    };
    Size sizes[] = {{jobOf(chosen, kSmall, format, target), {}}, {jobOf(chosen, kLarge, format, target), {}}};
    for (Size &size : sizes)
        size.sql = reports::RepSqlGet(size.job).sql;
    shell::ErrorRecorder errors;
    bool made = true;
    const auto measure = [&](Size &size) {
        db::Database database = size.job.database;
        bench::giveBackFreeMemory();
        size.read += bench::processSecondsOf([&] { readAll(database, size.sql); });
        bench::giveBackFreeMemory();
        size.run += bench::processSecondsOf([&] { made = reports::RepPrint(size.job, {}) && made; });
    };
    constexpr int kBracket = 5;
    for (auto _ : state) {
        for (int i = 0; i < kBracket; ++i)
            measure(sizes[0]);
        measure(sizes[1]);
        for (int i = 0; i < kBracket; ++i)
            measure(sizes[0]);
    }
    for (double *smallSeconds : {&sizes[0].read, &sizes[0].run})
        *smallSeconds /= 2 * kBracket;
    if (!made)
        state.SkipWithError("the report was not made");
    else if (!errors.reports().empty())
        state.SkipWithError("the run reported an error");
    const double iterations = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double smallRest = sizes[0].run - sizes[0].read;
    state.counters["ratio"] = smallRest > 0 ? (sizes[1].run - sizes[1].read) / smallRest : 0;
    state.counters["base"] = sizes[0].run / iterations;
    state.counters["measured"] = sizes[1].run / iterations;
}

// The same statement stepped by the engine itself, every column taken, then read whole through the
// program's recordset in each repetition.
void read(benchmark::State &state, const Template &chosen)
{
    const int documents = int(state.range(0));
    db::Database &database = file(documents);
    const QString sql = reports::RepSqlGet(jobOf(chosen, documents, reporting::kFormatPdf, {})).sql;
    const QByteArray translated = database.connection()->translate(sql).toUtf8();
    bench::Pair pair;
    for (auto _ : state) {
        pair.base([&] { bench::readFirstRowsRaw(database.handle(), translated, INT_MAX); });
        pair.measured([&] { readAll(database, sql); });
    }
    pair.report(state);
}

constexpr double kMostPreviewMb = 500;

int previewDocuments()
{
    bool ok = false;
    const int documents = qEnvironmentVariableIntValue("VENDRO_BENCH_PREVIEW_DOCUMENTS", &ok);
    return ok && documents > 0 ? documents : 1000000;
}

// A line of /proc/self/status ("VmRSS:", "VmHWM:") in megabytes; 0 when it cannot be read.
double statusMb(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key)) {
            bool ok = false;
            const double kilobytes = line.mid(key.size()).trimmed().split(' ').value(0).toDouble(&ok);
            return ok ? kilobytes / 1024 : 0;
        }
    return 0;
}

// The peak resident size is counted afresh from here on.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct PreviewMemory {
    bool run = false;
    int pages = 0;
    double heldMb = -1; // not measured
    double peakMb = -1;
};
PreviewMemory g_preview;

void previewMemory(benchmark::State &state)
{
    const Template &chosen = kTemplates[0];
    reports::PrintJob job = jobOf(chosen, previewDocuments(), reporting::kFormatPdf, {});
    job.mode = reports::PrintMode::Preview;
    shell::ErrorRecorder errors;
    g_preview.run = true;
    for (auto _ : state) {
        bench::giveBackFreeMemory();
        const double before = statusMb("VmRSS:");
        resetPeak();
        const std::shared_ptr<reporting::Report> report = reports::RepPrint(job, {});
        if (!report) {
            state.SkipWithError("the preview was not made");
            return;
        }
        reporting::ReportViewer viewer;
        viewer.resize(900, 1200);
        QImage screen(900, 1200, QImage::Format_RGB32);
        viewer.setReportSource(report);
        viewer.ViewReport();
        viewer.render(&screen);
        viewer.ShowLastPage();
        viewer.render(&screen);
        bench::giveBackFreeMemory();
        g_preview = {true, viewer.pageCount(), statusMb("VmRSS:") - before, statusMb("VmHWM:") - before};
        viewer.setReportSource({});
        report->clearDataSource();
    }
    if (!errors.reports().empty())
        state.SkipWithError("the run reported an error");
}

// The preview's memory against its limit; run but not measured fails, not run (filtered) holds.
bool previewWithin()
{
    if (!g_preview.run)
        return true;
    const std::string what = "sales by contractor, preview of " + std::to_string(previewDocuments()) + " documents (" +
                             std::to_string(g_preview.pages) + " pages)";
    if (g_preview.heldMb < 0) {
        std::printf("%s: not measured EXCEEDED\n", what.c_str());
        return false;
    }
    std::printf("%s, memory taken at its peak: %.0f MB (a figure)\n", what.c_str(), g_preview.peakMb);
    const bool held = g_preview.heldMb <= kMostPreviewMb;
    std::printf("%s, memory held while it is shown: %.0f MB (at most %.0f) %s\n", what.c_str(), g_preview.heldMb,
                kMostPreviewMb, held ? "ok" : "EXCEEDED");
    return held;
}

std::string named(const char *side, const Template &chosen)
{
    return std::string(side) + "/" + chosen.name;
}

void registerRuns()
{
    for (const Template &chosen : kTemplates) {
        const auto add = [&](const char *side, auto body) {
            return benchmark::RegisterBenchmark(named(side, chosen).c_str(), body)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5)
                ->Iterations(1)
                ->ReportAggregatesOnly(true);
        };
        add("Pdf", [&chosen](benchmark::State &state) { growth(state, chosen, reporting::kFormatPdf, "pdf"); });
        add("Csv", [&chosen](benchmark::State &state) { growth(state, chosen, reporting::kFormatCsv, "csv"); });
        add("Read", [&chosen](benchmark::State &state) { read(state, chosen); })->Arg(kSmall)->Arg(kLarge);
    }
    benchmark::RegisterBenchmark("PreviewMemory", previewMemory)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(1)
        ->Iterations(1);
}

bool check(const bench::RatioReporter &r)
{
    bool ok = previewWithin();
    const std::string small = "/" + std::to_string(kSmall), large = "/" + std::to_string(kLarge);
    for (const Template &chosen : kTemplates) {
        const std::string what = chosen.what;
        for (const char *side : {"Pdf", "Csv"}) {
            const std::string run = named(side, chosen);
            const std::string growth = what + ", " + side + ", 100,000 documents / 10,000";
            r.figure(run + ":measured", run + ":base", growth);
            ok = r.pairedRatio(run, growth + ", the run less its read", kMostGrowth) && ok;
        }
        const std::string read = named("Read", chosen);
        r.figure(read + large + ":measured", read + small + ":measured", what + ", Read, 100,000 documents / 10,000");
        r.figure(read + large + ":base", read + small + ":base", what + ", RawRead, 100,000 documents / 10,000");
        const std::string pdf = named("Pdf", chosen);
        for (const auto &[size, pdfSide] : {std::pair{small, ":base"}, std::pair{large, ":measured"}}) {
            ok = r.pairedRatio(read + size, what + size + ", read / the engine's read", kMostRead) && ok;
            r.time(pdf + pdfSide, what + " to PDF" + size);
            r.figure(read + size + ":measured", pdf + pdfSide, what + size + ", the read's share of the PDF");
        }
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    bench::WindowProfile profile(argc, argv);
    bench::holdToOneProcessor();
    reports::installTemplateLoader();
    registerRuns();
    return bench::runAlternately(argc, argv, check);
}
