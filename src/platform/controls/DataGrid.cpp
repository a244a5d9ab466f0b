#include "platform/controls/DataGrid.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace controls {

DataControl::DataControl(QObject *parent) : QObject(parent) {}

void DataControl::Refresh()
{
    m_model.setRecordset({});
    m_recordset.close();
    m_recordset = {};
    if (m_database.isOpen() && !m_source.trimmed().isEmpty())
        m_recordset = m_database.openRecordset(m_source, db::RecordsetType::Snapshot);
    m_model.setRecordset(m_recordset);
    m_current = -1;
    setCurrentRow(m_model.rowCount() > 0 ? 0 : -1);
}

void DataControl::setCurrentRow(int row)
{
    if (row >= 0)
        m_model.fetchUntil(row);
    const int next = row >= 0 && row < m_model.rowCount() ? row : -1;
    if (next == m_current)
        return;
    m_current = next;
    if (next >= 0)
        m_recordset.setAbsolutePosition(next);
    emit Reposition(next);
}

DataGrid::DataGrid(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void DataGrid::setDataControl(DataControl *control)
{
    m_control = control;
    setModel(control ? control->model() : nullptr);
    if (!control)
        return;
    connect(control, &DataControl::Reposition, this, [this](int row) {
        if (row >= 0 && currentIndex().row() != row)
            setCurrentIndex(model()->index(row, qMax(0, currentIndex().column())));
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, control,
            [control](const QModelIndex &current) { control->setCurrentRow(current.row()); });
}

void DataGrid::setCaption(int column, const QString &caption)
{
    if (m_control)
        m_control->model()->setCaption(column, caption);
}

void DataGrid::fitColumnsToSample(int sampleRows)
{
    if (!m_control)
        return;
    const RecordsetModel *rows = m_control->model();
    const int sample = qMin(sampleRows, rows->rowCount());
    const QFontMetrics metrics = fontMetrics();
    const int padding = metrics.horizontalAdvance(QLatin1Char('M'));
    for (int column = 0; column < rows->columnCount(); ++column) {
        int width = metrics.horizontalAdvance(rows->caption(column));
        for (int row = 0; row < sample; ++row)
            width = std::max(width, metrics.horizontalAdvance(displayText(rows->valueAt(row, column))));
        setColumnWidth(column, width + padding);
    }
}

int DataGrid::Bookmark() const
{
    return m_control ? m_control->currentRow() : -1;
}

void DataGrid::setBookmark(int row)
{
    if (m_control)
        m_control->setCurrentRow(row);
}

QList<int> DataGrid::SelBookmarks() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

int DataGrid::FirstRow() const
{
    return rowAt(0);
}

void DataGrid::setFirstRow(int row)
{
    if (!m_control)
        return;
    // Enough rows below it for the row to reach the top.
    m_control->model()->fetchUntil(row + m_control->model()->batchSize());
    updateGeometries(); // the scroll range otherwise follows the new rows only later
    if (row >= 0 && row < model()->rowCount())
        scrollTo(model()->index(row, qMax(0, LeftCol())), QAbstractItemView::PositionAtTop);
}

int DataGrid::LeftCol() const
{
    return columnAt(0);
}

void DataGrid::setLeftCol(int column)
{
    horizontalScrollBar()->setValue(horizontalHeader()->sectionPosition(qMax(0, column)));
}

} // namespace controls
