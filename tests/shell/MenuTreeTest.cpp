// The main window's menus, popups and toolbar as the program has them, the commands that need a
// database, and items that wait disabled for their commands.
#include "MainFixture.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// One line per entry: name | caption | shortcut | state, nested entries indented.
QString describe(const QAction *action, int depth)
{
    // A separator gets a dash in place of its text. Without a name, one at depth 1 comes out as
    // two spaces of indent followed by an empty name, the bar and the dash.
    QStringList parts = {action->objectName(), action->isSeparator() ? "-" : action->text()};
    QStringList state;
    // Hidden takes precedence: an item that is both hidden and disabled is listed as hidden alone.
    if (!action->isVisible())
        state << "hidden";
    else if (!action->isEnabled())
        state << "off";
    // Added to whatever is there already, so a disabled item with a check mark reads off check, as
    // mnuKarSumuj does.
    if (action->isCheckable())
        state << "check";
    // PortableText gives the same text, such as Ctrl+P, whatever the platform or language, so the
    // expected lines can be fixed strings.
    const QString shortcut = action->shortcut().toString(QKeySequence::PortableText);
    // An item with a state but no shortcut gets an empty third column, so that the state stays in
    // the fourth: mnuSep53 gives its name, the dash, an empty column and hidden.
    if (!shortcut.isEmpty() || !state.isEmpty())
        parts << shortcut;
    if (!state.isEmpty())
        parts << state.join(' ');
    return QString(depth * 2, ' ') + parts.join(" | ");
}

// Goes depth first, an entry before its submenu, which is the order of menuLines. Lines are
// appended, so the caller starts with an empty list.
void walk(const QList<QAction *> &actions, int depth, QStringList &lines)
{
    // Takes the actions in menu order, so a moved item makes the comparison fail just as a missing
    // one does.
    for (const QAction *action : actions) {
        lines << describe(action, depth);
        if (action->menu())
            walk(action->menu()->actions(), depth + 1, lines);
    }
}

