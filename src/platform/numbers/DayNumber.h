#pragma once
// Dates as the database stores them: a day number counted from 1899-12-30, the
// time of day as the fraction. Date arithmetic in SQL text ("Data + 14") then
// behaves as it always has.
#include <QDate>
#include <QDateTime>

namespace num {

double toDayNumber(const QDate &date);
double toDayNumber(const QDateTime &dateTime);
QDateTime fromDayNumber(double value);
inline QDate dateFromDayNumber(double value)
{
    return fromDayNumber(value).date();
}

} // namespace num
