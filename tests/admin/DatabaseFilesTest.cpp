// Save as, repair, rename and restore on the open database, plain and encrypted: the files and
// registry values they leave, the program connected again afterwards, and their refusals and
// failures, after which the database is byte for byte as it was.
#include "UpkeepFixture.h"

#include "admin/DatabaseFiles.h"
#include "admin/Install.h"
#include "admin/MaintenanceRules.h"
#include "platform/db/Maintenance.h"

using namespace upkeep;
using namespace admin;

namespace {

// Drives save as, repair, rename and restore with scripted file choices, passwords and answers,
// then checks the files, the registry entry and the connection. Bytes taken before an operation
// are compared with those after it, to show that a refusal or failure changed nothing. Where
// content matters, a second database carries a marked row, so that reading the mark afterwards
// tells which file is now open. The tests run once plain and once encrypted, and several go
// through a chain of steps in which each relies on the state left by the one before.
const QString kPassword = QStringLiteral("Tajne hasło");

// In the plain run password() is empty, so the same calls and checks serve both runs; only the
// expectation about opening a file without a password changes with the parameter.
class DatabaseFiles : public UpkeepFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { start(password()); }
    QString password() const { return GetParam() ? kPassword : QString(); }
    QString beside(const QString &name) const { return QDir(folderOf()).filePath(name); }
    // Being connected is not enough: after a rename or a restore the program could be back on the
    // wrong file or hold the wrong password, so all three are compared.
    void expectReconnected(const QString &file)
    {
        EXPECT_TRUE(connection::BaseConnected());
        EXPECT_EQ(connection::BaseCurrentPath(), file);
        EXPECT_EQ(connection::BasePassword(), password());
    }
    void expectProtectedLikeTheDatabase(const QString &file)
    {
        // The rows are read first because a broken file also fails to open without a password and
        // would pass for a protected one in the encrypted run.
        EXPECT_GT(programRows(file, password()), 0) << file.toStdString();
        EXPECT_EQ(opensWithoutPassword(file), !GetParam()) << file.toStdString();
    }
    // A database file of its own with a row of dbpar that tells it apart.
    QString otherDatabase(const QString &file, const QString &filePassword, const QString &mark)
    {
        db::copyDatabase(path, password(), file);
        if (filePassword != password()) {
            db::Workspace workspace;
            db::OpenOptions options;
            options.password = password();
            // The password is changed under an exclusive opening, in a workspace closed before the
            // file is opened again. In the plain run this step encrypts a file that had no
            // password; in the encrypted run it swaps one password for the other.
            options.exclusive = true;
            workspace.openDatabase(file, options).newPassword(password(), filePassword);
            workspace.close();
        }
        db::Workspace workspace;
        db::OpenOptions options;
        options.password = filePassword;
        workspace.openDatabase(file, options).execute("INSERT INTO dbpar (Indpar, wartosc) VALUES ('ZNAK', ?)", {mark});
        // Closed before the path is returned, so the helper itself does not hold the file when a
        // test goes on to read its bytes or have another process take it.
        workspace.close();
        return file;
    }
    // Reads through the program's current connection, so it must be called while connected. An
    // empty result means that the open database has no mark, as with the fixture's own.
    QString mark()
    {
        db::Recordset row = connection::BaseCurrent().openRecordset("SELECT wartosc FROM dbpar WHERE Indpar = 'ZNAK'",
                                                                    db::RecordsetType::Snapshot);
        return row.eof() ? QString() : row.value(0).toString();
    }
};

