#pragma once
// Further error numbers of the engine layer, beside those of DbError.h: raised by the engine and by
// the SQL translator beneath it.
#include "platform/dberror/DbError.h"

namespace db::err {

constexpr int ReservedError = 3000; // an engine failure without a closer number
constexpr int TableExists = 3010;
constexpr int DiskFull = 3026;
constexpr int DiskIoError = 3043;
constexpr int FileAccessDenied = 3051; // no permission, or the file is locked by the system
constexpr int NullInIndex = 3058;      // a primary key field holds Null
constexpr int TooFewParameters = 3061; // an unknown name in the statement
constexpr int CannotExecuteSelect = 3065;
constexpr int UnknownFieldName = 3070; // in a Find criterion
constexpr int UndefinedFunction = 3085;
constexpr int DeleteWhichTable = 3128;   // DELETE over a join without naming its table
constexpr int CharactersAfterEnd = 3142; // more than one statement in the text
constexpr int InvalidBookmark = 3159;
constexpr int FieldCannotBeUpdated = 3164;
constexpr int RecordDeleted = 3167;
constexpr int RelatedRecords = 3200; // a delete refused: another table keeps the row's key
constexpr int DatabaseExists = 3204;
constexpr int InvalidOperation = 3219;
constexpr int NotSupportedForType = 3251; // e.g. moving back in a forward-only recordset
constexpr int NumericOverflow = 3349;
constexpr int QueryTooComplex = 3360;
constexpr int ObjectClosed = 3420;           // the recordset or database has been closed
constexpr int DataConversion = 3421;         // a value that the field's type cannot take
constexpr int PasswordNeedsExclusive = 3621; // the password changes only on an exclusive open

} // namespace db::err
