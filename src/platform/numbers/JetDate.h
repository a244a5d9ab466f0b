#pragma once
// Dates as the database stores them: a day number counted from 1899-12-30, the
// time of day as the fraction. Date arithmetic in SQL text ("Data + 14") then
// behaves as it always has.
#include <QDate>
#include <QDateTime>

namespace num {

double toJetDate(const QDate &date);
double toJetDate(const QDateTime &dateTime);
QDateTime fromJetDate(double value);
inline QDate dateFromJetDate(double value)
{
    return fromJetDate(value).date();
}

} // namespace num