TEST_P(DatabaseFiles, SaveAsWritesANormalisedCopyAndStaysOnTheDatabase)
{
    // The chosen path takes a detour through a subfolder and ends in capitals; it must come out as
    // Dane2.mdb directly beside the database. The subfolder is created so that the detour exists
    // on disk.
    const QString chosen = beside("Kopia/../Dane2.MDB");
    QDir(folderOf()).mkdir("Kopia");
    script.path(chosen);
    BaseSaveAs(path);
    const QString target = beside("Dane2.mdb");
    expectProtectedLikeTheDatabase(target);
    expectReconnected(path);
    EXPECT_EQ(script.asked()[0].file.title, "Zapisz bazę: test jako...");
    EXPECT_EQ(script.asked()[0].file.fileName, "test.mdb");
    EXPECT_EQ(script.asked()[0].file.filter, "Baza danych (*.mdb)|*.mdb");

    // An existing file is replaced after Yes (the default); the database itself never.
    script.path(target).answer(ui::Answer::Yes);
    BaseSaveAs(path);
    EXPECT_EQ(script.asked().back().text, "Plik o nazwie " + target + " istnieje na dysku. Zastapić istniejący plik?");
    EXPECT_EQ(script.asked().back().defaultButton, ui::Answer::Yes);
    const QByteArray before = closedBytes();
    // Normalised, this path is the open database itself, so the refusal depends on comparing
    // cleaned paths, not the text as typed.
    script.path(beside("sub/../test.MDB"));
    QDir(folderOf()).mkdir("sub");
    BaseSaveAs(path);
    EXPECT_EQ(script.asked().back().text, "Nie można zapisać bazy w miejsce istniejącej bazy: " + path);
    EXPECT_EQ(closedBytes(), before);
    script.cancel();
    BaseSaveAs(path);
    EXPECT_TRUE(errors.reports().empty());
    expectReconnected(path);
}

TEST_P(DatabaseFiles, SaveAsOntoAFileHeldElsewhereLeavesIt)
{
    const QString target = otherDatabase(beside("Zajęta.mdb"), password(), "zajęta");
    const QByteArray before = bytes(target);
    {
        SecondProcess other(target, password(), false);
        ASSERT_TRUE(other.held());
        // The user agrees to the replacement, so what stops it is the other process and not the
        // answer.
        script.path(target).answer(ui::Answer::Yes);
        BaseSaveAs(path);
    }
    EXPECT_EQ(script.asked().back().text,
              "Aby wykonać kopię bazy wymagane jest zamknięcie innych aplikacji korzystających "
              "z bazy.");
    // Only the start of the title is compared; the text after the dash is left open.
    EXPECT_TRUE(script.asked().back().title.startsWith("Błąd kopiowania pliku: " + target + " - "));
    EXPECT_EQ(bytes(target), before);
    expectReconnected(path);
}

TEST_P(DatabaseFiles, RepairRunsWithTheEntrysPasswordAndReconnects)
{
    script.answer(ui::Answer::Yes);
    BaseReapir(path);
    EXPECT_EQ(script.texts(),
              QStringList({"Wykonana zostanie próba naprawy bazy danych test.mdb. Naprawić bazę danych?",
                           "Operacja naprawy bazy: test.mdb zakończyła się sukcesem."}));
    EXPECT_TRUE(errors.reports().empty());
    expectReconnected(path);
    expectProtectedLikeTheDatabase(path);

    // Another letter case names no file here: nothing happens.
    BaseReapir(beside("TEST.mdb"));
    // The count is still that of the first repair, so no question was asked.
    EXPECT_EQ(script.texts().size(), 2);

    // Held by another program: reported, and the program is back on the file.
    const QByteArray before = closedBytes();
    {
        connection::BaseDisconnect();
        // With false as the last argument the other process stops the repair but not an ordinary
        // opening: the program is connected again although the file was held throughout the call.
        SecondProcess other(path, password(), false);
        ASSERT_TRUE(other.held());
        script.answer(ui::Answer::Yes);
        BaseReapir(path);
    }
    ASSERT_EQ(errors.reports().size(), 1u);
    EXPECT_EQ(errors.reports()[0].procedureName, "BaseReapir");
    expectReconnected(path);
    EXPECT_EQ(closedBytes(), before);
}

