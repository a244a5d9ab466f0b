#pragma once
// The one way amounts are shown on every window: the masks "0.0000" (fixed decimals), "0.00##" (two
// decimals, up to four when the value has them), "#,##0" or "# ##0" (groups of thousands),
// "General Number" (as many decimals as the value needs) and the names "Standard" ("#,##0.00") and
// "Fixed" ("0.00"). The decimal separator is ",", the group separator a blank, as Polish writes
// amounts; reading accepts "," or "." and ignores blanks.
#include "platform/numbers/Currency.h"

#include <QString>

#include <optional>

namespace controls {

QString formatNumber(double value, const QString &mask);
// Money shown exactly: the mask's decimals rounded half away from zero ("General Number" shows the
// amount's own decimals), so 1,005 shows "1,01" under "0.00".
QString formatNumber(num::Currency value, const QString &mask);
// Whether the mask is one of the above, so a grid shows its column through formatNumber.
bool isAmountMask(const QString &mask);
std::optional<double> parseNumber(const QString &text);

} // namespace controls
