#pragma once
// Evaluates a Find criterion (a Jet condition over the recordset's fields) on
// fetched rows through SQLite itself: the row's stored values are bound into a
// one-row table named like the recordset's source, and the translated
// condition is asked of it. Text fields compare as the table would (the Polish
// case-insensitive collation); numbers, dates and booleans in their stored forms.
#include "platform/db/Column.h"
#include "platform/db/PackedRow.h"
#include "platform/db/Statement.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace db::detail {

class Connection;

class Finder {
public:
    Finder(Connection &connection, const QList<Column> &columns, const QString &criteria);
    bool matches(const PackedRow &row);

private:
    Connection &m_connection;
    Statement m_stmt;
    QString m_sql;
    int m_count = 0;
};

} // namespace db::detail
