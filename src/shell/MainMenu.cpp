// The main window's menu bar, its popup menus and its toolbar; the command of each item; the rules
// run when a menu opens; and the switching of the commands that need an open database.
//
// An item whose command nobody has registered yet stays disabled whatever else switches it: its
// command group (one per command, shared by the menu items and toolbar buttons that run it) is
// disabled until the command is registered, and a disabled group overrides its actions' own state
// while keeping it, so the item takes the state the program gave it the moment its command arrives.
#include "platform/controls/Accessibility.h"
#include "platform/controls/Placement.h"
#include "platform/controls/ToolPictures.h"
#include "shell/DatabaseLink.h"
#include "shell/Help.h"
#include "shell/MenuCommands.h"
#include "shell/frmAbout.h"
#include "shell/mdiMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHash>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include <vector>

namespace shell {

namespace {

// The state an entry has right after building. addEntries acts on Disabled and Hidden only,
// because a new action is already enabled and visible.
enum class Start { Enabled, Disabled, Hidden };
enum class EntryKind { Item, Separator, Submenu };

// One entry of a menu. command names the command the item runs: its own name unless given, none
// for the items that have no command.
struct MenuEntry {
    EntryKind kind = EntryKind::Item;
    const char *name = "";
    const char *caption = "";
    const char *shortcut = "";
    Start start = Start::Enabled;
    // Null and "" differ: null makes the item run the command of its own name, "" gives it no
    // command. addEntries tests the pointer, and joinGate then tests for the empty text.
    const char *command = nullptr;
    bool checkable = false;
    // A vector of the struct still being defined is allowed since C++17, and it is what lets a
    // submenu hold further submenus.
    std::vector<MenuEntry> items; // a submenu's entries
};

MenuEntry item(const char *name, const char *caption, const char *shortcut = "", Start start = Start::Enabled)
{
    // The values are matched to the fields by position, so a field inserted before start would
    // shift them. The fields left out keep their defaults, among them the null command that stands
    // for the item's own name.
    return {EntryKind::Item, name, caption, shortcut, start};
}

// An item that runs the command of another item.
MenuEntry runs(const char *name, const char *caption, const char *command)
{
    // The entry gets no shortcut. Giving it the one of the original item would put the same keys
    // on two actions of one window, which Qt treats as ambiguous and does not trigger.
    MenuEntry entry = item(name, caption);
    entry.command = command;
    return entry;
}

// Works on a copy and returns it, so it can wrap either item() or runs(), as "mnuKarSumuj" and
// "mnuRSSumuj" do.
MenuEntry checked(MenuEntry entry)
{
    entry.checkable = true;
    return entry;
}

// An item without a command: the program keeps it only for its state.
MenuEntry inert(const char *name, const char *caption, Start start)
{
    MenuEntry entry = item(name, caption, "", start);
    // The empty command keeps the item out of the gates and leaves it without a connection, so its
    // state is only what start or later code gives it.
    entry.command = "";
    return entry;
}

MenuEntry separator(const char *name = "", Start start = Start::Enabled)
{
    // The "-" caption is not shown, since addEntries calls addSeparator for this kind. A name is
    // needed only where the separator is to be found again.
    return {EntryKind::Separator, name, "-", "", start, ""};
}

MenuEntry submenu(const char *name, const char *caption, std::vector<MenuEntry> items)
{
    MenuEntry entry{EntryKind::Submenu, name, caption};
    entry.items = std::move(items);
    return entry;
}

struct TopMenu {
    const char *name;
    const char *caption;
    std::vector<MenuEntry> items;
    // Hides the menu's title in the menu bar only. The menu is still built in full, with its gates
    // and connections, and can be fetched with mdiMenu::menu and shown as a popup.
    bool hidden = false; // a popup that other windows show
};

// Built on the first call and kept for the whole run; the order of the entries is the order on
// screen. A name serves both as the action's object name and as the default command key, so a name
// used twice would make menuItem return just one of the two and let both items run one command.
// Captions are read as UTF-8.
const std::vector<TopMenu> &menuTree()
{
    static const std::vector<TopMenu> tree = {
        {"mnuBaza",
         "&Baza",
         {
             item("mnuBazaOtworz", "&Otwórz..."),
             item("mnuNarzOdtworz", "&Otwórz kopię..."),
             separator(),
             item("mnuNarzArchiw", "Utwórz &kopię..."),
             item("mnuNarzZapisz", "Zapisz &jako..."),
             separator(),
             item("mnuNarzDefrag", "&Defragmentuj..."),
             item("mnuNarzNapraw", "&Napraw..."),
             separator(),
             item("mnuNarzKreator", "&Strukton..."),
             item("mnuNarzImport", "&Importuj..."),
             separator(),
             item("mnuBazaLista", "Podręczna &lista baz"),
             separator(),
             item("mnuBazaDrukuj", "&Drukuj...", "Ctrl+P"),
             submenu("mnuBazaUstaw", "&Ustaw",
                     {
                         item("mnuBazaUstawDruk", "&Drukarkę..."),
                         item("mnuBazaUstawMarg", "&Marginesy..."),
                         item("mnuBazaUstawStyl", "&Styl raportu..."),
                     }),
             separator(),
             item("mnuBazaZab", "&Właściwości"),
             item("mnuBazaNazwa", "Dane &firmy"),
             separator(),
             item("mnuBazaUzyt", "&Użytkownicy"),
             item("mnuNarzZmienUzyt", "Zmień &użytkownika", "Ctrl+U"),
             separator(),
             item("mnuZakoncz", "&Zakończ"),
         }},
        {"mnuEdycja",
         "&Edycja",
         {
             item("mnuEdycjaWytnij", "Wyt&nij", "Ctrl+X"),
             item("mnuEdycjaKopiuj", "&Kopiuj", "Ctrl+C"),
             item("mnuEdycjaWklej", "Wkl&ej", "Ctrl+V"),
             separator(),
             item("mnuKarZnajdz", "&Znajdź", "Ctrl+Z", Start::Disabled),
             item("mnuKarFiltr", "&Filtr", "Ctrl+F", Start::Disabled),
             separator(),
             item("mnuEdycjaZaznaczWiersze", "&Zaznacz wiersze", "Ctrl+A", Start::Disabled),
             item("mnuEdycjaKopiujWiersze", "Kopiuj &wiersze", "Ctrl+W", Start::Disabled),
             inert("mnuEdycjaKopiujAdres", "Kopiu dane adresowe", Start::Hidden),
         }},
        {"mnuKartoteka",
         "&Kartoteka",
         {
             item("mnuKarDokum", "Dokumenty &sprzedaży", "Ctrl+D"),
             item("mnuKarPozycje", "&Pozycje dokumentów sprzedaży"),
             separator(),
             item("mnuKarDokZak", "Dokumenty &zakupu", "Ctrl+O"),
             item("mnuKarPozZak", "Pozycje &dokumentów zakupu"),
             separator(),
             item("mnuKarBilans", "&Bilans sprzedaż - zakupy", "Ctrl+E"),
             item("mnuKarWykres", "&Zestawienia roczne", "Ctrl+I"),
             separator(),
             checked(item("mnuKarSumuj", "&Sumuj", "Ctrl+S", Start::Disabled)),
             item("mnuKarRozlicz", "&Rozlicz", "Ctrl+R", Start::Disabled),
         }},
        {"mnuSlownik",
         "&Słownik",
         {
             item("mnuSloKontrah", "&Kontrahenci", "Ctrl+K"),
             item("mnuSloProdukty", "&Produkty", "Ctrl+T"),
             separator(),
             item("mnuSloSymKlas", "&Symbole klasyfikacji"),
             separator(),
             item("mnuSloGrupyKon", "&Grupy kontrahentów"),
             item("mnuSloGrupyPro", "Gr&upy produktów"),
             item("mnuSloGrupyRab", "Grupy &rabatowe"),
             item("mnuSloNazKlas", "&Nazwy klasyf&ikacji"),
             separator(),
             item("mnuSloJednostki", "&Jednostki miary"),
             item("mnuSloStawkiVAT", "Stawki podatku &VAT"),
             separator(),
             item("mnuSloKomorki", "Działy &firmy"),
             item("mnuSloRachBank", "&Rachunki bankowe"),
             separator(),
             item("mnuSloWaluty", "&Waluty"),
             item("mnuSloFormyPlat", "&Formy płatności"),
             item("mnuSloTerPlat", "&Terminy płatności"),
             separator(),
             item("mnuSloStopki", "Stopki dokumentów sprzedaży"),
             item("mnuSloWyrSprz", "&Wyróżniki księgowe sprzedaży"),
             separator(),
             item("mnuSloDokZak", "&Dokumenty zakupu"),
             item("mnuSloWyrZak", "&Wyróżniki księgowe zakupu #1"),
             item("mnuSloWyrZak2", "&Wyróżniki księgowe zakupu #2"),
             separator(),
             item("mnuSloOkresy", "&Okresy obliczeniowe"),
         }},
        {"mnuParametry",
         "&Narzędzia",
         {
             item("mnuParPakiet", "&Parametry programu..."),
             item("mnuParRejestr", "Parametry &rejestru..."),
             separator(),
             item("mnuNarzKreRejSp", "Kreator rejestrów &sprzedaży..."),
             item("mnuNarzKreRejZak", "Kreator rejestrów &zakupów..."),
             item("mnuNarzKreCeny", "Kreator zmiany &cen produktów..."),
             item("mnuNarzKreVAT", "Kreator zmiany stawek podatku VAT..."),
             separator(),
             item("mnuNarzZamMies", "&Zamknięcie miesiąca..."),
             separator("mnuSep53", Start::Hidden),
             inert("mnuNarzRepUtworz", "Utwórz replikę bazy...", Start::Hidden),
             inert("mnuNarzRepWczytaj", "Wczytaj dane z repliki...", Start::Hidden),
             separator(),
             item("mnuNarzWersja", "Aktualizuj program..."),
             separator("mnuSep58", Start::Hidden),
             item("mnuNarzSeyjneKW", "Wystaw KW do wszystkich dokumentów zakupu", "", Start::Hidden),
         }},
        {"mnuRaport",
         "&Raport",
         {
             item("mnuRapSprzDok", "&Sprzedaż wg dokumentów"),
             item("mnuRapSprzKon", "Sprzedaż wg k&ontrahentów"),
             item("mnuRapSprzPro", "Sprzedaż wg &produktów"),
             item("mnuRapSprzWyr", "Sprzedaż wg &wyróżników"),
             separator(),
             item("mnuRapZakDok", "&Zakupy wg dokumentów"),
             item("mnuRapZakKon", "Zakupy wg &kontrahentów"),
             item("mnuRapZakWyr", "Zakupy wg &wyróżników"),
             separator(),
             item("mnuRapSumKon", "Sumaryczne zestawienie sprzedaży wg kontrahentów"),
             item("mnuRapSumPro", "Sumaryczne zestawienie sprzedaży wg produktów"),
             separator(),
             item("mnuRapSumZakKon", "Sumaryczne zestawienie zakupów wg kontrahentów"),
             separator(),
             item("mnuRapSprzNar", "Sprzedaż &miesięcznie"),
             item("mnuRapZakNar", "Zakupy miesięcznie"),
             separator(),
             item("mnuRapNota", "&Nota księgowa sprzedaży"),
             item("mnuRapNotaZak", "Nota księgowa zakupów"),
         }},
        {"mnuOkno",
         "&Okno",
         {
             item("mnuOknoKaskada", "&Kaskada"),
             item("mnuOknoPoziomo", "&Podziel poziomo"),
             item("mnuOknoPionowo", "Podziel pio&nowo"),
             item("mnuOknoUporzadkuj", "&Uporządkuj ikony"),
         }},
        {"mnuPomoc",
         "&Pomoc",
         {
             item("mnuPomocSpis", "&Spis treści"),
             item("mnuPomocIndeks", "&Indeks"),
             separator(),
             item("mnuPomocPodrecznik", "&Podręcznik użytkownika (pdf)"),
             separator(),
             item("mnuPomocInternet", "S&trona internetowa programu"),
             item("mnuPomocPytanie", "Mam pytanie... (E-Mail)"),
             separator(),
             item("mnuPomocOprog", "&O programie"),
         }},
        {"mnuRSlownik",
         "RSlownik",
         {
             submenu("mnuRSPrzenies", "Przenieś do rejestru", {item("mnuRSRejestr", "(brak)")}),
             separator("mnuRSSep8"),
             item("mnuRSNowy", "&Nowy"),
             item("mnuRSPopraw", "&Popraw"),
             item("mnuRSUsun", "&Usuń"),
             separator("mnuRSSep1"),
             runs("mnuRSDrukuj", "&Drukuj...", "mnuBazaDrukuj"),
             separator("mnuRSSep2"),
             runs("mnuRSZnajdz", "&Znajdź...", "mnuKarZnajdz"),
             runs("mnuRSFiltr", "&Filtr...", "mnuKarFiltr"),
             separator("mnuRSSep3"),
             checked(runs("mnuRSSumuj", "&Sumuj", "mnuKarSumuj")),
             separator("mnuRSSep4"),
             runs("mnuRSRozlicz", "Rozlicz...", "mnuKarRozlicz"),
             separator("mnuRSSep5"),
             item("mnuRSZaznacz", "Zaznacz &wiersze"),
             item("mnuRSKopiuj", "&Kopiuj wiersze"),
             separator("mnuRSSep6"),
             item("mnuRSZapisz", "Zapisz ustawienia..."),
         },
         true},
        {"mnuWykres",
         "Wykres",
         {
             checked(item("mnuWykresTytul", "Tytuł")),
             checked(item("mnuWykresOsie", "Opisy osi")),
             checked(item("mnuWykresLegenda", "Legenda")),
             separator("mnuWykSep2"),
             item("mnuWykresKopiuj", "Kopiuj do schowka"),
         },
         true},
        {"mnuWykresGrid",
         "WykresGrid",
         {
             runs("mnuWykresGridDrukuj", "Drukuj...", "mnuBazaDrukuj"),
             separator("mnuWykGridSep1"),
             item("mnuWykresGridZaznacz", "Zaznacz &wiersze"),
             item("mnuWykresGridKopiuj", "&Kopiuj wiersze"),
         },
         true},
        {"mnuZrodlo",
         "Zrodlo",
         {
             item("mnuZrodloNowy", "Dodaj..."),
             item("mnuZrodloUsun", "Usuń"),
             separator("mnuSepZrodlo1"),
             inert("mnuZrodloWklej", "Wklej ze schowka", Start::Disabled),
             separator("mnuSepZrodlo2"),
             item("mnuZrodloNazwa", "Zmień nazwę"),
             item("mnuZrodloPlik", "Zmień łącze"),
         },
         true},
    };
    return tree;
}

struct ToolButton {
    const char *key; // empty: a separator
    // Also the key by which a click finds its command and MenuDrukujEnable finds the print button.
    // Two buttons with the same tooltip would both run the command of the first, and a reworded
    // "Drukuj..." must be changed in MenuDrukujEnable too.
    const char *tooltip;
    QStyle::StandardPixmap picture;
    const char *command;
    bool checkable = false;
};

// The command names are those of menu items, so a button shares the gate of its item. "Sprzedaż",
// for example, runs "mnuKarDokum" and becomes usable together with that item.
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
    // A top menu's name, such as "mnuKartoteka", switches the whole menu, because buildMenus gives
    // that name to the menu's own action. "mnuBaza" is not listed as a whole: its entries for
    // opening a database and for leaving the program have to work without one.
    static const QStringList items = {
        "mnuNarzOdtworz", "mnuNarzArchiw",    "mnuNarzZapisz",    "mnuNarzDefrag", "mnuNarzNapraw",
        "mnuNarzImport",  "mnuBazaDrukuj",    "mnuBazaUstawStyl", "mnuBazaZab",    "mnuBazaNazwa",
        "mnuBazaUzyt",    "mnuNarzZmienUzyt", "mnuKartoteka",     "mnuSlownik",    "mnuParametry",
        "mnuRaport",      "mnuNarzKreRejSp",  "mnuNarzKreRejZak", "mnuParRejestr",
    };
    return items;
}

// Created on the first call, so a subsystem can register its command before the main window
// exists; joinGate then finds it when the menus are built.
QHash<QString, std::function<void()>> &commands()
{
    static QHash<QString, std::function<void()>> registered;
    return registered;
}

// The commands the frame carries out itself; the other subsystems register the rest.
const QHash<QString, std::function<void()>> &ownCommands()
{
    // A command registered under one of these names takes precedence, because runCommand looks in
    // commands() first, and removing it brings the entry here back. The edit commands ask for the
    // focused widget when they run, not when the menu is built.
    static const QHash<QString, std::function<void()>> own = {
        {"mnuZakoncz",
         [] {
             if (mdiMenu *window = mdiMenu::instance())
                 window->close();
         }},
        {"mnuEdycjaWytnij", [] { cutText(QApplication::focusWidget()); }},
        {"mnuEdycjaKopiuj", [] { copyText(QApplication::focusWidget()); }},
        {"mnuEdycjaWklej", [] { pasteText(QApplication::focusWidget()); }},
        {"mnuBazaUstawDruk", [] { PrinterSetUp(mdiMenu::instance()); }},
        {"mnuNarzWersja", [] { UpdaterStart(); }},
        {"mnuOknoKaskada", [] { arrangeWindows(WindowArrangement::Cascade); }},
        {"mnuOknoPoziomo", [] { arrangeWindows(WindowArrangement::Horizontal); }},
        {"mnuOknoPionowo", [] { arrangeWindows(WindowArrangement::Vertical); }},
        {"mnuOknoUporzadkuj", [] { arrangeWindows(WindowArrangement::Icons); }},
        {"mnuPomocSpis", [] { HelpContents(); }},
        {"mnuPomocIndeks", [] { HelpIndex(); }},
        {"mnuPomocPodrecznik", [] { HelpManual(); }},
        {"mnuPomocInternet", [] { HelpWebPage(); }},
        {"mnuPomocPytanie", [] { PytanieWyslij(); }},
        {"mnuPomocOprog", [] { AboutShow(); }},
    };
    return own;
}

bool hasCommand(const QString &command)
{
    return commands().contains(command) || ownCommands().contains(command);
}

QString gateName(const QString &command)
{
    // The prefix keeps the group's object name apart from the action's: the gate of "mnuKarSumuj"
    // is called "gate:mnuKarSumuj".
    return "gate:" + command;
}

// Puts the action into its command's group (none for an item without a command).
void joinGate(QWidget *owner, QAction *action, const QString &command)
{
    if (command.isEmpty())
        return;
    // The menus and the toolbar both pass the main window as owner, so the second action with the
    // same command finds the group made for the first. openGate searches the window's direct
    // children in the same way, so a group with another parent would not be found there.
    auto *gate = owner->findChild<QActionGroup *>(gateName(command), Qt::FindDirectChildrenOnly);
    if (!gate) {
        gate = new QActionGroup(owner);
        gate->setObjectName(gateName(command));
        // A new group is exclusive by default, and then checking one of the "Sumuj" actions would
        // uncheck the others. The gate shares only the enabled state; it does not keep the check
        // marks alike.
        gate->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
        // Commands registered before the window was built are counted here, since openGate had no
        // window to act on at that time.
        gate->setEnabled(hasCommand(command));
    }
    gate->addAction(action);
}

// Sets the gate to match the present registrations, so it also closes the gate when a command has
// been removed. Without a window there is nothing to do.
void openGate(const QString &command)
{
    mdiMenu *window = mdiMenu::instance();
    if (!window)
        return;
    if (auto *gate = window->findChild<QActionGroup *>(gateName(command), Qt::FindDirectChildrenOnly))
        gate->setEnabled(hasCommand(command));
}

void setEnabledIfPresent(QAction *action, bool enabled)
{
    if (action)
        action->setEnabled(enabled);
}

void addEntries(mdiMenu *window, QMenu *menu, const std::vector<MenuEntry> &entries)
{
    for (const MenuEntry &entry : entries) {
        const QString name = QString::fromLatin1(entry.name);
        const QString caption = QString::fromUtf8(entry.caption);
        QAction *action = nullptr;
        switch (entry.kind) {
        case EntryKind::Separator:
            action = menu->addSeparator();
            break;
        case EntryKind::Submenu: {
            QMenu *sub = menu->addMenu(caption);
            sub->setObjectName(name);
            // The name and start state set after the switch thus go to the action that opens the
            // submenu.
            action = sub->menuAction();
            addEntries(window, sub, entry.items);
            break;
        }
        case EntryKind::Item: {
            action = menu->addAction(caption);
            // An empty text gives an empty key sequence, which means no shortcut.
            action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
            action->setCheckable(entry.checkable);
            // Three cases: "mnuBazaOtworz" has a null command and runs its own name, "mnuRSZnajdz"
            // runs "mnuKarZnajdz", and "mnuZrodloWklej" has "" and gets neither a gate nor a
            // connection.
            const QString command = entry.command ? QString::fromLatin1(entry.command) : name;
            joinGate(window, action, command);
            // Only the command's name is captured and the function is looked up at the click, so a
            // command registered or replaced later takes effect without reconnecting.
            if (!command.isEmpty())
                QObject::connect(action, &QAction::triggered, window, [command] { runCommand(command); });
            break;
        }
        }
        action->setObjectName(name);
        // Sets the action's own state, separate from the gate. An item such as "mnuKarZnajdz"
        // therefore stays disabled after its command is registered, until the program enables it.
        if (entry.start == Start::Disabled)
            action->setEnabled(false);
        else if (entry.start == Start::Hidden)
            action->setVisible(false);
    }
}

} // namespace

