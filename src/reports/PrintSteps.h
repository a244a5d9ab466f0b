#pragma once
// The steps of a print that other parts of the reports subsystem provide, in one replaceable table:
// the record source of a template, its styling and the filling of its fields, and the dialogs of
// the print dialog's settings menu that edit margins and the style. The print run (PrintRun.h)
// calls them in its order; a part that lands installs its step with setPrintSteps, a test a
// fixture.
//
// Until a template's record source is given, RepSqlGet gives no SQL and the print stops at
// "Nieokreślona komenda SQL raportu dla szablonu: "; until the margins, style and export dialogs
// are given, their menu items and the "..." button stay disabled.
//
// Also here: the export settings record, written by the export dialog and the PDF sending and
// handed to the loaded report by RepExportSet.
#include "platform/reporting/Report.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QWidget;

namespace reports {

class rapPrint;
struct PrintRequest;

// What a template's record source gives: its SQL text (empty: the template has none), its header
// lines (line n at index n from 1; they head every printout) and the filter description.
struct RepSqlResult {
    QString sql;
    QStringList header{QString()};
    QString filter;
};

// What the styling step gets besides the template: the header lines and filter description of the
// record source, the selected template's title and paper from the catalogue ("A4", or "A4<->" for
// landscape), its report identifier and whether the logo is left out.
struct RepStyleArgs {
    QStringList header;
    QString filter;
    QString title;
    QString paper;
    QVariant ident;
    bool bezlogo = false;
};

struct PrintSteps {
    // Reads the user's report style when this run has not read it yet.
    std::function<void()> RepStyleRead;
    std::function<RepSqlResult(const PrintRequest &request, const QString &szablon)> RepSqlGet;
    std::function<void(reporting::Report &report, const RepStyleArgs &args)> RepSetStyle;
    // Fills the template's named objects; sets powtorz when the same document is to be printed once
    // more (the copy marks).
    std::function<void(const PrintRequest &request, reporting::Report &report, const QString &szablon,
                       const QString &opcja, bool &powtorz)>
        RepFieldsSet;
    // "Ustaw marginesy..." and "Styl raportu...": the dialogs shown modally over the print dialog.
    std::function<void(QWidget *owner)> marginsDialog;
    std::function<void(QWidget *owner)> styleDialog;
    // "...": the export dialog over the print dialog, with the addressee of RepStan() handed to it;
    // it writes RepExportCurrent() and runs RepPrint with "Export".
    std::function<void(rapPrint &dialog)> exportDialog;
};

// The steps in use. Until others are installed: no style to read, no SQL, no fields to fill, no
// margins or style dialogs; the styling hands the report the program's current printer and the
// paper's orientation only.
const PrintSteps &printSteps();
// Installs steps; a member left empty keeps the one in use.
void setPrintSteps(const PrintSteps &steps);
// Back to the steps of an unextended program (tests).
void resetPrintSteps();

// The styling every print gets at least: the program's current printer selected for the report,
// and landscape paper when the paper code holds "<->".
void RepSetPrinter(reporting::Report &report, const QString &paper);

// The export settings record: the same settings the report's export reads.
using RepExportRec = reporting::ExportOptions;

// The one record of the run.
RepExportRec &RepExportCurrent();
// Copies the record into the report's export options: the HTML file name and page navigator for
// the HTML formats 24, 25 and 32 only, the separated pages for 24 and 25 only.
void RepExportSet(const RepExportRec &record, reporting::Report &report);

} // namespace reports
