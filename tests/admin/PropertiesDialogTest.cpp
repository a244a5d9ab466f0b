// The database properties dialog over the open database, plain and encrypted: what it shows, what
// OK stores in the registry entry and the database, the archive switch, the password that encrypts
// the file, and the buttons that rename, copy and defragment at once.
#include "UpkeepFixture.h"

#include "admin/Install.h"
#include "admin/dlgBazaWlas.h"
#include "connection/dlgBazaHaslo.h"
#include "platform/controls/ValueBoxes.h"
#include "schema/Schema.h"

#include <algorithm>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace upkeep;
using namespace admin;

namespace {

// The blank and the letter outside ASCII take part in every encrypted run, so a password mangled
// on its way to the file would show up.
const QString kPassword = QStringLiteral("Tajne hasło");

// Each test runs twice, with the parameter false for a plain database and true for an encrypted
// one. Tests that differ between the two branch on GetParam().
class PropertiesDialog : public UpkeepFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { start(password()); }
    // The empty text stands for a database without a password.
    QString password() const { return GetParam() ? kPassword : QString(); }
    // A missing row gives nullopt and not an empty text, so a test can tell a parameter never
    // written from one written empty. The query goes through the current connection, so a database
    // has to be open.
    std::optional<QString> readOnlyParameter()
    {
        db::Recordset row = connection::BaseCurrent().openRecordset(
            "SELECT wartosc FROM dbpar WHERE Indpar = 'BaseReadOnly'", db::RecordsetType::Snapshot);
        return row.eof() ? std::nullopt : std::optional<QString>(row.value(0).toString());
    }
    // Types the password twice in the password dialog shown next and saves it.
    void typeNewPassword(const QString &typed)
    {
        // The handler has to be set before the click that opens the password dialog. It runs after
        // this function has returned, so it holds its own copy of the text.
        drive<connection::dlgBazaHaslo>([typed](connection::dlgBazaHaslo &asked) {
            EXPECT_EQ(asked.windowTitle(), "Wprowadź hasło bazy");
            asked.txtOpis->setText(typed);
            asked.txtHaslo->setText(typed);
            asked.cmdOK->click();
        });
    }
};

TEST_P(PropertiesDialog, ShowsTheDatabaseAndItsSchedule)
{
    // The registry entry is filled before the dialog is built, because the constructor reads it.
    setEntryValue("Defragmentacja", "1");
    setEntryValue("Defragmentacja co dni", "14");
    setEntryValue("Defragmentacja data", "01.03.2024 10:00:00");
    // The blank is deliberate: only the exact text "1" ticks a box, so this one has to stay clear.
    setEntryValue("Kopia potwierdz", " 1");
    // An empty folder makes the dialog show the default copy folder instead.
    setEntryValue("Kopia folder", "");
    dlgBazaWlas dialog(main.get());
    EXPECT_EQ(dialog.windowTitle(), "Właściwości: test");
    EXPECT_EQ(dialog.txtNazwaBazy->text(), "test");
    EXPECT_EQ(dialog.txtSciezkaBazy->text(), path);
    ASSERT_EQ(dialog.lstProgramy->count(), 1);
    EXPECT_EQ(dialog.lstProgramy->item(0)->text(),
              QStringLiteral("Vendro w. %1.%2").arg(schema::kVersionMajor).arg(schema::kVersionMinor));
    EXPECT_GT(dialog.txtRozBazy->Value().toDouble(), 0.0);
    // Other programs write to and free space on the same disk meanwhile, both ways: the value only
    // has to be the free space in megabytes, not the exact figure of a second reading.
    const double freeNow = double(*WolneMiejsce(path)) / 1024 / 1024;
    // With 100000 MB free the tolerance is 1000 MB; below 6400 MB the lower limit of 64 takes
    // over.
    EXPECT_NEAR(dialog.txtRozWolne->Value().toDouble(), freeNow, std::max(64.0, freeNow / 100));
    // The dialog is never shown, so isVisible would be false for both labels. isHidden tells which
    // one was hidden on purpose.
    EXPECT_EQ(!dialog.labHasloJest->isHidden(), GetParam());
    EXPECT_EQ(!dialog.labHasloBrak->isHidden(), !GetParam());
    EXPECT_EQ(dialog.cmdHaslo->text(), GetParam() ? "Usuń hasło..." : "Wprowadź hasło...");
    EXPECT_TRUE(dialog.schedule.cbDefrag->isChecked());
    EXPECT_EQ(dialog.schedule.txtDefragDni->text(), "14");
    EXPECT_EQ(dialog.schedule.txtDefragData->text(), "01.03.2024 10:00:00");
    EXPECT_FALSE(dialog.schedule.txtDefragData->isEnabled());
    EXPECT_FALSE(dialog.schedule.cbKopiaPot->isChecked());
    EXPECT_FALSE(dialog.schedule.cbKopiadzien->isChecked());
    EXPECT_EQ(dialog.schedule.txtKopiaFolder->Text(), copyFolder);
    EXPECT_EQ(entryValue("Kopia dzienna"), ""); // created by the reading
    EXPECT_FALSE(dialog.cbTylkoOdczyt->isChecked());
    EXPECT_TRUE(dialog.txtNazwaBazy->isEnabled());
    // Enabled but read-only: the name can be selected, while changing it is left to the rename
    // button.
    EXPECT_TRUE(dialog.txtNazwaBazy->isReadOnly());
}

