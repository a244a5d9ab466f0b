// The main window's menu bar and toolbar, their commands and the switching of the commands that
// need an open database.
#include "shell/DatabaseLink.h"
#include "shell/mdiMenu.h"

#include <QAction>
#include <QHash>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace shell {

namespace {

// One entry of a menu: a command item, a separator (caption "-") or a submenu (its items follow it,
// marked by sub).
struct MenuEntry {
    const char *name;
    const char *caption;
    const char *shortcut = "";
    bool enabled = true;
    bool sub = false;
};

struct TopMenu {
    const char *name;
    const char *caption;
    std::vector<MenuEntry> items;
    bool hidden = false; // a popup that other windows show
};

// The items the frame itself needs; the menu commands add theirs to the same tree.
const std::vector<TopMenu> &menuTree()
{
    static const std::vector<TopMenu> tree = {
        {"mnuBaza", "&Baza",
         {
             {"mnuBazaOtworz", "&Otwórz..."},
             {"mnuNarzOdtworz", "&Otwórz kopię..."},
             {"", "-"},
             {"mnuNarzArchiw", "Utwórz &kopię..."},
             {"mnuNarzZapisz", "Zapisz &jako..."},
             {"", "-"},
             {"mnuNarzDefrag", "&Defragmentuj..."},
             {"mnuNarzNapraw", "&Napraw..."},
             {"", "-"},
             {"mnuNarzKreator", "&Strukton..."},
             {"mnuNarzImport", "&Importuj..."},
             {"", "-"},
             {"mnuBazaLista", "Podręczna &lista baz"},
             {"", "-"},
             {"mnuBazaDrukuj", "&Drukuj...", "Ctrl+P"},
             {"mnuBazaUstaw", "&Ustaw"},
             {"mnuBazaUstawDruk", "&Drukarkę...", "", true, true},
             {"mnuBazaUstawMarg", "&Marginesy...", "", true, true},
             {"mnuBazaUstawStyl", "&Styl raportu...", "", true, true},
             {"", "-"},
             {"mnuBazaZab", "&Właściwości"},
             {"mnuBazaNazwa", "Dane &firmy"},
             {"", "-"},
             {"mnuBazaUzyt", "&Użytkownicy"},
             {"mnuNarzZmienUzyt", "Zmień &użytkownika", "Ctrl+U"},
             {"", "-"},
             {"mnuZakoncz", "&Zakończ"},
         }},
        {"mnuEdycja", "&Edycja", {{"mnuKarFiltr", "&Filtr", "Ctrl+F", false}}},
        {"mnuKartoteka", "&Kartoteka",
         {
             {"mnuKarDokum", "Dokumenty &sprzedaży", "Ctrl+D"},
             {"", "-"},
             {"mnuKarDokZak", "Dokumenty &zakupu", "Ctrl+O"},
         }},
        {"mnuSlownik", "&Słownik",
         {
             {"mnuSloKontrah", "&Kontrahenci", "Ctrl+K"},
             {"mnuSloProdukty", "&Produkty", "Ctrl+T"},
             {"", "-"},
             {"mnuSloSymKlas", "&Symbole klasyfikacji"},
             {"", "-"},
             {"mnuSloGrupyKon", "&Grupy kontrahentów"},
             {"mnuSloGrupyPro", "Gr&upy produktów"},
             {"mnuSloGrupyRab", "Grupy &rabatowe"},
             {"mnuSloNazKlas", "&Nazwy klasyf&ikacji"},
             {"", "-"},
             {"mnuSloJednostki", "&Jednostki miary"},
             {"mnuSloStawkiVAT", "Stawki podatku &VAT"},
             {"", "-"},
             {"mnuSloKomorki", "Działy &firmy"},
             {"mnuSloRachBank", "&Rachunki bankowe"},
             {"", "-"},
             {"mnuSloWaluty", "&Waluty"},
             {"mnuSloFormyPlat", "&Formy płatności"},
             {"mnuSloTerPlat", "&Terminy płatności"},
             {"", "-"},
             {"mnuSloStopki", "Stopki dokumentów sprzedaży"},
             {"mnuSloWyrSprz", "&Wyróżniki księgowe sprzedaży"},
             {"", "-"},
             {"mnuSloDokZak", "&Dokumenty zakupu"},
             {"mnuSloWyrZak", "&Wyróżniki księgowe zakupu #1"},
             {"mnuSloWyrZak2", "&Wyróżniki księgowe zakupu #2"},
             {"", "-"},
             {"mnuSloOkresy", "&Okresy obliczeniowe"},
         }},
        {"mnuParametry", "&Narzędzia",
         {
             {"mnuParRejestr", "Parametry &rejestru..."},
             {"", "-"},
             {"mnuNarzKreRejSp", "Kreator rejestrów &sprzedaży..."},
             {"mnuNarzKreRejZak", "Kreator rejestrów &zakupów..."},
         }},
        {"mnuRaport", "&Raport", {}},
        {"mnuOkno", "&Okno", {}},
        {"mnuPomoc", "&Pomoc", {}},
        {"mnuRSlownik", "RSlownik",
         {
             {"mnuRSNowy", "&Nowy"},
             {"mnuRSPopraw", "&Popraw"},
             {"mnuRSUsun", "&Usuń"},
             {"", "-"},
             {"mnuRSDrukuj", "&Drukuj..."},
         },
         true},
    };
    return tree;
}

struct ToolButton {
    const char *key; // empty: a separator
    const char *tooltip;
    QStyle::StandardPixmap picture;
    const char *command;
    bool checkable = false;
};

const std::vector<ToolButton> &toolButtonTable()
{
    static const std::vector<ToolButton> buttons = {
        {"Sprzedaż", "Dokumenty sprzedaży", QStyle::SP_FileDialogDetailedView, "mnuKarDokum"},
        {"Zakupy", "Dokumenty zakupu", QStyle::SP_FileDialogListView, "mnuKarDokZak"},
        {"", "", QStyle::SP_CustomBase, ""},
        {"Drukuj", "Drukuj...", QStyle::SP_FileDialogContentsView, "mnuBazaDrukuj"},
        {"", "", QStyle::SP_CustomBase, ""},
        {"Kontrahenci", "Kontrahenci", QStyle::SP_DirHomeIcon, "mnuSloKontrah"},
        {"Produkty", "Produkty", QStyle::SP_DriveHDIcon, "mnuSloProdukty"},
        {"", "", QStyle::SP_CustomBase, ""},
        {"Bilans", "Bilans", QStyle::SP_FileDialogInfoView, "mnuKarBilans"},
        {"Wykresy", "Zestawienia roczne", QStyle::SP_ComputerIcon, "mnuKarWykres"},
        {"", "", QStyle::SP_CustomBase, ""},
        {"Sumuj", "Sumuj", QStyle::SP_DialogApplyButton, "mnuKarSumuj", true},
        {"Filtr", "Filtr...", QStyle::SP_FileDialogNewFolder, "mnuKarFiltr"},
    };
    return buttons;
}

// Items that need an open database.
const QStringList &databaseItems()
{
    static const QStringList items = {
        "mnuNarzOdtworz", "mnuNarzArchiw", "mnuNarzZapisz", "mnuNarzDefrag", "mnuNarzNapraw",
        "mnuNarzImport", "mnuBazaDrukuj", "mnuBazaUstawStyl", "mnuBazaZab", "mnuBazaNazwa",
        "mnuBazaUzyt", "mnuNarzZmienUzyt", "mnuKartoteka", "mnuSlownik", "mnuParametry",
        "mnuRaport", "mnuNarzKreRejSp", "mnuNarzKreRejZak", "mnuParRejestr",
    };
    return items;
}

QHash<QString, std::function<void()>> &commands()
{
    static QHash<QString, std::function<void()>> registered;
    return registered;
}

void setEnabledIfPresent(QAction *action, bool enabled)
{
    if (action)
        action->setEnabled(enabled);
}

} // namespace

