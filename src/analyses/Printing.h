#pragma once
// What the main window's print command hands to the print dialog for the active analysis window,
// which it recognises by its caption: the report-template mask, the dialog's caption and what the
// templates read of the window.
#include <QString>

#include <optional>

class QWidget;

namespace analyses {

struct AnalysisPrint {
    QString reportMask;   // "SPBIL" (the balance) or "SPWYK" (the yearly summaries)
    QString caption;      // "Wydruk - " and the window's caption
    QString recordSource; // the balance's data: its last query with its ORDER BY; empty for the chart
    QString filterText;   // the balance: its FiltrOpis; the chart: "Rok: " and the year
    QString heading;      // the balance: "Rodzaj: ... wg: ..."; the chart: its FiltrOpis
};

// Nothing for any other window, and for the balance before its first built query (its caption is
// then still "Bilans").
std::optional<AnalysisPrint> analysisPrint(QWidget *active);

} // namespace analyses
