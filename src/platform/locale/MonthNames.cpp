/*
 * Looks a month's name up in a fixed table.
 */
#include "platform/locale/MonthNames.h"

namespace loc {

QString monthName(int month)
{
    static const char *const kNames[] = {"Styczeń", "Luty",     "Marzec",   "Kwiecień",    "Maj",      "Czerwiec",
                                         "Lipiec",  "Sierpień", "Wrzesień", "Październik", "Listopad", "Grudzień"};
    if (month < 1 || month > 12)
        return {};
    // The table counts from 0: month 12 reads entry 11.
    return QString::fromUtf8(kNames[month - 1]);
}

} // namespace loc
