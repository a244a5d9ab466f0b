// Reports grow in step with their records: 10,000 and 20,000 sales rows with a group sum per year
// laid out and written to PDF, the records read once; and the preview's first page against the
// layout pass alone, their repetitions taken in random turns. At the end the program prints the
// ratios (least repetitions of the processor time: what else runs on the machine only ever makes a
// repetition longer) and fails when 20,000 rows took more than 2.1 times as
// long as 10,000, or the preview's first page more than 1.1 times as long as the layout pass.
#include "BenchSupport.h"

#include "platform/db/Transaction.h"
#include "platform/numbers/Currency.h"
#include "platform/reporting/Output.h"
#include "platform/reporting/ReportViewer.h"
#include "support/ReportFixtures.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int Small = 10000;
constexpr int Large = 20000;
constexpr double MaxGrowth = 2.1;
constexpr double MaxPreview = 1.1;

db::Database &database()
{
    return bench::openedDatabase(QStringLiteral("reporting.mdb"), [](db::Database &made) {
        made.createTable(testing_support::salesTable());
        db::Transaction transaction(made);
        for (int n = 1; n <= Large; ++n)
            made.execute(QStringLiteral("INSERT INTO sprzedaz (Rok, Nazwa, Kwota, Data) VALUES (?, ?, ?, ?)"),
                         {2000 + n / 500, QStringLiteral("Pozycja sprzedaży nr %1").arg(n),
                          QVariant::fromValue(num::Currency::fromRaw(n * 1234)),
                          QDateTime(bench::documentDay(n), QTime())});
        transaction.commit();
    });
}

// The first rows of the table, in the report's order.
db::Recordset records(int rows)
{
    return database().openRecordset(
        QStringLiteral("SELECT Lp, Rok, Nazwa, Kwota, Data FROM sprzedaz WHERE Lp <= %1 ORDER BY Rok, Lp").arg(rows),
        db::RecordsetType::Snapshot);
}

void BM_ReportToPdf(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const QString path = QDir(bench::benchFolder()).filePath(QStringLiteral("raport.pdf"));
    auto report = testing_support::salesReport();
    int pages = 0;
    for (auto _ : state) {
        report->SetDataSource(records(rows));
        const auto document = report->makePages();
        reporting::writePdf(*document, path);
        pages = document->pageCount();
    }
    state.counters["pages"] = pages;
}

void BM_Layout(benchmark::State &state)
{
    auto report = testing_support::salesReport();
    for (auto _ : state) {
        report->SetDataSource(records(int(state.range(0))));
        benchmark::DoNotOptimize(report->makePages()->pageCount());
    }
}

// What the preview does before the user sees its first page: the pages made, the first drawn.
void BM_PreviewFirstPage(benchmark::State &state)
{
    auto report = testing_support::salesReport();
    reporting::ReportViewer viewer;
    viewer.resize(900, 1200);
    QImage screen(900, 1200, QImage::Format_RGB32);
    for (auto _ : state) {
        report->SetDataSource(records(int(state.range(0))));
        viewer.setReportSource(report);
        viewer.ViewReport();
        viewer.render(&screen);
    }
}

void repeated(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ComputeStatistics(bench::kLeast, bench::least)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ReportToPdf)->Arg(Small)->Arg(Large)->Apply(repeated);
BENCHMARK(BM_Layout)->Arg(Small)->Apply(repeated);
BENCHMARK(BM_PreviewFirstPage)->Arg(Small)->Apply(repeated);

} // namespace

// The pages need an application for their fonts and the viewer; it runs offscreen.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runAlternately(argc, argv, [](const bench::RatioReporter &reporter) {
        const std::string small = std::to_string(Small);
        const bool growth = reporter.ratio("BM_ReportToPdf/" + std::to_string(Large), "BM_ReportToPdf/" + small,
                                           "20,000 rows to PDF against 10,000", MaxGrowth);
        const bool preview = reporter.ratio("BM_PreviewFirstPage/" + small, "BM_Layout/" + small,
                                            "the preview's first page against the layout pass", MaxPreview);
        return growth && preview;
    });
}
