// The quick list of databases over the registry file: the entries listed and ticked, the fields of
// the current entry read and stored, ticks written at once, Add and Remove, and the programs of an
// entry's database, a protected one asking for its password without touching the open database's
// user or password.
#include "UpkeepFixture.h"

#include "admin/dlgBazaRejestr.h"
#include "platform/controls/OrvListCheck.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/db/Maintenance.h"
#include "schema/Schema.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

using namespace upkeep;
using namespace admin;

namespace {

// Exercises the registry list dialog end to end, with real database files and registry keys behind
// it. SetUp lets the fixture open and register "test", then adds three entries that differ in what
// the dialog must do with them. Each test builds its own dialog on the main window, drives the
// widgets directly and reads results back from both the widgets and the registry. Answers for
// prompts go into the shared script before the action that triggers them, because the prompt is
// served inside that call; script.asked() then shows what was asked, in order.
class QuickList : public UpkeepFixture {
protected:
    void SetUp() override
    {
        // Must run first: it selects the test's own registry and creates the database at path,
        // which made() copies.
        start();
        // Entries in the registry's order (names without regard to case): "Archiwum", "Chroniona",
        // "krótka", "test".
        archive = made("Archiwum", {});
        shell::RegBaseKeySave("Archiwum", archive);
        // Makes this the one inactive entry, so it lists as "Archiwum-" and shows the notice
        // instead of the tabs.
        setEntryValue("Aktywna", "0", "Archiwum");
        protectedFile = made("Chroniona", "hasło");
        shell::RegBaseKeySave("Chroniona", protectedFile);
        // Registered but expected to stay out of the list: four entries give three rows.
        shell::RegBaseKeySave("krótka", "/x/a.b");
    }
    // Copies the fixture's plain database next to the original and returns the new path without
    // registering it. An empty password leaves the copy plain; otherwise the password is set on
    // the copy, so the open database stays unprotected.
    QString made(const QString &name, const QString &password)
    {
        const QString file = QDir(folderOf()).filePath(name + ".mdb");
        db::copyDatabase(path, {}, file);
        if (!password.isEmpty()) {
            db::Workspace workspace;
            db::OpenOptions options;
            options.exclusive = true;
            workspace.openDatabase(file, options).newPassword({}, password);
            // Closed before the path is handed out, so the exclusive open does not stand in the
            // dialog's way.
            workspace.close();
        }
        return file;
    }
    // One string per row, name plus "+" or "-", so a single comparison checks order, names and
    // ticks: a ticked "test" gives "test+".
    static QStringList items(const dlgBazaRejestr &dialog)
    {
        QStringList texts;
        for (int row = 0; row < dialog.lbBazy->count(); ++row)
            texts << dialog.lbBazy->item(row)->text() + (dialog.lbBazy->isTicked(row) ? "+" : "-");
        return texts;
    }
    // Exact, case-sensitive match; -1 when the name is not listed. Callers pass the result
    // straight to item(), which returns null for -1, so ask only for listed names.
    static int rowOf(const dlgBazaRejestr &dialog, const QString &text)
    {
        for (int row = 0; row < dialog.lbBazy->count(); ++row)
            if (dialog.lbBazy->item(row)->text() == text)
                return row;
        return -1;
    }

