/*
 * Renders numbers, dates and texts by a format string, with Polish names and separators.
 * formatInput tells which kind of value a format wants; formatNumber, formatDate and formatText do
 * the rendering. A named format gives a fixed form or goes back into the same function as a plain
 * pattern. Other number and date formats are cut into sections, parsed into a list and written out
 * in a second pass, because grouping, scaling, the 12-hour clock and the meaning of "m" can depend
 * on what comes later in the format. No state is kept between calls.
 */
#include "platform/sqlfunctions/Format.h"

#include "platform/sqlfunctions/Dates.h"
#include "platform/sqlfunctions/Values.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace db::sqlfunctions {

namespace {

const QChar kDecimal = QLatin1Char(',');
// A no-break space, so that a grouped number is not split at the end of a line.
const QChar kGroup = QChar(0x00A0);
const QChar kDateSeparator = QLatin1Char('.');

// Nominative forms, for "mmmm". The month tables are indexed by month - 1.
constexpr std::array<const char16_t *, 12> kMonths = {u"styczeń",  u"luty",        u"marzec",   u"kwiecień",
                                                      u"maj",      u"czerwiec",    u"lipiec",   u"sierpień",
                                                      u"wrzesień", u"październik", u"listopad", u"grudzień"};
// Genitive forms, which Polish needs after a day number: longDate gives "31 grudnia 2024".
constexpr std::array<const char16_t *, 12> kMonthsOf = {u"stycznia", u"lutego",       u"marca",     u"kwietnia",
                                                        u"maja",     u"czerwca",      u"lipca",     u"sierpnia",
                                                        u"września", u"października", u"listopada", u"grudnia"};
constexpr std::array<const char16_t *, 12> kMonthsShort = {u"sty", u"lut", u"mar", u"kwi", u"maj", u"cze",
                                                           u"lip", u"sie", u"wrz", u"paź", u"lis", u"gru"};
constexpr std::array<const char16_t *, 7> kDays = { // Monday first, as QDate counts
    u"poniedziałek", u"wtorek", u"środa", u"czwartek", u"piątek", u"sobota", u"niedziela"};
constexpr std::array<const char16_t *, 7> kDaysShort = {u"pon.", u"wt.", u"śr.", u"czw.", u"pt.", u"sob.", u"niedz."};

QString text16(const char16_t *s)
{
    return QString::fromUtf16(s);
}

bool named(QStringView format, const char *name)
{
    return format.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Splits a format into its ";" sections, quotes and escapes respected.
QStringList sections(QStringView format)
{
    // Starting with one empty part lets callers take the first section of any format, even an
    // empty one.
    QStringList parts(1);
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('\\') && i + 1 < format.size()) {
            // The backslash stays with its character, and quotes stay too, because the parser of
            // the section has to recognise them again. Without that an escaped "0" would turn into
            // a placeholder.
            parts.last() += c;
            parts.last() += format[++i];
            continue;
        }
        if (!quoted && c == QLatin1Char(';')) {
            parts.append(QString());
            continue;
        }
        parts.last() += c;
    }
    return parts;
}

// ---- numbers ----------------------------------------------------------------

struct NumberElement {
    enum class Kind { Literal, Zero, Hash, Point, Exponent } kind;
    QString text; // Literal: the text; Exponent: "E+" / "E-" as written
};

// One parsed section: the elements in written order, and the totals renderNumber needs before it
// can write the first digit. The zeros are minimum digits; fractionHashes adds decimals that
// disappear when they are trailing zeros.
struct NumberSection {
    std::vector<NumberElement> elements;
    int integerZeros = 0;
    int fractionZeros = 0;
    int fractionHashes = 0;
    int exponentZeros = 0;
    bool grouping = false;
    bool percent = false;
    int scale = 0; // thousands dividers right of the integer digits
};

