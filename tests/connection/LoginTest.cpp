// Logging in: the administrator every database keeps, who is let in without the login window, the
// login window and its password prompt, and the current user that follows.
#include "UsersFixture.h"

#include "connection/Rights.h"
#include "connection/UserListBox.h"
#include "connection/Users.h"
#include "connection/dlgBazaHaslo.h"
#include "connection/dlgUserHaslo.h"
#include "connection/dlgUserLista.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace connection;

// The helpers put actions in a queue for windows that will open later. They have to be called
// before login(), which opens those windows and returns when they are done. An action left in the
// queue means that its window never opened.
class Login : public UsersFixture {
protected:
    // The login window: chooses the user and presses "OK".
    void choose(const QString &symbol)
    {
        // The symbol is captured by value, because the action runs after choose() has returned.
        drive<dlgUserLista>([symbol](dlgUserLista &list) {
            list.lstUzyt->setKey(symbol);
            // A symbol missing from the list stops the action here, before "OK" could log in
            // whichever user was selected instead.
            ASSERT_EQ(list.lstUzyt->key(), symbol);
            list.cmdOk->click();
        });
    }
    // The password prompt: types each text in turn and presses "OK".
    void type(const QStringList &passwords)
    {
        // The whole list of texts goes into one prompt, which stays open after a refused password;
        // a text that is accepted should therefore be the last.
        drive<dlgUserHaslo>([passwords](dlgUserHaslo &prompt) {
            for (const QString &password : passwords) {
                prompt.txtHaslo->setText(password);
                prompt.cmdOK->click();
            }
        });
    }
    void cancelList()
    {
        drive<dlgUserLista>([](dlgUserLista &list) { list.cmdAnuluj->click(); });
    }
    // The user is passed both ways: the remembered symbol goes in and the one logged in comes out.
    // A failed login leaves it as it was.
    bool login(QString &user, bool closeOthers = false) { return BaseLogin(base(), user, closeOthers); }
};

TEST_F(Login, ADatabaseAlwaysKeepsAnActiveAdministrator)
{
    AdministratorGuarantee(base());
    // True turns into -1 when the database joins it to text.
    EXPECT_EQ(value("SELECT nazwisko & ' ' & Imie & ' ' & Aktywny & ' ' & Admin FROM dboso WHERE Indoso = 'AD'"),
              "Administrator Programu -1 -1");

    // The row is spoiled but keeps a password: the guarantee has to restore both flags without
    // clearing that password, or anybody could then log in as the administrator.
    base().execute("UPDATE dboso SET Admin = False, Aktywny = False, Haslo = ? WHERE Indoso = 'AD'", {HasloKoduj("x")});
    AdministratorGuarantee(base());
    EXPECT_EQ(value("SELECT Aktywny & ' ' & Admin FROM dboso WHERE Indoso = 'AD'"), "-1 -1");
    EXPECT_TRUE(HasloZgodne(value("SELECT Haslo FROM dboso WHERE Indoso = 'AD'").toString(), "x"));

    // Only inactive administrators: left as it is.
    base().execute("DELETE FROM dboso");
    addUser({.symbol = "NA", .surname = "Nowak", .active = false, .admin = true});
    AdministratorGuarantee(base());
    // An administrator exists, though inactive, so no "AD" row is added beside him.
    EXPECT_EQ(value("SELECT Count(*) FROM dboso").toInt(), 1);
}

