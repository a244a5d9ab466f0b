#pragma once
// The windows of the sales documents made by name, and the main menu's commands that open the
// registers. The editor is opened by the sales documents register ("&Nowy" and "&Popraw"); the
// line dialog only by the editor, for which it works.
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace framework {
class PickerWindowBase;
}

namespace sales {

class dokFADOK;

// A new window of that name: a register loaded on the open database, or an editor for the current
// sales register owned by the main window, not yet shown; null for a name no window of this folder
// has. "dokFAPOZ" is made for an editor only (lineDialogFor).
QWidget *makeWindow(const QString &windowName);
QStringList windowNames();

// Brings the register of that name to the front, opening it when it is not open.
QWidget *showRegister(const QString &windowName);
// "Dokumenty &sprzedaży" and "&Pozycje dokumentów sprzedaży".
void InstallCommands();

// A new document's editor: tagged "Nowy" and shown in the normal state.
dokFADOK *showNewDocument();
// The editor's line dialog, loaded for it when it is not yet.
QWidget *lineDialogFor(dokFADOK &editor);

// The pickers the editor's "Wczytaj" opens ("dajFADOK", "dajMGDOK", "dajZMDOK", "dajTRDOK") are
// made by the subsystems that own them, which register their makers here; an item whose picker has
// no maker stays disabled.
using DocumentPickerMaker = std::function<framework::PickerWindowBase *()>;
void setDocumentPicker(const QString &name, DocumentPickerMaker make);
DocumentPickerMaker documentPicker(const QString &name);

} // namespace sales
