// The Errormsg.txt the build lays beside the program: every error the engine layer or the
// program's own code raises has an explanation, and the error dialog shows it first.
#include "SettingsFixture.h"

#include "shell/ErrorLog.h"
#include "shell/ErrorReport.h"
#include "shell/dlgError.h"

#include "platform/db/ErrorMap.h"
#include "platform/ini/Ini.h"

#include <QPlainTextEdit>
#include <QStringDecoder>

using namespace shell;

namespace {

class ShippedErrorTexts : public CleanProfile {
protected:
    void SetUp() override
    {
        CleanProfile::SetUp();
        startUp();
        // "Folder pakiet" empty: the file is looked for beside the program.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VENDRO_ERRORMSG), texts()));
    }
    void TearDown() override
    {
        setErrorPresenter({});
        CleanProfile::TearDown();
    }
    QString texts() const { return dir.filePath("program/Errormsg.txt"); }
};

TEST_F(ShippedErrorTexts, EveryRaisedNumberHasAnExplanation)
{
    for (const int number : db::err::errorNumbers())
        EXPECT_FALSE(ini::readString(texts(), "DAO", QString::number(number), {}).isEmpty()) << "DAO " << number;
    for (const qint32 number : progerr::All)
        EXPECT_FALSE(ini::readString(texts(), "Program", QString::number(number), {}).isEmpty())
            << "Program " << number;

    // Kept in the code page the INI files have always used, Polish letters included.
    QFile file(texts());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(file.readAll());
    EXPECT_TRUE(utf8.hasError()) << "not Windows-1250";
    EXPECT_EQ(ErrorMsgRead("Program", progerr::OutOfMemory),
              "Zabrakło pamięci. Zamknij niepotrzebne okna i programy, a następnie powtórz operację.");
}

TEST_F(ShippedErrorTexts, TheErrorDialogLeadsWithTheExplanation)
{
    QString shown;
    setErrorPresenter([&](dlgError &dialog) { shown = dialog.txtErrorPolski->toPlainText(); });
    ErrorReport(ErrInfo{db::err::DuplicateKey, "DAO.Recordset", "Duplikat w indeksie"}, "Stawki podatku VAT:Zapisz");
    EXPECT_TRUE(shown.startsWith("Zapis został odrzucony, ponieważ taki symbol, numer lub klucz już istnieje"))
        << shown.toStdString();
}

} // namespace
