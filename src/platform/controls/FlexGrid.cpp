/*
 * Keeps a grid of text cells whose column widths are given in twips and whose alignments are
 * number codes. Both are held in lists parallel to the columns, so whatever adds, drops or moves a
 * column must change the lists with it. Row 0 holds the captions: with the fixed header on, that
 * row is hidden and its texts are copied to the horizontal header. Texts written through the class
 * are styled and measured on the way in, and with m_keepTextWhole set they widen their column but
 * never narrow it.
 */
#include "platform/controls/FlexGrid.h"

#include "platform/controls/Twips.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyle>

#include <cmath>

namespace controls {

namespace {

// Codes other than 4 and 7, the starting code 1 among them, fall to the left.
Qt::Alignment alignmentFor(int code)
{
    switch (code) {
    case 4:
        return Qt::AlignCenter;
    case 7:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

FlexGrid::FlexGrid(QWidget *parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setWordWrap(false); // a cell is one line: an amount never breaks at its blanks
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setRows(2);
    setCols(2);
}

void FlexGrid::setRows(int rows)
{
    setRowCount(qMax(0, rows));
    // A grid emptied to no rows loses the hidden state with its row 0, so it is hidden again
    // whenever rows come.
    if (m_fixedHeaderRow && rowCount() > 0)
        setRowHidden(0, true);
}

void FlexGrid::setFixedHeaderRow(bool fixed)
{
    m_fixedHeaderRow = fixed;
    horizontalHeader()->setVisible(fixed);
    if (rowCount() > 0)
        setRowHidden(0, fixed);
    for (int col = 0; col < columnCount(); ++col) {
        showCaption(col);
        widenTo(col, textWidth(0, col));
    }
}

void FlexGrid::showCaption(int col)
{
    // Nothing is lost by leaving early: setFixedHeaderRow copies every caption when the header is
    // turned on.
    if (!m_fixedHeaderRow)
        return;
    if (QTableWidgetItem *caption = horizontalHeaderItem(col))
        caption->setText(TextMatrix(0, col));
    else
        setHorizontalHeaderItem(col, new QTableWidgetItem(TextMatrix(0, col)));
}

void FlexGrid::setCols(int cols)
{
    cols = qMax(0, cols);
    setColumnCount(cols);
    m_alignments.resize(cols, 1);
    // Only columns from here on get the starting width; those already there keep theirs. The
    // column count is set first because setColWidth refuses a column outside it.
    const int fresh = m_widths.size();
    m_widths.resize(cols, 960);
    for (int col = fresh; col < cols; ++col)
        setColWidth(col, m_widths.at(col));
}

void FlexGrid::setRow(int row)
{
    if (row >= 0 && row < rowCount())
        setCurrentCell(row, qMax(0, currentColumn()));
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    const QTableWidgetItem *cell = item(row, col);
    return cell ? cell->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return;
    QTableWidgetItem *cell = item(row, col);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, col, cell);
    }
    cell->setText(text);
    cell->setTextAlignment(alignmentFor(m_alignments.value(col, 1)));
    if (row == 0) {
        QFont bold = cell->font();
        bold.setBold(true);
        cell->setFont(bold);
        showCaption(col);
    }
    // Measured last, once the font is set: bold text in row 0 needs more room than plain.
    widenTo(col, textWidth(row, col));
}

void FlexGrid::setRowTexts(int row, int firstCol, const QStringList &texts)
{
    // Texts past the last column are dropped: four texts from column 3 of a five-column grid give
    // last = min(4, 6) = 4, so two are written.
    const int last = qMin(columnCount() - 1, firstCol + int(texts.size()) - 1);
    if (row < 0 || row >= rowCount() || firstCol < 0 || last < firstCol)
        return;
    {
        const QSignalBlocker quiet(model());
        for (int col = firstCol; col <= last; ++col)
            setTextMatrix(row, col, texts.at(col - firstCol));
    }
    // One announcement stands for the whole run of cells. It has to come after the blocker's scope
    // ends, or it would be held back too.
    emit model()->dataChanged(model()->index(row, firstCol), model()->index(row, last));
}

int FlexGrid::textWidth(int row, int col) const
{
    const QTableWidgetItem *cell = item(row, col);
    if (!cell || cell->text().isEmpty())
        return 0;
    if (row == 0 && m_fixedHeaderRow)
        return captionWidth(*horizontalHeader(), col);
    // The view draws a cell's text inside a focus margin on either side, and the grid line.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // An item without a font of its own would answer with the default font, not the grid's.
    const QFont font = cell->data(Qt::FontRole).isValid() ? cell->font() : this->font();
    // The view lays the text out in fractions of a pixel and elides it when it is wider by any: the
    // whole pixels rounded down would cut "10000" to "100...".
    const qreal text = QFontMetricsF(font).horizontalAdvance(cell->text());
    // A text 37.2 pixels wide with a margin of 3 and the grid line shown needs 38 + 6 + 1 = 45.
    return int(std::ceil(text)) + 2 * margin + (showGrid() ? 1 : 0);
}

void FlexGrid::widenTo(int col, int pixels)
{
    if (m_keepTextWhole && !isColumnHidden(col) && columnWidth(col) < pixels)
        setColumnWidth(col, pixels);
}

int FlexGrid::ColWidth(int col) const
{
    return m_widths.value(col);
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= columnCount())
        return;
    // The width asked for is what ColWidth returns, even when the texts have made the column wider
    // on screen. Zero or less is kept as 0 and hides the column.
    m_widths[col] = qMax(0, twips);
    setColumnHidden(col, twips <= 0);
    if (twips <= 0)
        return;
    setColumnWidth(col, twips / TwipsPerPixel);
    for (int row = 0; row < rowCount(); ++row)
        widenTo(col, textWidth(row, col));
}

int FlexGrid::ColAlignment(int col) const
{
    return m_alignments.value(col);
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    if (col < 0 || col >= columnCount())
        return;
    // Kept for cells not yet created too: setTextMatrix reads it when it makes them.
    m_alignments[col] = alignment;
    for (int row = 0; row < rowCount(); ++row) {
        if (QTableWidgetItem *cell = item(row, col))
            cell->setTextAlignment(alignmentFor(alignment));
    }
}

void FlexGrid::setColPosition(int col, int position)
{
    if (col < 0 || col >= columnCount() || position < 0 || position >= columnCount() || col == position)
        return;
    // The items are taken out first because removeColumn deletes those still in the column.
    QList<QTableWidgetItem *> cells;
    for (int row = 0; row < rowCount(); ++row)
        cells.append(takeItem(row, col));
    const int width = m_widths.takeAt(col);
    const int alignment = m_alignments.takeAt(col);
    removeColumn(col);
    insertColumn(position);
    m_widths.insert(position, width);
    m_alignments.insert(position, alignment);
    for (int row = 0; row < rowCount(); ++row)
        setItem(row, position, cells.at(row));
    // Header items do not travel with the cells, so every column between the two places gets its
    // caption anew. Moving column 0 to 2 turns A B C into B C A, and all three change.
    for (int moved = qMin(col, position); moved <= qMax(col, position); ++moved)
        showCaption(moved);
    // Comes after the items are back, so that their texts are measured; it also restores the
    // hidden state.
    setColWidth(position, width);
}

int FlexGrid::TopRow() const
{
    return qMax(0, rowAt(0));
}

void FlexGrid::setTopRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // Rows just added stand outside the scroll range until the view lays them out.
    executeDelayedItemsLayout();
    scrollTo(model()->index(row, 0), QAbstractItemView::PositionAtTop);
}

void FlexGrid::selectRowRange(int row, int fromCol, int toCol)
{
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return;
    clearSelection();
    // NoUpdate moves the current cell without selecting, since the grid's row selection would
    // otherwise mark the whole row.
    setCurrentCell(row, qBound(0, fromCol, columnCount() - 1), QItemSelectionModel::NoUpdate);
    setRangeSelected(QTableWidgetSelectionRange(row, qBound(0, fromCol, columnCount() - 1), row,
                                                qBound(0, toCol, columnCount() - 1)),
                     true);
}

} // namespace controls
