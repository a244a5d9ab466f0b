#pragma once
// Where a recordset's rows come from. Either way no read of the file stays open while the program
// waits for the user (Connection::endReads), and a read the program takes whole is one statement.
//
// One way to end a read and one error policy for both: endRead() ends a statement standing in the
// middle of its rows (the file is about to change under them, or the program is about to wait), and
// finish() reads everything now; a read that fails keeps its failure, and every later read of a row
// it did not reach throws it: a read that failed never looks complete.
//
// - StatementRows: the query read by one statement as its rows are reached. The statement stays
//   where it stands between two calls of the recordset, and is read to its end before the connection
//   writes or the program waits, so the rows show one state of the file however they are read.
// - KeysetRows: a list a window shows, its rows read a page at a time, by key, where the window
//   stands; a row's values are as the file is when its page is read, and a row gone from the file
//   (or from the query) since its key was read comes back empty and deleted. A list opens one of
//   two ways (Opening):
//   - FirstPage: its first page read now by the query itself, in its order (an index gives it, or a
//     part of it), and, where more rows follow, the keys of all of them by the connection's key
//     reader (KeyReader.h), begun at the event loop's next turn (the first screen shown), while the
//     program goes on; the list learns its length when they come
//     (whenComplete). A row past those known, or the whole length, asked for before then waits for
//     the key reader where it has begun them, else (or inside a save) reads the keys at once on the
//     list's own connection. Its last page may be read before the length is known (readEnd): by the
//     query in the reverse order, placed after the first.
//   - KeysNow: the keys of every row read now on the list's own connection, where no key reader
//     serves it (inside a transaction, whose rows only that connection sees; on a file held
//     exclusively; without an event loop), and where the engine sorts every row to give the list's
//     order (ReadPlan::sortsEveryRow): its first page would read and sort every row anyway, and its
//     keys come from one such pass for little more, so the list knows its length at once and no row
//     is read and sorted twice.
//   A list read through page after page with no wait for the user between (a find, a copy of every
//   row, a scroll through it in one go) reads its next pages by the query itself, each row placed by
//   its key, so that the engine looks none of them up by its key:
//   - where an index gives its order, once it has read a page so (the first page counts, whether
//     read as the list opened or when it was reached), at least an eighth of the rows before the
//     page, with twice as many still to come: the query in its order, from the list's first row, a
//     page at a time as the pages are reached. The statement stays where the last page left it
//     until the program waits or the connection writes (endRead); the rows before the page are
//     walked, not read, which the rows read in order and those to come pay for. A row not met where
//     its key stands (changed or deleted elsewhere) leaves its page to be read again by key; where
//     the statement loses its place among the keys, the list reads by key until it waits.
//     Of the pages read so it keeps the last kKeptThrough and the page of the row the recordset
//     stands on (hold()); those before are let go and read again by key when they are reached: a
//     long register read to its end keeps a few pages, not all of its rows.
//   - where the engine sorts it, once it has read an eighth of its rows with at least half of them
//     still to come: every page after by one pass of the query in no order, the rows sorted no
//     second time. The pass walks the rows before too, which the half still to come pays for.
//   The key of a row is the first table's rowid and the rowids of the tables that may give a row of
//   the tables before them more than one row; a save that writes a stored row anew keeps its rowid
//   (framework::RowWriter::keepPlaces), so a list finds a corrected document again, as it now is,
//   and a contractor moved to another group keeps its key (the group's table joins to one row).
#include "platform/db/KeyReader.h"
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
class StatementLease;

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
    // The row the recordset stands on, whose Row it holds: never let go while it stands there.
    virtual void hold(qint64 index) { (void)index; }
    // Reads every row now; a failure is kept (above).
    virtual void finish() noexcept = 0;
    // A statement standing in the middle of its rows ends (Connection::endReads: the connection is
    // about to write, or the program to wait for the user): a procedure's rows are read to their end;
    // a list read through in its order stops, its pages after read anew when they are reached.
    virtual void endRead() noexcept { finish(); }
    // The same, throwing a failure.
    void readAll();
    // A row the recordset added: after every other.
    virtual void add(Row row) = 0;
    qint64 addedCount() const { return m_added; }
    // A list learning its length: the rows known so far are all it shows until it knows it.
    virtual bool lengthPending() const { return false; }
    // While the length is pending: the list's last page placed after the rows known; false where
    // nothing changed.
    virtual bool readEnd() { return false; }
    // `told` runs once a list learns its length (never when it knows it already), with the
    // position where the rows learnt come in: the rows known before it keep their positions, those
    // from it on (the last page read before) move down by as many.
    using Told = std::function<void(qint64 at, qint64 moved)>;
    virtual void whenComplete(Told told) { (void)told; }
    // An independent copy of the rows (the same positions).
    virtual std::unique_ptr<RowSource> copy() = 0;

protected:
    void fail(const DbError &error);
    void throwFailure() const;
    bool failed() const { return m_failure != nullptr; }

    qint64 m_added = 0;
    std::shared_ptr<const DbError> m_failure;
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
    bool complete() const override { return !m_read.stmt && !failed(); }
    qint64 first() const override { return m_dropped; }
    void dropBefore(qint64 index) override;
    void finish() noexcept override;
    void add(Row row) override;
    std::unique_ptr<RowSource> copy() override;

