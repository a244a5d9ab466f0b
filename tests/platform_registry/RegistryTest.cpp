/*
 * Exercises a registry kept in a JSON file: keys, typed values, deletion, damaged files,
 * concurrent writers and the choice of folder. The fixture points the store at a temporary folder
 * for each test and drops any pending reset notice, because both are state shared by the whole
 * process. Tests prepare data through the registry calls or put JSON straight into the file, then
 * read it back, and the calls must follow the file as it stands at that moment. Paths are
 * separated by backslashes, and keys and values are found whatever their case.
 */
#include "platform/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace reg;

namespace {

// Names the type along with the content, so that a failure tells the text "5" from the integer 5.
std::string show(const Value &value)
{
    if (const QString *text = std::get_if<QString>(&value))
        return "text \"" + text->toStdString() + "\"";
    if (const qint32 *number = std::get_if<qint32>(&value))
        return "integer " + std::to_string(*number);
    return "empty";
}

// The test framework builds a new fixture object for each test, so each starts with a folder of
// its own and no store file in it.
class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test writes to a real
        // store when the temporary folder could not be made.
        ASSERT_TRUE(dir.isValid());
        setStoreFolder(dir.path());
        takeStoreReset(); // what an earlier test left to tell
    }
    // Runs before the members are destroyed, so the store stops pointing at the folder before that
    // folder is removed.
    void TearDown() override { setStoreFolder(QString()); }

    // Replaces the file behind the registry's back, as another program would. A failed assertion
    // leaves only this helper, and the calling test goes on.
    void writeStoreFile(const QByteArray &content)
    {
        QFile file(storeFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    // An unopenable file and an empty one both give an empty array.
    QByteArray readStoreFile()
    {
        QFile file(storeFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(Registry, KeysAreCreatedWithTheirParentsAndFoundWhateverTheCase)
{
    RegKeyCreate("SOFTWARE\\Orvane Software\\Kalvor\\Vendro");
    for (const char *path : {"SOFTWARE", "SOFTWARE\\Orvane Software", "software\\ORVANE SOFTWARE\\kalvor\\vendro"})
        EXPECT_TRUE(RegKeyExists(path)) << path;
    EXPECT_FALSE(RegKeyExists("SOFTWARE\\Orvane Software\\Inny"));
    EXPECT_FALSE(RegKeyExists("SOFTWARE\\Orvane Software\\Kalvor\\Vendro\\Raporty"));

    // An existing key keeps its name's case and its values when created again.
    RegStringSave("SOFTWARE\\Orvane Software\\Kalvor", "Folder baza", "C:\\Bazy");
    RegKeyCreate("software\\orvane software\\KALVOR\\Bazy danych");
    QStringList names;
    ASSERT_TRUE(RegSubKeysList("SOFTWARE", names));
    EXPECT_EQ(names, QStringList{"Orvane Software"});
    EXPECT_EQ(RegStringRead("SOFTWARE\\Orvane Software\\Kalvor", "Folder baza", ""), "C:\\Bazy");
    ASSERT_TRUE(RegSubKeysList("SOFTWARE\\Orvane Software\\Kalvor", names));
    EXPECT_EQ(names, (QStringList{"Bazy danych", "Vendro"}));

    // No key name may exceed what enumeration can read back.
    RegKeyCreate("Dlugie\\" + QString(256, 'x'));
    // The refusal comes before anything is created: not even the parent of the too long name is
    // left behind.
    EXPECT_FALSE(RegKeyExists("Dlugie"));
}

TEST_F(Registry, SubkeysEnumerateByNameIgnoringCase)
{
    for (const char16_t *name : {u"2", u"10", u"b", u"Ąb", u"1", u"A", u"a1"})
        RegKeyCreate("Filtry\\" + QString::fromUtf16(name));
    // Stale entries, more of them than there are subkeys, show that the list is replaced and not
    // appended to or partly overwritten.
    QStringList names{"stara", "lista", "dłuższa", "od", "wyniku", "jeszcze", "i", "jeszcze"};
    ASSERT_TRUE(RegSubKeysList("filtry", names));
    // The order is that of text, so "10" comes before "2", and of character codes rather than the
    // Polish alphabet, so "Ą" follows "b".
    EXPECT_EQ(names, (QStringList{"1", "10", "2", "A", "a1", "b", QString::fromUtf16(u"Ąb")}));

    // Nothing found leaves the caller's list alone.
    for (const char *path : {"Filtry\\1", "Brak"}) {
        // The first path is a key without subkeys and the second does not exist; both give false,
        // so the result alone does not tell them apart.
        QStringList kept{"bez zmian"};
        EXPECT_FALSE(RegSubKeysList(path, kept)) << path;
        EXPECT_EQ(kept, QStringList{"bez zmian"}) << path;
    }
}

TEST_F(Registry, ValuesKeepTheirType)
{
    struct Case {
        QVariant written;
        ValueType type;
        Value read;     // empty: nothing was written
        QString asText; // what RegStringRead gives with the default "dflt"
    };
    // The type asked for decides what is stored: the number 30 becomes text under REG_SZ, and
    // numeric text becomes an integer under REG_DWORD. What does not convert, does not fit 32 bits
    // (5000000000) or has a type other than these two is not written at all.
    const Case cases[] = {
        {QString::fromUtf16(u"Zażółć gęślą jaźń"), REG_SZ, QString::fromUtf16(u"Zażółć gęślą jaźń"),
         QString::fromUtf16(u"Zażółć gęślą jaźń")},
        {30, REG_SZ, QString("30"), "30"},
        {5, REG_DWORD, qint32(5), "5"},
        {QString("-2147483624"), REG_DWORD, qint32(-2147483624), "-2147483624"},
        {QString("abc"), REG_DWORD, Value(), "dflt"},
        {qlonglong(5000000000), REG_DWORD, Value(), "dflt"},
        {QString("binarne"), ValueType(3), Value(), "dflt"},
    };
    RegKeyCreate("K");
    int n = 0;
    for (const Case &c : cases) {
        const QString name = QString("v%1").arg(n++);
        RegValueWrite("K", name, c.written, c.type);
        // The query has to come before RegStringRead, which writes its default when it finds no
        // value; the other way round the empty rows would find "dflt".
        EXPECT_EQ(RegValueQuery("K", name), c.read) << name.toStdString() << ": " << show(RegValueQuery("K", name));
        EXPECT_EQ(RegStringRead("K", name.toUpper(), "dflt"), c.asText) << name.toStdString();
    }
}

TEST_F(Registry, MissingValuesTakeTheDefaultButEmptyTextIsAValue)
{
    RegKeyCreate("Program");
    EXPECT_EQ(RegStringRead("Program", "Auto Refresh", "0"), "0");
    EXPECT_EQ(RegValueQuery("Program", "Auto Refresh"), Value(QString("0"))) << "the default is written";
    // The default stored by the first read now counts as the value, so the different default given
    // here is ignored.
    EXPECT_EQ(RegStringRead("Program", "auto refresh", "15"), "0");

    RegStringSave("Program", "Rozmiar MDI", "");
    EXPECT_EQ(RegValueQuery("Program", "Rozmiar MDI"), Value(QString()));
    EXPECT_EQ(RegStringRead("Program", "Rozmiar MDI", "800x600"), "");
    EXPECT_EQ(RegValueQuery("Program", "Rozmiar MDI"), Value(QString())) << "the default must not replace it";

    // Without the key nothing is written and nothing created.
    EXPECT_EQ(RegStringRead("Brak\\Klucza", "Kolor tla", "-2147483624"), "-2147483624");
    // RegValueWrite needs an existing key, unlike RegStringSave, which creates the key and its
    // parents.
    RegValueWrite("Brak\\Klucza", "Kolor tla", "1", REG_SZ);
    EXPECT_FALSE(RegKeyExists("Brak"));
    EXPECT_EQ(RegValueQuery("Brak\\Klucza", "Kolor tla"), Value());
}

TEST_F(Registry, ValuesItCannotReadAreReplacedByTheDefaultAndOthersAreKept)
{
    writeStoreFile(R"({"keys": [{"name": "K", "values": [
        {"name": "zero", "type": "REG_SZ"},
        {"name": "binarne", "type": "REG_BINARY", "data": "AAE="},
        {"name": "zla liczba", "type": "REG_DWORD", "data": "x"},
        {"name": "obce", "type": "REG_MULTI_SZ", "data": ["a", "b"]}
    ]}]})");
    // Each name goes through the whole replacement: it queries as empty, the read returns the
    // default and stores it, and the next query finds that default as text.
    for (const char *name : {"zero", "binarne", "zla liczba"}) {
        EXPECT_EQ(RegValueQuery("K", name), Value()) << name;
        EXPECT_EQ(RegStringRead("K", name, "dflt"), "dflt") << name;
        EXPECT_EQ(RegValueQuery("K", name), Value(QString("dflt"))) << name;
    }
    // The loop has rewritten the file since it was put there, so the entry had to be carried along
    // without being understood.
    EXPECT_TRUE(readStoreFile().contains("REG_MULTI_SZ")) << "a value of another type survives rewrites";
}

