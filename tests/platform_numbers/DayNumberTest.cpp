/*
 * Checks the conversion between a QDateTime and a double that counts days from 30 December 1899,
 * with the time of day as the fraction.
 */
#include "platform/numbers/DayNumber.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

struct DateCase {
    QDateTime when;
    double dayNumber;
};

TEST(DayNumber, DayNumbersMatchTheStoredForm)
{
    // Before day zero the fraction still counts forward from midnight: 06:00 on day -1 is -1.25,
    // not the -0.75 of plain arithmetic.
    const DateCase cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        {QDateTime(QDate(2026, 12, 14), QTime(0, 0)), 46370.0},
        {QDateTime(QDate(2026, 12, 14), QTime(18, 0)), 46370.75},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
    };
    for (const DateCase &c : cases) {
        EXPECT_DOUBLE_EQ(num::toDayNumber(c.when), c.dayNumber) << c.when.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(num::fromDayNumber(c.dayNumber), c.when) << c.dayNumber;
    }
}

TEST(DayNumber, RoundTripKeepsSeconds)
{
    const QDateTime t(QDate(2024, 2, 29), QTime(23, 59, 59));
    EXPECT_EQ(num::fromDayNumber(num::toDayNumber(t)), t);
}

TEST(DayNumber, TimeSkippedByTheLocalClockChangeStaysValid)
{
    qputenv("TZ", "Europe/Warsaw");
    // The C library rereads TZ here. In this zone clocks jump from 02:00 to 03:00 that night, so
    // 02:30 does not exist as local time.
    tzset();
    const double stored = num::toDayNumber(QDate(2024, 3, 31)) + 2.5 / 24; // 02:30, skipped that night
    const QDateTime back = num::fromDayNumber(stored);
    EXPECT_TRUE(back.isValid());
    EXPECT_EQ(back.date(), QDate(2024, 3, 31));
    EXPECT_EQ(back.time(), QTime(2, 30));
    EXPECT_DOUBLE_EQ(num::toDayNumber(back), stored);
    qunsetenv("TZ");
    tzset();
}

} // namespace