TEST_P(DatabaseFiles, RenameMovesTheFileItsEntryAndItsItem)
{
    // Four values are planted to see what becomes of each: the switch and the 7 days move to the
    // new entry, the date of the last copy becomes empty, and the daily copy setting is absent,
    // which is nullopt and not an empty string.
    setEntryValue("Defragmentacja", "1");
    setEntryValue("Kopia co dni", "7");
    setEntryValue("Kopia data", "01.03.2024");
    setEntryValue("Kopia dzienna", "1");
    EXPECT_TRUE(BaseRename(path, "test", "Nowa"));
    const QString renamed = beside("Nowa.mdb");
    EXPECT_FALSE(QFileInfo::exists(path));
    expectProtectedLikeTheDatabase(renamed);
    // The database as it was before the rename stays in the work folder under its old name.
    expectProtectedLikeTheDatabase(QDir(workFolder).filePath("test przed zmianą nazwy.mdb"));
    expectReconnected(renamed);
    EXPECT_EQ(main->cmbBaza()->currentText(), "Nowa");
    EXPECT_EQ(main->cmbBaza()->value().toString(), renamed);
    EXPECT_EQ(connection::BaseList().at(0).Plik, renamed);
    EXPECT_EQ(connection::BaseList().at(0).Nazwa, "Nowa");
    EXPECT_FALSE(reg::RegKeyExists(entryKey("test")));
    EXPECT_EQ(entryValue("Folder", "Nowa"), renamed);
    EXPECT_EQ(entryValue("Defragmentacja", "Nowa"), "1");
    EXPECT_EQ(entryValue("Kopia co dni", "Nowa"), "7");
    EXPECT_EQ(entryValue("Kopia data", "Nowa"), "");
    EXPECT_EQ(entryValue("Kopia dzienna", "Nowa"), std::nullopt);
    // SQLite keeps the -shm and -wal files beside an open database in write-ahead mode. They must
    // bear the new name, with none left over from the old one.
    EXPECT_EQ(filesIn(folderOf()).filter(".mdb"), QStringList({"Nowa.mdb", "Nowa.mdb-shm", "Nowa.mdb-wal"}));

    // Only the letter case: the one entry stays, pointing at the file.
    path = renamed;
    // Both spellings mean the same registry key, so deleting the old entry after writing the new
    // one would remove the only one. The key must survive, keep its settings and point at
    // NOWA.mdb.
    EXPECT_TRUE(BaseRename(renamed, "Nowa", "NOWA"));
    EXPECT_TRUE(reg::RegKeyExists(entryKey("Nowa")));
    EXPECT_EQ(entryValue("Folder", "Nowa"), beside("NOWA.mdb"));
    EXPECT_EQ(entryValue("Defragmentacja", "Nowa"), "1");
    expectReconnected(beside("NOWA.mdb"));
    // Renaming to the very same name counts as success.
    EXPECT_TRUE(BaseRename(beside("NOWA.mdb"), "NOWA", "NOWA"));
    EXPECT_TRUE(errors.reports().empty());
}

