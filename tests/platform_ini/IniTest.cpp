/*
 * Tests ini reading and writing on real files, comparing the values read back and, where the
 * layout matters, the exact bytes on disk. The fixture gives a test its own temporary folder; the
 * test puts raw bytes there, calls the ini functions with the path, and fetches the bytes again
 * without going through the code under test. That way a mistake made alike by reader and writer
 * still shows. Reading comes first (names, quotes, duplicates, buffer sizes), then writing in
 * place, then encodings, junk and oversized files. Several tests run a table of cases through one
 * loop.
 */
#include "platform/ini/Ini.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

// Polish letters in the code page the files were always written in.
QByteArray cp1250(const QString &text)
{
    // A new encoder for each call, so no conversion state passes from one text to the next.
    QStringEncoder encoder("windows-1250");
    return encoder.encode(text);
}

class Ini : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so nothing is written when the
    // folder could not be made.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const QString &name = QStringLiteral("test.ini")) const { return dir.filePath(name); }

    // Opened without the Text flag, so line ends reach the disk just as the test spells them on
    // any platform. A failed ASSERT returns from this helper alone; the test is marked failed but
    // its body goes on.
    void put(const QByteArray &bytes, const QString &name = QStringLiteral("test.ini")) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // The marker for a file that cannot be opened keeps it apart from an empty one, and a
    // comparison that fails then shows which it was.
    QByteArray bytes(const QString &name = QStringLiteral("test.ini")) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Deleted with its contents when the fixture object goes. GoogleTest makes a new object for
    // each test, so the default name test.ini can be used everywhere without one test seeing
    // another's file.
    QTemporaryDir dir;
};

// Whether Qt knows this code page depends on how it was built and on the platform. When the code
// page tests fail together, look here first: without the converter their expected bytes cannot be
// made either.
TEST(IniCodePage, IsAvailable)
{
    EXPECT_TRUE(QStringDecoder("windows-1250").isValid());
}

// One call of readString and its answer. A bufferSize of ini::Unlimited means the value is not
// cut.
struct ReadCase {
    const char *section;
    const char *key;
    const char *defaultValue;
    int bufferSize;
    const char *expected;
};

// Each odd line is here for a rule: a key outside any section, blanks around names and values,
// paired and unpaired quotes, a repeated key, a header with text after its bracket, a section
// repeated in another case, and a last line with no line end. The listing test reads it too, so a
// line added here may change the names expected there.
const char *const ReadFixture = "; errors of the program\r\n"
                                "Before=before any section\r\n"
                                "[DAO]\r\n"
                                "3022 = Duplicate key text   \r\n"
                                "-1=Negative\r\n"
                                "\tQuoted =\"  spaced  \"\r\n"
                                "Single='x'\r\n"
                                "Half=\"open\r\n"
                                "Empty=\r\n"
                                "Inline=a ; not a comment\r\n"
                                "no equals sign here\r\n"
                                "Dup=first\r\n"
                                "Dup=second\r\n"
                                ";3045=commented out\r\n"
                                "  [ Program ]  trailing\r\n"
                                "Key=program value\r\n"
                                "[dao]\r\n"
                                "3022=duplicate section\r\n"
                                "Extra=only in the duplicate section";

