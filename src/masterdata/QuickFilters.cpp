/*
 * Builds SQL conditions together with the words that describe them, one QuickFilter for each box
 * of a filter bar. A box that filters nothing yields an empty pair, which conditionsOf skips and
 * descriptionOf adds as nothing, so callers can list their boxes without testing them. whereOf
 * then puts the window's join in front.
 */
#include "masterdata/QuickFilters.h"

#include "platform/db/Database.h"

#include <QStringList>

namespace masterdata {

QuickFilter prefixFilter(const QString &field, const QString &label, const QString &typed)
{
    if (typed.isEmpty())
        return {};
    return {field + QStringLiteral(" Like ") + db::textLiteral(typed + QLatin1Char('*')),
            label + QStringLiteral(" = ") + typed + QStringLiteral("; ")};
}

QuickFilter keyFilter(const QString &field, const QVariant &key, const QString &label, const QString &shown)
{
    if (key.isNull() || !key.isValid() || key.toString().isEmpty())
        return {};
    bool number = false;
    const qint64 value = key.toLongLong(&number);
    // A key that reads as a whole number is written bare, so text "007" compares as 7. Codes whose
    // leading zeros matter belong in codeFilter.
    const QString literal = number ? QString::number(value) : db::textLiteral(key.toString());
    return {field + QStringLiteral(" = ") + literal, label + QStringLiteral(" = ") + shown + QStringLiteral("; ")};
}

QuickFilter codeFilter(const QString &field, const QVariant &code, const QString &label, const QString &shown)
{
    if (code.isNull() || !code.isValid() || code.toString().isEmpty())
        return {};
    return {field + QStringLiteral(" = ") + db::textLiteral(code.toString()),
            label + QStringLiteral(" = ") + shown + QStringLiteral("; ")};
}

QString conditionsOf(const QList<QuickFilter> &filters)
{
    QStringList conditions;
    for (const QuickFilter &filter : filters)
        if (!filter.condition.isEmpty())
            conditions << filter.condition;
    return conditions.join(QStringLiteral(" AND "));
}

QString descriptionOf(const QList<QuickFilter> &filters)
{
    QString description;
    for (const QuickFilter &filter : filters)
        description += filter.description;
    return description;
}

QString whereOf(const QString &join, const QList<QuickFilter> &filters)
{
    const QString conditions = conditionsOf(filters);
    // With at least one side empty, plain concatenation returns the other side, and no stray AND
    // is left.
    if (join.isEmpty() || conditions.isEmpty())
        return join + conditions;
    return join + QStringLiteral(" AND ") + conditions;
}

} // namespace masterdata
