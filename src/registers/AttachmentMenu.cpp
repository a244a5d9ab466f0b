#include "registers/AttachmentMenu.h"

#include "shell/mdiMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTreeWidget>

#include <cstring>

namespace registers {

void ZrodloMenuPrepare(int items)
{
    if (shell::mdiMenu *main = shell::mdiMenu::instance())
        if (QAction *remove = main->menuItem(QStringLiteral("mnuZrodloUsun")))
            remove->setEnabled(items > 0);
}

void ZrodloMenuShow(QTreeWidget &list, const QPoint &globalPosition)
{
    shell::mdiMenu *main = shell::mdiMenu::instance();
    QMenu *menu = main ? main->menu(QStringLiteral("mnuZrodlo")) : nullptr;
    if (!menu)
        return;
    ZrodloMenuPrepare(list.topLevelItemCount());
    menu->exec(globalPosition);
}

void ZrodloNazwa(QTreeWidget &list)
{
    QTreeWidgetItem *item = list.currentItem();
    if (!item)
        return;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    list.editItem(item, 0);
}

void ZrodloCommand(QWidget *window, const char *command)
{
    auto *holder = dynamic_cast<AttachmentHolder *>(window);
    if (!holder)
        return;
    if (std::strcmp(command, "mnuZrodloNowy") == 0)
        holder->ZrodloNowy();
    else if (std::strcmp(command, "mnuZrodloUsun") == 0)
        holder->ZrodloUsun();
    else if (std::strcmp(command, "mnuZrodloPlik") == 0)
        holder->ZrodloPlik();
    else if (std::strcmp(command, "mnuZrodloNazwa") == 0 && holder->attachmentList())
        ZrodloNazwa(*holder->attachmentList());
}

void InstallAttachmentCommands()
{
    for (const char *command : {"mnuZrodloNowy", "mnuZrodloUsun", "mnuZrodloNazwa", "mnuZrodloPlik"})
        shell::setCommand(QString::fromLatin1(command),
                          [command] { ZrodloCommand(QApplication::activeWindow(), command); });
}

} // namespace registers
