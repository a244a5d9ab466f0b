/*
 * Turns raw record values into display text and four-decimal money. fieldMoney goes through
 * moneyOf, which takes a stored amount as it is and converts other numbers by way of double.
 */
#include "reports/RecordText.h"

#include "framework/RecordHelpers.h"
#include "platform/db/Recordset.h"

#include <charconv>

namespace reports {

QString fieldText(const db::Recordset &row, const QString &name)
{
    const db::Field field = row.field(name);
    return field.isNull() ? QString() : framework::RstToText(field.value(), field.type()).toString();
}

num::Currency fieldMoney(const db::Recordset &row, const QString &name)
{
    return moneyOf(row.value(name));
}

num::Currency moneyOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<num::Currency>())
        return value.value<num::Currency>();
    return num::Currency::fromDouble(value.toDouble());
}

num::Currency singleAmount(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return num::Currency::parse(QString::fromLatin1(buffer, int(result.ptr - buffer))).value_or(num::Currency());
}

num::Currency taxAmount(num::Currency a, num::Currency b, num::Currency c)
{
    // Rounding a x b / (100 c) to four decimals is rounding a x b / c to two, in one step.
    const num::Currency hundredth = num::Currency::mulDiv(a, b, num::Currency::fromRaw(c.raw() * 100));
    // Example: 100.00 x 23 / 123 gives 0.1870 above, and times 100 that is 18.70.
    return num::Currency::fromRaw(hundredth.raw() * 100);
}

} // namespace reports
