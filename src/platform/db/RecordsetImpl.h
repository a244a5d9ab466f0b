#pragma once
// The engine behind a Recordset: where its rows come from (Rows.h), the cursor over them, and the
// edit buffer of an updatable recordset, whose writes go to its table by SQLite's rowid (TableWriter).
#include "platform/db/ReadPlan.h"
#include "platform/db/Recordset.h"
#include "platform/db/Rows.h"
#include "platform/db/Statement.h"
#include "platform/db/TableWriter.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

namespace db::detail {

class Connection;

// A recordset's statement with what was learnt while preparing it, kept by the
// connection between uses: the same query opened again (a grid requeried, a
// list shown anew) is neither prepared nor described again.
struct PreparedQuery {
    Statement stmt; // the plan's statement
    QList<Column> columns;
    ReadPlan plan;
    int parameters = 0;
    bool updatable = false;
    QString table;
    std::optional<int> rowidColumn; // of the table an updatable recordset writes
    quint64 generation = 0;         // of the table definitions the columns were described from
};

class RecordsetImpl {
public:
    // `list`: the rows a window shows (Rows.h: KeysetRows).
    static std::shared_ptr<RecordsetImpl> open(const std::shared_ptr<Connection> &connection, const QString &source,
                                               RecordsetType type, const QVariantList &params, bool list);
    RecordsetImpl(std::shared_ptr<Connection> connection, RecordsetType type);
    ~RecordsetImpl();
    RecordsetImpl(const RecordsetImpl &) = delete;
    RecordsetImpl &operator=(const RecordsetImpl &) = delete;

    // For the connection: reads every row now (before the file changes under it); a failure is
    // kept and thrown by the next read of a row it did not reach (Rows.h).
    void drain() noexcept;
    void invalidate(); // the connection is closing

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
    bool isDeleted(qint64 position);
    qint64 fetch(qint64 rows);
    bool allFetched() const { return m_rows && m_rows->complete(); }
    bool lengthPending() const { return m_rows && m_rows->lengthPending(); }
    void whenAllFetched(RowSource::Told told)
    {
        if (m_rows)
            m_rows->whenComplete(std::move(told));
    }
    void readEnd();
    QVariant valueAt(qint64 position, int field);

    void find(const QString &criteria, bool forward, bool fromEnd);
    bool noMatch() const { return m_noMatch; }

    Bookmark bookmark() const;
    void setBookmark(Bookmark bookmark);
    std::optional<Bookmark> lastModified() const { return m_lastModified; }

    int fieldCount() const { return static_cast<int>(m_columns.size()); }
    // Inline: a grid asks for it with every value it shows.
    const Column &column(int index) const
    {
        requireOpen();
        if (index < 0 || index >= m_columns.size())
            raiseNoField(index);
        return m_columns.at(index);
    }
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

    void requireOpen() const
    {
        if (m_closed)
            raiseClosed();
    }
    [[noreturn]] static void raiseClosed();
    [[noreturn]] static void raiseNoField(int index);

private:
    void prepare();
    void prepareAnew(bool mayUpdate);
    void adopt(PreparedQuery query);
    void keepStatement(Statement stmt); // back to the connection's keeping
    void describeColumns(const Statement &stmt);
    void startReading(Statement stmt);
    void start(); // the cursor on the first row, counts reset
    // A list learnt its length: positions from `at` on moved by `moved`.
    void rowsMoved(qint64 at, qint64 moved);

    bool reach(qint64 index); // true when the row exists
    Row &rowAt(qint64 index) const { return m_rows->at(index); }
    std::optional<qint64> nextLive(qint64 from);     // first row >= from not deleted
    std::optional<qint64> previousLive(qint64 from); // last row <= from not deleted
    void placeAt(qint64 index);
    void placeAtEof();
    void placeAtBof();
    void visit(qint64 index);
    void requireCurrent() const;
    const Row &currentRow() const; // the checks of requireCurrent()
    // m_current set to the row at m_pos, which the rows keep while it stands there.
    void standOnRow();
    void requireBackward() const;
    void requireUpdatable() const;
    QVariant defaultOf(int index);

    std::shared_ptr<Connection> m_connection;
    RecordsetType m_type;
    QString m_source;
    Translation m_translation;
    QVariantList m_params; // stored forms
    bool m_list = false;
    ReadPlan m_plan;
    int m_parameters = 0;     // the query's own
    QString m_queryKey;       // under which the connection keeps the statement
    quint64 m_generation = 0; // of the table definitions m_columns was described from
    Statement m_prepared;     // the plan's statement before its first read

    QList<Column> m_columns;
    bool m_updatable = false;
    QString m_table;                  // the table an updatable recordset writes
    std::optional<int> m_rowidColumn; // its rowid in the plan's rows
    std::unique_ptr<RowSource> m_rows;

    qint64 m_pos = -1;
    const Row *m_current = nullptr; // the row at m_pos, while the cursor stands on one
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
