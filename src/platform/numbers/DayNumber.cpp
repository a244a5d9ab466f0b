#include "platform/numbers/DayNumber.h"

#include <cmath>

namespace num {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
} // namespace

double toDayNumber(const QDate &date)
{
    return static_cast<double>(kEpoch.daysTo(date));
}

double toDayNumber(const QDateTime &dateTime)
{
    const double days = toDayNumber(dateTime.date());
    const double fraction = dateTime.time().msecsSinceStartOfDay() / kMsPerDay;
    // Before the epoch the fraction still counts forward from midnight: -1.25 is
    // 1899-12-29 06:00, not 1899-12-28 18:00.
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime fromDayNumber(double value)
{
    const double dayPart = std::trunc(value);
    const double fraction = std::fabs(value - dayPart);
    qint64 ms = std::llround(fraction * kMsPerDay);
    qint64 days = static_cast<qint64>(dayPart);
    if (ms >= static_cast<qint64>(kMsPerDay)) { // rounding up to the next midnight
        ms = 0;
        days += value < 0 ? -1 : 1;
    }
    const QDate date = kEpoch.addDays(days);
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
    // Stored dates know no time zone: a wall-clock time that the local clock
    // skips (the spring change) is kept as it stands rather than made invalid.
    QDateTime local(date, time);
    return local.isValid() ? local : QDateTime(date, time, Qt::UTC);
}

} // namespace num
