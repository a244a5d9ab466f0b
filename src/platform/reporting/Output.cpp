/*
 * Turns laid-out pages into a print job or a PDF file by painting them in order through one
 * QPainter. Both ways share the page layout and the range arithmetic. Both paint in twips: the
 * printer by scaling the painter, the PDF by a resolution of 1440 dots to the inch. The painter is
 * ended by hand because the result of end() tells whether the output was finished.
 */
#include "platform/reporting/Output.h"

#include "platform/reporting/Export.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace reporting {

namespace {

QPageLayout pageLayoutOf(const Document &document)
{
    const QSizeF size = document.pageSize;
    const bool landscape = size.width() > size.height();
    // QPageSize is given the upright size and the layout turns it: a page of 15840 by 12240 twips
    // becomes 612 by 792 points, landscape.
    const QSizeF portrait = landscape ? size.transposed() : size;
    const QPageSize paper(portrait / 20.0, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

struct PageRange {
    int from = 0; // from 0
    int to = -1;
};

// Gives indexes from 0, both ends included. Of 5 pages, 2 to 9 gives 1 to 4, 3 to 0 gives page 3
// alone (2 to 2), and 7 to 9 gives 6 to 4, which is empty.
PageRange rangeOf(const Document &document, int first, int last)
{
    if (first <= 0)
        return {0, document.pageCount() - 1};
    return {first - 1, std::min(last < first ? first : last, document.pageCount()) - 1};
}

void paintRange(const Document &document, QPainter &painter, QPagedPaintDevice &device, PageRange range)
{
    for (int page = range.from; page <= range.to; ++page) {
        // The painter's begin() has opened the first page already; a new one here would leave a
        // blank sheet in front.
        if (page > range.from)
            device.newPage();
        document.paintPage(painter, page);
    }
}

} // namespace

void printDocument(const Document &document, const QString &printerName, const PrintOptions &options)
{
    if (printerName.isEmpty() || QPrinterInfo::printerInfo(printerName).isNull())
        throw ReportError("no printer named " + printerName.toStdString());
    const PageRange range = rangeOf(document, options.firstPage, options.lastPage);
    if (range.to < range.from)
        throw NoPagesInRange();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printerName);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(document));
    printer.setCopyCount(std::max(1, options.copies));
    printer.setCollateCopies(options.collated);
    printer.setDocName(document.title.isEmpty() ? QStringLiteral("Vendro") : document.title);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError("the printer " + printerName.toStdString() + " cannot print");
    painter.scale(printer.resolution() / 1440.0, printer.resolution() / 1440.0);
    paintRange(document, painter, printer, range);
    if (!painter.end())
        throw ReportError("the print job failed");
}

void writePdf(const Document &document, const QString &path, int first, int last)
{
    const PageRange range = rangeOf(document, first, last);
    // Writer and painter live inside the callback, so both are gone before writeReplacing goes on
    // with the file.
    writeReplacing(path, [&](const QString &temporaryPath) {
        QPdfWriter writer(temporaryPath);
        writer.setPageLayout(pageLayoutOf(document));
        writer.setResolution(1440);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Vendro"));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError("cannot write the PDF file");
        paintRange(document, painter, writer, range);
        if (!painter.end())
            throw ReportError("cannot write the PDF file");
    });
}

} // namespace reporting
