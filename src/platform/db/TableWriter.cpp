/*
 * Turns a recordset's edit buffer into parameterised INSERT, UPDATE and DELETE statements on one
 * table, and reads a row back afterwards. The writes share run(), which announces the write to the
 * connection, binds the values in placeholder order and steps the statement once. Columns, buffer
 * and dirty flags are parallel lists: index i means the same column in each.
 */
#include "platform/db/TableWriter.h"

#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"

#include <sqlite3.h>

namespace db::detail {

namespace {

const QString &kSource = kSourceRecordset;

} // namespace

bool TableWriter::ofTable(int column) const
{
    return m_columns.at(column).table.compare(m_table, Qt::CaseInsensitive) == 0;
}

void TableWriter::run(const QString &sql, const QVariantList &values)
{
    m_connection.beforeWrite();
    StatementLease stmt = m_connection.lease(sql, kSource);
    stmt.statement().bindAll(values);
    if (const int rc = sqlite3_step(stmt.get()); rc != SQLITE_DONE)
        m_connection.fail(rc, kSource, sql);
}

qint64 TableWriter::insert(const QVariantList &buffer, const QList<bool> &dirty)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < m_columns.size(); ++i)
        if (dirty.at(i)) {
            names << quoteName(m_columns.at(i).origin);
            marks << QStringLiteral("?");
            values << buffer.at(i);
        }
    // With no dirty field the column list would be empty, which SQLite's grammar does not accept,
    // so such a row is added by DEFAULT VALUES.
    run(names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(m_table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoteName(m_table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        values);
    return sqlite3_last_insert_rowid(m_connection.handle());
}

void TableWriter::update(qint64 rowid, const QVariantList &buffer, const QList<bool> &dirty)
{
    QStringList assignments;
    QVariantList values;
    for (int i = 0; i < m_columns.size(); ++i)
        if (dirty.at(i)) {
            assignments << quoteName(m_columns.at(i).origin) + QStringLiteral(" = ?");
            values << buffer.at(i);
        }
    if (assignments.isEmpty())
        return;
    // The rowid goes last because its placeholder follows those of SET: two dirty fields bind
    // three values.
    values << rowid;
    run(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
            .arg(quoteName(m_table), assignments.join(QStringLiteral(", "))),
        values);
}

void TableWriter::remove(qint64 rowid)
{
    run(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteName(m_table)), {rowid});
}

PackedRow TableWriter::reload(qint64 rowid, const PackedRow &kept)
{
    QStringList select;
    // A column of another table is selected as NULL to hold its place, so that result column i
    // still belongs to m_columns[i].
    for (int i = 0; i < m_columns.size(); ++i)
        select << (ofTable(i) ? quoteName(m_columns.at(i).origin) : QStringLiteral("NULL"));
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(select.join(QStringLiteral(", ")), quoteName(m_table));
    StatementLease stmt = m_connection.lease(sql, kSource);
    stmt.statement().bind(1, rowid);
    // Without a row to read, the caller gets its kept values back unchanged.
    if (sqlite3_step(stmt.get()) != SQLITE_ROW)
        return kept;
    StoredRow values = kept.values();
    for (int i = 0; i < m_columns.size(); ++i)
        if (ofTable(i))
            values[static_cast<size_t>(i)] = stmt.statement().storedColumn(i);
    return PackedRow::of(values);
}

} // namespace db::detail
