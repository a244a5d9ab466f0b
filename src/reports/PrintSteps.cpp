#include "reports/PrintSteps.h"

#include "platform/reporting/Report.h"
#include "shell/MenuCommands.h"

#include <QPrinter>

namespace reports {

namespace {

PrintSteps standardSteps()
{
    PrintSteps steps;
    steps.RepStyleRead = [] {};
    steps.RepSqlGet = [](rapPrint &, const QString &) { return RepSqlResult{}; };
    steps.RepSetStyle = [](reporting::Report &report, const RepStyleArgs &args) { RepSetPrinter(report, args.paper); };
    steps.RepFieldsSet = [](rapPrint &, reporting::Report &, const QString &, const QString &, bool &) {};
    return steps;
}

PrintSteps &current()
{
    static PrintSteps steps = standardSteps();
    return steps;
}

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
    options.CharFieldDelimiter = record.CharFieldDelimiter;
    options.CharStringDelimiter = record.CharStringDelimiter;
    options.DestinationType = record.DestinationType;
    options.DiskFileName = record.DiskFileName;
    options.ExcelConstantColumnWidth = record.ExcelConstantColumnWidth;
    options.ExcelTabHasColumnHeadings = record.ExcelTabHasColumnHeadings;
    options.ExcelUseConstantColumnWidth = record.ExcelUseConstantColumnWidth;
    options.ExcelUseTabularFormat = record.ExcelUseTabularFormat;
    options.ExcelUseWorksheetFunctions = record.ExcelUseWorksheetFunctions;
    options.FormatType = record.FormatType;
    const int format = record.FormatType;
    if (format == 24 || format == 25 || format == 32) {
        options.HTMLFileName = record.HTMLFileName;
        if (format != 32)
            options.HTMLEnableSeparatedPages = record.HTMLEnableSeparatedPages;
        options.HTMLHasPageNavigator = record.HTMLHasPageNavigator;
    }
    options.NumberOfLinesPerPage = record.NumberOfLinesPerPage;
    options.PDFExportAllPages = record.PDFExportAllPages;
    options.PDFFirstPageNumber = record.PDFFirstPageNumber;
    options.PDFLastPageNumber = record.PDFLastPageNumber;
    options.RTFExportAllPages = record.RTFExportAllPages;
    options.RTFFirstPageNumber = record.RTFFirstPageNumber;
    options.RTFLastPageNumber = record.RTFLastPageNumber;
    options.XMLAllowMultipleFiles = record.XMLAllowMultipleFiles;
    options.XMLFileName = record.XMLFileName;
    // The separated files honour the two "as in report" choices of the options window.
    options.DatesAsInReport = record.DatesAsInReport;
    options.NumbersAsInReport = record.NumbersAsInReport;
}

} // namespace reports
