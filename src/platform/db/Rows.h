#pragma once
// Where a recordset's rows come from. Either way no read of the file stays open while the program
// waits for the user (Connection::endReads), and a read the program takes whole is one statement:
// - StatementRows: the query read by one statement as its rows are reached. The statement stays
//   where it stands between two calls of the recordset, and is read to its end before the connection
//   writes or the program waits, so the rows show one state of the file however they are read.
// - KeysetRows: a list a window shows. The keys of all its rows are read in the query's order (the
//   engine sorts at most once), so the list knows its length; its rows are read a page at a time, by
//   key, where the window stands. Where the engine sorts every row, the keys are read when the list
//   opens. Where it gives the keys as it reads them (an index gives the order, or its leading terms
//   with each run of equal ones sorted), the list opens with its first page alone, at the cost of
//   those rows (by the query itself, or by the keys of its runs), and its keys are read as soon as
//   the program would wait, or the
//   user acts, or a row beyond the first page or the whole length is asked for (knowLength()); those
//   told by whenComplete() learn the length then. A row's values are as the file is when its page is
//   read; a row gone from the file (or from the query) since its key was read comes back empty and
//   deleted.
#include "platform/db/PackedRow.h"
#include "platform/db/ReadPlan.h"
#include "platform/db/Statement.h"

#include <QString>
#include <QVariantList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class DbError;
}

namespace db::detail {

class Connection;

struct Row {
    PackedRow values; // stored forms, one per visible column
    qint64 rowid = 0; // of the table an updatable recordset writes
    bool deleted = false;
    bool added = false; // by the recordset, after every row read
};

class RowSource {
public:
    virtual ~RowSource() = default;
    RowSource() = default;
    RowSource(const RowSource &) = delete;
    RowSource &operator=(const RowSource &) = delete;

    // Whether row `index` exists, reading as far as it when needed.
    virtual bool reach(qint64 index) = 0;
    // A row reached (or known: a list's rows are all known, and read when asked for).
    virtual Row &at(qint64 index) = 0;
    // The row at `index`, read as far as it when needed; none before first() or past the end. A
    // grid asks for every value it shows this way: one call, not three.
    virtual Row *reached(qint64 index) = 0;
    // Rows known so far; complete(): no others will come.
    virtual qint64 known() const = 0;
    virtual bool complete() const = 0;
    // The first row still kept (a forward-only recordset lets the rows it passed go).
    virtual qint64 first() const { return 0; }
    virtual void dropBefore(qint64 index) { (void)index; }
    // Ends any read still open by reading the rest; a failure is told by the next reach().
    virtual void finish() noexcept = 0;
    // Every row read and kept.
    virtual void readAll() = 0;
    // A row the recordset added: after every other.
    virtual void add(Row row) = 0;
    qint64 addedCount() const { return m_added; }
    // `told` runs once the rows known are all the rows (never when they already are).
    virtual void whenComplete(std::function<void()> told) { (void)told; }
    // An independent copy of the rows (the same positions).
    virtual std::unique_ptr<RowSource> copy() = 0;

protected:
    qint64 m_added = 0;
};

// The statement, what reading it gives back when it ends, and where its rows' rowid stands.
struct StatementRead {
    Statement stmt;
    QVariantList params; // stored forms
    std::function<void(Statement)> giveBack;
    int shown = 0;                  // visible columns
    std::optional<int> rowidColumn; // of the table the recordset writes
    QString sql;                    // for error messages
};

class StatementRows : public RowSource {
public:
    StatementRows(Connection &connection, StatementRead read, bool forwardOnly);
    ~StatementRows() override;

    bool reach(qint64 index) override;
    Row &at(qint64 index) override { return m_rows[static_cast<size_t>(index - m_dropped)]; }
    Row *reached(qint64 index) override { return index >= m_dropped && reach(index) ? &at(index) : nullptr; }
    qint64 known() const override { return m_dropped + static_cast<qint64>(m_rows.size()); }
    bool complete() const override { return !m_read.stmt && !m_error; }
    qint64 first() const override { return m_dropped; }
    void dropBefore(qint64 index) override;
    void finish() noexcept override;
    void readAll() override;
    void add(Row row) override;
    std::unique_ptr<RowSource> copy() override;

private:
    StatementRows(Connection &connection, bool forwardOnly) : m_connection(connection), m_forwardOnly(forwardOnly) {}
    void readUntil(qint64 index);
    void end(); // the statement goes back; no read stays open
    void throwPending();

    Connection &m_connection;
    StatementRead m_read; // its statement empty once read to the end
    bool m_forwardOnly = false;
    bool m_reading = false; // stepped and not yet reset
    std::shared_ptr<DbError> m_error;
    std::deque<Row> m_rows;
    RowStore m_store;
    qint64 m_dropped = 0;
};

class KeysetRows : public RowSource {
public:
    // Reads the keys of every row now, or the first page where an index gives the order.
    KeysetRows(Connection &connection, const ReadPlan &plan, QVariantList params, int parameters,
               std::optional<int> rowidColumn);
    ~KeysetRows() override;

    bool reach(qint64 index) override;
    Row &at(qint64 index) override;
    Row *reached(qint64 index) override;
    qint64 known() const override { return length() + m_added; }
    bool complete() const override { return !m_lengthLater; }
    void finish() noexcept override {}
    void readAll() override;
    void add(Row row) override;
    std::unique_ptr<RowSource> copy() override;
    void whenComplete(std::function<void()> told) override;

    // The keys of every row read, where only the first page's were.
    void knowLength();
    // The same when the program is about to wait: a failure is told by the next read past the first page.
    void knowLengthWhenIdle() noexcept;

private:
    using Page = std::vector<Row>;
    KeysetRows(const KeysetRows &other);
    // Asked for every value a grid shows: kept, not divided out each time.
    qint64 length() const { return m_length; }
    qint64 keysRead() const { return static_cast<qint64>(m_keys.size()) / m_plan.keyWidth; }
    // With `unlessInOrder`, false where the engine gives the keys as it reads them and more than a
    // page follow: the first page's kept where they came from long sorted runs, else none.
    bool readKeys(bool unlessInOrder);
    void readFirstPage();
    void readPage(qint64 page);

    Connection &m_connection;
    ReadPlan m_plan;
    QVariantList m_params;
    int m_parameters = 0;
    std::optional<int> m_rowidColumn;
    std::vector<qint64> m_keys; // keyWidth values a row; a missing row of a join: kNoRow
    qint64 m_length = 0;        // rows whose keys were read, as of the last read of keys
    std::vector<std::unique_ptr<Page>> m_pages;
    RowStore m_store;
    std::vector<Row> m_addedRows;
    bool m_lengthLater = false; // only the first page's keys read, more rows after them
    std::vector<std::function<void()>> m_whenComplete;
};

} // namespace db::detail
