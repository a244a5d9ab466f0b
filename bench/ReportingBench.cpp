// Reports grow in step with their records: 10,000 and 20,000 sales rows with a group sum per year
// laid out and written to PDF, the records read once; and the preview's first page against the
// layout pass alone. Each pair is timed back to back in every repetition (processor time), the side
// that runs first taking turns, each side's memory taken afresh (the allocator keeps what a larger
// run let go of, and a smaller run after it would find its pages ready); at the end the program
// prints the medians of their ratios and fails when 20,000 rows took more than 2.1 times as long as
// 10,000, or the preview's first page more than 1.1 times as long as the layout pass.
#include "platform/locale/NumericLocale.h"
#include "BenchSupport.h"

#include "platform/db/Transaction.h"
#include "platform/numbers/Currency.h"
#include "platform/reporting/Output.h"
#include "platform/reporting/ReportViewer.h"
#include "support/ReportFixtures.h"

#include <QApplication>
#include <QDir>
#include <QImage>

#include <benchmark/benchmark.h>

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

// 10,000 rows to PDF, then 20,000.
void BM_ReportToPdf(benchmark::State &state)
{
    const QString path = QDir(bench::benchFolder()).filePath(QStringLiteral("raport.pdf"));
    auto report = testing_support::salesReport();
    const auto toPdf = [&](int rows) {
        report->SetDataSource(records(rows));
        reporting::writePdf(*report->makePages(), path);
    };
    bench::Pair pair(bench::Pair::Memory::Afresh);
    for (auto _ : state)
        pair.inTurn([&] { toPdf(Large); }, [&] { toPdf(Small); });
    pair.report(state);
}

// The layout pass alone, then what the preview does before the user sees its first page: the pages
// made, the first drawn.
void BM_PreviewFirstPage(benchmark::State &state)
{
    auto report = testing_support::salesReport();
    reporting::ReportViewer viewer;
    viewer.resize(900, 1200);
    QImage screen(900, 1200, QImage::Format_RGB32);
    bench::Pair pair(bench::Pair::Memory::Afresh);
    for (auto _ : state)
        pair.inTurn(
            [&] {
                report->SetDataSource(records(Small));
                viewer.setReportSource(report);
                viewer.ViewReport();
                viewer.render(&screen);
                viewer.setReportSource({}); // its pages let go here, as the layout pass lets go of its own
            },
            [&] {
                report->SetDataSource(records(Small));
                benchmark::DoNotOptimize(report->makePages()->pageCount());
            });
    pair.report(state);
}

void repeated(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ReportToPdf)->Apply(repeated);
BENCHMARK(BM_PreviewFirstPage)->Apply(repeated);

} // namespace

// The pages need an application for their fonts and the viewer; it runs offscreen.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    loc::keepCNumbers();
    return bench::runAlternately(argc, argv, [](const bench::RatioReporter &reporter) {
        const bool growth = reporter.pairedRatio("BM_ReportToPdf", "20,000 rows to PDF against 10,000", MaxGrowth);
        const bool preview =
            reporter.pairedRatio("BM_PreviewFirstPage", "the preview's first page against the layout pass", MaxPreview);
        return growth && preview;
    });
}