TEST_P(PropertiesDialog, OkStoresTheScheduleAsTypedAndLeavesTheAccessAlone)
{
    // The value is compared as it was found, so a row that was missing has to stay missing.
    const std::optional<QString> before = readOnlyParameter();
    dlgBazaWlas dialog(main.get());
    dialog.schedule.cbKopia->setChecked(true);
    dialog.schedule.txtKopiadni->setText("abc");
    // An empty field is accepted, unlike "abc", and is stored empty.
    dialog.schedule.txtDefragDni->setText("");
    dialog.schedule.cbKopiadzien->setChecked(true);
    dialog.schedule.txtKopiaFolder->setText("/kopie");
    // Days that are no number are named, and nothing is stored.
    dialog.cmbOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(script.texts().last(),
              "W polu Liczba dni wpisano \"abc\", co nie jest liczbą. Wpisz liczbę albo pozostaw pole puste.");
    // The ticked copy box was not stored either: the days are checked before the first value is
    // written, so a refusal leaves no half-stored schedule.
    EXPECT_EQ(entryValue("Kopia"), "0");
    // The same dialog is corrected and confirmed again, so the refusal must have left it usable
    // with its other edits.
    dialog.schedule.txtKopiadni->setText("7");
    dialog.cmbOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(entryValue("Kopia"), "1");
    EXPECT_EQ(entryValue("Kopia co dni"), "7");
    EXPECT_EQ(entryValue("Defragmentacja co dni"), "");
    EXPECT_EQ(entryValue("Kopia dzienna"), "1");
    EXPECT_EQ(entryValue("Kopia folder"), "/kopie");
    EXPECT_EQ(entryValue("Defragmentacja"), "0");
    EXPECT_EQ(readOnlyParameter(), before);
    EXPECT_EQ(script.asked().size(), 1u) << "the refusal of the days only";
}

