// The user set after a login: his data, the status bar, and the main window's commands that his
// rights switch; a user who may no longer work is asked to log in again.
#include "UsersFixture.h"

#include "connection/BaseList.h"
#include "connection/Rights.h"
#include "connection/UserListBox.h"
#include "connection/dlgUserHaslo.h"
#include "connection/dlgUserLista.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

using namespace connection;

// The menu items are grouped below by the right that switches them. A test sets a user with
// BaseSetUser() and compares the enabled items of a group with the whole group or with an empty
// list, so one item in the wrong state fails it. "AD" is an administrator without a password, so
// he can be set without any window.
class LoginUser : public UsersFixture {
protected:
    void SetUp() override
    {
        UsersFixture::SetUp();
        addUser({.symbol = "AD", .surname = "Administrator", .name = "Programu", .admin = true});
        // The items' own commands belong elsewhere; an item waits for its command before any state
        // the rights give it shows.
        for (const QString &item : switched())
            shell::setCommand(item, [] {});
    }
    void TearDown() override
    {
        // The commands are held by the shell, not by this fixture, so they are taken away again or
        // they would still be there in the next test.
        for (const QString &item : switched())
            shell::setCommand(item, {});
        UsersFixture::TearDown();
    }
    QStringList switched() const
    {
        return administration + records + lockedByD + neverLocked + QStringList{"mnuBazaDrukuj", "mnuRSDrukuj"};
    }
    // An item missing from the menu fails the test under its own name and counts as disabled, so
    // the other items are still checked.
    bool enabled(const QString &item) const
    {
        QAction *action = window->menuItem(item);
        EXPECT_NE(action, nullptr) << item.toStdString();
        return action && action->isEnabled();
    }
    // The order of the argument is kept, which allows a direct comparison with the group and makes
    // a failure show the items concerned.
    QStringList enabledOf(const QStringList &items) const
    {
        QStringList on;
        for (const QString &item : items)
            if (enabled(item))
                on << item;
        return on;
    }
    QString panel2() const { return window->statusPanel(2)->text(); }
    void cancelList()
    {
        drive<dlgUserLista>([](dlgUserLista &list) { list.cmdAnuluj->click(); });
    }

    // These follow the administrator flag and the kind of database; the level "E+W" alone does not
    // give them.
    const QStringList administration = {"mnuBazaZab",    "mnuNarzArchiw",  "mnuNarzDefrag",
                                        "mnuNarzNapraw", "mnuNarzOdtworz", "mnuNarzZapisz",
                                        "mnuBazaUzyt",   "mnuBazaLista",   "mnuNarzImport"};
    // Enabled by "E+W" and "EDW", the two levels that may change records.
    const QStringList records = {"mnuRSNowy", "mnuRSPopraw", "mnuRSUsun"};
    // Disabled by "EDW" and left enabled by the other levels, even by "P".
    const QStringList lockedByD = {
        "mnuSloFormyPlat", "mnuSloGrupyKon", "mnuSloGrupyPro",  "mnuSloGrupyRab",   "mnuSloJednostki", "mnuSloKomorki",
        "mnuSloNazKlas",   "mnuSloRachBank", "mnuSloStawkiVAT", "mnuSloStopki",     "mnuSloWyrSprz",   "mnuSloWyrZak",
        "mnuSloTerPlat",   "mnuSloDokZak",   "mnuNarzKreRejSp", "mnuNarzKreRejZak", "mnuParRejestr"};
    // Close neighbours of the locked items, listed to show that "EDW" does not take away too much.
    const QStringList neverLocked = {"mnuSloWaluty", "mnuSloWyrZak2", "mnuSloOkresy", "mnuSloKontrah"};
};

