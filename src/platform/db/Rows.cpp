#include "platform/db/Rows.h"

#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"
#include "platform/dberror/DbError.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace db::detail {

namespace {

const QString &kSource = kSourceRecordset;
constexpr qint64 kAll = std::numeric_limits<qint64>::max() - 1;

// A row of a statement: its visible columns and the rowid of the table the recordset writes.
Row rowOf(Statement &stmt, int shown, const std::optional<int> &rowidColumn, RowStore &store)
{
    Row row;
    row.values = PackedRow::ofStatement(stmt.get(), shown, store);
    row.rowid = rowidColumn ? sqlite3_column_int64(stmt.get(), *rowidColumn) : 0;
    return row;
}

qint64 pagesOf(qint64 rows)
{
    return (rows + ReadPlan::kPageRows - 1) / ReadPlan::kPageRows;
}

} // namespace

// ---- RowSource ----

void RowSource::readAll()
{
    finish();
    throwFailure();
}

void RowSource::fail(const DbError &error)
{
    if (!m_failure)
        m_failure = std::make_shared<const DbError>(error);
}

void RowSource::throwFailure() const
{
    if (m_failure)
        throw *m_failure;
}

// ---- StatementRows ----

StatementRows::StatementRows(Connection &connection, StatementRead read, bool forwardOnly)
    : m_connection(connection), m_read(std::move(read)), m_forwardOnly(forwardOnly)
{
}

StatementRows::~StatementRows()
{
    if (m_read.stmt)
        end();
}

void StatementRows::end()
{
    m_connection.noteWork(m_read.stmt.get());
    sqlite3_reset(m_read.stmt.get());
    m_read.stmt.clearBindings();
    if (m_reading)
        m_connection.readEnded(this);
    m_reading = false;
    if (m_read.giveBack)
        m_read.giveBack(std::move(m_read.stmt));
    m_read.stmt.reset(nullptr);
}

void StatementRows::readUntil(qint64 index)
{
    throwFailure();
    if (!m_read.stmt)
        return;
    sqlite3_stmt *stmt = m_read.stmt.get();
    if (!m_reading) {
        m_read.stmt.bindAll(m_read.params);
        m_reading = true;
        m_connection.readStarted(this);
    }
    while (known() <= index) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            m_rows.push_back(rowOf(m_read.stmt, m_read.shown, m_read.rowidColumn, m_store));
            continue;
        }
        if (rc == SQLITE_DONE) {
            end();
            return;
        }
        // The engine's message is read before the statement is reset.
        try {
            raiseSqlite(m_connection.handle(), rc, kSource, m_read.sql, m_connection.fieldLabel());
        } catch (const DbError &error) {
            end();
            fail(error);
            throw;
        }
    }
}

bool StatementRows::reach(qint64 index)
{
    if (index >= known())
        readUntil(index);
    return index < known();
}

void StatementRows::dropBefore(qint64 index)
{
    while (m_dropped < index && !m_rows.empty()) {
        m_rows.pop_front();
        ++m_dropped;
    }
}

void StatementRows::finish() noexcept
{
    try {
        readUntil(kAll);
    } catch (const DbError &) {
        // kept by the read
    } catch (...) {
        if (m_read.stmt)
            end();
        fail(DbError(err::ReservedError, errorText(err::ReservedError), kSource));
    }
}

void StatementRows::add(Row row)
{
    finish(); // the rows read come first
    m_rows.push_back(std::move(row));
    ++m_added;
}

std::unique_ptr<RowSource> StatementRows::copy()
{
    finish();
    std::unique_ptr<StatementRows> copied(new StatementRows(m_connection, m_forwardOnly));
    copied->m_rows = m_rows;
    copied->m_dropped = m_dropped;
    copied->m_added = m_added;
    copied->m_failure = m_failure;
    return copied;
}

// ---- KeysetRows ----

