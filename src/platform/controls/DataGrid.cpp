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
        m_recordset = m_database.openRecordset(m_source, m_type);
    m_model.setRecordset(m_recordset);
    m_current = -1;
    setCurrentRow(m_model.rowCount() > 0 ? 0 : -1);
}

QVariant DataControl::aggregate(const QString &function, const QString &field) const
{
    static const QStringList known{"Sum", "Count", "Min", "Max", "Avg"};
    const qsizetype which = known.indexOf(function.trimmed(), 0);
    if (which < 0 || !m_database.isOpen() || m_source.trimmed().isEmpty())
        return {};
    QString column = field;
    column.remove(QLatin1Char('[')).remove(QLatin1Char(']')); // the name is bracketed whole
    const QString sql = QStringLiteral("SELECT %1([%2]) FROM (%3)").arg(known.at(which), column, m_source);
    db::Database base = m_database;
    db::Recordset total = base.openRecordset(sql, db::RecordsetType::Snapshot);
    const QVariant value = total.fetch(1) > 0 ? total.valueAt(0, 0) : QVariant();
    total.close();
    return value;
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
    m_selection.clear();
    setModel(control ? control->model() : nullptr);
    if (!control)
        return;
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &DataGrid::followSelection);
    connect(control->model(), &QAbstractItemModel::modelReset, this, [this] { m_selection.clear(); });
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

void DataGrid::addSelBookmark(int row)
{
    if (!m_control)
        return;
    m_control->model()->fetchUntil(row);
    if (row >= 0 && row < model()->rowCount())
        selectionModel()->select(model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void DataGrid::clearSelBookmarks()
{
    if (selectionModel())
        selectionModel()->clearSelection();
    m_selection.clear();
}

void DataGrid::followSelection(const QItemSelection &selected, const QItemSelection &deselected)
{
    for (const QModelIndex &index : deselected.indexes()) {
        if (!selectionModel()->isRowSelected(index.row(), {}))
            m_selection.removeAll(index.row());
    }
    QList<int> added;
    for (const QModelIndex &index : selected.indexes()) {
        if (!m_selection.contains(index.row()) && !added.contains(index.row()))
            added.append(index.row());
    }
    std::sort(added.begin(), added.end());
    m_selection += added;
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
