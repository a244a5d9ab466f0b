/*
 * Checks three helpers that touch the outside world: creating a folder with its missing parents,
 * copying the company logo from the database to a file in the work folder, and asking for a line
 * of text. Failures are provoked by putting a plain file where a folder is needed and are read
 * from an error recorder. The input box test needs neither profile nor database and stands without
 * the fixture.
 */
#include "framework/InputBoxes.h"
#include "framework/LogoFile.h"

#include "../shell/SettingsFixture.h"

#include "platform/ui/Script.h"
#include "shell/ErrorReport.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class FolderAndLogo : public CleanProfile {
protected:
    // Empties the table first, so the logo read back can only be the one stored here. An invalid
    // QVariant stores Null.
    void storeLogo(const QVariant &logo)
    {
        database.execute(QStringLiteral("DELETE FROM dbfir"));
        database.execute(QStringLiteral("INSERT INTO dbfir (nazwa, Logo) VALUES ('Firma', ?)"), {logo});
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // The marker text keeps a file that cannot be opened apart from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<brak pliku>");
    }

    // Has to be declared before the reference below, which is initialised from it.
    testing_support::TestDatabase fixture;
    db::Database &database = fixture.open();
};

TEST_F(FolderAndLogo, CreateFolderAllMakesTheMissingFoldersOrReportsWhyNot)
{
    // A folder that already exists counts as success.
    EXPECT_TRUE(framework::CreateFolderAll(dir.path()));
    const QString deep = dir.filePath(QStringLiteral("a/b/c"));
    EXPECT_TRUE(framework::CreateFolderAll(deep));
    EXPECT_TRUE(QFileInfo(deep).isDir());

    // A drive that is not there: nothing is made, not even below the current folder.
    const QString current = QDir::currentPath();
    // Moves into the test folder, so a path wrongly taken as relative would leave a "Q:" entry
    // where the check below looks for it.
    QDir::setCurrent(dir.path());
    EXPECT_FALSE(framework::CreateFolderAll(QStringLiteral("Q:\\nowy\\folder")));
    // The current folder belongs to the whole process, so it is put back at once.
    QDir::setCurrent(current);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Q:"))));

    writeFile(dir.filePath(QStringLiteral("plik")), "to nie folder");
    shell::ErrorRecorder recorder;
    // The second part of the path is a file, so nothing can be made below it.
    EXPECT_FALSE(framework::CreateFolderAll(dir.filePath(QStringLiteral("plik/x/y"))));
    EXPECT_EQ(recorder.procedures(), QStringList{"CreateFolderAll"});
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("plik/x"))));
}

TEST_F(FolderAndLogo, TheLogoGoesToAPrivateFileOfItsOwnWithoutThePadding)
{
    // 1000 bytes of picture plus one of padding are stored, and 1000 must come back. The distinct
    // first byte shows a copy that starts in the wrong place.
    QByteArray picture(1000, 'p');
    picture[0] = 'G';
    storeLogo(picture + 'x');
    QString first;
    framework::LogoRead(database, first);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(read(first), picture);
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(shell::workFolder()).absoluteFilePath());
    EXPECT_NE(QFileInfo(first).fileName(), QStringLiteral("~logo.tmp"));
    // Masks the group and other bits, which must all be clear; the owner's rights are left out of
    // the comparison.
    EXPECT_EQ(QFile::permissions(first) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    // A smaller logo afterwards: a file holding only it, and the earlier copy removed.
    storeLogo(QByteArray("abc!"));
    QString second;
    framework::LogoRead(database, second);
    EXPECT_EQ(read(second), QByteArray("abc"));
    EXPECT_FALSE(QFileInfo::exists(first));

    // One byte, or none at all, is no logo: the name stays as it was.
    for (const QVariant &none : {QVariant(QByteArray("x")), QVariant()}) {
        // Without its padding byte, a logo of one byte has nothing left to write.
        storeLogo(none);
        QString name;
        framework::LogoRead(database, name);
        EXPECT_TRUE(name.isEmpty());
    }
}

TEST_F(FolderAndLogo, ALogoThatCannotBeWrittenLeavesNoName)
{
    storeLogo(QByteArray("logo!"));
    writeFile(dir.filePath(QStringLiteral("plik")), "to nie folder");
    // The work folder now names a plain file, so no logo file can be created in it.
    shell::settings().FolderRoboczy = dir.filePath(QStringLiteral("plik"));
    shell::ErrorRecorder recorder;
    // Starts with an earlier name to show that a failed write clears it.
    QString name = QStringLiteral("poprzedni");
    framework::LogoRead(database, name);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(recorder.procedures(), QStringList{"LogoRead"});
}

TEST(InputBoxes, AnswerOrEmptyTextAtTheGivenPlace)
{
    ui::Script script;
    // The first box is answered with the text, the second is cancelled.
    script.text(QStringLiteral("Nowa baza")).cancel();
    EXPECT_EQ(framework::InputBoxShow("Podaj nazwę bazy danych", "Zmiana nazwy bazy danych", "Stara", 1500, 3000),
              QStringLiteral("Nowa baza"));
    EXPECT_EQ(script.asked().at(0).defaultText, QStringLiteral("Stara"));
    // The position is converted at 15 units to a pixel: 1500 and 3000 become 100 and 200.
    EXPECT_EQ(script.asked().at(0).position, QPoint(100, 200));
    // Cancelling returns empty text and not the default "Stara".
    EXPECT_EQ(framework::InputBoxShow("Podaj", "Tytuł", "Stara", 0, 0), QString());
}

} // namespace
