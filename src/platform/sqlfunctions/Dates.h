#pragma once
// Dates as the engine functions read and compute them: day numbers since
// 1899-12-30 with the time as the fraction, read from text in the Polish short
// date form (or month first, as #date# literals are written).
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace db::sqlfunctions {

enum class DateOrder { DayFirst, MonthFirst };

// "31.12.2024", "31.12.24", "31.12" (this year), "2024-12-31", "12/31/2024"
// (MonthFirst), each optionally followed by "10:30[:15] [AM|PM]", or a time
// alone. A year first always reads year-month-day; with the other order a
// month above 12 swaps with the day. keepTime false drops the time part.
std::optional<double> parseDateText(QStringView text, DateOrder order, bool keepTime = true);

// The engine's range of dates: 1 January 100 to 31 December 9999.
inline constexpr double kFirstDay = -657434;
inline constexpr double kLastDay = 2958465;
bool isDayNumber(double value);

double dayNumber(const QDate &date);
double dayNumber(const QDateTime &dateTime);
// Invalid outside the engine's range of dates.
QDateTime dateTimeOf(double dayNumber);
inline QDate dateOf(double value)
{
    return dateTimeOf(value).date();
}
// The time of day of a day number, in whole seconds.
int secondsOfDay(double dayNumber);

// Two-digit years as the engine widens them: 0..29 are 2000.., 30..99 1900...
int widenYear(int year);

// The local date and time now: the system's, or the clock a test has pinned
// (setLocalClock in Functions.h).
QDateTime localNow();

// DateSerial: months and days outside their range carry into the next unit
// (month 13 is January of the next year, day 0 the last day of the month before).
std::optional<QDate> serialDate(qint64 year, qint64 month, qint64 day);

// DateAdd, DateDiff and DatePart with the engine's interval codes ("yyyy", "q",
// "m", "y", "d", "w", "ww", "h", "n", "s"); nothing for an unknown code.
// firstDayOfWeek: 1 = Sunday .. 7 = Saturday.
std::optional<double> dateAdd(QStringView interval, double amount, double date);
std::optional<qint64> dateDiff(QStringView interval, double from, double to, int firstDayOfWeek = 1);
std::optional<int> datePart(QStringView interval, double date, int firstDayOfWeek = 1);
// Weekday: 1..7 counted from firstDayOfWeek.
int weekday(const QDate &date, int firstDayOfWeek = 1);

} // namespace db::sqlfunctions
