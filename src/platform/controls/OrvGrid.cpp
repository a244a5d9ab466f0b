#include "platform/controls/OrvGrid.h"

#include "platform/controls/Twips.h"

#include <QComboBox>
#include <QStyledItemDelegate>

namespace controls {

namespace {

constexpr int kKeyRole = Qt::UserRole;

// Edits a list column with a combo box of the column's entries.
class ListDelegate : public QStyledItemDelegate
{
public:
    explicit ListDelegate(OrvGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QList<Item> items = m_grid->columnItems(index.column());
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
            m_grid->setValue(index.row(), index.column(), combo->currentData());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    OrvGrid *m_grid;
};

} // namespace

OrvGrid::OrvGrid(QWidget *parent) : QTableWidget(parent)
{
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
    return key.isNull() ? QString() : key.toString();
}

} // namespace controls