// The first match wins for keys and sections alike: Extra stands only in the second [dao], so
// asking for it gives the default. A key that is there with nothing after its equals sign gives an
// empty value, not the default. Only a matching pair of quotes is taken off, so Half keeps its
// single one.
TEST_F(Ini, ReadsValuesAsTheProfileFunctionsDo)
{
    put(ReadFixture);
    const ReadCase cases[] = {
        {"DAO", "3022", "", ini::Unlimited, "Duplicate key text"},
        {"dao", "3022", "", ini::Unlimited, "Duplicate key text"},
        {" DAO ", " 3022 ", "", ini::Unlimited, "Duplicate key text"},
        {"DAO", "-1", "", ini::Unlimited, "Negative"},
        {"DAO", "quoted", "", ini::Unlimited, "  spaced  "},
        {"DAO", "Single", "", ini::Unlimited, "x"},
        {"DAO", "Half", "", ini::Unlimited, "\"open"},
        {"DAO", "Empty", "default", ini::Unlimited, ""},
        {"DAO", "Inline", "", ini::Unlimited, "a ; not a comment"},
        {"DAO", "no equals sign here", "default", ini::Unlimited, "default"},
        {"DAO", "Dup", "", ini::Unlimited, "first"},
        {"DAO", "3045", "default", ini::Unlimited, "default"},
        {"DAO", "Extra", "default", ini::Unlimited, "default"},
        {"PROGRAM", "key", "", ini::Unlimited, "program value"},
        {"Program", "3022", "default", ini::Unlimited, "default"},
        {"", "Before", "default", ini::Unlimited, "default"},
        {"Missing", "3022", "default", ini::Unlimited, "default"},
        {"DAO", "", "default", ini::Unlimited, "default"},
        // A buffer of n characters holds n - 1 of them; the default goes through it too, without
        // its trailing blanks.
        {"DAO", "3022", "", 5, "Dupl"},
        {"DAO", "3022", "", 19, "Duplicate key text"},
        {"DAO", "3022", "", 18, "Duplicate key tex"},
        {"DAO", "3022", "", 1, ""},
        {"DAO", "Missing", "abcdef", 4, "abc"},
        {"DAO", "Missing", "def  ", ini::Unlimited, "def"},
    };
    // The text of 3022 has 18 characters: a buffer of 19 takes it whole, one of 18 takes 17 and
    // loses the last t, and one of 1 leaves nothing.
    for (const ReadCase &c : cases) {
        EXPECT_EQ(ini::readString(path(), c.section, c.key, c.defaultValue, c.bufferSize), QString(c.expected))
            << "[" << c.section << "] " << c.key << " buffer " << c.bufferSize;
    }
    EXPECT_EQ(ini::readString(path("missing.ini"), "DAO", "3022", "default"), "default");
}

TEST_F(Ini, ListsSectionsAndKeysOnceInFileOrder)
{
    put(ReadFixture);
    EXPECT_EQ(ini::sectionNames(path()), QStringList({"DAO", "Program"}));
    // Asked for as dao, the list is that of the first [DAO]: Extra from the repeated section is
    // left out, Dup comes once, and the commented line and the one without an equals sign give no
    // name.
    EXPECT_EQ(ini::keyNames(path(), "dao"),
              QStringList({"3022", "-1", "Quoted", "Single", "Half", "Empty", "Inline", "Dup"}));
    EXPECT_EQ(ini::keyNames(path(), "Missing"), QStringList());
    EXPECT_EQ(ini::sectionNames(path("missing.ini")), QStringList());
}

TEST_F(Ini, LongValueIsCutToTheBuffer)
{
    const QByteArray value(300, 'x');
    put("[Faktury]\nTemat=" + value + "\n");
    EXPECT_EQ(ini::readString(path(), "Faktury", "Temat", "", 250), QString(249, u'x'));
    EXPECT_EQ(ini::readString(path(), "Faktury", "Temat", ""), QString(300, u'x'));
    // A character outside the basic plane is never cut in half.
    put("[S]\nK=ab\xF0\x9F\x98\x80\n");
    // A buffer of 4 has room for three UTF-16 units. The letters take two and the last character
    // needs two more, so it is dropped whole and the third place stays unused.
    EXPECT_EQ(ini::readString(path(), "S", "K", "", 4), "ab");
}

// Whether an opening quote belongs to a pair is known only at the end of the line, so a bounded
// read must still look at how the line ends before it decides if the quote is part of the value.
TEST_F(Ini, ABoundedReadOfAHugeLineKeepsOnlyWhatTheBufferTakesAndReadsAsTheWholeLineWould)
{
    const QByteArray longText(20000, 'y');
    const struct {
        const char *what;
        QByteArray line;
    } lines[] = {
        {"unquoted", "K=" + longText},
        {"quoted", "K=\"" + longText + "\"  "},
        {"quoted only at its start", "K=\"" + longText},
        {"blanks around", "  K  =   " + longText + "   "},
        {"other quotes", "K='" + longText + "\""},
    };
    for (const auto &l : lines) {
        SCOPED_TRACE(l.what);
        put("[S]\r\n" + l.line + "\r\nNext=after\r\n[T]\r\nK=other\r\n");
        // The unlimited read serves as the reference, so the quoting rules need not be spelled out
        // for each line. The buffers give its first 0, 249 and 4999 characters, all well short of
        // the 20000.
        const QString whole = ini::readString(path(), "S", "K", "", ini::Unlimited);
        for (const int buffer : {1, 250, 5000})
            EXPECT_EQ(ini::readString(path(), "S", "K", "", buffer), whole.left(buffer - 1)) << buffer;
        // These show that the rest of the long line is skipped properly: the next key is found,
        // and the K of [T] is not mixed up with the K of [S].
        EXPECT_EQ(ini::readString(path(), "S", "Next", "", 250), "after");
        EXPECT_EQ(ini::readString(path(), "T", "K", "", 250), "other");
    }

    // One line of 16 MB in an e-mail template: its value is the buffer's 249 characters, and the keys
    // after it are found, in one pass that never holds the line.
    QByteArray file = "[Faktury]\r\nTemat=";
    file += QByteArray(16 * 1024 * 1024, 'z');
    file += "\r\nTrescLinia01=Dzień dobry\r\n";
    put(file);
    // Frees the 16 MB held by the test before the reads begin.
    file.clear();
    EXPECT_EQ(ini::readString(path(), "Faktury", "Temat", "", 250), QString(249, u'z'));
    // The map is looked up by lower-case names, whatever the file's spelling, and the bound
    // applies to each value. The ń stands after the 16 MB, so the encoding must come out right for
    // text that far into the file.
    const QHash<QString, QString> section = ini::readSection(path(), "faktury", 250);
    EXPECT_EQ(section.value("temat"), QString(249, u'z'));
    EXPECT_EQ(section.value("tresclinia01"), QString::fromUtf8("Dzień dobry"));
}