void mdiMenu::buildMenus()
{
    controls::installMenuItemNames();
    controls::installWindowRoles();
    controls::installComboNames();
    controls::keepWindowsOnScreen();
    menuBar()->setObjectName("mnuMain");
    for (const TopMenu &top : menuTree()) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(top.caption));
        menu->setObjectName(top.name);
        // The menu and its action carry the same name. The lookups tell them apart by type: menu()
        // returns the QMenu and menuItem() the action, which MenuDostep needs in order to switch a
        // whole menu.
        menu->menuAction()->setObjectName(top.name);
        menu->menuAction()->setVisible(!top.hidden);
        addEntries(this, menu, top.items);
    }
    // These lookups need the menus built by the loop above. aboutToShow comes before each opening,
    // so the rules and the window list work from the state at that moment.
    connect(menu("mnuEdycja"), &QMenu::aboutToShow, this, [this] { EdycjaMenuRule(*this); });
    connect(menu("mnuParametry"), &QMenu::aboutToShow, this, [this] { NarzedziaMenuRule(*this); });
    connect(menu("mnuOkno"), &QMenu::aboutToShow, this, [this] { windowListFill(*menu("mnuOkno"), *area()); });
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
        // An empty key marks a separator, which gets no name, gate or connection.
        if (key.isEmpty()) {
            toolMenu_->addSeparator();
            continue;
        }
        const QString tooltip = QString::fromUtf8(button.tooltip);
        QAction *action = toolMenu_->addAction(controls::toolPicture(button.picture, this), tooltip);
        action->setObjectName("tool" + key);
        // The object name carries the prefix "tool", as in "toolFiltr", while the data holds the
        // bare key.
        action->setData(key);
        action->setToolTip(tooltip);
        action->setCheckable(button.checkable);
        joinGate(this, action, QString::fromLatin1(button.command));
        // The tooltip is read at the click and has to equal a table row's text exactly, so
        // changing it at run time would cut the button off from its command.
        connect(action, &QAction::triggered, this, [this, action] { toolButtonClicked(action->toolTip()); });
    }
}