KeysetRows::KeysetRows(Connection &connection, const ReadPlan &plan, QVariantList params, int parameters,
                       std::optional<int> rowidColumn, Opening opening)
    : m_connection(connection), m_plan(plan), m_params(std::move(params)), m_parameters(parameters),
      m_rowidColumn(rowidColumn)
{
    m_connection.noteListRead();
    m_lastWait = waitsForUser();
    if (opening == Opening::KeysNow) {
        m_keys = readKeys();
        m_length = keysRead();
        m_pages.resize(static_cast<size_t>(pagesOf(m_length)));
        return;
    }
    if (!readFirstPage())
        return;
    m_pending = true;
    m_reading = m_connection.keyReader().read(m_plan.keys, m_params, m_plan.keyWidth);
    // Told through the event loop, never while this list is gone (the destructor takes it back).
    m_reading->told = [this] {
        try {
            knowLength();
        } catch (...) {
            // kept, and told by the next read past the rows known
        }
    };
}

KeysetRows::~KeysetRows()
{
    stopReading();
    stopThrough();
}

void KeysetRows::stopThrough() noexcept
{
    if (!m_through)
        return;
    m_connection.noteWork(m_through->get());
    m_through.reset(); // reset as it goes back
    m_throughRow = false;
    m_connection.readEnded(this);
}

void KeysetRows::stopReading()
{
    if (!m_reading)
        return;
    m_reading->told = nullptr;
    m_reading->cancel();
    m_reading.reset();
}

KeysetRows::KeysetRows(const KeysetRows &other)
    : RowSource(), m_connection(other.m_connection), m_plan(other.m_plan), m_params(other.m_params),
      m_parameters(other.m_parameters), m_rowidColumn(other.m_rowidColumn), m_keys(other.m_keys),
      m_length(other.m_length), m_addedRows(other.m_addedRows), m_end(other.m_end), m_endFirst(other.m_endFirst),
      m_sorted(other.m_sorted)
{
    m_added = other.m_added;
    m_failure = other.m_failure;
    m_pages.reserve(other.m_pages.size());
    for (const std::unique_ptr<Page> &page : other.m_pages)
        m_pages.push_back(page ? std::make_unique<Page>(*page) : nullptr);
}