TEST_F(Ini, NewFileIsWrittenInTheCodePage)
{
    ASSERT_TRUE(ini::writeString(path("Error.log"), "2024-05-03 14:07", "Źródło", "Zażółć gęślą jaźń"));
    EXPECT_EQ(bytes("Error.log"), "[2024-05-03 14:07]\r\n" + cp1250("Źródło=Zażółć gęślą jaźń") + "\r\n");
    // Upper and lower case match for Polish letters too, not just for ASCII.
    EXPECT_EQ(ini::readString(path("Error.log"), "2024-05-03 14:07", "ŹRÓDŁO", ""), "Zażółć gęślą jaźń");
}

TEST_F(Ini, ErrorLogGetsASectionPerMinuteAndTheSameMinuteReplacesItsValues)
{
    const QString log = path("Error.log");
    const auto logError = [&](const QString &section, const QString &number, const QString &description) {
        EXPECT_TRUE(ini::writeString(log, section, "Program", "Vendro ver. 2.22.0"));
        EXPECT_TRUE(ini::writeString(log, section, "Numer", number));
        EXPECT_TRUE(ini::writeString(log, section, "Opis", description));
    };
    logError("03.05.2024 14:07", "3022", "Duplikat [karFADOK:Zapisz]");
    logError("03.05.2024 14:09", "5", "Invalid call [RegParProgRead]");
    // The first minute again: its three values are replaced where they stand, so the section stays
    // ahead of 14:09 and its keys are not repeated.
    logError("03.05.2024 14:07", "-2147217900", "Later in the same minute [BaseConnect]");

    EXPECT_EQ(ini::sectionNames(log), QStringList({"03.05.2024 14:07", "03.05.2024 14:09"}));
    EXPECT_EQ(ini::keyNames(log, "03.05.2024 14:07"), QStringList({"Program", "Numer", "Opis"}));
    EXPECT_EQ(ini::readString(log, "03.05.2024 14:07", "Numer", ""), "-2147217900");
    EXPECT_EQ(ini::readString(log, "03.05.2024 14:09", "Opis", ""), "Invalid call [RegParProgRead]");
    EXPECT_EQ(bytes("Error.log"), "[03.05.2024 14:07]\r\n"
                                  "Program=Vendro ver. 2.22.0\r\n"
                                  "Numer=-2147217900\r\n"
                                  "Opis=Later in the same minute [BaseConnect]\r\n"
                                  "\r\n"
                                  "[03.05.2024 14:09]\r\n"
                                  "Program=Vendro ver. 2.22.0\r\n"
                                  "Numer=5\r\n"
                                  "Opis=Invalid call [RegParProgRead]\r\n");
}

