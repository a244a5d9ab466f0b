#pragma once
// The handlers templates run while their sections are formatted, beside the page header's logo: the
// envelope (logo and postage imprint on each envelope), the products' pictures in two columns, the
// headings of a correction's two blocks of lines and the intra-community buyer's identifier. Each
// takes what it shows as an argument, so tests call it directly; the envelope's and the pictures'
// are bound to a run's report with the job's imprint and documents folder.
#include "platform/reporting/Report.h"

#include <QString>

class QWidget;

namespace reports {

// The most pictures the products' report prints; from the next product on, none.
inline constexpr int kProductPicturesMax = 100;

// The designer of the envelope, the one template that prints the postage imprint.
inline constexpr char kEnvelopeTemplate[] = "rapKOKON1";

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

// The buyer's identifier of an intra-community printout, as the document keeps it ("NIP: 123...") with
// the tax number's kind glossed in English ("NIP / VAT No.: 123..."); any other kind as stored.
QString glossedIdentifier(const QString &stored);
void formatBuyerIdentifier(reporting::Report &report, reporting::Section &section);

// Registers the correction headings for Section7 of the six document printouts, the buyer's
// identifier for Section6 of the two intra-community ones, and leaves "rapKOKON1" Section2 without
// the page header's logo (the envelope draws its own on each envelope).
void registerTemplateHandlers();

// Binds the run's envelope (its Section3, each envelope) to the imprint and the products' pictures
// (rapSWPRO3's Section3) to the documents folder, by the report's designer name; other reports keep
// their handlers. A report restored to its design loses the binding.
void bindLayoutSteps(reporting::Report &report, const QString &imprint, const QString &documentsFolder);

} // namespace reports