// The menu bar as a user reads it, the popups included.
const QStringList menuLines = {
    "mnuBaza | &Baza",
    "  mnuBazaOtworz | &Otwórz...",
    "  mnuNarzOdtworz | &Otwórz kopię...",
    "   | -",
    "  mnuNarzArchiw | Utwórz &kopię...",
    "  mnuNarzZapisz | Zapisz &jako...",
    "   | -",
    "  mnuNarzDefrag | &Defragmentuj...",
    "  mnuNarzNapraw | &Napraw...",
    "   | -",
    "  mnuNarzKreator | &Strukton...",
    "  mnuNarzImport | &Importuj...",
    "   | -",
    "  mnuBazaLista | Podręczna &lista baz",
    "   | -",
    "  mnuBazaDrukuj | &Drukuj... | Ctrl+P",
    "  mnuBazaUstaw | &Ustaw",
    "    mnuBazaUstawDruk | &Drukarkę...",
    "    mnuBazaUstawMarg | &Marginesy...",
    "    mnuBazaUstawStyl | &Styl raportu...",
    "   | -",
    "  mnuBazaZab | &Właściwości",
    "  mnuBazaNazwa | Dane &firmy",
    "   | -",
    "  mnuBazaUzyt | &Użytkownicy",
    "  mnuNarzZmienUzyt | Zmień &użytkownika | Ctrl+U",
    "   | -",
    "  mnuZakoncz | &Zakończ",
    "mnuEdycja | &Edycja",
    "  mnuEdycjaWytnij | Wyt&nij | Ctrl+X",
    "  mnuEdycjaKopiuj | &Kopiuj | Ctrl+C",
    "  mnuEdycjaWklej | Wkl&ej | Ctrl+V",
    "   | -",
    "  mnuKarZnajdz | &Znajdź | Ctrl+Z | off",
    "  mnuKarFiltr | &Filtr | Ctrl+F | off",
    "   | -",
    "  mnuEdycjaZaznaczWiersze | &Zaznacz wiersze | Ctrl+A | off",
    "  mnuEdycjaKopiujWiersze | Kopiuj &wiersze | Ctrl+W | off",
    "  mnuEdycjaKopiujAdres | Kopiu dane adresowe |  | hidden",
    "mnuKartoteka | &Kartoteka",
    "  mnuKarDokum | Dokumenty &sprzedaży | Ctrl+D",
    "  mnuKarPozycje | &Pozycje dokumentów sprzedaży",
    "   | -",
    "  mnuKarDokZak | Dokumenty &zakupu | Ctrl+O",
    "  mnuKarPozZak | Pozycje &dokumentów zakupu",
    "   | -",
    "  mnuKarBilans | &Bilans sprzedaż - zakupy | Ctrl+E",
    "  mnuKarWykres | &Zestawienia roczne | Ctrl+I",
    "   | -",
    "  mnuKarSumuj | &Sumuj | Ctrl+S | off check",
    "  mnuKarRozlicz | &Rozlicz | Ctrl+R | off",
    "mnuSlownik | &Słownik",
    "  mnuSloKontrah | &Kontrahenci | Ctrl+K",
    "  mnuSloProdukty | &Produkty | Ctrl+T",
    "   | -",
    "  mnuSloSymKlas | &Symbole klasyfikacji",
    "   | -",
    "  mnuSloGrupyKon | &Grupy kontrahentów",
    "  mnuSloGrupyPro | Gr&upy produktów",
    "  mnuSloGrupyRab | Grupy &rabatowe",
    "  mnuSloNazKlas | &Nazwy klasyf&ikacji",
    "   | -",
    "  mnuSloJednostki | &Jednostki miary",
    "  mnuSloStawkiVAT | Stawki podatku &VAT",
    "   | -",
    "  mnuSloKomorki | Działy &firmy",
    "  mnuSloRachBank | &Rachunki bankowe",
    "   | -",
    "  mnuSloWaluty | &Waluty",
    "  mnuSloFormyPlat | &Formy płatności",
    "  mnuSloTerPlat | &Terminy płatności",
    "   | -",
    "  mnuSloStopki | Stopki dokumentów sprzedaży",
    "  mnuSloWyrSprz | &Wyróżniki księgowe sprzedaży",
    "   | -",
    "  mnuSloDokZak | &Dokumenty zakupu",
    "  mnuSloWyrZak | &Wyróżniki księgowe zakupu #1",
    "  mnuSloWyrZak2 | &Wyróżniki księgowe zakupu #2",
    "   | -",
    "  mnuSloOkresy | &Okresy obliczeniowe",
    "mnuParametry | &Narzędzia",
    "  mnuParPakiet | &Parametry programu...",
    "  mnuParRejestr | Parametry &rejestru...",
    "   | -",
    "  mnuNarzKreRejSp | Kreator rejestrów &sprzedaży...",
    "  mnuNarzKreRejZak | Kreator rejestrów &zakupów...",
    "  mnuNarzKreCeny | Kreator zmiany &cen produktów...",
    "  mnuNarzKreVAT | Kreator zmiany stawek podatku VAT...",
    "   | -",
    "  mnuNarzZamMies | &Zamknięcie miesiąca...",
    "  mnuSep53 | - |  | hidden",
    "  mnuNarzRepUtworz | Utwórz replikę bazy... |  | hidden",
    "  mnuNarzRepWczytaj | Wczytaj dane z repliki... |  | hidden",
    "   | -",
    "  mnuNarzWersja | Aktualizuj program...",
    "  mnuSep58 | - |  | hidden",
    "  mnuNarzSeyjneKW | Wystaw KW do wszystkich dokumentów zakupu |  | hidden",
    "mnuRaport | &Raport",
    "  mnuRapSprzDok | &Sprzedaż wg dokumentów",
    "  mnuRapSprzKon | Sprzedaż wg k&ontrahentów",
    "  mnuRapSprzPro | Sprzedaż wg &produktów",
    "  mnuRapSprzWyr | Sprzedaż wg &wyróżników",
    "   | -",
    "  mnuRapZakDok | &Zakupy wg dokumentów",
    "  mnuRapZakKon | Zakupy wg &kontrahentów",
    "  mnuRapZakWyr | Zakupy wg &wyróżników",
    "   | -",
    "  mnuRapSumKon | Sumaryczne zestawienie sprzedaży wg kontrahentów",
    "  mnuRapSumPro | Sumaryczne zestawienie sprzedaży wg produktów",
    "   | -",
    "  mnuRapSumZakKon | Sumaryczne zestawienie zakupów wg kontrahentów",
    "   | -",
    "  mnuRapSprzNar | Sprzedaż &miesięcznie",
    "  mnuRapZakNar | Zakupy miesięcznie",
    "   | -",
    "  mnuRapNota | &Nota księgowa sprzedaży",
    "  mnuRapNotaZak | Nota księgowa zakupów",
    "mnuOkno | &Okno",
    "  mnuOknoKaskada | &Kaskada",
    "  mnuOknoPoziomo | &Podziel poziomo",
    "  mnuOknoPionowo | Podziel pio&nowo",
    "  mnuOknoUporzadkuj | &Uporządkuj ikony",
    "mnuPomoc | &Pomoc",
    "  mnuPomocSpis | &Spis treści",
    "  mnuPomocIndeks | &Indeks",
    "   | -",
    "  mnuPomocPodrecznik | &Podręcznik użytkownika (pdf)",
    "   | -",
    "  mnuPomocInternet | S&trona internetowa programu",
    "  mnuPomocPytanie | Mam pytanie... (E-Mail)",
    "   | -",
    "  mnuPomocOprog | &O programie",
    "mnuRSlownik | RSlownik |  | hidden",
    "  mnuRSPrzenies | Przenieś do rejestru",
    "    mnuRSRejestr | (brak)",
    "  mnuRSSep8 | -",
    "  mnuRSNowy | &Nowy",
    "  mnuRSPopraw | &Popraw",
    "  mnuRSUsun | &Usuń",
    "  mnuRSSep1 | -",
    "  mnuRSDrukuj | &Drukuj...",
    "  mnuRSSep2 | -",
    "  mnuRSZnajdz | &Znajdź...",
    "  mnuRSFiltr | &Filtr...",
    "  mnuRSSep3 | -",
    "  mnuRSSumuj | &Sumuj |  | check",
    "  mnuRSSep4 | -",
    "  mnuRSRozlicz | Rozlicz...",
    "  mnuRSSep5 | -",
    "  mnuRSZaznacz | Zaznacz &wiersze",
    "  mnuRSKopiuj | &Kopiuj wiersze",
    "  mnuRSSep6 | -",
    "  mnuRSZapisz | Zapisz ustawienia...",
    "mnuWykres | Wykres |  | hidden",
    "  mnuWykresTytul | Tytuł |  | check",
    "  mnuWykresOsie | Opisy osi |  | check",
    "  mnuWykresLegenda | Legenda |  | check",
    "  mnuWykSep2 | -",
    "  mnuWykresKopiuj | Kopiuj do schowka",
    "mnuWykresGrid | WykresGrid |  | hidden",
    "  mnuWykresGridDrukuj | Drukuj...",
    "  mnuWykGridSep1 | -",
    "  mnuWykresGridZaznacz | Zaznacz &wiersze",
    "  mnuWykresGridKopiuj | &Kopiuj wiersze",
    "mnuZrodlo | Zrodlo |  | hidden",
    "  mnuZrodloNowy | Dodaj...",
    "  mnuZrodloUsun | Usuń",
    "  mnuSepZrodlo1 | -",
    "  mnuZrodloWklej | Wklej ze schowka |  | off",
    "  mnuSepZrodlo2 | -",
    "  mnuZrodloNazwa | Zmień nazwę",
    "  mnuZrodloPlik | Zmień łącze",
};

