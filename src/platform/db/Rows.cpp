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
      m_length(other.m_length), m_addedRows(other.m_addedRows), m_end(other.m_end), m_endFirst(other.m_endFirst)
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
    m_connection.noteWork(stmt.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        m_connection.fail(rc, kSource, sql);
    return count;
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
    m_connection.noteWork(stmt.get());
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
        // The reader's keys where they are there, else read now rather than waited for.
        if (m_reading && m_reading->done()) {
            m_connection.noteWork(m_reading->work());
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

// The rows of one page by their first rowid, each placed by its whole key as it comes, in one pass:
// a row no longer in the file or the query stays empty and deleted.
void KeysetRows::readPage(qint64 page)
{
    const qint64 begin = page * ReadPlan::kPageRows;
    const qint64 end = std::min(m_length, begin + ReadPlan::kPageRows);
    const int width = m_plan.keyWidth;
    const auto keyAt = [&](qint64 row) { return m_keys.begin() + row * width; };
    // The page's rows by their first rowid.
    std::vector<std::pair<qint64, qint64>> places;
    places.reserve(static_cast<size_t>(end - begin));
    for (qint64 row = begin; row < end; ++row)
        places.emplace_back(*keyAt(row), row);
    std::sort(places.begin(), places.end());

    auto rows = std::make_unique<Page>(static_cast<size_t>(end - begin));
    const PackedRow gone = PackedRow::nulls(m_plan.columns);
    for (Row &row : *rows) {
        row.values = gone;
        row.deleted = true;
    }
    m_connection.noteListRead();
    StatementLease lease = m_connection.lease(m_plan.page, kSource);
    Statement &stmt = lease.statement();
    stmt.bindAll(m_params);
    int bound = 0;
    for (size_t i = 0; i < places.size(); ++i)
        if (i == 0 || places[i].first != places[i - 1].first)
            stmt.bind(m_parameters + 1 + bound++, QVariant(places[i].first));
    for (; bound < ReadPlan::kPageRows; ++bound)
        stmt.bind(m_parameters + 1 + bound, QVariant());
    std::vector<qint64> key(static_cast<size_t>(width));
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        for (int column = 0; column < width; ++column)
            key[static_cast<size_t>(column)] =
                keyValue(stmt.get(), m_plan.columns + m_plan.keyColumns[static_cast<size_t>(column)]);
        auto place = std::lower_bound(places.begin(), places.end(), std::pair(key.front(), qint64(-1)));
        for (; place != places.end() && place->first == key.front(); ++place)
            if (std::equal(key.begin() + 1, key.end(), keyAt(place->second) + 1)) {
                (*rows)[static_cast<size_t>(place->second - begin)] =
                    rowOf(stmt, m_plan.columns, m_rowidColumn, m_store);
                break;
            }
    }
    m_connection.noteWork(stmt.get());
    if (rc != SQLITE_DONE) {
        try {
            m_connection.fail(rc, kSource, m_plan.page);
        } catch (const DbError &error) {
            fail(error);
            throw;
        }
    }
    m_pages[static_cast<size_t>(page)] = std::move(rows);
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
