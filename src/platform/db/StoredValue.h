#pragma once
// A value as SQLite gives it (the storage forms: qlonglong, double, QString, QByteArray, Null), on
// its own so that the conversions of Values.h and the statement that reads them need not know each
// other.
#include <QVariant>
#include <QVariantList>

#include <variant>
#include <vector>

namespace db::detail {

// In the little space the rows of a recordset need (a QVariant weighs more and costs more to make
// and to copy).
using StoredValue = std::variant<std::monostate, qlonglong, double, QString, QByteArray>;
using StoredRow = std::vector<StoredValue>;

// The same value as a QVariant (Null: a null QVariant).
QVariant toVariant(const StoredValue &stored);
QVariantList toVariants(const StoredRow &row);

} // namespace db::detail
