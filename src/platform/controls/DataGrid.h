#pragma once
// The data control (a record source over the open database, refreshed on request, with a current
// row) and the grid bound to it. Rows come in batches as the grid scrolls, or (a list) a page at a
// time where it stands; column widths come from the caller, from a sample of the rows read so far,
// or from the values that come into view, never from every row.
#include "platform/controls/RecordsetModel.h"

#include "platform/db/Database.h"

#include <QList>
#include <QSet>
#include <QTableView>

namespace controls {

class DataControl : public QObject {
    Q_OBJECT
public:
    explicit DataControl(QObject *parent = nullptr);

    void setDatabase(const db::Database &database) { m_database = database; }
    const db::Database &database() const { return m_database; }
    QString RecordSource() const { return m_source; }
    void setRecordSource(const QString &source) { m_source = source; }

    // Snapshot (read-only) unless the window edits through the recordset.
    void setRecordsetType(db::RecordsetType type) { m_type = type; }
    // Opens the record source anew; an empty source or a closed database shows nothing. When the
    // engine refuses the source, the rows shown before stay. Announces the new current row, the
    // first, or -1 when no row came.
    void Refresh();
    db::Recordset &Recordset() { return m_recordset; }
    RecordsetModel *model() { return &m_model; }

    // A total over every row of the source, from the engine rather than the rows read:
    // `function` is Sum, Count, Min, Max or Avg, `field` a field of the source.
    QVariant aggregate(const QString &function, const QString &field) const;

    // The current row, -1 for none; setting it reads on to the row when needed. The current row
    // may be a deleted one: the recordset stands on it and its values refuse with 3167.
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    // Whether the row is deleted: another workstation deleted its document since the list was
    // read (the grid marks it), or the recordset did. False for no row.
    bool isDeleted(int row) const { return m_model.isDeleted(row); }

signals:
    void Reposition(int row);

private:
    db::Database m_database;
    QString m_source;
    db::RecordsetType m_type = db::RecordsetType::Snapshot;
    db::Recordset m_recordset;
    RecordsetModel m_model;
    int m_current = -1;
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);

    void setDataControl(DataControl *control);
    DataControl *dataControl() const { return m_control; }

    void setCaption(int column, const QString &caption);
    int ColWidth(int column) const { return columnWidth(column); }
    void setColWidth(int column, int width) { setColumnWidth(column, width); }
    // Widths fitting the captions and the first `sampleRows` rows read.
    void fitColumnsToSample(int sampleRows = 50);
    // These columns widen (never narrow) so that every value that comes into view shows whole.
    void widenToValuesInView(const QList<int> &columns) { m_widened = columns; }

    // The current row (its position in the rows), -1 for none.
    int Bookmark() const;
    void setBookmark(int row);
    // The selected rows in the order they were selected.
    QList<int> SelBookmarks() const;
    int SelCount() const { return int(m_selected.size()); }
    void addSelBookmark(int row);
    // Selects the rows first to last at once, reading on to them when needed.
    void addSelBookmarks(int first, int last);
    void clearSelBookmarks();
    // The display format of a column ("General Number", "Short Date", "Yes/No", "#,##0.00"...);
    // empty: the value's own text.
    QString columnFormat(int column) const;
    void setColumnFormat(int column, const QString &format);
    int FirstRow() const; // the top visible row
    void setFirstRow(int row);
    int LeftCol() const; // the leftmost visible column
    void setLeftCol(int column);

protected:
    void paintEvent(QPaintEvent *event) override;
    // Ctrl+End on a list still learning its length reads its last page first.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    void followSelection(const QItemSelection &selected, const QItemSelection &deselected);
    // The rows selected keep their places when rows come in (`inserted`) or go before them.
    void followRows(int first, int last, bool inserted);
    void widenToRowsInView();

    DataControl *m_control = nullptr;
    QList<int> m_widened;
    // The order rows were selected in; rows deselected since stay in it until it is read.
    mutable QList<int> m_order;
    QSet<int> m_selected;
};

} // namespace controls
