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
// A key of a join's missing row.
constexpr qint64 kNoRow = std::numeric_limits<qint64>::min();

qint64 keyValue(sqlite3_stmt *stmt, int column)
{
    return sqlite3_column_type(stmt, column) == SQLITE_NULL ? kNoRow : sqlite3_column_int64(stmt, column);
}

// A row of a statement: its visible columns and the rowid of the table the recordset writes.
Row rowOf(Statement &stmt, int shown, const std::optional<int> &rowidColumn, RowStore &store)
{
    Row row;
    row.values = PackedRow::ofStatement(stmt.get(), shown, store);
    row.rowid = rowidColumn ? sqlite3_column_int64(stmt.get(), *rowidColumn) : 0;
    return row;
}

} // namespace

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
        } catch (...) {
            end();
            throw;
        }
    }
}

void StatementRows::throwPending()
{
    if (!m_error)
        return;
    const DbError error = *m_error;
    m_error.reset();
    throw error;
}

bool StatementRows::reach(qint64 index)
{
    if (index >= known())
        readUntil(index);
    if (index >= known())
        throwPending();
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
        readUntil(std::numeric_limits<qint64>::max() - 1);
    } catch (const DbError &e) {
        m_error = std::make_shared<DbError>(e);
    } catch (...) {
        m_error = std::make_shared<DbError>(err::ReservedError, errorText(err::ReservedError), kSource);
    }
}

void StatementRows::readAll()
{
    readUntil(std::numeric_limits<qint64>::max() - 1);
    throwPending();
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
    copied->m_error = m_error;
    return copied;
}

// ---- KeysetRows ----

KeysetRows::KeysetRows(Connection &connection, const ReadPlan &plan, QVariantList params, int parameters,
                       std::optional<int> rowidColumn)
    : m_connection(connection), m_plan(plan), m_params(std::move(params)), m_parameters(parameters),
      m_rowidColumn(rowidColumn)
{
    m_connection.noteListRead();
    if (readKeys(true)) {
        m_pages.resize(static_cast<size_t>((length() + ReadPlan::kPageRows - 1) / ReadPlan::kPageRows));
    } else if (m_keys.empty()) {
        readFirstPage();
    } else {
        // The first page's keys came from long sorted runs: its rows by key, not by sorting them again.
        m_pages.resize(1);
        readPage(0);
        m_lengthLater = true;
        m_connection.lengthLater(this);
    }
}

KeysetRows::~KeysetRows()
{
    if (m_lengthLater)
        m_connection.lengthKnown(this);
}

namespace {

// The engine either sorts every row before it gives the first key, or gives the keys as it reads
// them: from an index in the order, with no sort, or one of each run of equal leading terms alone.
// Where it sorts, the keys after the first come for less work than the first took, while it sorts
// every row; sorting runs, more keys soon take more. `readKey` takes a key and steps to the next.
template <typename ReadKey>
bool givesKeysAsItReads(sqlite3_stmt *stmt, ReadKey &readKey, int &rc)
{
    if (sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_SORT, 0) == 0)
        return true;
    const auto steps = [stmt] { return sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 0); };
    const int toFirst = steps();
    for (int row = 0; row <= ReadPlan::kPageRows && rc == SQLITE_ROW; ++row) {
        rc = readKey();
        if (rc == SQLITE_ROW && steps() - toFirst > toFirst)
            return true;
    }
    return false;
}

} // namespace

bool KeysetRows::readKeys(bool unlessInOrder)
{
    StatementLease lease = m_connection.lease(m_plan.keys, kSource);
    Statement &stmt = lease.statement();
    stmt.bindAll(m_params);
    const auto readKey = [&] {
        for (int column = 0; column < m_plan.keyWidth; ++column)
            m_keys.push_back(keyValue(stmt.get(), column));
        return sqlite3_step(stmt.get());
    };
    int rc = sqlite3_step(stmt.get());
    if (unlessInOrder && rc == SQLITE_ROW && givesKeysAsItReads(stmt.get(), readKey, rc)) {
        // Sorted run by run, the keys read until that was known tell how long the runs are: the first
        // page's rows of long runs come by their keys, not sorting those runs again; those of short
        // ones by the query itself, as in an index's order.
        const bool byKey = keysRead() >= ReadPlan::kPageRows / 4;
        if (byKey)
            while (rc == SQLITE_ROW && keysRead() <= ReadPlan::kPageRows)
                rc = readKey();
        if (rc == SQLITE_ROW || keysRead() > ReadPlan::kPageRows) {
            m_keys.resize(byKey ? static_cast<size_t>(ReadPlan::kPageRows * m_plan.keyWidth) : 0);
            m_length = keysRead();
            m_connection.noteWork(stmt.get());
            return false;
        }
    }
    while (rc == SQLITE_ROW)
        rc = readKey();
    m_length = keysRead();
    m_connection.noteWork(stmt.get());
    if (rc != SQLITE_DONE)
        m_connection.fail(rc, kSource, m_plan.keys);
    return true;
}

// The first page by the query itself, in its order, with the keys of its rows; one more row stepped
// tells whether others follow.
void KeysetRows::readFirstPage()
{
    StatementLease lease = m_connection.lease(m_plan.sql, kSource);
    Statement &stmt = lease.statement();
    stmt.bindAll(m_params);
    auto rows = std::make_unique<Page>();
    rows->reserve(ReadPlan::kPageRows);
    m_keys.reserve(static_cast<size_t>(ReadPlan::kPageRows * m_plan.keyWidth));
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        if (static_cast<int>(rows->size()) == ReadPlan::kPageRows) {
            m_lengthLater = true;
            break;
        }
        for (int column = 0; column < m_plan.keyWidth; ++column)
            m_keys.push_back(keyValue(stmt.get(), m_plan.columns + column));
        rows->push_back(rowOf(stmt, m_plan.columns, m_rowidColumn, m_store));
    }
    m_length = keysRead();
    m_connection.noteWork(stmt.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        m_connection.fail(rc, kSource, m_plan.sql);
    if (!rows->empty())
        m_pages.push_back(std::move(rows));
    if (m_lengthLater)
        m_connection.lengthLater(this);
}

