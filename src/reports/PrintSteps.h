#pragma once
// What the steps of a print share: the result of a template's record source (RepSqlGet.h), the
// program's current printer handed to a report, and a test's hooks in place of the record source
// and the field filling of a print run.
//
// Also here: the export settings record, written by the export dialog and the PDF sending and
// handed to the loaded report by RepExportSet.
#include "platform/reporting/Report.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace reports {

struct PrintRequest;

// What a template's record source gives: its SQL text (empty: the template has none), its header
// lines (line n at index n from 1; they head every printout) and the filter description.
struct RepSqlResult {
    QString sql;
    QStringList header{QString()};
    QString filter;
};

// A test's record source and field filling in place of the program's RepSqlGet (RepSqlGet.h) and
// RepFieldsSet (RepFieldsSet.h), for a print run over a fixture report; a hook left empty runs the
// program's own.
struct PrintTestHooks {
    std::function<RepSqlResult(const PrintRequest &request, const QString &szablon)> RepSqlGet;
    // Sets powtorz when the same document is to be printed once more (the copy marks).
    std::function<void(const PrintRequest &request, reporting::Report &report, const QString &szablon,
                       const QString &opcja, bool &powtorz)>
        RepFieldsSet;
};
PrintTestHooks &printTestHooks();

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
