/*
 * Turns stored values and whole rows into QVariants, keeping the column order.
 */
#include "platform/db/StoredValue.h"

namespace db::detail {

QVariant toVariant(const StoredValue &stored)
{
    return std::visit(
        [](const auto &v) {
            // monostate stands for SQL NULL and becomes an invalid QVariant, which Statement::bind
            // writes back as NULL.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                return QVariant();
            else
                return QVariant(v);
        },
        stored);
}

QVariantList toVariants(const StoredRow &row)
{
    QVariantList values;
    values.reserve(static_cast<qsizetype>(row.size()));
    for (const StoredValue &v : row)
        values << toVariant(v);
    return values;
}

} // namespace db::detail
