/*
 * Sets the print date and layout steps on every report, then picks at most one filling routine by
 * template name. The date and steps come first, so a template that matches no branch still has
 * them.
 */
#include "reports/RepFieldsSet.h"

#include "reports/DocumentPrintout.h"
#include "reports/Envelope.h"
#include "reports/FieldSteps.h"
#include "reports/ReportTitles.h"
#include "reports/TemplateHandlers.h"

namespace reports {

void RepFieldsSet(const PrintJob &job, reporting::Report &report, const PrintedDocument *document)
{
    const QString &szablon = job.szablon;
    db::Database database = job.database;
    report.PrintDate = job.date;
    bindLayoutSteps(report, job.imprint, job.documentsFolder);
    // This call runs outside skipFailure, unlike the other branches, so an exception from it or
    // from reading the document leaves this function.
    if (isDocumentPrintout(szablon))
        fillDocumentPrintout(report, job, document ? *document : DokumentDoWydruku(database, documentKey(job)));
    else if (szablon == QLatin1String("rapDOKWZ1"))
        shell::skipFailure([&] { fillIssueNote(report, job); });
    else if (hasReportTitles(szablon))
        shell::skipFailure([&] { fillReportTitles(database, report, job); });
    else if (szablon == QLatin1String("rapKOKON1"))
        shell::skipFailure([&] { RepEnvelopeSet(report, job); });
}

} // namespace reports
