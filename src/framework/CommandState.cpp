/*
 * Switches the main window's register commands on and off and remembers which window they belong
 * to. KarMenuEnable sets its own menu items and passes on to the printing, summing and filter
 * functions; without a main window the code here changes no item. takeRegisterCommands and
 * releaseRegisterCommands only keep the owner and touch no command.
 */
#include "framework/CommandState.h"

#include <QAction>
#include <QPointer>

namespace framework {

namespace {

// A missing item is passed over: the window may run without the menu that holds it.
void setItem(shell::mdiMenu &main, const char *name, bool enabled)
{
    if (QAction *item = main.menuItem(QString::fromLatin1(name)))
        item->setEnabled(enabled);
}

void setChecked(shell::mdiMenu &main, const char *name, bool checked)
{
    if (QAction *item = main.menuItem(QString::fromLatin1(name)))
        item->setChecked(checked);
}

// The QPointer turns null by itself when the owning window is destroyed, so no dangling owner
// stays behind.
QPointer<QObject> &commandsOwner()
{
    static QPointer<QObject> owner;
    return owner;
}

} // namespace

void takeRegisterCommands(QObject *window)
{
    commandsOwner() = window;
}

bool releaseRegisterCommands(const QObject *window)
{
    // If B took the commands after A, A's release returns false and B stays the owner.
    if (commandsOwner() != window)
        return false;
    commandsOwner() = nullptr;
    return true;
}

void KarMenuEnable(bool enabled, bool sumShown)
{
    if (shell::mdiMenu *main = shell::mdiMenu::instance())
        for (const char *name : {"mnuKarZnajdz", "mnuEdycjaZaznaczWiersze", "mnuEdycjaKopiujWiersze", "mnuKarRozlicz"})
            setItem(*main, name, enabled);
    MenuDrukujEnable(enabled);
    MenuSumujEnable(enabled, sumShown);
    MenuFiltrEnable(enabled);
}

void MenuFiltrEnable(bool enabled)
{
    shell::mdiMenu *main = shell::mdiMenu::instance();
    if (!main)
        return;
    setItem(*main, "mnuKarFiltr", enabled);
    setItem(*main, "mnuRSFiltr", enabled);
    for (QAction *button : main->toolButtons(QStringLiteral("Filtr...")))
        button->setEnabled(enabled);
}

void MenuSumujEnable(bool enabled, bool sumShown)
{
    shell::mdiMenu *main = shell::mdiMenu::instance();
    if (!main)
        return;
    setItem(*main, "mnuKarSumuj", enabled);
    setItem(*main, "mnuRSSumuj", enabled);
    if (const QList<QAction *> buttons = main->toolButtons(QStringLiteral("Sumuj")); !buttons.isEmpty()) {
        buttons.first()->setEnabled(enabled);
        if (!enabled)
            buttons.first()->setChecked(false);
    }
    // With enabled false and sumShown true both marks are cleared: a disabled Sum is not shown as
    // on.
    setChecked(*main, "mnuKarSumuj", enabled && sumShown);
    setChecked(*main, "mnuRSSumuj", enabled && sumShown);
}

} // namespace framework
