// The journal a file runs with: a file on a network file system never runs in its write-ahead log,
// the journal is the file's (a local opener keeps a rollback journal, a network opener switches a
// file in its log only when it has the file alone and otherwise refuses), and a folder that refuses
// what the engine keeps beside the file says so, leaving nothing behind.
#include "DbFixture.h"

#include "platform/db/Journal.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dbtest {
namespace {

using db::detail::chooseJournal;
using db::detail::Journal;
using db::detail::JournalChoice;

TEST(JournalChoiceTest, NetworkFileSystemsAsStatfsNamesThem)
{
    struct Case {
        unsigned long type;
        const char *name;
        bool network;
    };
    const Case cases[] = {
        // clang-format off
        {0x6969,     "NFS",         true},
        {0x517b,     "SMB",         true},
        {0xff534d42, "CIFS",        true},
        {0xfe534d42, "SMB2",        true},
        {0x65735546, "FUSE",        true},
        {0x01021997, "9P",          true},
        {0x00c36400, "Ceph",        true},
        {0x5346414f, "AFS",         true},
        {0x6b414653, "kAFS",        true},
        {0x0bd00bd0, "Lustre",      true},
        {0x47504653, "GPFS",        true},
        {0x01161970, "GFS2",        true},
        {0x7461636f, "OCFS2",       true},
        {0xef53,     "ext4",        false},
        {0x58465342, "XFS",         false},
        {0x9123683e, "Btrfs",       false},
        {0x01021994, "tmpfs",       false},
        {0x794c7630, "overlayfs",   false},
        {0x5346544e, "NTFS",        false},
        {0x4d44,     "FAT",         false},
        // clang-format on
    };
    for (const Case &c : cases)
        EXPECT_EQ(db::detail::networkFileSystemType(c.type), c.network) << c.name;
    EXPECT_FALSE(db::detail::onNetworkFileSystem(QDir::tempPath())) << "the tests' own disk";
}

TEST(JournalChoiceTest, TheJournalIsTheFiles)
{
    struct Case {
        std::optional<Journal> file; // none: a new file
        bool network;
        bool alone;
        JournalChoice choice;
    };
    constexpr auto log = Journal::WriteAheadLog, rollback = Journal::Rollback;
    constexpr auto inLog = JournalChoice::WriteAheadLog, withRollback = JournalChoice::Rollback,
                   refused = JournalChoice::Refuse;
    const Case cases[] = {
        // clang-format off
        {std::nullopt, false, true,  inLog},        // a new file on a local disk
        {std::nullopt, true,  true,  withRollback}, // a new file on a share
        {rollback,     false, true,  withRollback}, // a share's file opened on the computer that holds it
        {rollback,     false, false, withRollback},
        {rollback,     true,  false, withRollback},
        {log,          false, false, inLog},        // a local file opened locally by several
        {log,          true,  true,  withRollback}, // switched by a network opener that has it alone
        {log,          true,  false, refused},      // never read in its log over the network
        // clang-format on
    };
    for (const Case &c : cases)
        EXPECT_EQ(chooseJournal(c.file, c.network, c.alone), c.choice)
            << (c.file ? int(*c.file) : -1) << " " << c.network << " " << c.alone;
}

// The folder of the tests taken as a network share for the openers the test chooses.
class JournalTest : public DbTest {
protected:
    void TearDown() override { db::detail::setNetworkFileSystemAnswer({}); }

    void overTheNetwork(bool network)
    {
        if (network)
            db::detail::setNetworkFileSystemAnswer([](const QString &) { return true; });
        else
            db::detail::setNetworkFileSystemAnswer({});
    }

    static QString journalOf(db::Database &database)
    {
        return database.openRecordset(QStringLiteral("SELECT * FROM pragma_journal_mode"), db::RecordsetType::Snapshot)
            .value(0)
            .toString();
    }

    // The header's read and write versions: 2 for a file in its log, 1 for a rollback journal.
    QByteArray versions() const
    {
        QFile file(path());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.read(20).mid(18, 2);
    }

    QStringList beside() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

