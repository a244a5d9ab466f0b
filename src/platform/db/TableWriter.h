#pragma once
// The writes of an updatable recordset: a row added, changed or deleted in its one table by SQLite's
// rowid, and the row read back as the table stores it (defaults, counters, the triggers' normalising).
#include "platform/db/Column.h"
#include "platform/db/PackedRow.h"
#include "platform/db/Statement.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace db::detail {

class Connection;

class TableWriter {
public:
    TableWriter(Connection &connection, const QString &table, const QList<Column> &columns)
        : m_connection(connection), m_table(table), m_columns(columns)
    {
    }

    // The fields set in `dirty` take the buffer's values; insert() gives the new row's rowid.
    qint64 insert(const QVariantList &buffer, const QList<bool> &dirty);
    void update(qint64 rowid, const QVariantList &buffer, const QList<bool> &dirty);
    void remove(qint64 rowid);
    // The row's values of this table's columns as stored now; the others stay.
    PackedRow reload(qint64 rowid, const PackedRow &values);

private:
    bool ofTable(int column) const;
    void run(const QString &sql, const QVariantList &values);

    Connection &m_connection;
    const QString &m_table;
    const QList<Column> &m_columns;
};

} // namespace db::detail
