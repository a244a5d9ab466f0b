// The users dialog: keeping the users of the database with an active administrator always left,
// setting passwords without seeing old ones, and the users of this program with their levels.
#include "UsersFixture.h"

#include "connection/Rights.h"
#include "connection/UserListBox.h"
#include "connection/UsersAdmin.h"
#include "connection/dlgBazaDostep.h"
#include "connection/dlgBazaHaslo.h"
#include "connection/dlgBazaUzyt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace connection;

// Each test starts with one active administrator, AD, and opens the dialog only after adding its
// other users and rights, since the lists are filled from the database. The helpers act as a
// user's hand would, sending the signals that Qt keeps for real input.
class UsersDialog : public UsersFixture {
protected:
    void SetUp() override
    {
        UsersFixture::SetUp();
        addUser({.symbol = "AD", .surname = "Administrator", .name = "Programu", .admin = true});
    }
    void TearDown() override
    {
        // The base TearDown deletes every top-level widget still alive. The dialog is one and
        // belongs to this pointer, so it has to go first or it would be deleted twice.
        dialog.reset();
        UsersFixture::TearDown();
    }
    // The reference holds until the next open() or TearDown, as both destroy the dialog.
    dlgBazaUzyt &open()
    {
        dialog = std::make_unique<dlgBazaUzyt>(base());
        dialog->show();
        return *dialog;
    }
    // setText does not emit textEdited, which Qt sends only for typing, so it is emitted here for
    // the dialog to take the change as an edit.
    static void typeInto(QLineEdit *edit, const QString &text)
    {
        edit->setText(text);
        emit edit->textEdited(text);
    }
    static QStringList keys(const UserListBox *list)
    {
        QStringList found;
        for (const UserEntry &entry : list->entries())
            found << entry.key;
        return found;
    }
    // As with typing, setCurrentIndex alone does not emit activated. The level is looked up by the
    // item's data, not by its visible text.
    void chooseLevel(const QString &level)
    {
        const int index = dialog->cmbUpraw->findData(level);
        dialog->cmbUpraw->setCurrentIndex(index);
        emit dialog->cmbUpraw->activated(index);
    }
    // Null when the user has no row for this program, which is how the tests see that a user was
    // taken out of it.
    QVariant levelOf(const QString &symbol)
    {
        return value("SELECT Poziom FROM dbupr WHERE Indoso = ? AND Indprg = 'QV'", {symbol});
    }

    std::unique_ptr<dlgBazaUzyt> dialog;
};

