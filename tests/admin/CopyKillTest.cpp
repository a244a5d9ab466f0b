// A copy to another file killed while it writes: its hidden work file stays beside the copy, where no
// later open of the database ever looks; the next start removes it, and leaves alone the work file
// of a copy that is still going on.
#include "support/Profile.h"
#include "support/TestDatabase.h"

#include "admin/Install.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sqlite3.h>

namespace {

class CopyKill : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(profile.isValid());
        testing_support::useProfile(profile);
        file.close();
        // Enough pages that the copy is seen under way.
        sqlite3 *handle = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file.path()).constData(), &handle), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(handle, "CREATE TABLE balast (b BLOB); INSERT INTO balast VALUES (zeroblob(48000000))",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(handle);
        QDir(profile.path()).mkpath("kopie");
    }
    void TearDown() override { testing_support::leaveProfile(); }

    QString listFolder() const { return shell::userDataFolder() + "/robocze"; }
    QStringList hiddenCopies() const
    {
        return QDir(profile.filePath("kopie")).entryList({".*"}, QDir::Files | QDir::Hidden);
    }

    QTemporaryDir profile;
    testing_support::TestDatabase file;
};

TEST_F(CopyKill, TheNextStartRemovesTheWorkFileOfACopyKilledWhileItWrote)
{
    const QString target = profile.filePath("kopie/Kopia A z dnia 14-12-2026.mdb");
    const QString work = profile.filePath("kopie/.Kopia A z dnia 14-12-2026.mdb.zapis~");
    bool caught = false;
    for (int run = 0; run < 20 && !caught; ++run) {
        QFile::remove(target);
        QProcess copy;
        copy.start(QStringLiteral(VENDRO_PROBE), {"copy", file.path(), target, listFolder()});
        ASSERT_TRUE(copy.waitForStarted());
        // Stopped at the first sight of its work file, the copy is still writing it.
        while (!copy.waitForFinished(0) && !caught)
            if (QFileInfo::exists(work))
                caught = ::kill(pid_t(copy.processId()), SIGSTOP) == 0;
        if (!caught)
            continue;
        admin::InstallCommands(); // another start while the copy still runs
        EXPECT_TRUE(QFileInfo::exists(work)) << "a copy under way keeps its work file";
        ::kill(pid_t(copy.processId()), SIGKILL);
        ASSERT_TRUE(copy.waitForFinished(30000));
        EXPECT_TRUE(QFileInfo::exists(work)) << "the kill leaves it";
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    ASSERT_TRUE(caught) << "no copy was seen while it wrote";

    admin::InstallCommands();
    EXPECT_EQ(hiddenCopies(), QStringList());
    EXPECT_EQ(QDir(listFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // A copy that ends lists nothing and leaves nothing behind.
    QProcess copy;
    copy.start(QStringLiteral(VENDRO_PROBE), {"copy", file.path(), target, listFolder()});
    ASSERT_TRUE(copy.waitForFinished(30000));
    EXPECT_EQ(copy.readAllStandardOutput().trimmed(), "done") << copy.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(hiddenCopies(), QStringList());
    EXPECT_EQ(QDir(listFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
