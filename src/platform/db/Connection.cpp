#include "platform/db/Connection.h"

#include "platform/db/RecordsetImpl.h"
#include "platform/db/Rows.h"

#include <sqlite3.h>

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <cstring>
#include <functional>

namespace db::detail {

namespace {

constexpr int kTranslationCacheLimit = 20000;
constexpr size_t kStatementCacheLimit = 64;
constexpr size_t kQueryCacheLimit = 32;

bool isSchemaAction(int action)
{
    switch (action) {
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_ALTER_TABLE:
    case SQLITE_REINDEX:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
        return true;
    default:
        return false;
    }
}

int authorize(void *user, int action, const char *first, const char *, const char *, const char *)
{
    StatementTables *tables = static_cast<Connection *>(user)->collecting();
    if (!tables)
        return SQLITE_OK;
    const auto name = [&] { return foldName(QString::fromUtf8(first)); };
    if (action == SQLITE_READ && first)
        tables->read.insert(name());
    else if ((action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE) && first)
        tables->written.insert(name());
    else if (isSchemaAction(action))
        tables->schemaChange = true;
    return SQLITE_OK;
}

// Only blanks, semicolons and comments may follow the one statement.
bool onlyTrailing(const char *tail)
{
    const char *p = tail;
    while (p && *p) {
        if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == ';') {
            ++p;
        } else if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char *end = std::strstr(p + 2, "*/");
            p = end ? end + 2 : p + std::strlen(p);
        } else {
            return false;
        }
    }
    return true;
}

// ---- Waiting for the file ---------------------------------------------------------------------
//
// Under a rollback journal a reader keeps writers out and a writer readers: a statement that meets
// another connection's lock (another computer's read or save, or this computer's) waits for it.
// The engine asks again and again; each time after a few milliseconds drawn at random, so that
// several waiting for one save take turns by chance rather than in step, and one that has just saved
// and saves again at once is not always first. The busy time is the longest a statement waits. The
// longest read the program takes whole (a report over every sales line) takes 2.4 to 3.4 s on a share
// of a 100,000-document file and 37 to 55 s of 1,000,000 (vendro_bench_twohosts, runs apart): another
// computer's save that meets it waits for it, within the busy time, and after a second says on the
// status bar that it waits; only a hold of two minutes fails it (3261).
constexpr qint64 kBusyTimeoutMs = 120000;
constexpr qint64 kTellWaitingAfterMs = 1000;

const QString kWaitingText = QStringLiteral("Czekam na dostęp do pliku bazy danych, który jest teraz zajęty przez "
                                            "zapis lub odczyt na innym stanowisku...");

std::function<void(const QString &)> &waitNotice()
{
    static std::function<void(const QString &)> notice;
    return notice;
}

// The wait of the statement the calling thread runs (a connection is used by its own thread only).
struct Wait {
    QElapsedTimer since;
    bool told = false;
};

Wait &currentWait()
{
    thread_local Wait wait;
    return wait;
}

// Only the program's own thread is told: the user waits on nothing a reading thread waits for, and
// the notice speaks through the windows, which belong to that thread.
bool onProgramThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

void tellWaiting(bool waiting)
{
    Wait &wait = currentWait();
    if (wait.told == waiting)
        return;
    wait.told = waiting;
    if (waitNotice() && onProgramThread())
        waitNotice()(waiting ? kWaitingText : QString());
}

int waitForTheFile(void *, int attempts)
{
    Wait &wait = currentWait();
    if (attempts == 0)
        wait.since.start();
    const qint64 waited = wait.since.elapsed();
    if (waited >= kBusyTimeoutMs) {
        tellWaiting(false);
        return 0;
    }
    if (waited >= kTellWaitingAfterMs)
        tellWaiting(true);
    QThread::msleep(QRandomGenerator::global()->bounded(1, 11));
    return 1;
}

// The connections in the middle of a read, whose reads end before the program waits.
QList<Connection *> &reading()
{
    static QList<Connection *> connections;
    return connections;
}

// Once the application's event loop exists, its every wait for the user first ends the reads.
void endReadsWhenIdle()
{
    static bool watching = false;
    QCoreApplication *application = QCoreApplication::instance();
    if (watching || !application || QThread::currentThread() != application->thread())
        return;
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance()) {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] {
            endAllReads();
            tellWaiting(false); // whatever waited has got the file by now
        });
        watching = true;
    }
}

} // namespace

bool waitUntil(const std::function<bool()> &done)
{
    for (int attempts = 0;; ++attempts) {
        if (done())
            return true;
        if (!waitForTheFile(nullptr, attempts))
            return false;
    }
}

void waitWhenBusy(sqlite3 *db)
{
    sqlite3_busy_handler(db, waitForTheFile, nullptr);
    endReadsWhenIdle();
}