TEST_F(Login, ARememberedUserIsLetInOnlyWhenThatIsSafe)
{
    addUser({.symbol = "AD", .surname = "Administrator", .name = "Programu", .admin = true});
    addUser({.symbol = "SZ", .surname = "Szef", .admin = true, .password = "szef1"});
    addUser({.symbol = "NA", .surname = "Nieobecny", .active = false, .admin = true});
    addUser({.symbol = "JK", .surname = "Kowalski", .password = "jan"});
    addUser({.symbol = "XX", .surname = "Obcy", .password = "jan"});
    addUser({.symbol = "O'", .surname = "O'Brien", .password = "ą"});
    addRights("JK", "E+W");
    addRights("O'", "E+W");
    // XX has the same password as JK, but his rights are for another program, "XJ", so the right
    // password alone does not let him in.
    addRights("XX", "E+W", "XJ");
    struct Case {
        QString remembered;
        QString lastPassword;
        bool silent;
    };
    // To get in silently a user must be active and the last password must match his exactly. An
    // administrator needs no rights row; others need one for this program. SZ with "szef1" passes
    // and with "Szef1" does not, while the symbol itself is found in any case, as "ad" shows. The
    // last rows try an unknown, an empty and an overlong symbol.
    const Case cases[] = {
        {"AD", "", true},      {"ad", "", true},
        {"SZ", "szef1", true}, {"SZ", "Szef1", false},
        {"SZ", "", false},     {"NA", "", false},
        {"JK", "jan", true},   {"JK", "", false},
        {"XX", "jan", false},  {"O'", "ą", true},
        {"O'", "a", false},    {"ZZ", "jan", false},
        {"", "", false},       {QString("A").repeated(300), "", false},
    };
    for (const Case &c : cases) {
        LoginHaslo() = c.lastPassword;
        // Where the login is silent nothing is queued, as no window should open. Otherwise the
        // list is cancelled, which makes the login fail.
        if (!c.silent)
            cancelList();
        QString user = c.remembered;
        EXPECT_EQ(login(user), c.silent) << c.remembered.toStdString() << " / " << c.lastPassword.toStdString();
        // The symbol comes back as it was given: "ad" is not turned into "AD".
        EXPECT_EQ(user, c.remembered);
        // An empty queue proves that the list did open in the cases that expected it.
        EXPECT_FALSE(pending());
    }
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(Login, TheListOffersEachActiveUserOfThisProgramOnce)
{
    addUser({.symbol = "AD", .surname = "Administrator", .name = "Programu", .admin = true});
    addRights("AD", "E+W");
    // Two rights rows must still give one line in the list.
    addRights("AD", "E+W", "XJ"); // an administrator with rows for two programs
    addUser({.symbol = "JK", .surname = "Kowalski"});
    addRights("JK", "P");
    addUser({.symbol = "NK", .surname = "Nowak", .active = false});
    addRights("NK", "E+W");
    addUser({.symbol = "XX", .surname = "Obcy"});
    addRights("XX", "E+W", "XJ");
    addUser({.symbol = "O'", .surname = "O'Brien", .name = "Ann"});
    addRights("O'", "E+W");
    addUser({.symbol = "ŁZ", .surname = "Łazarz", .name = "Łukasz"});
    addRights("ŁZ", "E+W");
    base().execute("INSERT INTO dboso (Indoso, nazwisko) VALUES ('NL', 'Nullowy')"); // Aktywny Null

    drive<dlgUserLista>([](dlgUserLista &list) {
        EXPECT_EQ(list.windowTitle(), "Logowanie do: Firma");
        QStringList texts;
        for (const UserEntry &entry : list.lstUzyt->entries())
            texts << entry.text;
        // NK is inactive, XX has rights for another program only and NL has no value in Aktywny,
        // so these three are left out. Level "P" is enough to be listed. "Ł" comes between "K" and
        // "O", as in the Polish alphabet, and not after "Z" as its character code would put it.
        EXPECT_EQ(texts, (QStringList{"AD\tAdministrator Programu", "JK\tKowalski Jan", "ŁZ\tŁazarz Łukasz",
                                      "O'\tO'Brien Ann"}));
        // The remembered user is selected in advance, even though he is not let in silently.
        EXPECT_EQ(list.lstUzyt->key(), "JK");
        list.cmdAnuluj->click();
        EXPECT_EQ(list.Tag(), "Anuluj");
    });
    QString user = "JK";
    EXPECT_FALSE(login(user));
}

TEST_F(Login, ThePromptWantsTheExactPasswordAndEmptiesTheBoxOtherwise)
{
    addUser({.symbol = "AD", .surname = "Administrator", .name = "Programu", .admin = true});
    addUser({.symbol = "O'", .surname = "O'Brien", .name = "Ann", .password = "Zażółć"});
    addRights("O'", "P+W");
    choose("O'");
    drive<dlgUserHaslo>([this](dlgUserHaslo &prompt) {
        EXPECT_EQ(prompt.txtIndoso->text(), "O'");
        EXPECT_EQ(prompt.txtNazwisko->text(), "O'Brien Ann");
        EXPECT_EQ(prompt.txtHaslo->echoMode(), QLineEdit::Password);
        // Wrong in turn by case, by a missing last letter, by being empty, by plain letters in
        // place of Polish ones, and by length, at 600 characters.
        for (const QString &wrong : QStringList{"zażółć", "Zażół", "", "Zazolc", QString("Zażółć").repeated(100)}) {
            prompt.txtHaslo->setText(wrong);
            prompt.cmdOK->click();
            EXPECT_TRUE(prompt.isVisible());
            EXPECT_EQ(prompt.txtHaslo->text(), "");
        }
        prompt.txtHaslo->setText("Zażółć");
        prompt.cmdOK->click();
        EXPECT_EQ(prompt.Tag(), "Ok");
    });
    QString user;
    EXPECT_TRUE(login(user));
    EXPECT_EQ(user, "O'");
    EXPECT_EQ(LoginHaslo(), "Zażółć");
    // Five wrong texts give five messages; the accepted one adds none.
    EXPECT_EQ(script.texts(), QStringList(5, "Błędne hasło, brak dostępu."));

    // The password accepted is remembered for the next database in this run.
    QString again = "O'";
    // No window is queued here: the remembered password has to be enough.
    EXPECT_TRUE(login(again));
}

TEST_F(Login, AUserWithoutPasswordIsLetInWhateverIsTyped)
{
    addUser({.symbol = "JK", .surname = "Kowalski"});
    addRights("JK", "E+W");
    choose("JK");
    // The text typed is not compared with anything, since no password is stored for JK.
    type({"cokolwiek"});
    QString user;
    EXPECT_TRUE(login(user));
    EXPECT_EQ(user, "JK");
}

TEST_F(Login, CancellingThePromptReturnsToTheListWithTheRememberedUser)
{
    // The administrator has a password, so being remembered does not let him in and the list has
    // to open.
    addUser({.symbol = "AD", .surname = "Administrator", .name = "Programu", .admin = true, .password = "a"});
    addUser({.symbol = "JK", .surname = "Kowalski"});
    addRights("JK", "E+W");
    drive<dlgUserLista>([this](dlgUserLista &list) {
        list.lstUzyt->setKey("JK");
        // Queued inside the list's action, just before the click that opens the prompt. That click
        // returns only when the prompt is closed, so the checks below see the list after the
        // cancel.
        drive<dlgUserHaslo>([](dlgUserHaslo &prompt) { prompt.cmdAnuluj->click(); });
        list.cmdOk->click();
        // The selection goes back to the user passed to login(), not to JK, who was chosen a
        // moment before.
        EXPECT_EQ(list.lstUzyt->key(), "AD");
        EXPECT_TRUE(list.isVisible());
        list.cmdAnuluj->click();
    });
    QString user = "AD";
    EXPECT_FALSE(login(user));
    EXPECT_EQ(user, "AD");
}

TEST_F(Login, APromptForAUserWhoMayNoLongerWorkRefusesEveryPassword)
{
    addUser({.symbol = "AD", .surname = "Administrator", .name = "Programu", .admin = true});
    // JK has no password, so any text would let him in if he were still active; the refusal can
    // come only from his changed row.
    addUser({.symbol = "JK", .surname = "Kowalski"});
    addRights("JK", "E+W");
    drive<dlgUserLista>([this](dlgUserLista &list) {
        list.lstUzyt->setKey("JK");
        // Made inactive by someone else after the list was filled.
        base().execute("UPDATE dboso SET Aktywny = False WHERE Indoso = 'JK'");
        drive<dlgUserHaslo>([](dlgUserHaslo &prompt) {
            prompt.cmdOK->click();
            EXPECT_NE(prompt.Tag(), "Ok");
            prompt.cmdAnuluj->click();
        });
        list.cmdOk->click();
        list.cmdAnuluj->click();
    });
    QString user;
    EXPECT_FALSE(login(user));
    // The failed read of the user is reported once, and the password typed afterwards gets the
    // ordinary refusal.
    EXPECT_EQ(errors.procedures(), QStringList{"Podaj hasło:Odczyt"});
    EXPECT_EQ(script.texts(), QStringList{"Błędne hasło, brak dostępu."});
}

TEST_F(Login, ChangingOnesOwnPasswordNeedsTheCurrentOne)
{
    addUser({.symbol = "JK", .surname = "Kowalski", .password = "stare"});
    addRights("JK", "E+W");
    choose("JK");
    drive<dlgUserHaslo>([this](dlgUserHaslo &prompt) {
        // This differs from "stare" in case only, and is refused without opening the entry dialog.
        // The box is emptied, as after a wrong password on "OK".
        prompt.txtHaslo->setText("Stare");
        prompt.cmdZmien->click(); // no dialog: the message only
        EXPECT_EQ(prompt.txtHaslo->text(), "");
        prompt.txtHaslo->setText("stare");
        // Queued only now, because the click above must not open the entry dialog.
        drive<dlgBazaHaslo>([](dlgBazaHaslo &entry) {
            EXPECT_EQ(entry.windowTitle(), "Hasło: Kowalski Jan");
            entry.txtOpis->setText("Nowe hasło");
            entry.txtHaslo->setText("Nowe hasło");
            entry.cmdOK->click();
        });
        prompt.cmdZmien->click();
        // The new password is put in the prompt's box, so the user can press "OK" without typing
        // it again.
        EXPECT_EQ(prompt.txtHaslo->text(), "Nowe hasło");
        prompt.txtHaslo->setText("stare");
        prompt.cmdZmien->click(); // the old one no longer counts
        prompt.txtHaslo->setText("Nowe hasło");
        prompt.cmdOK->click();
    });
    QString user;
    EXPECT_TRUE(login(user));
    EXPECT_TRUE(HasloZgodne(value("SELECT Haslo FROM dboso WHERE Indoso = 'JK'").toString(), "Nowe hasło"));
    const QString refused = "Aby zmienić hasło należy podać aktualnie obowiązujące hasło.";
    // One refusal is for "Stare" before the change, the other for "stare" after it.
    EXPECT_EQ(script.texts(), (QStringList{refused, refused}));
    EXPECT_EQ(script.asked().at(0).title, "Błędne hasło");
}

TEST_F(Login, SavingAnEmptyNewPasswordLeavesTheUserWithoutOne)
{
    addUser({.symbol = "JK", .surname = "Kowalski", .password = "stare"});
    addRights("JK", "E+W");
    choose("JK");
    drive<dlgUserHaslo>([this](dlgUserHaslo &prompt) {
        prompt.txtHaslo->setText("stare");
        // Both fields are left empty; they are equal, so the entry is accepted and means no
        // password.
        drive<dlgBazaHaslo>([](dlgBazaHaslo &entry) { entry.cmdOK->click(); });
        prompt.cmdZmien->click();
        // Null is stored, not an encoded empty text, and it is written as soon as the entry dialog
        // is accepted, before any login.
        EXPECT_TRUE(value("SELECT Haslo FROM dboso WHERE Indoso = 'JK'").isNull());
        // Without a password the change needs no current one.
        drive<dlgBazaHaslo>([](dlgBazaHaslo &entry) { entry.cmdAnuluj->click(); });
        prompt.txtHaslo->setText("cokolwiek");
        prompt.cmdZmien->click();
        prompt.cmdAnuluj->click();
    });
    QString user;
    EXPECT_FALSE(login(user)); // the change is kept though the login was cancelled
    EXPECT_TRUE(value("SELECT Haslo FROM dboso WHERE Indoso = 'JK'").isNull());
    EXPECT_TRUE(script.texts().isEmpty());
}

TEST_F(Login, AWindowThatRefusesToCloseKeepsTheLoginFromHappening)
{
    addUser({.symbol = "AD", .surname = "Administrator", .name = "Programu", .admin = true});
    // Ignoring the close event keeps the window open, as a form does when it will not let itself
    // be closed.
    struct Stubborn : QWidget {
        void closeEvent(QCloseEvent *event) override { event->ignore(); }
    };
    auto *stubborn = new Stubborn;
    stubborn->setObjectName("karFADOK");
    stubborn->show();
    // The user and the password are good in both passes. Asked to close the other windows, the
    // login fails because one stays open; not asked, it succeeds with that window still there.
    for (bool closeOthers : {true, false}) {
        choose("AD");
        type({""});
        QString user;
        EXPECT_EQ(login(user, closeOthers), !closeOthers);
        EXPECT_TRUE(stubborn->isVisible());
    }
    // The window has no parent to delete it, and left open it would stand in the way of later
    // tests.
    delete stubborn;
}

TEST_F(Login, AnUnreadableUsersTableLogsNobodyInAndKeepsTheUser)
{
    currentUser().UserId = "JK";
    currentUser().UserPoziom = "P";
    // Without the table neither function can tell who may work. Each reports once under its own
    // name, opens no login window and leaves the current user untouched.
    base().dropTable("dboso");
    QString user = "AD";
    EXPECT_FALSE(login(user));
    BaseSetUser(base(), "AD");
    EXPECT_EQ(currentUser().UserId, "JK");
    EXPECT_EQ(currentUser().UserPoziom, "P");
    EXPECT_EQ(errors.procedures(), (QStringList{"BaseLogin", "BaseSetUser"}));
}
