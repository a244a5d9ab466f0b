/*
 * Converts a printer's page and the chosen margins into the geometry of a scaled paper preview and
 * into the margins for printing. Printer pixels become twips first, and marginLayout then divides
 * twips by the preview's scale to get box units. Margins are entered in whole millimetres. The
 * limits for printing take a separate path: unprintableEdges feeds leastMargin, whose result
 * bounds the values in printedMargins.
 */
#include "reports/MarginLayout.h"

#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kLeastMarginMm = 5;

int twipsOf(double pixels, double dpi)
{
    return int(std::lround(pixels / dpi * kTwipsPerInch));
}

} // namespace

PrinterPage printerPage(const QPrinter &printer)
{
    // QPrinter gives one resolution, so it serves for both axes.
    const double dpi = printer.resolution();
    return {printer.paperRect(QPrinter::DevicePixel).size(), printer.pageRect(QPrinter::DevicePixel), dpi, dpi};
}

// Any code other than the two named gets the widest value, 18144 twips.
int templateWidth(const QString &paperCode)
{
    if (paperCode == QLatin1String("A4"))
        return 10490;
    return paperCode == QLatin1String("A4<->") ? 15422 : 18144;
}

QSizeF paperTwips(const PrinterPage &page)
{
    return {page.paperPixels.width() / page.dpiX * kTwipsPerInch,
            page.paperPixels.height() / page.dpiY * kTwipsPerInch};
}

// Fits the paper's proportions into the remembered box and centres it along the side that shrinks.
// A 200 x 200 box with paper of 11906 x 16838 keeps its height, becomes 141 wide and moves 29 to
// the right; the same paper turned sideways becomes 141 high and moves 29 down. The paper's sides
// must be above 0, as they are divisors.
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
    // The right and bottom edges are what the printable area leaves over: paper 4960 pixels wide
    // with 4760 printable from 100 leaves 100, which is 240 twips at 600 dpi.
    return {twipsOf(printable.left(), page.dpiX), twipsOf(printable.top(), page.dpiY),
            twipsOf(page.paperPixels.width() - printable.width() - printable.left(), page.dpiX),
            twipsOf(page.paperPixels.height() - printable.height() - printable.top(), page.dpiY)};
}

int rightMarginShown(double paperWidth, int templateWidthTwips, int left)
{
    // What remains beside the template and the left margin, negative when they do not fit. On
    // paper of 209.98 mm a 185 mm template with 20 at its left shows 5.
    return int(std::lround((paperWidth - templateWidthTwips) / kTwipsPerMm - left));
}

double leastMargin(const Edges &edges)
{
    // One limit serves all four sides, so the largest unprintable edge applies to the others too.
    return std::max({kLeastMarginMm * kTwipsPerMm, double(edges.left), double(edges.top), double(edges.right),
                     double(edges.bottom)});
}

int leastMarginMm(double least)
{
    // Rounds up so that the margin never falls inside the limit. The small subtraction keeps a
    // division that lands a hair above 5 from becoming 6.
    return int(std::ceil(least / kTwipsPerMm - 1e-9));
}

int maxLeftMargin(double paperWidth, int templateWidthTwips, double least)
{
    // To the nearest millimetre: A4 paper is 209.98 of these millimetres, and a 185 mm template
    // with 5 mm at its right leaves 20 mm at its left, not 19.
    return int(std::lround((paperWidth - templateWidthTwips - least) / kTwipsPerMm));
}

PageMargins printedMargins(double paperWidth, int templateWidthTwips, double least, int top, int bottom, int left)
{
    const int leastMm = leastMarginMm(least);
    // std::clamp needs a lower bound not above the upper one, hence the comparison of the two
    // before it is used.
    const int widest = maxLeftMargin(paperWidth, templateWidthTwips, least);
    PageMargins margins;
    // A template wider than the paper fits at no margin: the left one is then not held back.
    margins.left = (widest >= leastMm ? std::clamp(left, leastMm, widest) : std::max(left, leastMm)) * kTwipsPerMm;
    // The right margin takes the remainder in twips, so rounding the left one to millimetres loses
    // no width.
    margins.right = std::max(0.0, paperWidth - templateWidthTwips - margins.left);
    margins.top = std::max(top, leastMm) * kTwipsPerMm;
    margins.bottom = std::max(bottom, leastMm) * kTwipsPerMm;
    return margins;
}

MarginLayout marginLayout(const MarginInputs &inputs)
{
    MarginLayout layout;
    const QSizeF paper = paperTwips(inputs.page);
    layout.box = fitPaperBox(inputs.remembered, paper);
    layout.edges = unprintableEdges(inputs.page);
    const int width = templateWidth(inputs.paperCode);
    // Twips per unit of the preview box. They are taken from the fitted box, so the fitting must
    // come first.
    layout.vertical = paper.height() / layout.box.height;
    layout.horizontal = paper.width() / layout.box.width;
    if (layout.vertical != 0) {
        // The lines are measured from the box's own corner, without its left and top.
        layout.lineLeft = layout.edges.left / layout.horizontal;
        layout.lineRight = layout.box.width - layout.edges.right / layout.horizontal;
        layout.lineTop = layout.edges.top / layout.vertical;
        layout.lineBottom = layout.box.height - layout.edges.bottom / layout.vertical;
    }
    const double top = inputs.top * kTwipsPerMm / layout.vertical;
    // The margins change the height of the report's rectangle but not its width, which comes from
    // the template alone; the left margin only moves it.
    const double height = layout.box.height - (inputs.top + inputs.bottom) * kTwipsPerMm / layout.vertical;
    const double left = inputs.left * kTwipsPerMm / layout.horizontal;
    layout.report = QRectF(left, top, width / layout.horizontal, height);
    layout.rightMargin = rightMarginShown(paper.width(), width, inputs.left);
    return layout;
}

} // namespace reports
