/*
 * Checks how settings travel between the registry, the settings() record and the code that asks
 * for them, all kept as text. Start-up creates the keys, writes missing defaults and loads the
 * record. A test therefore stores values before startUp() when they are to be loaded, and changes
 * settings() after it when a later save or folder lookup is to use them. Database entries, printer
 * margins and report options are read and written on demand instead.
 */
#include "SettingsFixture.h"

#include "shell/ErrorReport.h"
#include "shell/Settings.h"

#include <QFileInfo>

#include <array>
#include <tuple>

using namespace shell;

namespace {

// kProgram is built from kSuite, so kSuite has to stay first: within one source file such
// constants are initialised in the order they are defined.
const QString kSuite = QStringLiteral("SOFTWARE\\Orvane Software\\Kalvor");
const QString kProgram = kSuite + QStringLiteral("\\Vendro");

QString sub(const QString &key, const QString &name)
{
    return key + QLatin1Char('\\') + name;
}

using SettingsKeys = CleanProfile;

TEST_F(SettingsKeys, FirstStartCreatesTheKeysAndWritesEveryDefault)
{
    startUp();

    EXPECT_EQ(settings().RegProgramKey, kProgram);
    for (const QString &key :
         {kSuite, sub(kSuite, "Bazy danych"), sub(kSuite, "Filtry"), kProgram, sub(kSuite, "Raporty")})
        EXPECT_TRUE(reg::RegKeyExists(key)) << key.toStdString();

    struct Case {
        const char *name;
        const char *text;
        // A pointer to member lets one row check both the stored value and the record field loaded
        // from it.
        QString shell::Settings::*field;
    };
    const Case cases[] = {
        {"Folder baza", "", &shell::Settings::FolderBaza},
        {"Folder archiwum", "", &shell::Settings::FolderArchiwum},
        {"Folder roboczy", "", &shell::Settings::FolderRoboczy},
        {"Folder pomoc", "", &shell::Settings::FolderPomoc},
        {"Folder dokumenty", "", &shell::Settings::FolderDokumenty},
        {"Folder raport", "", &shell::Settings::FolderRaport},
        {"Folder pakiet", "", &shell::Settings::FolderPakiet},
        {"Popraw2Click", "1", &shell::Settings::PoprawDwuklik},
        {"Nie zamykaj", "0", &shell::Settings::NieZamykajNowy},
        {"Bez MAPI", "0", &shell::Settings::PocztaTryb},
        {"Auto Refresh", "0", &shell::Settings::AutoRefreshMin},
        {"Rozmiar czcionki kartoteki", "8", &shell::Settings::CzcionkaKartoteki},
        {"Rozmiar czcionki slownika", "8", &shell::Settings::CzcionkaSlownika},
        {"Rozmiar MDI", "", &shell::Settings::RozmiarMdi},
        {"Kolor tla", "-2147483624", &shell::Settings::KolorTla},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(storedProgram(c.name), c.text) << c.name;
        EXPECT_EQ(settings().*c.field, c.text) << c.name;
    }
    EXPECT_EQ(storedProgram("Zapisz przy wyjsciu"), "0");
    EXPECT_EQ(storedProgram("Wersja"), "2.22.4");
    // The suite-wide folders are this program's to write, never to read or create at start-up.
    EXPECT_EQ(stored(kSuite, "Folder baza"), "<none>");
}

TEST_F(SettingsKeys, ValuesAreKeptAsTheTextStoredWhateverItSays)
{
    // Stored before start-up so that they are there to be loaded; neither the comma number nor the
    // size text is replaced by a default.
    reg::RegStringSave(kProgram, "Auto Refresh", "15,5");
    reg::RegStringSave(kProgram, "Rozmiar MDI", "800x600");
    reg::RegStringSave(kProgram, "Folder pakiet", "C:\\Kalvor\\Programy");
    reg::RegStringSave(kProgram, "Wersja", "1.0.0");
    reg::RegKeyCreate(kProgram);
    // A value of number type is loaded as its decimal text, here "1".
    reg::RegValueSet(*reg::openKey(kProgram), "Bez MAPI", reg::REG_DWORD, 1);

    startUp();

    EXPECT_EQ(settings().AutoRefreshMin, "15,5");
    EXPECT_EQ(settings().RozmiarMdi, "800x600");
    EXPECT_EQ(settings().FolderPakiet, "C:\\Kalvor\\Programy");
    EXPECT_EQ(settings().PocztaTryb, "1");
    // Unlike the options above, "Wersja" is overwritten at start-up even when a value is already
    // stored.
    EXPECT_EQ(storedProgram("Wersja"), "2.22.4");
    // The folder is given with forward slashes, while the record keeps the backslashes as stored.
    EXPECT_EQ(pakietFolder(), "C:/Kalvor/Programy");
}

TEST_F(SettingsKeys, TheFoldersAreSavedUnderTheProgramKeyAndTheSuiteKey)
{
    startUp();
    settings().FolderBaza = "D:\\Bazy";
    settings().FolderPakiet = "/opt/kalvor";

    RegPakietKeySave();

    for (const QString &key : {kProgram, kSuite}) {
        EXPECT_EQ(stored(key, "Folder baza"), "D:\\Bazy");
        EXPECT_EQ(stored(key, "Folder pakiet"), "/opt/kalvor");
        EXPECT_EQ(stored(key, "Folder raport"), "");
    }
}

TEST_F(SettingsKeys, ValuesReadWhereTheyAreNeededGetTheirDefaultsWritten)
{
    startUp();
    const std::pair<const char *, const char *> cases[] = {
        {"Instancje", "1"},
        {"Uzytkownik", ""},
        {"Okno start", ""},
        {"Zapisz przy wyjsciu", "0"},
        {"Zapisz błędy", "0"},
        {"Format skanu", "jpg"},
        {"Kurs EUR", ""},
        {"Wpisz kontrahenta width", "0"},
        {"Kol Dokumenty sprzedaży", "0"},
        {"Szybkie wyszukiwanie", "0"},
        {"Order Kontrahenci", "1"},
        {"Baza", ""},
    };
    for (const auto &[name, text] : cases) {
        // The read itself writes the missing default, so the stored value is checked only after
        // this call.
        EXPECT_EQ(programSetting(name), text) << name;
        EXPECT_EQ(storedProgram(name), text) << name;
    }
    EXPECT_FALSE(AdresBledow().isEmpty());
    EXPECT_EQ(storedProgram("Adres bledow"), AdresBledow());

    // A change made straight in the registry shows at the next call, so the address is not
    // remembered from the earlier one.
    reg::RegStringSave(kProgram, "Adres bledow", "serwis@firma.example");
    EXPECT_EQ(AdresBledow(), "serwis@firma.example");
}

TEST_F(SettingsKeys, MissingKolorTlaIsWrittenAndUsed)
{
    // No start-up here: the key exists but holds nothing, so KolorTlaOdczyt() has to supply the
    // default to the record and the registry on its own.
    reg::RegKeyCreate(kProgram);
    KolorTlaOdczyt();
    EXPECT_EQ(settings().KolorTla, "-2147483624");
    EXPECT_EQ(stored(kProgram, "Kolor tla"), "-2147483624");
}

TEST_F(SettingsKeys, ANewDatabaseEntryHasTheDefaultScheduleEvenOverAnOldOne)
{
    startUp();
    settings().FolderArchiwum = "C:\\Kopie";
    const QString entry = sub(kSuite, "Bazy danych\\Firma");
    // These differ from the defaults, so that the table below shows them overwritten: 7 days
    // becomes 3 and the date is emptied.
    reg::RegStringSave(entry, "Aktywna", "0");
    reg::RegStringSave(entry, "Kopia co dni", "7");
    reg::RegStringSave(entry, "Kopia data", "01.02.2024");

    RegBaseKeySave("Firma", "C:\\Dane\\Firma.mdb");

    const std::pair<const char *, const char *> expected[] = {
        {"Folder", "C:\\Dane\\Firma.mdb"},
        {"Aktywna", "1"},
        {"Defragmentacja", "0"},
        {"Defragmentacja potwierdz", "0"},
        {"Defragmentacja co dni", "30"},
        {"Defragmentacja data", ""},
        {"Kopia", "0"},
        {"Kopia potwierdz", "0"},
        {"Kopia co dni", "3"},
        {"Kopia data", ""},
        {"Kopia folder", "C:\\Kopie"},
    };
    for (const auto &[name, text] : expected)
        EXPECT_EQ(stored(entry, name), text) << name;
}

TEST_F(SettingsKeys, ARenamedEntryKeepsItsScheduleAndReplicaButNotItsDates)
{
    startUp();
    settings().FolderArchiwum = "C:\\Kopie";
    RegBaseKeySave("Stara", "C:\\Dane\\Stara.mdb");
    const QString oldEntry = sub(kSuite, "Bazy danych\\Stara");
    // Chosen unlike a new entry's defaults, so that what the rename carries over cannot be
    // mistaken for a fresh default: 5 days against 3, for example.
    reg::RegStringSave(oldEntry, "Aktywna", "0");
    reg::RegStringSave(oldEntry, "Kopia", "1");
    reg::RegStringSave(oldEntry, "Kopia co dni", "5");
    reg::RegStringSave(oldEntry, "Kopia data", "03.03.2024");
    reg::RegStringSave(oldEntry, "Kopia dzienna", "1");
    reg::RegStringSave(oldEntry, "Replika", "1");
    reg::RegStringSave(oldEntry, "Replika folder", "E:\\Repliki");

    RegBaseKeyRename("Stara", "Nowa", "C:\\Dane\\Nowa.mdb");

    EXPECT_FALSE(reg::RegKeyExists(oldEntry));
    const QString entry = sub(kSuite, "Bazy danych\\Nowa");
    // The two dates are present but empty, whereas "Kopia dzienna" gets no value at all in the new
    // entry.
    const std::pair<const char *, const char *> expected[] = {
        {"Folder", "C:\\Dane\\Nowa.mdb"},
        {"Aktywna", "0"},
        {"Kopia", "1"},
        {"Kopia co dni", "5"},
        {"Kopia data", ""},
        {"Defragmentacja data", ""},
        {"Kopia dzienna", "<none>"},
        {"Replika", "1"},
        {"Replika folder", "E:\\Repliki"},
        // A replica value the old entry lacked arrives as the archive folder's path.
        {"Replika otworz", "C:\\Kopie"},
        {"Replika zapis", "C:\\Kopie"},
    };
    for (const auto &[name, text] : expected)
        EXPECT_EQ(stored(entry, name), text) << name;
}

TEST_F(SettingsKeys, PrinterMarginsReadBackOrGiveTheDefaultsWithoutWriting)
{
    startUp();
    // -1 is none of the defaults, so it shows that the call fills in all four numbers even when it
    // returns false.
    qint16 standard = -1, top = -1, bottom = -1, left = -1;
    EXPECT_FALSE(RegPrintKeyRead("Laser", "A4", standard, top, bottom, left));
    EXPECT_EQ((std::array<qint16, 4>{standard, top, bottom, left}), (std::array<qint16, 4>{1, 15, 15, 20}));
    EXPECT_FALSE(reg::RegKeyExists(sub(kSuite, "Drukarki\\Laser")));

    // The numbers run standard, top, bottom, left, the same order in which the read hands them
    // back.
    RegPrintKeySave("Laser", "15", 0, 10, -5, 25);
    EXPECT_EQ(stored(sub(kSuite, "Drukarki\\Laser\\15"), "Margines dolny"), "-5");
    EXPECT_TRUE(RegPrintKeyRead("Laser", "15", standard, top, bottom, left));
    EXPECT_EQ((std::array<qint16, 4>{standard, top, bottom, left}), (std::array<qint16, 4>{0, 10, -5, 25}));
}

TEST_F(SettingsKeys, ADamagedMarginIsReportedAndTheOthersAreStillRead)
{
    startUp();
    const QString key = sub(kSuite, "Drukarki\\Laser\\A4");
    reg::RegStringSave(key, "Standard", "0");
    reg::RegStringSave(key, "Margines gorny", "dziesięć");
    // 70000 is above 32767, the most a qint16 holds, so this margin falls back to 15 just as the
    // word above does, while the sound 12 is kept.
    reg::RegStringSave(key, "Margines dolny", "70000");
    reg::RegStringSave(key, "Margines lewy", "12");

    ErrorRecorder errors;
    qint16 standard = -1, top = -1, bottom = -1, left = -1;
    // True here does not mean that every value was sound, only that the settings were found;
    // without the key the result is false.
    EXPECT_TRUE(RegPrintKeyRead("Laser", "A4", standard, top, bottom, left));

    EXPECT_EQ((std::array<qint16, 4>{standard, top, bottom, left}), (std::array<qint16, 4>{0, 15, 15, 12}));
    // One report for each of the two damaged margins.
    EXPECT_EQ(errors.procedures(), QStringList({"RegPrintKeyRead", "RegPrintKeyRead"}));
    EXPECT_EQ(errors.reports().at(0).error.source, "Vendro");
}

TEST_F(SettingsKeys, ReportOptionsAreKeptPerCaption)
{
    startUp();
    // An option that was not saved reads as an empty text, and so does the same option under
    // another caption.
    EXPECT_EQ(RegReportKeyRead("Wydruk dokumentów", "Szablon"), "");
    RepReportKeySave("Wydruk dokumentów", "Szablon", "Faktura VAT");
    EXPECT_EQ(RegReportKeyRead("Wydruk dokumentów", "Szablon"), "Faktura VAT");
    EXPECT_EQ(RegReportKeyRead("Eksport", "Szablon"), "");
}

TEST_F(SettingsKeys, NumbersFromSettingsFallBackWhenTheTextIsNoNumber)
{
    // Comma and point both serve as the decimal sign, and a half goes to the even neighbour: "2,5"
    // gives 2 and "3.5" gives 4, while "2.51" gives 3. Empty text, a trailing letter, nan and a
    // number too large for qint64 give the fallback, -1.
    const std::tuple<const char *, qint64> cases[] = {
        {"15", 15}, {" 7 ", 7},  {"-3", -3}, {"2,5", 2},  {"3.5", 4},    {"2.51", 3},
        {"", -1},   {"abc", -1}, {"1x", -1}, {"nan", -1}, {"1e300", -1},
    };
    for (const auto &[text, number] : cases)
        EXPECT_EQ(settingNumber(text, -1), number) << text;
}

TEST_F(SettingsKeys, ADamagedStoreGivesTheDefaultsAndLosesNoSoundValue)
{
    // A half-written file: everything is unreadable, so start-up runs on the defaults.
    QDir().mkpath(reg::storeFolder());
    writeFile(reg::storeFilePath(), R"({"keys": [{"name": "SOFTWARE", "keys": [{"na)");
    startUp();
    EXPECT_EQ(settings().CzcionkaKartoteki, "8");
    EXPECT_EQ(storedProgram("Popraw2Click"), "1");

    // One damaged value among sound ones: only it falls back.
    reg::RegStringSave(kProgram, "Rozmiar czcionki kartoteki", "10");
    QFile file(reg::storeFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray content = file.readAll();
    file.close();
    const QByteArray sound = R"("name": "Rozmiar czcionki slownika",)";
    // Guards the edit below: if the store wrote this line in another form, replace() would change
    // nothing and the test would pass without any damage done.
    ASSERT_TRUE(content.contains(sound));
    // A number where the name's text belongs spoils this one entry and leaves the file readable as
    // a whole.
    content.replace(sound, R"("name": 12,)");
    writeFile(reg::storeFilePath(), content);
    // Clears what the first start-up loaded, so that the values checked below come from the second
    // one.
    settings() = shell::Settings{};
    startUp();
    EXPECT_EQ(settings().CzcionkaKartoteki, "10");
    EXPECT_EQ(settings().CzcionkaSlownika, "8");
}

TEST_F(SettingsKeys, FoldersFallBackToPerUserOnesWhereTheProgramCannotWrite)
{
    startUp();
    EXPECT_EQ(pakietFolder(), dir.filePath("program"));

    // A program folder that does not exist counts as one that cannot be written to, so the
    // per-user folder takes its place.
    setProgramFolder(dir.filePath("installed-nowhere"));
    EXPECT_EQ(pakietFolder(), dir.filePath("user"));
    EXPECT_TRUE(QFileInfo(dir.filePath("user")).isDir());

    const QFileInfo work(workFolder());
    EXPECT_TRUE(work.isDir());
    EXPECT_TRUE(work.absoluteFilePath().startsWith(dir.filePath("user")));
    // The mask picks out the read and write bits of the group and of others; an empty result means
    // that none of them is set.
    EXPECT_EQ(work.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());

    // A work folder set in the record goes before the per-user one.
    settings().FolderRoboczy = "C:\\Temp\\Vendro";
    EXPECT_EQ(workFolder(), "C:/Temp/Vendro");
}

} // namespace