void setWaitNotice(std::function<void(const QString &text)> notice)
{
    waitNotice() = std::move(notice);
}

namespace {
std::atomic<quint64> g_waitsForUser{0};
}

quint64 waitsForUser() noexcept
{
    return g_waitsForUser.load(std::memory_order_relaxed);
}

void endAllReads() noexcept
{
    g_waitsForUser.fetch_add(1, std::memory_order_relaxed);
    const QList<Connection *> connections = reading();
    for (Connection *connection : connections)
        connection->endReads();
}

void Connection::installAuthorizer()
{
    sqlite3_set_authorizer(m_db, authorize, this);
}

void Connection::requireOpen() const
{
    if (!m_db)
        raise(err::ObjectClosed, kSourceDatabase);
}

const Translation &Connection::translation(const QString &jetSql)
{
    auto it = m_translations.constFind(jetSql);
    if (it != m_translations.constEnd())
        return *it;
    Translation translated = translateStatement(jetSql);
    if (m_translations.size() >= kTranslationCacheLimit)
        m_translations.clear();
    return *m_translations.insert(jetSql, std::move(translated));
}

Statement Connection::prepare(const QString &sql, StatementTables *tables, const QString &source)
{
    requireOpen();
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    m_collecting = tables;
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, &tail);
    m_collecting = nullptr;
    Statement statement(stmt);
    if (rc != SQLITE_OK)
        fail(rc, source, sql);
    if (!stmt)
        raise(err::InvalidSqlStatement, source, sql);
    if (!onlyTrailing(tail))
        raise(err::CharactersAfterEnd, source);
    return statement;
}

StatementLease::StatementLease(Connection &connection, Slot *slot, quint64 epoch, Statement stmt,
                               StatementTables tables)
    : m_connection(connection), m_slot(slot), m_epoch(epoch), m_stmt(std::move(stmt)), m_tables(std::move(tables))
{
}

StatementLease::~StatementLease()
{
    m_connection.giveBack(m_slot, m_epoch, std::move(m_stmt));
}

StatementLease Connection::lease(const QString &sql, const QString &source)
{
    requireOpen();
    auto [it, added] = m_statements.try_emplace(sql);
    if (added && m_statements.size() > kStatementCacheLimit) {
        m_statements.clear();
        ++m_statementsEpoch;
        it = m_statements.try_emplace(sql).first;
    }
    StatementLease::Slot &slot = it->second;
    if (slot.stmt)
        return StatementLease(*this, &slot, m_statementsEpoch, std::move(slot.stmt), slot.tables);
    StatementTables tables;
    Statement stmt;
    try {
        stmt = prepare(sql, &tables, source);
    } catch (...) {
        if (added)
            m_statements.erase(it);
        throw;
    }
    if (!added) // lent already (a statement run inside its own use): one of its own
        return StatementLease(*this, nullptr, m_statementsEpoch, std::move(stmt), std::move(tables));
    slot.tables = tables;
    return StatementLease(*this, &slot, m_statementsEpoch, std::move(stmt), std::move(tables));
}

void Connection::giveBack(StatementLease::Slot *slot, quint64 epoch, Statement stmt)
{
    if (!m_db || !stmt || !slot || epoch != m_statementsEpoch || slot->stmt)
        return;
    sqlite3_reset(stmt.get());
    stmt.clearBindings();
    slot->stmt = std::move(stmt);
}

std::optional<PreparedQuery> Connection::takeQuery(const QString &key)
{
    auto it = m_queries.find(key);
    if (it == m_queries.end())
        return std::nullopt;
    PreparedQuery query = std::move(it->second);
    m_queries.erase(it);
    if (query.generation != m_metadata.generation())
        return std::nullopt;
    return query;
}

void Connection::keepQuery(const QString &key, PreparedQuery query)
{
    if (!m_db || !query.stmt || query.generation != m_metadata.generation())
        return;
    sqlite3_reset(query.stmt.get());
    query.stmt.clearBindings();
    if (m_queries.size() >= kQueryCacheLimit)
        m_queries.clear();
    m_queries.insert_or_assign(key, std::move(query));
}

void Connection::fail(int rc, const QString &source, const QString &sql)
{
    raiseSqlite(m_db, rc, source, sql, fieldLabel());
}

FieldLabel Connection::fieldLabel()
{
    return [this](const QString &table, const QString &field) {
        try {
            return m_metadata.label(table, field);
        } catch (const DbError &) {
            return table + u'.' + field;
        }
    };
}

void Connection::attach(RecordsetImpl *recordset)
{
    m_recordsets.append(recordset);
}

void Connection::detach(RecordsetImpl *recordset)
{
    m_recordsets.removeAll(recordset);
}