TEST_F(Registry, KeyDeleteRemovesOnlyAKeyWithoutSubkeys)
{
    RegStringSave("P\\lisc", "wartosc", "1");
    RegKeyCreate("P\\galaz\\dziecko");
    EXPECT_TRUE(RegKeyDelete("P", "LISC"));
    EXPECT_FALSE(RegKeyExists("P\\lisc"));
    EXPECT_FALSE(RegKeyDelete("P", "galaz"));
    EXPECT_TRUE(RegKeyExists("P\\galaz\\dziecko"));
    EXPECT_FALSE(RegKeyDelete("P", "lisc"));
    EXPECT_FALSE(RegKeyDelete("Brak", "x"));
    // The second argument may be a path of several levels; only its last key goes, and "galaz"
    // stays.
    EXPECT_TRUE(RegKeyDelete("P", "galaz\\dziecko"));
    // "galaz" has no subkeys by now, so it is the empty name that is refused here, not a key with
    // children.
    EXPECT_FALSE(RegKeyDelete("P\\galaz", ""));
    EXPECT_TRUE(RegKeyExists("P\\galaz"));
}

TEST_F(Registry, TreeDeleteGoesThreeLevelsDown)
{
    // A missing parent counts as success, while a missing key under an existing parent, at the end
    // of this test, counts as failure.
    EXPECT_TRUE(RegKeyTreeDelete("Brak", "Filtr"));

    for (const char *condition : {"1", "2", "10"})
        RegStringSave(QString("Filtry\\Sekcja\\Filtr\\") + condition, "Pole", "nazwa");
    EXPECT_TRUE(RegKeyTreeDelete("Filtry\\Sekcja", "filtr"));
    EXPECT_FALSE(RegKeyExists("Filtry\\Sekcja\\Filtr"));
    EXPECT_TRUE(RegKeyExists("Filtry\\Sekcja"));

    // Levels are counted below the key being deleted: a, b and c make three, which is still
    // allowed.
    RegKeyCreate("T\\trzy\\a\\b\\c");
    RegKeyCreate("T\\trzy\\x");
    EXPECT_TRUE(RegKeyTreeDelete("T", "trzy"));
    EXPECT_FALSE(RegKeyExists("T\\trzy"));

    // A fourth level stops the deletion where it meets it; what went before stays deleted.
    RegKeyCreate("T\\cztery\\a\\lisc");
    RegKeyCreate("T\\cztery\\b\\c\\d\\e");
    EXPECT_FALSE(RegKeyTreeDelete("T", "cztery"));
    // Subkeys go in name order, so "a" is already gone when the fourth level under "b" stops the
    // work. That branch is kept whole, down to its deepest key.
    EXPECT_FALSE(RegKeyExists("T\\cztery\\a"));
    EXPECT_TRUE(RegKeyExists("T\\cztery\\b\\c\\d\\e"));

    EXPECT_FALSE(RegKeyTreeDelete("T", "brak"));
}

