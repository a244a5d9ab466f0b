#pragma once
// The contractor envelope: the template laid out for the chosen envelope format, the way the
// envelope is fed, printing from the far end of the page and the sender's data. The geometry is a
// function of the choices, the outline's designed size and the section's width, so it is tested on
// numbers; RepEnvelopeSet reads the choices from the print job and writes the template.
#include "reports/PrintJob.h"

#include <QString>

#include <optional>

namespace reporting {
class Report;
}

namespace reports {

// The envelope rows of the print dialog: "Format koperty", "Podawanie", "Kierunek drukowania",
// "Dane nadawcy" and "Przesunięcie danych nadawcy[mm]".
struct EnvelopeRows {
    QString format;
    QString feed;
    QString direction;
    QString sender;
    double senderOffsetMm = 0;
};

struct EnvelopeLayout {
    // The outline's size (its bottom and right edge); the designed one for a format outside the table.
    double boxBottom = 0;
    double boxRight = 0;
    std::optional<double> fontSize; // the address's font size; none: the designed one
    double shift = 0;               // down, for the way the envelope is fed
    double offset = 0;              // right, when printing from the end of the page (may be negative)
    double addressTop = 0;          // the address block, shift and offset included
    double addressLeft = 0;
    double addressWidth = 0;
    double senderMove = 0; // right, the sender's offset in twips
};

// The page's height for the envelope: 209 mm less the top and bottom margins, twips.
double envelopePageHeight(double topMargin, double bottomMargin);
// The layout for the rows, the outline as designed, the printable width of the page (the section's
// width) and the page margins the template has when the envelope is laid out.
EnvelopeLayout envelopeLayout(const EnvelopeRows &rows, double designedBottom, double designedRight,
                              double sectionWidth, double topMargin = 0, double bottomMargin = 0);

// Lays the envelope template out by the job's rows 2 to 6; the outline "Box1" is shown only in the
// preview. An object or property the template lacks skips that setting.
void RepEnvelopeSet(reporting::Report &report, const PrintJob &job);
// The envelope rows of the job, rows 2 to 6 of its parameters.
EnvelopeRows envelopeRows(const PrintJob &job);
// The same for rows given by the caller.
void layOutEnvelope(reporting::Report &report, const EnvelopeRows &rows, bool preview);

} // namespace reports