// What a comma means depends on what follows it, so commas wait in pendingCommas. A digit
// placeholder turns them into grouping; the point or the end of the section turns them into
// divisions by 1000. So "#,##0" groups, while "0,," has scale 2 and shows 12000000 as 12.
NumberSection parseNumberSection(QStringView format)
{
    NumberSection s;
    bool afterPoint = false, afterExponent = false, seenDigit = false;
    int pendingCommas = 0;
    const auto literal = [&](const QString &t) {
        if (!s.elements.empty() && s.elements.back().kind == NumberElement::Kind::Literal)
            s.elements.back().text += t;
        else
            s.elements.push_back({NumberElement::Kind::Literal, t});
    };
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = format.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote takes the rest of the section. Leaving i on the closing quote lets
            // the loop step past it.
            const qsizetype stop = end < 0 ? format.size() : end;
            literal(format.mid(i + 1, stop - i - 1).toString());
            i = stop;
        } else if (c == QLatin1Char('\\') && i + 1 < format.size()) {
            literal(QString(format[++i]));
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            // A comma ahead of the first digit placeholder has nothing to group and is dropped.
            if (pendingCommas > 0 && !afterPoint && seenDigit)
                s.grouping = true;
            pendingCommas = 0;
            seenDigit = true;
            const bool zero = c == QLatin1Char('0');
            // Both "0" and "#" widen the exponent. A "#" left of the point adds to no total, since
            // it demands no digit.
            if (afterExponent)
                s.exponentZeros += 1;
            else if (afterPoint)
                (zero ? s.fractionZeros : s.fractionHashes) += 1;
            else if (zero)
                s.integerZeros += 1;
            s.elements.push_back({zero ? NumberElement::Kind::Zero : NumberElement::Kind::Hash, QString()});
        } else if (c == QLatin1Char('.') && !afterPoint && !afterExponent) {
            s.scale += pendingCommas;
            pendingCommas = 0;
            afterPoint = true;
            s.elements.push_back({NumberElement::Kind::Point, QString()});
        } else if (c == QLatin1Char(',') && !afterPoint && !afterExponent) {
            ++pendingCommas;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < format.size() &&
                   (format[i + 1] == QLatin1Char('+') || format[i + 1] == QLatin1Char('-')) && seenDigit) {
            // The letter opens an exponent only after a digit placeholder and before a sign;
            // elsewhere it is a literal. The element holds exactly two characters, which
            // renderNumber reads by position.
            afterExponent = true;
            s.elements.push_back({NumberElement::Kind::Exponent, format.mid(i, 2).toString()});
            ++i;
        } else {
            // The sign is still written where it stands, and it scales only outside quotes and
            // escapes: 0.5 in "0%" gives "50%".
            if (c == QLatin1Char('%'))
                s.percent = true;
            literal(QString(c));
        }
    }
    if (!afterPoint)
        s.scale += pendingCommas;
    return s;
}

QString groupDigits(const QString &digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes where the digits still to come are a multiple of three: in 1234567
        // before the 2 and before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += kGroup;
        out += digits[i];
    }
    return out;
}