// Key | tooltip, "-" for a separator; the sum button has two states.
const QStringList toolbarLines = {
    "Sprzedaż | Dokumenty sprzedaży",
    "Zakupy | Dokumenty zakupu",
    "-",
    "Drukuj | Drukuj...",
    "-",
    "Kontrahenci | Kontrahenci",
    "Produkty | Produkty",
    "-",
    "Bilans | Bilans",
    "Wykresy | Zestawienia roczne",
    "-",
    "Sumuj | Sumuj | check",
    "Filtr | Filtr...",
};

// The items MenuDostep switches, and every toolbar button.
const QStringList databaseItems = {
    "mnuNarzOdtworz", "mnuNarzArchiw",    "mnuNarzZapisz",    "mnuNarzDefrag", "mnuNarzNapraw",
    "mnuNarzImport",  "mnuBazaDrukuj",    "mnuBazaUstawStyl", "mnuBazaZab",    "mnuBazaNazwa",
    "mnuBazaUzyt",    "mnuNarzZmienUzyt", "mnuKartoteka",     "mnuSlownik",    "mnuParametry",
    "mnuRaport",      "mnuNarzKreRejSp",  "mnuNarzKreRejZak", "mnuParRejestr",
};

} // namespace

// These tests build the bare window instead of going through start(), so that they can look at the
// items before commands or a database have changed them.
class MenuTreeTest : public MainWindowTest {
protected:
    shell::mdiMenu &create()
    {
        // Stored in the fixture's own pointer, so the window lives until it is replaced or the
        // fixture goes, and the helpers below search this one.
        window = std::make_unique<shell::mdiMenu>();
        return *window;
    }
    // Every named item's command registered, as in the whole program.
    void wireEverything()
    {
        // Collects names from the whole tree below the window, nested menus and popups included.
        // Toolbar buttons are left out by their prefix: they run the command of a menu item and
        // need none of their own.
        QStringList names;
        for (const QAction *action : window->findChildren<QAction *>())
            if (!action->objectName().isEmpty() && !action->objectName().startsWith("tool"))
                names << action->objectName();
        // More than one action can carry a name, while a command is registered by name, so once is
        // enough.
        names.removeDuplicates();
        // Quitting is left to the frame itself. The item is enabled without a registered command,
        // as the test of the waiting items checks.
        names.removeOne("mnuZakoncz");
        recordCommands(names);
    }
    // Every named item and box of the window with whether it is enabled.
    QMap<QString, bool> states() const
    {
        // Keyed by object name: if two objects share a name, the one found last decides. Unnamed
        // actions are skipped, since they could not be told apart.
        QMap<QString, bool> result;
        for (const QAction *action : window->findChildren<QAction *>())
            if (!action->objectName().isEmpty())
                result[action->objectName()] = action->isEnabled();
        // The boxes are widgets and not actions, so they need a search of their own to be covered
        // by the comparison.
        for (const QWidget *box : window->findChildren<shell::ValueCombo *>())
            result[box->objectName()] = box->isEnabled();
        return result;
    }
};

