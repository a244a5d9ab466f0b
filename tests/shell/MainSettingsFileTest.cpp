// The start-up over a settings file it cannot read.
#include "MainFixture.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString ResetMessage = QStringLiteral(
    "Nie można odczytać pliku ustawień programu: %1. Przywrócono ustawienia domyślne, a dotychczasowy plik "
    "zachowano z rozszerzeniem \".corrupt\".");

} // namespace

TEST_F(MainWindowTest, SettingsThatCannotBeReadAreResetAndTheUserIsToldOnce)
{
    ASSERT_TRUE(QDir().mkpath(reg::storeFolder()));
    writeFile(reg::storeFilePath(), "{\"keys\": [{\"name\": \"SOFTWARE\", \"keys\": [");

    shell::mdiMenu *main = start();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(script.texts(), QStringList{ResetMessage.arg(QDir::toNativeSeparators(reg::storeFilePath()))});
    EXPECT_EQ(script.asked().at(0).icon, ui::Icon::Exclamation);
    EXPECT_TRUE(QFileInfo::exists(reg::storeFilePath() + ".corrupt"));
    EXPECT_EQ(storedProgram("Wersja"), "2.24.4") << "the settings start again from their defaults";
    window.reset();

    // The next start finds the new settings and says nothing.
    start();
    EXPECT_EQ(script.texts().size(), 1);
}
