// The start-up on a clean profile and with a database, and what the shut-down stores.
#include "MainFixture.h"

#include "shell/BandBar.h"
#include "shell/RefreshTimer.h"
#include "shell/frmSplash.h"

#include <QAccessible>
#include <QAction>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>
#include <QToolBar>

namespace {

// Commands that need an open database.
const QStringList databaseItems = {
    "mnuNarzOdtworz", "mnuNarzArchiw",    "mnuNarzZapisz",    "mnuNarzDefrag", "mnuNarzNapraw",
    "mnuNarzImport",  "mnuBazaDrukuj",    "mnuBazaUstawStyl", "mnuBazaZab",    "mnuBazaNazwa",
    "mnuBazaUzyt",    "mnuNarzZmienUzyt", "mnuKartoteka",     "mnuSlownik",    "mnuParametry",
    "mnuRaport",      "mnuNarzKreRejSp",  "mnuNarzKreRejZak", "mnuParRejestr",
};
// Commands usable without a database.
const QStringList alwaysItems = {
    "mnuBazaOtworz", "mnuNarzKreator", "mnuBazaLista", "mnuBazaUstawDruk", "mnuBazaUstawMarg",
    "mnuZakoncz",    "mnuEdycja",      "mnuOkno",      "mnuPomoc",
};

// Object names for findChild. The four boxes are switched together: all disabled without a
// database, all enabled once one is open.
QStringList boxNames()
{
    return {"cmbBaza", "cmbSpRejestr", "cmbZakRejestr", "cmbOkres"};
}

} // namespace

TEST_F(MainWindowTest, CleanProfileStartsWithoutDatabase)
{
    // A start window is asked for and its command is recorded below, so the empty list of commands
    // run shows that without a database the setting is not followed.
    reg::RegStringSave(shell::programKey(), "Okno start", "Produkty");
    // Every command registered, as in the whole program: an item without one stays disabled anyway.
    recordCommands(databaseItems + QStringList{"mnuSloProdukty", "mnuBazaOtworz", "mnuNarzKreator", "mnuBazaLista",
                                               "mnuBazaUstawMarg"});
    shell::mdiMenu *main = start();
    ASSERT_NE(main, nullptr);

    EXPECT_EQ(main->objectName(), "mdiMenu");
    EXPECT_EQ(shell::windowTag(main), "mdi");
    EXPECT_EQ(main->windowTitle(), "Vendro");
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(shell::frmSplash::instance(), nullptr);

    for (const QString &name : boxNames()) {
        auto *box = main->findChild<shell::ValueCombo *>(name);
        ASSERT_NE(box, nullptr) << name.toStdString();
        // Announced by the label above it or a description, never by its control name.
        const QString announced = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
        EXPECT_FALSE(announced.isEmpty() || announced == name) << name.toStdString();
        EXPECT_FALSE(box->isEnabled()) << name.toStdString();
        // The period box has one entry even with no database; the other three stay empty until one
        // is read.
        EXPECT_EQ(box->count(), name == "cmbOkres" ? 1 : 0) << name.toStdString();
    }
    EXPECT_EQ(main->findChild<QLabel *>("labBaza")->text(), "Baza");
    EXPECT_EQ(main->findChild<QLabel *>("labRejestr")->text(), "Rejestr");
    EXPECT_EQ(main->findChild<QLabel *>("labMiesiac")->text(), "Miesiąc");
    EXPECT_NE(main->findChild<QProgressBar *>("Probar"), nullptr);

    // Maximised at start ("Rozmiar MDI" empty), which blanks the status text.
    const QStringList panelTexts = {" ",   "",   shell::statusDateText(QDate::currentDate()), "FILTR", "CAPS",
                                    "NUM", "INS"};
    // Panels are numbered from 1, the list of texts from 0.
    for (int number = 1; number <= 7; ++number)
        EXPECT_EQ(main->statusPanel(number)->text(), panelTexts[number - 1]) << number;
    EXPECT_FALSE(main->statusPanel(4)->isEnabled());

    for (const QString &item : databaseItems)
        EXPECT_FALSE(main->menuItem(item)->isEnabled()) << item.toStdString();
    for (const QString &item : alwaysItems)
        EXPECT_TRUE(main->menuItem(item)->isEnabled()) << item.toStdString();
    for (QAction *button : main->toolMenu()->actions())
        EXPECT_FALSE(button->isEnabled()) << button->toolTip().toStdString();

    EXPECT_FALSE(main->mdiTimer()->isActive());
    // With no key under "Bazy danych" the link is not even asked for a list.
    EXPECT_TRUE(link->calls.isEmpty()) << link->calls.join(" | ").toStdString();
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(errors.reports().empty());

    // The settings of a first start are written with their defaults.
    EXPECT_EQ(storedProgram("Instancje"), "1");
    EXPECT_EQ(storedProgram("Kolor tla"), "-2147483624");
    EXPECT_EQ(storedProgram("Auto Refresh"), "0");
    EXPECT_EQ(storedProgram("Rozmiar MDI"), "");
    EXPECT_EQ(storedProgram("Zapisz przy wyjsciu"), "0");
    EXPECT_EQ(storedProgram("Wersja"), "2.22.4");
    EXPECT_TRUE(reg::RegKeyExists(shell::suiteSubKey("Bazy danych")));
}

