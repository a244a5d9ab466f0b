#pragma once
// The Polish names of the months as the program writes them (capitalised, nominative: "Styczeń").
#include <QString>

namespace loc {

// The name of month 1 to 12; empty for any other number.
QString monthName(int month);

} // namespace loc
