#pragma once
// Reading amounts and numbers of the cash and document rows the way this folder compares them.
#include "platform/locale/PolishText.h"
#include "platform/numbers/Currency.h"

#include <QString>
#include <QVariant>

namespace payments {

// A stored amount; Null counts as 0.
inline num::Currency money(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<num::Currency>())
        return value.value<num::Currency>();
    return num::Currency::fromDouble(value.toDouble());
}

// Document numbers as the database's keys compare them: letter case ignored.
inline bool sameNumber(const QString &a, const QString &b)
{
    return loc::comparePolish(a, b) == 0;
}

} // namespace payments
