#include "platform/db/LongBinary.h"

#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <sqlite3.h>

#include <limits>
#include <utility>

namespace db {

namespace {
const QString kSourceField = detail::kSourceField;
}

// Each page of the field is written twice, once when the field takes its length and once by its
// piece: pages spilt to the log between the two passes would be read back and written again, so
// they stay in memory until the commit. The setting reaches the pager only outside a transaction,
// so it is made before the writer's transaction begins and undone after it ends.
class SpillHeld {
public:
    explicit SpillHeld(sqlite3 *handle) : m_handle(handle)
    {
        m_spill = detail::queryValue(handle, QStringLiteral("PRAGMA cache_spill"), {}, kSourceField).toLongLong();
        detail::execRaw(handle, QStringLiteral("PRAGMA cache_spill = 0"), kSourceField);
    }
    ~SpillHeld()
    {
        try {
            detail::execRaw(m_handle, QStringLiteral("PRAGMA cache_spill = %1").arg(m_spill), kSourceField);
        } catch (...) {
            // A destructor must not throw: a setting not put back costs this connection memory only.
        }
    }
    SpillHeld(const SpillHeld &) = delete;
    SpillHeld &operator=(const SpillHeld &) = delete;

private:
    sqlite3 *m_handle;
    qint64 m_spill = 1;
};

struct LongBinaryWriter::State {
    State(Database &database, sqlite3 *connection) : spillHeld(connection), transaction(database), handle(connection) {}
    ~State()
    {
        if (blob)
            sqlite3_blob_close(blob);
    }
    // Gives up at once: the blob is let go and the old value is back before the error leaves.
    void spoil()
    {
        spoilt = true;
        if (blob)
            sqlite3_blob_close(std::exchange(blob, nullptr));
        try {
            if (transaction.isActive())
                transaction.rollback();
        } catch (...) {
            // The failure that spoilt the write is the one the caller hears of; the transaction's
            // own end rolls back what is left.
        }
    }
    SpillHeld spillHeld;
    Transaction transaction;
    sqlite3 *handle;
    sqlite3_blob *blob = nullptr;
    bool spoilt = false;
};

namespace {

const QString kSource = detail::kSourceField;

detail::Connection &connectionOf(Database &database)
{
    if (!database.isOpen() || !database.connection())
        detail::raise(err::ObjectClosed, detail::kSourceDatabase);
    return *database.connection();
}

// The table's and the field's names as the file spells them; they come from the layer's own
// definitions, never from the caller's text.
std::pair<QString, QString> binaryField(const Database &database, const QString &table, const QString &field)
{
    const TableDef def = database.tableDef(table);
    const FieldDef *column = def.field(field);
    if (!column)
        detail::raise(err::ItemNotFound, kSource, field);
    if (column->type != FieldType::LongBinary && column->type != FieldType::Binary)
        detail::raise(err::DataConversion, kSource, column->name);
    return {def.name, column->name};
}

void step(detail::Connection &connection, sqlite3_stmt *stmt, const QString &sql)
{
    if (const int rc = sqlite3_step(stmt); rc != SQLITE_DONE && rc != SQLITE_ROW)
        connection.fail(rc, kSource, sql);
}

} // namespace

LongBinaryWriter::LongBinaryWriter(Database &database, const QString &table, const QString &field, qint64 size)
    : m_size(size)
{
    detail::Connection &connection = connectionOf(database);
    if (connection.readOnly())
        detail::raise(err::CannotUpdate, kSource);
    const auto [tableName, fieldName] = binaryField(database, table, field);
    if (size < 0 || size > std::numeric_limits<int>::max())
        detail::raise(err::InvalidOperation, kSource);
    sqlite3 *handle = connection.handle();
    m_state = std::make_unique<State>(database, handle);
    connection.beforeWrite();

    const QString first = QStringLiteral("SELECT rowid FROM %1 LIMIT 1").arg(detail::quoteName(tableName));
    const QVariant rowid = detail::queryValue(handle, first, {}, kSource);
    if (rowid.isNull())
        detail::raise(err::NoCurrentRecord, kSource);

    // The field takes its final length at once, so the pieces are written in place, in order.
    const QString resize = QStringLiteral("UPDATE %1 SET %2 = zeroblob(?1) WHERE rowid = ?2")
                               .arg(detail::quoteName(tableName), detail::quoteName(fieldName));
    detail::Statement stmt = connection.prepare(resize, nullptr, kSource);
    stmt.bindAll({size, rowid});
    step(connection, stmt.get(), resize);
    stmt.reset(nullptr);

    const QByteArray tableUtf8 = tableName.toUtf8();
    const QByteArray fieldUtf8 = fieldName.toUtf8();
    if (const int rc = sqlite3_blob_open(handle, "main", tableUtf8.constData(), fieldUtf8.constData(),
                                         rowid.toLongLong(), 1, &m_state->blob);
        rc != SQLITE_OK) {
        m_state->blob = nullptr;
        connection.fail(rc, kSource);
    }
}

LongBinaryWriter::~LongBinaryWriter() = default;

void LongBinaryWriter::append(const char *data, qint64 length)
{
    if (!m_state || m_state->spoilt || !m_state->blob)
        detail::raise(err::InvalidOperation, kSource);
    if (length < 0 || length > LongBinaryChunk || length > m_size - m_written) {
        m_state->spoil();
        detail::raise(err::InvalidOperation, kSource);
    }
    if (length == 0)
        return;
    if (const int rc = sqlite3_blob_write(m_state->blob, data, int(length), int(m_written)); rc != SQLITE_OK) {
        m_state->spoil();
        detail::raiseSqlite(m_state->handle, rc, kSource);
    }
    m_written += length;
}

void LongBinaryWriter::finish()
{
    if (!m_state || m_state->spoilt || !m_state->blob || m_written != m_size) {
        if (m_state)
            m_state->spoil();
        detail::raise(err::InvalidOperation, kSource);
    }
    sqlite3_blob *blob = std::exchange(m_state->blob, nullptr);
    if (const int rc = sqlite3_blob_close(blob); rc != SQLITE_OK) {
        m_state->spoil();
        detail::raiseSqlite(m_state->handle, rc, kSource);
    }
    m_state->transaction.commit();
    m_state.reset();
}

} // namespace db
