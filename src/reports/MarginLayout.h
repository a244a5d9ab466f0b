#pragma once
// The geometry of the margins dialog, on numbers alone: the sheet of the printer's paper fitted
// into the preview box, the printer's unprintable edges, the rectangle the report takes on the
// sheet and the right margin that follows from the left one. Twips throughout unless named.
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace reports {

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

struct Edges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct MarginInputs {
    PaperBox remembered; // the preview box as designed
    PrinterPage page;
    QString paperCode;   // the template width: "A4", or "15"
    int top = 0;         // the margins shown, millimetres
    int bottom = 0;
    int left = 0;
};

struct MarginLayout {
    PaperBox box;        // the preview box fitted to the paper's shape
    Edges edges;         // the unprintable edges of the paper, twips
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

// The widths of the templates: 185 mm for A4 ("A4"), 320 mm for 15-inch paper (any other code).
int templateWidth(const QString &paperCode);
// The paper's size in twips.
QSizeF paperTwips(const PrinterPage &page);
// The box at the remembered height, or at the remembered width when that would make it wider;
// centred on the remembered box.
PaperBox fitPaperBox(const PaperBox &remembered, const QSizeF &paper);
Edges unprintableEdges(const PrinterPage &page);
// What the right box shows: whole millimetres (rounded down) left on the paper beside the template
// and the left margin.
int rightMarginShown(double paperWidth, int templateWidthTwips, int left);
// The widest left margin that leaves the template on the paper: the right box then shows 0, never
// less. Negative when the template is wider than the paper, which no margin mends.
int maxLeftMargin(double paperWidth, int templateWidthTwips);
MarginLayout marginLayout(const MarginInputs &inputs);

} // namespace reports