TEST_P(PropertiesDialog, ArchiveSwitchStoresTheModeAndReopensTheDatabase)
{
    {
        dlgBazaWlas dialog(main.get());
        dialog.cbTylkoOdczyt->click();
        EXPECT_TRUE(dialog.archiveChoice());
        dialog.cmbOk->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // The mode is kept in three places that have to agree: the list of databases, the open
    // connection and the parameter inside the database itself.
    EXPECT_TRUE(connection::BaseList().at(0).ReadOnly);
    EXPECT_TRUE(connection::BaseReadOnlyOpen());
    EXPECT_EQ(readOnlyParameter(), "1");
    {
        dlgBazaWlas dialog(main.get());
        EXPECT_TRUE(dialog.cbTylkoOdczyt->isChecked());
        // The box opened ticked, so this click takes the archive mode off again.
        dialog.cbTylkoOdczyt->click();
        dialog.cmbOk->click();
    }
    EXPECT_FALSE(connection::BaseList().at(0).ReadOnly);
    EXPECT_FALSE(connection::BaseReadOnlyOpen());
    // Switching back writes "0" and does not remove the row.
    EXPECT_EQ(readOnlyParameter(), "0");
    // The reopening must not lose the user who was logged in.
    EXPECT_EQ(connection::currentUser().UserId, "AD");

    // Another window open: asked, and No keeps the dialog open with the schedule stored.
    QWidget other;
    other.setObjectName("karTest");
    // For Qt the window counts as open and visible, but nothing appears on the screen.
    other.setAttribute(Qt::WA_DontShowOnScreen);
    other.show();
    dlgBazaWlas dialog(main.get());
    // The schedule is edited together with the mode, to show that it is written before the
    // question is asked and that No does not undo it.
    dialog.schedule.txtKopiadni->setText("9");
    dialog.cbTylkoOdczyt->click();
    script.answer(ui::Answer::No);
    dialog.cmbOk->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(script.asked().back().title, "Zmiana trybu dostępu do bazy");
    EXPECT_EQ(entryValue("Kopia co dni"), "9");
    EXPECT_FALSE(connection::BaseReadOnlyOpen());
}

TEST_P(PropertiesDialog, PasswordButtonEncryptsOrDecryptsTheFile)
{
    dlgBazaWlas dialog(main.get());
    // Only the encrypted run starts with a password to remove. After this block both runs have a
    // plain file, and the rest is the same for them.
    if (GetParam()) {
        script.answer(ui::Answer::Yes);
        dialog.cmdHaslo->click();
        EXPECT_EQ(script.asked().back().text,
                  "Zabezpieczenie bazy hasłem zostanie usunięte. Usunąć hasło bazy danych?");
        EXPECT_TRUE(opensWithoutPassword(path));
        EXPECT_EQ(connection::BaseList().at(0).Haslo, "");
        EXPECT_EQ(dialog.cmdHaslo->text(), "Wprowadź hasło...");
    }
    typeNewPassword("nowe hasło");
    dialog.cmdHaslo->click();
    EXPECT_FALSE(opensWithoutPassword(path));
    // The file must open with the new password and still hold its rows; failing to open without
    // one would not prove that.
    EXPECT_GT(programRows(path, "nowe hasło"), 0);
    EXPECT_EQ(connection::BaseList().at(0).Haslo, "nowe hasło");
    EXPECT_TRUE(connection::BaseConnected());
    // The list entry and the live connection each keep the password, so both have to follow the
    // file.
    EXPECT_EQ(connection::BasePassword(), "nowe hasło");
    EXPECT_EQ(dialog.cmdHaslo->text(), "Usuń hasło...");
    EXPECT_FALSE(dialog.labHasloJest->isHidden());
    EXPECT_TRUE(errors.reports().empty());
}

TEST_P(PropertiesDialog, PasswordThatCannotBeChangedKeepsTheEntrysAndReopens)
{
    dlgBazaWlas dialog(main.get());
    const QString kept = connection::BaseList().at(0).Haslo;
    // Held by another program: the exclusive reopening fails, nothing changes, the database reopens.
    {
        // The test's own connection is given up first so that the other process can take the file,
        // and is then opened again beside it.
        connection::BaseDisconnect();
        SecondProcess other(path, password(), false);
        // If the other process did not hold the file, the change would succeed and the checks
        // below would mean nothing, so the test stops here.
        ASSERT_TRUE(other.held());
        ASSERT_TRUE(connection::BaseConnect(path, password(), false, false));
        // The two runs meet different dialogs: a question before a removal, a password box before
        // a new password.
        if (GetParam())
            script.answer(ui::Answer::Yes);
        else
            typeNewPassword("nowe");
        dialog.cmdHaslo->click();
    }
    EXPECT_EQ(connection::BaseList().at(0).Haslo, kept);
    EXPECT_EQ(opensWithoutPassword(path), !GetParam());
    // Exactly one report: the exclusive opening fails, and the ordinary one that follows must not
    // add another.
    ASSERT_EQ(errors.reports().size(), 1u);
    EXPECT_EQ(errors.reports()[0].procedureName, "BaseConnect");
    EXPECT_TRUE(connection::BaseConnected());
    EXPECT_EQ(connection::BasePassword(), password());

    // Cancelled in the password dialog, or No to the removal: nothing happens.
    if (GetParam())
        script.answer(ui::Answer::No);
    else
        drive<connection::dlgBazaHaslo>([](connection::dlgBazaHaslo &asked) { asked.cmdAnuluj->click(); });
    dialog.cmdHaslo->click();
    EXPECT_EQ(connection::BaseList().at(0).Haslo, kept);
}

TEST_P(PropertiesDialog, RenameButtonRenamesAndOkStoresUnderTheNewName)
{
    dlgBazaWlas dialog(main.get());
    script.text("Nowa");
    dialog.cmdZmienNazwe->click();
    EXPECT_EQ(script.asked()[0].text, "Podaj nazwę bazy danych");
    EXPECT_EQ(script.asked()[0].title, "Zmiana nazwy bazy danych");
    EXPECT_EQ(script.asked()[0].defaultText, "test");
    EXPECT_EQ(dialog.txtNazwaBazy->text(), "Nowa");
    EXPECT_EQ(dialog.windowTitle(), "Właściwości: Nowa");
    const QString renamed = QDir(folderOf()).filePath("Nowa.mdb");
    EXPECT_TRUE(QFileInfo::exists(renamed));
    // The two paths may be spelled differently, so they are compared as files and not as text.
    EXPECT_EQ(QFileInfo(dialog.txtSciezkaBazy->text()), QFileInfo(renamed));
    dialog.schedule.txtDefragDni->setText("5");
    // The dialog has to store under the name the database has now. Keeping the one it was opened
    // with would bring the old entry back, which the check of the old key would catch.
    dialog.cmbOk->click();
    EXPECT_EQ(entryValue("Defragmentacja co dni", "Nowa"), "5");
    EXPECT_FALSE(reg::RegKeyExists(entryKey("test")));

    // A cancelled input box ends it.
    script.cancel();
    dialog.cmdZmienNazwe->click();
    EXPECT_EQ(dialog.txtNazwaBazy->text(), "Nowa");

    // Opened again, the dialog shows the new name and place.
    dlgBazaWlas again(main.get());
    EXPECT_EQ(again.windowTitle(), "Właściwości: Nowa");
    EXPECT_EQ(again.txtNazwaBazy->text(), "Nowa");
    EXPECT_EQ(QFileInfo(again.txtSciezkaBazy->text()), QFileInfo(renamed));
}

TEST_P(PropertiesDialog, CopyAndDefragmentButtonsActAtOnceAndCloseAllWhenTheReopeningFails)
{
    InstallCommands();
    dlgBazaWlas dialog(main.get());
    // Shown for real, because the checks below tell an open dialog from a closed one by its
    // visibility.
    dialog.show();
    script.answer(ui::Answer::Yes);
    dialog.cmdKopiuj->click();
    // The copy opens with the password of the original, so copying an encrypted database must not
    // leave it plain.
    EXPECT_GT(programRows(QDir(copyFolder).filePath("Kopia test.mdb"), password()), 0);
    script.answer(ui::Answer::Yes);
    dialog.cmbDefrag->click();
    EXPECT_TRUE(QFileInfo::exists(QDir(workFolder).filePath("test po defrag.mdb")));
    EXPECT_TRUE(connection::BaseConnected());
    EXPECT_TRUE(dialog.isVisible());

    // The file gone before the reopening: the dialog is closed with every other window.
    QFile::rename(path, path + ".gdzie");
    script.answer(ui::Answer::Yes);
    dialog.cmdKopiuj->click();
    EXPECT_FALSE(connection::BaseConnected());
    EXPECT_EQ(script.asked().back().title, "Błąd otwarcia bazy");
    EXPECT_FALSE(dialog.isVisible());
    QFile::rename(path + ".gdzie", path);
}

// Bool() yields false and then true, and plainOrEncrypted supplies the name of each run.
INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, PropertiesDialog, ::testing::Bool(), plainOrEncrypted);

} // namespace
