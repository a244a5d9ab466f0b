#pragma once
// The chart of the yearly summary printout ("rapSPWYK2"). The open yearly summaries window copies
// its chart to the clipboard as a picture when the printout takes its records (as its menu command
// "Kopiuj do schowka" does), and the template shows the clipboard's picture; without one the page
// prints without the chart.
#include <QImage>

namespace reporting {
class Report;
}

namespace reports {

// The picture object of the yearly summary template that shows the chart.
inline constexpr char kChartPicture[] = "picWykres";

// Asks the open yearly summaries window to copy its chart; nothing when it is not open.
void copyYearlyChart();
// Shows the clipboard's picture in the template's chart object, or hides the object when the
// clipboard holds none.
void pasteYearlyChart(reporting::Report &report);

} // namespace reports
