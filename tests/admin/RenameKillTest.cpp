// "Zmień nazwę..." killed at random moments in a second process: afterwards, and once the next
// start-up has settled the entries, the database has exactly one name, no hidden copy lies beside
// it, and its single registry entry points at it.
#include "support/Profile.h"
#include "support/TestDatabase.h"

#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/registry/Registry.h"
#include "shell/Settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <thread>

namespace {

class RenameKill : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(profile.isValid());
        testing_support::useProfile(profile);
        shell::RegPakietKeyCreate();
        shell::RegBaseKeySave("A", fileNamed("A"));
        file.close();
        ASSERT_TRUE(QFile::rename(file.path(), fileNamed("A")));
    }
    void TearDown() override { reg::setStoreFolder(QString()); }

    QString fileNamed(const QString &name) const { return QDir(file.folder()).filePath(name + ".mdb"); }
    QStringList entries() const
    {
        QStringList names;
        reg::RegSubKeysList(shell::suiteSubKey("Bazy danych"), names);
        return names;
    }
    QString folderOf(const QString &entry) const
    {
        return reg::RegStringRead(shell::suiteSubKey("Bazy danych") + "\\" + entry, "Folder", QString());
    }

    // Starts renaming `from` (listed as its name) to `to`; kills the process `delayUs` after it holds
    // the file, or lets it finish when negative. The microseconds from holding to done.
    qint64 rename(const QString &from, const QString &to, qint64 delayUs)
    {
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VENDRO_REGISTRY_DIR", profile.filePath("registry"));
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(VENDRO_PROBE), {"rename", fileNamed(from), from, fileNamed(to)});
        EXPECT_TRUE(probe.waitForReadyRead(20000)) << probe.readAllStandardError().toStdString();
        EXPECT_EQ(probe.readLine().trimmed(), "ready");
        QElapsedTimer timer;
        timer.start();
        if (delayUs >= 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
            ::kill(pid_t(probe.processId()), SIGKILL);
        }
        probe.waitForFinished(20000);
        return timer.nsecsElapsed() / 1000;
    }

    QTemporaryDir profile;
    testing_support::TestDatabase file;
};

TEST_F(RenameKill, InterruptedAtAnyMomentTheDatabaseHasOneNameAndItsEntryPointsAtIt)
{
    const qint64 whole = rename("A", "B", -1);
    ASSERT_TRUE(QFileInfo::exists(fileNamed("B")));
    ASSERT_EQ(entries(), QStringList{"B"});
    std::mt19937 random(47);
    std::uniform_int_distribution<qint64> moment(0, whole * 3 / 2);
    QString current = "B";
    for (int run = 0; run < 40; ++run) {
        const QString other = current == "A" ? "B" : "A";
        rename(current, other, moment(random));
        shell::RegBaseRenamesSettle(); // as the next start-up does
        SCOPED_TRACE("run " + std::to_string(run) + ", " + current.toStdString() + " to " + other.toStdString());
        const bool moved = QFileInfo::exists(fileNamed(other));
        ASSERT_NE(moved, QFileInfo::exists(fileNamed(current)));
        current = moved ? other : current;
        ASSERT_EQ(entries(), QStringList{current});
        ASSERT_EQ(folderOf(current), fileNamed(current));
        EXPECT_TRUE(QDir(file.folder()).entryList({".*~*"}, QDir::Files | QDir::Hidden).isEmpty());
        db::Workspace workspace;
        db::Database database = workspace.openDatabase(fileNamed(current));
        EXPECT_GT(database.openRecordset("SELECT count(*) FROM dbprg", db::RecordsetType::Snapshot).value(0).toInt(),
                  0);
    }
}

} // namespace
