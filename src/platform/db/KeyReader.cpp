#include "platform/db/KeyReader.h"

#include "platform/db/ErrorMap.h"
#include "platform/db/Statement.h"

#include <QAbstractEventDispatcher>
#include <QTimer>

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

namespace db::detail {

namespace {

// Rows read between two looks for a waiting writer or a cancelled read.
constexpr int kRowsBetweenLooks = 512;
// The byte a writer locks while it waits to write the file under a rollback journal, and holds while
// it writes (the engine's pending byte).
constexpr off_t kPendingByte = 0x40000000;

// Whether another open of the file (here or in another program) waits to write it, or writes it.
bool writerWaits(int fd)
{
    if (fd < 0)
        return false;
    struct flock lock = {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kPendingByte;
    lock.l_len = 1;
    return fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

// Whether the serving connection writes, or another open of the file waits to write it or writes it.
bool writerWaits(const ReadingSource &source)
{
    return (source.writing && source.writing->load()) || writerWaits(source.lockFd);
}

void pause()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::atomic<bool> &held()
{
    static std::atomic<bool> readersHeld{false};
    return readersHeld;
}

} // namespace

void holdKeyReaders(bool hold)
{
    held() = hold;
}

std::vector<qint64> KeyRead::take()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    told = nullptr;
    if (m_error)
        throw *m_error;
    return std::move(m_keys);
}

bool KeyRead::done() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_done;
}

bool KeyRead::waitWhileRead()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_done) {
        int queued = Queued;
        if (m_state.compare_exchange_strong(queued, TakenBack) || held())
            return false;
        m_doneNow.wait_for(lock, std::chrono::milliseconds(5));
    }
    return true;
}

EngineWork KeyRead::work() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_work;
}

KeyReader::KeyReader(ReadingSource source) : m_source(std::move(source))
{
    m_thread = std::thread([this] { run(); });
}

KeyReader::~KeyReader()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        for (std::shared_ptr<KeyRead> &asked : m_asked)
            m_queue.push_back(std::move(asked));
        for (const std::shared_ptr<KeyRead> &read : m_queue)
            read->cancel();
    }
    m_wake.notify_all();
    m_thread.join();
    for (const std::shared_ptr<KeyRead> &read : m_queue)
        finish(read);
    m_statements.clear();
    sqlite3_close_v2(m_handle);
}

std::shared_ptr<KeyRead> KeyReader::read(const QString &sql, const QVariantList &params, int width)
{
    auto read = std::make_shared<KeyRead>(sql, params, width);
    bool turnAwaited = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Lists closed before the loop turned want nothing: a thread that opens many lists between
        // two turns keeps only those still open.
        std::erase_if(m_asked, [](const std::shared_ptr<KeyRead> &asked) { return asked->m_cancelled.load(); });
        turnAwaited = !m_asked.empty();
        m_asked.push_back(read);
    }
    if (!QAbstractEventDispatcher::instance(m_receiver.thread()))
        beginAsked();
    else if (!turnAwaited)
        QTimer::singleShot(0, &m_receiver, [this] { beginAsked(); });
    return read;
}

void KeyReader::beginAsked()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (std::shared_ptr<KeyRead> &asked : m_asked)
            m_queue.push_back(std::move(asked));
        m_asked.clear();
    }
    m_wake.notify_all();
}

void KeyReader::run()
{
    for (;;) {
        std::shared_ptr<KeyRead> read;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            read = m_queue.front();
            m_queue.pop_front();
        }
        try {
            int queued = KeyRead::Queued;
            if (!read->m_cancelled && read->m_state.compare_exchange_strong(queued, KeyRead::Reading))
                readKeys(*read);
        } catch (const DbError &error) {
            std::lock_guard<std::mutex> lock(read->m_mutex);
            read->m_error = error;
        } catch (...) {
            std::lock_guard<std::mutex> lock(read->m_mutex);
            read->m_error = DbError(err::ReservedError, errorText(err::ReservedError), kSourceRecordset);
        }
        finish(read);
    }
}

