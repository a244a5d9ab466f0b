// Transactions: nesting through savepoints, the transaction object, and the
// workspace spanning its databases.
#include "DbFixture.h"

namespace dbtest {
namespace {

// Gives the tests a way to add a row to swkon and to count its rows, so that what a transaction
// kept or undid shows as a number.
class TransactionTest : public DbTest {
protected:
    // Reads through the same database object that made the changes, so rows not yet committed are
    // counted too.
    int count(db::Database &database)
    {
        db::Recordset rs =
            database.openRecordset(QStringLiteral("SELECT Count(*) AS n FROM swkon"), db::RecordsetType::Snapshot);
        return rs.value(0).toInt();
    }
    // The name is bound to the placeholder and not pasted into the SQL, so quotes in it would need
    // no escaping.
    void add(db::Database &database, const QString &name)
    {
        database.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES (?)"), {name});
    }
};

TEST_F(TransactionTest, InnerRollbackLeavesTheOuterTransactionGoing)
{
    db::Database database = create();
    database.beginTrans();
    add(database, QStringLiteral("A"));
    database.beginTrans();
    add(database, QStringLiteral("B"));
    EXPECT_EQ(database.transactionLevel(), 2);
    database.rollback();
    // Only B has gone; A belongs to the outer level, which is still open.
    EXPECT_EQ(count(database), 1);
    add(database, QStringLiteral("C"));
    database.commitTrans();
    EXPECT_EQ(database.transactionLevel(), 0);
    // A from before the inner rollback and C from after it are both kept.
    EXPECT_EQ(count(database), 2);
}

TEST_F(TransactionTest, InnerCommitIsUndoneByTheOuterRollback)
{
    db::Database database = create();
    database.beginTrans();
    add(database, QStringLiteral("A"));
    database.beginTrans();
    add(database, QStringLiteral("B"));
    // This ends the inner level only. B still depends on the outer transaction, whose rollback
    // takes A and B together.
    database.commitTrans();
    database.rollback();
    EXPECT_EQ(count(database), 0);
}

TEST_F(TransactionTest, ObjectRollsBackUnlessCommitted)
{
    db::Database database = create();
    try {
        db::Transaction tx(database);
        add(database, QStringLiteral("A"));
        {
            db::Transaction inner(database);
            add(database, QStringLiteral("B"));
            inner.commit();
        }
        // The exception leaves the scope of tx before any commit, so its destructor rolls back A
        // and also B, although inner was committed.
        throw std::runtime_error("save failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(count(database), 0);
    EXPECT_EQ(database.transactionLevel(), 0);

    {
        db::Transaction tx(database);
        add(database, QStringLiteral("A"));
        {
            db::Transaction inner(database); // left without commit: only its part goes
            add(database, QStringLiteral("B"));
        }
        tx.commit();
    }
    // A is the row that remains, since tx was committed after inner had undone B.
    EXPECT_EQ(count(database), 1);
}

TEST_F(TransactionTest, CommitOrRollbackWithoutBeginIsRefused)
{
    db::Database database = create();
    // A commit and a rollback with nothing open give the same error number, on a database and on
    // the workspace alike.
    expectError(db::err::TransactionAlreadyCommitted, [&] { database.commitTrans(); });
    expectError(db::err::TransactionAlreadyCommitted, [&] { database.rollback(); });
    expectError(db::err::TransactionAlreadyCommitted, [&] { m_workspace.commitTrans(); });
}

TEST_F(TransactionTest, WorkspaceTransactionSpansItsDatabases)
{
    db::Database first = create(QStringLiteral("a.mdb"));
    db::Database second = create(QStringLiteral("b.mdb"));
    // Begun after both databases are open in the workspace; one object then raises the level of
    // each to 1, and its rollback empties both.
    db::Transaction tx(m_workspace);
    add(first, QStringLiteral("A"));
    add(second, QStringLiteral("B"));
    EXPECT_EQ(first.transactionLevel(), 1);
    EXPECT_EQ(second.transactionLevel(), 1);
    tx.rollback();
    EXPECT_EQ(count(first), 0);
    EXPECT_EQ(count(second), 0);
}

TEST_F(TransactionTest, FailedStatementLeavesTheTransactionUsable)
{
    db::Database database = create();
    db::Transaction tx(database);
    add(database, QStringLiteral("A"));
    // The insert gives no Nazwa, and the missing value is refused. Only that statement fails: A
    // survives it, B can still be added, and the commit keeps 2 rows.
    expectError(db::err::RequiredNull,
                [&] { database.execute(QStringLiteral("INSERT INTO swkon (Symbol) VALUES ('X')")); });
    add(database, QStringLiteral("B"));
    tx.commit();
    EXPECT_EQ(count(database), 2);
}

} // namespace
} // namespace dbtest
