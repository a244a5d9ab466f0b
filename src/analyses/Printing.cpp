/*
 * Describes the active analysis window for printing, choosing by both its class and its present
 * caption, so a window of the right class under another caption gives nothing. A null window is
 * allowed: its caption is empty and both casts fail.
 */
#include "analyses/Printing.h"

#include "analyses/karSPBIL.h"
#include "analyses/wykSPROK.h"

namespace analyses {

std::optional<AnalysisPrint> analysisPrint(QWidget *active)
{
    const QString caption = active ? active->windowTitle() : QString();
    const QString dialogCaption = QStringLiteral("Wydruk - ") + caption;
    if (auto *balance = qobject_cast<karSPBIL *>(active); balance && caption == karSPBIL::kCaption)
        return AnalysisPrint{QStringLiteral("SPBIL"), dialogCaption, balance->DataSource()->RecordSource(),
                             balance->FiltrOpis(), balance->printHeading()};
    if (auto *summaries = qobject_cast<wykSPROK *>(active); summaries && caption == wykSPROK::kCaption) {
        return AnalysisPrint{QStringLiteral("SPWYK"), dialogCaption, QString(), summaries->printFilterText(),
                             summaries->FiltrOpis()};
    }
    return std::nullopt;
}

} // namespace analyses
