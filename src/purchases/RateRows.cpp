#include "purchases/RateRows.h"

#include "purchases/RateGrid.h"

#include <algorithm>

namespace purchases {

QString rateCellText(num::Currency percent)
{
    return percent.toSqlString().replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<num::Currency> rateOfCell(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return amountOf(text).value_or(num::Currency());
}

QList<RateGridRow> rateGridRows(const QList<VatRate> &rates, QList<StoredAmount> stored)
{
    QList<RateGridRow> rows;
    for (const VatRate &rate : rates) {
        RateGridRow row{rate.code, rateCellText(rate.percent), std::nullopt};
        const auto at = std::find_if(stored.begin(), stored.end(),
                                     [&rate](const StoredAmount &amounts) { return amounts.rate == rate.code; });
        if (at != stored.end()) {
            row.amounts = *at;
            stored.erase(at);
        }
        rows.append(row);
    }
    for (const StoredAmount &orphan : stored)
        rows.append({orphan.rate, QString(), orphan});
    return rows;
}

} // namespace purchases