int KeysetRows::readRows(const QString &sql, int limit, Page &rows, std::vector<qint64> &keys)
{
    StatementLease lease = m_connection.lease(sql, kSource);
    Statement &stmt = lease.statement();
    stmt.bindAll(m_params);
    int rc = SQLITE_DONE;
    int count = 0;
    while (count < limit && (rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        for (const int column : m_plan.keyColumns)
            keys.push_back(keyValue(stmt.get(), m_plan.columns + column));
        rows.push_back(rowOf(stmt, m_plan.columns, m_rowidColumn, m_store));
        ++count;
    }
    noteWork(stmt.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        m_connection.fail(rc, kSource, sql);
    return count;
}

void KeysetRows::noteWork(sqlite3_stmt *stmt)
{
    m_sorted = m_sorted || sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_SORT, 0) > 0;
    m_connection.noteWork(stmt);
}

bool KeysetRows::readFirstPage()
{
    auto rows = std::make_unique<Page>();
    rows->reserve(ReadPlan::kPageRows + 1);
    const bool more = readRows(m_plan.firstRows, ReadPlan::kPageRows + 1, *rows, m_keys) > ReadPlan::kPageRows;
    if (more) {
        rows->pop_back();
        m_keys.resize(static_cast<size_t>(ReadPlan::kPageRows * m_plan.keyWidth));
    }
    m_length = keysRead();
    if (!rows->empty())
        m_pages.push_back(std::move(rows));
    return more;
}

std::vector<qint64> KeysetRows::readKeys()
{
    StatementLease lease = m_connection.lease(m_plan.keys, kSource);
    Statement &stmt = lease.statement();
    stmt.bindAll(m_params);
    std::vector<qint64> keys;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        for (int column = 0; column < m_plan.keyWidth; ++column)
            keys.push_back(keyValue(stmt.get(), column));
    noteWork(stmt.get());
    if (rc != SQLITE_DONE)
        m_connection.fail(rc, kSource, m_plan.keys);
    return keys;
}

void KeysetRows::knowLength()
{
    if (!m_pending)
        return;
    throwFailure();
    std::vector<qint64> keys;
    try {
        // The reader's keys where they are there or being read, else read now rather than waited for.
        // Inside a save they are read here: they must show its rows, and the reader may wait for the
        // file this connection holds.
        if (m_reading && (m_reading->done() || (m_connection.readsKeysApart() && m_reading->waitWhileRead()))) {
            m_connection.noteWork(m_reading->work());
            m_sorted = m_sorted || m_reading->work().sorts > 0;
            keys = m_reading->take();
        } else {
            keys = readKeys();
        }
    } catch (const DbError &) {
        // The reader could not read them (its connection failed to open, say): read here. The list
        // stays as it is where that fails too, its failure kept.
        try {
            if (!m_reading)
                throw;
            keys = readKeys();
        } catch (const DbError &error) {
            stopReading();
            fail(error);
            throw;
        }
    }
    stopReading();
    adoptKeys(std::move(keys));
}

// The keys of every row: the first page stays where they begin with its own, the last page read
// where they end with its own; the rows learnt come in between.
void KeysetRows::adoptKeys(std::vector<qint64> keys)
{
    const qint64 head = m_length;
    const auto tail = static_cast<qint64>(m_tail.size());
    std::unique_ptr<Page> first = m_pages.empty() ? nullptr : std::move(m_pages.front());
    const std::vector<qint64> headKeys = std::move(m_keys);
    m_keys = std::move(keys);
    m_length = keysRead();
    m_pending = false;
    m_pages.clear();
    m_pages.resize(static_cast<size_t>(pagesOf(m_length)));
    if (first && !m_pages.empty() &&
        static_cast<qint64>(first->size()) == std::min<qint64>(m_length, ReadPlan::kPageRows) &&
        m_keys.size() >= headKeys.size() && std::equal(headKeys.begin(), headKeys.end(), m_keys.begin()))
        m_pages.front() = std::move(first);
    if (tail > 0 && m_keys.size() >= m_tailKeys.size() &&
        std::equal(m_tailKeys.begin(), m_tailKeys.end(), m_keys.end() - static_cast<qint64>(m_tailKeys.size()))) {
        m_end = std::move(m_tail);
        m_endFirst = m_length - tail;
    }
    m_tail.clear();
    m_tailKeys.clear();
    const qint64 moved = m_length - head - tail;
    if (m_first)
        m_first(head, moved);
    const std::vector<Told> told = std::move(m_told);
    m_told.clear();
    for (const Told &tell : told)
        tell(head, moved);
}

bool KeysetRows::readEnd()
{
    if (!m_pending || !m_tail.empty())
        return false;
    if (m_plan.lastRows.isEmpty()) {
        knowLength(); // no order to reverse
        return true;
    }
    m_connection.noteListRead();
    Page rows;
    std::vector<qint64> keys;
    const int width = m_plan.keyWidth;
    const int count = readRows(m_plan.lastRows, ReadPlan::kPageRows, rows, keys);
    // Last first: the rows up to the first that the first page holds too, or all of them.
    const auto onFirstPage = [&](int row) {
        for (qint64 first = 0; first < m_length; ++first)
            if (std::equal(keys.begin() + row * width, keys.begin() + (row + 1) * width,
                           m_keys.begin() + first * width))
                return true;
        return false;
    };
    int apart = 0;
    while (apart < count && !onFirstPage(apart))
        ++apart;
    for (int row = apart - 1; row >= 0; --row) {
        m_tail.push_back(std::move(rows[static_cast<size_t>(row)]));
        m_tailKeys.insert(m_tailKeys.end(), keys.begin() + row * width, keys.begin() + (row + 1) * width);
    }
    // The two pages meet (or the list ended before a page): a short list, whose keys are read now
    // for what lies between, the two pages staying where the keys put them.
    if (apart < count || count < ReadPlan::kPageRows)
        knowLength();
    return true;
}

void KeysetRows::whenComplete(Told told)
{
    if (m_pending)
        m_told.push_back(std::move(told));
}

bool KeysetRows::reach(qint64 index)
{
    if (index < 0)
        return false;
    if (m_pending && index >= known())
        knowLength();
    if (index >= known())
        return false;
    at(index);
    return true;
}

const Row *KeysetRows::endRow(qint64 index) const
{
    const qint64 place = index - m_endFirst;
    return place >= 0 && place < static_cast<qint64>(m_end.size()) ? &m_end[static_cast<size_t>(place)] : nullptr;
}

Row &KeysetRows::at(qint64 index)
{
    if (index >= m_length) {
        if (m_pending)
            return m_tail[static_cast<size_t>(index - m_length)];
        return m_addedRows[static_cast<size_t>(index - m_length)];
    }
    const qint64 page = index / ReadPlan::kPageRows;
    if (!m_pages[static_cast<size_t>(page)]) {
        if (const Row *row = endRow(index))
            return const_cast<Row &>(*row);
        throwFailure();
        readPage(page);
    }
    return (*m_pages[static_cast<size_t>(page)])[static_cast<size_t>(index % ReadPlan::kPageRows)];
}

Row *KeysetRows::reached(qint64 index)
{
    if (index >= 0 && index < m_length)
        if (const std::unique_ptr<Page> &page = m_pages[static_cast<size_t>(index / ReadPlan::kPageRows)])
            return &(*page)[static_cast<size_t>(index % ReadPlan::kPageRows)];
    return reach(index) ? &at(index) : nullptr;
}

void KeysetRows::readPage(qint64 page)
{
    if (!readingThrough(page)) {
        readByKey({page}, m_plan.page, true);
        return;
    }
    if (!m_sorted) {
        readInOrder(page);
        letGoBehind(page);
        return;
    }
    std::vector<qint64> rest;
    for (qint64 after = page; after < static_cast<qint64>(m_pages.size()); ++after)
        if (!m_pages[static_cast<size_t>(after)])
            rest.push_back(after);
    // Read in no order rather than sorted again.
    readByKey(rest, m_plan.rows, false);
}

bool KeysetRows::readingThrough(qint64 page)
{
    // In order: the pages between the last one read and this one are there, and the program has not
    // waited for the user since.
    bool inOrder = page > m_lastPage && m_lastWait == waitsForUser();
    for (qint64 between = m_lastPage + 1; inOrder && between < page; ++between)
        inOrder = m_pages[static_cast<size_t>(between)] != nullptr;
    const qint64 begin = page * ReadPlan::kPageRows;
    if (!inOrder)
        m_inOrderFrom = begin;
    m_lastPage = page;
    m_lastWait = waitsForUser();
    const qint64 read = begin - m_inOrderFrom;
    if (read < kThroughPages * ReadPlan::kPageRows)
        return false;
    // In an index's order the statement walks the rows between where it stands (the list's start, for
    // one started anew) and the page, which the rows read in order and twice as many still to come
    // pay for; going on from the page before, it walks none.
    if (!m_sorted) {
        if (m_throughGaveUp == waitsForUser())
            return false;
        const qint64 walked = m_through && m_throughNext <= begin ? begin - m_throughNext : begin;
        return read * kThroughShare >= walked && m_length - begin >= 2 * walked;
    }
    return read * kThroughShare >= m_length && (m_length - begin) * 2 > m_length;
}

void KeysetRows::letGoBehind(qint64 page)
{
    const qint64 behind = page - kKeptThrough;
    if (behind * ReadPlan::kPageRows >= m_inOrderFrom && (m_held < 0 || behind != m_held / ReadPlan::kPageRows))
        m_pages[static_cast<size_t>(behind)].reset();
}

std::optional<qint64> KeysetRows::placeInOrder(sqlite3_stmt *stmt) const
{
    const int width = m_plan.keyWidth;
    const qint64 last = std::min(m_length, m_throughNext + ReadPlan::kPageRows);
    for (qint64 at = m_throughNext; at < last; ++at) {
        bool same = true;
        for (int column = 0; column < width && same; ++column)
            same = keyValue(stmt, m_plan.columns + m_plan.keyColumns[static_cast<size_t>(column)]) ==
                   m_keys[static_cast<size_t>(at * width + column)];
        if (same)
            return at;
    }
    return std::nullopt;
}

void KeysetRows::readInOrder(qint64 page)
{
    const qint64 begin = page * ReadPlan::kPageRows;
    const qint64 end = std::min(m_length, begin + ReadPlan::kPageRows);
    if (m_through && m_throughNext > begin)
        stopThrough();
    if (!m_through) {
        m_connection.noteListRead();
        m_through.reset(new StatementLease(m_connection.lease(m_plan.rowsInOrder, kSource)));
        m_through->statement().bindAll(m_params);
        m_throughNext = 0;
        m_connection.readStarted(this);
    }
    auto rows = std::make_unique<Page>(static_cast<size_t>(end - begin));
    qint64 placed = 0;
    int missed = 0; // rows in a row not where the keys hold them
    sqlite3_stmt *stmt = m_through->get();
    while (m_throughNext < end) {
        if (!m_throughRow) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) {
                stopThrough();
                if (m_throughNext < end) // the page's last rows gone elsewhere, or those before it
                    m_throughGaveUp = waitsForUser();
                break;
            }
            if (rc != SQLITE_ROW) {
                try {
                    m_connection.fail(rc, kSource, m_plan.rowsInOrder);
                } catch (const DbError &error) {
                    stopThrough();
                    fail(error);
                    throw;
                }
            }
            m_throughRow = true;
        }
        const std::optional<qint64> at = placeInOrder(stmt);
        if (at && *at >= end)
            break; // the next page's first: the statement stays on it
        m_throughRow = false;
        if (!at && ++missed > ReadPlan::kPageRows) {
            // More rows gone or moved elsewhere than the keys are looked through for at a time: the
            // statement no longer meets them, and the list reads by key until the program waits.
            stopThrough();
            m_throughGaveUp = waitsForUser();
            break;
        }
        if (!at)
            continue; // not where the keys hold it: its own page reads it by key
        missed = 0;
        if (*at >= begin) {
            (*rows)[static_cast<size_t>(*at - begin)] =
                rowOf(m_through->statement(), m_plan.columns, m_rowidColumn, m_store);
            ++placed;
        }
        m_throughNext = *at + 1;
    }
    if (end == m_length)
        stopThrough();          // the rows after the keys' last are none of the list's
    if (placed < end - begin) { // a row changed or deleted elsewhere since the keys were read
        readByKey({page}, m_plan.page, true);
        return;
    }
    m_pages[static_cast<size_t>(page)] = std::move(rows);
}

