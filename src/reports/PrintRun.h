#pragma once
// The print run behind the print dialog: RepPrint turns the selected template into a printout, a
// preview or an export file; the print loop and the preview run it over the document print range,
// which lets one request print a run of sales documents in register order.
#include <QString>

namespace reports {

class rapPrint;

// The modes of RepPrint.
inline constexpr char kModePreview[] = "Podglad";
inline constexpr char kModePrint[] = "Drukuj";
inline constexpr char kModeExport[] = "Export";

// Builds the template's data (its SQL on the open database), loads the template, styles it, fills
// its fields, then prints it on the program's current printer ("Drukuj": `liczba_kopii` above 0, else
// the copies box; all pages unless `od_strony` is above 0), shows it in the preview window
// ("Podglad", returning when the preview closes) or writes the export file of the export settings
// record ("Export"). Refuses with a message and gives false when the template has no SQL, its SQL
// selects nothing or the template cannot be loaded; any other failure is reported as "RepPrint:"
// and the mode, and gives false with the template released. `powtorz` is the field filling's
// request to print the same document once more.
bool RepPrint(rapPrint &dialog, const QString &opcja, const QString &szablon, bool &powtorz, bool bezlogo,
              int liczba_kopii, bool sortuj, int od_strony, int do_strony);

// The document print range for the dialog's mask, "podglad" or "drukuj"; its count of entries.
// Only the four sales document masks with "Od numeru" and "Do numeru" have a range: the documents
// of the current sales register from the one to the other in register order (year, month, the
// number's value). An equal pair, and every preview, give the "Od numeru" document. A failure
// (the register ends before "Do numeru") is reported and leaves the first entry alone.
int RepDocRange(rapPrint &dialog, const QString &mode);
// Entry i (from 1) into ParRap2 (number) and ParRap3 (kind) for the four range masks; false after
// a failure, which is reported.
bool RepDocSet(rapPrint &dialog, int i);

// "Drukuj": every document of the range printed, each again while its copy marks ask (at most three
// printouts a document); a failing document does not stop the others; the dialog closes after.
void DrukujSzablon(rapPrint &dialog);
// "Podgląd": the "Od numeru" document or the report in the preview window.
void PodgladSzablonu(rapPrint &dialog);

} // namespace reports
