#pragma once
// The rows of the VAT-rate grid as the purchase editor holds them, their arithmetic and the totals
// of a purchase document. Amounts are exact fixed-point money; the VAT and gross of a rate round to
// the grosz with halves away from zero; a blank amount counts as 0.
#include "platform/numbers/Currency.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace purchases {

// The grid's columns (numbered from 1, as the grid counts them).
namespace col {
inline constexpr int Netto = 1;
inline constexpr int StVAT = 2;
inline constexpr int KwotaVAT = 3;
inline constexpr int Brutto = 4;
inline constexpr int WartStawki = 5;
inline constexpr int Uwagi = 6;
} // namespace col

// An amount as a cell or a totals box shows it: "1 234,50" (grouped in the locale's way).
QString amountText(num::Currency amount);
// The amount a cell or box shows: a blank text is 0, a text that is no number gives nothing.
std::optional<num::Currency> amountOf(const QString &text);
// A stored money value as an amount; none for Null.
std::optional<num::Currency> storedAmount(const QVariant &value);

// VAT of a net amount at a rate in percent, to the grosz.
num::Currency vatOf(num::Currency net, num::Currency ratePercent);
// Net plus VAT, to the grosz.
num::Currency grossOf(num::Currency net, num::Currency vat);

// One row of the grid: a rate and the amounts at it (none: the cell is blank).
struct RateRow {
    QString code;                      // "St.VAT"
    std::optional<num::Currency> rate; // percent; none: a rate no longer in the rate dictionary
    std::optional<num::Currency> net;
    std::optional<num::Currency> vat;
    std::optional<num::Currency> gross;
    QString notes;

    bool operator==(const RateRow &) const = default;
};

// An amount as a cell of the grid shows it: blank for none, grouped, with the decimals it has
// beyond two (a typed net keeps its four).
QString cellText(const std::optional<num::Currency> &amount);

// What the user's edit of a cell in column `column` makes of the row: the net edited recomputes the
// VAT (unless the row has no rate), every edit recomputes the gross, blank when it is exactly 0.
RateRow editRow(RateRow row, int column);

struct Totals {
    num::Currency net;
    num::Currency vat;
    num::Currency gross; // net + VAT, not the sum of the rows' gross
};
// The sums over the rows' net and VAT.
Totals totalsOf(const QList<RateRow> &rows);

} // namespace purchases
