/*
 * Connects the main window's attachment menu to whichever window is active.
 * InstallAttachmentCommands registers the handlers once by item name, and each handler looks up
 * the active window when it is chosen, so no window has to register itself. ZrodloPopup shows the
 * menu after ZrodloMenuPrepare has set its state.
 */
#include "registers/AttachmentMenu.h"

#include "shell/mdiMenu.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

#include <functional>

namespace registers {

namespace {

// The attachment holder the user works in, or null.
AttachmentHolder *activeHolder()
{
    shell::mdiMenu *main = shell::mdiMenu::instance();
    // The cast yields null for a window that does not implement AttachmentHolder, and onActive
    // then skips the command.
    return main ? dynamic_cast<AttachmentHolder *>(main->activeForm()) : nullptr;
}

void onActive(const std::function<void(AttachmentHolder &)> &command)
{
    if (AttachmentHolder *holder = activeHolder())
        command(*holder);
}

} // namespace

void ZrodloMenuPrepare(const QTreeWidget &list)
{
    if (shell::mdiMenu *main = shell::mdiMenu::instance())
        if (QAction *remove = main->menuItem(QStringLiteral("mnuZrodloUsun")))
            remove->setEnabled(list.topLevelItemCount() > 0);
}

void ZrodloPopup(QTreeWidget &list, const QPoint &at)
{
    shell::mdiMenu *main = shell::mdiMenu::instance();
    QMenu *menu = main ? main->menu(QStringLiteral("mnuZrodlo")) : nullptr;
    if (!menu)
        return;
    // This must precede exec, which does not return until the menu closes.
    ZrodloMenuPrepare(list);
    menu->exec(list.viewport()->mapToGlobal(at));
}

void ZrodloNazwa(QTreeWidget &list)
{
    QTreeWidgetItem *item = list.currentItem();
    if (!item && !list.selectedItems().isEmpty())
        item = list.selectedItems().constFirst();
    if (!item)
        return;
    // Tree items are not editable by default, and editItem needs this flag to open an editor.
    // Column 0 holds the name; the path in column 1 is not edited.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    list.editItem(item, 0);
}

void InstallAttachmentCommands()
{
    shell::setCommand(QStringLiteral("mnuZrodloNowy"), [] { onActive([](AttachmentHolder &h) { h.ZrodloNowy(); }); });
    shell::setCommand(QStringLiteral("mnuZrodloUsun"), [] { onActive([](AttachmentHolder &h) { h.ZrodloUsun(); }); });
    shell::setCommand(QStringLiteral("mnuZrodloPlik"), [] { onActive([](AttachmentHolder &h) { h.ZrodloPlik(); }); });
    shell::setCommand(QStringLiteral("mnuZrodloNazwa"), [] {
        onActive([](AttachmentHolder &h) {
            if (QTreeWidget *list = h.zrodloList())
                ZrodloNazwa(*list);
        });
    });
}

} // namespace registers
