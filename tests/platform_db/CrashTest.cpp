// A writer killed in the middle of a transaction leaves the file whole and
// the transaction absent; a password change killed at any moment leaves the
// whole file under the old password or the new one.
#include "DbFixture.h"

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace dbtest {
namespace {

class CrashTest : public DbTest {};

// Runs in the child: one committed row, then a large transaction that is never
// committed; tells the parent when the transaction's pages are being written.
[[noreturn]] void writeAndWait(const QString &file, int ready)
{
    try {
        db::Workspace workspace;
        db::Database database = workspace.openDatabase(file);
        database.execute(QStringLiteral("INSERT INTO swkon (Nazwa, Symbol) VALUES ('zatwierdzona', 'Z')"));
        database.beginTrans();
        const QString text(2000, QChar(u'x'));
        for (int i = 0; i < 24000; ++i) // far more than the page cache holds (32 MB)
            database.execute(QStringLiteral("INSERT INTO swkon (Nazwa, Uwagi) VALUES ('w toku', ?)"), {text});
        (void)::write(ready, "r", 1);
        for (;;)
            ::pause();
    } catch (...) {
        (void)::write(ready, "e", 1);
    }
    ::_exit(1);
}

TEST_F(CrashTest, KilledWriterLeavesTheFileWholeAndTheTransactionAbsent)
{
    create().close();
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        writeAndWait(path(), pipeFds[1]);
    char signal = 0;
    ASSERT_EQ(::read(pipeFds[0], &signal, 1), 1);
    const qint64 logged = QFileInfo(path() + QStringLiteral("-wal")).size();
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    ASSERT_EQ(signal, 'r');
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_GT(logged, 1'000'000); // the unfinished transaction had reached the file's log

    db::Database database = m_workspace.openDatabase(path());
    db::Recordset rs = database.openRecordset(QStringLiteral("swkon"), db::RecordsetType::Table);
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value("Nazwa").toString(), QStringLiteral("zatwierdzona"));
    sqlite3_stmt *check = nullptr;
    sqlite3_prepare_v2(database.handle(), "PRAGMA integrity_check", -1, &check, nullptr);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    database.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('dalej')")); // and it takes writes
}

// Runs in the child: one password change, then a clean exit.
[[noreturn]] void changeAndExit(const QString &file, const QString &from, const QString &to)
{
    try {
        db::Workspace workspace;
        db::OpenOptions exclusive;
        exclusive.password = from;
        exclusive.exclusive = true;
        db::Database database = workspace.openDatabase(file, exclusive);
        database.newPassword(from, to);
        database.close();
        ::_exit(0);
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%d %s\n", e.number(), qPrintable(e.description()));
    }
    ::_exit(1);
}

struct Killed {
    bool finished; // the change ran to its end before the kill
    qint64 elapsedMs;
};

// Starts a password change in a child process and kills it after `delay`.
Killed changeKilledAfter(const QString &file, const QString &from, const QString &to, std::chrono::microseconds delay)
{
    QElapsedTimer timer;
    timer.start();
    const pid_t child = ::fork();
    if (child == 0)
        changeAndExit(file, from, to);
    const auto end = std::chrono::steady_clock::now() + delay;
    int status = 0;
    pid_t done = 0;
    while ((done = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "the change failed";
    return {WIFEXITED(status), timer.elapsed()};
}

// The password the file opens with, of the two; every row is there. None is
// tried first: a file without one opens whatever is given.
std::optional<QString> openingPassword(const QString &file, QStringList candidates, int rows)
{
    std::sort(candidates.begin(), candidates.end(),
              [](const QString &a, const QString &b) { return a.isEmpty() && !b.isEmpty(); });
    for (const QString &password : candidates) {
        db::Workspace workspace;
        db::OpenOptions options;
        options.password = password;
        try {
            db::Database database = workspace.openDatabase(file, options);
            db::Recordset rs = database.openRecordset(QStringLiteral("SELECT Count(*), Sum(Poziom) FROM swkon"),
                                                      db::RecordsetType::Snapshot);
            EXPECT_EQ(rs.value(0).toInt(), rows);
            qint64 levels = 0;
            for (int i = 1; i <= rows; ++i)
                levels += i % 200;
            EXPECT_EQ(rs.value(1).toLongLong(), levels);
            return password;
        } catch (const db::DbError &e) {
            if (e.number() != db::err::NotValidPassword)
                ADD_FAILURE() << "opening with '" << password.toStdString() << "': " << e.description().toStdString();
        }
    }
    return std::nullopt;
}

TEST_F(CrashTest, PasswordChangeKilledAtAnyMomentLeavesTheOldFileOrTheNew)
{
    const int rows = 1500;
    {
        db::Database database = create();
        db::Transaction tx(database);
        const QString text(1000, QChar(u'ż'));
        for (int i = 1; i <= rows; ++i)
            database.execute(QStringLiteral("INSERT INTO swkon (Nazwa, Poziom, Uwagi) VALUES (?, ?, ?)"),
                             {QStringLiteral("Firma %1").arg(i), i % 200, text});
        tx.commit();
    }
    ASSERT_GT(QFileInfo(path()).size(), 3'000'000);

    // Plain to a password, to another one, and back to none, over and over.
    const QStringList passwords = {QString(), QStringLiteral("pierwsze hasło"), QStringLiteral("drugie")};
    // How long one change takes here: the kills fall anywhere within it.
    const Killed whole = changeKilledAfter(path(), passwords[0], passwords[1], std::chrono::seconds(60));
    ASSERT_TRUE(whole.finished);
    int current = 1;
    // A few kills in every run; VENDRO_PASSWORD_KILLS asks for more.
    const int kills = qEnvironmentVariableIntValue("VENDRO_PASSWORD_KILLS") > 0
                          ? qEnvironmentVariableIntValue("VENDRO_PASSWORD_KILLS")
                          : 6;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<qint64> moment(0, std::max<qint64>(whole.elapsedMs, 10) * 1100);
    int finished = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const int next = (current + 1) % passwords.size();
        const Killed killed =
            changeKilledAfter(path(), passwords[current], passwords[next], std::chrono::microseconds(moment(random)));
        const std::optional<QString> opened = openingPassword(path(), {passwords[current], passwords[next]}, rows);
        ASSERT_TRUE(opened.has_value()) << "after a kill at " << killed.elapsedMs << " ms";
        if (killed.finished) {
            EXPECT_EQ(*opened, passwords[next]);
        }
        current = passwords.indexOf(*opened);
        finished += killed.finished ? 1 : 0;
    }
    EXPECT_LT(finished, kills); // most kills fell inside a change

    // A change that runs to its end leaves nothing beside the file.
    const int next = (current + 1) % passwords.size();
    ASSERT_TRUE(changeKilledAfter(path(), passwords[current], passwords[next], std::chrono::seconds(60)).finished);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("test.mdb")});
    EXPECT_EQ(openingPassword(path(), {passwords[next]}, rows), passwords[next]);
}

} // namespace
} // namespace dbtest
