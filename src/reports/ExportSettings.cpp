#include "reports/ExportSettings.h"

namespace reports {

RepExportRec &RepExportCurrent()
{
    static RepExportRec record;
    return record;
}

void RepExportSet(const RepExportRec &record, reporting::Report &report)
{
    reporting::ExportOptions &options = report.ExportOptions;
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