TEST_F(MenuTreeTest, MenusAndPopupsHoldTheItemsOfTheProgram)
{
    shell::mdiMenu &main = create();
    // Without commands the items would be listed as off. After this, an off in the expected lines
    // means that the item starts disabled for a reason of its own.
    wireEverything();
    QStringList lines;
    walk(main.menuBar()->actions(), 0, lines);
    // As text, so that a failure shows the lines that differ.
    EXPECT_EQ(lines.join('\n').toStdString(), menuLines.join('\n').toStdString());

    QStringList buttons;
    // Separators become a single dash, as in toolbarLines, so the grouping of the buttons is
    // compared as well.
    for (const QAction *button : main.toolMenu()->actions()) {
        if (button->isSeparator()) {
            buttons << "-";
            continue;
        }
        // The key comes from the action's data and the caption from its tooltip. The sum button
        // thus reads Sumuj, Sumuj, check.
        buttons << button->data().toString() + " | " + button->toolTip() + (button->isCheckable() ? " | check" : "");
    }
    EXPECT_EQ(buttons.join('\n').toStdString(), toolbarLines.join('\n').toStdString());
    // The popups are found by their names.
    for (const QString popup : {"mnuRSlownik", "mnuWykres", "mnuWykresGrid", "mnuZrodlo"})
        EXPECT_NE(main.menu(popup), nullptr) << popup.toStdString();
}

