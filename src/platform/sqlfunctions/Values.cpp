/*
 * Turns text into doubles and back, rounds in decimal and maps characters to single-byte codes.
 * Both text readers, one lenient and one strict, first copy what they accept into a plain ASCII
 * string with a point, and pointNumber alone converts that string, so the process locale has no
 * influence. Rounding takes the same path: it works on the digits of the printed number and reads
 * the outcome back. The only shared data is a constant table, and no function keeps state between
 * calls.
 */
#include "platform/sqlfunctions/Values.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace db::sqlfunctions {

namespace {

// The characters for codes 0x80 to 0xFF, indexed by code minus 0x80. charOfCode indexes it and
// codeOfChar searches it, so the position of an entry is its code and moving one changes both
// directions.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Letters give 10 to 35 whatever their case, and -1 means no digit at all. The caller still has to
// compare the result with its radix.
int digitValue(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    const char16_t u = c.toUpper().unicode();
    return u >= u'A' && u <= u'Z' ? u - u'A' + 10 : -1;
}

// The power of ten of a number's first significant digit, as written: "0.05e3" gives 1.
long long leadingPower(std::string_view number)
{
    const std::size_t exponentAt = number.find('e');
    const std::string_view mantissa = number.substr(0, exponentAt);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    // Counts from the point to the first non-zero digit: "250" has it two places above the units
    // and gives 2, "0.05" gives -2. The mantissa must hold a non-zero digit for this to mean
    // anything.
    long long power =
        first < point ? static_cast<long long>(point - first) - 1 : -static_cast<long long>(first - point);
    if (exponentAt != std::string_view::npos) {
        std::string_view exponent = number.substr(exponentAt + 1);
        const bool negative = !exponent.empty() && exponent.front() == '-';
        if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+'))
            exponent.remove_prefix(1);
        long long written = 0;
        if (std::from_chars(exponent.data(), exponent.data() + exponent.size(), written).ec != std::errc())
            written = 1'000'000; // beyond any double either way
        power += negative ? -written : written;
    }
    return power;
}

// A number written with a point ([+-]digits[.digits][e[+-]digits]), read the same under any locale
// of the process: the C library's reading stops at the point where the user's locale has a comma.
// Beyond a double's range it is infinite, or zero when too small, as the engine reads it.
double pointNumber(std::string_view number)
{
    // std::from_chars does not accept a leading plus and would read no number at all.
    if (!number.empty() && number.front() == '+')
        number.remove_prefix(1);
    double value = 0;
    // Too large and too small give the same error and leave value unset, so they have to be told
    // apart below.
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc::result_out_of_range)
        return value;
    const bool negative = !number.empty() && number.front() == '-';
    // Only a number far from 1 gets here, so the sign of its power is enough: "1e400" gives
    // infinity and "1e-400" gives zero.
    const double magnitude = leadingPower(number) < 0 ? 0.0 : HUGE_VAL;
    return negative ? -magnitude : magnitude;
}

// Reads digits from i, just after the prefix, up to the first character that is neither a blank
// nor a digit of the radix. Summing in a double keeps a long literal from overflowing. The ranges
// at the end apply the sign: &HFFFF is 65535 and becomes -1, &H7FFF stays 32767, and &H10000 stays
// 65536 because it needs more than 16 bits.
double radixNumber(QStringView text, qsizetype i, int radix)
{
    double value = 0;
    for (; i < text.size(); ++i) {
        if (isBlank(text[i]))
            continue;
        const int digit = digitValue(text[i]);
        if (digit < 0 || digit >= radix)
            break;
        value = value * radix + digit;
    }
    // Hexadecimal and octal literals are 16- or 32-bit signed, as the engine reads them.
    if (value >= 32768 && value < 65536)
        value -= 65536;
    else if (value >= 2147483648.0 && value < 4294967296.0)
        value -= 4294967296.0;
    return value;
}

