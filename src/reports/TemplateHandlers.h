#pragma once
// The handlers templates run while their sections are formatted, beside the page header's logo: the
// envelope (logo and postage imprint on each envelope), the products' pictures in two columns and
// the headings of a correction's two blocks of lines. Each takes what it shows as an argument, so
// tests call it directly; the registered forms read the database parameter and the documents
// folder.
#include "platform/reporting/Report.h"

#include <QString>

class QWidget;

namespace reports {

// The most pictures the products' report prints; from the next product on, none.
inline constexpr int kProductPicturesMax = 100;

// One envelope: the report's Logo in "picLogo" when there is one; the postage imprint, when not
// empty, shown in "txtOplata" exactly as stored (several lines kept). An empty imprint leaves the
// object as the layout has it (hidden).
void formatEnvelope(reporting::Report &report, const QString &imprint);

// One product: its picture, from the current record's "Rysunek" read by name, in the picture
// object named after its running number ("numLp"), "picRys" + n, of the details section. "<Dokumenty>"
// (exact case) stands for the documents folder. A path naming no file, a file that is no picture
// or one too large for the reader gives no picture and no message. The 101st product tells once
// per output run that pictures stop at 100; no later product shows one.
void formatProductPicture(reporting::Report &report, reporting::Section &details, const QString &documentsFolder,
                          QWidget *parent = nullptr);

// Registers the envelope's for "rapKOKON1" Section3 (it has no page-header logo of its own), the
// pictures' for "rapSWPRO3" Section3 and the correction headings for Section7 of the six document
// printouts.
void registerTemplateHandlers();

} // namespace reports
