#pragma once
// One print, preview or export as a value: the whole input of a print run. The print dialog makes it
// (PrintJobs.h) from its request, its parameter rows, the style and export records of the run, the
// program's registers and the window the template prints from; the run reads nothing else of the
// program's state, as the sales save reads only its document.
#include "platform/reporting/Report.h"
#include "reports/ReportParams.h"
#include "reports/ReportStyle.h"
#include "reports/TemplateCatalogue.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

namespace reports {

enum class PrintMode { Preview, Print, Export };
// How the run's failure report names the mode: "Podglad", "Drukuj", "Export".
QString modeName(PrintMode mode);

// The copy mark of one printout.
enum class CopyMark { None, Original, Copy, Both };
// The printouts of one document for the choice of "Oryginał, Kopia", a mark each: "ory" the
// original, "kop" a copy, "orykop" one printout with both marks, "ory+kop" the original and a copy,
// "ory+2kop" the original and two copies; "brak" and anything else one printout without a mark.
QList<CopyMark> copyMarks(const QString &copies);

// The registers the printouts name, as the program holds them when the job is made.
struct PrintRegisters {
    qint32 sales = 0; // the current sales register (its footer, its documents' range)
    QString salesName;
    bool salesMonthOnly = false; // it keeps the sale date as a month
    QString salesMark;           // the mark its documents' names carry
    QString purchaseName;
};

// What the window a template prints from shows: its statement and filter words, the texts its
// boxes show, and the chart it draws. `open` false: no such window is open.
struct WindowView {
    bool open = false;
    QString sql;
    QString filter;
    QHash<QString, QString> boxes; // by the box's name
    QImage chart;
};

struct PrintJob {
    PrintMode mode = PrintMode::Print;
    // The mask listed, the caption and the caller's parameters; the document print range rewrites
    // ParRap2 and ParRap3.
    PrintRequest request;
    QString szablon;
    // The template's entry in the catalogue.
    QString title;
    QString paper;
    RepParamList params{RepParamRow{}};
    RepStyleRec style;
    reporting::ExportOptions exportOptions;
    PrintRegisters registers;
    WindowView window;
    // The mark of this printout; the print loop gives each printout of a document its own.
    CopyMark mark = CopyMark::None;
    reporting::PrintOptions output;
    QString printer;
    bool bezlogo = false;

    // Row n of the parameters (from 1); null, no value and the empty text for a row there is not.
    const RepParamRow *param(int position) const;
    QVariant paramValue(int position) const;
    QString paramText(int position) const;
};

} // namespace reports
