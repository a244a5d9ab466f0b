/*
 * Checks a money type kept as a signed 64-bit count of ten-thousandths, comparing raw counts so
 * that no floating point blurs an expected value: 1.2345 is 12345. Tables of cases go through
 * rounding, exact products and quotients, parsing, conversion from double and formatting, and a
 * failing row names itself in the message. A result that does not fit the count is expected as
 * std::overflow_error, while text that is not a number gives an empty optional.
 */
#include "platform/numbers/Currency.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

using num::Currency;
using num::Rounding;

constexpr std::int64_t kMaxRaw = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinRaw = std::numeric_limits<std::int64_t>::min();

// Takes the stored count as it is, without scaling: raw(5000) is 0.5, where fromUnits(5000) would
// be five thousand.
Currency raw(std::int64_t r)
{
    return Currency::fromRaw(r);
}

TEST(Currency, RoundsExactlyInBothModes)
{
    struct Case {
        std::int64_t value;
        int decimals;
        std::int64_t halfEven;
        std::int64_t halfAway;
    };
    // To two decimals the step is 100 counts, so 1650 lies at 16.5 steps: half-even goes to 16 and
    // gives 1600, half-away goes to 17 and gives 1700. At 1750 both give 1800, as 18 is even as
    // well as farther from zero.
    const Case cases[] = {
        {1650, 2, 1600, 1700},                            // 0.165: the VAT tie
        {-1650, 2, -1600, -1700},                         // negative ties mirror the positive ones
        {1750, 2, 1800, 1800},                            // 0.175: even digit is up
        {-1750, 2, -1800, -1800},  {1651, 2, 1700, 1700}, // just past the tie
        {-1649, 2, -1600, -1600},                         // just short of it
        {25000, 0, 20000, 30000},                         // 2.5 to units
        {35000, 0, 40000, 40000},  {-5000, 0, 0, -10000}, // -0.5
        {12345, 3, 12340, 12350},                         // 1.2345 to three places
        {12345, 4, 12345, 12345},                         // four places is the stored precision
        {12345, 7, 12345, 12345},                         // beyond it: clamped, unchanged
        {12345, -1, 10000, 10000},                        // below zero: clamped to units
    };
    for (const Case &c : cases) {
        EXPECT_EQ(raw(c.value).rounded(c.decimals, Rounding::HalfEven).raw(), c.halfEven)
            << c.value << " to " << c.decimals;
        EXPECT_EQ(raw(c.value).rounded(c.decimals, Rounding::HalfAwayFromZero).raw(), c.halfAway)
            << c.value << " to " << c.decimals;
    }
    // The largest value ends in .5807, so it rounds up to 922337203685478 units, whose count
    // 9223372036854780000 is past the 64-bit maximum. Rounding must throw here rather than wrap.
    EXPECT_THROW(raw(kMaxRaw).rounded(0, Rounding::HalfAwayFromZero), std::overflow_error);
}

