#pragma once
// The print run behind the print dialog: RepPrint turns a print job into a printout, an export file
// or the finished report a preview shows; the print loop runs it over the document print range,
// which lets one request print a run of sales documents in register order, each once for each of
// its copy marks.
//
// The run takes everything it prints as one value the print dialog makes (PrintJobs.h), as the
// sales save takes its document: it reads no widget and no state of the program, and of the job's
// database only the report's data (its records, a monthly note's sums), the document a printout
// shows and the documents of the print range. It writes nothing there, so it prints from a file
// opened read-only. The printouts of one document (its copy marks) share one read of it.
#include "reports/PrintJob.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace reporting {
class Report;
}

namespace reports {

// Where a run tells of itself: the window its messages stand over (none: the application's), and
// its progress from 0 to 100.
struct PrintFeedback {
    QPointer<QWidget> owner;
    std::function<void(int)> progress;
};

// The document print range: numbers and kinds, entry i at index i - 1.
struct DocumentRange {
    QStringList numbers;
    QStringList kinds;
};

// A template to run: the list may have none chosen (a remembered one no longer listed, an empty
// list); the user is told to choose one rather than shown a template without a name.
bool templateChosen(QWidget *owner, const QString &szablon);

// Builds the template's data (its SQL on the job's database), takes the job's template from its
// design, styles it, fills its fields, then prints it on the job's printer with its copies and pages
// ("Drukuj") or writes the export file of its export settings ("Export"); a preview's report keeps
// its records for the window that shows it, which releases them. The report made, or null: a
// refusal with a message when the template has no SQL, its SQL selects nothing, the template could
// not be loaded or the pages chosen hold none of the report; any other failure is reported as
// "RepPrint:" and the mode.
std::shared_ptr<reporting::Report> RepPrint(const PrintJob &job, const PrintFeedback &feedback);
// The same for the printouts of one document (jobs that differ in their copy marks alone), over
// one read of its records and its texts: a refusal is told once for them all, a printout that
// fails is reported and the others still print. The last report made.
std::shared_ptr<reporting::Report> RepPrint(const QList<PrintJob> &printouts, const PrintFeedback &feedback);

// The document print range for the job's mask and mode (a preview's, or a print's); its count of
// entries. Only the four sales document masks with "Od numeru" and "Do numeru" have a range: the
// documents of the job's sales register from the one to the other in register order (year, month,
// the number's value). An equal pair, and every preview, give the "Od numeru" document. A failure
// (the register ends before "Do numeru") is reported and leaves the first entry alone.
int RepDocRange(PrintJob &job, DocumentRange &range);
// Entry i (from 1) into ParRap2 (number) and ParRap3 (kind) for the four range masks; false after
// a failure, which is reported.
bool RepDocSet(PrintJob &job, const DocumentRange &range, int i);

// The printouts of the job's document, one for each of its copy marks.
QList<PrintJob> documentPrintouts(const PrintJob &job);
// The printouts of the documents of the range, in order, each document's together with a copy mark
// each: what "Drukuj" prints, a document's printouts over one read of it (RepPrint of a list). The
// job's request is left with the range's last document, as the range leaves it.
QList<QList<PrintJob>> printouts(PrintJob &job, DocumentRange &range);
// "Drukuj": every printout of the range, those of one document over one read of it; a failing one
// does not stop the others. The last report made.
std::shared_ptr<reporting::Report> DrukujSzablon(PrintJob &job, DocumentRange &range, const PrintFeedback &feedback);
// "Podgląd": the report of the "Od numeru" document, or of the report, for the preview window.
std::shared_ptr<reporting::Report> PodgladSzablonu(PrintJob &job, DocumentRange &range, const PrintFeedback &feedback);

} // namespace reports
