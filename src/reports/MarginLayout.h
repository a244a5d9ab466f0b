#pragma once
// The geometry of the margins dialog, on numbers alone: the sheet of the printer's paper fitted
// into the preview box, the printer's unprintable edges, the rectangle the report takes on the
// sheet and the right margin that follows from the left one. Twips throughout unless named.
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPrinter;

namespace reports {

// Twips to the millimetre of the margins.
inline constexpr double kTwipsPerMm = 56.7;
// "Standard": the margins on every side but the right, millimetres.
inline constexpr int kStandardMarginMm = 15;

struct PaperBox {
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
};

// What the printer tells of its page: the paper and the printable rectangle in device pixels (the
// printable one from the paper's top left corner) and the resolution in pixels per inch.
struct PrinterPage {
    QSizeF paperPixels;
    QRectF printablePixels;
    double dpiX = 0;
    double dpiY = 0;
};

// The page of a printer as it reports it.
PrinterPage printerPage(const QPrinter &printer);

struct Edges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct MarginInputs {
    PaperBox remembered; // the preview box as designed
    PrinterPage page;
    QString paperCode; // the template width: "A4", or "15"
    int top = 0;       // the margins shown, millimetres
    int bottom = 0;
    int left = 0;
};

struct MarginLayout {
    PaperBox box;          // the preview box fitted to the paper's shape
    Edges edges;           // the unprintable edges of the paper, twips
    double horizontal = 0; // paper twips to a twip of the preview
    double vertical = 0;
    // Inside the box: the grey lines of the unprintable edges and the report's rectangle.
    double lineLeft = 0;
    double lineRight = 0;
    double lineTop = 0;
    double lineBottom = 0;
    QRectF report;
    int rightMargin = 0; // millimetres, as the right box shows it
};

// The widths of the templates: 185 mm upright on A4 ("A4"), 272 mm on its side ("A4<->"), 320 mm
// for 15-inch paper (any other code).
int templateWidth(const QString &paperCode);
// The paper's size in twips.
QSizeF paperTwips(const PrinterPage &page);
// The box at the remembered height, or at the remembered width when that would make it wider;
// centred on the remembered box.
PaperBox fitPaperBox(const PaperBox &remembered, const QSizeF &paper);
Edges unprintableEdges(const PrinterPage &page);
// What the right box shows: the millimetres (to the nearest) left on the paper beside the template
// and the left margin.
int rightMarginShown(double paperWidth, int templateWidthTwips, int left);
// The least margin a printout keeps on every side, twips: the printer's widest unprintable edge,
// and never less than 5 mm, which a PDF file has no edge to give.
double leastMargin(const Edges &edges);
// The margin boxes' least value, whole millimetres (rounded up).
int leastMarginMm(double least);
// The widest left margin (to the nearest millimetre) that leaves the template on the paper with the
// least margin at its right; below the least margin when the template is wider than the paper
// leaves, which no margin mends.
int maxLeftMargin(double paperWidth, int templateWidthTwips, double least);
MarginLayout marginLayout(const MarginInputs &inputs);

// The margins a report prints with, twips.
struct PageMargins {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};
// The margins chosen (whole millimetres) as they print: none below the least margin, and the left
// one no wider than leaves the template on the paper with the least margin at its right; the right
// one is what the paper leaves beside the template (none for a template wider than the paper, whose
// left margin is not held back). What the margins dialog shows for the same choice.
PageMargins printedMargins(double paperWidth, int templateWidthTwips, double least, int top, int bottom, int left);

} // namespace reports