void mdiMenu::buildMenus()
{
    menuBar()->setObjectName("mnuMain");
    for (const TopMenu &top : menuTree()) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(top.caption));
        menu->setObjectName(top.name);
        menu->menuAction()->setObjectName(top.name);
        menu->menuAction()->setVisible(!top.hidden);
        QMenu *submenu = nullptr;
        for (const MenuEntry &entry : top.items) {
            const QString caption = QString::fromUtf8(entry.caption);
            QMenu *target = entry.sub && submenu ? submenu : menu;
            if (caption == "-") {
                target->addSeparator();
                continue;
            }
            const QString name = entry.name;
            if (name == "mnuBazaUstaw") {
                submenu = menu->addMenu(caption);
                submenu->setObjectName(name);
                submenu->menuAction()->setObjectName(name);
                continue;
            }
            QAction *action = target->addAction(caption);
            action->setObjectName(name);
            action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
            action->setEnabled(entry.enabled);
            connect(action, &QAction::triggered, this, [name] { runCommand(name); });
        }
    }
}

void mdiMenu::buildToolbar()
{
    toolMenu_ = new QToolBar;
    toolMenu_->setObjectName("toolMenu");
    toolMenu_->setMovable(false);
    toolMenu_->setFloatable(false);
    toolMenu_->setIconSize(QSize(16, 16));
    for (const ToolButton &button : toolButtonTable()) {
        const QString key = QString::fromUtf8(button.key);
        if (key.isEmpty()) {
            toolMenu_->addSeparator();
            continue;
        }
        const QString tooltip = QString::fromUtf8(button.tooltip);
        QAction *action = toolMenu_->addAction(style()->standardIcon(button.picture), tooltip);
        action->setObjectName("tool" + key);
        action->setData(key);
        action->setToolTip(tooltip);
        action->setCheckable(button.checkable);
        connect(action, &QAction::triggered, this, [this, action] { toolButtonClicked(action->toolTip()); });
    }
}

