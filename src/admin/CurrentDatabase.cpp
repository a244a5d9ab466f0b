/*
 * Serves work that needs the current database file to itself: it tells which database the main
 * window has selected, closes the other windows, opens a file exclusively and connects again
 * afterwards. The selection in the main window's box is the shared state, and its index also picks
 * the entry in BaseList(), so box and list must keep the same order. Without a main window or a
 * selection there is no current database, and reconnect() then only shows its failure message.
 */
#include "admin/CurrentDatabase.h"

#include "connection/BaseList.h"
#include "connection/Connection.h"
#include "framework/WindowManagement.h"
#include "shell/Settings.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"

#include <QMdiSubWindow>

namespace admin {

std::optional<CurrentDatabase> currentDatabase()
{
    shell::mdiMenu *window = shell::mdiMenu::instance();
    if (!window)
        return std::nullopt;
    const shell::ValueCombo *box = window->cmbBaza();
    if (box->currentIndex() < 0)
        return std::nullopt;
    CurrentDatabase current;
    current.path = box->value().toString();
    current.name = box->currentText();
    current.index = box->currentIndex();
    // With no list entry at this index, the path and name are still returned, and the password and
    // read-only flag keep their defaults.
    if (const connection::BaseListEntry *entry = currentEntry()) {
        current.password = entry->Haslo;
        current.readOnly = entry->ReadOnly;
    }
    return current;
}

// The pointer leads into the shared list itself: changes through it change the list, and it must
// not be kept across adding or removing entries.
connection::BaseListEntry *currentEntry()
{
    shell::mdiMenu *window = shell::mdiMenu::instance();
    const int index = window ? window->cmbBaza()->currentIndex() : -1;
    QList<connection::BaseListEntry> &list = connection::BaseList();
    return index >= 0 && index < list.size() ? &list[index] : nullptr;
}

namespace {

// A window the user sees, minimised included; a hidden one (a picker after its hand-over, a card
// after its save) is the program's own and goes unasked.
bool seenByUser(QWidget *window)
{
    auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    return frame ? frame->isVisible() : window->isVisible();
}

} // namespace

bool closeOtherWindows(const QString &question, QWidget *keep, const QString &title, ui::Icon icon)
{
    bool others = false;
    bool hidden = false;
    for (QWidget *window : shell::openWindows()) {
        if (window == keep)
            continue;
        (seenByUser(window) ? others : hidden) = true;
    }
    // With only hidden windows open nobody is asked, but they are closed all the same.
    if (!others) {
        if (hidden)
            framework::FormCloseAll(keep);
        return true;
    }
    QWidget *asking = keep ? keep : shell::mdiMenu::instance();
    // Any answer but Yes returns before a single window is closed; the caller must then give up
    // its work.
    if (ui::ask(asking, question, ui::Buttons::YesNo, icon, ui::Answer::No, title) != ui::Answer::Yes)
        return false;
    framework::FormCloseAll(keep);
    return true;
}

bool reconnect(const QString &failure, ui::Icon icon)
{
    const std::optional<CurrentDatabase> current = currentDatabase();
    if (current && connection::BaseConnect(current->path, current->password, current->readOnly, false))
        return true;
    ui::message(shell::mdiMenu::instance(), failure, icon, QStringLiteral("Błąd otwarcia bazy"));
    return false;
}

QString maintenanceWorkFolder()
{
    // A reference, so the default folder filled in below stays in the settings for later calls.
    QString &stored = shell::settings().FolderRoboczy;
    if (stored.isEmpty())
        stored = shell::workFolder();
    return shell::nativeFolder(stored);
}

void statusText(const QString &text)
{
    if (shell::mdiMenu *window = shell::mdiMenu::instance())
        window->StatusText(text);
}

HeldDatabase::HeldDatabase(const QString &path, const QString &password)
{
    db::OpenOptions options;
    options.password = password;
    options.exclusive = true;
    try {
        database_ = workspace_.openDatabase(path, options);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the workspace is
        // closed here.
        workspace_.close();
        throw;
    }
}

HeldDatabase::~HeldDatabase()
{
    // After an explicit release() this closes both a second time.
    release();
}

void HeldDatabase::release()
{
    // The database goes first, as it was opened through the workspace.
    database_.close();
    workspace_.close();
}

// Returning normally is the whole result: the file opened with this password, not exclusively, and
// was closed again. A failure reaches the caller as the engine's exception.
void testOpen(const QString &path, const QString &password)
{
    db::Workspace workspace;
    db::OpenOptions options;
    options.password = password;
    try {
        workspace.openDatabase(path, options).close();
    } catch (...) {
        workspace.close();
        throw;
    }
    workspace.close();
}

} // namespace admin
