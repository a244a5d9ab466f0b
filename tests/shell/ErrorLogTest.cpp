/*
 * Checks looking up an error's explanation by section and number, and writing an error to an
 * ini-style log. Both find their files through settings().FolderPakiet, which the fixture sets to
 * a folder of its own before the test body runs. The tests write the explanation file in several
 * encodings and expect either the stored text or a general sentence followed by hint(). Log
 * entries are read back through the ini functions, under a clock set by the test.
 */
#include "SettingsFixture.h"

#include "shell/ErrorLog.h"
#include "shell/Settings.h"

#include "platform/ini/Ini.h"

#include <QStringDecoder>
#include <QStringEncoder>

using namespace shell;

namespace {

QByteArray windows1250(const QString &text)
{
    QStringEncoder encoder("windows-1250");
    // encode() gives a lazy result that refers to the encoder; the QByteArray return type forces
    // the conversion while the encoder still exists.
    return encoder.encode(text);
}

class ErrorFiles : public CleanProfile {
protected:
    void SetUp() override
    {
        CleanProfile::SetUp();
        startUp();
        QDir(dir.path()).mkpath("pakiet");
        settings().FolderPakiet = dir.filePath("pakiet");
    }
    void TearDown() override
    {
        // A test's clock may refer to a local variable of that test, so it must not outlive the
        // test body.
        setErrorLogClock({});
        CleanProfile::TearDown();
    }
    QString texts() const { return dir.filePath("pakiet/Errormsg.txt"); }
    QString log() const { return dir.filePath("pakiet/Error.log"); }
    QString hint() const
    {
        return "Jeżeli nie jesteś w stanie określić przyczyny błędu wyślij informację o okolicznościach jego "
               "występowania na adres: " +
               AdresBledow() + "\r\n Do poczty załącz plik dziennika błędów: Error.log.";
    }
};

TEST_F(ErrorFiles, AMissingTextsFileIsNamedInTheExplanation)
{
    EXPECT_EQ(ErrorMsgRead("DAO", 3022), "Brak dostępu do pliku opisów błędów: " + texts() +
                                             " - sprawdź czy we wskazanym folderze znaduje się plik Errormsg.txt.");
}

TEST_F(ErrorFiles, ExplanationsAreFoundBySectionAndNumberElseTheHintServes)
{
    writeFile(texts(), windows1250("[DAO]\r\n3022=Zdublowana wartość klucza – popraw zapis.\r\n"
                                   "[Program]\r\n-5=Ujemny numer błędu\r\n13=Zła liczba\r\n"
                                   "[Drukarka]\r\n482=Błąd drukarki\r\n3022=\r\n"));
    const std::tuple<const char *, qint32, QString> cases[] = {
        {"DAO", 3022, "Zdublowana wartość klucza – popraw zapis."},
        {"Program", -5, "Ujemny numer błędu"},
        {"Program", 13, "Zła liczba"},
        {"Drukarka", 482, "Błąd drukarki"},
        {"DAO", 3999, "Błąd dostępu lub przetwarzania danych. "},
        {"Program", 5, "Błąd programu. "},
        {"Drukarka", 3022, "Błąd programu. "}, // an empty text counts as none
        {"Skaner", 1, "Błąd programu. "},
    };
    for (const auto &[section, number, text] : cases) {
        // The trailing ". " marks a general sentence, which is followed by the hint. "Zdublowana
        // wartość klucza – popraw zapis." ends in a full stop without a space, so it is expected
        // exactly as stored.
        const bool hinted = text.endsWith(". ");
        EXPECT_EQ(ErrorMsgRead(section, number), hinted ? text + hint() : text) << section << " " << number;
    }
}

TEST_F(ErrorFiles, WithoutAPakietFolderTheProgramFolderServes)
{
    settings().FolderPakiet.clear();
    // This text does not go through windows1250(), so the reader has to cope with both forms of
    // the file.
    writeFile(dir.filePath("program/Errormsg.txt"), "[Program]\n6=Przepełnienie\n");
    EXPECT_EQ(ErrorMsgRead("Program", 6), "Przepełnienie");
}

TEST_F(ErrorFiles, OversizedOrForeignTextsStillGiveAnExplanation)
{
    writeFile(texts(), "[Program]\r\n1=" + QByteArray(10000, 'x') + "\r\n");
    // An explanation is cut to 3999 characters, here from a value of 10000.
    EXPECT_EQ(ErrorMsgRead("Program", 1), QString(3999, 'x'));

    // UTF-16 without its byte-order mark, as some editors save: no key is recognised, the hint serves.
    const QString utf16 = "[Program]\r\n1=Tekst\r\n";
    // size() counts 16-bit units, hence twice as many bytes.
    writeFile(texts(), QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2));
    EXPECT_EQ(ErrorMsgRead("Program", 1), "Błąd programu. " + hint());

    // The explicit length 6 keeps the zero byte, which would otherwise end the string early.
    writeFile(texts(), QByteArray("\xff\xfe\x00[\x01\x02", 6) + QByteArray(5000, '\0'));
    EXPECT_EQ(ErrorMsgRead("DAO", 1), "Błąd dostępu lub przetwarzania danych. " + hint());
}

TEST_F(ErrorFiles, OneLogSectionPerMinuteWithTheLaterErrorOfAMinute)
{
    // The times are 14:07:10, 14:07:40 and 14:08:40. Sections are named to the minute, so the
    // second error replaces the first and the third gets a section of its own.
    QDateTime now(QDate(2024, 3, 5), QTime(14, 7, 10));
    setErrorLogClock([&now] { return now; });

    writeErrorLog({"DAO.Database", "3022", "BaseConnect", "Zdublowany klucz [BaseConnect]"});
    now = now.addSecs(30);
    writeErrorLog({"Vendro", "13", "RegPrintKeyRead", "Niezgodność typów [RegPrintKeyRead]"});
    now = now.addSecs(60);
    writeErrorLog({"Vendro", "6", "Dokumenty sprzedaży:Zapisz", "Przepełnienie [Dokumenty sprzedaży:Zapisz]"});

    EXPECT_EQ(ini::sectionNames(log()), QStringList({"05.03.2024 14:07", "05.03.2024 14:08"}));
    EXPECT_EQ(ini::keyNames(log(), "05.03.2024 14:07"), QStringList({"Program", "Źródło", "Numer", "Obiekt", "Opis"}));
    const std::pair<const char *, const char *> first[] = {
        {"Program", "Vendro ver. 2.22.4"},
        {"Źródło", "Vendro"},
        {"Numer", "13"},
        {"Obiekt", "RegPrintKeyRead"},
        {"Opis", "Niezgodność typów [RegPrintKeyRead]"},
    };
    for (const auto &[key, value] : first)
        EXPECT_EQ(ini::readString(log(), "05.03.2024 14:07", key, "?"), value) << key;

    // Written in the code page older tools read.
    QFile file(log());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(windows1250("Źródło=Vendro")));
}

TEST_F(ErrorFiles, ALogThatCannotBeWrittenIsPassedOver)
{
    // Nothing creates this folder. The call must return normally and must not create the folder's
    // log either.
    settings().FolderPakiet = dir.filePath("brak/folderu");
    writeErrorLog({"Vendro", "5", "Test", "Opis [Test]"});
    EXPECT_FALSE(QFile::exists(dir.filePath("brak/folderu/Error.log")));
}

} // namespace
