// Files and folders we may not write: a read-only open reads them and leaves
// nothing beside them, a file that has become writable takes writes again,
// readers and writers of one file never see a half-written state, and every
// refusal says why. The checks run under an unprivileged user, since root may
// write anything.
#include "DbFixture.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dbtest {
namespace {

constexpr uid_t kNobody = 65534;

class ReadOnlyTest : public DbTest {
protected:
    void SetUp() override
    {
        // The unprivileged user works in the test's folder.
        ASSERT_EQ(::chmod(native(m_dir.path()), 0755), 0);
        own(m_dir.path());
    }

    static QByteArray native(const QString &path) { return QFile::encodeName(path); }

    // Hands a file to the unprivileged user (nothing to do when we are not root).
    static void own(const QString &path)
    {
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(native(path).constData(), kNobody, kNobody), 0);
        }
    }

    static void setMode(const QString &path, mode_t mode) { ASSERT_EQ(::chmod(native(path).constData(), mode), 0); }

    QString made(const QString &password = {})
    {
        db::Database database = create(QStringLiteral("test.mdb"), password);
        fill(database, 3);
        database.close();
        own(path());
        return path();
    }

    // What lies in the folder beside the database.
    QStringList folder() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

    static db::Database open(db::Workspace &workspace, const QString &file, bool readOnly = false,
                             bool exclusive = false, const QString &password = {})
    {
        db::OpenOptions options;
        options.password = password;
        options.readOnly = readOnly;
        options.exclusive = exclusive;
        return workspace.openDatabase(file, options);
    }

    static qint64 rows(db::Database &database)
    {
        return database.openRecordset(QStringLiteral("swkon"), db::RecordsetType::Table).recordCount();
    }

    // Runs `body` in a child process under the unprivileged user; what it
    // checks is reported from there, and a failure there fails the test.
    static void unprivileged(const std::function<void()> &body)
    {
        std::fflush(stdout);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                ::_exit(3);
            body();
            std::fflush(stdout);
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the unprivileged part failed (status " << status << ")";
    }

    static void expectRefusedAsReadOnly(db::Database &database)
    {
        EXPECT_TRUE(database.isReadOnly());
        const db::DbError e =
            expectError(db::err::CannotUpdate, [&] { database.execute(QStringLiteral("DELETE FROM swkon")); });
        EXPECT_EQ(e.description(),
                  QStringLiteral("Nie można aktualizować. Baza danych lub obiekt są tylko do odczytu."));
    }

    static void expectExclusiveRefused(const QString &file, const QString &password = {})
    {
        db::Workspace workspace;
        const db::DbError e =
            expectError(db::err::FileAccessDenied, [&] { open(workspace, file, false, true, password); });
        EXPECT_EQ(e.description(), QStringLiteral("Nie można otworzyć pliku '%1'. Brak uprawnień do pliku albo jest "
                                                  "on zablokowany przez inny program.")
                                       .arg(file));
    }
};

// Sends and waits for one byte between the parent and the child.
struct Signal {
    int fds[2] = {-1, -1};
    Signal() { EXPECT_EQ(::pipe(fds), 0); }
    ~Signal()
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    void send() { EXPECT_EQ(::write(fds[1], "x", 1), 1); }
    void wait()
    {
        char c = 0;
        EXPECT_EQ(::read(fds[0], &c, 1), 1);
    }
};

TEST_F(ReadOnlyTest, ReadOnlyFileIsReadAndLeftAlone)
{
    const QString file = made();
    setMode(file, 0444);
    unprivileged([&] {
        {
            db::Workspace workspace;
            db::Database asked = open(workspace, file, true);
            db::Database shared = open(workspace, file); // a file we may not write opens read-only
            EXPECT_EQ(rows(asked), 3);
            EXPECT_EQ(rows(shared), 3);
            expectRefusedAsReadOnly(asked);
            expectRefusedAsReadOnly(shared);
        }
        EXPECT_EQ(folder(), QStringList{QStringLiteral("test.mdb")});
        expectExclusiveRefused(file);
    });
}

TEST_F(ReadOnlyTest, DatabaseInAReadOnlyFolderOpens)
{
    const QString file = made(QStringLiteral("tajne"));
    setMode(m_dir.path(), 0555);
    unprivileged([&] {
        {
            db::Workspace workspace;
            db::Database asked = open(workspace, file, true, false, QStringLiteral("tajne"));
            EXPECT_EQ(rows(asked), 3);
            db::Database shared = open(workspace, file, false, false, QStringLiteral("tajne"));
            expectRefusedAsReadOnly(shared);
            expectError(db::err::NotValidPassword, [&] { open(workspace, file, true, false, QStringLiteral("złe")); });
        }
        EXPECT_EQ(folder(), QStringList{QStringLiteral("test.mdb")});
        expectExclusiveRefused(file, QStringLiteral("tajne"));
    });
    setMode(m_dir.path(), 0755);
}

TEST_F(ReadOnlyTest, FileThatBecameWritableTakesWritesAgain)
{
    const QString file = made();
    setMode(file, 0444);
    unprivileged([&] {
        // Another program's read-only open leaves a log and an index that only
        // it could read.
        sqlite3 *raw = nullptr;
        sqlite3_open_v2(native(file).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        EXPECT_EQ(sqlite3_exec(raw, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(raw);
        sqlite3_close_v2(raw);
        EXPECT_EQ(folder().size(), 3) << folder().join(u' ').toStdString();
        {
            db::Workspace workspace;
            db::Database database = open(workspace, file, true);
            EXPECT_EQ(rows(database), 3);
        }
        setMode(file, 0644);
        {
            db::Workspace workspace;
            db::Database database = open(workspace, file);
            EXPECT_FALSE(database.isReadOnly());
            database.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('zapisana')"));
            db::Database other = open(workspace, file);
            other.execute(QStringLiteral("UPDATE swkon SET Poziom = 7"));
            EXPECT_EQ(rows(other), 4);
        }
        EXPECT_EQ(folder(), QStringList{QStringLiteral("test.mdb")});
    });
}

// A file read as it stands, without a log, keeps writers out while it is open;
// a reader of a file that a writer has open reads what the writer committed.
TEST_F(ReadOnlyTest, ReadersOfAReadOnlyFileAndWritersNeverMeetHalfWay)
{
    const QString file = made();
    setMode(file, 0444);
    Signal opened, release;
    const pid_t child = ::fork();
    if (child == 0) {
        unprivileged([&] {
            db::Workspace workspace;
            db::Database reader = open(workspace, file, true);
            EXPECT_EQ(rows(reader), 3);
            opened.send();
            release.wait();
        });
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    opened.wait();
    setMode(file, 0644);
    {
        db::Workspace workspace;
        expectError(db::err::FileInUse, [&] { open(workspace, file); });
    }
    release.send();
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    db::Workspace workspace;
    db::Database writer = open(workspace, file);
    writer.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('w dzienniku')"));
    setMode(file, 0444);
    unprivileged([&] {
        db::Workspace readers;
        db::Database reader = open(readers, file, true);
        EXPECT_EQ(rows(reader), 4);
        expectRefusedAsReadOnly(reader);
    });
    writer.execute(QStringLiteral("DELETE FROM swkon WHERE Nazwa = 'w dzienniku'"));
    writer.close();
    EXPECT_EQ(folder(), QStringList{QStringLiteral("test.mdb")});
}

} // namespace
} // namespace dbtest
