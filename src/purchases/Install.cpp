/*
 * Connects the purchase windows with the shell and opens the document editor. InstallCommands
 * installs the save and two menu commands, which show a register through makeWindow and the
 * kWindows table. openNewDocument and openStoredDocument bypass that table: both get an editor
 * from opened, with its opener and Tag set, and then prepare it for a new or a stored document.
 */
#include "purchases/Install.h"

#include "platform/controls/Placement.h"
#include "platform/controls/ValueBoxes.h"
#include "connection/Connection.h"
#include "framework/WindowManagement.h"
#include "framework/WindowTable.h"
#include "purchases/EditorLayout.h"
#include "purchases/EditorSave.h"
#include "purchases/dokZADOK.h"
#include "purchases/karZADOK.h"
#include "purchases/karZAPOZ.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"

namespace purchases {

namespace {

void showEditor(dokZADOK *editor)
{
    controls::centreOver(editor, shell::mdiMenu::instance());
    // showNormal undoes a minimised or maximised state; raise and activateWindow then bring the
    // window to the front and give it the keyboard.
    editor->showNormal();
    editor->raise();
    editor->activateWindow();
}

dokZADOK *opened(QWidget *opener, const QString &tag)
{
    dokZADOK *editor = dokZADOK::load();
    editor->KarParent = opener;
    shell::setWindowTag(editor, tag);
    return editor;
}

// A register loaded on the open database.
template <typename Window>
QWidget *makeRegister()
{
    auto *window = new Window;
    // The database is asked for when the window is made, so a connection must exist by then, not
    // when the table is set up.
    window->open(connection::BaseCurrent());
    return window;
}

QWidget *makeEditor()
{
    return new dokZADOK;
}

// makeWindow and windowNames both read this table, so a window added here is known to both.
const framework::WindowMaker kWindows[] = {
    {"karZADOK", &makeRegister<karZADOK>}, {"karZAPOZ", &makeRegister<karZAPOZ>}, {"dokZADOK", &makeEditor}};

void showRegister(const QString &windowName)
{
    // The name is captured by value, so the maker stays usable after this call has returned.
    framework::KarShow(windowName, [windowName] { return makeWindow(windowName); });
}

} // namespace

void InstallCommands()
{
    installSaver();
    shell::setCommand(QStringLiteral("mnuKarDokZak"), [] { showRegister(QStringLiteral("karZADOK")); });
    shell::setCommand(QStringLiteral("mnuKarPozZak"), [] { showRegister(QStringLiteral("karZAPOZ")); });
}

QWidget *makeWindow(const QString &windowName)
{
    return framework::makeFrom(kWindows, windowName);
}

QStringList windowNames()
{
    return framework::namesOf(kWindows);
}

dokZADOK *openNewDocument(QWidget *opener)
{
    dokZADOK *editor = opened(opener, QStringLiteral("Nowy"));
    // Date, caption and number are set before the window is shown; a stored document is loaded
    // only after showing.
    editor->txtData->setToday();
    editor->setWindowTitle(captionFor(shell::PrgStan().ZakRejestr.rodzaj, false));
    editor->UstawNumer();
    showEditor(editor);
    return editor;
}

dokZADOK *openStoredDocument(QWidget *opener, db::Recordset &zadok)
{
    dokZADOK *editor = opened(opener, QStringLiteral("Popraw"));
    showEditor(editor);
    editor->PoprawZADOK(zadok);
    return editor;
}

} // namespace purchases