TEST_F(LoginUser, TheUserIsReadWithHisRowAndShownInTheStatusBar)
{
    mainWindow();
    base().execute("INSERT INTO swkom (Nazwa) VALUES ('Księgowość')");
    // The key is given by the database on insert, so it is read back and not assumed.
    const int department = value("SELECT Indkom FROM swkom").toInt();
    // Imie and the e-mail address are left out and Admin is Null: the texts must be read as empty
    // and the flag as false, with no error reported.
    base().execute("INSERT INTO dboso (Indoso, nazwisko, Aktywny, Admin, Telefon, Indkom) VALUES "
                   "('ŁK', 'Łęcki', True, Null, '123', ?)",
                   {department});
    addRights("ŁK", "P+W");
    BaseSetUser(base(), "ŁK");
    const UserState &user = currentUser();
    EXPECT_EQ(user.UserId, "ŁK");
    // The name is the first name, a space and the surname, so an empty first name leaves a leading
    // space. The status bar adds one more space at the end, giving " Łęcki ".
    EXPECT_EQ(user.UserNazwa, " Łęcki");
    EXPECT_EQ(user.UserNazwisko, "Łęcki");
    EXPECT_EQ(user.UserImie, "");
    EXPECT_EQ(user.UserTelefon, "123");
    EXPECT_EQ(user.UserEmail, "");
    EXPECT_FALSE(user.UserAdmin);
    EXPECT_EQ(user.UserKomorka, department);
    EXPECT_EQ(user.UserPoziom, "P+W");
    EXPECT_EQ(panel2(), " Łęcki ");
    EXPECT_TRUE(errors.reports().empty());

    BaseSetUser(base(), "AD");
    EXPECT_EQ(currentUser().UserNazwa, "Programu Administrator");
    EXPECT_EQ(currentUser().UserPoziom, "E+W"); // no rights row
    EXPECT_EQ(panel2(), "Programu Administrator ");
}

TEST_F(LoginUser, EachLevelGetsExactlyTheCommandsItAllows)
{
    mainWindow();
    struct Case {
        QVariant stored; // the level of the rights row
        bool records;
        bool reports;
        bool dictionaries;
    };
    // "EDW" loses the dictionaries but keeps records and reports; "P+W" loses the records but
    // still prints; "P" keeps the dictionaries alone.
    const Case cases[] = {
        {"E+W", true, true, true}, {"EDW", true, true, false},  {"P+W", false, true, true},
        {"P", false, false, true}, {"XYZ", false, false, true}, // unknown: as "P"
    };
    for (const Case &c : cases) {
        // The user is made afresh for each level, so that the rights row of the pass before can't
        // decide the result.
        base().execute("DELETE FROM dboso WHERE Indoso = 'JK'");
        base().execute("DELETE FROM dbupr WHERE Indoso = 'JK'");
        addUser({.symbol = "JK", .surname = "Kowalski"});
        addRights("JK", c.stored);
        // Everything is enabled first, so a disabled item was switched off by this BaseSetUser()
        // and is not left over from the level before.
        for (QAction *action : window->findChildren<QAction *>())
            action->setEnabled(true);
        BaseSetUser(base(), "JK");
        const std::string level = c.stored.toString().toStdString();
        EXPECT_EQ(enabledOf(records), c.records ? records : QStringList{}) << level;
        EXPECT_EQ(enabled("mnuRaport"), c.reports) << level;
        EXPECT_EQ(enabledOf({"mnuBazaDrukuj", "mnuRSDrukuj"}).size(), c.reports ? 2 : 0) << level;
        EXPECT_EQ(window->toolButtons("Drukuj...").at(0)->isEnabled(), c.reports) << level;
        EXPECT_EQ(enabledOf(lockedByD), c.dictionaries ? lockedByD : QStringList{}) << level;
        EXPECT_EQ(enabledOf(neverLocked), neverLocked) << level;
        // JK is not an administrator, so even "E+W" gives him none of these.
        EXPECT_EQ(enabledOf(administration), QStringList{}) << level;

        // The end of the start-up takes the print commands away from all but "P+W".
        shell::MenuDrukujEnable(false);
        EXPECT_EQ(enabled("mnuBazaDrukuj"), c.stored == "P+W") << level;
    }
}