    db::Database open(const QString &password = {})
    {
        db::Workspace workspace;
        db::OpenOptions options;
        options.password = password;
        return workspace.openDatabase(path(), options);
    }
};

TEST_F(JournalTest, AFileOnAShareStartsWithARollbackJournalThatTheComputerHoldingItKeeps)
{
    overTheNetwork(true);
    {
        db::Database made = create();
        fill(made, 3);
        EXPECT_EQ(journalOf(made), "truncate");
    }
    EXPECT_EQ(versions(), QByteArray("\x01\x01", 2));
    EXPECT_EQ(beside(), QStringList({"test.mdb", "test.mdb-journal"})) << "the journal stays, emptied";
    EXPECT_EQ(QFileInfo(path(QStringLiteral("test.mdb-journal"))).size(), 0);
    overTheNetwork(false);
    db::Database local = open();
    EXPECT_EQ(journalOf(local), "truncate");
    local.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('lokalnie')"));
    local.close();
    EXPECT_EQ(versions(), QByteArray("\x01\x01", 2)) << "never switched to the log";
}

class JournalSwitch : public JournalTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(JournalSwitch, ANetworkOpenerSwitchesAFileInItsLogOnlyWhenItHasItAlone)
{
    const QString password = QString::fromUtf8(GetParam());
    db::Database local = create(QStringLiteral("test.mdb"), password);
    fill(local, 3);
    EXPECT_EQ(journalOf(local), "wal");
    overTheNetwork(true);
    const db::DbError refused = expectError(db::err::FileInUse, [&] { open(password); });
    EXPECT_TRUE(refused.description().contains(QStringLiteral("Zamknij program na pozostałych komputerach")))
        << refused.description().toStdString();
    if (password.isEmpty()) { // an encrypted header cannot be read from outside
        EXPECT_EQ(versions(), QByteArray("\x02\x02", 2));
    }

    // The local opener goes, leaving saves in its log that nothing has written back into the file.
    sqlite3_db_config(local.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    local.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('w dzienniku')"));
    local.close();
    ASSERT_GT(QFileInfo(path(QStringLiteral("test.mdb-wal"))).size(), 0);

    db::Database network = open(password);
    EXPECT_EQ(journalOf(network), "truncate");
    EXPECT_EQ(network.openRecordset(QStringLiteral("SELECT Count(*) FROM swkon"), db::RecordsetType::Snapshot)
                  .value(0)
                  .toInt(),
              4)
        << "what the log held is in the file";
    if (password.isEmpty()) {
        EXPECT_EQ(versions(), QByteArray("\x01\x01", 2));
    }
    EXPECT_EQ(beside(), QStringList({"test.mdb", "test.mdb-journal"}));
    overTheNetwork(false);
    db::Database alsoLocal = open(password);
    EXPECT_EQ(journalOf(alsoLocal), "truncate") << "both openers run the file's journal";
}

INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, JournalSwitch, ::testing::Values("", "tajne hasło"),
                         [](const auto &test) { return std::string(*test.param ? "Encrypted" : "Plain"); });

// Under a rollback journal a read keeps a save out: a read of another of the program's connections to
// the file, standing in the middle of its rows, is read to its end when a save begins and when it
// commits (one begun during the save), rather than holding it up until the save gives up.
TEST_F(JournalTest, ASaveDoesNotWaitForAReadOfTheProgramsOtherConnection)
{
    overTheNetwork(true);
    db::Database saving = create();
    fill(saving, 300);
    db::Database reading = open();
    const QString query = QStringLiteral("SELECT Nazwa FROM swkon ORDER BY Indkon");
    db::Recordset list = reading.openRecordset(query);
    list.move(10);
    ASSERT_GT(reading.openReads(), 0);
    db::Recordset during;
    {
        db::Transaction save(saving);
        saving.execute(QStringLiteral("UPDATE swkon SET Nazwa = 'Zmieniona'"));
        EXPECT_EQ(reading.openReads(), 0);
        list.move(100);
        during = reading.openRecordset(query);
        during.move(10);
        ASSERT_GT(reading.openReads(), 0);
        save.commit();
    }
    EXPECT_EQ(list.value(0).toString(), QStringLiteral("Firma 111")) << "the rows as they were read";
    EXPECT_EQ(during.value(0).toString(), QStringLiteral("Firma 11"));
    EXPECT_EQ(reading.openReads(), 0);
}

// A folder that refuses the journal's file: a new file is not made, an existing one is not opened,
// and the message names the folder.
TEST_F(JournalTest, AFolderThatRefusesTheJournalSaysSoAndKeepsNothing)
{
    overTheNetwork(true);
    QDir(m_dir.path()).mkdir(QStringLiteral("test.mdb-journal")); // no file can take the journal's name
    const db::DbError refused = expectError(db::err::DiskIoError, [&] { create(); });
    EXPECT_TRUE(refused.description().contains(QDir::toNativeSeparators(m_dir.path())))
        << refused.description().toStdString();
    EXPECT_EQ(beside(), QStringList());

    QDir(m_dir.path()).rmdir(QStringLiteral("test.mdb-journal"));
    create().close();
    QFile::remove(path(QStringLiteral("test.mdb-journal")));
    QDir(m_dir.path()).mkdir(QStringLiteral("test.mdb-journal"));
    expectError(db::err::DiskIoError, [&] { open(); });
    EXPECT_EQ(beside(), QStringList({"test.mdb"}));
}

} // namespace
} // namespace dbtest
