/*
 * Shows users as tree rows and keeps each entry's key and full text in item data, apart from the
 * two columns drawn. setEntries refills the rows and restores the choice through setKey; key,
 * entryText and entries read the item data back.
 */
#include "connection/UserListBox.h"
#include "platform/controls/Accessibility.h"

#include <QHeaderView>

namespace connection {

namespace {

constexpr int KeyRole = Qt::UserRole;
constexpr int TextRole = Qt::UserRole + 1;

} // namespace

UserListBox::UserListBox(const QString &name, QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(name);
    controls::describe(this, QStringLiteral("Użytkownicy"));
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(this, &QTreeWidget::currentItemChanged, this, &UserListBox::keyChanged);
    connect(this, &QTreeWidget::itemActivated, this, &UserListBox::entryActivated);
}

void UserListBox::setEntries(const QList<UserEntry> &list)
{
    const QString chosen = key();
    {
        // clear() and the new rows could otherwise report changes of the current row while the
        // list is half filled.
        const QSignalBlocker quiet(this);
        clear();
        for (const UserEntry &entry : list) {
            // "AD(A)", a tab and "Administrator Programu" fill the two columns; a text without a
            // tab goes whole into the first.
            const qsizetype tab = entry.text.indexOf(QLatin1Char('\t'));
            auto *item = new QTreeWidgetItem(this);
            item->setText(0, tab < 0 ? entry.text : entry.text.left(tab));
            item->setText(1, tab < 0 ? QString() : entry.text.mid(tab + 1));
            item->setData(0, KeyRole, entry.key);
            item->setData(0, TextRole, entry.text);
        }
    }
    // Outside the blocker's scope, so choosing the old key again in the new rows emits keyChanged.
    setKey(chosen);
}

QList<UserEntry> UserListBox::entries() const
{
    QList<UserEntry> list;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = topLevelItem(row);
        list.append({item->data(0, KeyRole).toString(), item->data(0, TextRole).toString()});
    }
    return list;
}

QString UserListBox::key() const
{
    return currentItem() ? currentItem()->data(0, KeyRole).toString() : QString();
}

QString UserListBox::entryText() const
{
    return currentItem() ? currentItem()->data(0, TextRole).toString() : QString();
}

void UserListBox::setKey(const QString &wanted)
{
    QTreeWidgetItem *found = nullptr;
    // An empty key matches no row, so setKey with an empty text clears the choice.
    for (int row = 0; row < topLevelItemCount() && !found && !wanted.isEmpty(); ++row)
        // Symbols are keys of the database, which compares them without regard to case.
        if (topLevelItem(row)->data(0, KeyRole).toString().compare(wanted, Qt::CaseInsensitive) == 0)
            found = topLevelItem(row);
    if (found != currentItem())
        setCurrentItem(found);
}

} // namespace connection
