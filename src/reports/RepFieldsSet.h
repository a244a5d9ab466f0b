#pragma once
// The print step that gives a loaded template what its records do not carry: the sales document
// printouts' texts (DocumentPrintout.h), the titles and sums of the register lists and reports
// (ReportTitles.h), the envelope, the date it carries and the job's imprint and documents folder
// for the steps of its layout. The job's template chooses the work; an object or section the
// template lacks skips its step without a message, and so does a step that fails.
#include "reports/DocumentTexts.h"
#include "reports/PrintJob.h"

namespace reporting {
class Report;
}

namespace reports {

// Fills the report of the job's template (the name the catalogue lists, also where it loads
// another template in its place), from the job and the documents it names. A document printout
// takes the document given, read once for all its printouts; without one it is read here.
void RepFieldsSet(const PrintJob &job, reporting::Report &report, const PrintedDocument *document = nullptr);

} // namespace reports
