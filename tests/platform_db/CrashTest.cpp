// A writer killed in the middle of a transaction leaves the file whole and
// the transaction absent.
#include "DbFixture.h"

#include <sqlite3.h>

#include <QFileInfo>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace dbtest {
namespace {

class CrashTest : public DbTest
{
};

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
        for (int i = 0; i < 3000; ++i) // far more than the page cache holds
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

} // namespace
} // namespace dbtest