    QString archive;
    QString protectedFile;
};

TEST_F(QuickList, OpensOnTheLastActiveEntryAndAsksNothingOfAPlainFile)
{
    // "Chroniona" is active but "test" is the last active one: no password is asked at opening.
    dlgBazaRejestr dialog(main.get());
    EXPECT_EQ(dialog.windowTitle(), "Podręczna lista baz");
    EXPECT_EQ(items(dialog), QStringList({"Archiwum-", "Chroniona+", "test+"}));
    EXPECT_EQ(dialog.lbBazy->currentRow(), 2);
    EXPECT_EQ(dialog.currentEntryName(), "test");
    EXPECT_EQ(dialog.txtFolderBazy->text(), path);
    // SetUp gave the entry only a name and a path, so 30, 3 and the copy folder are what an entry
    // has before anyone edits it.
    EXPECT_EQ(dialog.schedule.txtDefragDni->text(), "30");
    EXPECT_EQ(dialog.schedule.txtKopiadni->text(), "3");
    EXPECT_EQ(dialog.schedule.txtKopiaFolder->Text(), copyFolder);
    ASSERT_EQ(dialog.lstProgramy->count(), 1);
    EXPECT_EQ(dialog.lstProgramy->item(0)->text(),
              QStringLiteral("Vendro w. %1.%2").arg(schema::kVersionMajor).arg(schema::kVersionMinor));
    // The dialog is not shown here, so isVisible() would be false for every child; isHidden()
    // still tells which ones were hidden explicitly.
    EXPECT_FALSE(dialog.tabWlas->isHidden());
    EXPECT_TRUE(dialog.labNieAktywna->isHidden());
    EXPECT_TRUE(script.asked().empty());
    EXPECT_FALSE(reg::RegKeyExists(entryKey("krótka") + "\\x")); // listed never, touched never
}

TEST_F(QuickList, SelectingSavesTheShownEntryAndTicksAreWrittenAtOnce)
{
    dlgBazaRejestr dialog(main.get());
    // Days that are no number are named and keep the list on their entry.
    dialog.schedule.txtDefragDni->setText("abc");
    dialog.lbBazy->setCurrentRow(rowOf(dialog, "Archiwum"));
    EXPECT_EQ(script.texts().last(),
              "W polu Liczba dni wpisano \"abc\", co nie jest liczbą. Wpisz liczbę albo pozostaw pole puste.");
    EXPECT_EQ(dialog.currentEntryName(), "test");
    // The list's row and the dialog's current entry are separate states; after a refused move both
    // must be back on "test".
    EXPECT_EQ(dialog.lbBazy->currentRow(), rowOf(dialog, "test"));
    EXPECT_EQ(entryValue("Defragmentacja co dni"), "30");

    dialog.schedule.txtDefragDni->setText("45");
    dialog.schedule.cbKopia->setChecked(true);
    dialog.lbBazy->setCurrentRow(rowOf(dialog, "Archiwum"));
    // entryValue without a name reads "test", the entry being left, not the one just selected.
    EXPECT_EQ(entryValue("Defragmentacja co dni"), "45");
    EXPECT_EQ(entryValue("Kopia"), "1");
    EXPECT_EQ(dialog.currentEntryName(), "Archiwum");
    EXPECT_EQ(dialog.txtFolderBazy->text(), archive);
    EXPECT_TRUE(dialog.tabWlas->isHidden());
    EXPECT_EQ(dialog.labNieAktywna->text(), "Wskazanie do bazy nieaktywne. Baza nie będzie otwierana przy uruchamianiu "
                                            "programów pakietu Kalvor.");
    EXPECT_FALSE(dialog.labNieAktywna->isHidden());

    dialog.lbBazy->item(rowOf(dialog, "Archiwum"))->setCheckState(Qt::Checked);
    EXPECT_EQ(entryValue("Aktywna", "Archiwum"), "1");
    // "Archiwum" is current here, so this shows that a tick is written to its own row's entry and
    // not to the current one.
    dialog.lbBazy->item(rowOf(dialog, "test"))->setCheckState(Qt::Unchecked);
    EXPECT_EQ(entryValue("Aktywna"), "0");

    // An emptied copy folder is filled by a click of the copy switch; Anuluj stores no fields.
    dialog.schedule.txtKopiaFolder->setText("");
    // click() emits clicked as a user's click does; setChecked() would not.
    dialog.schedule.cbKopia->click();
    EXPECT_EQ(dialog.schedule.txtKopiaFolder->Text(), copyFolder);
    dialog.schedule.txtKopiadni->setText("77");
    dialog.cmdZamknij->click();
    EXPECT_EQ(entryValue("Kopia co dni", "Archiwum"), "3");
    EXPECT_EQ(entryValue("Aktywna"), "0"); // the tick stays written
}

TEST_F(QuickList, OkStoresTheFieldsOfTheCurrentEntryOnly)
{
    dlgBazaRejestr dialog(main.get());
    dialog.schedule.txtKopiadni->setText("");
    dialog.schedule.cbDejragPot->setChecked(true);
    dialog.schedule.txtKopiaFolder->setText("/kopie");
    dialog.cmdZapisz->click();
    // An empty field is stored as an empty text, unlike "abc", which is refused; a missing value
    // would read as nullopt.
    EXPECT_EQ(entryValue("Kopia co dni"), "");
    EXPECT_EQ(entryValue("Defragmentacja potwierdz"), "1");
    EXPECT_EQ(entryValue("Kopia folder"), "/kopie");
    EXPECT_EQ(entryValue("Kopia co dni", "Archiwum"), "3");
    EXPECT_EQ(entryValue("Kopia dzienna"), std::nullopt);
}

TEST_F(QuickList, AProtectedEntryAsksForItsPasswordAndLeavesTheOpenDatabaseAlone)
{
    // Recognisable values, so that a login made for the other entry's file would show up as a
    // change.
    connection::currentUser().UserId = "JK";
    connection::currentUser().UserPoziom = "P";
    dlgBazaRejestr dialog(main.get());
    // A wrong password first, then the right one: the single selection below must ask twice.
    script.text("złe").text("hasło");
    dialog.lbBazy->setCurrentRow(rowOf(dialog, "Chroniona"));
    ASSERT_EQ(dialog.lstProgramy->count(), 1);
    ASSERT_GE(script.asked().size(), 2u);
    EXPECT_EQ(script.asked()[0].text, "Chroniona");
    EXPECT_EQ(connection::currentUser().UserId, "JK");
    EXPECT_EQ(connection::currentUser().UserPoziom, "P");
    EXPECT_EQ(connection::BasePassword(), "");
    EXPECT_EQ(connection::BaseCurrentPath(), path);

    // Every listing asks again; refusing leaves the list empty.
    dialog.lbBazy->setCurrentRow(rowOf(dialog, "test"));
    // Queued only now because going back to "test" asks nothing. Were the earlier password
    // remembered, the list would fill and the count below would be 1.
    script.cancel();
    dialog.lbBazy->setCurrentRow(rowOf(dialog, "Chroniona"));
    EXPECT_EQ(dialog.lstProgramy->count(), 0);
}

TEST_F(QuickList, AddRegistersACheckedFileAndRemoveForgetsAnEntry)
{
    const QString added = made("Nowa", {});
    dlgBazaRejestr dialog(main.get());
    // Left unsaved on "test", to show that adding an entry stores the shown one first.
    dialog.schedule.txtKopiadni->setText("8");
    script.path(added);
    dialog.cmdDodaj->click();
    EXPECT_EQ(script.asked()[0].file.title, "Wskaż bazę danych programu");
    EXPECT_EQ(script.asked()[0].file.fileName, "*.mdb");
    EXPECT_EQ(items(dialog), QStringList({"Archiwum-", "Chroniona+", "Nowa+", "test+"}));
    EXPECT_EQ(dialog.currentEntryName(), "Nowa");
    EXPECT_EQ(entryValue("Kopia co dni"), "8"); // the entry shown before was saved
    EXPECT_EQ(entryValue("Folder", "Nowa"), added);
    EXPECT_EQ(entryValue("Defragmentacja co dni", "Nowa"), "30");
    EXPECT_EQ(dialog.lstProgramy->count(), 1);

    // Cancelled, no database, a name holding "\": nothing added.
    const QString notes = QDir(folderOf()).filePath("notatki.mdb");
    QFile text(notes);
    text.open(QIODevice::WriteOnly);
    text.write("tekst");
    text.close();
    // A backslash is an ordinary character in a POSIX file name but separates keys in a registry
    // path, so this valid database cannot serve as an entry name.
    const QString slash = made("a\\b", {});
    script.cancel();
    dialog.cmdDodaj->click();
    script.path(notes);
    dialog.cmdDodaj->click();
    script.path(slash);
    dialog.cmdDodaj->click();
    EXPECT_EQ(script.asked().back().text, "Nieprawidłowa nazwa bazy danych: a\\b");
    // The three rows from SetUp plus "Nowa"; none of the three attempts added a fifth.
    EXPECT_EQ(dialog.lbBazy->count(), 4);

    script.answer(ui::Answer::Yes);
    // The failed attempts left "Nowa" current, so that is the entry removed.
    dialog.cmdUsun->click();
    EXPECT_EQ(script.asked().back().text, "Wskazanie do bazy: Nowa zostanie usunięte z podręcznej listy baz programu. "
                                          "Usunąć wskazanie do bazy danych?");
    EXPECT_FALSE(reg::RegKeyExists(entryKey("Nowa")));
    EXPECT_EQ(items(dialog), QStringList({"Archiwum-", "Chroniona+", "test+"}));
    EXPECT_EQ(dialog.currentEntryName(), "test");
    EXPECT_TRUE(connection::BaseConnected());
}

TEST_F(QuickList, AnEmptyListHasNothingCurrentAndWritesNothing)
{
    // "krótka" goes too, although it is not listed, because the final check needs the parent key
    // without subkeys.
    for (const char *name : {"Archiwum", "Chroniona", "krótka", "test"})
        reg::RegKeyTreeDelete(shell::suiteSubKey("Bazy danych"), name);
    dlgBazaRejestr dialog(main.get());
    EXPECT_EQ(dialog.lbBazy->count(), 0);
    EXPECT_FALSE(dialog.currentEntryName().has_value());
    // With nothing current, Remove must not even ask for confirmation, which the empty asked()
    // below proves.
    dialog.cmdUsun->click();
    dialog.cmdZapisz->click();
    QStringList names;
    EXPECT_FALSE(reg::RegSubKeysList(shell::suiteSubKey("Bazy danych"), names));
    EXPECT_TRUE(script.asked().empty());
}

} // namespace
