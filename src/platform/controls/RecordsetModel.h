#pragma once
// A table model over a recordset. A list (Database::openList) shows every row it knows at once and
// reads its rows as the view shows them; while it learns its length it shows its first page (and
// its last, fetchEnd()), and the rows come in when the length is known, where they stand. Other
// recordsets' rows come in batches as the view scrolls, each fetchMore() reading the next. Captions
// default to the field names and can be set per column.
#include "platform/db/Recordset.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

namespace controls {

// What every cell of a deleted row shows.
inline constexpr char kDeletedMark[] = "#Usunięty";

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(QObject *parent = nullptr);

    // Shows these rows from the start; a closed recordset shows nothing.
    void setRecordset(const db::Recordset &recordset);
    const db::Recordset &recordset() const { return m_recordset; }
    int batchSize() const { return m_batch; }
    void setBatchSize(int rows) { m_batch = qMax(1, rows); }

    void setCaption(int column, const QString &caption);
    QString caption(int column) const;
    // A column's display format (the engine's Format texts); it outlives new recordsets.
    void setFormat(int column, const QString &format);
    QString format(int column) const { return m_formats.value(column); }
    // The raw value of a cell as the recordset gives it.
    QVariant valueAt(int row, int column) const;
    // Whether the row is deleted (another workstation deleted it since the list was read, or the
    // recordset did): its cells show kDeletedMark instead of values.
    bool isDeleted(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

    // Reads on until `row` is shown (or the rows end); for moving to a row out of sight. A list
    // learning its length learns it now.
    void fetchUntil(int row);
    // Reads every remaining row and shows them in one step.
    void fetchAll();
    // The list's last rows shown (at the cost of a page, where its length is still to come).
    void fetchEnd();

private:
    int rowsKnown() const;
    // Shows the rows the recordset knows now: those come or gone since stand from `at` on.
    void followRows(qint64 at);

    db::Recordset m_recordset;
    QStringList m_captions;
    QHash<int, QString> m_formats;
    int m_rows = 0;
    int m_columns = 0;
    int m_batch = 100;
    quint64 m_shown = 0; // recordsets set so far: a list's length told late is of the one shown
};

// The shown text of a cell value.
QString displayText(const QVariant &value);
// The value in a display format as the engine's Format gives it; an empty format: displayText.
QString formattedText(const QVariant &value, const QString &format);

} // namespace controls
