/*
 * Computes where the outline, the address and the sender's data of an envelope go, and writes
 * those places into the report template. The choices pass from the print job through envelopeRows
 * into layOutEnvelope, which clears the margins, looks up the template's objects and has
 * envelopeLayout do the arithmetic. That function touches no report and works in twips throughout.
 * The results are then applied as absolute places for the address and as moves for the sender's
 * lines and logo.
 */
#include "reports/Envelope.h"

#include "platform/reporting/Report.h"

#include <QStringList>

#include <algorithm>

namespace reports {

namespace {

constexpr double kTwipsPerInch = 1440;
// The sender's offset is given in millimetres of this size.
constexpr double kSenderTwipsPerMm = 56.69;
constexpr double kEnvelopePaperMm = 209;

// One row of the size table, in inches. The height becomes the outline's bottom edge and the width
// its right edge, so "#10" gives 4.125 x 1440 = 5940 and 9.5 x 1440 = 13680 twips.
struct Format {
    const char *code;
    double heightInches;
    double widthInches;
    double fontSize;
};

constexpr Format kFormats[] = {
    {"#10", 4.125, 9.5, 13}, {"DL", 4.33, 8.66, 12}, {"B5", 6.93, 9.84, 14},
    {"C5", 6.37, 8.98, 14},  {"C6", 4.49, 6.37, 12}, {"B0", 5.19, 8.66, 14},
};

// Accepts a null object, so the results of findObject can be passed on unchecked.
void moveBy(reporting::ReportObject *object, double down, double right)
{
    if (!object)
        return;
    object->Top += down;
    object->Left += right;
}

} // namespace

double envelopePageHeight(double topMargin, double bottomMargin)
{
    // With both margins 0 this is 209 / 25.4 x 1440, about 11848.8 twips.
    return kEnvelopePaperMm / 25.4 * kTwipsPerInch - topMargin - bottomMargin;
}

EnvelopeLayout envelopeLayout(const EnvelopeRows &rows, double designedBottom, double designedRight,
                              double sectionWidth, double topMargin, double bottomMargin)
{
    EnvelopeLayout layout;
    layout.boxBottom = designedBottom;
    layout.boxRight = designedRight;
    const double page = envelopePageHeight(topMargin, bottomMargin);
    for (const Format &format : kFormats)
        if (rows.format == QLatin1String(format.code)) {
            layout.boxBottom = format.heightInches * kTwipsPerInch;
            layout.boxRight = format.widthInches * kTwipsPerInch;
            layout.fontSize = format.fontSize;
        }
    // The outline fills the whole page here, so the feed shift below comes out as 0 for either way
    // of feeding.
    if (rows.format == QLatin1String("A4")) {
        layout.boxBottom = page;
        layout.boxRight = sectionWidth;
        layout.fontSize = 16;
    }
    // These follow from the outline and must come after its size is final. For "DL", 6235.2 high
    // and 12470.4 wide, the address starts at 3117.6 down and 4156.8 right and is about 7335 wide,
    // ending inside the outline.
    layout.addressTop = layout.boxBottom / 2;
    layout.addressLeft = layout.boxRight / 3;
    layout.addressWidth = 2 * layout.boxRight / 3.4;
    // The feed shift is kept in single precision, as the envelope's printers were always given it.
    if (rows.feed == QLatin1String("C"))
        layout.shift = float((page - layout.boxBottom) / 2);
    else if (rows.feed == QLatin1String("P"))
        layout.shift = float(page - layout.boxBottom);
    // An outline taller than the page would give a negative shift and push the address up, so it
    // is held at 0. For "#10" without margins, "C" gives about 2954 twips and "P" about 5909.
    layout.shift = std::max(0.0, layout.shift);
    layout.addressTop += layout.shift;
    if (rows.direction == QLatin1String("K")) {
        // This puts the outline's right edge on the section's right edge; the address moves along
        // by the same distance.
        layout.offset = sectionWidth - layout.boxRight;
        layout.addressLeft += layout.offset;
    }
    layout.senderMove = rows.senderOffsetMm * kSenderTwipsPerMm;
    return layout;
}

void layOutEnvelope(reporting::Report &report, const EnvelopeRows &rows, bool preview)
{
    // The margins are cleared before the layout is computed, because the top and bottom ones are
    // passed to it below and reduce the page height.
    report.LeftMargin = 0;
    report.RightMargin = 0;
    report.TopMargin = 0;
    report.BottomMargin = 0;
    reporting::ReportObject *box = report.findObject(QStringLiteral("Box1"));
    reporting::ReportObject *address = report.findObject(QStringLiteral("adrAdres"));
    reporting::ReportObject *logo = report.findObject(QStringLiteral("picLogo"));
    const reporting::Section *section = report.section(QStringLiteral("Section2"));
    if (box && !preview)
        box->Suppress = true;
    if (address)
        address->TextColor = reporting::kBlack;
    if (!box)
        return; // every place below is measured from the outline
    // Without the section the outline keeps its width and nothing moves to the end of the page.
    const EnvelopeLayout layout =
        envelopeLayout(rows, box->Bottom(), box->Right(), section ? section->Width : box->Right(), report.TopMargin,
                       report.BottomMargin);
    const double offset = layout.offset;
    // The outline is only resized here. Its designed edges were read for the layout beforehand,
    // and its move to the place on the page waits until the end.
    box->setBottom(layout.boxBottom);
    box->setRight(layout.boxRight);
    if (address) {
        if (layout.fontSize)
            address->Font.Size = *layout.fontSize;
        // The layout's address place already holds the shift and the offset, so the address must
        // not go through moveBy as well.
        address->Top = layout.addressTop; // the block moves, keeping its height
        address->Left = layout.addressLeft;
        address->Width = layout.addressWidth;
    }
    QList<reporting::ReportObject *> lines;
    for (const char *name : {"nagRap1", "nagRap2", "nagRap3"})
        lines << report.findObject(QLatin1String(name));
    // "N" prints the sender's lines without the logo, "L" prints both, and any other value hides
    // both.
    if (rows.sender == QLatin1String("N")) {
        for (reporting::ReportObject *line : lines) {
            // Only the downward move is made here, as the place from the left is worked out next.
            // With a logo at 300 and 2000 wide, a line at 2400 goes to 400 and one at 300 stays at
            // 300, before the offset and the sender's move are added.
            moveBy(line, layout.shift, 0);
            // The lines take the logo's place; lines the style has put at the edge already (a
            // company without a logo) go no further left than the logo stood.
            if (line && logo)
                line->Left = std::max(line->Left - logo->Width, logo->Left) + offset + layout.senderMove;
        }
        if (logo)
            logo->Suppress = true;
    } else if (rows.sender == QLatin1String("L")) {
        for (reporting::ReportObject *object : lines + QList<reporting::ReportObject *>{logo})
            moveBy(object, layout.shift, offset + layout.senderMove);
    } else {
        for (reporting::ReportObject *object : lines + QList<reporting::ReportObject *>{logo})
            if (object)
                object->Suppress = true;
    }
    if (preview)
        moveBy(box, layout.shift, offset); // where the envelope lies on the page
}

EnvelopeRows envelopeRows(const PrintJob &job)
{
    const auto text = [&job](int position) { return job.paramValue(position).toString(); };
    // The values fill the fields by position, so this order must match the declaration of
    // EnvelopeRows.
    return {text(2), text(3), text(4), text(5), job.paramValue(6).toDouble()};
}

void RepEnvelopeSet(reporting::Report &report, const PrintJob &job)
{
    layOutEnvelope(report, envelopeRows(job), job.mode == PrintMode::Preview);
}

} // namespace reports