// The keys to the end; read again from the start after every time the read let go of the file.
void KeyReader::readKeys(KeyRead &read)
{
    if (!m_handle)
        m_handle = openReading(m_source);
    Statement &stmt = statementFor(read.m_sql);
    // A kept statement's counters still hold the work of its last read.
    for (const int counter : {SQLITE_STMTSTATUS_VM_STEP, SQLITE_STMTSTATUS_SORT, SQLITE_STMTSTATUS_FULLSCAN_STEP})
        sqlite3_stmt_status(stmt.get(), counter, 1);
    stmt.bindAll(read.m_params);
    std::vector<qint64> keys;
    while (!step(read, stmt.get(), keys)) {
        keys.clear();
        if (read.m_cancelled)
            return;
    }
    sqlite3_reset(stmt.get());
    std::lock_guard<std::mutex> lock(read.m_mutex);
    read.m_keys = std::move(keys);
    read.m_work = {static_cast<quint64>(sqlite3_stmt_status(stmt.get(), SQLITE_STMTSTATUS_VM_STEP, 0)),
                   static_cast<quint64>(sqlite3_stmt_status(stmt.get(), SQLITE_STMTSTATUS_SORT, 0)),
                   static_cast<quint64>(sqlite3_stmt_status(stmt.get(), SQLITE_STMTSTATUS_FULLSCAN_STEP, 0))};
}

Statement &KeyReader::statementFor(const QString &sql)
{
    // A few lists at a time are open; a long run of others starts the store afresh.
    constexpr size_t kKept = 32;
    if (const auto kept = m_statements.find(sql); kept != m_statements.end())
        return kept->second;
    if (m_statements.size() >= kKept)
        m_statements.clear();
    return m_statements.emplace(sql, prepareRaw(m_handle, sql, kSourceRecordset)).first->second;
}

// One read from the start; false where it let go of the file (a writer waits, the file was busy,
// the read was cancelled) and must start over.
bool KeyReader::step(KeyRead &read, sqlite3_stmt *stmt, std::vector<qint64> &keys)
{
    int rc;
    int rows = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int column = 0; column < read.m_width; ++column)
            keys.push_back(keyValue(stmt, column));
        if (++rows % kRowsBetweenLooks != 0)
            continue;
        // A look: a cancelled read stops, a waiting writer is let in (the read starts over once it is
        // done), a held reader waits here.
        for (;;) {
            if (read.m_cancelled) {
                sqlite3_reset(stmt);
                return false;
            }
            if (writerWaits(m_source)) {
                sqlite3_reset(stmt); // the shared lock goes with the read
                ++read.m_yields;
                while (writerWaits(m_source) && !read.m_cancelled)
                    pause();
                return false;
            }
            if (!held())
                break;
            pause();
        }
    }
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
        // A writer held the file longer than the engine waits: wait on and read again.
        sqlite3_reset(stmt);
        pause();
        return false;
    }
    if (rc != SQLITE_DONE) {
        try {
            raiseSqlite(m_handle, rc, kSourceRecordset, read.m_sql);
        } catch (...) {
            sqlite3_reset(stmt);
            throw;
        }
    }
    return true;
}

void KeyReader::finish(const std::shared_ptr<KeyRead> &read)
{
    {
        std::lock_guard<std::mutex> lock(read->m_mutex);
        read->m_done = true;
    }
    read->m_doneNow.notify_all();
    QMetaObject::invokeMethod(
        &m_receiver,
        [read] {
            if (std::function<void()> told = std::exchange(read->told, nullptr))
                told();
        },
        Qt::QueuedConnection);
}

qint64 keyValue(sqlite3_stmt *stmt, int column)
{
    return sqlite3_column_type(stmt, column) == SQLITE_NULL ? kNoRow : sqlite3_column_int64(stmt, column);
}

} // namespace db::detail
