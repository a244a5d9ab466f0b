#pragma once
// The print job as the print dialog hands it to the run: resolved from the dialog's request and
// its parameter rows, the style and export records of the run, the program's registers, the window
// the template prints from (its statement, its filter words, the texts of its boxes, its chart),
// the program's printer and the margins saved for it, the company data, logo and postage imprint,
// the template's identifier and loaded instance, the documents folder and today's date. Every read
// of the program's state and of the database's settings for a print is made here, once for all the
// printouts of the job; the run itself reads none of them.
#include "reports/PrintJob.h"

#include <QString>

class QPrinter;

namespace db {
class Database;
}

namespace reports {

// The job of the template (its entry in the dialog's list giving its title and paper; -1: none) in
// that mode. The style is read from the database on the run's first job; under the standard style
// the logo stands at the left for the rest of the run. Nothing is written to the database.
PrintJob resolvePrintJob(const PrintRequest &request, const QString &szablon, int entry, PrintMode mode);

// The open window of that name as a printout reads it; `open` false when there is none. The yearly
// summaries' window is asked for its chart, as its "Kopiuj do schowka" gives it.
WindowView readWindow(const QString &name);

// The margins a printout on the printer keeps for a template of the paper (its code: "A4",
// "A4<->"...): those saved for them, or the standard ones.
PageSetup pageSetup(const QPrinter &printer, const QString &paper);

// The company logo's bytes; empty when the company has none or it is no picture. A logo that
// cannot be read is reported as "LogoRead".
QByteArray companyLogo(db::Database &database);

} // namespace reports
