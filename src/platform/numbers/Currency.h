#pragma once
// Money: an exact fixed-point amount with four decimals (a 64-bit count of
// ten-thousandths), as the database stores it. Products and quotients are
// computed exactly and rounded once, by the mode the caller names.
#include <QMetaType>
#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

namespace num {

enum class Rounding {
    HalfEven,         // ties to the even digit (prices and rates, never a tax amount)
    HalfAwayFromZero, // ties away from zero (every tax amount: half a grosz and more goes up)
};

class Currency {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths)
    {
        Currency c;
        c.m_raw = tenThousandths;
        return c;
    }
    static constexpr Currency fromUnits(std::int64_t units) { return fromRaw(units * kScale); }
    // The double's shortest decimal form, rounded to four decimals (halves away
    // from zero): 0.165 stays 0.165, never 0.16499999.
    static Currency fromDouble(double value);
    // A single-precision value as the decimal it stands for (its shortest
    // single-precision form): a rate 4.1234f gives 4.1234, not its binary
    // neighbour.
    static Currency fromFloat(float value);
    // "1234.5678", "-0,5", "1 234,56": either separator; no thousands other than
    // spaces. Empty or malformed text gives nothing; more than four decimals are
    // rounded half away from zero.
    static std::optional<Currency> parse(QStringView text);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / kScale; }
    // Plain decimal text with "." and no trailing zeros: "1234.5", "-0.0001", "0".
    QString toSqlString() const;
    // Exactly `decimals` (0..4) fraction digits after rounding half away from
    // zero, no group separators: toString(2) of 1234.565 is "1234,57".
    QString toString(int decimals, QChar decimalSeparator = QLatin1Char(',')) const;

    // Rounded to 0..4 decimals (values outside are clamped).
    Currency rounded(int decimals, Rounding mode) const;

    // Exact a * b / c with one rounding at the end, to `decimals` (0..4)
    // decimals: a tax amount rounded to the grosz straight from the exact
    // quotient, never first to four decimals.
    static Currency mulDiv(Currency a, Currency b, Currency c, Rounding mode = Rounding::HalfAwayFromZero,
                           int decimals = 4);
    // Exact a * b, rounded to four decimals.
    static Currency multiply(Currency a, Currency b, Rounding mode = Rounding::HalfAwayFromZero);
    // Exact a / b, rounded to four decimals; b must not be zero.
    // A zero divisor throws std::domain_error; a result beyond the 64-bit range
    // (here, in rounded() and in fromDouble) throws std::overflow_error.
    static Currency divide(Currency a, Currency b, Rounding mode = Rounding::HalfAwayFromZero);

    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    constexpr Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    constexpr Currency &operator+=(Currency o)
    {
        m_raw += o.m_raw;
        return *this;
    }
    constexpr Currency &operator-=(Currency o)
    {
        m_raw -= o.m_raw;
        return *this;
    }
    constexpr auto operator<=>(const Currency &) const = default;
    constexpr bool isZero() const { return m_raw == 0; }

private:
    std::int64_t m_raw = 0;
};

} // namespace num

Q_DECLARE_METATYPE(num::Currency)
