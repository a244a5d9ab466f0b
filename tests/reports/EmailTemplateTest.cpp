// The e-mail template file beside the program and the filling of its placeholders.
#include "reports/EmailTemplate.h"
#include "support/Profile.h"

#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

// Checks how mail texts are read from an ini file and how @ placeholders in them are filled. SetUp
// hands a temporary directory to useProfile, a test writes the file to emailIniPath() through one
// of the two writers, and EmailIniOdczyt then reads values back by section and key. TearDown
// clears the three folder settings, which are global and would otherwise leak into later tests.
// The placeholder test needs no file and runs without the fixture.
class EmailTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(profile.isValid());
        testing_support::useProfile(profile);
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the settings stop naming
        // the directory while it still exists.
        shell::setProgramFolder(QString());
        shell::setUserDataFolder(QString());
        reg::setStoreFolder(QString());
    }
    void write(const QString &text, QStringConverter::Encoding encoding = QStringConverter::Utf8)
    {
        QFile file(reports::emailIniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The local file closes when the function returns, which flushes the text before the test
        // reads it.
        QStringEncoder encoder(encoding);
        file.write(encoder.encode(text));
    }
    void writeWindows1250(const QString &text)
    {
        // QStringConverter::Encoding has no value for this code page, so the encoder is made by
        // name. Whether the name is known depends on how Qt was built, hence the check.
        QStringEncoder encoder("windows-1250");
        ASSERT_TRUE(encoder.isValid());
        QFile file(reports::emailIniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(encoder.encode(text));
    }

    QTemporaryDir profile;
};

} // namespace

TEST_F(EmailTemplateTest, TheFileBesideTheProgramGivesSubjectAndBody)
{
    EXPECT_EQ(reports::EmailIniOdczyt("Faktury", "Temat"), "") << "no file";
    EXPECT_EQ(reports::EmailIniOdczyt("Faktury", "Tresc"), "");
    EXPECT_TRUE(reports::emailIniPath().startsWith(shell::programFolder()));

    const QString long300 = QString(300, QLatin1Char('x'));
    // Section and key are written in lower case but asked for as "Faktury" and "Temat", so the
    // lookup must ignore case.
    write("[faktury]\r\n"
          "temat=  Nowy dokument @DokumentNumer  \r\n"
          "Tresc=Treść w jednej linii\r\n"
          "TrescLinia01=Pierwsza\r\n"
          "[Inne]\r\n"
          "Dlugi=" +
          long300 +
          "\r\n"
          "TrescLinia01=Pierwsza\r\n"
          "TrescLinia02=  .  \r\n"
          "TrescLinia05=Piąta\r\n"
          "TrescLinia31=Za daleko\r\n"
          "TrescLinia07=\r\n");
    EXPECT_EQ(reports::EmailIniOdczyt("Faktury", "Temat"), "Nowy dokument @DokumentNumer");
    EXPECT_EQ(reports::EmailIniOdczyt("Faktury", "Tresc"), "Treść w jednej linii") << "the lines are not read";
    // A lone "." stands for a blank line and comes back as one space. The gap at 03 and 04 does
    // not stop the reading, the empty 07 adds nothing and 31 is out of range.
    EXPECT_EQ(reports::EmailIniOdczyt("Inne", "Tresc"), "Pierwsza\r\n \r\nPiąta\r\n");
    // A value of 300 characters is cut to its first 249.
    EXPECT_EQ(reports::EmailIniOdczyt("Inne", "Dlugi"), long300.left(249));
    EXPECT_EQ(reports::EmailIniOdczyt("Inne", "Temat"), "");
    EXPECT_EQ(reports::EmailIniOdczyt("Brak", "Tresc"), "");
}

TEST_F(EmailTemplateTest, AWindows1250FileReadsItsPolishLetters)
{
    writeWindows1250("[Faktury]\r\nTemat=Zażółć gęślą jaźń – faktura\r\nTrescLinia01=Dzień dobry,\r\n");
    EXPECT_EQ(reports::EmailIniOdczyt("Faktury", "Temat"), "Zażółć gęślą jaźń – faktura");
    EXPECT_EQ(reports::EmailIniOdczyt("Faktury", "Tresc"), "Dzień dobry,\r\n");
}

TEST(EmailSzablonWypelnij, PlaceholdersTakeTheDocumentsValues)
{
    reports::EmailFields fields;
    fields.rejestrNumer = "12/2024";
    fields.rejestrData = "05.03.2024";
    fields.dokumentNazwa = "Faktury";
    fields.dokumentNumer = "FV 7/03";
    fields.dokumentData = "04.03.2024";
    fields.dokumentDotyczy = "Materiały biurowe";
    fields.kontrahentNazwa = "Papiernik Sp. z o.o.";
    fields.kontrahentAdres = "ul. Krótka 1, Kraków";
    // This value holds placeholders itself, which shows the order of replacement: the contractor's
    // name is filled in after the remarks, the register number before them.
    fields.dokumentUwagi = "dla @KontrahentNazwa, nie @RejestrNumer";
    fields.dokumentNetto = "100,00";
    fields.dokumentVAT = "23,00";
    fields.dokumentBrutto = "123,00";
    fields.platnoscForma = "Przelew";
    fields.platnoscTermin = "19.03.2024";
    struct Case {
        const char *text;
        const char *filled;
    };
    // @DokumentWartosc and @DokumentBrutto both give dokumentBrutto. Names match by exact case,
    // and of "@@" only the second sign belongs to the placeholder.
    const Case cases[] = {
        {"Dokument @DokumentNumer od @KontrahentNazwa", "Dokument FV 7/03 od Papiernik Sp. z o.o."},
        {"@RejestrNumer z @RejestrData, @DokumentNazwa z @DokumentData: @DokumentDotyczy",
         "12/2024 z 05.03.2024, Faktury z 04.03.2024: Materiały biurowe"},
        {"@DokumentNetto + @DokumentVAT = @DokumentWartosc (@DokumentBrutto)", "100,00 + 23,00 = 123,00 (123,00)"},
        {"@PlatnoscForma do @PlatnoscTermin, @KontrahentAdres", "Przelew do 19.03.2024, ul. Krótka 1, Kraków"},
        {"Uwagi: @DokumentUwagi", "Uwagi: dla Papiernik Sp. z o.o., nie @RejestrNumer"},
        {"@dokumentnumer @DOKUMENTNUMER @@DokumentNumer", "@dokumentnumer @DOKUMENTNUMER @FV 7/03"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(reports::EmailSzablonWypelnij(QString::fromUtf8(c.text), fields), QString::fromUtf8(c.filled));
}
