/*
 * Writes numbers as text under a mask and reads such text back. Both formatNumber versions first
 * bring the mask to a plain digit form with plainMask, then round to the most decimals it allows,
 * cut optional zeros and group the thousands. The double version builds its text from Qt's point
 * notation, while the Currency version relies on the amount's own toString and stays exact.
 * parseNumber reverses the separators and needs no mask.
 */
#include "platform/controls/NumberFormat.h"

#include <QLocale>

#include <algorithm>

namespace controls {

namespace {

QString grouped(const QString &digits);

bool general(const QString &mask)
{
    return mask.isEmpty() || mask.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0;
}

// The named masks as digit masks; a blank between digit places groups thousands like ",".
QString plainMask(const QString &mask)
{
    // Must come first: the blank in "General Number" would otherwise become a comma and the name
    // would no longer be recognised.
    if (general(mask))
        return mask;
    if (mask.compare(QLatin1String("Standard"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("#,##0.00");
    if (mask.compare(QLatin1String("Fixed"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("0.00");
    QString plain = mask;
    return plain.replace(QLatin1Char(' '), QLatin1Char(','));
}

// The most decimals the mask shows.
int decimalsOf(const QString &mask)
{
    // "0.00##" gives 6 - 1 - 1 = 4 here, and 2 in fixedDecimalsOf.
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : int(mask.size() - point - 1);
}

// The decimals the mask always shows: its zeros after the point; a "#" there shows a digit only
// when it is not a trailing zero.
int fixedDecimalsOf(const QString &mask)
{
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : int(mask.mid(point + 1).count(QLatin1Char('0')));
}

// Trailing zeros beyond the fixed decimals taken off a text with "," as its separator.
QString trimOptional(QString text, int fixedDecimals)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return text;
    // With 2 fixed decimals "1,5000" becomes "1,50"; with none "2,0000" shrinks to "2,", and the
    // step below removes the bare comma.
    while (text.size() - comma - 1 > fixedDecimals && text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

QString withGroups(const QString &text, const QString &mask)
{
    if (!mask.contains(QLatin1Char(',')))
        return text;
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    // Only the part before the comma is grouped; the decimals are put back untouched.
    return comma < 0 ? grouped(text) : grouped(text.left(comma)) + text.mid(comma);
}

QString grouped(const QString &digits)
{
    const bool negative = digits.startsWith(QLatin1Char('-'));
    QString whole = negative ? digits.mid(1) : digits;
    // Working from the right keeps the remaining positions valid: "-1234567" gets blanks at 4 and
    // then 1, giving "-1 234 567". The sign is set aside so that it doesn't count as a digit.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char(' '));
    return negative ? QLatin1Char('-') + whole : whole;
}

} // namespace

QString formatNumber(double value, const QString &named)
{
    const QString mask = plainMask(named);
    if (general(mask)) {
        QString text = QString::number(value, 'g', 15);
        return text.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    const int decimals = decimalsOf(mask);
    QString text = QString::number(value, 'f', decimals);
    QString whole = text.section(QLatin1Char('.'), 0, 0);
    const QString fraction = text.section(QLatin1Char('.'), 1);
    // A small negative value can round to zero: -0.001 under "0.00" arrives as "-0.00" and shows
    // "0,00".
    if (whole == QLatin1String("-0") && fraction.count(QLatin1Char('0')) == fraction.size())
        whole = QStringLiteral("0");
    if (mask.contains(QLatin1Char(',')))
        whole = grouped(whole);
    return trimOptional(decimals > 0 ? whole + QLatin1Char(',') + fraction : whole, fixedDecimalsOf(mask));
}

QString formatNumber(num::Currency value, const QString &named)
{
    const QString mask = plainMask(named);
    if (general(mask))
        return trimOptional(value.toString(4), 0);
    // An amount is shown with at most four decimals, even if the mask has more places.
    const int decimals = qMin(decimalsOf(mask), 4);
    QString text = value.toString(decimals);
    // The rounded text is tested, not the value, so an amount loses its sign only when what is
    // shown equals zero.
    if (text.startsWith(QLatin1Char('-')) && num::Currency::parse(text) == num::Currency())
        text.remove(0, 1);
    return withGroups(trimOptional(text, fixedDecimalsOf(mask)), mask);
}

bool isAmountMask(const QString &mask)
{
    if (general(mask))
        return true;
    const QString plain = plainMask(mask);
    static const QString places = QStringLiteral("0#,.");
    // Named masks and blanks were already translated by plainMask, so "# ##0" passes as "#,##0",
    // while one foreign character or a second point fails the mask.
    return std::all_of(plain.begin(), plain.end(), [](QChar c) { return places.contains(c); }) &&
           plain.count(QLatin1Char('.')) <= 1;
}

std::optional<double> parseNumber(const QString &text)
{
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(' '));
    plain.remove(QChar(0x00A0));
    // "1 234,50" reads as 1234.5, but "1,234.50" ends up with two points and gives no number: a
    // comma is never taken as a group separator.
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    if (plain.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace controls