// Works on the magnitude; a minus appears only through withSign, ahead of any literal. For
// example, 1234.5 in "#,##0.0#" is fixed as "1234.50", loses its last zero, is grouped and comes
// out as "1 234,5".
QString renderNumber(const NumberSection &s, double value, bool withSign)
{
    double v = std::fabs(value) * (s.percent ? 100 : 1) / std::pow(1000.0, s.scale);
    int exponent = 0;
    const bool scientific = std::any_of(s.elements.begin(), s.elements.end(),
                                        [](const NumberElement &e) { return e.kind == NumberElement::Kind::Exponent; });
    // Zero is left out because its logarithm is not finite. The exponent is chosen to leave as
    // many integer digits as the section has integer zeros, at least one: 12345 in "0.00E+00"
    // gives exponent 4 and 1.2345, written "1,23E+04".
    if (scientific && v != 0) {
        const int integerDigits = std::max(1, s.integerZeros);
        exponent = static_cast<int>(std::floor(std::log10(v))) - (integerDigits - 1);
        v /= std::pow(10.0, exponent);
    }
    const int decimals = s.fractionZeros + s.fractionHashes;
    // Rounding here settles ties away from zero, so 2.5 in "0" gives "3"; the conversion to text
    // after it then has nothing left to decide.
    v = roundDecimal(v, decimals, Tie::AwayFromZero);
    QString fixed = QString::number(v, 'f', decimals);
    QString integer = fixed.section(QLatin1Char('.'), 0, 0);
    QString fraction = fixed.section(QLatin1Char('.'), 1);
    // Trailing zeros go only as far as the decimals asked for by "#"; those asked for by "0" stay.
    while (fraction.size() > s.fractionZeros && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // With no "0" left of the point, a zero integer part is not shown: 0.5 in "#.##" gives ",5".
    if (integer == QLatin1String("0") && s.integerZeros == 0)
        integer.clear();
    while (integer.size() < s.integerZeros)
        integer.prepend(QLatin1Char('0'));
    // Grouping follows the padding so that added zeros are grouped as well: 7 in "0,000" gives "0
    // 007".
    if (s.grouping)
        integer = groupDigits(integer);

    QString out = withSign ? QStringLiteral("-") : QString();
    bool integerWritten = false, afterPoint = false, afterExponent = false;
    qsizetype fractionIndex = 0;
    int exponentDigitsLeft = s.exponentZeros;
    for (const NumberElement &e : s.elements) {
        switch (e.kind) {
        case NumberElement::Kind::Literal:
            out += e.text;
            break;
        case NumberElement::Kind::Point:
            // The mark is written even when no decimals are left: 5 in "0.##" gives "5,".
            out += kDecimal;
            afterPoint = true;
            break;
        case NumberElement::Kind::Exponent: {
            afterExponent = true;
            out += e.text.at(0);
            // "E-" shows a sign for negative exponents alone, "E+" for both.
            if (exponent < 0)
                out += QLatin1Char('-');
            else if (e.text.at(1) == QLatin1Char('+'))
                out += QLatin1Char('+');
            // The whole exponent is written here, padded to the number of its placeholders, so
            // those placeholders add nothing when the loop reaches them.
            out += QString::number(std::abs(exponent)).rightJustified(std::max(1, s.exponentZeros), QLatin1Char('0'));
            break;
        }
        case NumberElement::Kind::Zero:
        case NumberElement::Kind::Hash:
            if (afterExponent) {
                --exponentDigitsLeft;
            } else if (afterPoint) {
                // Each place takes one digit until the trimmed fraction runs out.
                if (fractionIndex < fraction.size())
                    out += fraction[fractionIndex++];
            } else if (!integerWritten) {
                // The first integer placeholder writes the whole integer part, since the value may
                // have more digits than the format has places.
                out += integer;
                integerWritten = true;
            }
            break;
        }
    }
    return out;
}

// ---- dates ------------------------------------------------------------------

struct DateToken {
    QString code; // lower-case placeholder, or empty for a literal
    // For a placeholder this holds the letters as written, from which dateField takes the case of
    // the AM/PM markers.
    QString literal;
};

std::vector<DateToken> tokenizeDate(QStringView format)
{
    // The first match wins, so a longer code must stand before its own beginning: with "d" ahead
    // of "dddd", a day name would become four day numbers.
    static constexpr std::array codes = {"ttttt", "dddddd", "ddddd", "dddd", "ddd", "dd",    "d",   "ww",   "w",
                                         "mmmm",  "mmm",    "mm",    "m",    "q",   "yyyy",  "yy",  "y",    "hh",
                                         "h",     "nn",     "n",     "ss",   "s",   "am/pm", "a/p", "ampm", "c"};
    std::vector<DateToken> tokens;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = format.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            tokens.push_back({QString(), format.mid(i + 1, stop - i - 1).toString()});
            i = stop + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < format.size()) {
            tokens.push_back({QString(), QString(format[i + 1])});
            i += 2;
            continue;
        }
        bool found = false;
        for (const char *code : codes) {
            const qsizetype n = static_cast<qsizetype>(qstrlen(code));
            if (format.mid(i, n).compare(QLatin1String(code), Qt::CaseInsensitive) == 0) {
                tokens.push_back({QString::fromLatin1(code), format.mid(i, n).toString()});
                i += n;
                found = true;
                break;
            }
        }
        if (found)
            continue;
        // A slash stands for the date separator and comes out as a dot; any other character that
        // starts no code is written as it is.
        tokens.push_back({QString(), c == QLatin1Char('/') ? QString(kDateSeparator) : QString(c)});
        ++i;
    }
    return tokens;
}

