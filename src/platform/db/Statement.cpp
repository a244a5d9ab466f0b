/*
 * Prepares SQLite statements, moves values between Qt types and their parameters and columns, and
 * runs one-off SQL. A caller gets a Statement from prepareRaw, binds by 1-based index, steps it
 * through get() and reads the current row by 0-based column. The bound texts live in m_texts, so
 * that list and the engine's bindings have to change together. execRaw and queryValue wrap the
 * whole cycle for callers that need no rows or just one value.
 */
#include "platform/db/Statement.h"

#include "platform/db/ErrorMap.h"
#include "platform/db/Values.h"
#include "platform/numbers/NumberVariant.h"

#include <sqlite3.h>

namespace db::detail {

// The old statement is finalized before its texts are dropped, because until then the engine holds
// pointers into them. Null simply lets go of what is held, as the destructor does.
void Statement::reset(sqlite3_stmt *stmt)
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
    m_stmt = stmt;
    m_texts.clear();
}

void Statement::bindText(int index, const QString &text)
{
    // Kept in the parameter's place until it is bound anew, the bindings are cleared or the statement
    // finalized: the engine may read it as long as it stays bound.
    if (m_texts.size() < static_cast<size_t>(index))
        m_texts.resize(static_cast<size_t>(index));
    // Parameter 3 uses slot 2. Growing the list moves the QByteArray objects but not their
    // characters, so the pointers bound for other parameters stay valid.
    QByteArray &utf8 = m_texts[static_cast<size_t>(index - 1)];
    utf8 = text.toUtf8();
    sqlite3_bind_text64(m_stmt, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()), SQLITE_STATIC,
                        SQLITE_UTF8);
}

void Statement::clearBindings()
{
    // The engine forgets its pointers first; only then may the texts they point to be freed.
    sqlite3_clear_bindings(m_stmt);
    m_texts.clear();
}

void Statement::bind(int index, const QVariant &storage)
{
    if (storage.isNull()) {
        sqlite3_bind_null(m_stmt, index);
        return;
    }
    // The value is taken as already being in storage form, so a Bool goes in as plain 1 or 0 here;
    // the -1 for true is made in bindValue.
    switch (storage.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
        sqlite3_bind_int64(m_stmt, index, storage.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(m_stmt, index, storage.toDouble());
        break;
    case QMetaType::QByteArray: {
        // These bytes die with this block, hence SQLITE_TRANSIENT, which makes the engine take its
        // own copy. Texts are kept in m_texts instead.
        const QByteArray bytes = storage.toByteArray();
        sqlite3_bind_blob64(m_stmt, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                            SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QString:
        bindText(index, *static_cast<const QString *>(storage.constData()));
        break;
    default:
        bindText(index, storage.toString());
        break;
    }
}

void Statement::bindValue(int index, const QVariant &value)
{
    // Bool has its own branch ahead of the number tests because true is stored as -1, while
    // toLongLong would give 1.
    const int type = value.typeId();
    if (value.isNull() || !value.isValid())
        sqlite3_bind_null(m_stmt, index);
    else if (type == QMetaType::Bool)
        sqlite3_bind_int64(m_stmt, index, value.toBool() ? -1 : 0);
    else if (num::isWholeNumber(value))
        sqlite3_bind_int64(m_stmt, index, value.toLongLong());
    else if (type == QMetaType::Double || type == QMetaType::Float)
        sqlite3_bind_double(m_stmt, index, value.toDouble());
    else if (type == QMetaType::QString)
        bindText(index, *static_cast<const QString *>(value.constData()));
    else
        bind(index, parameterToStorage(value)); // dates, money and the rarer kinds
}

void Statement::bindAll(const QVariantList &storage)
{
    // List position 0 fills parameter 1. Parameters beyond the end of the list keep whatever they
    // had.
    for (int i = 0; i < storage.size(); ++i)
        bind(i + 1, storage.at(i));
}

int Statement::parameterCount() const
{
    return sqlite3_bind_parameter_count(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QVariant Statement::column(int index) const
{
    return toVariant(storedColumn(index));
}

StoredValue Statement::storedColumn(int index) const
{
    // The type is asked before the value is read, since reading a column as another type can
    // convert it.
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_INTEGER:
        return static_cast<qlonglong>(sqlite3_column_int64(m_stmt, index));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, index);
    case SQLITE_TEXT: {
        // The text is fetched before its length: sqlite3_column_bytes then counts the bytes of
        // that UTF-8 form. With an explicit length, a zero character inside the text does not cut
        // it short.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, index));
        return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, index));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, index));
        return QByteArray(data, sqlite3_column_bytes(m_stmt, index));
    }
    default:
        return std::monostate();
    }
}

Statement prepareRaw(sqlite3 *connection, const QString &sql, const QString &source)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    // With no tail pointer given, only the first statement in the text is compiled and the rest is
    // ignored.
    const int rc = sqlite3_prepare_v2(connection, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        raiseSqlite(connection, rc, source, sql);
    }
    return Statement(stmt);
}

void execRaw(sqlite3 *connection, const QString &sql, const QString &source)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(connection, sql.toUtf8().constData(), nullptr, nullptr, &message);
    // The engine allocates this message, so it is freed before raiseSqlite can leave the function.
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        raiseSqlite(connection, rc, source, sql);
}

QVariant queryValue(sqlite3 *connection, const QString &sql, const QVariantList &storage, const QString &source)
{
    Statement stmt = prepareRaw(connection, sql, source);
    stmt.bindAll(storage);
    // One step is enough: later rows are never read, and the statement is finalized on return. A
    // NULL in the first column and an empty result both come back as a null QVariant.
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW)
        return stmt.column(0);
    if (rc != SQLITE_DONE)
        raiseSqlite(connection, rc, source, sql);
    return QVariant();
}

QString quoteName(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString quoteText(const QString &text)
{
    // For example, it's becomes 'it''s'.
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

} // namespace db::detail
