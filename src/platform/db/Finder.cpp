/*
 * Tests rows one at a time against a criterion, with two routes to an answer. The constructor
 * tries to reduce the criterion to one field and one literal, and in either case prepares a
 * one-row SELECT whose numbered parameters stand for the columns. For each row the reduced form is
 * asked first, and the statement runs only when there is no such form or it gives no answer. Both
 * routes must agree, since one find may use either from row to row.
 */
#include "platform/db/Finder.h"

#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"
#include "platform/sqlfunctions/Functions.h"
#include "platform/db/Values.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace db::detail {

namespace {

// The one table every field comes from, so that "fadok.Numer" in a criterion
// still names the field; otherwise a neutral name.
QString rowTableName(const QList<Column> &columns)
{
    QString table;
    for (const Column &c : columns) {
        // One column without a table, or from a second table, is enough to give up the real name.
        if (c.table.isEmpty() || (!table.isEmpty() && c.table.compare(table, Qt::CaseInsensitive) != 0))
            return QStringLiteral("vd_row");
        table = c.table;
    }
    return table.isEmpty() ? QStringLiteral("vd_row") : table;
}

// A bare parameter has no affinity or collation, so the cast and COLLATE lend it those of a
// column: a text column at parameter 2 becomes "CAST(?2 AS TEXT) COLLATE PL". A computed column
// has no type and stays bare.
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

bool isWholeNumberType(FieldType type)
{
    return type == FieldType::Byte || type == FieldType::Integer || type == FieldType::Long ||
           type == FieldType::Counter;
}

// The engine's match of names: letters of the ASCII range in either case.
bool sameName(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && (a[i].unicode() > 127 || b[i].unicode() > 127 || a[i].toLower() != b[i].toLower()))
            return false;
    return true;
}

} // namespace

// Returns nothing whenever the shortcut might differ from the engine, which then decides.
std::optional<Finder::Simple> Finder::simpleOf(const QList<Column> &columns, const QString &criteria)
{
    // Groups 1 and 2 hold the bracketed or bare name, 3 and 4 the Like and its text, 5 the number.
    // "[Numer] = 12" fits; "fadok.Numer = 12" does not. Nine digits at most keep the conversion
    // below from overflowing.
    static const QRegularExpression form(
        QStringLiteral(
            R"(^\s*(?:\[([^\]]+)\]|([A-Za-z_][A-Za-z0-9_]*))\s*(?:(Like)\s+'((?:[^']|'')*)'|=\s*(-?[0-9]{1,9}))\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(criteria);
    if (!match.hasMatch())
        return std::nullopt;
    const QString name = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
    std::optional<Simple> simple;
    for (int i = 0; i < columns.size(); ++i) {
        // The search goes on after a hit, so that a second column of the same name is noticed.
        if (!sameName(columns.at(i).name, name))
            continue;
        if (simple || !columns.at(i).type)
            return std::nullopt; // a name twice, or a computed column: the engine tells
        simple = Simple{i, std::nullopt, 0};
    }
    if (!simple)
        return std::nullopt;
    const FieldType type = *columns.at(simple->column).type;
    if (!match.captured(3).isEmpty()) {
        if (!isTextType(type))
            return std::nullopt;
        // A doubled quote stands for one: 'O''B*' becomes the pattern O'B*.
        simple->like.emplace(match.captured(4).replace(QStringLiteral("''"), QStringLiteral("'")));
        if (!simple->like->valid())
            return std::nullopt; // the engine refuses it
        return simple;
    }
    if (!isWholeNumberType(type))
        return std::nullopt;
    simple->number = match.captured(5).toLongLong();
    return simple;
}

std::optional<bool> Finder::Simple::matches(const PackedRow &row) const
{
    const PackedRow::Kind kind = row.kind(column);
    // A comparison with Null yields Null, which WHERE does not accept, so the row does not match.
    if (kind == PackedRow::Kind::Null)
        return false;
    if (like && kind == PackedRow::Kind::Text)
        return like->matches(QString::fromUtf8(row.bytes(column).data(), row.bytes(column).size()));
    if (!like && kind == PackedRow::Kind::Integer)
        return row.integer(column) == number;
    return std::nullopt;
}

Finder::Finder(Connection &connection, const QList<Column> &columns, const QString &criteria)
    : m_connection(connection), m_simple(simpleOf(columns, criteria)), m_count(static_cast<int>(columns.size()))
{
    const QString table = rowTableName(columns);
    QStringList names;
    QStringList bindings;
    // Column i is parameter i + 1, the numbering the binding loop in matches() relies on.
    for (int i = 0; i < columns.size(); ++i) {
        names << quoteName(columns.at(i).name);
        bindings << bindingOf(columns.at(i), i + 1);
    }
    const QString query = connection.translate(QStringLiteral("SELECT 1 FROM [%1] WHERE %2").arg(table, criteria));
    // All four texts are filled in by one arg() call, so a "%1" inside a name or the criterion is
    // left as it stands.
    m_sql = QStringLiteral("WITH %1 (%2) AS (SELECT %3) %4")
                .arg(quoteName(table), names.join(QStringLiteral(", ")), bindings.join(QStringLiteral(", ")), query);
    try {
        m_stmt = connection.prepare(m_sql, nullptr, kSourceRecordset);
    } catch (const DbError &e) {
        // A name that is no column is taken for a parameter, so this error is reported as an
        // unknown field, with the whole criterion as its name.
        if (e.number() == err::TooFewParameters)
            raise(err::UnknownFieldName, kSourceRecordset, criteria);
        throw;
    }
}

bool Finder::matches(const PackedRow &row)
{
    if (m_simple)
        if (const std::optional<bool> answer = m_simple->matches(row))
            return *answer;
    sqlite3_stmt *stmt = m_stmt.get();
    // SQLite refuses new bindings on a statement that has stepped to a row, so the reset comes
    // first.
    sqlite3_reset(stmt);
    // The row's own bytes, bound as they stand: the row outlives the step.
    for (int i = 0; i < m_count; ++i) {
        // Bindings survive a reset, so Null is bound too; otherwise the previous row's value would
        // remain.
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
    // The source has a single row, so one step decides: a row means a match, done means none.
    const int rc = sqlite3_step(m_stmt.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        m_connection.fail(rc, kSourceRecordset, m_sql);
    return false;
}

} // namespace db::detail
