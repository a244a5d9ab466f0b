/*
 * Connects menu items to the analysis windows and makes those windows by name. A menu command
 * calls showWindow, which hands the framework a maker that looks the name up in kWindows; the
 * chart commands instead act on a window that is already active.
 */
#include "analyses/Install.h"

#include "analyses/karSPBIL.h"
#include "analyses/wykSPROK.h"
#include "framework/WindowManagement.h"
#include "framework/WindowTable.h"
#include "shell/DatabaseLink.h"
#include "shell/mdiMenu.h"

#include <functional>

namespace analyses {

namespace {

template <typename Window>
QWidget *made()
{
    // The database link is read on each call, so a new window opens on the one current at that
    // time.
    auto *window = new Window;
    window->open(shell::databaseLink().current());
    return window;
}

// The names are the keys for makeWindow, so the literals in InstallCommands must match them.
const framework::WindowMaker kWindows[] = {{"karSPBIL", &made<karSPBIL>}, {"wykSPROK", &made<wykSPROK>}};

// The chart menus act on the yearly summaries when they are the active window.
void onSummaries(const std::function<void(wykSPROK &)> &command)
{
    shell::mdiMenu *main = shell::mdiMenu::instance();
    // With no main window, or another kind of window active, the cast gives null and the command
    // does nothing.
    if (auto *window = qobject_cast<wykSPROK *>(main ? main->activeForm() : nullptr))
        command(*window);
}

} // namespace

QWidget *makeWindow(const QString &windowName)
{
    return framework::makeFrom(kWindows, windowName);
}

QStringList windowNames()
{
    return framework::namesOf(kWindows);
}

QWidget *showWindow(const QString &windowName)
{
    return framework::KarShow(windowName, [windowName] { return makeWindow(windowName); });
}

void InstallCommands()
{
    shell::setCommand(QStringLiteral("mnuKarBilans"), [] { showWindow(QStringLiteral("karSPBIL")); });
    shell::setCommand(QStringLiteral("mnuKarWykres"), [] { showWindow(QStringLiteral("wykSPROK")); });
    const struct {
        const char *item;
        void (wykSPROK::*member)();
    } chartCommands[] = {
        {"mnuWykresTytul", &wykSPROK::UstawTytul},           {"mnuWykresOsie", &wykSPROK::UstawTytulOsi},
        {"mnuWykresLegenda", &wykSPROK::LegendaPrzelacz},    {"mnuWykresKopiuj", &wykSPROK::WykresKopiuj},
        {"mnuWykresGridZaznacz", &wykSPROK::GridZaznaczAll}, {"mnuWykresGridKopiuj", &wykSPROK::GridKopiujAll}};
    for (const auto &command : chartCommands)
        shell::setCommand(QString::fromLatin1(command.item), [member = command.member] {
            onSummaries([member](wykSPROK &window) { (window.*member)(); });
        });
}

} // namespace analyses
