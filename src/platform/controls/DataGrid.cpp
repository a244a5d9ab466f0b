#include "platform/controls/DataGrid.h"

#include "platform/controls/Twips.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>

#include <QStyle>

#include <algorithm>
#include <cmath>

namespace controls {

DataControl::DataControl(QObject *parent) : QObject(parent)
{
    // The current row stays on its row when a list's rows come in or go before it.
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        if (m_current >= first)
            m_current += last - first + 1;
    });
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
        if (m_current > last)
            m_current -= last - first + 1;
        else if (m_current >= first)
            m_current = -1;
    });
}

void DataControl::Refresh()
{
    // The new rows are read before the old ones go: a source the engine refuses leaves them shown.
    db::Recordset next;
    if (m_database.isOpen() && !m_source.trimmed().isEmpty())
        next = m_database.openList(m_source, m_type);
    m_model.setRecordset({});
    m_recordset.close();
    m_recordset = next;
    m_model.setRecordset(m_recordset);
    m_current = -1;
    if (m_model.rowCount() > 0)
        setCurrentRow(0);
    else
        emit Reposition(-1); // no current row any more: what follows it empties too
}

namespace {

// A field of the source as an outer query names it: bracketed whole.
QString bracketed(const QString &field)
{
    QString name = field;
    name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return u'[' + name + u']';
}

// The values of `totals` over every row of `source`, in one statement; none when it gives nothing.
QVariantList totalsOver(const db::Database &database, const QString &source, const QStringList &totals)
{
    if (!database.isOpen() || source.trimmed().isEmpty() || totals.isEmpty())
        return {};
    db::Database base = database;
    db::Recordset rows =
        base.openRecordset(QStringLiteral("SELECT %1 FROM (%2)").arg(totals.join(QStringLiteral(", ")), source),
                           db::RecordsetType::Snapshot);
    QVariantList values;
    if (rows.fetch(1) > 0)
        for (int i = 0; i < rows.fieldCount(); ++i)
            values << rows.valueAt(0, i);
    return values;
}

} // namespace

QVariant DataControl::aggregate(const QString &function, const QString &field) const
{
    static const QStringList known{"Sum", "Count", "Min", "Max", "Avg"};
    const qsizetype which = known.indexOf(function.trimmed(), 0);
    if (which < 0)
        return {};
    return totalsOver(m_database, m_source, {known.at(which) + u'(' + bracketed(field) + u')'}).value(0);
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
    // Sideways positions are pixels, as setLeftCol and the sum bar under the grid count them.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    keepCaptionsWhole(horizontalHeader());
    // A row is one line: an amount wider than its column never breaks at its blanks onto a second.
    setWordWrap(false);
}

void DataGrid::setDataControl(DataControl *control)
{
    m_control = control;
    m_order.clear();
    m_selected.clear();
    setModel(control ? control->model() : nullptr);
    if (!control)
        return;
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &DataGrid::followSelection);
    connect(control->model(), &QAbstractItemModel::modelReset, this, [this] {
        m_order.clear();
        m_selected.clear();
    });
    connect(control->model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { followRows(first, last, true); });
    connect(control->model(), &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int first, int last) { followRows(first, last, false); });
    connect(control, &DataControl::Reposition, this, [this](int row) {
        // Moving the current row marks nothing; marks are the user's or the program's own choice.
        if (row >= 0 && currentIndex().row() != row)
            selectionModel()->setCurrentIndex(model()->index(row, qMax(0, currentIndex().column())),
                                              QItemSelectionModel::NoUpdate);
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

// A value is measured as its column shows it, within the margins a cell's text keeps on both sides,
// and the grid's line: before the rows in view are painted, so that they are painted whole.
void DataGrid::widenToRowsInView()
{
    if (m_widened.isEmpty() || !model() || model()->rowCount() == 0)
        return;
    const int top = rowAt(0);
    if (top < 0)
        return;
    const int bottom = rowAt(viewport()->height() - 1);
    const int last = bottom < 0 ? model()->rowCount() - 1 : bottom;
    const QFontMetricsF metrics(font());
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    for (const int column : std::as_const(m_widened)) {
        if (column < 0 || column >= model()->columnCount() || isColumnHidden(column))
            continue;
        qreal widest = 0;
        for (int row = top; row <= last; ++row)
            widest = qMax(widest, metrics.horizontalAdvance(model()->index(row, column).data().toString()));
        const int whole = int(std::ceil(widest)) + 2 * margin + (showGrid() ? 1 : 0);
        if (whole > columnWidth(column))
            setColumnWidth(column, whole);
    }
}

void DataGrid::paintEvent(QPaintEvent *event)
{
    widenToRowsInView();
    QTableView::paintEvent(event);
}

QModelIndex DataGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    if (m_control && cursorAction == MoveEnd && (modifiers & Qt::ControlModifier))
        m_control->model()->fetchEnd();
    return QTableView::moveCursor(cursorAction, modifiers);
}

void DataGrid::followRows(int first, int last, bool inserted)
{
    const int count = last - first + 1;
    // A row selected keeps its place, or goes with it.
    const auto follow = [&](int row) {
        return row < first ? row : inserted ? row + count : row > last ? row - count : -1;
    };
    QSet<int> selected;
    for (const int row : std::as_const(m_selected))
        if (follow(row) >= 0)
            selected.insert(follow(row));
    QList<int> order;
    for (const int row : std::as_const(m_order))
        if (follow(row) >= 0)
            order.append(follow(row));
    m_selected = selected;
    m_order = order;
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
    if (m_order.size() != m_selected.size())
        m_order.removeIf([this](int row) { return !m_selected.contains(row); });
    return m_order;
}

void DataGrid::addSelBookmark(int row)
{
    addSelBookmarks(row, row);
}

void DataGrid::addSelBookmarks(int first, int last)
{
    if (!m_control || first < 0 || last < first)
        return;
    m_control->model()->fetchUntil(last);
    last = qMin(last, model()->rowCount() - 1);
    if (first <= last)
        selectionModel()->select(QItemSelection(model()->index(first, 0), model()->index(last, 0)),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void DataGrid::clearSelBookmarks()
{
    m_order.clear();
    m_selected.clear();
    if (selectionModel())
        selectionModel()->clearSelection();
}

QString DataGrid::columnFormat(int column) const
{
    return m_control ? m_control->model()->format(column) : QString();
}

void DataGrid::setColumnFormat(int column, const QString &format)
{
    if (m_control)
        m_control->model()->setFormat(column, format);
}

// Whole ranges, never single cells: marking every row of a large register stays linear.
void DataGrid::followSelection(const QItemSelection &selected, const QItemSelection &deselected)
{
    for (const QItemSelectionRange &range : deselected) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            if (m_selected.contains(row) && !selectionModel()->isRowSelected(row, {}))
                m_selected.remove(row);
    }
    SelBookmarks(); // the rows deselected leave the order before any comes back
    QList<int> added;
    for (const QItemSelectionRange &range : selected) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            if (!m_selected.contains(row)) {
                m_selected.insert(row);
                added.append(row);
            }
    }
    std::sort(added.begin(), added.end());
    m_order += added;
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