QString two(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

QString shortDate(const QDate &d)
{
    return two(d.day()) + kDateSeparator + two(d.month()) + kDateSeparator + QString::number(d.year());
}

QString longDate(const QDate &d)
{
    return QString::number(d.day()) + QLatin1Char(' ') + text16(kMonthsOf[static_cast<std::size_t>(d.month() - 1)]) +
           QLatin1Char(' ') + QString::number(d.year());
}

QString longTime(const QTime &t)
{
    return two(t.hour()) + QLatin1Char(':') + two(t.minute()) + QLatin1Char(':') + two(t.second());
}

// Day 0 with a time is taken as a time alone, so 0.5 gives "12:00:00". Day 0 at midnight has
// neither part and is still written as a date, "30.12.1899", so the result is never empty.
QString generalDate(double value)
{
    const QDateTime dt = dateTimeOf(value);
    const bool hasDate = std::trunc(value) != 0;
    const bool hasTime = secondsOfDay(value) != 0;
    if (hasDate && hasTime)
        return shortDate(dt.date()) + QLatin1Char(' ') + longTime(dt.time());
    return hasDate || !hasTime ? shortDate(dt.date()) : longTime(dt.time());
}

// Tells whether an "m" or "mm" means minutes: the nearest placeholder before it is an hour, or the
// nearest one after it is a second. Literals between them are skipped. In "hh:mm" and "mm:ss" it
// is minutes, in "dd.mm.yyyy" the month.
bool isMinuteContext(const std::vector<DateToken> &tokens, std::size_t i)
{
    for (std::size_t j = i; j-- > 0;) {
        if (tokens[j].code.isEmpty())
            continue;
        if (tokens[j].code == QLatin1String("h") || tokens[j].code == QLatin1String("hh"))
            return true;
        // Only the nearest placeholder counts, so in "hh dd mm" the "mm" is a month.
        break;
    }
    for (std::size_t j = i + 1; j < tokens.size(); ++j) {
        if (tokens[j].code.isEmpty())
            continue;
        return tokens[j].code == QLatin1String("s") || tokens[j].code == QLatin1String("ss");
    }
    return false;
}

// Writes the placeholder at position i; the whole list is passed because "m" is read from its
// neighbours. The value must be within the range of dates, since the name tables are indexed
// straight from its month and weekday.
QString dateField(const std::vector<DateToken> &tokens, std::size_t i, double value, int firstDayOfWeek,
                  bool twelveHour)
{
    const QString &code = tokens[i].code;
    const QDateTime dt = dateTimeOf(value);
    const QDate d = dt.date();
    const QTime t = dt.time();
    const auto month = [&](const auto &names) { return text16(names[static_cast<std::size_t>(d.month() - 1)]); };
    // On the 12-hour clock both 0 and 12 show as 12, and 13 shows as 1.
    const int hour = twelveHour ? (t.hour() % 12 == 0 ? 12 : t.hour() % 12) : t.hour();
    if (code == QLatin1String("m") || code == QLatin1String("mm")) {
        if (isMinuteContext(tokens, i))
            return code.size() == 2 ? two(t.minute()) : QString::number(t.minute());
        return code.size() == 2 ? two(d.month()) : QString::number(d.month());
    }
    if (code == QLatin1String("d"))
        return QString::number(d.day());
    if (code == QLatin1String("dd"))
        return two(d.day());
    if (code == QLatin1String("ddd"))
        return text16(kDaysShort[static_cast<std::size_t>(d.dayOfWeek() - 1)]);
    if (code == QLatin1String("dddd"))
        return text16(kDays[static_cast<std::size_t>(d.dayOfWeek() - 1)]);
    if (code == QLatin1String("ddddd"))
        return shortDate(d);
    if (code == QLatin1String("dddddd"))
        return longDate(d);
    if (code == QLatin1String("w"))
        return QString::number(weekday(d, firstDayOfWeek));
    if (code == QLatin1String("ww"))
        return QString::number(datePart(u"ww", value, firstDayOfWeek).value_or(0));
    if (code == QLatin1String("mmm"))
        return month(kMonthsShort);
    if (code == QLatin1String("mmmm"))
        return month(kMonths);
    if (code == QLatin1String("q"))
        return QString::number((d.month() - 1) / 3 + 1);
    if (code == QLatin1String("y"))
        return QString::number(d.dayOfYear());
    if (code == QLatin1String("yy"))
        return two(d.year() % 100);
    // Padded because years start at 100: the year 950 comes out as "0950".
    if (code == QLatin1String("yyyy"))
        return QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
    if (code == QLatin1String("h"))
        return QString::number(hour);
    if (code == QLatin1String("hh"))
        return two(hour);
    if (code == QLatin1String("n"))
        return QString::number(t.minute());
    if (code == QLatin1String("nn"))
        return two(t.minute());
    if (code == QLatin1String("s"))
        return QString::number(t.second());
    if (code == QLatin1String("ss"))
        return two(t.second());
    if (code == QLatin1String("ttttt"))
        return longTime(t);
    if (code == QLatin1String("c"))
        return generalDate(value);
    // AM/PM markers keep the letter case of the format.
    const QString &written = tokens[i].literal;
    const bool pm = t.hour() >= 12;
    // The two halves are cut out by position: in "AM/PM" the first starts at 0 and the second at
    // 3, just past the slash.
    if (code == QLatin1String("am/pm"))
        return pm ? written.mid(3, 2) : written.left(2);
    if (code == QLatin1String("a/p"))
        return pm ? written.mid(2, 1) : written.left(1);
    // This spelling has no two halves to copy from, so it is upper case whatever the format uses.
    return pm ? QStringLiteral("PM") : QStringLiteral("AM"); // ampm
}

} // namespace

