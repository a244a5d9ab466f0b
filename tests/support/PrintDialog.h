#pragma once
// Header only, for test programs linking the reports subsystem: the print dialog opened as the
// program's callers open it for a report mask, every template exported to PDF through its print
// run, and the state a print run leaves behind put back between tests.
#include "platform/reporting/Report.h"
#include "reports/ExportSettings.h"
#include "reports/PrintRun.h"
#include "reports/ReportParams.h"
#include "reports/ReportPrint.h"
#include "reports/ReportStyle.h"
#include "reports/TemplateCatalogue.h"
#include "reports/rapPrint.h"

#include "platform/controls/ListControls.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>

namespace testing_support {

// The dialog of the report mask with the caller's parameters, its conditions left open (every
// record) but the register; null when it did not open.
inline reports::rapPrint *openReportDialog(QWidget *owner, const QString &mask, const QString &caption,
                                           const reports::ReportParameters &parameters)
{
    reports::ReportPrint(owner, QString(), mask, caption, parameters);
    reports::rapPrint *dialog = reports::rapPrint::instance();
    if (!dialog)
        return nullptr;
    for (int position = 1; position <= reports::RepStan().paramCount(); ++position) {
        reports::RepParamRow &row = *reports::RepStan().param(position);
        if (row.Clause == QLatin1String("WHERE") && row.Caption != QLatin1String("Rejestr"))
            row.Value = QVariant();
    }
    return dialog;
}

// The dialog's job for the template, resolved as its print resolves it, exporting to the PDF at
// `path`, run; the report it made is the dialog's loaded template. The run's own answer.
inline bool exportToPdf(reports::rapPrint &dialog, const QString &szablon, const QString &path)
{
    dialog.lstSzablon->setValue(szablon);
    reports::PrintJob job = dialog.printJob(reports::PrintMode::Export);
    job.exportOptions.FormatType = reporting::kFormatPdf;
    job.exportOptions.DiskFileName = path;
    dialog.objReport = reports::RepPrint(job, dialog.feedback());
    return dialog.objReport != nullptr;
}

// Closes an open dialog and forgets the loaded templates, the export settings and the style.
inline void endPrintRuns()
{
    if (reports::rapPrint *dialog = reports::rapPrint::instance())
        dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    reports::setReportLoader({});
    reports::RepObjectsRelease();
    reports::RepExportCurrent() = reports::RepExportRec{};
    reports::RepStyleCurrent() = reports::RepStyleRec{};
}

} // namespace testing_support