void Connection::detachAll()
{
    const QList<RecordsetImpl *> recordsets = m_recordsets;
    m_recordsets.clear();
    for (RecordsetImpl *recordset : recordsets)
        recordset->invalidate();
}

void Connection::readStarted(RowSource *rows)
{
    if (m_reads.isEmpty())
        reading().append(this);
    m_reads.append(rows);
    endReadsWhenIdle();
}

void Connection::readEnded(RowSource *rows)
{
    if (m_reads.removeOne(rows) && m_reads.isEmpty())
        reading().removeOne(this);
}

void Connection::endReadsOfFile() noexcept
{
    // Another connection's read of the file would keep this one's write out, and it cannot go on
    // while this one waits in the same thread.
    const QList<Connection *> connections = reading();
    for (Connection *connection : connections)
        if (connection == this || connection->m_path == m_path)
            connection->endReads();
}

void Connection::endReads() noexcept
{
    // Each read ends as it finishes, taking itself off the list.
    while (!m_reads.isEmpty()) {
        const qsizetype before = m_reads.size();
        m_reads.first()->endRead();
        if (m_reads.size() == before)
            readEnded(m_reads.first());
    }
}

void Connection::beforeWrite(const StatementTables &tables)
{
    if (tables.schemaChange)
        drainAll();
    else
        endReads();
}

void Connection::drainAll()
{
    endReads();
    const QList<RecordsetImpl *> recordsets = m_recordsets;
    for (RecordsetImpl *recordset : recordsets)
        recordset->drain();
}

void Connection::noteWork(sqlite3_stmt *stmt)
{
    m_work.steps += static_cast<quint64>(sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 1));
    m_work.sorts += static_cast<quint64>(sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_SORT, 1));
    m_work.scanSteps += static_cast<quint64>(sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1));
}

void Connection::noteWork(const EngineWork &work)
{
    m_work.steps += work.steps;
    m_work.sorts += work.sorts;
    m_work.scanSteps += work.scanSteps;
}

bool Connection::readsKeysApart() const
{
    const QCoreApplication *application = QCoreApplication::instance();
    return m_level == 0 && !m_exclusive && application && QThread::currentThread() == application->thread();
}

KeyReader &Connection::keyReader()
{
    requireOpen();
    if (!m_keyReader)
        m_keyReader = std::make_unique<KeyReader>(readingSource());
    return *m_keyReader;
}

int Connection::openReads() const
{
    int reads = 0;
    for (sqlite3_stmt *stmt = sqlite3_next_stmt(m_db, nullptr); stmt; stmt = sqlite3_next_stmt(m_db, stmt))
        reads += sqlite3_stmt_busy(stmt) ? 1 : 0;
    return reads;
}

void Connection::exec(const QString &sql)
{
    requireOpen();
    char *message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        fail(rc, kSourceWorkspace, sql);
}

void Connection::syncLevel()
{
    if (m_level > 0 && sqlite3_get_autocommit(m_db))
        m_level = 0;
    noteWriting();
}

void Connection::noteWriting()
{
    m_writing->store(m_level > 0 && !m_readOnly);
}

void Connection::begin()
{
    requireOpen();
    endReadsOfFile();
    syncLevel();
    if (m_level > 0) {
        exec(QStringLiteral("SAVEPOINT vd_sp%1").arg(m_level + 1));
    } else {
        m_writing->store(!m_readOnly); // the key reader lets go of the file before the save reads it
        try {
            exec(m_readOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
        } catch (...) {
            noteWriting();
            throw;
        }
    }
    ++m_level;
}

void Connection::commit()
{
    requireOpen();
    if (m_level == 0)
        raise(err::TransactionAlreadyCommitted, kSourceWorkspace);
    endReadsOfFile();
    syncLevel();
    if (m_level == 0)
        throw DbError(err::ReservedError,
                      QStringLiteral("Transakcja została wycofana przez aparat bazy danych po wcześniejszym błędzie."),
                      kSourceWorkspace);
    exec(m_level == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE vd_sp%1").arg(m_level));
    --m_level;
    noteWriting();
}

void Connection::rollback()
{
    requireOpen();
    if (m_level == 0)
        raise(err::TransactionAlreadyCommitted, kSourceWorkspace);
    endReadsOfFile();
    syncLevel();
    if (m_level == 0)
        return; // the engine has rolled it back already
    try {
        if (m_level == 1)
            exec(QStringLiteral("ROLLBACK"));
        else
            exec(QStringLiteral("ROLLBACK TO vd_sp%1; RELEASE vd_sp%1").arg(m_level));
    } catch (...) {
        syncLevel();
        throw;
    }
    --m_level;
    noteWriting();
}

} // namespace db::detail