TEST_F(UsersDialog, ANewUserIsSavedAndGetsAPasswordWhoseOldValueIsNeverShown)
{
    dlgBazaUzyt &d = open();
    EXPECT_EQ(d.windowTitle(), "Użytkownicy");
    EXPECT_EQ(d.lstUzytBazy->key(), "AD");
    EXPECT_FALSE(d.txtIndoso->isEnabled());
    d.cmdNowy->click();
    EXPECT_TRUE(d.txtIndoso->isEnabled());
    EXPECT_TRUE(d.cbAktywny->isChecked());
    EXPECT_FALSE(d.cmdHaslo->isEnabled());
    // The apostrophe would break any SQL that pasted the symbol in as text, and the Ł checks that
    // letters outside ASCII survive the way to the table and back.
    typeInto(d.txtIndoso, "Ł'");
    typeInto(d.txtNazwisko, "Łęcka");
    typeInto(d.txtImie, "Żaneta");
    d.cmdDodaj->click();
    // A true yes/no field joins as -1 and a false one as 0, so "-1 0" reads as active and not an
    // administrator.
    EXPECT_EQ(value("SELECT nazwisko & ' ' & Imie & ' ' & Aktywny & ' ' & Admin FROM dboso WHERE Indoso = ?", {"Ł'"}),
              "Łęcka Żaneta -1 0");
    EXPECT_TRUE(value("SELECT Telefon FROM dboso WHERE Indoso = ?", {"Ł'"}).isNull()); // empty as Null
    EXPECT_EQ(d.lstUzytBazy->key(), "Ł'");
    EXPECT_FALSE(d.txtIndoso->isEnabled());
    EXPECT_FALSE(d.cmdDodaj->isEnabled());
    EXPECT_TRUE(d.cmdHaslo->isEnabled());
    EXPECT_TRUE(keys(d.lstUzytBazy2).contains("Ł'")); // a candidate for this program now

    // The second round is the one that matters: a password is stored by then, and both fields must
    // still come up empty.
    for (const QString &password : QStringList{"Pierwsze", "Drugie"}) {
        // The driver has to be queued before the click, because the click shows the window modally
        // and returns only after it closes.
        drive<dlgBazaHaslo>([password](dlgBazaHaslo &entry) {
            EXPECT_EQ(entry.windowTitle(), "Hasło: Łęcka Żaneta");
            EXPECT_EQ(entry.txtOpis->text(), "");
            EXPECT_EQ(entry.txtHaslo->text(), "");
            entry.txtOpis->setText(password);
            entry.txtHaslo->setText(password);
            entry.cmdOK->click();
        });
        d.cmdHaslo->click();
        EXPECT_TRUE(HasloZgodne(value("SELECT Haslo FROM dboso WHERE Indoso = ?", {"Ł'"}).toString(), password));
    }
    drive<dlgBazaHaslo>([](dlgBazaHaslo &entry) { entry.cmdAnuluj->click(); });
    d.cmdHaslo->click();
    EXPECT_TRUE(HasloZgodne(value("SELECT Haslo FROM dboso WHERE Indoso = ?", {"Ł'"}).toString(), "Drugie"));
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(UsersDialog, TheLastActiveAdministratorStays)
{
    dlgBazaUzyt &d = open();
    // Either box alone would leave no active administrator, so both saves are refused. The refusal
    // puts the stored values back, and the second round starts clean from them.
    for (QCheckBox *box : {d.cbAdmin, d.cbAktywny}) {
        box->click();
        d.cmdDodaj->click();
        EXPECT_TRUE(box->isChecked()); // the stored values are shown again
        EXPECT_FALSE(d.cmdDodaj->isEnabled());
    }
    d.cmdUsun->click();
    EXPECT_EQ(script.texts(), (QStringList{LastAdminChange, LastAdminChange, LastAdminDelete}));
    EXPECT_EQ(value("SELECT Count(*) FROM dboso WHERE Admin = True AND Aktywny = True").toInt(), 1);

    // An inactive second administrator does not count; an active one does.
    addUser({.symbol = "SZ", .surname = "Szef", .active = false, .admin = true});
    d.cmdUsun->click();
    EXPECT_EQ(script.texts().size(), 4);
    // Changed behind the open dialog's back: the next save must count administrators in the
    // database, not in what the dialog read earlier.
    base().execute("UPDATE dboso SET Aktywny = True WHERE Indoso = 'SZ'");
    d.cbAdmin->click();
    d.cmdDodaj->click();
    EXPECT_EQ(value("SELECT Admin FROM dboso WHERE Indoso = 'AD'").toBool(), false);
    d.cmdUsun->click();
    EXPECT_EQ(keys(d.lstUzytBazy), QStringList{"SZ"});
    // Still four: neither taking the right away nor the delete put up a message once SZ could take
    // over.
    EXPECT_EQ(script.texts().size(), 4);
}

TEST_F(UsersDialog, AnIncompleteOrTakenSymbolKeepsTheEdits)
{
    dlgBazaUzyt &d = open();
    d.cmdNowy->click();
    typeInto(d.txtNazwisko, "Kowalski");
    d.cmdDodaj->click();
    typeInto(d.txtIndoso, "JK");
    typeInto(d.txtNazwisko, "");
    d.cmdNowy->click(); // saves first, and stays when that fails
    EXPECT_EQ(script.texts(),
              (QStringList{"Wymagane jest wprowadzenie danych do pola [SYMBOL]. Wprowadź dane i spróbuj ponownie.",
                           "Wymagane jest wprowadzenie danych do pola [NAZWISKO]. Wprowadź dane i spróbuj ponownie."}));
    EXPECT_EQ(d.txtIndoso->text(), "JK");
    EXPECT_TRUE(d.cmdDodaj->isEnabled());

    // A symbol another user has (in another letter case) is named with what was typed.
    typeInto(d.txtIndoso, "ad");
    typeInto(d.txtNazwisko, "Drugi");
    d.cmdDodaj->click();
    EXPECT_EQ(script.texts().last(),
              "W polu Symbol wpisano \"ad\": taki wpis już istnieje. Wpisz inną wartość i spróbuj ponownie.");
    // A taken symbol is the user's mistake, so it is told in a message and not reported as an
    // error.
    EXPECT_TRUE(errors.procedures().isEmpty());
    EXPECT_TRUE(d.txtIndoso->isEnabled()); // still a new user
    EXPECT_EQ(d.focusWidget(), d.txtIndoso);
    EXPECT_EQ(d.txtNazwisko->text(), "Drugi");
    EXPECT_EQ(value("SELECT Count(*) FROM dboso").toInt(), 1);

    // Nothing of the new user is stored yet, so this only leaves the entry and shows AD again.
    d.cmdUsun->click(); // drops the new user
    EXPECT_FALSE(d.txtIndoso->isEnabled());
    EXPECT_EQ(d.txtIndoso->text(), "AD");
}

TEST_F(UsersDialog, UnsavedEditsAreSavedByNewDroppedByChoosingAnotherAndAskedAboutOnClosing)
{
    addUser({.symbol = "JK", .surname = "Kowalski"});
    dlgBazaUzyt &d = open();
    d.lstUzytBazy->setKey("JK");
    typeInto(d.txtTelefon, "111");
    d.cmdNowy->click();
    EXPECT_EQ(value("SELECT Telefon FROM dboso WHERE Indoso = 'JK'"), "111");

    d.lstUzytBazy->setKey("JK");
    typeInto(d.txtTelefon, "222");
    // Choosing another user drops the edit without asking, so 111 from the save before stays in
    // the table.
    d.lstUzytBazy->setKey("AD");
    EXPECT_FALSE(d.cmdDodaj->isEnabled());
    EXPECT_EQ(value("SELECT Telefon FROM dboso WHERE Indoso = 'JK'"), "111");

    d.lstUzytBazy->setKey("JK");
    typeInto(d.txtTelefon, "333");
    // The answers are used in order: Cancel goes to the Zamknij button and keeps the dialog open,
    // Yes goes to close(), which saves 333 and closes.
    script.answer(ui::Answer::Cancel).answer(ui::Answer::Yes);
    d.cmdZamknij->click();
    EXPECT_TRUE(d.isVisible());
    d.close();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(value("SELECT Telefon FROM dboso WHERE Indoso = 'JK'"), "333");
    EXPECT_EQ(script.asked().at(0).text, "Dane zostały zmienione. Zapisać zmiany?");
    EXPECT_EQ(script.asked().at(0).title, "Użytkownicy");
}

TEST_F(UsersDialog, ProgramUsersGetRowsAndLevels)
{
    addRights("AD", "E+W");
    // A row for another program must neither list AD twice nor change the level shown for this
    // one.
    addRights("AD", "P", "XJ");
    addUser({.symbol = "JK", .surname = "Kowalski"});
    addUser({.symbol = "O'", .surname = "O'Brien", .name = "Ann"});
    addUser({.symbol = "NK", .surname = "Nowak", .active = false});
    dlgBazaUzyt &d = open();
    // Candidates are active users without a row for this program: AD has one already and NK is
    // inactive.
    EXPECT_EQ(keys(d.lstUzytBazy2), (QStringList{"JK", "O'"}));
    EXPECT_EQ(keys(d.lstUzytProg), QStringList{"AD"});
    EXPECT_EQ(d.lstUzytProg->entryText(), "AD(A)\tAdministrator Programu");
    // An administrator works with everything.
    EXPECT_EQ(d.cmbUpraw->currentData(), "E+W");
    EXPECT_FALSE(d.cmbUpraw->isEnabled());
    EXPECT_FALSE(d.cmdUsunUrz->isEnabled());

    d.lstUzytBazy2->setKey("O'");
    d.cmdWpiszUrz->click();
    EXPECT_EQ(levelOf("O'"), "E+W");
    EXPECT_EQ(d.lstUzytProg->key(), "O'");
    EXPECT_TRUE(d.cmbUpraw->isEnabled());
    d.cbWlasne->click();
    EXPECT_EQ(parameterOf("USEREDO'"), "1");

    // A view-only level leaves nothing for the own-documents rule to restrict, so the stored flag
    // turns to "0" and the box is locked. Going on to "EDW" unlocks the box but does not bring the
    // tick back.
    chooseLevel("P+W");
    EXPECT_EQ(levelOf("O'"), "P+W");
    EXPECT_FALSE(d.cbWlasne->isChecked());
    EXPECT_FALSE(d.cbWlasne->isEnabled());
    EXPECT_EQ(parameterOf("USEREDO'"), "0");
    chooseLevel("EDW");
    EXPECT_TRUE(d.cbWlasne->isEnabled());
    EXPECT_FALSE(d.cbWlasne->isChecked());

    d.cmdWpiszUrz->click(); // already one: only chosen
    // A second insert would have put the level back to the "E+W" that new program users get.
    EXPECT_EQ(levelOf("O'"), "EDW");
    d.cmdUsunUrz->click();
    EXPECT_TRUE(levelOf("O'").isNull());
    EXPECT_EQ(keys(d.lstUzytProg), QStringList{"AD"});
    // The choice has moved on from the removed user, and AD's own row must not be touched by it.
    EXPECT_EQ(levelOf("AD"), "E+W");
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(UsersDialog, ShowingAUserWhoseLevelForbidsOwnDocumentsClearsTheFlag)
{
    addUser({.symbol = "JK", .surname = "Kowalski"});
    addRights("JK", "P");
    base().execute("INSERT INTO dbpar (Indpar, wartosc) VALUES ('USEREDJK', '1')");
    dlgBazaUzyt &d = open();
    // Only showing the user is enough to write the "0"; nothing is clicked or saved.
    d.lstUzytProg->setKey("JK");
    EXPECT_EQ(d.cmbUpraw->currentData(), "P");
    EXPECT_EQ(parameterOf("USEREDJK"), "0");
}

TEST_F(UsersDialog, RegisterAccessOpensForTheChosenProgramUser)
{
    addUser({.symbol = "JK", .surname = "Kowalski"});
    addRights("JK", "E+W");
    dlgBazaUzyt &d = open();
    d.lstUzytProg->setKey("JK");
    drive<dlgBazaDostep>([](dlgBazaDostep &access) {
        EXPECT_EQ(access.txtUser->text(), "Kowalski Jan");
        access.cbAnuluj->click();
    });
    d.cmdRejestry->click();
    EXPECT_EQ(parameterOf("UPRJKswrza"), ""); // opening created the missing lists
}

TEST_F(UsersDialog, AUsersTableWithoutDepartmentsHidesThemAndSavesNone)
{
    db::TableDef users = base().tableDef("dboso");
    // The table is made again from its own definition less this one field, so the rest stays as
    // the program expects. Dropping it also removed AD, who is added once more before the dialog
    // opens.
    users.fields.removeIf([](const db::FieldDef &field) { return field.name == "Indkom"; });
    base().dropTable("dboso");
    base().createTable(users);
    addUser({.symbol = "AD", .surname = "Administrator", .name = "Programu", .admin = true});
    dlgBazaUzyt &d = open();
    EXPECT_TRUE(d.labIndkom->isHidden());
    EXPECT_TRUE(d.cmbIndkom->isHidden());
    typeInto(d.txtTelefon, "555");
    // The save must leave the missing field out of its statement, or it would fail and the phone
    // would not be stored.
    d.cmdDodaj->click();
    EXPECT_EQ(value("SELECT Telefon FROM dboso WHERE Indoso = 'AD'"), "555");
    EXPECT_TRUE(errors.reports().empty());
}
