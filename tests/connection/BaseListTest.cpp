// The database list: reading the registered databases at start-up, opening a file from the menu,
// refilling the box, and the database made on first use.
#include "BaseFixture.h"

#include "connection/BaseCheck.h"
#include "platform/db/Journal.h"
#include "shell/ErrorReport.h"

#include "shell/ValueCombo.h"

using namespace connection;

// Runs the list-reading, file-opening, box-refilling and first-use functions against a real
// registry store and real database files in the fixture's temporary folder, with a bare combo box
// in place of the main window. A test first registers entries or creates files, then queues
// answers on the script in the order the prompts will use them up. It then calls the function and
// compares four places that have to agree: the box, the in-memory BaseList(), the stored entries
// and the recorded requests or errors. BaseList(), the connection and the maintenance hook are
// shared by the whole process, so the fixture resets them around each test.
class BaseListTest : public BaseFixture {
protected:
    // The registered entry names in the order the store returns them. The tests pass the result to
    // BaseListRead and also use it to see which entries survived; with nothing registered it is an
    // empty list.
    QStringList keys() const
    {
        QStringList names;
        reg::RegSubKeysList(shell::suiteSubKey("Bazy danych"), names);
        return names;
    }
    // Joins each item's text and stored path into one string, such as "Firma = <path>", so a
    // single comparison covers the order, the names and the paths behind them.
    QStringList items() const
    {
        QStringList shown;
        for (int i = 0; i < box.count(); ++i)
            shown << box.itemText(i) + " = " + box.itemData(i).toString();
        return shown;
    }
    // Has to match the program's question letter for letter, since the tests compare whole texts.
    QString missingQuestion(const QString &path) const
    {
        return "Brak dostępu do pliku bazy: " + path +
               ". Sprawdź plik, dysk lub połączenie sieciowe. Usunąć wskazanie do bazy?";
    }

    shell::ValueCombo box{"cmbBaza"};
};

// The digits in front of the entry names fix the reading order. Of six entries two are listed; the
// others drop out as inactive, without a path, a repeated file and a file without the program's
// row.
TEST_F(BaseListTest, StartUpListsEachActiveDatabaseThatPassesOnce)
{
    const QString firma = database("Firma.mdb");
    const QString archiwum = database("Archiwum.mdb");
    // The read-only mark comes from this row inside the database file, not from its registry
    // entry.
    execute(archiwum, "INSERT INTO dbpar (Indpar, wartosc) VALUES ('BaseReadOnly', '1')");
    const QString obca = database("Obca.mdb");
    execute(obca, "DELETE FROM dbprg");
    registerEntry("1 Firma", firma);
    // The file itself is a good database, so the "0" alone keeps it out.
    registerEntry("2 Nieaktywna", database("Nieaktywna.mdb"), "0");
    registerEntry("3 Bez pliku", "");
    registerEntry("4 Firma jeszcze raz", firma);
    registerEntry("5 Archiwum", archiwum);
    registerEntry("6 Obca", obca);
    QStringList maintained;
    setScheduledMaintenance([&](const QString &path, const QString &) { maintained << QFileInfo(path).fileName(); });

    EXPECT_TRUE(BaseListRead(box, keys()));
    EXPECT_EQ(items(), (QStringList{"1 Firma = " + firma, "5 Archiwum = " + archiwum}));
    // No last used database is remembered here, so the item listed last is the selected one.
    EXPECT_EQ(box.currentIndex(), 1);
    ASSERT_EQ(BaseList().size(), 2);
    // The box shows the entry's name, "1 Firma", while the list holds "Firma".
    EXPECT_EQ(BaseList()[0].Nazwa, "Firma");
    EXPECT_EQ(BaseList()[0].Plik, firma);
    EXPECT_EQ(BaseList()[0].Uzytkownik, "AD");
    EXPECT_FALSE(BaseList()[0].ReadOnly);
    EXPECT_TRUE(BaseList()[1].ReadOnly);
    EXPECT_FALSE(BaseList()[1].Replika);
    // Maintenance runs before the repeated file is dropped, so Firma.mdb appears twice, once for
    // entry 1 and once for entry 4. Obca.mdb never gets that far.
    EXPECT_EQ(maintained, (QStringList{"Firma.mdb", "Firma.mdb", "Archiwum.mdb"}));
    EXPECT_TRUE(script.asked().empty()) << "a database without the program's row is left out silently";
}

