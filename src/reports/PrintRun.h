#pragma once
// The print run behind the print dialog: RepPrint turns the selected template into a printout, a
// preview or an export file; the print loop and the preview run it over the document print range,
// which lets one request print a run of sales documents in register order.
//
// The run takes what it prints as a value the print dialog builds (PrintJob, as the sales editor
// builds a SalesDocument) and shows itself where the dialog says (PrintSeat); it reads no widget.
#include "reports/TemplateCatalogue.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace reporting {
class Report;
}

namespace reports {

// The modes of RepPrint.
inline constexpr char kModePreview[] = "Podglad";
inline constexpr char kModePrint[] = "Drukuj";
inline constexpr char kModeExport[] = "Export";

// One print, preview or export as the print dialog asks for it.
struct PrintJob {
    // The mask, caption and parameters; the document print range rewrites ParRap2 and ParRap3.
    PrintRequest request;
    QString szablon;
    // The template's entry in the dialog's list, which gives its title and paper (-1: none).
    int entry = -1;
    // kModePrint, kModePreview or kModeExport.
    QString opcja;
    int copies = 1;
    bool sortuj = false;
    // The pages printed; 0: all of them.
    int od_strony = 0;
    int do_strony = 0;
    bool bezlogo = false;
    // The device the printout goes to.
    QString printer;
};

// Where a run shows itself: the window its messages and the preview stand over (the print dialog,
// which the preview prints from again), its progress from 0 to 100, and the holder of the
// template it loads, which keeps it after the run.
struct PrintSeat {
    QWidget *owner = nullptr;
    std::function<void(int)> progress;
    std::shared_ptr<reporting::Report> *report = nullptr;
};

// The document print range: numbers and kinds, entry i at index i - 1.
struct DocumentRange {
    QStringList numbers;
    QStringList kinds;
};

// A template to run: the list may have none chosen (a remembered one no longer listed, an empty
// list); the user is told to choose one rather than shown a template without a name.
bool templateChosen(QWidget *owner, const QString &szablon);

// Builds the template's data (its SQL on the open database), loads the template, styles it, fills
// its fields, then prints it on the job's printer ("Drukuj": the job's copies, its pages or all),
// shows it in the preview window ("Podglad", returning when the preview closes) or writes the
// export file of the export settings record ("Export"). Refuses with a message and gives false
// when the template has no SQL, its SQL selects nothing or the template cannot be loaded; any
// other failure is reported as "RepPrint:" and the mode, and gives false with the template
// released. `powtorz` is the field filling's request to print the same document once more.
bool RepPrint(const PrintSeat &seat, const PrintJob &job, bool &powtorz);

// The document print range for the request's mask, "podglad" or "drukuj"; its count of entries.
// Only the four sales document masks with "Od numeru" and "Do numeru" have a range: the documents
// of the current sales register from the one to the other in register order (year, month, the
// number's value). An equal pair, and every preview, give the "Od numeru" document. A failure
// (the register ends before "Do numeru") is reported and leaves the first entry alone.
int RepDocRange(PrintRequest &request, DocumentRange &range, const QString &mode);
// Entry i (from 1) into ParRap2 (number) and ParRap3 (kind) for the four range masks; false after
// a failure, which is reported.
bool RepDocSet(PrintRequest &request, const DocumentRange &range, int i);

// "Drukuj": every document of the range printed by the job, each again while its copy marks ask
// (at most three printouts a document); a failing document does not stop the others. `request`
// is the dialog's, rewritten by the range.
void DrukujSzablon(const PrintSeat &seat, PrintRequest &request, DocumentRange &range, PrintJob job);
// "Podgląd": the "Od numeru" document or the report in the preview window.
void PodgladSzablonu(const PrintSeat &seat, PrintRequest &request, DocumentRange &range, PrintJob job);

} // namespace reports