private:
    StatementRows(Connection &connection, bool forwardOnly) : m_connection(connection), m_forwardOnly(forwardOnly) {}
    // Reads on until `index` is known or the rows end; a failure is kept and thrown.
    void readUntil(qint64 index);
    void end(); // the statement goes back; no read stays open

    Connection &m_connection;
    StatementRead m_read; // its statement empty once read to the end
    bool m_forwardOnly = false;
    bool m_reading = false; // stepped and not yet reset
    std::deque<Row> m_rows;
    RowStore m_store;
    qint64 m_dropped = 0;
};

class KeysetRows : public RowSource {
public:
    enum class Opening { FirstPage, KeysNow };
    KeysetRows(Connection &connection, const ReadPlan &plan, QVariantList params, int parameters,
               std::optional<int> rowidColumn, Opening opening);
    ~KeysetRows() override;

    bool reach(qint64 index) override;
    Row &at(qint64 index) override;
    Row *reached(qint64 index) override;
    qint64 known() const override { return m_length + static_cast<qint64>(m_tail.size()) + m_added; }
    bool complete() const override { return !lengthPending() && !failed(); }
    void finish() noexcept override;
    void endRead() noexcept override { stopThrough(); }
    void add(Row row) override;
    std::unique_ptr<RowSource> copy() override;
    bool lengthPending() const override { return m_pending; }
    bool readEnd() override;
    void whenComplete(Told told) override;
    void hold(qint64 index) override { m_held = index; }
    // The recordset's own hook, told before the others.
    void whenCompleteFirst(Told told) { m_first = std::move(told); }

private:
    using Page = std::vector<Row>;
    KeysetRows(const KeysetRows &other);
    qint64 keysRead() const { return static_cast<qint64>(m_keys.size()) / m_plan.keyWidth; }
    // The keys of every row, read on this connection.
    std::vector<qint64> readKeys();
    // The first page and one more row, by the query; true where more rows follow.
    bool readFirstPage();
    // The keys the reader read, or read now where they are not there yet; then the length known. A
    // failure leaves the length pending, kept and thrown by every later read past the rows known.
    void knowLength();
    void adoptKeys(std::vector<qint64> keys);
    void stopReading();
    // A page not read yet: by its keys, or by the query where the list is read through.
    void readPage(qint64 page);
    // Reading through (above): rows read on in order, from one page to the next with no wait between,
    // at least kThroughPages pages, and 1/kThroughShare of the rows before the page with twice as many
    // still to come (an index's order) or of the list with at least half of it to come (the engine's
    // sort).
    static constexpr int kThroughPages = 1;
    static constexpr int kThroughShare = 8;
    static constexpr int kKeptThrough = 16;
    // The page kKeptThrough before `page`, read through in order with it, let go (above).
    void letGoBehind(qint64 page);
    bool readingThrough(qint64 page);
    // The page by the query in the list's order, going on from where the last page left it.
    void readInOrder(qint64 page);
    // The list's place of the row the statement stands on: where its key stands, from the next place
    // looked for on, a page of rows at most; none for a row the keys do not hold there.
    std::optional<qint64> placeInOrder(sqlite3_stmt *stmt) const;
    void stopThrough() noexcept;
    // `pages` (ascending, none read yet) filled from the rows of `sql`, each placed by its key as it
    // comes, in one pass; a row no longer in the file or the query stays empty and deleted.
    // `byFirstRowids`: the statement takes the pages' first rowids after the query's parameters.
    void readByKey(const std::vector<qint64> &pages, const QString &sql, bool byFirstRowids);
    // Reads `sql` (the query's parameters bound) into rows with their keys, `limit` at most.
    int readRows(const QString &sql, int limit, Page &rows, std::vector<qint64> &keys);
    const Row *endRow(qint64 index) const;
    // The engine's work for a statement of the list's, and whether it sorted the rows.
    void noteWork(sqlite3_stmt *stmt);

    Connection &m_connection;
    ReadPlan m_plan;
    QVariantList m_params;
    int m_parameters = 0;
    std::optional<int> m_rowidColumn;
    std::vector<qint64> m_keys; // keyWidth values a row; a missing row of a join: kNoRow
    qint64 m_length = 0;        // rows whose keys are known (while pending: the first page's)
    std::vector<std::unique_ptr<Page>> m_pages;
    qint64 m_held = -1;
    RowStore m_store;
    std::vector<Row> m_addedRows;
    // While the length is pending: the keys coming, and the last page read in the reverse order,
    // shown after the first (in the list's order), with its keys.
    bool m_pending = false;
    std::shared_ptr<KeyRead> m_reading;
    Page m_tail;
    std::vector<qint64> m_tailKeys;
    // The last page read before the length was known, where the keys put it.
    Page m_end;
    qint64 m_endFirst = 0;
    Told m_first;
    std::vector<Told> m_told;
    // Reading through: the last page read, when (waitsForUser()), and where the pages read in order
    // since began.
    qint64 m_lastPage = 0;
    quint64 m_lastWait = 0;
    qint64 m_inOrderFrom = 0;
    bool m_sorted = false; // the engine sorts the list's rows: no index gives its order
    // Reading through in the list's order: the statement, the place the next row is looked for at,
    // and whether it stands on a row not placed yet (the next page's).
    std::unique_ptr<StatementLease> m_through;
    qint64 m_throughNext = 0;
    bool m_throughRow = false;
    // The statement lost its place among the keys (many rows changed elsewhere): reading through in
    // order stops until the program waits for the user (the count of waits then).
    std::optional<quint64> m_throughGaveUp;
};

} // namespace db::detail
