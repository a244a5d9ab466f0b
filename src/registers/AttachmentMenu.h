#pragma once
// The main window's popup menu of attachments ("mnuZrodlo"), shown by a document editor at the
// mouse over its list of attached files. Its commands act on the active window when that window
// keeps attachments.
#include <QPoint>

class QTreeWidget;
class QWidget;

namespace registers {

// What a document editor offers the attachment menu.
class AttachmentHolder {
public:
    virtual ~AttachmentHolder() = default;
    virtual QTreeWidget *attachmentList() = 0;
    virtual void ZrodloNowy() = 0;
    virtual void ZrodloUsun() = 0;
    virtual void ZrodloPlik() = 0;
};

// Readies the menu for a list of that many items: "Usuń" only when there is one.
void ZrodloMenuPrepare(int items);
// Readies the menu and shows it at the global position until it closes.
void ZrodloMenuShow(QTreeWidget &list, const QPoint &globalPosition);
// Starts editing the name of the list's selected item in place.
void ZrodloNazwa(QTreeWidget &list);
// The menu's commands on the given window (the active one when they come from the menu).
void ZrodloCommand(QWidget *window, const char *command);
// Registers "mnuZrodloNowy", "mnuZrodloUsun", "mnuZrodloNazwa" and "mnuZrodloPlik" with the main window.
void InstallAttachmentCommands();

} // namespace registers