QAction *mdiMenu::menuItem(const QString &name) const
{
    // Searches the whole tree below the window, so entries of submenus and hidden popups are found
    // too. Gives null for an unknown name, which callers have to expect.
    return findChild<QAction *>(name);
}

QMenu *mdiMenu::menu(const QString &name) const
{
    return findChild<QMenu *>(name);
}

// Returns a list because tooltips are not forced to be unique; it is empty when none matches. The
// comparison is exact, so "Drukuj" does not find "Drukuj...".
QList<QAction *> mdiMenu::toolButtons(const QString &tooltip) const
{
    QList<QAction *> found;
    for (QAction *action : toolMenu_->actions())
        if (!action->isSeparator() && action->toolTip() == tooltip)
            found.append(action);
    return found;
}

// An empty function removes the registration. If the frame has a command of its own under that
// name, the item stays usable and runs that one again.
void setCommand(const QString &itemName, std::function<void()> command)
{
    if (command)
        commands().insert(itemName, std::move(command));
    else
        commands().remove(itemName);
    // Has to follow the change above, because the gate is set from what is registered at this
    // moment.
    openGate(itemName);
}

bool runCommand(const QString &itemName)
{
    auto command = commands().constFind(itemName);
    // The frame's own command is tried only when nothing is registered. False means that neither
    // table knows the name and nothing was run; an exception from the command itself passes to the
    // caller.
    if (command == commands().constEnd()) {
        command = ownCommands().constFind(itemName);
        if (command == ownCommands().constEnd())
            return false;
    }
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

// Switches what depends on an open database: the listed items and menus, the toolbar and the four
// boxes of the window. It sets the actions' own state only, so an item whose command is not
// registered stays disabled even after true.
void MenuDostep(bool enabled)
{
    mdiMenu *window = mdiMenu::instance();
    if (!window)
        return;
    for (const QString &name : databaseItems())
        setEnabledIfPresent(window->menuItem(name), enabled);
    // Takes in the print button, and the item list above holds "mnuBazaDrukuj", so true enables
    // printing as well. A caller that wants printing off has to call MenuDrukujEnable(false)
    // afterwards.
    for (QAction *action : window->toolMenu()->actions())
        action->setEnabled(enabled);
    // The loop's braced list needs a single element type, so the pointers are cast to their common
    // base.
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
    // View-only access turns a request for true into false, but user level "P+W" is tested last
    // and wins over both. At that level even MenuDrukujEnable(false) on a view-only database
    // leaves printing enabled.
    bool effective = enabled && !link.viewOnly();
    if (link.userLevel() == "P+W")
        effective = true;
    // The two menu items and the button have separate states of their own although they share one
    // gate, so they are set one by one to stay in step.
    setEnabledIfPresent(window->menuItem("mnuBazaDrukuj"), effective);
    setEnabledIfPresent(window->menuItem("mnuRSDrukuj"), effective);
    for (QAction *button : window->toolButtons("Drukuj..."))
        button->setEnabled(effective);
}

} // namespace shell
