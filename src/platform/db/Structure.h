#pragma once
// Changes of a file's structure from table definitions: the tables, their keys
// and indexes, the metadata and the enforcing triggers change together, in one
// savepoint.
#include "platform/db/TableDef.h"

#include <QString>

namespace db::detail {

class Connection;

void createTable(Connection &connection, const TableDef &def);
void dropTable(Connection &connection, const QString &table);
void addField(Connection &connection, const QString &table, const FieldDef &field);
void createIndex(Connection &connection, const QString &table, const IndexDef &index);
void alterField(Connection &connection, const QString &table, const FieldDef &field);
// Replaces the table's delete rules; every table and field they name must exist.
void setDeleteRules(Connection &connection, const QString &table, const QList<DeleteRule> &rules);
// Writes the table's enforcing triggers anew when the file keeps another text of them; true when
// it did.
bool renewTriggers(Connection &connection, const QString &table);

// A default value in the program's SQL ("0", "'PLN'", "Date()") as SQLite's
// expression.
QString defaultExpressionSql(Connection &connection, const TableDef &def, const QString &jet);

// The CREATE TABLE statement of a definition (DEFAULT expressions translated).
QString createTableSql(Connection &connection, const TableDef &def, const QString &name);

} // namespace db::detail