TEST_F(BaseListTest, ThePasswordOfAListedDatabaseStaysInMemory)
{
    const QString path = database("Tajna.mdb", "sekret-42");
    registerEntry("Tajna", path);
    // Answers the password prompt that reading the entry brings up.
    script.text("sekret-42");
    EXPECT_TRUE(BaseListRead(box, keys()));
    EXPECT_EQ(BaseList().value(0).Haslo, "sekret-42");
    QFile store(reg::storeFilePath());
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    // Searches the raw bytes of the store file, so the password would be found under whatever key
    // it had been written.
    EXPECT_FALSE(store.readAll().contains("sekret-42"));
}

TEST_F(BaseListTest, AMissingFileIsOfferedForRemovalUnlessAReplicaStandsIn)
{
    const QString gone = dir.filePath("bazy/Zniknela.mdb");
    registerEntry("Zniknela", gone);
    registerEntry("Zostaje", dir.filePath("bazy/Zostaje.mdb"));
    QDir().mkpath(dir.filePath("repliki"));
    const QString replicaOf = dir.filePath("bazy/Oddzial.mdb");
    schema::createDatabase(dir.filePath("repliki/Replika Oddzial.mdb"));
    registerEntry("Oddzial", replicaOf);
    // The replica is opened in place of the missing file because all three values are set: the
    // mark, the permission to open it and its folder. "Bez repliki" below has the mark alone; it
    // is neither listed nor asked about, and its entry stays.
    reg::RegStringSave(entryKey("Oddzial"), "Replika", "1");
    reg::RegStringSave(entryKey("Oddzial"), "Replika otworz", "1");
    reg::RegStringSave(entryKey("Oddzial"), "Replika folder", dir.filePath("repliki"));
    registerEntry("Bez repliki", dir.filePath("bazy/Bez repliki.mdb"));
    reg::RegStringSave(entryKey("Bez repliki"), "Replika", "1");
    bool maintained = false;
    setScheduledMaintenance([&](const QString &, const QString &) { maintained = true; });

    // Yes goes to "Zniknela", whose entry is removed, and No to "Zostaje", whose entry is kept
    // though it is not listed.
    script.answer(ui::Answer::Yes).answer(ui::Answer::No);
    EXPECT_TRUE(BaseListRead(box, keys()));
    // Keys are read in name order: "Bez repliki", "Oddzial", "Zniknela", "Zostaje".
    EXPECT_EQ(script.texts(), (QStringList{missingQuestion(gone), missingQuestion(dir.filePath("bazy/Zostaje.mdb"))}));
    EXPECT_EQ(script.asked()[0].defaultButton, ui::Answer::No);
    EXPECT_EQ(keys(), (QStringList{"Bez repliki", "Oddzial", "Zostaje"}));
    EXPECT_EQ(items(), QStringList{"Replika Oddzial = " + dir.filePath("repliki/Replika Oddzial.mdb")});
    EXPECT_EQ(BaseList().value(0).Nazwa, "Replika Oddzial");
    EXPECT_TRUE(BaseList().value(0).Replika);
    // Listing a replica does not start the scheduled maintenance.
    EXPECT_FALSE(maintained);
}

TEST_F(BaseListTest, TheDatabaseUsedLastIsShownAndNothingPassingGivesFalse)
{
    registerEntry("Firma", database("Firma.mdb"));
    registerEntry("Hurtownia", database("Hurtownia.mdb"));
    // Without this value the later entry, "Hurtownia", would be selected.
    shell::RegProgStringSave("Baza", "Firma");
    EXPECT_TRUE(BaseListRead(box, keys()));
    EXPECT_EQ(box.currentText(), "Firma");

    BaseList().clear();
    box.clearEntries();
    reg::RegStringSave(entryKey("Firma"), "Aktywna", "0");
    // An empty value counts as inactive, just like "0".
    reg::RegStringSave(entryKey("Hurtownia"), "Aktywna", "");
    EXPECT_FALSE(BaseListRead(box, keys()));
    EXPECT_EQ(box.count(), 0);
}