TEST_F(Registry, ReadsSeeWhatOthersWroteSinceTheLastCall)
{
    RegStringSave("Strukton", "Aktualizacja status", "?");
    // This read gives the registry a chance to keep the content in memory, so the next one proves
    // that a change of the file is noticed.
    EXPECT_EQ(RegStringRead("Strukton", "Aktualizacja status", ""), "?");
    writeStoreFile(R"({"keys": [{"name": "Strukton", "values": [
        {"name": "Aktualizacja status", "type": "REG_SZ", "data": "Ok"}]}]})");
    EXPECT_EQ(RegStringRead("Strukton", "Aktualizacja status", ""), "Ok");
    ASSERT_TRUE(QFile::remove(storeFilePath()));
    EXPECT_FALSE(RegKeyExists("Strukton"));
}

TEST_F(Registry, DamagedStoreReadsAsEmptyAndIsReplacedOnTheNextWrite)
{
    // The rows range from text that is not JSON to valid JSON of the wrong shape. The row that
    // starts with a zero byte needs its length given, or the array would end before its first
    // byte.
    const QByteArray damaged[] = {
        "",
        // Faults deep in a key's values, which a read of other keys never looks at otherwise.
        R"({"keys": [{"name": "X", "values": [{"name": "v", "type": "REG_SZ", "data": ")"
        "\xc0\xaf"
        R"("}]}]})",
        R"({"keys": [{"name": "X", "values": [{"name": "v", "type": "REG_DWORD", "data": 1e999}]}]})",
        R"({"keys": [{"name": "X", "values": [{"name": "v", "type": "REG_SZ", "data": "\u12"}]}]})",
        "{\"keys\": [{\"name\": \"K\", ",
        "[1, 2, 3]",
        QByteArray("\x00\xff\xfe garbage", 12),
        R"({"keys": 5, "values": {"a": 1}})",
        R"({"keys": [7, {"name": 5}, {"name": ""}, {"name": "a\\b"}, {"values": [{"type": "REG_SZ"}]}]})",
    };
    for (const QByteArray &content : damaged) {
        SCOPED_TRACE(content.toStdString());
        writeStoreFile(content);
        QStringList names{"bez zmian"};
        EXPECT_FALSE(RegSubKeysList("", names));
        EXPECT_FALSE(RegKeyExists("K"));
        EXPECT_EQ(RegValueQuery("K", "v"), Value());
        // The key does not exist, so this default is returned without being written; the save that
        // follows is the first write over the damaged content.
        EXPECT_EQ(RegStringRead("K", "v", "dflt"), "dflt");
        RegStringSave("K", "v", "1");
        EXPECT_EQ(RegStringRead("K", "v", "dflt"), "1");
    }
    QFile kept(storeFilePath() + ".corrupt");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "the damaged file is set aside";
    // Index 6 is the last row that is not JSON. The two after it parse, and their unusable entries
    // are passed over without the file being set aside; a later damaged file replaces an earlier
    // one under this name.
    EXPECT_EQ(kept.readAll(), damaged[6]);
}

