// "Zmień nazwę..." killed in a second process, at each step it reports and at random moments:
// afterwards, and once the next start-up has settled the entries, the database has exactly one
// name, no hidden copy lies beside it, and its single registry entry points at it.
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
        start(probe, from, to, {});
        EXPECT_EQ(said(probe), "ready");
        QElapsedTimer timer;
        timer.start();
        if (delayUs >= 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
            ::kill(pid_t(probe.processId()), SIGKILL);
        }
        probe.waitForFinished(20000);
        return timer.nsecsElapsed() / 1000;
    }

    void start(QProcess &probe, const QString &from, const QString &to, const QStringList &mode)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VENDRO_REGISTRY_DIR", profile.filePath("registry"));
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(VENDRO_PROBE), QStringList{"rename", fileNamed(from), from, fileNamed(to)} + mode);
    }

    // The probe's next line: where it stands.
    static QByteArray said(QProcess &probe)
    {
        while (!probe.canReadLine())
            if (!probe.waitForReadyRead(20000))
                return "nothing: " + probe.readAllStandardError();
        return probe.readLine().trimmed();
    }

    // Renames `from` to `to`, killing the probe at its step `kill` (0: holding the file, before
    // any write; n: after its n-th write of the registry), or letting it finish when it has fewer.
    // The steps it reported.
    int renameKilledAtStep(const QString &from, const QString &to, int kill)
    {
        QProcess probe;
        start(probe, from, to, {"steps"});
        EXPECT_EQ(said(probe), "ready");
        int step = 0;
        for (; step < kill; ++step) {
            probe.write("\n");
            const QByteArray line = said(probe);
            if (line == "done")
                break;
            EXPECT_EQ(line, "written");
        }
        if (step == kill)
            ::kill(pid_t(probe.processId()), SIGKILL);
        else
            probe.closeWriteChannel();
        probe.waitForFinished(20000);
        return step;
    }

    // What must hold after a rename from `from` to `to` stopped anywhere: every entry whole, and
    // after the next start-up's settling, one name and one entry pointing at it. The name the
    // database has now.
    QString checkedAfterRename(const QString &from, const QString &to)
    {
        for (const QString &entry : entries()) // as the process left them: whole
            EXPECT_FALSE(folderOf(entry).isEmpty()) << entry.toStdString();
        shell::RegBaseRenamesSettle(); // as the next start-up does
        const bool moved = QFileInfo::exists(fileNamed(to));
        EXPECT_NE(moved, QFileInfo::exists(fileNamed(from)));
        const QString current = moved ? to : from;
        EXPECT_EQ(entries(), QStringList{current});
        EXPECT_EQ(folderOf(current), fileNamed(current));
        EXPECT_TRUE(QDir(file.folder()).entryList({".*~*"}, QDir::Files | QDir::Hidden).isEmpty());
        db::Workspace workspace;
        db::Database database = workspace.openDatabase(fileNamed(current));
        EXPECT_GT(database.openRecordset("SELECT count(*) FROM dbprg", db::RecordsetType::Snapshot).value(0).toInt(),
                  0);
        return current;
    }

    QTemporaryDir profile;
    testing_support::TestDatabase file;
};

// Each step the rename reports, killed there, both ways; the last run is let finish.
TEST_F(RenameKill, KilledAtEachStepTheDatabaseHasOneNameAndItsEntryPointsAtIt)
{
    QString current = "A";
    bool finished = false;
    for (int kill = 0; !finished; ++kill) {
        for (int way = 0; way < 2; ++way) {
            const QString other = current == "A" ? "B" : "A";
            SCOPED_TRACE("killed at step " + std::to_string(kill) + ", " + current.toStdString() + " to " +
                         other.toStdString());
            finished = renameKilledAtStep(current, other, kill) < kill;
            current = checkedAfterRename(current, other);
            if (HasFailure())
                return;
        }
        ASSERT_LT(kill, 10) << "the rename reports more steps than it takes";
    }
}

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
        SCOPED_TRACE("run " + std::to_string(run) + ", " + current.toStdString() + " to " + other.toStdString());
        rename(current, other, moment(random));
        current = checkedAfterRename(current, other);
        if (HasFailure())
            return;
    }
}

} // namespace
