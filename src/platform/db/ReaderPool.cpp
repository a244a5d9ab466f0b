/*
 * Lends out open SQLite connections for reading and takes them back, with the shared pointer's use
 * count as the only record of who uses one: the pool holds one reference, so a second makes the
 * reader busy. A request joins a busy reader whose snapshot matches, else takes an idle one, else
 * opens one. Spares unused for too long are closed when a read begins or ends, so no timer is
 * needed.
 */
#include "platform/db/ReaderPool.h"

#include <sqlite3.h>

#include <QElapsedTimer>

#include <algorithm>

namespace db::detail {

namespace {

// A reader keeps as many statements as the connection keeps queries.
constexpr size_t kReaderStatementLimit = 32;

qint64 monotonicMs()
{
    static QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

} // namespace

Reader::~Reader()
{
    // Finalized first: sqlite3_close_v2 keeps a connection with live statements open until the
    // last one is gone.
    m_statements.clear();
    sqlite3_close_v2(m_db);
}

Statement Reader::take(const QString &sql)
{
    // The statement leaves the map, so two users of one reader cannot step the same one; an empty
    // result leaves the caller to prepare it.
    auto it = m_statements.find(sql);
    if (it == m_statements.end())
        return {};
    Statement stmt = std::move(it->second);
    m_statements.erase(it);
    return stmt;
}

void Reader::keep(const QString &sql, Statement stmt)
{
    if (!stmt)
        return;
    sqlite3_reset(stmt.get());
    sqlite3_clear_bindings(stmt.get());
    // At the limit all go at once: a 33rd statement finds 32 kept, empties the map and stands
    // there alone.
    if (m_statements.size() >= kReaderStatementLimit)
        m_statements.clear();
    m_statements.insert_or_assign(sql, std::move(stmt));
}

ReaderPool::ReaderPool(Opener open, Clock clock)
    : m_open(std::move(open)), m_clock(clock ? std::move(clock) : Clock(monotonicMs))
{
}

std::shared_ptr<Reader> ReaderPool::firstIdle() const
{
    // The one idle last: the others are the first to go when they stay unused.
    std::shared_ptr<Reader> found;
    for (const std::shared_ptr<Reader> &reader : m_readers)
        if (!isBusy(reader) && (!found || reader->m_lastUsed >= found->m_lastUsed))
            found = reader;
    return found;
}

std::shared_ptr<Reader> ReaderPool::open()
{
    auto reader = std::make_shared<Reader>(m_open());
    m_readers.push_back(reader);
    ++m_opened;
    return reader;
}

std::shared_ptr<Reader> ReaderPool::beginning(std::shared_ptr<Reader> reader, const FileVersion &now)
{
    reader->m_since = now;
    reader->m_lastUsed = m_clock();
    // The reader handed out is held by the parameter too, so it counts as busy here and cannot be
    // retired.
    retireSpares();
    return reader;
}

std::shared_ptr<Reader> ReaderPool::withoutOpening(const FileVersion &now)
{
    if (now.known())
        for (const std::shared_ptr<Reader> &reader : m_readers)
            if (isBusy(reader) && reader->m_since == now)
                return reader;
    if (std::shared_ptr<Reader> reader = firstIdle())
        return beginning(std::move(reader), now);
    return nullptr;
}

std::shared_ptr<Reader> ReaderPool::forReading(const FileVersion &now)
{
    if (std::shared_ptr<Reader> reader = withoutOpening(now))
        return reader;
    return beginning(open(), now);
}

std::shared_ptr<Reader> ReaderPool::idle(const FileVersion &now)
{
    std::shared_ptr<Reader> reader = firstIdle();
    return beginning(reader ? std::move(reader) : open(), now);
}

bool ReaderPool::release(std::shared_ptr<Reader> &reader)
{
    if (!reader)
        return false;
    // Counted before the reset, which empties the pointer; a reader that clear() has dropped gives
    // false.
    const bool last = reader.use_count() <= 2 && // the pool's and this one
                      std::find(m_readers.cbegin(), m_readers.cend(), reader) != m_readers.cend();
    reader->m_lastUsed = m_clock();
    reader.reset();
    if (last)
        retireSpares();
    return last;
}

std::vector<std::shared_ptr<Reader>> ReaderPool::busy() const
{
    std::vector<std::shared_ptr<Reader>> found;
    std::copy_if(m_readers.cbegin(), m_readers.cend(), std::back_inserter(found), isBusy);
    return found;
}

std::vector<std::shared_ptr<Reader>> ReaderPool::busyOlderThan(const FileVersion &now) const
{
    std::vector<std::shared_ptr<Reader>> found = busy();
    std::erase_if(found, [&](const std::shared_ptr<Reader> &reader) { return now.known() && reader->m_since == now; });
    return found;
}

void ReaderPool::clear()
{
    m_readers.clear();
}

void ReaderPool::retireSpares()
{
    // Spares the latest used idle reader whatever its age. With idle readers last used at 0 and
    // 200000, a call at 300000 closes the first (300000 >= kSpareIdleMs) and leaves the second.
    const std::shared_ptr<Reader> kept = firstIdle();
    const qint64 now = m_clock();
    std::erase_if(m_readers, [&](const std::shared_ptr<Reader> &reader) {
        return reader != kept && !isBusy(reader) && now - reader->m_lastUsed >= kSpareIdleMs;
    });
}

} // namespace db::detail
