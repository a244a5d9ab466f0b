/*
 * Turns database values into exact amounts and amounts into display text. A value already held as
 * a Currency passes through unchanged, integers and floating values each have their own
 * conversion, and the rest is read as trimmed text, with 0 when that fails.
 */
#include "analyses/Money.h"

#include "platform/sqlfunctions/JetFunctionsFormat.h"

namespace analyses {

num::Currency moneyOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<num::Currency>())
        return value.value<num::Currency>();
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return num::Currency::fromUnits(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return num::Currency::fromDouble(value.toDouble());
    default:
        return num::Currency::parse(value.toString().trimmed()).value_or(num::Currency());
    }
}

QString amountText(const num::Currency &amount)
{
    return db::jetfn::formatNumber(amount.toDouble(), u"#,##0.00");
}

} // namespace analyses