void KeysetRows::readByKey(const std::vector<qint64> &pages, const QString &sql, bool byFirstRowids)
{
    const int width = m_plan.keyWidth;
    const auto keyAt = [&](qint64 row) { return m_keys.begin() + row * width; };
    const auto rowsOf = [&](qint64 page) {
        return std::min(m_length, (page + 1) * ReadPlan::kPageRows) - page * ReadPlan::kPageRows;
    };
    // The rows wanted by their first rowid, and their pages, empty and deleted until their rows come;
    // each page found by its number less the first's (-1 for a page between that is not read).
    std::vector<std::pair<qint64, qint64>> places;
    std::vector<std::unique_ptr<Page>> read;
    std::vector<int> readOf(pages.empty() ? 0 : static_cast<size_t>(pages.back() - pages.front() + 1), -1);
    const PackedRow gone = PackedRow::nulls(m_plan.columns);
    for (const qint64 page : pages) {
        const qint64 begin = page * ReadPlan::kPageRows;
        for (qint64 row = begin; row < begin + rowsOf(page); ++row)
            places.emplace_back(*keyAt(row), row);
        readOf[static_cast<size_t>(page - pages.front())] = static_cast<int>(read.size());
        read.push_back(std::make_unique<Page>(static_cast<size_t>(rowsOf(page))));
        for (Row &row : *read.back()) {
            row.values = gone;
            row.deleted = true;
        }
    }
    std::sort(places.begin(), places.end());
    const auto pageOf = [&](qint64 row) -> Page * {
        const qint64 slot = row / ReadPlan::kPageRows - (pages.empty() ? 0 : pages.front());
        if (slot < 0 || slot >= static_cast<qint64>(readOf.size()) || readOf[static_cast<size_t>(slot)] < 0)
            return nullptr;
        return read[static_cast<size_t>(readOf[static_cast<size_t>(slot)])].get();
    };

    m_connection.noteListRead();
    StatementLease lease = m_connection.lease(sql, kSource);
    Statement &stmt = lease.statement();
    stmt.bindAll(m_params);
    if (byFirstRowids) {
        int bound = 0;
        for (size_t i = 0; i < places.size(); ++i)
            if (i == 0 || places[i].first != places[i - 1].first)
                stmt.bind(m_parameters + 1 + bound++, QVariant(places[i].first));
        for (; bound < ReadPlan::kPageRows; ++bound)
            stmt.bind(m_parameters + 1 + bound, QVariant());
    }
    std::vector<qint64> key(static_cast<size_t>(width));
    const auto isPlace = [&](size_t at) {
        return places[at].first == key.front() && std::equal(key.begin() + 1, key.end(), keyAt(places[at].second) + 1);
    };
    // Where a row is looked for before it is looked up: the place after the last one found, where the
    // rows come in their first rowid's order (read in no order, as a table is walked), then the list's
    // next row, where they come in the list's order (a page read by key). The place comes first: it
    // lies beside the last, while the list's next row lies anywhere in the keys.
    size_t after = 0;
    qint64 next = 0;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        for (int column = 0; column < width; ++column)
            key[static_cast<size_t>(column)] =
                keyValue(stmt.get(), m_plan.columns + m_plan.keyColumns[static_cast<size_t>(column)]);
        qint64 row = -1;
        if (after < places.size() && isPlace(after)) {
            row = places[after++].second;
        } else if (next < m_length && std::equal(key.begin(), key.end(), keyAt(next)) && pageOf(next)) {
            row = next;
        } else {
            auto at = static_cast<size_t>(
                std::lower_bound(places.begin(), places.end(), std::pair(key.front(), qint64(-1))) - places.begin());
            while (at < places.size() && places[at].first == key.front() && !isPlace(at))
                ++at;
            if (at == places.size() || places[at].first != key.front())
                continue; // none of the pages' rows
            row = places[at].second;
            after = at + 1;
        }
        (*pageOf(row))[static_cast<size_t>(row % ReadPlan::kPageRows)] =
            rowOf(stmt, m_plan.columns, m_rowidColumn, m_store);
        next = row + 1;
    }
    m_connection.noteWork(stmt.get());
    if (rc != SQLITE_DONE) {
        try {
            m_connection.fail(rc, kSource, sql);
        } catch (const DbError &error) {
            fail(error);
            throw;
        }
    }
    for (size_t i = 0; i < pages.size(); ++i)
        m_pages[static_cast<size_t>(pages[i])] = std::move(read[i]);
}

void KeysetRows::finish() noexcept
{
    try {
        knowLength();
        for (size_t page = 0; page < m_pages.size(); ++page)
            if (!m_pages[page])
                readPage(static_cast<qint64>(page));
    } catch (const DbError &error) {
        fail(error);
    } catch (...) {
        fail(DbError(err::ReservedError, errorText(err::ReservedError), kSource));
    }
}

void KeysetRows::add(Row row)
{
    knowLength(); // the rows read come first (the recordset learns the length before it writes)
    m_addedRows.push_back(std::move(row));
    ++m_added;
}

std::unique_ptr<RowSource> KeysetRows::copy()
{
    knowLength();
    return std::unique_ptr<KeysetRows>(new KeysetRows(*this));
}

} // namespace db::detail