// Tells which kind of value a format expects, or nothing for an empty format. Names are tried
// first; otherwise the characters outside quotes and escapes decide: "dd.mm.yyyy" is a date,
// "#,##0" a number and "@@-@@" a text.
std::optional<FormatInput> formatInput(QStringView format)
{
    if (format.isEmpty())
        return std::nullopt;
    for (const char *name :
         {"General Date", "Long Date", "Medium Date", "Short Date", "Long Time", "Medium Time", "Short Time"})
        if (named(format, name))
            return FormatInput::Date;
    for (const char *name :
         {"General Number", "Currency", "Fixed", "Standard", "Percent", "Scientific", "Yes/No", "True/False", "On/Off"})
        if (named(format, name))
            return FormatInput::Number;
    bool quoted = false, dateLetters = false, textMarks = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        // A digit placeholder settles the matter at once, even after date letters. Letters and
        // text marks are only noted, because a later "0" or "#" outranks them.
        if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            return FormatInput::Number;
        if (QStringLiteral("dmyhnsqwctDMYHNSQWCT").contains(c))
            dateLetters = true;
        if (QStringLiteral("@&<>!").contains(c))
            textMarks = true;
    }
    // Date letters outrank text marks, and a format with neither, such as "-", counts as a number
    // format.
    if (dateLetters)
        return FormatInput::Date;
    return textMarks ? FormatInput::Text : FormatInput::Number;
}

QString formatNumber(double value, QStringView format)
{
    if (named(format, "General Number"))
        return numberText(value);
    if (named(format, "Currency"))
        return formatNumber(value, u"#,##0.00\" zł\"");
    // The patterns passed on here are not names themselves, so the recursion ends after one step.
    if (named(format, "Fixed"))
        return formatNumber(value, u"0.00");
    if (named(format, "Standard"))
        return formatNumber(value, u"#,##0.00");
    if (named(format, "Percent"))
        return formatNumber(value, u"0.00%");
    if (named(format, "Scientific"))
        return formatNumber(value, u"0.00E+00");
    if (named(format, "Yes/No"))
        return value != 0 ? QStringLiteral("Tak") : QStringLiteral("Nie");
    if (named(format, "True/False"))
        return value != 0 ? QStringLiteral("Prawda") : QString::fromUtf16(u"Fałsz");
    if (named(format, "On/Off"))
        return value != 0 ? QString::fromUtf16(u"Wł.") : QString::fromUtf16(u"Wył.");
    const QStringList parts = sections(format);
    // A section for negative numbers gets no automatic minus and has to show the sign in its own
    // way: -5 in "0;(0)" gives "(5)". If that section is missing or empty, the first one is used.
    if (value < 0 && parts.size() >= 2 && !parts[1].isEmpty())
        return renderNumber(parseNumberSection(parts[1]), value, false);
    // The third section is for a value of exactly zero, not for one that merely rounds to zero.
    if (value == 0 && parts.size() >= 3 && !parts[2].isEmpty())
        return renderNumber(parseNumberSection(parts[2]), value, false);
    const NumberSection first = parseNumberSection(parts[0]);
    const int decimals = first.fractionZeros + first.fractionHashes;
    const bool negative = value < 0 && roundDecimal(std::fabs(value), decimals, Tie::AwayFromZero) != 0;
    return renderNumber(first, value, negative);
}

