/*
 * A table whose columns may hold typed text or keys from a list shown as the matching texts.
 * AddColumn records a column's definition, cellItem applies it when a cell is created, and
 * setColumnList attaches the entries that showCell uses to turn a stored key into text. Edits pass
 * through ListDelegate, which writes the cell and then calls userEdited to format it and announce
 * the change. Two ways of counting meet here: Value, setValue and setColumnList take Qt's
 * positions from 0, while CellText, setCellText, Accepts and the signals count from 1.
 */
#include "platform/controls/OrvGrid.h"

#include "platform/controls/NumberFormat.h"
#include "platform/controls/Twips.h"
#include "platform/sqlfunctions/Format.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <cmath>

namespace controls {

namespace {

// The key lives under its own role, apart from the text shown in the cell.
constexpr int kKeyRole = Qt::UserRole;

// Edits a list column with a combo box of the column's entries.
class ListDelegate : public QStyledItemDelegate {
public:
    explicit ListDelegate(OrvGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QList<Item> items = m_grid->columnItems(index.column());
        // A column without entries gets the standard editor, so the two methods below must handle
        // both kinds.
        if (items.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *combo = new QComboBox(parent);
        for (const Item &item : items)
            combo->addItem(item.text, item.key);
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            const QVariant key = m_grid->Value(index.row(), index.column());
            for (int i = 0; i < combo->count(); ++i) {
                if (sameKey(combo->itemData(i), key))
                    combo->setCurrentIndex(i);
            }
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // The key is stored before userEdited, whose signal may make listeners read the new
            // value.
            m_grid->setValue(index.row(), index.column(), combo->currentData());
            m_grid->userEdited(index.row(), index.column());
            return;
        }
        // A text a number cell cannot take is refused: the cell keeps what it held.
        if (auto *line = qobject_cast<QLineEdit *>(editor);
            line && !m_grid->Accepts(index.column() + 1, line->text())) {
            // Returning before the base class writes is what keeps the old content; userEdited
            // isn't called, so no CellChange follows.
            emit m_grid->CellRefused(index.row() + 1, index.column() + 1, line->text());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
        m_grid->userEdited(index.row(), index.column());
    }

private:
    OrvGrid *m_grid;
};

} // namespace

OrvGrid::OrvGrid(QWidget *parent) : QTableWidget(parent)
{
    // Qt's views don't take ownership of a delegate; having the grid as its parent ties its
    // lifetime to the grid.
    setItemDelegate(new ListDelegate(this));
    keepCaptionsWhole(horizontalHeader());
}

void OrvGrid::setColumnList(int column, const QString &source)
{
    if (source.trimmed().isEmpty()) {
        m_sources.remove(column);
        m_lists.remove(column);
        return;
    }
    m_sources.insert(column, source);
    m_lists.insert(column, loadItems(m_database, source));
    // Cells filled earlier are shown anew from their stored keys. A cell that has only a text
    // counts as holding Null, so values for a list column should go in through setValue.
    for (int row = 0; row < rowCount(); ++row)
        showCell(row, column);
}

QVariant OrvGrid::Value(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    if (!cell)
        return {};
    if (m_lists.contains(column))
        return cell->data(kKeyRole);
    // Outside list columns the visible text is the value: a number set by setValue comes back as
    // text, and an empty cell as Null.
    return cell->text().isEmpty() ? QVariant() : QVariant(cell->text());
}

void OrvGrid::setValue(int row, int column, const QVariant &value)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    QTableWidgetItem *cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    // The key is kept even when the column has no list yet, so a later setColumnList can still
    // translate it.
    cell->setData(kKeyRole, value);
    if (!m_lists.contains(column))
        cell->setText(value.toString());
    showCell(row, column);
}

void OrvGrid::CmbRefresh()
{
    for (auto it = m_sources.cbegin(); it != m_sources.cend(); ++it)
        setColumnList(it.key(), it.value());
}

void OrvGrid::ClearGrid()
{
    setRowCount(0);
    setColumnCount(0);
    // Cleared together with the table's columns, because a definition is found by its column's
    // position; the next AddColumn starts at 1 again.
    m_columns.clear();
    m_sources.clear();
    m_lists.clear();
}

int OrvGrid::AddColumn(const GridColumn &column)
{
    // Must precede applyColumn, which reads the definition through cellItem to dress the cells of
    // existing rows.
    m_columns.append(column);
    const int qtColumn = columnCount();
    setColumnCount(qtColumn + 1);
    setHorizontalHeaderItem(qtColumn, new QTableWidgetItem(column.head));
    setColumnWidthTwips(*this, qtColumn, column.widthTwips);
    setColumnHidden(qtColumn, column.widthTwips <= 0);
    applyColumn(qtColumn);
    // The number returned counts from 1, so Qt column 0 is reported as 1.
    return qtColumn + 1;
}

void OrvGrid::EnsureRow(int row)
{
    if (row < Rows())
        return;
    const int first = rowCount();
    // Row n is Qt row n - 1, so n rows are enough. With one row present, EnsureRow(3) adds Qt rows
    // 1 and 2, and only those get new cells below.
    setRowCount(row);
    for (int qtColumn = 0; qtColumn < m_columns.size(); ++qtColumn)
        for (int qtRow = first; qtRow < rowCount(); ++qtRow)
            cellItem(qtRow, qtColumn);
}

QString OrvGrid::CellText(int row, int col) const
{
    const QTableWidgetItem *cell = item(row - 1, col - 1);
    return cell ? cell->text() : QString();
}

void OrvGrid::setCellText(int row, int col, const QString &text)
{
    // A position outside the grid is ignored; the grid doesn't grow for it, which is EnsureRow's
    // task.
    if (row < 1 || row >= Rows() || col < 1 || col > columnCount())
        return;
    cellItem(row - 1, col - 1)->setText(text);
}

bool OrvGrid::Accepts(int col, const QString &text) const
{
    const GridColumn typed = column(col);
    // Blank text passes even in a number column, so that a cell can be emptied.
    if (typed.type.compare(QLatin1String("NUMBER"), Qt::CaseInsensitive) != 0 || text.trimmed().isEmpty())
        return true;
    const std::optional<double> number = parseNumber(text);
    // The limit applies to the size without the sign and includes the limit itself: with 100 as
    // the largest, -100 passes and -150 is refused.
    return number && (!typed.largest || std::fabs(*number) <= *typed.largest);
}

void OrvGrid::setEditPosition(int row, int col)
{
    setCurrentCell(row - 1, col - 1);
}

void OrvGrid::userEdited(int qtRow, int qtColumn)
{
    const GridColumn typed = m_columns.value(qtColumn);
    QTableWidgetItem *cell = item(qtRow, qtColumn);
    if (cell && !typed.format.isEmpty()) {
        // "1234,5" under "#,##0.00" is rewritten as "1 234,50"; text that is no number stays as
        // typed. Masks outside the amount forms go to the SQL functions' formatter.
        if (const std::optional<double> number = parseNumber(cell->text()))
            cell->setText(isAmountMask(typed.format) ? formatNumber(*number, typed.format)
                                                     : db::sqlfunctions::formatNumber(*number, typed.format));
    }
    // Emitted after the formatting, so a listener reads the final text.
    emit CellChange(qtRow + 1, qtColumn + 1);
}

QTableWidgetItem *OrvGrid::cellItem(int qtRow, int qtColumn)
{
    QTableWidgetItem *cell = item(qtRow, qtColumn);
    // The definition's alignment, read-only flag and background are applied only on creation; a
    // cell that exists is returned as it is.
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(qtRow, qtColumn, cell);
        const GridColumn typed = m_columns.value(qtColumn);
        // A column beyond the recorded definitions gets a plain cell.
        if (qtColumn < m_columns.size()) {
            cell->setTextAlignment(typed.alignment | Qt::AlignVCenter);
            if (typed.readOnly)
                cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            if (typed.background.isValid())
                cell->setBackground(typed.background);
        }
    }
    return cell;
}

void OrvGrid::applyColumn(int qtColumn)
{
    for (int qtRow = 0; qtRow < rowCount(); ++qtRow)
        cellItem(qtRow, qtColumn);
}

void OrvGrid::showCell(int row, int column)
{
    QTableWidgetItem *cell = item(row, column);
    if (cell && m_lists.contains(column))
        cell->setText(textFor(column, cell->data(kKeyRole)));
}

QString OrvGrid::textFor(int column, const QVariant &key) const
{
    for (const Item &entry : m_lists.value(column)) {
        if (sameKey(entry.key, key))
            return entry.text;
    }
    // A key missing from the list is shown as itself, so 7 without an entry appears as "7" and
    // isn't hidden.
    return key.isNull() ? QString() : key.toString();
}

} // namespace controls
