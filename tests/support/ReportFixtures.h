#pragma once
// Header only, for test programs linking the reporting layer: a small sales table and a report
// built through the layer's building API over it (title, a group by year with its sums, a total,
// page numbers), and the outside readers of what the layer writes (pdftotext, pdfinfo) and the
// private print queue the test command starts.
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/numbers/Currency.h"
#include "platform/reporting/Document.h"
#include "platform/reporting/Report.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QThread>

#include <algorithm>
#include <memory>

namespace testing_support {

inline db::TableDef salesTable()
{
    using db::FieldType;
    db::TableDef table;
    table.name = QStringLiteral("sprzedaz");
    table.fields = {
        {QStringLiteral("Lp"), FieldType::Counter, 0, true}, {QStringLiteral("Rok"), FieldType::Long},
        {QStringLiteral("Nazwa"), FieldType::Text, 60},      {QStringLiteral("Kwota"), FieldType::Currency},
        {QStringLiteral("Data"), FieldType::Date},
    };
    table.indexes = {{QStringLiteral("PrimaryKey"), {QStringLiteral("Lp")}, true, true}};
    return table;
}

// count rows: years 2023 and 2024 split in half, names "Pozycja n", amounts n x 0,10.
inline void fillSales(db::Database &database, int count)
{
    db::Transaction transaction(database);
    for (int n = 1; n <= count; ++n)
        database.execute(QStringLiteral("INSERT INTO sprzedaz (Rok, Nazwa, Kwota, Data) VALUES (?, ?, ?, ?)"),
                         {n <= count / 2 ? 2023 : 2024, QStringLiteral("Pozycja %1").arg(n),
                          QVariant::fromValue(num::Currency::fromRaw(n * 1000)),
                          QDateTime(QDate(2024, 3, 1 + n % 28), QTime())});
    transaction.commit();
}

inline constexpr char kSalesSql[] = "SELECT Lp, Rok, Nazwa, Kwota, Data FROM sprzedaz ORDER BY Rok, Lp";

// Sections: Section1 report header ("rapTytul"), Section2 page header ("nagRap1", "picLogo" drawn
// from the report's Logo by the section's format step), Section3 group header ("txtRok"),
// Section4 details ("txtNazwa", "numKwota", "datData"), Section5 group footer ("sumRok"),
// Section6 report footer ("sumRazem"), Section7 page footer ("rapStrona").
inline std::shared_ptr<reporting::Report> salesReport()
{
    using namespace reporting;
    auto report = std::make_shared<Report>();
    Section &title = report->addSection(SectionKind::ReportHeader, 400);
    report
        ->addText(title, QStringLiteral("rapTytul"), QStringLiteral("Zestawienie sprzedaży – zażółć gęślą jaźń"),
                  {0, 0, 9000, 360})
        .Font.bold = true;
    Section &header = report->addSection(SectionKind::PageHeader, 500);
    report->addText(header, QStringLiteral("nagRap1"), QString(), {0, 0, 6000, 240});
    report->addPicture(header, QStringLiteral("picLogo"), {7000, 0, 1000, 480});
    header.Format = [](Report &shown, Section &) {
        if (!shown.Logo.isEmpty())
            shown.strictObject(QStringLiteral("picLogo")).setPictureData(shown.Logo);
    };
    report->addGroup(QStringLiteral("Rok"));
    Section &group = report->addSection(SectionKind::GroupHeader, 260);
    report->addField(group, QStringLiteral("txtRok"), QStringLiteral("Rok"), {0, 0, 2000, 240});
    Section &rows = report->addSection(SectionKind::Details, 240);
    report->addField(rows, QStringLiteral("txtNazwa"), QStringLiteral("Nazwa"), {0, 0, 4000, 240});
    report->addField(rows, QStringLiteral("numKwota"), QStringLiteral("Kwota"), {4200, 0, 1800, 240}).HorAlignment =
        Alignment::Right;
    report->addField(rows, QStringLiteral("datData"), QStringLiteral("Data"), {6200, 0, 1600, 240});
    Section &groupEnd = report->addSection(SectionKind::GroupFooter, 300);
    report->addSummary(groupEnd, QStringLiteral("sumRok"), QStringLiteral("Kwota"), SummaryFunction::Sum,
                       {4200, 0, 1800, 240});
    report->addLine(groupEnd, QStringLiteral("lineRok"), {0, 0}, {9000, 0});
    Section &end = report->addSection(SectionKind::ReportFooter, 300);
    report->addSummary(end, QStringLiteral("sumRazem"), QStringLiteral("Kwota"), SummaryFunction::Sum,
                       {4200, 0, 1800, 240});
    Section &footer = report->addSection(SectionKind::PageFooter, 300);
    report->addSpecial(footer, QStringLiteral("rapStrona"), SpecialValue::PageNofM, {0, 0, 3000, 240});
    return report;
}

// Every item of a page as it is drawn, one a line: name, text (special values as the page shows
// them) and place.
inline QStringList drawnItems(const reporting::Document &document, int index)
{
    QStringList drawn;
    const std::shared_ptr<const reporting::Page> page = document.page(index);
    if (!page)
        return drawn;
    for (const reporting::DrawItem &item : page->items)
        drawn << QStringLiteral("%1|%2|%3,%4,%5,%6")
                     .arg(item.name, item.special ? document.specialText(*item.special, index) : item.text)
                     .arg(item.rect.left())
                     .arg(item.rect.top())
                     .arg(item.rect.width())
                     .arg(item.rect.height());
    return drawn;
}

// A company logo: a small picture of one colour as its file's bytes.
inline QByteArray pngLogo(QSize size = {60, 40}, Qt::GlobalColor colour = Qt::darkRed)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// ---- Outside readers ------------------------------------------------------------------------------

// The outside readers run under C: a Polish locale would have them print their coordinates with commas.
inline QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString pdfText(const QString &path)
{
    return runTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
}

// The page count pdfinfo reads; -1 when it cannot read the file.
inline int pdfPages(const QString &path)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    for (const QString &line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// True when every font of the PDF is embedded in it (pdffonts' "emb" column).
inline bool pdfFontsEmbedded(const QString &path)
{
    const QStringList lines = runTool(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() < 3)
        return false;
    for (const QString &line : lines.mid(2)) {
        const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (columns.size() < 6 || columns.at(columns.size() - 5) != QLatin1String("yes"))
            return false;
    }
    return true;
}

// ---- The private print queue (scripts/test-printer.sh) --------------------------------------------

struct TestPrinter {
    QString name;   // empty: no queue
    QString output; // the folder its PDF files land in
};

inline TestPrinter testPrinter()
{
    return {qEnvironmentVariable("VENDRO_TEST_PRINTER"), qEnvironmentVariable("VENDRO_TEST_PRINTER_OUT")};
}

// Under CI a missing queue is a failure; elsewhere the test is skipped.
#define VENDRO_REQUIRE_TEST_PRINTER(printer)                                                                           \
    do {                                                                                                               \
        if ((printer).name.isEmpty()) {                                                                                \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                                                   \
                FAIL() << "no test print queue (scripts/test-printer.sh)";                                             \
            GTEST_SKIP() << "no test print queue (scripts/test-printer.sh)";                                           \
        }                                                                                                              \
    } while (false)

// A title for the print jobs of one test: the queue names its files after the job's title, so a
// test finds its own files while other test programs print on the same queue.
inline QString jobTitle()
{
    return QStringLiteral("vendrotest%1").arg(QRandomGenerator::global()->generate());
}

// The queue's files of the jobs of that title.
inline QStringList printedFiles(const TestPrinter &printer, const QString &title)
{
    QStringList files;
    for (const QFileInfo &file :
         QDir(printer.output).entryInfoList({title + QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
        files << file.filePath();
    return files;
}

// Waits until the queue has written `count` files of jobs of that title and is idle; the files in
// the order they were printed.
inline QStringList waitForPrinted(const TestPrinter &printer, const QString &title, int count)
{
    for (int tick = 0; tick < 1200; ++tick) {
        QStringList added = printedFiles(printer, title);
        const bool idle = runTool(QStringLiteral("lpstat"), {QStringLiteral("-o"), printer.name}).trimmed().isEmpty();
        if (added.size() >= count && idle) {
            // The queue names each file after its job ("...-job_12.pdf").
            const auto job = [](const QString &file) {
                return QFileInfo(file).completeBaseName().section(QStringLiteral("job_"), -1).toInt();
            };
            std::sort(added.begin(), added.end(), [&](const QString &a, const QString &b) { return job(a) < job(b); });
            QThread::msleep(200); // the last file's writer closing it
            return added;
        }
        QThread::msleep(100);
    }
    return {};
}

} // namespace testing_support
