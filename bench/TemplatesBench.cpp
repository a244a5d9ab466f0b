// A built-in register list to PDF against the least any report could cost: the sales documents
// list of 10,000 records read, laid out and written, and a bare QPainter loop that writes the same
// texts at the same places on the same pages into a PDF (the texts gathered beforehand, outside
// its timing), timed back to back in each repetition. At the end the program prints the median of
// their ratios and fails above 1.5.
#include "platform/locale/NumericLocale.h"
#include "BenchSupport.h"

#include "platform/db/Transaction.h"
#include "platform/numbers/Currency.h"
#include "platform/reporting/Document.h"
#include "platform/reporting/Output.h"
#include "reports/ReportTemplates.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int Records = 10000;
constexpr double MaxRatio = 1.5;

db::Database &database()
{
    return bench::openedDatabase(QStringLiteral("templates.mdb"), [](db::Database &made) {
        db::TableDef table{QStringLiteral("lista"),
                           {{QStringLiteral("Lp"), db::FieldType::Long},
                            {QStringLiteral("Inddok"), db::FieldType::Text, 5},
                            {QStringLiteral("Numer"), db::FieldType::Text, 20},
                            {QStringLiteral("Datawyst"), db::FieldType::Date},
                            {QStringLiteral("Datasprz"), db::FieldType::Date},
                            {QStringLiteral("WartNetto"), db::FieldType::Currency},
                            {QStringLiteral("WartVAT"), db::FieldType::Currency},
                            {QStringLiteral("WartBrutto"), db::FieldType::Currency}}};
        made.createTable(table);
        db::Transaction transaction(made);
        for (int n = 1; n <= Records; ++n) {
            const QDateTime day(bench::documentDay(n), QTime());
            made.execute(QStringLiteral("INSERT INTO lista VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {n, QStringLiteral("FVAT"), QString::fromLatin1(bench::documentNumber(n)), day, day,
                          QVariant::fromValue(num::Currency::fromRaw(qint64(n) * 12345)),
                          QVariant::fromValue(num::Currency::fromRaw(qint64(n) * 2839)),
                          QVariant::fromValue(num::Currency::fromRaw(qint64(n) * 15184))});
        }
        transaction.commit();
    });
}

db::Recordset records()
{
    return database().openRecordset(QStringLiteral("SELECT * FROM lista ORDER BY Lp"), db::RecordsetType::Snapshot);
}

QString pdfPath()
{
    return QDir(bench::benchFolder()).filePath(QStringLiteral("lista.pdf"));
}

struct PlacedText {
    QRectF rect;
    QString text;
    QFont font;
};

// The texts of the list as laid out, page by page; the yardstick only draws them.
std::vector<std::vector<PlacedText>> listTexts(QSizeF &pageSize)
{
    const auto report = reports::loadTemplate(QStringLiteral("rapFADOK1"));
    report->SetDataSource(records());
    const auto document = report->makePages();
    pageSize = document->pageSize;
    std::vector<std::vector<PlacedText>> pages;
    for (int index = 0; index < document->pageCount(); ++index) {
        std::vector<PlacedText> &page = pages.emplace_back();
        for (const reporting::DrawItem &item : document->pages[std::size_t(index)].items)
            if (item.type == reporting::DrawItem::Type::Text)
                page.push_back({item.rect, item.special ? document->specialText(*item.special, index) : item.text,
                                reporting::twipsFont(item.font)});
    }
    return pages;
}

// The texts drawn at their places into a PDF.
void drawBare(const std::vector<std::vector<PlacedText>> &pages, QSizeF size)
{
    QPdfWriter writer(pdfPath());
    writer.setPageSize(QPageSize(size / 20.0, QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    writer.setResolution(1440);
    QPainter painter(&writer);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        if (page > 0)
            writer.newPage();
        for (const PlacedText &text : pages[page]) {
            painter.setFont(text.font);
            painter.drawText(text.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text.text);
        }
    }
    painter.end();
}

// The bare loop, then the list read, laid out and written, in each iteration.
void BM_TemplateToPdf(benchmark::State &state)
{
    QSizeF size;
    const std::vector<std::vector<PlacedText>> texts = listTexts(size);
    const auto report = reports::loadTemplate(QStringLiteral("rapFADOK1"));
    int pages = 0;
    bench::Pair pair;
    for (auto _ : state) {
        pair.base([&] { drawBare(texts, size); });
        pair.measured([&] {
            report->SetDataSource(records());
            const auto document = report->makePages();
            reporting::writePdf(*document, pdfPath());
            pages = document->pageCount();
        });
    }
    state.counters["pages"] = pages;
    pair.report(state);
}

BENCHMARK(BM_TemplateToPdf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

// The pages need an application for their fonts; it runs offscreen.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    loc::keepCNumbers();
    return bench::runWithRatios(argc, argv, [](const bench::RatioReporter &reporter) {
        return reporter.pairedRatio(
            "BM_TemplateToPdf",
            "the sales list of " + std::to_string(Records) + " records to PDF against a bare QPainter loop", MaxRatio);
    });
}
