#include "framework/Commands.h"

#include "framework/ColumnWidths.h"
#include "framework/RowCommands.h"
#include "framework/SumBar.h"
#include "framework/dlgFiltrUstaw.h"
#include "framework/dlgZnajdz.h"
#include "platform/ui/Ui.h"
#include "shell/SkipFailure.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <functional>

namespace framework {

namespace {

QWidget *activeWindow()
{
    shell::mdiMenu *main = shell::mdiMenu::instance();
    return main ? main->activeForm() : nullptr;
}

// Calls the member on the active window; a failure inside it is the window's own business.
void onActive(const std::function<void(shell::RegisterWindow &)> &call)
{
    if (auto *window = dynamic_cast<shell::RegisterWindow *>(activeWindow()))
        shell::skipFailure([&] { call(*window); });
}

// The row commands of the "&Edycja" menu work on the active child and give it the focus first.
void withChildFocused(const std::function<void()> &command)
{
    shell::mdiMenu *main = shell::mdiMenu::instance();
    QWidget *child = main ? main->activeChild() : nullptr;
    if (!child)
        return;
    child->setFocus();
    shell::skipFailure([&] { command(); });
}

QWidget *firstVisiblePicker()
{
    for (QWidget *window : shell::openWindows())
        if (shell::windowName(window).startsWith(QLatin1String("daj")) && window->isVisible())
            return window;
    return nullptr;
}

} // namespace

void SumujToggle()
{
    shell::mdiMenu *main = shell::mdiMenu::instance();
    QWidget *child = main ? main->activeChild() : nullptr;
    QAction *popupItem = main ? main->menuItem(QStringLiteral("mnuRSSumuj")) : nullptr;
    if (!child || !popupItem)
        return;
    ui::HourglassGuard hourglass;
    popupItem->setChecked(!popupItem->isChecked());
    child->setFocus();
    // Painting stays on: held off over the change, a window manager's display kept the lines pane
    // painted where the sum row now stands.
    onActive([&](shell::RegisterWindow &window) { window.KarSumuj(popupItem->isChecked()); });
    QApplication::processEvents();
    KarSumujRefresh();
}

void ZapiszUstawienia()
{
    QWidget *target = firstVisiblePicker();
    if (!target)
        target = activeWindow();
    auto *window = dynamic_cast<shell::RegisterWindow *>(target);
    if (!window)
        return;
    const ui::Answer answer = ui::ask(
        target,
        QStringLiteral("Ustawienia wyglądu okna, takie jak: szerokość pól wyboru, porządek sortowania oraz szerokość "
                       "kolumn tablicy zostaną zapisane.\r\n[Tak] - zapisanie ustawień użytkownika\r\n[Nie] - "
                       "przywrócenie ustawień standardowych\r\n[Anuluj] - rezygnacja z zapisu ustawień"),
        ui::Buttons::YesNoCancel, ui::Icon::Question, ui::Answer::Yes);
    shell::skipFailure([&] {
        if (answer == ui::Answer::Yes)
            window->KarSaveParam(QStringLiteral("1"));
        else if (answer == ui::Answer::No)
            window->KarSaveParam(QStringLiteral("0"));
    });
}

void InstallCommands()
{
    // The popup's "&Znajdź..." and "&Filtr...", the toolbar's "Filtr..." and the status bar run
    // these same two commands.
    shell::setCommand(QStringLiteral("mnuKarZnajdz"), ZnajdzCommand);
    shell::setCommand(QStringLiteral("mnuKarFiltr"), FiltrCommand);
    shell::setCommand(QStringLiteral("mnuRSNowy"), [] { onActive([](auto &w) { w.cmdNowy_Click(); }); });
    shell::setCommand(QStringLiteral("mnuRSPopraw"), [] { onActive([](auto &w) { w.cmdPopraw_Click(); }); });
    shell::setCommand(QStringLiteral("mnuRSUsun"), [] { onActive([](auto &w) { w.cmdUsun_Click(); }); });
    shell::setCommand(QStringLiteral("mnuRSZaznacz"), [] { KarMarkAll(); });
    shell::setCommand(QStringLiteral("mnuRSKopiuj"), [] { KarCopyRows(); });
    shell::setCommand(QStringLiteral("mnuEdycjaZaznaczWiersze"), [] { withChildFocused([] { KarMarkAll(); }); });
    shell::setCommand(QStringLiteral("mnuEdycjaKopiujWiersze"), [] { withChildFocused([] { KarCopyRows(); }); });
    shell::setCommand(QStringLiteral("mnuKarSumuj"), SumujToggle);
    shell::setCommand(QStringLiteral("mnuRSZapisz"), ZapiszUstawienia);
    // A new saved-filter text in the status bar brings the Sum command in line with the window.
    setFiltrStatusFollowUp(KarSumujRefresh);
}

void followKartotekaMenu(shell::mdiMenu &main)
{
    QMenu *menu = main.menu(QStringLiteral("mnuKartoteka"));
    if (!menu || menu->property("followsSum").toBool())
        return;
    menu->setProperty("followsSum", true);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [&main] {
        if (QAction *sum = main.menuItem(QStringLiteral("mnuKarSumuj")); sum && sum->isEnabled())
            KarSumujRefresh();
    });
}

} // namespace framework
