#pragma once
// The display masks of the number box: "0.0000" (fixed decimals), "#,##0" (groups of thousands),
// "General Number" (as many decimals as the value needs). The decimal separator is ",", the
// group separator a blank; reading accepts "," or "." and ignores blanks.
#include <QString>

#include <optional>

namespace controls {

QString formatNumber(double value, const QString &mask);
std::optional<double> parseNumber(const QString &text);

} // namespace controls