QAction *mdiMenu::menuItem(const QString &name) const
{
    return findChild<QAction *>(name);
}

QMenu *mdiMenu::menu(const QString &name) const
{
    return findChild<QMenu *>(name);
}

QList<QAction *> mdiMenu::toolButtons(const QString &tooltip) const
{
    QList<QAction *> found;
    for (QAction *action : toolMenu_->actions())
        if (!action->isSeparator() && action->toolTip() == tooltip)
            found.append(action);
    return found;
}

void setCommand(const QString &itemName, std::function<void()> command)
{
    if (command)
        commands().insert(itemName, std::move(command));
    else
        commands().remove(itemName);
}

bool runCommand(const QString &itemName)
{
    if (itemName == "mnuZakoncz") {
        if (mdiMenu *window = mdiMenu::instance())
            window->close();
        return true;
    }
    const auto command = commands().constFind(itemName);
    if (command == commands().constEnd())
        return false;
    // A copy: the command may replace itself.
    const std::function<void()> run = *command;
    run();
    return true;
}

void mdiMenu::toolButtonClicked(const QString &tooltip)
{
    for (const ToolButton &button : toolButtonTable())
        if (*button.key && QString::fromUtf8(button.tooltip) == tooltip) {
            runCommand(QString::fromLatin1(button.command));
            return;
        }
}

void MenuDostep(bool enabled)
{
    mdiMenu *window = mdiMenu::instance();
    if (!window)
        return;
    for (const QString &name : databaseItems())
        setEnabledIfPresent(window->menuItem(name), enabled);
    for (QAction *action : window->toolMenu()->actions())
        action->setEnabled(enabled);
    for (QWidget *box : {static_cast<QWidget *>(window->cmbBaza()), static_cast<QWidget *>(window->cmbSpRejestr()),
                         static_cast<QWidget *>(window->cmbZakRejestr()), static_cast<QWidget *>(window->cmbOkres())})
        box->setEnabled(enabled);
}

void MenuDrukujEnable(bool enabled)
{
    mdiMenu *window = mdiMenu::instance();
    if (!window)
        return;
    const DatabaseLink &link = databaseLink();
    bool effective = enabled && !link.viewOnly();
    if (link.userLevel() == "P+W")
        effective = true;
    setEnabledIfPresent(window->menuItem("mnuBazaDrukuj"), effective);
    setEnabledIfPresent(window->menuItem("mnuRSDrukuj"), effective);
    for (QAction *button : window->toolButtons("Drukuj..."))
        button->setEnabled(effective);
}

} // namespace shell
