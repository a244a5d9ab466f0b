/*
 * Builds the rows of the VAT-rate grid by matching stored amounts to the dictionary's rates.
 * Matched amounts leave the working copy of the stored list, and whatever remains there at the end
 * is appended as rows without a rate.
 */
#include "purchases/RateRows.h"

#include "purchases/RateGrid.h"

#include <algorithm>

namespace purchases {

namespace {

std::optional<num::Currency> toGrosz(const QVariant &stored)
{
    const std::optional<num::Currency> amount = storedAmount(stored);
    if (!amount)
        return std::nullopt;
    return amount->rounded(2, num::Rounding::HalfAwayFromZero);
}

void take(RateRow &row, const StoredAmount &amounts)
{
    row.net = toGrosz(amounts.net);
    row.vat = toGrosz(amounts.vat);
    row.gross = toGrosz(amounts.gross);
    row.notes = amounts.notes;
}

} // namespace

QString rateCellText(const std::optional<num::Currency> &percent)
{
    return percent ? percent->toSqlString().replace(QLatin1Char('.'), QLatin1Char(',')) : QString();
}

QList<RateRow> rateRows(const QList<VatRate> &rates)
{
    return rateRows(rates, {});
}

QList<RateRow> rateRows(const QList<VatRate> &rates, QList<StoredAmount> stored)
{
    QList<RateRow> rows;
    for (const VatRate &rate : rates) {
        RateRow row{rate.code, rate.percent, {}, {}, {}, {}};
        const auto at = std::find_if(stored.begin(), stored.end(),
                                     [&rate](const StoredAmount &amounts) { return amounts.rate == rate.code; });
        if (at != stored.end()) {
            take(row, *at);
            // Taken out so that the same amounts cannot appear twice. Dictionary 23, 8 with stored
            // 8, 23, 23 gives rows 23 and 8, then the second 23 as a row without a rate.
            stored.erase(at);
        }
        rows.append(row);
    }
    for (const StoredAmount &orphan : stored) {
        RateRow row{orphan.rate, std::nullopt, {}, {}, {}, {}};
        take(row, orphan);
        rows.append(row);
    }
    return rows;
}

} // namespace purchases