TEST(Currency, ProductsAndQuotientsAreExactBeforeTheOneRounding)
{
    // 22 x 0.75 / 100 is exactly 0.165, so the VAT rounding meets a true tie.
    const Currency vat = Currency::mulDiv(Currency::fromUnits(22), raw(7500), Currency::fromUnits(100));
    // In raw counts this is 220000 x 7500 / 1000000 = 1650 with no remainder, so mulDiv has
    // rounded nothing yet.
    EXPECT_EQ(vat.raw(), 1650);
    EXPECT_EQ(vat.rounded(2, Rounding::HalfEven).raw(), 1600);
    EXPECT_EQ(vat.rounded(2, Rounding::HalfAwayFromZero).raw(), 1700);

    struct Case {
        const char *what;
        Currency result;
        std::int64_t expected;
    };
    // A product of two counts is scaled back by 10000: 1 x 5000 / 10000 is 0.5, a tie that gives 0
    // to even and 1 away from zero. Calls that name no mode expect the second, so that is the
    // default. The last argument of mulDiv sets the decimals of its single rounding.
    const Case cases[] = {
        {"0.0001 x 0.5 tie, even", Currency::multiply(raw(1), raw(5000), Rounding::HalfEven), 0},
        {"0.0001 x 0.5 tie, away", Currency::multiply(raw(1), raw(5000)), 1},
        {"-0.0003 x 0.5 tie, even", Currency::multiply(raw(-3), raw(5000), Rounding::HalfEven), -2},
        {"-0.0003 x 0.5 tie, away", Currency::multiply(raw(-3), raw(5000)), -2},
        {"1 / 3", Currency::divide(Currency::fromUnits(1), Currency::fromUnits(3)), 3333},
        {"2 / 3", Currency::divide(Currency::fromUnits(2), Currency::fromUnits(3)), 6667},
        {"-2 / 3", Currency::divide(Currency::fromUnits(-2), Currency::fromUnits(3)), -6667},
        {"2 / -3", Currency::divide(Currency::fromUnits(2), Currency::fromUnits(-3)), -6667},
        // Intermediate products far beyond 64 bits must not lose a digit.
        {"max x 1", Currency::multiply(raw(kMaxRaw), Currency::fromUnits(1)), kMaxRaw},
        {"max x max / max", Currency::mulDiv(raw(kMaxRaw), raw(kMaxRaw), raw(kMaxRaw)), kMaxRaw},
        {"min x 0.5 / 0.5", Currency::mulDiv(raw(kMinRaw), raw(5000), raw(5000)), kMinRaw},
        {"max / max", Currency::divide(raw(kMaxRaw), raw(kMaxRaw)), 10000},
        {"max x 0.5 / 1, tie away", Currency::mulDiv(raw(kMaxRaw), raw(5000), Currency::fromUnits(1)), kMaxRaw / 2 + 1},
        // A tax amount rounded to the grosz once, from the exact quotient: 23 x 0.0217 / 100 is
        // 0.004991, which four decimals first would make into a tie (0.0050) and then 0.01.
        {"22 x 0.75 / 100 to the grosz",
         Currency::mulDiv(Currency::fromUnits(22), raw(7500), Currency::fromUnits(100), Rounding::HalfAwayFromZero, 2),
         1700},
        {"-22 x 0.75 / 100 to the grosz",
         Currency::mulDiv(Currency::fromUnits(22), raw(-7500), Currency::fromUnits(100), Rounding::HalfAwayFromZero, 2),
         -1700},
        {"23 x 0.0217 / 100 to the grosz",
         Currency::mulDiv(Currency::fromUnits(23), raw(217), Currency::fromUnits(100), Rounding::HalfAwayFromZero, 2),
         0},
        {"23 x 122 / 123 to the grosz",
         Currency::mulDiv(Currency::fromUnits(23), Currency::fromUnits(122), Currency::fromUnits(123),
                          Rounding::HalfAwayFromZero, 2),
         228100},
        // A single-precision rate as the number it was written as.
        {"4.1234f", Currency::fromFloat(4.1234f), 41234},
        {"23f", Currency::fromFloat(23.0f), 230000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.result.raw(), c.expected) << c.what;

    // A default Currency is zero. Division by it has its own exception type, which a handler for
    // std::overflow_error does not catch.
    EXPECT_THROW(Currency::divide(Currency::fromUnits(1), Currency()), std::domain_error);
    // Only the final result is held to 64 bits: max x max / max above succeeds, while this doubled
    // maximum cannot be stored.
    EXPECT_THROW(Currency::multiply(raw(kMaxRaw), Currency::fromUnits(2)), std::overflow_error);
}

TEST(Currency, ParsesEitherSeparatorAndSpaceGroups)
{
    struct Case {
        const char16_t *text;
        std::optional<std::int64_t> expected;
    };
    // Digits may be missing on one side of the separator but not on both, and spaces may stand
    // around the number or between whole digits, not next to the separator. The negative limit
    // reaches one count further than the positive one, so reading the magnitude into a signed
    // 64-bit count before applying the sign would lose the kMinRaw row.
    const Case cases[] = {
        {u"1234.5678", 12345678},
        {u"-0,5", -5000},
        {u"+3", 30000},
        {u"1 234,56", 12345600},
        {u"1\u00a0234\u00a0567,8", 12345678000},
        {u"  42  ", 420000},
        {u",25", 2500},
        {u"7.", 70000},
        {u"0.00005", 1}, // fifth decimal: half away from zero
        {u"-0.00005", -1},
        {u"0.000049999", 0},
        {u"1.99995", 20000},
        {u"922337203685477.5807", kMaxRaw},
        {u"-922337203685477.5808", kMinRaw},
        {u"922337203685477.5808", std::nullopt},
        {u"99999999999999999999999", std::nullopt},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"-", std::nullopt},
        {u".", std::nullopt},
        {u"1,234.5", std::nullopt}, // only spaces group thousands
        {u"1.2.3", std::nullopt},
        {u"12a", std::nullopt},
        {u"1e5", std::nullopt},
        {u"- 5", std::nullopt},
        {u"1 ,5", std::nullopt},
        {u"1,5 0", std::nullopt},
        {u"--1", std::nullopt},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const std::optional<Currency> got = Currency::parse(text);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << text.toStdString();
        // Rows that expect no value also get this far, with nothing to dereference.
        if (got) {
            EXPECT_EQ(got->raw(), *c.expected) << text.toStdString();
        }
    }
}