// Each key's values are built when first asked for; whatever was asked first, every value reads as
// the file has it and survives writes to other keys.
TEST_F(Registry, AStoreReadsAsItsFileSaysWhateverIsAskedFirst)
{
    const QByteArray store = "\xef\xbb\xbf"
                             R"( {"name": "ignored", "keys": [
        {"name": "A", "values": [
            {"name": "Tekst", "type": "REG_SZ", "data": "Za\u017c\u00f3\u0142\u0107 \"g\u0119\u015bl\u0105\"\n\/"},
            {"name": "Liczba", "type": "REG_DWORD", "data": -12.0e1},
            {"name": "tekst", "type": "REG_SZ", "data": "the first of one name counts"},
            {"name": "Inny", "type": "REG_BINARY", "data": [1, 2]}, 5, {"type": "REG_SZ"}]},
        {"name": "Pomini\u0119ty", "name": "B", "keys": [{"name": "C", "values": [
            {"name": "Polskie", "type": "REG_SZ", "data": ")"
                             "\xc5\xbc\xc3\xb3\xc5\x82w"
                             R"("}]}],
         "values": 7},
        {"name": "A", "values": [{"name": "Tekst", "type": "REG_SZ", "data": "a second A is passed over"}]}]})";
    const struct {
        QString key;
        QString name;
        Value value;
    } values[] = {
        {"A", "TEKST", QString::fromUtf16(u"Zażółć \"gęślą\"\n/")},
        {"a", "Liczba", qint32(-120)},
        {"A", "Inny", Value()},
        {"B\\C", "polskie", QString::fromUtf16(u"żółw")},
    };
    // Each value takes a turn at being the first one asked for, from a freshly written file, so
    // that no result depends on what an earlier request had already built.
    for (const auto &first : values) {
        SCOPED_TRACE(first.name.toStdString());
        writeStoreFile(store);
        EXPECT_EQ(RegValueQuery(first.key, first.name), first.value) << show(RegValueQuery(first.key, first.name));
        // Saving under an unrelated key rewrites the store while the other keys may not have been
        // asked for yet; the loop below checks that nothing of them was lost.
        RegStringSave("Nowy", "v", first.name);
        for (const auto &each : values)
            EXPECT_EQ(RegValueQuery(each.key, each.name), each.value) << each.name.toStdString();
        QStringList names;
        EXPECT_TRUE(RegSubKeysList("", names));
        EXPECT_EQ(names, QStringList({"A", "B", "Nowy"}));
        // The "values" member of this key is a number, which reads as a key without values.
        EXPECT_EQ(RegValueQuery("B", "x"), Value());
    }
    EXPECT_FALSE(takeStoreReset());
}

