#pragma once
// The print step that gives a loaded template the texts its records do not carry: the sales
// document printouts (DocumentPrintout.h), the titles and sums of the register lists and reports
// (ReportTitles.h) and the envelope. The job's template chooses the work; an object or section the
// template lacks skips its step without a message, and so does a step that fails.
#include "reports/PrintJob.h"

namespace reporting {
class Report;
}

namespace reports {

// Fills the report of the job's template (the name the catalogue lists, also where it loads
// another template in its place), from the job and the documents it names.
void RepFieldsSet(const PrintJob &job, reporting::Report &report);

} // namespace reports
