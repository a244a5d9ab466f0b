#pragma once
// One year's sales and purchases month by month, apart from the window that shows them: the
// twelve-month summaries of the kinds "B" and "V" (three values a month) and the month-by-key
// breakdowns of the kinds "S" and "Z" (one chart series per key). The result holds the grid rows
// as shown and the chart's series with a value and a no-data flag per month.
//
// A twelve-month summary runs one statement per side grouped by month; a breakdown runs its key
// statement and its data statement. The year enters the SQL as a whole number. Pro forma invoices
// ("FPRO") count nowhere, as "SPROF" rows do not.
#include "platform/db/Database.h"
#include "platform/numbers/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>
#include <stdexcept>

namespace analyses {

// The codes and texts chosen in the window's four boxes.
struct YearlyChoice {
    QString kind; // "B", "V", "S", "Z"
    QString kindText;
    QString grouping; // "O"/"V", "S"/"Z", "R"/"W"/"V"/"F", "R"/"W"/"2"/"F"
    QString groupingText;
    QVariant year;
    QString chartValue; // breakdowns: "B" gross, "N" net, "V" VAT
};

struct ChartPoint {
    num::Currency value;
    bool noData = true;
};

struct ChartSeries {
    QString label;
    std::array<ChartPoint, 12> points{};
};

struct YearlyResult {
    QStringList captions;    // grid columns 3 to 6
    QList<QStringList> rows; // one per grid data row: columns 1 to 6 as the grid shows them
    QList<ChartSeries> series;
};

// No year chosen: there is nothing to compute for.
class NoYearChosen : public std::invalid_argument {
public:
    NoYearChosen() : std::invalid_argument("Nie wybrano roku zestawienia.") {}
};

// A breakdown charts at most this many keys.
inline constexpr int kMostKeys = 1000;

// The item sources of the boxes: the kinds, the groupings of a kind, the chart values of a kind
// and grouping.
QString yearlyKindList();
QString yearlyGroupingList(const QString &kind);
QString yearlyChartList(const QString &kind, const QString &grouping);
// The kind's text, " - " and the grouping's text.
QString FiltrOpisOf(const YearlyChoice &choice);
// The field of the data statement a breakdown charts: 3 net ("N"), 4 VAT ("V"), 5 gross.
int chartValueColumn(const QString &chartValue);

// The summary or breakdown of the choice; nothing for a kind or grouping outside the lists.
// Throws NoYearChosen without a year, std::overflow_error beyond kMostKeys keys and the engine's
// errors as they come.
std::optional<YearlyResult> ZestawienieMiesiace(const db::Database &database, const YearlyChoice &choice);

} // namespace analyses
