#pragma once
// The print job as the print dialog hands it to the run: resolved from the dialog's request and
// its parameter rows, the style and export records of the run, the program's registers, the window
// the template prints from (its statement, its filter words, the texts of its boxes, its chart) and
// the program's printer. The run itself reads none of them.
#include "reports/PrintJob.h"

#include <QString>

namespace reports {

// The job of the template (its entry in the dialog's list giving its title and paper; -1: none) in
// that mode. The style is read from the database on the run's first job; under the standard style
// the logo stands at the left for the rest of the run.
PrintJob resolvePrintJob(const PrintRequest &request, const QString &szablon, int entry, PrintMode mode);

// The open window of that name as a printout reads it; `open` false when there is none. The yearly
// summaries' window is asked for its chart, as its "Kopiuj do schowka" gives it.
WindowView readWindow(const QString &name);

} // namespace reports
