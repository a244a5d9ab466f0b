#include "platform/numbers/Currency.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace num {

namespace {

// Products of two 64-bit amounts need 127 bits; the compiler's 128-bit integer
// keeps every intermediate exact.
__extension__ typedef __int128 Wide;

constexpr int kDecimals = 4;
constexpr Wide kMax = std::numeric_limits<std::int64_t>::max();
constexpr Wide kMin = std::numeric_limits<std::int64_t>::min();

Wide absolute(Wide v)
{
    return v < 0 ? -v : v;
}

// numerator / denominator rounded to an integer, deciding the tie from the
// exact remainder so no binary fraction ever takes part.
Wide roundedQuotient(Wide numerator, Wide denominator, Rounding mode)
{
    if (denominator == 0)
        throw std::domain_error("Currency: division by zero");
    const bool negative = (numerator < 0) != (denominator < 0);
    const Wide n = absolute(numerator);
    const Wide d = absolute(denominator);
    Wide q = n / d;
    const Wide twiceRemainder = 2 * (n % d);
    if (twiceRemainder > d || (twiceRemainder == d && (mode == Rounding::HalfAwayFromZero || q % 2 != 0)))
        ++q;
    return negative ? -q : q;
}

Currency checked(Wide raw)
{
    if (raw > kMax || raw < kMin)
        throw std::overflow_error("Currency: amount out of range");
    return Currency::fromRaw(static_cast<std::int64_t>(raw));
}

Wide powerOfTen(int exponent)
{
    Wide p = 1;
    while (exponent-- > 0)
        p *= 10;
    return p;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isGroupSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F);
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(',');
}

// Reads [sign] digits-with-spaces [separator digits] into ten-thousandths,
// rounding further decimals half away from zero. Nothing on any stray
// character or on an amount the 64-bit count cannot hold.
std::optional<Currency> parseDecimal(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');

    Wide magnitude = 0;
    bool anyDigit = false;
    for (; i < n && (isDigit(text[i]) || (anyDigit && isGroupSpace(text[i]))); ++i) {
        if (isGroupSpace(text[i]))
            continue;
        magnitude = magnitude * 10 + text[i].unicode() - u'0';
        if (magnitude > kMax)
            return std::nullopt;
        anyDigit = true;
    }
    if (i > 0 && i < n && isGroupSpace(text[i - 1]))
        return std::nullopt; // a space may only sit between digits
    magnitude *= Currency::kScale;

    if (i < n && isSeparator(text[i])) {
        ++i;
        int place = 0;
        for (; i < n && isDigit(text[i]); ++i, ++place) {
            const int digit = text[i].unicode() - u'0';
            if (place < kDecimals)
                magnitude += digit * powerOfTen(kDecimals - 1 - place);
            else if (place == kDecimals && digit >= 5)
                magnitude += 1;
            anyDigit = true;
        }
    }
    if (i != n || !anyDigit)
        return std::nullopt;
    const Wide raw = negative ? -magnitude : magnitude;
    if (raw > kMax || raw < kMin)
        return std::nullopt;
    return Currency::fromRaw(static_cast<std::int64_t>(raw));
}

// Sign, whole part and `decimals` leading fraction digits of a raw count.
QString formatRaw(std::int64_t raw, int decimals, QChar separator)
{
    const bool negative = raw < 0;
    // The magnitude of the most negative count only fits unsigned.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    const std::uint64_t scale = Currency::kScale;
    QString out;
    if (negative)
        out += QLatin1Char('-');
    out += QString::number(magnitude / scale);
    if (decimals > 0) {
        const QString fraction = QStringLiteral("%1").arg(magnitude % scale, kDecimals, 10, QLatin1Char('0'));
        out += separator;
        out += fraction.left(decimals);
    }
    return out;
}

int clampDecimals(int decimals)
{
    return decimals < 0 ? 0 : (decimals > kDecimals ? kDecimals : decimals);
}

} // namespace

namespace {

// The shortest fixed-notation text that reads back as the same value: the number as written, not
// its binary neighbour.
template <typename Floating>
Currency fromShortest(Floating value)
{
    if (!std::isfinite(value))
        throw std::overflow_error("Currency: amount out of range");
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        throw std::overflow_error("Currency: amount out of range");
    const auto parsed = parseDecimal(QString::fromLatin1(buffer, result.ptr - buffer));
    if (!parsed)
        throw std::overflow_error("Currency: amount out of range");
    return *parsed;
}

} // namespace

Currency Currency::fromDouble(double value)
{
    return fromShortest(value);
}

Currency Currency::fromFloat(float value)
{
    return fromShortest(value);
}

std::optional<Currency> Currency::parse(QStringView text)
{
    return parseDecimal(text.trimmed());
}

QString Currency::toSqlString() const
{
    QString text = formatRaw(m_raw, kDecimals, QLatin1Char('.'));
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString Currency::toString(int decimals, QChar decimalSeparator) const
{
    decimals = clampDecimals(decimals);
    return formatRaw(rounded(decimals, Rounding::HalfAwayFromZero).m_raw, decimals, decimalSeparator);
}

Currency Currency::rounded(int decimals, Rounding mode) const
{
    const Wide step = powerOfTen(kDecimals - clampDecimals(decimals));
    return checked(roundedQuotient(m_raw, step, mode) * step);
}

Currency Currency::mulDiv(Currency a, Currency b, Currency c, Rounding mode, int decimals)
{
    // (a/S)(b/S)/(c/S) in units is a*b/c in ten-thousandths; fewer decimals
    // divide by the step too, so the one rounding sees the exact quotient.
    const Wide step = powerOfTen(kDecimals - clampDecimals(decimals));
    return checked(roundedQuotient(Wide(a.m_raw) * b.m_raw, Wide(c.m_raw) * step, mode) * step);
}

Currency Currency::multiply(Currency a, Currency b, Rounding mode)
{
    return checked(roundedQuotient(Wide(a.m_raw) * b.m_raw, kScale, mode));
}

Currency Currency::divide(Currency a, Currency b, Rounding mode)
{
    return checked(roundedQuotient(Wide(a.m_raw) * kScale, b.m_raw, mode));
}

} // namespace num
