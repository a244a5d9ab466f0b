#include "reports/RepFieldsSet.h"

#include "connection/Connection.h"
#include "reports/DocumentPrintout.h"
#include "reports/Envelope.h"
#include "reports/FieldSteps.h"
#include "reports/ReportParams.h"
#include "reports/ReportTitles.h"
#include "shell/PrgStan.h"

namespace reports {

namespace {

// The rows of the document masks: 3 the copy marks, 4 the duplicate.
DocumentChoices documentChoices()
{
    return {RepParamValue(3).toString(), RepParamText(4), shell::PrgStan().SpRejestr.Indrsp};
}

// The filling without the envelope; true when the template was one of those filled here.
bool fillOwn(const PrintRequest &request, reporting::Report &report, const QString &szablon, bool &powtorz)
{
    if (isDocumentPrintout(szablon)) {
        fillDocumentPrintout(connection::BaseCurrent(), report, szablon, request, documentChoices(), powtorz);
        return true;
    }
    if (szablon == QLatin1String("rapDOKWZ1")) {
        shell::skipFailure([&] { fillIssueNote(report, request); });
        return true;
    }
    if (hasReportTitles(szablon)) {
        shell::skipFailure([&] { fillReportTitles(connection::BaseCurrent(), report, szablon, request); });
        return true;
    }
    return false;
}

} // namespace

void RepFieldsSet(const PrintRequest &request, reporting::Report &report, const QString &szablon, bool &powtorz)
{
    fillOwn(request, report, szablon, powtorz);
}

void RepFieldsSet(const PrintRequest &request, reporting::Report &report, const QString &szablon, const QString &opcja,
                  bool &powtorz)
{
    if (fillOwn(request, report, szablon, powtorz))
        return;
    if (szablon == QLatin1String("rapKOKON1"))
        shell::skipFailure([&] { RepEnvelopeSet(report, opcja); });
}

} // namespace reports