TEST_F(MainWindowTest, DatabasesOfWhichNonePassesLeaveTheCommandsOff)
{
    // The key makes the program ask the link for a list, but the fake has nothing listed and
    // readList returns false. The single noted call shows that no connection is tried after that.
    reg::RegKeyCreate(shell::suiteSubKey("Bazy danych") + "\\Stara");
    shell::mdiMenu *main = start();

    EXPECT_EQ(link->calls, QStringList{"list Stara"});
    EXPECT_FALSE(main->menuItem("mnuKartoteka")->isEnabled());
    EXPECT_FALSE(main->cmbBaza()->isEnabled());
}

TEST_F(MainWindowTest, ListedDatabaseIsOpenedForItsUser)
{
    recordCommands(databaseItems);
    shell::mdiMenu *main = startWithDatabase();

    // The order counts: the list is read first, then the chosen path is connected, and the user is
    // set only on the open database. "AD" comes from the list entry at the box's current index.
    EXPECT_EQ(link->calls, (QStringList{"list Firma", "connect /data/Firma.mdb", "user AD"}));
    EXPECT_EQ(main->cmbBaza()->currentText(), "Firma");
    for (const QString &item : databaseItems) {
        // Left out here because it stays disabled until a register window is open, as checked at
        // the end.
        if (item != "mnuBazaDrukuj") {
            EXPECT_TRUE(main->menuItem(item)->isEnabled()) << item.toStdString();
        }
    }
    for (const QString &name : boxNames())
        EXPECT_TRUE(main->findChild<QWidget *>(name)->isEnabled()) << name.toStdString();
    // The print commands wait for a register window.
    EXPECT_FALSE(main->menuItem("mnuBazaDrukuj")->isEnabled());
    EXPECT_FALSE(main->toolButtons("Drukuj...").at(0)->isEnabled());
}

TEST_F(MainWindowTest, StartWindowFollowsTheSetting)
{
    // Both an empty setting and an unknown one such as "Faktury" open no window and raise no
    // failure.
    const QList<std::pair<QString, QString>> cases = {
        {"Sprzedaz", "mnuKarDokum"},
        {"Zakupy", "mnuKarDokZak"},
        {"Kontrahenci", "mnuSloKontrah"},
        {"Produkty", "mnuSloProdukty"},
        {"", ""},
        {"Faktury", ""},
    };
    recordCommands({"mnuKarDokum", "mnuKarDokZak", "mnuSloKontrah", "mnuSloProdukty"});
    for (const auto &[setting, command] : cases) {
        SCOPED_TRACE(setting.toStdString());
        reg::RegStringSave(shell::programKey(), "Okno start", setting);
        // The recorder goes on adding to the same list, so the command of the round before has to
        // be removed.
        ran.clear();
        startWithDatabase();
        EXPECT_EQ(ran, command.isEmpty() ? QStringList{} : QStringList{command});
        // start() runs shell::Main before the unique_ptr lets go of its old window. Without this
        // reset two main windows would exist at once during the next round.
        window.reset();
    }
}

