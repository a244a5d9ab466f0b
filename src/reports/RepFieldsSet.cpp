#include "reports/RepFieldsSet.h"

#include "connection/Connection.h"
#include "reports/DocumentPrintout.h"
#include "reports/Envelope.h"
#include "reports/FieldSteps.h"
#include "reports/ReportTitles.h"

namespace reports {

void RepFieldsSet(const PrintJob &job, reporting::Report &report)
{
    const QString &szablon = job.szablon;
    db::Database &database = connection::BaseCurrent();
    if (isDocumentPrintout(szablon))
        fillDocumentPrintout(report, job, DokumentDoWydruku(database, documentKey(job)));
    else if (szablon == QLatin1String("rapDOKWZ1"))
        shell::skipFailure([&] { fillIssueNote(report, job); });
    else if (hasReportTitles(szablon))
        shell::skipFailure([&] { fillReportTitles(database, report, job); });
    else if (szablon == QLatin1String("rapKOKON1"))
        shell::skipFailure([&] { RepEnvelopeSet(report, job); });
}

} // namespace reports
