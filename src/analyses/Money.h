#pragma once
// Amounts as the analyses read and show them: an engine sum taken exactly to the ten-thousandth
// (the stored amounts have four decimals, so the sum's binary error lies far below that), and the
// "#,##0.00" text of the grids and the clipboard.
#include "platform/numbers/Currency.h"

#include <QString>
#include <QVariant>

namespace analyses {

// A sum or an amount read from the engine; Null, an empty text or no number count 0.
num::Currency moneyOf(const QVariant &value);
// "#,##0.00" in the program's Polish form.
QString amountText(const num::Currency &amount);

} // namespace analyses