TEST_P(DatabaseFiles, RenameRefusesBadNamesAndLeavesAHeldFile)
{
    // Only an entry is registered here, no file, so Inna is refused because the name is taken in
    // the list. INNA is refused too, since letter case does not make a name different.
    shell::RegBaseKeySave("Inna", beside("Inna.mdb"));
    const QByteArray before = closedBytes();
    for (const char *name : {"Inna", "INNA", "a/b", "a\\b", "..", "x\ny"}) {
        EXPECT_FALSE(BaseRename(path, "test", name)) << name;
        EXPECT_EQ(script.asked().back().text, "Nieprawidłowa nazwa bazy danych: " + QString(name).trimmed()) << name;
    }
    const int asked = int(script.asked().size());
    // A name of blanks alone is turned down without a message, so the number of dialogs must not
    // grow.
    EXPECT_FALSE(BaseRename(path, "test", "   "));
    EXPECT_EQ(int(script.asked().size()), asked);

    // An existing file of the new name: asked first, No the default.
    const QString existing = otherDatabase(beside("Stara.mdb"), password(), "stara");
    script.answer(ui::Answer::No);
    EXPECT_FALSE(BaseRename(path, "test", "Stara"));
    EXPECT_EQ(script.asked().back().defaultButton, ui::Answer::No);
    {
        connection::BaseDisconnect();
        SecondProcess other(existing, password(), false);
        ASSERT_TRUE(other.held());
        script.answer(ui::Answer::Yes);
        // The question was answered with Yes, yet the file to be replaced is in use: the rename
        // fails, and both the database and its entry stay as they were.
        EXPECT_FALSE(BaseRename(path, "test", "Stara"));
    }
    EXPECT_EQ(script.asked().back().text,
              "Błąd zmiany nazwy bazy: test. Sprawź czy baza nie jest otwarta przez inny program i/lub użytkownika.");
    EXPECT_EQ(closedBytes(), before);
    expectReconnected(path);
    EXPECT_EQ(entryValue("Folder"), path);

    // Held itself: the safety copy fails first.
    {
        connection::BaseDisconnect();
        // With true the hold also keeps the program itself out, so after the failed safety copy
        // the reconnection fails as well. Its message comes last, which is why the copy error is
        // looked for among all the texts.
        SecondProcess other(path, password(), true);
        ASSERT_TRUE(other.held());
        EXPECT_FALSE(BaseRename(path, "test", "Nowa"));
    }
    EXPECT_EQ(script.asked().back().title, "Błąd otwarcia bazy"); // the reconnection, while it was still held
    EXPECT_TRUE(script.texts().contains("Błąd kopiowania pliku: " + path +
                                        ". Sprawź czy baza nie jest otwarta przez inny program i/lub użytkownika oraz "
                                        "ilość wolnego miejsca na dysku."));
    EXPECT_FALSE(QFileInfo::exists(beside("Nowa.mdb")));
    EXPECT_EQ(closedBytes(), before);

    // And after Yes an existing file is replaced.
    script.answer(ui::Answer::Yes);
    EXPECT_TRUE(BaseRename(path, "test", "Stara"));
    expectReconnected(existing);
    // The replaced file carried the mark "stara"; an empty mark shows that the renamed database
    // now stands under that name.
    EXPECT_EQ(mark(), "");
}

TEST_P(DatabaseFiles, RestoreReplacesTheFileWithTheChosenCopyAndKeepsTheOldOne)
{
    const QString copy = otherDatabase(QDir(copyFolder).filePath("Kopia test.mdb"), password(), "z kopii");
    // An empty file already occupies the name test.mdb in the work folder, so the safety copy has
    // to move on to test_1.mdb and leave this one at zero bytes.
    QFile(QDir(workFolder).filePath("test.mdb")).open(QIODevice::WriteOnly); // a safety copy of an earlier restore
    const QByteArray before = closedBytes();
    script.path(copy).answer(ui::Answer::Yes);
    BaseFromArchiw(path);
    EXPECT_EQ(script.asked()[0].file.title, "Odtwórz z kopi: test");
    EXPECT_EQ(script.asked()[0].file.folder, copyFolder);
    EXPECT_EQ(script.asked()[0].file.fileName, "Kopia test.mdb");
    const QString safety = QDir(workFolder).filePath("test_1.mdb");
    EXPECT_EQ(script.asked()[1].text, "Aktualna wersja bazy: " + path + " zostanie zastąpiona kopią: " + copy +
                                          ". Przed zastąpieniem aktualna wersja bazy zostanie skopiowana do katalogu "
                                          "roboczego: " +
                                          safety + ". Zastąpić aktualną wersję bazy kopią?");
    EXPECT_EQ(bytes(QDir(workFolder).filePath("test.mdb")), QByteArray()); // not overwritten
    expectProtectedLikeTheDatabase(safety);
    expectReconnected(path);
    // The mark exists only in the chosen copy, so reading it shows that the content was replaced
    // and not merely reopened.
    EXPECT_EQ(mark(), "z kopii");
    EXPECT_TRUE(errors.reports().empty());
    EXPECT_EQ(filesIn(folderOf()).filter(".mdb"), QStringList({"test.mdb", "test.mdb-shm", "test.mdb-wal"}));
    EXPECT_NE(closedBytes(), before);
}

