/*
 * Turns date text, calendar parts and interval codes into day numbers and back. Text goes through
 * one pattern and then readTime and readDate; arithmetic unpacks a day number with dateTimeOf,
 * works on Qt dates and packs the result with dayNumber. Below zero the fraction still runs
 * forward from midnight, so -1.25 is 06:00 on 29 December 1899, and reading and writing must both
 * keep to that form. The state shared between calls is the pinned clock behind localNow.
 */
#include "platform/sqlfunctions/Dates.h"

#include "platform/numbers/DayNumber.h"

#include "platform/sqlfunctions/Functions.h"

#include <QRegularExpression>

#include <atomic>
#include <cmath>

namespace db::sqlfunctions {

namespace {

constexpr int kSecondsPerDay = 86400;

struct Clock {
    int seconds = 0;
};

// Reads the hour, minute, optional seconds and optional AM or PM from four captures starting at
// first. An absent time gives midnight, while one out of range gives nothing, so the caller can
// tell them apart.
std::optional<Clock> readTime(const QRegularExpressionMatch &m, int first)
{
    if (!m.hasCaptured(first))
        return Clock{};
    int hour = m.captured(first).toInt();
    const int minute = m.captured(first + 1).toInt();
    const int second = m.hasCaptured(first + 2) ? m.captured(first + 2).toInt() : 0;
    const QString half = m.captured(first + 3).toUpper();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // Hour 12 wraps to 0 before the half day is added: 12 AM is 0, 12 PM is 12, 3 PM is 15.
        hour = (hour % 12) + (half == QLatin1String("PM") ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return Clock{hour * 3600 + minute * 60 + second};
}

std::optional<QDate> readDate(const QRegularExpressionMatch &m, DateOrder order)
{
    const QString a = m.captured(1);
    const QString c = m.captured(4);
    int first = a.toInt();
    int second = m.captured(3).toInt();
    // The number of digits decides, and this form needs all three numbers: "2024-12" gives
    // nothing.
    if (a.size() > 2) { // year first
        if (c.isEmpty())
            return std::nullopt;
        const QDate d(first, second, c.toInt());
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    const int year = c.isEmpty() ? localNow().date().year() : (c.size() <= 2 ? widenYear(c.toInt()) : c.toInt());
    int day = first, month = second;
    if (order == DateOrder::MonthFirst)
        std::swap(day, month);
    // "12/31/2024" read day first starts as day 12 of month 31 and swaps to 31 December. If both
    // numbers exceed 12, the QDate check below refuses the text.
    if (month > 12 && day <= 12)
        std::swap(day, month);
    const QDate d(year, month, day);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

qint64 monthIndex(const QDate &d)
{
    return static_cast<qint64>(d.year()) * 12 + d.month() - 1;
}

// Null stands for the system clock.
std::atomic<LocalClock> pinnedClock{nullptr};

} // namespace

QDateTime localNow()
{
    const LocalClock clock = pinnedClock.load(std::memory_order_relaxed);
    return clock ? clock() : QDateTime::currentDateTime();
}

int widenYear(int year)
{
    if (year < 0 || year > 99)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

double dayNumber(const QDate &date)
{
    return num::toDayNumber(date);
}
double dayNumber(const QDateTime &dateTime)
{
    return num::toDayNumber(dateTime);
}

// The upper bound is open so that times on the last day pass, such as 2958465.75. NaN fails the
// comparison.
bool isDayNumber(double value)
{
    return value >= kFirstDay && value < kLastDay + 1;
}

// Built in UTC so that no clock change of the system's time zone can move or
// invalidate a time: a day number is wall-clock time without a zone.
QDateTime dateTimeOf(double value)
{
    if (!isDayNumber(value))
        return QDateTime();
    const double dayPart = std::trunc(value);
    qint64 ms = std::llround(std::fabs(value - dayPart) * 86400000.0);
    qint64 days = static_cast<qint64>(dayPart);
    if (ms >= 86400000) { // rounding up to the next midnight
        ms = 0;
        days += value < 0 ? -1 : 1;
    }
    return QDateTime(QDate(1899, 12, 30).addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), Qt::UTC);
}

// dateTimeOf rounds to the millisecond first, so a time stored a hair below a whole second does
// not lose that second to the truncating division.
int secondsOfDay(double value)
{
    return static_cast<int>(dateTimeOf(value).time().msecsSinceStartOfDay() / 1000);
}

std::optional<double> parseDateText(QStringView text, DateOrder order, bool keepTime)
{
    // The back reference demands the same separator twice, so "1.2/2024" does not match.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(?:(\\d{1,4})([./-])(\\d{1,2})(?:\\2(\\d{1,4}))?)?"
                       "(?:(?:^\\s*|\\s+)(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*([AaPp][Mm])?)?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    // The pattern also matches a blank text, which must not become day 0.
    if (!m.hasMatch() || (!m.hasCaptured(1) && !m.hasCaptured(5)))
        return std::nullopt;
    const std::optional<Clock> clock = readTime(m, 5);
    if (!clock)
        return std::nullopt;
    double days = 0;
    if (m.hasCaptured(1)) {
        const std::optional<QDate> date = readDate(m, order);
        if (!date)
            return std::nullopt;
        days = dayNumber(*date);
    }
    if (!keepTime || clock->seconds == 0)
        return days;
    const double fraction = static_cast<double>(clock->seconds) / kSecondsPerDay;
    // Adding the time to a negative day would land on another day: -2 + 0.25 is -1.75, which
    // dateTimeOf reads as 18:00 one day later.
    return days < 0 ? days - fraction : days + fraction;
}

std::optional<QDate> serialDate(qint64 year, qint64 month, qint64 day)
{
    if (year >= 0 && year <= 99)
        year = widenYear(static_cast<int>(year));
    // Year and month fold into one count of months and are split again. Month 13 of 2024 gives
    // 24300, January 2025; month 0 gives 24287, December 2023.
    const qint64 months = year * 12 + (month - 1);
    const qint64 y = months >= 0 ? months / 12 : -((-months + 11) / 12);
    const int m = static_cast<int>(months - y * 12) + 1;
    if (y < 100 || y > 9999)
        return std::nullopt;
    const QDate first(static_cast<int>(y), m, 1);
    // Carrying the days can leave the range again, hence a second check of the year.
    const QDate result = first.addDays(day - 1);
    if (!result.isValid() || result.year() < 100 || result.year() > 9999)
        return std::nullopt;
    return result;
}

int weekday(const QDate &date, int firstDayOfWeek)
{
    // With Monday first (2), a Wednesday is 4 here and (4 - 2 + 7) % 7 + 1 = 3 in the result.
    const int sundayBased = date.dayOfWeek() % 7 + 1; // Sunday 1 .. Saturday 7
    return (sundayBased - firstDayOfWeek + 7) % 7 + 1;
}

std::optional<double> dateAdd(QStringView interval, double amount, double date)
{
    const QString code = interval.toString().toLower();
    const QDateTime start = dateTimeOf(date);
    // The negated comparison refuses NaN along with amounts that are too large.
    if (!start.isValid() || !(std::fabs(amount) < 1e9))
        return std::nullopt;
    const qint64 n = static_cast<qint64>(std::nearbyint(amount));
    QDateTime result;
    // In Qt, adding years or months falls back to the last day of a shorter month: 31 January 2024
    // plus one month is 29 February.
    if (code == QLatin1String("yyyy"))
        result = start.addYears(static_cast<int>(n));
    else if (code == QLatin1String("q"))
        result = start.addMonths(static_cast<int>(n * 3));
    else if (code == QLatin1String("m"))
        result = start.addMonths(static_cast<int>(n));
    else if (code == QLatin1String("y") || code == QLatin1String("d") || code == QLatin1String("w"))
        result = start.addDays(n);
    else if (code == QLatin1String("ww"))
        result = start.addDays(n * 7);
    else if (code == QLatin1String("h"))
        result = start.addSecs(n * 3600);
    else if (code == QLatin1String("n"))
        result = start.addSecs(n * 60);
    else if (code == QLatin1String("s"))
        result = start.addSecs(n);
    else
        return std::nullopt;
    if (!result.isValid() || result.date().year() < 100 || result.date().year() > 9999)
        return std::nullopt;
    return dayNumber(result);
}

std::optional<qint64> dateDiff(QStringView interval, double from, double to, int firstDayOfWeek)
{
    const QString code = interval.toString().toLower();
    const QDate a = dateOf(from), b = dateOf(to);
    const qint64 days = a.daysTo(b);
    // Years, quarters and months count calendar boundaries, not elapsed time: 31 December to 1
    // January is one of each.
    if (code == QLatin1String("yyyy"))
        return b.year() - a.year();
    if (code == QLatin1String("q"))
        return (monthIndex(b) / 3) - (monthIndex(a) / 3);
    if (code == QLatin1String("m"))
        return monthIndex(b) - monthIndex(a);
    if (code == QLatin1String("y") || code == QLatin1String("d"))
        return days;
    if (code == QLatin1String("w"))
        return days / 7;
    if (code == QLatin1String("ww")) {
        // Counts the first days of the week between the two dates.
        const QDate weekStartA = a.addDays(1 - weekday(a, firstDayOfWeek));
        // Both dates step back to the start of their week, so the distance is a multiple of 7.
        // From Saturday 6 to Sunday 7 January 2024, with Sunday first, it runs from 31 December to
        // 7 January: 1.
        const QDate weekStartB = b.addDays(1 - weekday(b, firstDayOfWeek));
        return weekStartA.daysTo(weekStartB) / 7;
    }
    // Hours, minutes and seconds count the boundaries crossed, as whole days do.
    const auto floorDiv = [](qint64 x, qint64 unit) { return x >= 0 ? x / unit : -((-x + unit - 1) / unit); };
    const qint64 secondsA = secondsOfDay(from);
    // Both counts start at midnight of the first date, so this one is negative when the second
    // date is earlier; floorDiv keeps rounding down there. From 10:59 to 11:01 is 11 - 10 = 1
    // hour.
    const qint64 secondsB = days * kSecondsPerDay + secondsOfDay(to);
    if (code == QLatin1String("h"))
        return floorDiv(secondsB, 3600) - floorDiv(secondsA, 3600);
    if (code == QLatin1String("n"))
        return floorDiv(secondsB, 60) - floorDiv(secondsA, 60);
    if (code == QLatin1String("s"))
        return secondsB - secondsA;
    return std::nullopt;
}

std::optional<int> datePart(QStringView interval, double date, int firstDayOfWeek)
{
    const QString code = interval.toString().toLower();
    const QDateTime dt = dateTimeOf(date);
    const QDate d = dt.date();
    if (code == QLatin1String("yyyy"))
        return d.year();
    if (code == QLatin1String("q"))
        return (d.month() - 1) / 3 + 1;
    if (code == QLatin1String("m"))
        return d.month();
    if (code == QLatin1String("y"))
        return d.dayOfYear();
    if (code == QLatin1String("d"))
        return d.day();
    if (code == QLatin1String("w"))
        return weekday(d, firstDayOfWeek);
    if (code == QLatin1String("ww")) {
        // The week holding the 1st of January is week 1.
        const QDate jan1(d.year(), 1, 1);
        // With Sunday first, week 1 of 2024 starts on 31 December 2023, so 7 January is 7 days on
        // and falls in week 2.
        const QDate weekStart = jan1.addDays(1 - weekday(jan1, firstDayOfWeek));
        return static_cast<int>(weekStart.daysTo(d) / 7) + 1;
    }
    if (code == QLatin1String("h"))
        return dt.time().hour();
    if (code == QLatin1String("n"))
        return dt.time().minute();
    if (code == QLatin1String("s"))
        return dt.time().second();
    return std::nullopt;
}

} // namespace db::sqlfunctions

namespace db {

// Null goes back to the system clock.
void setLocalClock(LocalClock clock)
{
    sqlfunctions::pinnedClock.store(clock, std::memory_order_relaxed);
}

} // namespace db