void KeysetRows::knowLength()
{
    if (!m_lengthLater)
        return;
    std::vector<qint64> firstKeys;
    firstKeys.swap(m_keys);
    try {
        readKeys(false);
    } catch (...) {
        m_keys.swap(firstKeys);
        m_length = keysRead();
        throw;
    }
    m_lengthLater = false;
    m_connection.lengthKnown(this);
    // The first page stays where the keys read now begin with its own.
    std::unique_ptr<Page> first = std::move(m_pages.front());
    m_pages.clear();
    m_pages.resize(static_cast<size_t>((length() + ReadPlan::kPageRows - 1) / ReadPlan::kPageRows));
    if (!m_pages.empty() && m_keys.size() >= firstKeys.size() &&
        std::equal(firstKeys.begin(), firstKeys.end(), m_keys.begin()) &&
        static_cast<qint64>(first->size()) == std::min<qint64>(length(), ReadPlan::kPageRows))
        m_pages.front() = std::move(first);
    const std::vector<std::function<void()>> told = std::move(m_whenComplete);
    m_whenComplete.clear();
    for (const std::function<void()> &tell : told)
        tell();
}

void KeysetRows::knowLengthWhenIdle() noexcept
{
    try {
        knowLength();
    } catch (...) {
        // Read again, and the failure told, when a row past the first page is asked for.
        m_connection.lengthKnown(this);
    }
}

void KeysetRows::whenComplete(std::function<void()> told)
{
    if (m_lengthLater)
        m_whenComplete.push_back(std::move(told));
}

KeysetRows::KeysetRows(const KeysetRows &other)
    : RowSource(), m_connection(other.m_connection), m_plan(other.m_plan), m_params(other.m_params),
      m_parameters(other.m_parameters), m_rowidColumn(other.m_rowidColumn), m_keys(other.m_keys),
      m_length(other.m_length), m_addedRows(other.m_addedRows)
{
    m_added = other.m_added;
    m_pages.reserve(other.m_pages.size());
    for (const std::unique_ptr<Page> &page : other.m_pages)
        m_pages.push_back(page ? std::make_unique<Page>(*page) : nullptr);
}

bool KeysetRows::reach(qint64 index)
{
    if (m_lengthLater && index >= length())
        knowLength();
    if (index < 0 || index >= known())
        return false;
    at(index);
    return true;
}

Row &KeysetRows::at(qint64 index)
{
    if (index >= length())
        return m_addedRows[static_cast<size_t>(index - length())];
    const qint64 page = index / ReadPlan::kPageRows;
    if (!m_pages[static_cast<size_t>(page)])
        readPage(page);
    return (*m_pages[static_cast<size_t>(page)])[static_cast<size_t>(index % ReadPlan::kPageRows)];
}

Row *KeysetRows::reached(qint64 index)
{
    if (index >= 0 && index < length())
        if (const std::unique_ptr<Page> &page = m_pages[static_cast<size_t>(index / ReadPlan::kPageRows)])
            return &(*page)[static_cast<size_t>(index % ReadPlan::kPageRows)];
    return reach(index) ? &at(index) : nullptr;
}

// The rows of one page by their first rowid, placed by their whole key: a row no longer in the file
// or the query stays empty and deleted.
void KeysetRows::readPage(qint64 page)
{
    const qint64 begin = page * ReadPlan::kPageRows;
    const qint64 end = std::min(length(), begin + ReadPlan::kPageRows);
    const int width = m_plan.keyWidth;
    const auto keyAt = [&](qint64 row, int column) { return m_keys[static_cast<size_t>(row * width + column)]; };
    std::vector<qint64> firsts;
    for (qint64 row = begin; row < end; ++row)
        firsts.push_back(keyAt(row, 0));
    std::sort(firsts.begin(), firsts.end());
    firsts.erase(std::unique(firsts.begin(), firsts.end()), firsts.end());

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
    for (int i = 0; i < ReadPlan::kPageRows; ++i)
        stmt.bind(m_parameters + 1 + i,
                  i < static_cast<int>(firsts.size()) ? QVariant(firsts[static_cast<size_t>(i)]) : QVariant());
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        for (qint64 row = begin; row < end; ++row) {
            bool same = true;
            for (int column = 0; same && column < width; ++column)
                same = keyAt(row, column) == keyValue(stmt.get(), m_plan.columns + column);
            if (!same)
                continue;
            (*rows)[static_cast<size_t>(row - begin)] = rowOf(stmt, m_plan.columns, m_rowidColumn, m_store);
            break;
        }
    }
    m_connection.noteWork(stmt.get());
    if (rc != SQLITE_DONE)
        m_connection.fail(rc, kSource, m_plan.page);
    m_pages[static_cast<size_t>(page)] = std::move(rows);
}

void KeysetRows::readAll()
{
    knowLength();
    for (size_t page = 0; page < m_pages.size(); ++page)
        if (!m_pages[page])
            readPage(static_cast<qint64>(page));
}

void KeysetRows::add(Row row)
{
    knowLength(); // the rows read come first
    m_addedRows.push_back(std::move(row));
    ++m_added;
}

std::unique_ptr<RowSource> KeysetRows::copy()
{
    knowLength();
    return std::unique_ptr<KeysetRows>(new KeysetRows(*this));
}

} // namespace db::detail
