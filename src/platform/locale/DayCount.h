#pragma once
// A number of days as Polish writes it after the number: "1 dzień", every other count "dni"
// ("0 dni", "2 dni", "21 dni").
#include <QString>

namespace loc {

// "dzień" after 1 (or -1), "dni" after any other count.
QString dayWord(long long days);

} // namespace loc
