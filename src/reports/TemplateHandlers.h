#pragma once
// The handlers three templates run while their sections are formatted, beside the page header's
// logo: the envelope (logo and postage imprint on each envelope), the yearly chart under the
// company header, and the products' pictures in two columns. Each takes what it shows as an
// argument, so tests call it directly; the registered forms read the database parameter, the
// clipboard and the documents folder.
#include "platform/reporting/Report.h"

#include <QImage>
#include <QString>

class QWidget;

namespace reports {

// The most pictures the products' report prints; from the next product on, none.
inline constexpr int kProductPicturesMax = 100;

// One envelope: the report's Logo in "picLogo" when there is one; the postage imprint, when not
// empty, shown in "txtOplata" exactly as stored (several lines kept). An empty imprint leaves the
// object as the layout has it (hidden).
void formatEnvelope(reporting::Report &report, const QString &imprint);

// The report footer's chart: the picture in "picWykres"; a null picture leaves it empty.
void formatChart(reporting::Report &report, const QImage &chart);

// One product: its picture, from the current record's "Rysunek" read by name, in the picture
// object named after its running number ("numLp"), "picRys" + n, of the details section. "<Dokumenty>"
// (exact case) stands for the documents folder. A path naming no file, a file that is no picture
// or one too large for the reader gives no picture and no message. The 101st product tells once
// per output run that pictures stop at 100; no later product shows one.
void formatProductPicture(reporting::Report &report, reporting::Section &details, const QString &documentsFolder,
                          QWidget *parent = nullptr);

// Registers the three for "rapKOKON1" Section3, "rapSPWYK2" Section4 and "rapSWPRO3" Section3,
// and the document printouts' correction headings; the envelope has no page-header logo of its own.
void registerTemplateHandlers();

} // namespace reports
