#include "platform/controls/NumberFormat.h"

#include <QLocale>

namespace controls {

namespace {

int decimalsOf(const QString &mask)
{
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : int(mask.size() - point - 1);
}

QString grouped(const QString &digits)
{
    const bool negative = digits.startsWith(QLatin1Char('-'));
    QString whole = negative ? digits.mid(1) : digits;
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char(' '));
    return negative ? QLatin1Char('-') + whole : whole;
}

} // namespace

QString formatNumber(double value, const QString &mask)
{
    if (mask.isEmpty() || mask.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0) {
        QString text = QString::number(value, 'g', 15);
        return text.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    const int decimals = decimalsOf(mask);
    QString text = QString::number(value, 'f', decimals);
    QString whole = text.section(QLatin1Char('.'), 0, 0);
    const QString fraction = text.section(QLatin1Char('.'), 1);
    if (whole == QLatin1String("-0") && fraction.count(QLatin1Char('0')) == fraction.size())
        whole = QStringLiteral("0");
    if (mask.contains(QLatin1Char(',')))
        whole = grouped(whole);
    return decimals > 0 ? whole + QLatin1Char(',') + fraction : whole;
}

std::optional<double> parseNumber(const QString &text)
{
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(' '));
    plain.remove(QChar(0x00A0));
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    if (plain.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace controls