// Adds one unit in the last place of a digit string ("1299" -> "1300"), growing it on carry.
void incrementDigits(std::string &digits)
{
    // Nines turn to 0 while the carry moves left. If it passes the front, a 1 is added there, so
    // "999" becomes "1000" and the digits keep their places counted from the end.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

QString numberText(double value, QChar decimalPoint)
{
    // Negative zero compares equal to 0 too, so it is written without a sign.
    if (value == 0)
        return QStringLiteral("0");
    // QString::number writes a point under any locale, which the replacement below relies on.
    // Fifteen digits hide binary noise: 0.1 + 0.2 gives 0.3.
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    text.replace(QLatin1Char('.'), decimalPoint);
    return text;
}

double leadingNumber(QStringView text)
{
    qsizetype i = 0;
    const auto skip = [&] {
        while (i < text.size() && isBlank(text[i]))
            ++i;
    };
    skip();
    // An "&" without H or O after it falls through, finds no digits and gives 0.
    if (i + 1 < text.size() && text[i] == QLatin1Char('&')) {
        const QChar radix = QChar(text[i + 1]).toUpper();
        if (radix == QLatin1Char('H'))
            return radixNumber(text, i + 2, 16);
        if (radix == QLatin1Char('O'))
            return radixNumber(text, i + 2, 8);
    }
    std::string number;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        number += text[i] == QLatin1Char('-') ? '-' : '+';
        ++i;
    }
    bool point = false, digits = false;
    // Blanks between digits are dropped, so "1 234" is 1234. A second point or any other character
    // ends the number: "1.2.3" gives 1.2 and "2,5" gives 2.
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isBlank(c))
            continue;
        if (isDigit(c)) {
            number += static_cast<char>(c.unicode());
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            number += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    // An exponent counts only when digits follow it.
    if (i < text.size() && QStringLiteral("EeDd").contains(text[i])) {
        // The exponent is collected apart and joined only once it has a digit, so "12e" is still
        // 12. D works like E: "1d3" gives 1000.
        qsizetype j = i + 1;
        std::string exponent = "e";
        while (j < text.size() && isBlank(text[j]))
            ++j;
        if (j < text.size() && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            exponent += static_cast<char>(text[j++].unicode());
        bool any = false;
        for (; j < text.size() && (isDigit(text[j]) || isBlank(text[j])); ++j) {
            if (isDigit(text[j])) {
                exponent += static_cast<char>(text[j].unicode());
                any = true;
            }
        }
        if (any)
            number += exponent;
    }
    return pointNumber(number);
}

// Unlike leadingNumber, it refuses a text with anything left over. The first point or comma is the
// decimal separator and a second one ends the reading, so "1 234,50" gives 1234.5, "1,234" gives
// 1.234 and "1,234.5" gives nothing.
std::optional<double> parseNumber(QStringView text)
{
    const QStringView t = text.trimmed();
    std::string number;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        number += static_cast<char>(t[i++].unicode());
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isDigit(c)) {
            number += static_cast<char>(c.unicode());
            digits = true;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !point) {
            number += '.';
            point = true;
        } else if ((c == QLatin1Char(' ') || c == QChar(0x00A0)) && digits && !point) {
            // Group blanks count only after a digit and before the separator, so "- 5" is refused.
            continue;
        } else {
            break;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        number += 'e';
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
            number += static_cast<char>(t[i++].unicode());
        bool exponentDigits = false;
        for (; i < t.size() && isDigit(t[i]); ++i) {
            number += static_cast<char>(t[i].unicode());
            exponentDigits = true;
        }
        // An "e" without digits makes the whole text no number here, while leadingNumber would
        // ignore it.
        if (!exponentDigits)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    return pointNumber(number);
}

double roundDecimal(double value, int decimals, Tie tie)
{
    if (!std::isfinite(value) || decimals < 0 || decimals > 15)
        return value;
    // Even the largest and smallest doubles in fixed notation need fewer than 400 characters.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    if (result.ec != std::errc())
        return value;
    const std::string text(buffer, result.ptr);
    const std::size_t dot = text.find('.');
    // The number already has no more decimals than asked for. Past this point at least one more
    // digit follows the kept ones, so next can be read.
    if (dot == std::string::npos || text.size() - dot - 1 <= static_cast<std::size_t>(decimals))
        return value;
    // Holds the digits without the point, so a carry can run from the decimals into the whole
    // part. For 2.675 and two places kept is "267" and next is '5'.
    std::string kept = text.substr(0, dot) + text.substr(dot + 1, static_cast<std::size_t>(decimals));
    const char next = text[dot + 1 + static_cast<std::size_t>(decimals)];
    const bool restNonZero =
        text.find_first_not_of('0', dot + 2 + static_cast<std::size_t>(decimals)) != std::string::npos;
    bool up = next > '5' || (next == '5' && restNonZero);
    // An exact tie: with ToEven "267" ends in an odd digit and goes up to 2.68, while 2.665 stays
    // 2.66; AwayFromZero makes that one 2.67. kept is never empty, as the fixed form has a digit
    // before the point.
    if (next == '5' && !restNonZero)
        up = tie == Tie::AwayFromZero || (kept.back() - '0') % 2 != 0;
    if (up)
        incrementDigits(kept);
    // The place is counted from the end because a carry may have added a digit in front: 9.995
    // goes from "999" to "1000" and then "10.00".
    kept.insert(kept.size() - static_cast<std::size_t>(decimals), 1, '.');
    const double magnitude = pointNumber(kept);
    return value < 0 ? -magnitude : magnitude;
}

int codeOfChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u;
    // Codes below 0x80 equal their character, so only the upper half needs a search.
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
        if (kUpperHalf[i] == u)
            return static_cast<int>(0x80 + i);
    return '?';
}

// The code must lie between 0 and 255, as the index into the table is not checked here; the
// callers in the text functions ask whole for that range.
QChar charOfCode(int code)
{
    if (code < 0x80)
        return QChar(static_cast<char16_t>(code));
    return QChar(kUpperHalf[static_cast<std::size_t>(code - 0x80)]);
}

} // namespace db::sqlfunctions
