#pragma once
// The export settings record: written by the export dialog and the PDF sending, one for the whole
// run (the print dialog hands it to each export job), and copied into a report's export options
// by RepExportSet.
#include "platform/reporting/Report.h"

namespace reports {

// The export settings record: the same settings the report's export reads.
using RepExportRec = reporting::ExportOptions;

// The one record of the run.
RepExportRec &RepExportCurrent();
// Copies the record into the report's export options: the HTML file name and page navigator for
// the HTML formats 24, 25 and 32 only, the separated pages for 24 and 25 only.
void RepExportSet(const RepExportRec &record, reporting::Report &report);

} // namespace reports