TEST_F(Ini, WriteChangesOnlyItsOwnLines)
{
    // LF line ends, comments, an unknown section, a line that is no key and no final line end.
    put("; keep me\n"
        "[Faktury]\n"
        "  TEMAT = old subject\n"
        "Tresc=body\n"
        "\n"
        "; about the next section\n"
        "[Inne]\n"
        "junk without equals\n"
        "Klucz=1");
    // The key is found in any case and keeps the file's spelling, TEMAT, while the blanks around
    // it and the equals sign go.
    ASSERT_TRUE(ini::writeString(path(), "faktury", "Temat", "new subject"));
    // A new key goes right after the section's last key, before the blank line and the comment
    // that lead to the next section.
    ASSERT_TRUE(ini::writeString(path(), "Faktury", "TrescLinia01", "line"));
    // Klucz=1 ends the file without a line end, so one has to be added first or the new key would
    // run on in its value.
    ASSERT_TRUE(ini::writeString(path(), "Inne", "Nowy", "2"));
    ASSERT_TRUE(ini::writeString(path(), "Dodana", "K", "v"));
    EXPECT_EQ(bytes(), "; keep me\n"
                       "[Faktury]\n"
                       "TEMAT=new subject\n"
                       "Tresc=body\n"
                       "TrescLinia01=line\n"
                       "\n"
                       "; about the next section\n"
                       "[Inne]\n"
                       "junk without equals\n"
                       "Klucz=1\n"
                       "Nowy=2\n"
                       "\n"
                       "[Dodana]\n"
                       "K=v\n");
}

// Reading trims outer blanks and takes off one pair of quotes, so values that begin and end with
// these come back whole only if the writer protects them. The empty value must read as empty, not
// as the default. In the last case \r\n becomes one blank, not two.
TEST_F(Ini, WrittenValuesReadBackAsGiven)
{
    const struct {
        QString value;
        QString readBack;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"  blanks around  ", "  blanks around  "},
        {"\"quoted\"", "\"quoted\""},
        {"'single'", "'single'"},
        {"a = b ; c [d]", "a = b ; c [d]"},
        // A line break would end the key's line and turn the rest into junk.
        {"first\r\nsecond\nthird\rfourth", "first second third fourth"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(ini::writeString(path(), "S", "K", c.value));
        EXPECT_EQ(ini::readString(path(), "S", "K", "default"), c.readBack) << c.value.toStdString();
    }
    EXPECT_EQ(ini::keyNames(path(), "S"), QStringList({"K"}));
}

