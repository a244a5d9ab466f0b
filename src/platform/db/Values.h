#pragma once
// Values between the program (QVariant by field type) and their stored forms
// (booleans -1/0, dates as day numbers, money as numbers of four decimals).
#include "platform/db/PackedRow.h"
#include "platform/db/StoredValue.h"
#include "platform/db/TableDef.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace db::detail {

// The program's value of a stored one; without a type, the stored value as it is.
QVariant fromStorage(const QVariant &raw, std::optional<FieldType> type);
QVariant fromStorage(const StoredValue &raw, std::optional<FieldType> type);
// Value `index` of a kept row.
QVariant fromStorage(const PackedRow &row, int index, std::optional<FieldType> type);

// The stored form of a value written into a field of that type; a value the
// type cannot take throws 3421 naming `field`.
QVariant toStorage(const QVariant &value, FieldType type, const QString &field);

// The stored form of a bound parameter, by the value's own type.
QVariant parameterToStorage(const QVariant &value);

// The type a stored value suggests, for computed columns.
FieldType typeOfStorage(const QVariant &raw);

// The column declaration of a type ("VARCHAR(50)", "BOOLEAN"...), and back.
QString declarationOf(FieldType type, int size);
std::optional<FieldType> typeFromDeclaration(const QString &declaration);
int defaultSize(FieldType type); // Text and Binary when the size is 0

QString typeName(FieldType type); // as kept in the metadata ("Text", "Long"...)
std::optional<FieldType> typeFromName(const QString &name);

bool isTextType(FieldType type);
bool isIntegerType(FieldType type);
bool isNumericType(FieldType type); // numbers, money, dates and booleans

} // namespace db::detail
