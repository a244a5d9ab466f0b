#pragma once
// The engine behind a Recordset: the query read in short reads as rows are
// reached (ReadPlan.h), the rows fetched so far, the cursor, the edit buffer and
// the writes of an updatable dynaset (tracked by SQLite's rowid).
#include "platform/db/ReadPlan.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <deque>
#include <memory>
#include <optional>

struct sqlite3;

namespace db::detail {

class Connection;

struct Column {
    QString name;                  // as the recordset shows it
    QString table;                 // the table it comes from; empty for computed columns
    QString origin;                // its name in that table
    std::optional<FieldDef> def;   // the table's definition of it
    std::optional<FieldType> type; // none for computed columns
};

// A recordset's statement with what was learnt while preparing it, kept by the
// connection between uses: the same query opened again (a grid requeried, a
// list shown anew) is neither prepared nor described again.
struct PreparedQuery {
    Statement stmt; // of the plan's first read
    QSet<QString> readTables;
    QList<Column> columns;
    ReadPlan plan;
    bool sorts = false; // the engine sorts rows for each read
    int parameters = 0;
    bool updatable = false;
    QString table;
    std::optional<int> rowidColumn; // of the table an updatable recordset writes
    quint64 generation = 0;         // of the table definitions the columns were described from
};

// How much of its rows the engine sorts to give a statement's order: none (an index gives it), part
// (the rows of each group of equal leading keys, which may still be many where those keys are the
// same for all rows) or all.
enum class Sorting { None, Part, All };

struct Row {
    StoredRow values; // stored forms, one per visible column
    qint64 rowid = 0;
    bool deleted = false;
    bool added = false;
};

class RecordsetImpl {
public:
    static std::shared_ptr<RecordsetImpl> open(const std::shared_ptr<Connection> &connection, const QString &source,
                                               RecordsetType type, const QVariantList &params);
    RecordsetImpl(std::shared_ptr<Connection> connection, RecordsetType type);
    ~RecordsetImpl();
    RecordsetImpl(const RecordsetImpl &) = delete;
    RecordsetImpl &operator=(const RecordsetImpl &) = delete;

    // For the connection.
    const QSet<QString> &readTables() const { return m_readTables; }
    // A list shown in a window reads on as the file is (Recordset.h).
    bool shownInWindow() const { return m_shownInWindow; }
    void setShownInWindow() { m_shownInWindow = true; }
    void drain() noexcept; // reads the remaining rows now; a failure waits for the next read
    void invalidate();     // the connection is closing

    bool isOpen() const { return !m_closed; }
    void close();
    RecordsetType type() const { return m_type; }
    const QString &source() const { return m_source; }
    bool isUpdatable() const { return m_updatable; }

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(qint64 rows);
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    qint64 recordCount() const;
    qint64 absolutePosition() const;
    void setAbsolutePosition(qint64 position);
    qint64 fetch(qint64 rows);
    bool allFetched() const { return m_exhausted; }
    QVariant valueAt(qint64 position, int field);

    void find(const QString &criteria, bool forward, bool fromEnd);
    bool noMatch() const { return m_noMatch; }

    Bookmark bookmark() const;
    void setBookmark(Bookmark bookmark);
    std::optional<Bookmark> lastModified() const { return m_lastModified; }

    int fieldCount() const { return static_cast<int>(m_columns.size()); }
    const Column &column(int index) const;
    int fieldIndex(const QString &name) const;
    int requireField(const QString &name) const;
    QVariant value(int index);
    // A stored value of the field (the current row's, else the first row's),
    // for telling the type of a computed field.
    QVariant sampleValue(int index);
    void setValue(int index, const QVariant &value);
    bool isFieldUpdatable(int index) const;

    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    EditMode editMode() const { return m_editMode; }
    void deleteRecord();

    void requery();
    std::shared_ptr<RecordsetImpl> clone();

    void requireOpen() const;

private:
    void prepare();
    void prepareAnew(bool mayUpdate);
    // The plan the engine reads without sorting all the rows where one does; `plain` the query's
    // statement as written.
    void choosePlan(const QStringList &names, Statement plain);
    std::optional<Statement> preparePlan(const ReadPlan &plan);
    Sorting sortingOf(const ReadPlan &plan) const; // of its first read and of a read that goes on
    void adopt(PreparedQuery query);
    Statement &firstStatement();
    void releaseStatement(); // back to the connection's keeping
    void describeColumns(const Statement &stmt);
    void start(); // the cursor on the first row, counts reset

    bool fetchUntil(qint64 index); // true when the row exists
    // One short read of at least `count` rows (fewer when the rows end); it ends before this returns.
    void fetchRows(qint64 count);
    void readFirst(qint64 count); // from the query's first row on, passing over the rows read before
    void readOn(qint64 count);    // a keyed read from after the last row read
    // Takes up to `count` rows from the statement; false when it ended first.
    bool readRows(Statement &stmt, qint64 &count);
    [[noreturn]] void failRead(int rc);
    qint64 fetchedEnd() const { return m_dropped + static_cast<qint64>(m_rows.size()); }
    Row &rowAt(qint64 index);
    const Row &rowAt(qint64 index) const;
    std::optional<qint64> nextLive(qint64 from);     // first row >= from not deleted
    std::optional<qint64> previousLive(qint64 from); // last row <= from not deleted
    void placeAt(qint64 index);
    void placeAtEof();
    void placeAtBof();
    void visit(qint64 index);
    void dropPassedRows();
    void requireCurrent() const;
    const Row &currentRow() const; // the checks of requireCurrent()
    void requireBackward() const;
    void requireUpdatable() const;
    QVariant defaultOf(int index);

    void insertBuffer();
    void updateBuffer();
    StoredRow reload(qint64 rowid, StoredRow values);

    std::shared_ptr<Connection> m_connection;
    RecordsetType m_type;
    QString m_source;
    QString m_sql;
    QVariantList m_params; // stored forms
    ReadPlan m_plan;
    bool m_sorts = false;     // the engine sorts rows for each read
    int m_parameters = 0;     // the query's own
    Statement m_stmt;         // of the plan's first read, never left reading
    QString m_queryKey;       // under which the connection keeps the statement
    quint64 m_generation = 0; // of the table definitions m_columns was described from
    bool m_shownInWindow = false;
    bool m_exhausted = false;
    qint64 m_queryRows = 0; // rows the query gave so far
    StoredRow m_lastKey;    // keyed: the key of the last row the query gave
    std::optional<DbError> m_pendingError;
    QSet<QString> m_readTables;

    QList<Column> m_columns;
    bool m_updatable = false;
    QString m_table;                  // the table an updatable recordset writes
    std::optional<int> m_rowidColumn; // its rowid in the plan's rows
    QSet<qint64> m_written;           // rows this recordset wrote, which a later read passes over

    std::deque<Row> m_rows;
    qint64 m_dropped = 0; // rows a forward-only recordset has let go of
    qint64 m_pos = -1;
    bool m_bof = true;
    bool m_eof = true;
    bool m_closed = false;
    qint64 m_maxVisited = -1;
    qint64 m_visibleCount = 0;
    std::optional<qint64> m_exactCount; // table-type recordsets
    bool m_noMatch = false;
    std::optional<Bookmark> m_lastModified;

    EditMode m_editMode = EditMode::None;
    QVariantList m_buffer;
    QList<bool> m_dirty;
    QHash<int, QVariant> m_defaults; // evaluated default values, by column
};

} // namespace db::detail
