#include "platform/db/Finder.h"

#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"
#include "platform/sqlfunctions/Functions.h"
#include "platform/db/Values.h"

#include <sqlite3.h>

namespace db::detail {

namespace {

// The one table every field comes from, so that "fadok.Numer" in a criterion
// still names the field; otherwise a neutral name.
QString rowTableName(const QList<Column> &columns)
{
    QString table;
    for (const Column &c : columns) {
        if (c.table.isEmpty() || (!table.isEmpty() && c.table.compare(table, Qt::CaseInsensitive) != 0))
            return QStringLiteral("vd_row");
        table = c.table;
    }
    return table.isEmpty() ? QStringLiteral("vd_row") : table;
}

QString bindingOf(const Column &c, int parameter)
{
    const QString mark = QStringLiteral("?%1").arg(parameter);
    if (!c.type)
        return mark;
    if (isTextType(*c.type))
        return QStringLiteral("CAST(%1 AS TEXT) COLLATE %2").arg(mark, QString::fromLatin1(kTextCollation));
    if (isNumericType(*c.type))
        return QStringLiteral("CAST(%1 AS NUMERIC)").arg(mark);
    return mark;
}

} // namespace

Finder::Finder(Connection &connection, const QList<Column> &columns, const QString &criteria)
    : m_connection(connection), m_count(static_cast<int>(columns.size()))
{
    const QString table = rowTableName(columns);
    QStringList names;
    QStringList bindings;
    for (int i = 0; i < columns.size(); ++i) {
        names << quoteName(columns.at(i).name);
        bindings << bindingOf(columns.at(i), i + 1);
    }
    const QString query = connection.translate(QStringLiteral("SELECT 1 FROM [%1] WHERE %2").arg(table, criteria));
    m_sql = QStringLiteral("WITH %1 (%2) AS (SELECT %3) %4")
                .arg(quoteName(table), names.join(QStringLiteral(", ")), bindings.join(QStringLiteral(", ")), query);
    try {
        m_stmt = connection.prepare(m_sql, nullptr, kSourceRecordset);
    } catch (const DbError &e) {
        if (e.number() == err::TooFewParameters)
            raise(err::UnknownFieldName, kSourceRecordset, criteria);
        throw;
    }
}

bool Finder::matches(const PackedRow &row)
{
    sqlite3_stmt *stmt = m_stmt.get();
    sqlite3_reset(stmt);
    // The row's own bytes, bound as they stand: the row outlives the step.
    for (int i = 0; i < m_count; ++i) {
        switch (row.kind(i)) {
        case PackedRow::Kind::Integer:
            sqlite3_bind_int64(stmt, i + 1, row.integer(i));
            break;
        case PackedRow::Kind::Real:
            sqlite3_bind_double(stmt, i + 1, row.real(i));
            break;
        case PackedRow::Kind::Text:
            sqlite3_bind_text64(stmt, i + 1, row.bytes(i).data(), static_cast<sqlite3_uint64>(row.bytes(i).size()),
                                SQLITE_STATIC, SQLITE_UTF8);
            break;
        case PackedRow::Kind::Bytes:
            sqlite3_bind_blob64(stmt, i + 1, row.bytes(i).data(), static_cast<sqlite3_uint64>(row.bytes(i).size()),
                                SQLITE_STATIC);
            break;
        case PackedRow::Kind::Null:
            sqlite3_bind_null(stmt, i + 1);
            break;
        }
    }
    const int rc = sqlite3_step(m_stmt.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        m_connection.fail(rc, kSourceRecordset, m_sql);
    return false;
}

} // namespace db::detail
