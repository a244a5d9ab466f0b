/*
 * Keeps one set of replaceable print steps and one export settings record for the whole program,
 * each a function-local static made on first use. Callers read the steps through printSteps,
 * override them through setPrintSteps and return to the defaults with resetPrintSteps. An override
 * stays in force for every later print until it is replaced or reset.
 */
#include "reports/PrintSteps.h"

#include "platform/reporting/Report.h"
#include "shell/MenuCommands.h"

#include <QPrinter>

namespace reports {

namespace {

// The default record source returns an empty SQL text, which stands for a template without one,
// and the default styling goes no further than RepSetPrinter.
PrintSteps standardSteps()
{
    PrintSteps steps;
    steps.RepStyleRead = [] {};
    steps.RepSqlGet = [](const PrintRequest &, const QString &) { return RepSqlResult{}; };
    steps.RepSetStyle = [](reporting::Report &report, const RepStyleArgs &args) { RepSetPrinter(report, args.paper); };
    steps.RepFieldsSet = [](const PrintRequest &, reporting::Report &, const QString &, const QString &, bool &) {
    };
    return steps;
}

PrintSteps &current()
{
    static PrintSteps steps = standardSteps();
    return steps;
}

// An empty step leaves the one in use alone, so a caller can replace a single step by filling just
// that member; passing an empty one cannot clear an earlier override.
template <typename Step>
void take(Step &into, const Step &from)
{
    if (from)
        into = from;
}

} // namespace

const PrintSteps &printSteps()
{
    return current();
}

void setPrintSteps(const PrintSteps &steps)
{
    PrintSteps &used = current();
    take(used.RepStyleRead, steps.RepStyleRead);
    take(used.RepSqlGet, steps.RepSqlGet);
    take(used.RepSetStyle, steps.RepSetStyle);
    take(used.RepFieldsSet, steps.RepFieldsSet);
    take(used.marginsDialog, steps.marginsDialog);
    take(used.styleDialog, steps.styleDialog);
    take(used.exportDialog, steps.exportDialog);
}

void resetPrintSteps()
{
    current() = standardSteps();
}

void RepSetPrinter(reporting::Report &report, const QString &paper)
{
    const QPrinter &printer = shell::programPrinter();
    report.SelectPrinter(QString(), printer.printerName(), QString());
    report.PaperOrientation = paper.contains(QLatin1String("<->")) ? 2 : 1;
}

RepExportRec &RepExportCurrent()
{
    static RepExportRec record;
    return record;
}

void RepExportSet(const RepExportRec &record, reporting::Report &report)
{
    reporting::ExportOptions &options = report.ExportOptions;
    // The assignment below overwrites every option, so the report's own values are kept first to
    // be put back. Format 32 takes the file name and navigator from the record but keeps the
    // report's separated pages.
    const reporting::ExportOptions before = options;
    options = record;
    // The HTML settings reach the report only for the HTML formats, the separated pages not for 32.
    const int format = record.FormatType;
    const bool html = format == 24 || format == 25 || format == 32;
    if (!html) {
        options.HTMLFileName = before.HTMLFileName;
        options.HTMLHasPageNavigator = before.HTMLHasPageNavigator;
    }
    if (format != 24 && format != 25)
        options.HTMLEnableSeparatedPages = before.HTMLEnableSeparatedPages;
}

} // namespace reports