QString formatDate(double value, QStringView format, int firstDayOfWeek)
{
    if (named(format, "General Date"))
        return generalDate(value);
    if (named(format, "Long Date"))
        return longDate(dateOf(value));
    // firstDayOfWeek is not passed on because the patterns behind the names contain neither "w"
    // nor "ww".
    if (named(format, "Medium Date"))
        return formatDate(value, u"dd-mmm-yy");
    if (named(format, "Short Date"))
        return shortDate(dateOf(value));
    if (named(format, "Long Time"))
        return longTime(dateTimeOf(value).time());
    if (named(format, "Medium Time"))
        return formatDate(value, u"hh:nn AM/PM");
    if (named(format, "Short Time"))
        return formatDate(value, u"hh:nn");
    // Dates use the first section only; anything after an unquoted ";" is ignored.
    const std::vector<DateToken> tokens = tokenizeDate(sections(format).front());
    // An AM/PM marker usually stands after the hour it affects, so the whole list is searched
    // before anything is written: 0.75 in "hh:nn AM/PM" gives "06:00 PM".
    const bool twelveHour = std::any_of(tokens.begin(), tokens.end(), [](const DateToken &t) {
        return t.code == QLatin1String("am/pm") || t.code == QLatin1String("a/p") || t.code == QLatin1String("ampm");
    });
    QString out;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        out += tokens[i].code.isEmpty() ? tokens[i].literal : dateField(tokens, i, value, firstDayOfWeek, twelveHour);
    return out;
}

// @ is a character or a blank, & a character or nothing, filled from the right
// unless ! asks for left to right; < and > change the letter case.
QString formatText(const QString &text, QStringView format)
{
    QString pattern;
    bool lowerCase = false, upperCase = false, leftToRight = false;
    const QString first = sections(format).front();
    for (QChar c : first) {
        if (c == QLatin1Char('<'))
            lowerCase = true;
        else if (c == QLatin1Char('>'))
            upperCase = true;
        else if (c == QLatin1Char('!'))
            leftToRight = true;
        else if (c != QLatin1Char('"'))
            pattern += c;
    }
    // The case changes before the characters are placed, so literals of the pattern keep theirs.
    // Lower case wins if both marks are present.
    QString value = lowerCase ? text.toLower() : upperCase ? text.toUpper() : text;
    const qsizetype placeholders = pattern.count(QLatin1Char('@')) + pattern.count(QLatin1Char('&'));
    // With no places to fill, a format of marks alone returns the text, while literals alone
    // replace it.
    if (placeholders == 0)
        return pattern.isEmpty() ? value : pattern;
    QString out;
    if (leftToRight) {
        qsizetype next = 0;
        for (QChar c : pattern) {
            if (c != QLatin1Char('@') && c != QLatin1Char('&'))
                out += c;
            else if (next < value.size())
                out += value[next++];
            else if (c == QLatin1Char('@'))
                out += QLatin1Char(' ');
        }
        // Characters beyond the last place follow at the end, so no text is lost. With "!@@-@@",
        // "123" gives "12-3" and a blank.
        return out + value.mid(next);
    }
    // Filling runs backwards from the last character, so a short text leaves its blanks on the
    // left: "123" in "@@-@@" gives a blank and "1-23", and in "&&-&&" just "1-23".
    qsizetype next = value.size();
    for (qsizetype i = pattern.size(); i-- > 0;) {
        const QChar c = pattern[i];
        if (c != QLatin1Char('@') && c != QLatin1Char('&'))
            out.prepend(c);
        else if (next > 0)
            out.prepend(value[--next]);
        else if (c == QLatin1Char('@'))
            out.prepend(QLatin1Char(' '));
    }
    // What did not fit goes in front: "12345" in "@@-@@" fills "23-45" and returns "123-45".
    return value.left(next) + out;
}

} // namespace db::sqlfunctions