TEST(Currency, FromDoubleTakesTheNumberAsWritten)
{
    struct Case {
        double value;
        std::int64_t expected;
    };
    // The digits decide, not the binary value: 1.00005 is held slightly below the tie, yet must
    // give 10001 and not 10000.
    const Case cases[] = {
        {0.165, 1650},      {-0.165, -1650},   {2.675, 26750}, // binary value is just under 2.675
        {1.00005, 10001},                                      // binary value is just under the tie
        {-1.00005, -10001}, {0.1 + 0.2, 3000},                 // 0.30000000000000004
        {1e-5, 0},          {0.0, 0},          {123456789.1234, 1234567891234},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.expected) << c.value;

    EXPECT_EQ(Currency::fromDouble(2.675).rounded(2, Rounding::HalfAwayFromZero).raw(), 26800);
    // Converting a double outside the integer's range is undefined in C++, so these have to be
    // caught before the cast; infinity and NaN count as overflow too.
    for (double bad : {1e300, -1e19, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(Currency::fromDouble(bad), std::overflow_error) << bad;
}

TEST(Currency, FormatsForSqlAndForDisplay)
{
    struct Case {
        std::int64_t value;
        const char *sql;
        const char *twoPlaces;
    };
    // The SQL form has a point and drops trailing zeros; the display form has a comma by default
    // and keeps its places. Display rounds ties away from zero, so 1234.565 becomes 1234,57 where
    // half-even would give 1234,56. The kMinRaw row matters because its magnitude has no positive
    // 64-bit counterpart.
    const Case cases[] = {
        {12345000, "1234.5", "1234,50"},
        {-1, "-0.0001", "0,00"}, // rounds to zero: no stray minus
        {0, "0", "0,00"},
        {10000, "1", "1,00"},
        {12345650, "1234.565", "1234,57"},
        {-12345650, "-1234.565", "-1234,57"},
        {-99995, "-9.9995", "-10,00"},
        {kMinRaw, "-922337203685477.5808", "-922337203685477,58"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(raw(c.value).toSqlString(), QLatin1String(c.sql)) << c.value;
        EXPECT_EQ(raw(c.value).toString(2), QLatin1String(c.twoPlaces)) << c.value;
    }
    EXPECT_EQ(raw(12345).toString(0), QStringLiteral("1"));
    EXPECT_EQ(raw(12345).toString(4, QLatin1Char('.')), QStringLiteral("1.2345"));
}

} // namespace
