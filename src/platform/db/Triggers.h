#pragma once
// The triggers that enforce a table's definition on every insert and update,
// whoever writes (a recordset or SQL text): Required, AllowZeroLength, text and
// binary sizes, numeric types and ranges, Null in a key, unchanged counters;
// and that store booleans as -1/0 and money rounded to four decimals; and the
// table's delete rules on every delete (refused with 3200, or cascading).
//
// A refusal raises "vd|<error number>|<table>|<field>", which the error
// mapping turns into the engine's error with the field's label. While the
// connection runs a statement whose refused rows are passed over, the function
// vd_lenient() is true and the row is skipped instead.
#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>

struct sqlite3;

namespace db::detail {

QStringList triggerStatements(const TableDef &def);
void dropTriggers(sqlite3 *connection, const QString &table);
// Registers vd_lenient() on a connection; `flag` is read on every call.
void registerLenientFunction(sqlite3 *connection, const bool *flag);

} // namespace db::detail
