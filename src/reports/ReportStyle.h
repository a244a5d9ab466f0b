#pragma once
// The report style: its record (StyleRecord.h) read from and saved to dbpar, and the styling step
// every printed, previewed or exported template passes through before its fields are filled:
// printer, orientation, margins, banner, company header lines, title, filter, identifier and logo,
// and under an own style the header frame, the lines and boxes and the fonts and colours of the
// text elements, chosen by the objects' names. The styling takes all of it from the print job; only
// reading and saving the record reach the database.
#include "platform/reporting/Report.h"
#include "reports/StyleRecord.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace db {
class Database;
}

namespace reports {

struct PrintJob;

// The one record of the run: empty until the first print or the style editor reads it.
RepStyleRec &RepStyleCurrent();

// The 25 dbpar keys in the order they are read and saved.
QStringList styleKeys();
// The value under that key as stored text; the empty text for a key the record lacks.
QString styleValue(const RepStyleRec &style, const QString &key);
// Sets the field of that key from stored text; false (the field unchanged) for text that is no
// number of the field's type, or a key the record lacks.
bool setStyleValue(RepStyleRec &style, const QString &key, const QString &text);

// Fills the record from the open database, inserting each missing key with its default (the style
// editor's reading).
void RepStyleRead(RepStyleRec &style);
// Fills the record as the database holds it, a missing key reading as its default: a print's
// reading, which writes nothing. A failed read is reported as "BaseParRead", as the editor's is.
void RepStyleStored(db::Database &database, RepStyleRec &style);
// Writes RapStandard, and the other 24 values only for an own style ("0"), under the hourglass.
void RepStyleSave(RepStyleRec &style);

// ---- Elements --------------------------------------------------------------------------------

struct StyleElement {
    const char *key;     // the element style's field (= dbpar key)
    const char *caption; // as the style editor lists it
};
// The 13 elements in the order objects are matched against them; the last takes every other name.
const std::vector<StyleElement> &styleElements();
// The element style key that reaches an object of that name.
QString elementKeyFor(const QString &objectName);
// The element style text of that key; null for a key that is no element.
QString *elementStyle(RepStyleRec &style, const QString &key);

// An element style split into its parts: bold, italic, underline as numbers (1 on), the colour.
struct ElementParts {
    int bold = 0;
    int italic = 0;
    int underline = 0;
    qint32 color = 0;
};
// How printing splits a style: a part without a comma after it reads 0 and the splitting goes on
// with the same text, so "1" keeps the colour (its last part reads 1).
ElementParts splitForPrint(const QString &style);
// How the editor splits a style: it stops at the first part without a comma after it, leaving that
// part and the rest 0.
ElementParts splitForEditor(const QString &style);
// The stored text of the parts: "1,0,0,255".
QString joinElement(const ElementParts &parts);

// ---- Styling a template ------------------------------------------------------------------------

// The whole step, in its order, under the run's style record (the standard style puts the logo at
// the left in it), from the job's printer, page margins, paper, banner, title, identifier and logo
// (left out with `bezlogo`). The header lines are at index n from 1. A failure is reported as
// "RepSetStyle" and ends the styling there, the template keeping what was done.
void RepSetStyle(reporting::Report &report, RepStyleRec &style, const PrintJob &job, const QStringList &header,
                 const QString &filter);
// Restyles every object by the user's own style.
void RapSetElement(reporting::Report &report, const RepStyleRec &style, bool bezlogo);
// Moves every header object ("nag...") to the left edge.
void RapWithoutLogo(reporting::Report &report);
// Applies one element style to one field or text object.
void RapElementFont(reporting::ReportObject &object, const QString &style);

// The text of the banner object "rapPakiet": the program's title and web page.
QString bannerText();

// Installs the main menu's "&Marginesy..." and "&Styl raportu...".
void InstallStyle();

} // namespace reports
