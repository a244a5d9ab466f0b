/*
 * Gives the noun alone, without the number: -1 yields "dzień", 21 "dni".
 */
#include "platform/locale/DayCount.h"

namespace loc {

QString dayWord(long long days)
{
    return days == 1 || days == -1 ? QStringLiteral("dzień") : QStringLiteral("dni");
}

} // namespace loc
