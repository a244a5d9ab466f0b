#pragma once
// Engine errors as DbError: the Jet numbers the program branches on and their
// Polish texts, from SQLite's result codes and messages.
#include "platform/dberror/DbError.h"
#include "platform/dberror/Errors.h"

#include <QList>
#include <QString>

#include <functional>

struct sqlite3;

namespace db::detail {

inline const QString kSourceDatabase = QStringLiteral("DAO.Database");
inline const QString kSourceRecordset = QStringLiteral("DAO.Recordset");
inline const QString kSourceField = QStringLiteral("DAO.Field");
inline const QString kSourceWorkspace = QStringLiteral("DAO.Workspace");
inline const QString kSourceEngine = QStringLiteral("DAO.DBEngine");
inline const QString kSourceTableDef = QStringLiteral("DAO.TableDef");

// The standard text of an error number; `arg` fills the name it mentions. An
// empty `arg` gives the text without the name.
QString errorText(int number, const QString &arg = {});

[[noreturn]] void raise(int number, const QString &source, const QString &arg = {});

// Refusals raised by the layer's triggers carry "vd|<number>|<table>|<field>";
// the label names the field in the text (its validation text, else table.field).
using FieldLabel = std::function<QString(const QString &table, const QString &field)>;

// Throws the DbError for a failed SQLite call on `connection`. `sql` (the text
// that failed, if any) picks the syntax error number by its statement kind.
[[noreturn]] void raiseSqlite(sqlite3 *connection, int rc, const QString &source, const QString &sql = {},
                              const FieldLabel &label = {});

// The error number and text for a result code and message, without throwing.
// `file` is the database file the connection has open (empty when unknown).
DbError mapSqliteError(int extendedCode, const QString &message, const QString &source, const QString &sql,
                       const FieldLabel &label, const QString &file = {});

// Values given for a statement's "?" placeholders: too few is 3061 with the
// number expected, too many 3001.
void checkParameterCount(int expected, qsizetype given, const QString &source);

} // namespace db::detail

namespace db::err {

// Every number the layer raises: those of Errors.h and DbError.h, and those of the SQL functions
// (invalid call, overflow, division by zero, invalid use of Null), each with a standard text.
QList<int> errorNumbers();

} // namespace db::err