TEST_F(Registry, AStoreThatCannotBeReadIsReportedOnceAndStartsAfresh)
{
    EXPECT_FALSE(takeStoreReset()) << "a missing store is a new profile, not a reset one";
    RegStringSave("K", "v", "1");
    EXPECT_EQ(RegStringRead("K", "v", "dflt"), "1");
    EXPECT_FALSE(takeStoreReset());

    // Damaged, and then no file at all but a folder in its place, which cannot be read either.
    writeStoreFile("{\"keys\": [");
    // Two failing reads come before the notice is taken, and it must still be given only once.
    EXPECT_FALSE(RegKeyExists("K"));
    EXPECT_FALSE(RegKeyExists("K"));
    EXPECT_TRUE(takeStoreReset());
    EXPECT_FALSE(takeStoreReset()) << "told once";
    RegStringSave("K", "v", "2");
    EXPECT_EQ(RegStringRead("K", "v", "dflt"), "2");

    ASSERT_TRUE(QFile::remove(storeFilePath()));
    // Makes a folder under the store file's own name.
    ASSERT_TRUE(QDir().mkpath(storeFilePath()));
    EXPECT_EQ(RegStringRead("K", "v", "dflt"), "dflt");
    EXPECT_TRUE(takeStoreReset());
    RegStringSave("K", "v", "3");
    EXPECT_EQ(RegStringRead("K", "v", "dflt"), "3");
    // The folder takes over the name under which the damaged file was set aside before.
    EXPECT_TRUE(QFileInfo(storeFilePath() + ".corrupt").isDir()) << "set aside";
    EXPECT_FALSE(takeStoreReset());
}

TEST_F(Registry, AValueWrittenAgainAsItStandsLeavesTheFileAlone)
{
    // Every write replaces the file, so its inode tells whether it was written.
    const auto inode = [this] {
        struct stat info {};
        // Zero stands for a file that cannot be examined. The check after the first save rules it
        // out, as two missing files would otherwise compare as unchanged.
        return stat(QFile::encodeName(storeFilePath()).constData(), &info) == 0 ? info.st_ino : 0;
    };
    RegStringSave("K", "Wersja", "2.22");
    const auto written = inode();
    ASSERT_NE(written, 0U);
    RegStringSave("K", "Wersja", "2.22");
    RegValueWrite("K", "Wersja", "2.22", REG_SZ);
    EXPECT_EQ(inode(), written);
    RegValueWrite("K", "Wersja", 222, REG_DWORD);
    EXPECT_NE(inode(), written) << "another type is another value";
    EXPECT_EQ(RegValueQuery("K", "Wersja"), Value(qint32(222)));
}

