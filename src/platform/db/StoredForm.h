#pragma once
// For writers above the engine that build their own statements from table definitions: a value
// in the form the database keeps it (booleans -1/0, dates as day numbers, money as numbers of
// four decimals), converted by its field's type exactly as a recordset converts what it writes,
// and the engine's errors with their standard texts.
#include "platform/db/TableDef.h"
#include "platform/dberror/DbError.h"

#include <QString>
#include <QVariant>

namespace db {

// The stored form of a value written into a field of that type. A value the type cannot take
// throws DbError 3421 naming `field`.
QVariant storedForm(const QVariant &value, FieldType type, const QString &field);

// The engine's error of that number with its standard text; `name` fills the name the text
// mentions (a table, a field).
DbError engineError(int number, const QString &name = {});

} // namespace db