TEST_P(DatabaseFiles, RestoreAsksForAnotherPasswordAndRefusesWhatIsNoDatabase)
{
    const QString copy = otherDatabase(QDir(copyFolder).filePath("Obca.mdb"), "inne hasło", "obca");
    // The first password is wrong and is asked for again; the second opens the copy, and Yes then
    // confirms the replacement.
    script.path(copy).text("złe").text("inne hasło").answer(ui::Answer::Yes);
    BaseFromArchiw(path);
    EXPECT_EQ(script.asked()[1].kind, ui::Kind::Input);
    EXPECT_EQ(script.asked()[1].title, "Podaj hasło");
    expectReconnected(path);
    EXPECT_EQ(mark(), "obca");
    // The copy came under a password of its own, but the restored file must follow the entry:
    // encrypted with the usual password in one run, plain in the other.
    expectProtectedLikeTheDatabase(path); // under the entry's password still

    const QString text = QDir(copyFolder).filePath("notatki.mdb");
    QFile note(text);
    note.open(QIODevice::WriteOnly);
    // The extension is that of a database, but the content is plain text, so the refusal has to
    // come from looking into the file.
    note.write("to nie jest baza");
    note.close();
    const QByteArray before = closedBytes();
    script.path(text);
    BaseFromArchiw(path);
    EXPECT_EQ(script.asked().back().text, "Wybrany plik nie jest bazą danych: " + text);
    // Giving up at the password question ends the restore, and the bytes compared at the end cover
    // this path too.
    script.path(QDir(copyFolder).filePath("Obca.mdb")).cancel();
    BaseFromArchiw(path);
    script.path(path);
    BaseFromArchiw(path);
    EXPECT_EQ(script.asked().back().text, "Baza archiwalna nie może być aktualną wersją bazy: " + path);
    EXPECT_EQ(closedBytes(), before);
}

TEST_P(DatabaseFiles, RestoreWithoutAWorkFolderOrOfAHeldFileTouchesNothing)
{
    const QString copy = otherDatabase(QDir(copyFolder).filePath("Kopia test.mdb"), password(), "z kopii");
    const QByteArray before = closedBytes();
    // Without a work folder there is nowhere to keep the old version, so the restore stops even
    // after Yes. The message shows the empty folder as nothing between the colon and the full
    // stop.
    shell::settings().FolderRoboczy.clear();
    script.path(copy).answer(ui::Answer::Yes);
    BaseFromArchiw(path);
    EXPECT_EQ(script.asked().back().text, "Błędny folder roboczy: . Ustaw folder roboczy: Menu Narzędzia polecenie "
                                          "Parametry programu, zakładka FOldery.");
    expectReconnected(path);
    EXPECT_EQ(closedBytes(), before);

    // The folder is set again so that the second attempt can fail only because the file is held.
    shell::settings().FolderRoboczy = workFolder;
    {
        connection::BaseDisconnect();
        SecondProcess other(path, password(), false);
        ASSERT_TRUE(other.held());
        script.path(copy).answer(ui::Answer::Yes);
        BaseFromArchiw(path);
    }
    EXPECT_TRUE(script.texts().contains("Błąd kopiowania pliku bazy: " + path));
    EXPECT_EQ(closedBytes(), before);
    // The failed attempt leaves no safety copy behind, not even a partial one.
    EXPECT_TRUE(filesIn(workFolder).isEmpty());
}

TEST_P(DatabaseFiles, MenuCommandsWorkOnTheDatabaseOfTheBox)
{
    // The commands take no path: they must find the database through the program's own selection.
    // Each is run in turn on the same open database, and the cancelled restore at the end must
    // leave it connected.
    InstallCommands();
    script.path(beside("Zapis.mdb"));
    EXPECT_TRUE(shell::runCommand("mnuNarzZapisz"));
    expectProtectedLikeTheDatabase(beside("Zapis.mdb"));
    script.answer(ui::Answer::Yes);
    EXPECT_TRUE(shell::runCommand("mnuNarzNapraw"));
    EXPECT_EQ(script.texts().back(), "Operacja naprawy bazy: test.mdb zakończyła się sukcesem.");
    script.cancel();
    EXPECT_TRUE(shell::runCommand("mnuNarzOdtworz"));
    expectReconnected(path);
    EXPECT_TRUE(errors.reports().empty());
}

INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, DatabaseFiles, ::testing::Bool(), plainOrEncrypted);

} // namespace
