#include "reports/MarginLayout.h"

#include "reports/ReportStyle.h"

#include <cmath>

namespace reports {

namespace {

constexpr double kTwipsPerInch = 1440;

int twipsOf(double pixels, double dpi)
{
    return int(std::lround(pixels / dpi * kTwipsPerInch));
}

} // namespace

int templateWidth(const QString &paperCode)
{
    return paperCode == QLatin1String("A4") ? 10490 : 18144;
}

QSizeF paperTwips(const PrinterPage &page)
{
    return {page.paperPixels.width() / page.dpiX * kTwipsPerInch,
            page.paperPixels.height() / page.dpiY * kTwipsPerInch};
}

PaperBox fitPaperBox(const PaperBox &remembered, const QSizeF &paper)
{
    PaperBox box = remembered;
    const int width = int(std::floor(remembered.height * paper.width() / paper.height()));
    if (width > remembered.width) {
        box.height = int(std::floor(remembered.width * paper.height() / paper.width()));
        box.top = int(std::floor((remembered.height - box.height) / 2.0 + remembered.top));
    } else {
        box.width = width;
        box.left = int(std::floor((remembered.width - box.width) / 2.0 + remembered.left));
    }
    return box;
}

Edges unprintableEdges(const PrinterPage &page)
{
    const QRectF &printable = page.printablePixels;
    return {twipsOf(printable.left(), page.dpiX), twipsOf(printable.top(), page.dpiY),
            twipsOf(page.paperPixels.width() - printable.width() - printable.left(), page.dpiX),
            twipsOf(page.paperPixels.height() - printable.height() - printable.top(), page.dpiY)};
}

int rightMarginShown(double paperWidth, int templateWidthTwips, int left)
{
    return int(std::floor((paperWidth - templateWidthTwips) / kTwipsPerMm - left));
}

int maxLeftMargin(double paperWidth, int templateWidthTwips)
{
    return rightMarginShown(paperWidth, templateWidthTwips, 0);
}

MarginLayout marginLayout(const MarginInputs &inputs)
{
    MarginLayout layout;
    const QSizeF paper = paperTwips(inputs.page);
    layout.box = fitPaperBox(inputs.remembered, paper);
    layout.edges = unprintableEdges(inputs.page);
    const int width = templateWidth(inputs.paperCode);
    layout.vertical = paper.height() / layout.box.height;
    layout.horizontal = paper.width() / layout.box.width;
    if (layout.vertical != 0) {
        layout.lineLeft = layout.edges.left / layout.horizontal;
        layout.lineRight = layout.box.width - layout.edges.right / layout.horizontal;
        layout.lineTop = layout.edges.top / layout.vertical;
        layout.lineBottom = layout.box.height - layout.edges.bottom / layout.vertical;
    }
    const double top = inputs.top * kTwipsPerMm / layout.vertical;
    const double height = layout.box.height - (inputs.top + inputs.bottom) * kTwipsPerMm / layout.vertical;
    const double left = inputs.left * kTwipsPerMm / layout.horizontal;
    layout.report = QRectF(left, top, width / layout.horizontal, height);
    layout.rightMargin = rightMarginShown(paper.width(), width, inputs.left);
    return layout;
}

} // namespace reports
