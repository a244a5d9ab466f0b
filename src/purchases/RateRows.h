#pragma once
// Which rows the purchase editor's rates grid holds and what their rate cells say: one row per rate
// of the dictionary in its order, each with the stored amounts at its code, then a row for every
// amount stored at a rate since taken out of the dictionary (its rate cell blank, so the totals and
// the next save keep it without a VAT of their own). Plain values; the editor writes them into
// the grid.
#include "platform/numbers/Currency.h"
#include "purchases/EditorData.h"

#include <QList>
#include <QString>

#include <optional>

namespace purchases {

// A rate as its hidden cell holds it: the percentage with a decimal comma and no trailing zeros
// ("23", "7,5").
QString rateCellText(num::Currency percent);
// The rate a row's hidden cell holds: none for a blank cell (a rate no longer in the dictionary),
// 0 for a text that is no number.
std::optional<num::Currency> rateOfCell(const QString &text);

struct RateGridRow {
    QString code;     // "St.VAT"
    QString rateText; // the hidden rate cell; blank for a rate gone from the dictionary
    std::optional<StoredAmount> amounts;
};
// The rows of a stored document's grid: each rate takes the first amounts stored at its code.
QList<RateGridRow> rateGridRows(const QList<VatRate> &rates, QList<StoredAmount> stored);

} // namespace purchases