TEST_F(BaseListTest, OpeningAFileListsRegistersSelectsAndConnectsIt)
{
    const QString path = database("Nowa firma.mdb");
    script.path(path).answer(ui::Answer::Yes);
    ASSERT_TRUE(BaseOpen(box));
    const ui::Request &chooser = script.asked()[0];
    EXPECT_EQ(chooser.file.title, "Wskaż bazę danych programu Vendro");
    EXPECT_EQ(chooser.file.fileName, "*.mdb");
    EXPECT_TRUE(chooser.file.mustExist);
    EXPECT_EQ(script.asked()[1].text, "Dodać bazę: Nowa firma do podręcznej listy baz?");
    EXPECT_EQ(script.asked()[1].defaultButton, ui::Answer::Yes);
    EXPECT_EQ(items(), QStringList{"Nowa firma = " + path});
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(stored(entryKey("Nowa firma"), "Folder"), path);
    EXPECT_EQ(stored(entryKey("Nowa firma"), "Aktywna"), "1");
    // Nothing was connected before, so BaseOpen connects the file itself.
    EXPECT_TRUE(BaseConnected());
    EXPECT_EQ(BaseCurrentPath(), path);

    // Opened again it is only selected: no second item, no question.
    const QString other = database("Inna.mdb");
    script.path(other).answer(ui::Answer::No).path(path);
    ASSERT_TRUE(BaseOpen(box));
    ASSERT_TRUE(BaseOpen(box));
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.currentText(), "Nowa firma");
    // Two requests for the first file, two for Inna.mdb and one for the repeat, which needs the
    // file chooser alone. Answering No still lists Inna.mdb in the box but writes no entry.
    EXPECT_EQ(script.asked().size(), 5u);
    EXPECT_FALSE(reg::RegKeyExists(entryKey("Inna")));
    EXPECT_EQ(BaseCurrentPath(), path) << "the open database is switched by the caller";
}

TEST_F(BaseListTest, OpeningKeepsAnotherFilesEntryOfTheSameNameAndNeverRegistersAReplica)
{
    QDir().mkpath(dir.filePath("kopia"));
    const QString first = database("Firma.mdb");
    const QString second = dir.filePath("kopia/Firma.mdb");
    schema::createDatabase(second);
    registerEntry("Firma", first);
    // An extra value in the existing entry; it would be lost if the entry were deleted and written
    // anew.
    reg::RegStringSave(entryKey("Firma"), "Kopia", "1");
    // Created like any other database, so its file name is what tells it apart as a replica.
    const QString replica = database("Replika Firma.mdb");

    script.path(second).answer(ui::Answer::Yes).path(replica);
    ASSERT_TRUE(BaseOpen(box));
    ASSERT_TRUE(BaseOpen(box));
    EXPECT_EQ(stored(entryKey("Firma"), "Folder"), first);
    EXPECT_EQ(stored(entryKey("Firma"), "Kopia"), "1");
    EXPECT_EQ(stored(entryKey("Firma (2)"), "Folder"), second);
    // Chooser and question for the second file, then the chooser alone for the replica.
    EXPECT_EQ(script.asked().size(), 3u);
    EXPECT_EQ(keys(), (QStringList{"Firma", "Firma (2)"}));
    EXPECT_EQ(box.currentText(), "Replika Firma");
}

