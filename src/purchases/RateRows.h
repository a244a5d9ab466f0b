#pragma once
// Which rows the purchase editor's rates grid holds and what their rate cells say: one row per rate
// of the dictionary in its order, each with the stored amounts at its code, then a row for every
// amount stored at a rate since taken out of the dictionary (without a rate, so the totals and the
// next save keep it without a VAT of their own). Plain values; the editor shows them in the grid.
#include "platform/numbers/Currency.h"
#include "purchases/EditorData.h"
#include "purchases/RateGrid.h"

#include <QList>
#include <QString>

#include <optional>

namespace purchases {

// A rate as its hidden cell shows it: the percentage with a decimal comma and no trailing zeros
// ("23", "7,5"); blank for none.
QString rateCellText(const std::optional<num::Currency> &percent);

// The rows of a new document's grid: every rate of the dictionary, no amounts.
QList<RateRow> rateRows(const QList<VatRate> &rates);
// The rows of a stored document's grid: each rate takes the first amounts stored at its code, held
// to the grosz as the grid shows them.
QList<RateRow> rateRows(const QList<VatRate> &rates, QList<StoredAmount> stored);

} // namespace purchases