TEST_F(LoginUser, AdministrationNeedsAnAdministratorOutsideAReplica)
{
    for (const auto &[entryName, on] : QList<QPair<QString, bool>>{{"Firma", true}, {"Firma Replika", false}}) {
        // The window and the list of databases are dropped so that the next one is built with the
        // other entry name. The user and his rights are the same in both passes; the name of the
        // entry alone makes the difference.
        window.reset();
        BaseList().clear();
        mainWindow(false, entryName);
        BaseSetUser(base(), "AD");
        EXPECT_EQ(enabledOf(administration), on ? administration : QStringList{}) << entryName.toStdString();
    }
}

TEST_F(LoginUser, AUserWhoMayNoLongerWorkIsAskedToLogInAgain)
{
    mainWindow();
    // NK is an administrator and still refused, because he is inactive; XX is active but has
    // rights for another program only.
    addUser({.symbol = "NK", .surname = "Nowak", .active = false, .admin = true});
    addUser({.symbol = "XX", .surname = "Obcy"});
    addRights("XX", "E+W", "XJ");
    for (const QString &remembered : QStringList{"ZZ", "NK", "XX", "", "O'Brien"}) {
        // Setting the administrator first makes the checks below meaningful: his rights are in
        // force and must be gone after the refused user. He gets in without a window, so the
        // cancel is queued after him.
        BaseSetUser(base(), "AD");
        cancelList();
        BaseSetUser(base(), remembered);
        // Nobody, rather than the administrator.
        EXPECT_EQ(currentUser().UserId, "") << remembered.toStdString();
        EXPECT_FALSE(currentUser().UserAdmin);
        EXPECT_TRUE(UprReadOnly());
        EXPECT_FALSE(UprDrukuj());
        EXPECT_EQ(enabledOf(administration), QStringList{});
        EXPECT_EQ(enabledOf(records), QStringList{});
        EXPECT_FALSE(enabled("mnuRaport"));
        // The name is empty, and what remains is the space the status bar adds at the end.
        EXPECT_EQ(panel2(), " ");
    }
    drive<dlgUserLista>([](dlgUserLista &list) {
        list.lstUzyt->setKey("AD");
        list.cmdOk->click();
    });
    // The administrator has no password, so "OK" on an empty box is enough.
    drive<dlgUserHaslo>([](dlgUserHaslo &prompt) { prompt.cmdOK->click(); });
    BaseSetUser(base(), "ZZ");
    // The user chosen in the window takes effect, not "ZZ", who was asked for.
    EXPECT_EQ(currentUser().UserId, "AD");
    EXPECT_TRUE(currentUser().UserAdmin);
}

TEST_F(LoginUser, TheChangeOfUserIsRememberedForTheDatabase)
{
    mainWindow();
    // Gives the change of user its command; until then runCommand() below would have nothing of
    // this kind to run.
    RegisterUserCommands();
    addUser({.symbol = "JK", .surname = "Kowalski", .password = "jan"});
    addRights("JK", "P");
    BaseSetUser(base(), "AD");

    // A cancelled change keeps the current user and writes nothing to the entry of the database,
    // whose Uzytkownik stays empty.
    cancelList();
    shell::runCommand("mnuNarzZmienUzyt");
    EXPECT_EQ(currentUser().UserId, "AD");
    EXPECT_EQ(BaseList().at(0).Uzytkownik, "");

    drive<dlgUserLista>([](dlgUserLista &list) {
        list.lstUzyt->setKey("JK");
        list.cmdOk->click();
    });
    drive<dlgUserHaslo>([](dlgUserHaslo &prompt) {
        prompt.txtHaslo->setText("jan");
        prompt.cmdOK->click();
    });
    shell::runCommand("mnuNarzZmienUzyt");
    EXPECT_EQ(currentUser().UserId, "JK");
    // The symbol is stored with the entry once the login has succeeded, ready to be the remembered
    // user next time.
    EXPECT_EQ(BaseList().at(0).Uzytkownik, "JK");
    EXPECT_EQ(panel2(), "Jan Kowalski ");
    // The menu follows the new user at once: JK is no administrator, and level "P" has no reports.
    EXPECT_FALSE(enabled("mnuBazaUzyt"));
    EXPECT_FALSE(enabled("mnuRaport"));
}
