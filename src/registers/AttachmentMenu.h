#pragma once
// The attachment list's popup menu: the main window's hidden menu "mnuZrodlo", whose items act on
// the window the user works in. A document editor with an attachment list implements
// AttachmentHolder; the items do nothing for any other window.
#include <QPoint>

class QTreeWidget;
class QWidget;

namespace registers {

class AttachmentHolder {
public:
    virtual ~AttachmentHolder() = default;

    // "Dodaj...": a chosen file becomes a new attachment.
    virtual void ZrodloNowy() = 0;
    // "Usuń": the selected attachment leaves the list (its file stays).
    virtual void ZrodloUsun() = 0;
    // "Zmień łącze": the selected attachment links to another chosen file.
    virtual void ZrodloPlik() = 0;
    // The list "Zmień nazwę" edits in place.
    virtual QTreeWidget *zrodloList() = 0;
};

// Before the menu shows: "Usuń" is usable only while the list holds an attachment.
void ZrodloMenuPrepare(const QTreeWidget &list);
// Shows the main window's attachment menu at the point of the list (its viewport's coordinates).
void ZrodloPopup(QTreeWidget &list, const QPoint &at);
// "Zmień nazwę": the selected attachment's name is edited in place.
void ZrodloNazwa(QTreeWidget &list);

// Registers the items' commands with the main menu.
void InstallAttachmentCommands();

} // namespace registers