TEST_F(BaseListTest, FilesThatFailTheCheckLeaveTheListAsItWas)
{
    const QString good = database("Firma.mdb");
    script.path(good).answer(ui::Answer::No);
    ASSERT_TRUE(BaseOpen(box));
    const QString text = dir.filePath("bazy/notatki.mdb");
    writeFile(text, "nie baza");
    const QString empty = dir.filePath("bazy/pusta \"baza\".mdb");
    writeFile(empty, "");
    // Takes over from the fixture's script, so its texts start from zero here.
    ui::Script local;
    local.path(text).path(empty).cancel();
    EXPECT_FALSE(BaseOpen(box));
    EXPECT_FALSE(BaseOpen(box));
    EXPECT_FALSE(BaseOpen(box));
    // Files that are no database are told plainly, not as faults of the program.
    EXPECT_EQ(errors.procedures(), QStringList());
    // One message for each of the two bad files; the cancelled chooser adds none.
    ASSERT_EQ(local.texts().size(), 2);
    EXPECT_TRUE(local.texts().first().startsWith("Baza: notatki.mdb nie może zostać otwarta. Nierozpoznany format"));
    EXPECT_EQ(items(), QStringList{"Firma = " + good});
    EXPECT_EQ(BaseList().size(), 1);
    EXPECT_EQ(BaseCurrentPath(), good);
}

// A data folder on a share that refuses the file's journal: the first start says so naming the
// folder, registers nothing and leaves nothing there.
TEST_F(BaseListTest, FirstUseInAFolderThatCannotKeepTheFileSaysSo)
{
    // Makes every path count as lying on a network share.
    db::detail::setNetworkFileSystemAnswer([](const QString &) { return true; });
    const QDir folder(dir.filePath("user"));
    folder.mkpath("Vendro.mdb-journal"); // no file can take the journal's name
    shell::ErrorRecorder errors;
    EXPECT_EQ(FirstUseDatabase(), "");
    // Put back before the first ASSERT, which could leave the test early and pass the answer on to
    // later tests.
    db::detail::setNetworkFileSystemAnswer({});
    ASSERT_EQ(errors.reports().size(), 1u);
    EXPECT_EQ(errors.reports()[0].procedureName, "FirstUseDatabase");
    EXPECT_TRUE(errors.reports()[0].error.description.contains("W folderze '" + folder.path() + "'"))
        << errors.reports()[0].error.description.toStdString();
    EXPECT_EQ(keys(), QStringList());
    // Lists files but not folders, so the blocking journal folder does not count while a half-made
    // Vendro.mdb would.
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(BaseListTest, TheBoxIsRefilledWithWholeDisplayNames)
{
    // These paths do not exist: the box is filled from the list in memory without looking at the
    // files. The old "Stare" item has to disappear.
    BaseList() = {{"Firma 2024", "/d/Firma 2024.mdb"}, {"Replika Oddzial", "/r/Replika Oddzial.mdb"}};
    box.addEntry("/stare", "Stare");
    BaseListCombo(box);
    EXPECT_EQ(items(), (QStringList{"Firma 2024 = /d/Firma 2024.mdb", "Replika Oddzial = /r/Replika Oddzial.mdb"}));
}

TEST_F(BaseListTest, FirstUseCreatesAndRegistersOneDatabase)
{
    const QString path = FirstUseDatabase();
    EXPECT_EQ(path, dir.filePath("user/Vendro.mdb"));
    EXPECT_EQ(version(path), "2.29");
    EXPECT_EQ(stored(entryKey("Vendro"), "Folder"), path);
    EXPECT_EQ(stored(entryKey("Vendro"), "Aktywna"), "1");
    EXPECT_EQ(FirstUseDatabase(), "") << "an entry exists now";

    // A database folder of the settings is used when it exists; a file there is kept.
    reg::RegKeyTreeDelete(shell::suiteSubKey("Bazy danych"), "Vendro");
    shell::RegProgStringSave("Folder baza", dir.filePath("bazy"));
    const QString kept = database("Vendro.mdb");
    // A marker row that would be gone if the existing file were created again.
    execute(kept, "INSERT INTO dbpar (Indpar, wartosc) VALUES ('Znak', '1')");
    EXPECT_EQ(FirstUseDatabase(), kept);
    EXPECT_EQ(queryValue(kept, "SELECT wartosc FROM dbpar WHERE Indpar = 'Znak'").toString(), "1");
}