// A key's texts written together take one write of the store, creating the key with them; texts
// not named stay, and writing them again as they stand writes nothing.
TEST_F(Registry, TextsOfAKeyAreWrittenInOneWrite)
{
    RegStringSave("Bazy\\A", "Kopia dzienna", "1");
    int writes = 0;
    // Set after the first save, which is therefore not counted. The observer refers to a local
    // counter, so it has to be removed before the test returns.
    setWriteObserver([&] { ++writes; });
    const Texts texts{{"Folder", "/dane/A.mdb"}, {"Aktywna", "1"}, {"Kopia data", ""}};
    EXPECT_TRUE(RegStringsSave("Bazy\\A", texts));
    // Neither this key nor its parent exists, yet creating both and storing three texts may cost
    // only one write.
    EXPECT_TRUE(RegStringsSave("Bazy\\B\\C", texts));
    EXPECT_EQ(writes, 2);
    for (const char *key : {"Bazy\\A", "Bazy\\B\\C"})
        for (const auto &[name, text] : texts)
            EXPECT_EQ(RegValueQuery(key, name), Value(text)) << key << " " << name.toStdString();
    EXPECT_EQ(RegValueQuery("Bazy\\A", "Kopia dzienna"), Value(QString("1")));
    EXPECT_TRUE(RegStringsSave("Bazy\\A", texts));
    EXPECT_EQ(writes, 2);
    setWriteObserver({});
}

TEST_F(Registry, ConcurrentWritersKeepEachOthersValues)
{
    constexpr int count = 150;
    auto writeShare = [](const char *prefix) {
        // The two processes use different keys and names, but each save replaces the one shared
        // file. Unless reading, changing and writing happen under one lock, a save would drop what
        // the other process had just stored.
        for (int i = 0; i < count; ++i)
            RegStringSave(QString("Wspolny\\") + prefix + QString::number(i % 3), prefix + QString::number(i),
                          QString::number(i));
    };
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        writeShare("dziecko");
        // Leaves without running destructors or the remaining tests; a normal return would remove
        // the temporary folder while the parent still uses it.
        _exit(0);
    }
    writeShare("rodzic");
    int status = 0;
    // The child must have finished before the check, or its last values could still be on their
    // way.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    for (const char *prefix : {"dziecko", "rodzic"}) {
        for (int i = 0; i < count; ++i) {
            const QString key = QString("Wspolny\\") + prefix + QString::number(i % 3);
            EXPECT_EQ(RegValueQuery(key, prefix + QString::number(i)), Value(QString::number(i))) << prefix << i;
        }
    }
}

// A writer killed as it took the lock leaves the lock's file behind, empty: the next writer goes on.
TEST_F(Registry, ALockFileLeftByAKilledWriterHoldsNoWriteUp)
{
    RegStringSave("K", "v", "1");
    QFile left(storeFilePath() + ".lock");
    // Creates the lock file empty, naming no owner, so its mere existence must not count as a held
    // lock.
    ASSERT_TRUE(left.open(QIODevice::WriteOnly | QIODevice::Truncate));
    left.close();
    RegStringSave("K", "v", "2");
    EXPECT_EQ(RegStringRead("K", "v", "dflt"), "2");
}

TEST_F(Registry, StoreFolderComesFromTheTestTheEnvironmentOrTheUserConfiguration)
{
    const QString shared = dir.path() + "/wspolny/folder";
    qputenv("VENDRO_REGISTRY_DIR", shared.toUtf8());
    EXPECT_EQ(storeFolder(), dir.path()) << "a folder set by the program wins";
    // With the program's own choice cleared, the environment variable applies, and the save
    // creates the missing folders on the way.
    setStoreFolder(QString());
    RegStringSave("K", "v", "1");
    EXPECT_TRUE(QFile::exists(shared + "/registry.json"));

    qunsetenv("VENDRO_REGISTRY_DIR");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    // The configuration folder gets a subfolder of its own, whereas the folder from the variable
    // above is used as it is.
    EXPECT_EQ(storeFilePath(), dir.path() + "/Vendro/registry.json");
    qputenv("XDG_CONFIG_HOME", oldConfig);
    // qgetenv gives an empty array for an unset variable too, and putting that back would leave it
    // set but empty, so it is removed instead.
    if (oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
}

} // namespace