// An item shows enabled when two things hold: it has been switched on and its command is
// registered. The steps below change one of the two at a time.
TEST_F(MenuTreeTest, ItemsWaitDisabledForTheirCommands)
{
    shell::mdiMenu &main = create();
    QAction *sales = main.menuItem("mnuKarDokum");
    // The button is found by its tooltip and follows the command of the menu item, so the two are
    // checked side by side.
    QAction *salesButton = main.toolButtons("Dokumenty sprzedaży").at(0);
    QAction *find = main.menuItem("mnuKarZnajdz");
    QAction *popupFind = main.menuItem("mnuRSZnajdz");
    // Nothing is registered yet, so both the item and its button are off from the start.
    EXPECT_FALSE(sales->isEnabled());
    EXPECT_FALSE(salesButton->isEnabled());
    // The frame's own commands need nobody.
    for (const QString item : {"mnuZakoncz", "mnuEdycjaKopiuj", "mnuBazaUstawDruk", "mnuNarzWersja", "mnuOknoKaskada",
                               "mnuPomocSpis", "mnuPomocOprog"})
        EXPECT_TRUE(main.menuItem(item)->isEnabled()) << item.toStdString();

    // What the rights or the database box switch on does not show before the command is there.
    shell::MenuDostep(true);
    // The request is remembered though it does not show. It is what enables the popup item as soon
    // as the command arrives.
    popupFind->setEnabled(true);
    EXPECT_FALSE(sales->isEnabled());
    EXPECT_FALSE(popupFind->isEnabled());

    // Registers the command of the menu's find but none for mnuRSZnajdz, so the popup item can
    // come on only through the menu's command.
    recordCommands({"mnuKarDokum", "mnuKarZnajdz"});
    EXPECT_TRUE(sales->isEnabled());
    EXPECT_TRUE(salesButton->isEnabled());
    // The popup's find runs the menu's; the menu's item keeps the state it starts with.
    EXPECT_TRUE(popupFind->isEnabled());
    // Registering a command lifts just the waiting. Nobody has switched this item on, so it stays
    // off.
    EXPECT_FALSE(find->isEnabled());
    salesButton->trigger();
    // The name noted is mnuKarZnajdz, which shows that the popup item has no separate command.
    popupFind->trigger();
    EXPECT_EQ(ran, (QStringList{"mnuKarDokum", "mnuKarZnajdz"}));

    // Switched off while its command was missing, it stays off when the command comes back.
    shell::setCommand("mnuKarDokum", {});
    EXPECT_FALSE(sales->isEnabled());
    // Sent while the command is missing, so the wish to be off has to be kept until the command
    // returns.
    shell::MenuDostep(false);
    recordCommands({"mnuKarDokum"});
    // The toolbar buttons are among what MenuDostep() switches, so this one stays off with its
    // command back in place.
    EXPECT_FALSE(salesButton->isEnabled());
    EXPECT_TRUE(sales->isEnabled()); // the menu itself is what MenuDostep switched
    EXPECT_FALSE(main.menuItem("mnuKartoteka")->isEnabled());
}

// Exactly means both ways: the listed items must follow the argument, and whatever else has a name
// must keep the state it had before.
TEST_F(MenuTreeTest, MenuDostepSwitchesExactlyTheDatabaseCommands)
{
    shell::mdiMenu &main = create();
    // Commands come first, because an item that still waits for its command stays off even after
    // MenuDostep(true).
    wireEverything();
    // Taken after the wiring, so that a difference found later comes from MenuDostep() and not
    // from the registration.
    const QMap<QString, bool> before = states();
    QStringList expected = databaseItems + QStringList{"cmbBaza", "cmbSpRejestr", "cmbZakRejestr", "cmbOkres"};
    // The buttons are added from the toolbar itself, so a new one is expected to be switched
    // without a change here. Separators have no name and drop out.
    for (const QAction *button : main.toolMenu()->actions())
        if (!button->objectName().isEmpty())
            expected << button->objectName();
    expected.sort();

    // Off comes first and on second, so the items are seen to come back, and the toolbar is
    // enabled for the check after the loop.
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        // Called on the same window in both rounds, so the second one starts from everything
        // switched off.
        shell::MenuDostep(enabled);
        const QMap<QString, bool> after = states();
        // Gathers the names that changed without being expected, so that one failure message shows
        // them all.
        QStringList switched;
        for (auto state = after.begin(); state != after.end(); ++state) {
            // Expected items are compared with the argument and not with their earlier state,
            // because one that was already on would show no change.
            if (expected.contains(state.key()))
                EXPECT_EQ(state.value(), enabled) << state.key().toStdString();
            else if (state.value() != before.value(state.key()))
                switched << state.key();
        }
        EXPECT_TRUE(switched.isEmpty()) << switched.join(", ").toStdString();
    }
    // Goes over the separators too, which are not switched and must not have been left disabled.
    for (const QAction *button : main.toolMenu()->actions())
        EXPECT_TRUE(button->isEnabled());
}