// Written as they are, these names would read back as something else: a]b ends its header early,
// a=b becomes the key a, ;K a comment and [K] a header. They are refused before the file is
// touched.
TEST_F(Ini, NamesThatCannotBeWrittenLeaveTheFileAlone)
{
    put("[S]\r\nK=v\r\n");
    const struct {
        const char *section;
        const char *key;
    } cases[] = {
        {"", "K"},    {"  ", "K"},     {"a]b", "K"}, {"a\nb", "K"}, {"S", ""},
        {"S", "a=b"}, {"S", "a\r\nb"}, {"S", ";K"},  {"S", "[K]"},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(ini::writeString(path(), c.section, c.key, "x")) << c.section << " / " << c.key;
    EXPECT_EQ(bytes(), "[S]\r\nK=v\r\n");
}

TEST_F(Ini, FailedWritesLeaveTheFileAlone)
{
    EXPECT_FALSE(ini::writeString(dir.filePath("no folder/Error.log"), "S", "K", "v"));
    EXPECT_FALSE(QFile::exists(dir.filePath("no folder")));

    put("[S]\r\nK=v\r\n");
    // On Unix, putting a new file in the place of an old one needs rights to the folder only, so a
    // writer working that way could succeed here. The test holds it to the file's own read-only
    // state.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_FALSE(ini::writeString(path(), "S", "K", "changed"));
    EXPECT_EQ(bytes(), "[S]\r\nK=v\r\n");

    // A directory under the file's name is no file to read or replace.
    ASSERT_TRUE(QDir(dir.path()).mkdir("dir.ini"));
    EXPECT_FALSE(ini::writeString(path("dir.ini"), "S", "K", "v"));
    EXPECT_EQ(ini::readString(path("dir.ini"), "S", "K", "default"), "default");
}

TEST_F(Ini, CodePageFileReadsAndStaysInTheCodePage)
{
    // No mark tells the encoding; these bytes are not valid UTF-8, which sets them apart from the
    // files of the next test.
    put(cp1250("[Błędy]\r\nŹródło=Żółta łódź\r\n; ąćęłńóśźż\r\n"));
    EXPECT_EQ(ini::readString(path(), "BŁĘDY", "źródło", ""), "Żółta łódź");
    ASSERT_TRUE(ini::writeString(path(), "Błędy", "Opis", "Gęś"));
    // The new key stands before the closing comment, since it follows the last key and not the
    // last line.
    EXPECT_EQ(bytes(), cp1250("[Błędy]\r\nŹródło=Żółta łódź\r\nOpis=Gęś\r\n; ąćęłńóśźż\r\n"));
}

TEST_F(Ini, Utf8FileStaysUtf8WithOrWithoutItsMark)
{
    // Expecting the original bytes plus one line shows that the mark is neither added where it was
    // missing nor dropped where it was.
    for (const QByteArray &mark : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        const QByteArray original = mark + QString("[Błędy]\r\nŹródło=Żółta łódź\r\n").toUtf8();
        put(original);
        EXPECT_EQ(ini::readString(path(), "Błędy", "Źródło", ""), "Żółta łódź");
        ASSERT_TRUE(ini::writeString(path(), "Błędy", "Opis", "Gęś"));
        EXPECT_EQ(bytes(), original + QString("Opis=Gęś\r\n").toUtf8()) << "mark " << mark.size();
    }
}

TEST_F(Ini, CharacterOutsideTheCodePageTurnsTheFileIntoUtf8)
{
    put(cp1250("[Błędy]\r\nŹródło=Żółta łódź\r\n"));
    ASSERT_TRUE(ini::writeString(path(), "Błędy", "Opis", "Ωmega ☃"));
    // The whole file is converted, not just the new line, and gets a mark; two encodings in one
    // file could not be read back.
    EXPECT_EQ(bytes(), "\xEF\xBB\xBF" + QString("[Błędy]\r\nŹródło=Żółta łódź\r\nOpis=Ωmega ☃\r\n").toUtf8());
    EXPECT_EQ(ini::readString(path(), "Błędy", "Opis", ""), "Ωmega ☃");
}

TEST_F(Ini, Utf16FileStaysUtf16)
{
    const auto utf16 = [](const QString &text) {
        // The encoder writes no mark by default, so it is put in front by hand.
        return QByteArray("\xFF\xFE") + QStringEncoder(QStringEncoder::Utf16LE).encode(text);
    };
    put(utf16("[Błędy]\r\nŹródło=Żółta łódź\r\n"));
    EXPECT_EQ(ini::readString(path(), "Błędy", "Źródło", ""), "Żółta łódź");
    ASSERT_TRUE(ini::writeString(path(), "Błędy", "Opis", "Gęś"));
    EXPECT_EQ(bytes(), utf16("[Błędy]\r\nŹródło=Żółta łódź\r\nOpis=Gęś\r\n"));
}

TEST_F(Ini, JunkNeitherCrashesNorIsLostOnWrite)
{
    // A fixed seed gives the same junk on each run, so a failure can be repeated.
    std::mt19937 random(1250);
    QByteArray junk(64 * 1024, '\0');
    for (char &byte : junk)
        byte = static_cast<char>(random() & 0xFF);
    // A UTF-8 mark in front of text that is not UTF-8, then junk, then readable lines.
    const QByteArray original = "\xEF\xBB\xBF" + junk + "\n[S]\nK=value\n";
    put(original);
    EXPECT_EQ(ini::readString(path(), "S", "K", ""), "value");
    EXPECT_EQ(ini::readString(path(), "Missing", "K", "default"), "default");
    ASSERT_TRUE(ini::writeString(path(), "S", "K2", "v2"));
    // [S] is the last section, so the new key lands at the very end and everything before it must
    // be unchanged byte for byte.
    EXPECT_TRUE(bytes().startsWith(original));
    EXPECT_EQ(ini::readString(path(), "S", "K", ""), "value");
    EXPECT_EQ(ini::readString(path(), "S", "K2", ""), "v2");

    // A broken UTF-8 file reads in the code page, its bytes kept.
    const QByteArray brokenUtf8 = QString("[S]\nK=zażółć\nX=").toUtf8() + "\xC5";
    put(brokenUtf8);
    ASSERT_TRUE(ini::writeString(path(), "S", "K2", "v2"));
    EXPECT_EQ(bytes(), brokenUtf8 + "\nK2=v2\n");
}

TEST_F(Ini, OversizedFileIsNeitherReadNorRewritten)
{
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[S]\r\nK=v\r\n");
        // Grows the file past the size limit without writing that much data. The 16 MB file above
        // is still read, so the limit lies between the two. The block closes the file before the
        // reads start.
        ASSERT_TRUE(file.resize(65 * 1024 * 1024));
    }
    // The key stands in the first lines, yet the default comes back: a file that is too large is
    // not read even in part.
    EXPECT_EQ(ini::readString(path(), "S", "K", "default"), "default");
    EXPECT_FALSE(ini::writeString(path(), "S", "K", "changed"));
    EXPECT_EQ(QFile(path()).size(), 65 * 1024 * 1024);
}

} // namespace
