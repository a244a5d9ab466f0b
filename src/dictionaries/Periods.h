#pragma once
// The accounting periods as the periods window proposes and names them: a period is a calendar
// month of a year, and the next one to define is the month after the newest period kept.
#include <QString>

#include <optional>

namespace db {
class Database;
}

namespace dictionaries {

struct Period {
    int month = 0; // 1 to 12
    int year = 0;
};

// The Polish name of the month ("Styczeń" for 1); empty for a number that is no month.
QString monthName(int month);

// The month after that one; nothing when the month is not above 0 (no period to follow).
std::optional<Period> periodAfter(int month, int year);

// The month after the newest period of `dboko` (by year, then month); nothing for an empty table,
// a newest row whose month is not above 0, or a failure to read (the proposal is only a help).
std::optional<Period> nextPeriod(db::Database &database);

} // namespace dictionaries
