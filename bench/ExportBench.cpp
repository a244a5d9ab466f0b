// Exports of 10,000 sales rows to a separated-values file and to a workbook, each against writing
// the same values straight from the records with the same means (Qt's text for the file,
// libxlsxwriter for the workbook). The limit is held on instructions, as callgrind counts them in
// one export and in one straight writing once warm (the program runs itself under valgrind, a few
// runs and many): an export within 1.5 times its yardstick. The processor time of each export and
// its yardstick, timed back to back in every repetition, is told as the median of their ratios: on
// this kind of machine it moves with the process (1.3x in most runs of the separated file, 1.5-1.8x
// in some, whose yardstick and export alike run slower), where the instructions do not.
#include "platform/locale/NumericLocale.h"
#include "BenchSupport.h"

#include "platform/db/Transaction.h"
#include "platform/numbers/Currency.h"
#include "platform/reporting/Export.h"
#include "support/ReportFixtures.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>

namespace {

constexpr int Rows = 10000;
constexpr double MaxRatio = 1.5;

db::Database &database()
{
    return bench::openedDatabase(QStringLiteral("export.mdb"), [](db::Database &made) {
        made.createTable(testing_support::salesTable());
        db::Transaction transaction(made);
        for (int n = 1; n <= Rows; ++n)
            made.execute(QStringLiteral("INSERT INTO sprzedaz (Rok, Nazwa, Kwota, Data) VALUES (?, ?, ?, ?)"),
                         {2000 + n / 500, QStringLiteral("Pozycja sprzedaży nr %1").arg(n),
                          QVariant::fromValue(num::Currency::fromRaw(n * 1234)),
                          QDateTime(bench::documentDay(n), QTime())});
        transaction.commit();
    });
}

db::Recordset records()
{
    return database().openRecordset(QString::fromLatin1(testing_support::kSalesSql), db::RecordsetType::Snapshot);
}

QString target(const char *name)
{
    return QDir(bench::benchFolder()).filePath(QString::fromLatin1(name));
}

// The report set up to export to the bench folder's file `name`.
auto exporter(int format, const char *name)
{
    auto report = testing_support::salesReport();
    report->ExportOptions.FormatType = format;
    report->ExportOptions.DiskFileName = target(name);
    report->ExportOptions.CharFieldDelimiter = QStringLiteral(",");
    report->ExportOptions.CharStringDelimiter = QStringLiteral("\"");
    report->ExportOptions.ExcelUseTabularFormat = true;
    return report;
}

// Times the export into `name` against `straight`, the same values written without the report.
template <typename Straight>
void exportPaired(benchmark::State &state, int format, const char *name, Straight straight)
{
    auto report = exporter(format, name);
    bench::Pair pair;
    for (auto _ : state) {
        pair.base(straight);
        pair.measured([&] {
            report->SetDataSource(records());
            report->Export();
        });
    }
    pair.report(state);
}

// The values of the report's three detail fields, written as the separated file has them.
bool csvStraight()
{
    db::Recordset rows = records();
    QString text;
    for (; !rows.eof(); rows.moveNext()) {
        const QString name = rows.value(2).toString();
        text += QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"') +
                QLatin1Char(',') + rows.value(3).value<num::Currency>().toString(2, QLatin1Char('.')) +
                QLatin1Char(',') + rows.value(4).toDateTime().date().toString(Qt::ISODate) + QStringLiteral("\r\n");
    }
    QFile file(target("prosto.csv"));
    return file.open(QIODevice::WriteOnly) && file.write("\xEF\xBB\xBF" + text.toUtf8()) >= 0;
}

void workbookStraight()
{
    const QByteArray path = QFile::encodeName(target("prosto.xlsx"));
    db::Recordset rows = records();
    lxw_workbook *workbook = workbook_new(path.constData());
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *money = workbook_add_format(workbook);
    format_set_num_format(money, "#,##0.00");
    lxw_format *day = workbook_add_format(workbook);
    format_set_num_format(day, "yyyy-mm-dd");
    for (lxw_row_t row = 0; !rows.eof(); rows.moveNext(), ++row) {
        worksheet_write_string(sheet, row, 0, rows.value(2).toString().toUtf8().constData(), nullptr);
        worksheet_write_number(sheet, row, 1, rows.value(3).value<num::Currency>().toDouble(), money);
        const QDate date = rows.value(4).toDateTime().date();
        lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0};
        worksheet_write_datetime(sheet, row, 2, &when, day);
    }
    workbook_close(workbook);
}

} // namespace

// The two sides as callgrind names them: one export of the report, one writing straight.
namespace exportbench {

__attribute__((noinline)) void runExport(reporting::Report &report)
{
    report.SetDataSource(records());
    report.Export();
}

__attribute__((noinline)) void runStraight(int format)
{
    if (format == reporting::kFormatCsv)
        csvStraight();
    else
        workbookStraight();
}

} // namespace exportbench

namespace {

// The child callgrind counts: `count` runs of one side of one format.
int countedRuns(bool straight, int format, int count)
{
    auto report = exporter(format, format == reporting::kFormatCsv ? "eksport.csv" : "eksport.xlsx");
    for (int i = 0; i < count; ++i) {
        if (straight)
            exportbench::runStraight(format);
        else
            exportbench::runExport(*report);
    }
    return 0;
}

std::optional<double> instructions(bool straight, int format)
{
    return bench::instructionsPerCall({straight ? QStringLiteral("--straight") : QStringLiteral("--export"),
                                       QStringLiteral("--format=%1").arg(format)},
                                      straight ? QStringLiteral("exportbench::runStraight(int)")
                                               : QStringLiteral("exportbench::runExport(reporting::Report&)"),
                                      2, 6);
}

void BM_ExportCsv(benchmark::State &state)
{
    bool written = true;
    exportPaired(state, reporting::kFormatCsv, "eksport.csv", [&] { written = csvStraight() && written; });
    if (!written)
        state.SkipWithError("cannot write");
}

void BM_ExportWorkbook(benchmark::State &state)
{
    exportPaired(state, reporting::kFormatExcel8, "eksport.xlsx", workbookStraight);
}

BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ExportWorkbook)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

// The layout needs an application for its fonts; it runs offscreen.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    loc::keepCNumbers();
    if (const int count = bench::countArgument(argc, argv))
        return countedRuns(qstrcmp(argv[1], "--straight") == 0, QByteArray(argv[2]).mid(9).toInt(), count);
    return bench::runAlternately(argc, argv, [](const bench::RatioReporter &reporter) {
        bool ok = true;
        for (const auto &[format, what] : {std::pair{reporting::kFormatCsv, "10,000 rows to CSV"},
                                           std::pair{reporting::kFormatExcel8, "10,000 rows to a workbook"}}) {
            const std::string compared = std::string(what) + " against writing them straight";
            reporter.pairedFigure(format == reporting::kFormatCsv ? "BM_ExportCsv" : "BM_ExportWorkbook", compared);
            ok = bench::instructionsWithin(compared.c_str(), instructions(false, format), instructions(true, format),
                                           MaxRatio) &&
                 ok;
        }
        return ok;
    });
}