TEST_F(MainWindowTest, AutoRefreshArmsTheTimerWithWholeMinutes)
{
    // The setting counts in whole minutes: "2.5" is enough to arm the timer, while "0.4" leaves no
    // full minute and keeps it off. Text that is not a number and negative values keep it off too.
    const QList<std::pair<QString, bool>> cases = {
        {"1", true}, {"2.5", true}, {"0.4", false}, {"0", false}, {"dwie", false}, {"-3", false},
    };
    for (const auto &[setting, armed] : cases) {
        SCOPED_TRACE(setting.toStdString());
        reg::RegStringSave(shell::programKey(), "Auto Refresh", setting);
        startWithDatabase();
        EXPECT_EQ(window->mdiTimer()->isActive(), armed);
        if (armed) {
            // One minute for "2.5" as well as for "1": the setting decides whether the timer runs,
            // not how often it fires.
            EXPECT_EQ(window->mdiTimer()->interval(), 60'000);
        }
        window.reset();
    }
}

TEST_F(MainWindowTest, ShutDownStoresTheContextOnlyWhenAsked)
{
    const QStringList names = {"Baza", "Rejestr sprzedazy", "Rejestr zakupow", "Miesiac", "Rok"};
    for (const QString saveOnExit : {"1", "0"}) {
        SCOPED_TRACE(saveOnExit.toStdString());
        shell::mdiMenu *main = startWithDatabase();
        QStringList before;
        // Taken after the start, so that settings written by the start itself are not mistaken for
        // something stored at exit.
        for (const QString &name : names)
            before << storedProgram(name);

        shell::ProgramState &state = shell::PrgStan();
        // Set directly in the state, since the fake database has no registers to choose from. The
        // exit has to store what the state holds at that moment.
        state.SpRejestr.Indrsp = 7;
        state.ZakRejestr.Indrza = 3;
        state.OkresMiesiac = 5;
        state.OkresRok = 2024;
        // Changed during the run: the exit of the same run follows it.
        reg::RegStringSave(shell::programKey(), "Zapisz przy wyjsciu", saveOnExit);
        // Closing the window is what triggers the storing, so the settings are read again only
        // after it.
        EXPECT_TRUE(main->close());

        QStringList after;
        for (const QString &name : names)
            after << storedProgram(name);
        // "Baza" receives the name shown in the box, "Firma", not the path of the database.
        if (saveOnExit == "1")
            EXPECT_EQ(after, (QStringList{"Firma", "7", "3", "5", "2024"}));
        else
            EXPECT_EQ(after, before);
        // The band widths are stored either way.
        const QString bars = shell::programKey() + "\\Bar Vendro\\" + QString::number(shell::screenWidth());
        // The key ends in the screen width, so band widths are kept apart for each width of
        // screen.
        EXPECT_NE(stored(bars, "Bar 2 Width"), "<none>");
        window.reset();
    }
}

TEST_F(MainWindowTest, ZakonczClosesTheMainWindow)
{
    shell::mdiMenu *main = start();
    // The window is closed but still owned by the fixture, so it can be asked for its visibility
    // afterwards.
    main->menuItem("mnuZakoncz")->trigger();
    EXPECT_FALSE(main->isVisible());
}

TEST_F(MainWindowTest, HelpFileFollowsTheHelpFolder)
{
    // An empty folder means "Help" below the program folder; a folder that is set is used as it
    // stands, with no "Help" added.
    shell::settings().FolderPomoc = "";
    shell::PomocPlikUstaw();
    EXPECT_EQ(shell::PomocPlik(), QDir(shell::programFolder()).filePath("Help/Vendro.chm"));

    shell::settings().FolderPomoc = dir.filePath("pomoc");
    // The path is worked out in this call, so it has to be repeated after the folder changes and
    // before PomocPlik is read.
    shell::PomocPlikUstaw();
    EXPECT_EQ(shell::PomocPlik(), dir.filePath("pomoc") + "/Vendro.chm");
}
