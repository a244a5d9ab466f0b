// Connecting and disconnecting the database of the run.
#include "BaseFixture.h"

#include "platform/dberror/DbError.h"
#include "platform/ui/Ui.h"

using namespace connection;

using ConnectionState = BaseFixture;

// The handle copied before the second connect shows that the old database itself was closed, and
// not merely replaced as the current one.
TEST_F(ConnectionState, ConnectReplacesTheOpenDatabaseAndKeepsHowItWasOpened)
{
    const QString first = database("Pierwsza.mdb");
    const QString second = database("Druga.mdb", "tajne");

    ASSERT_TRUE(BaseConnect(first, "", true, false));
    db::Database firstHandle = BaseCurrent();
    EXPECT_TRUE(BaseConnected());
    EXPECT_TRUE(BaseReadOnlyOpen());
    // The statement goes straight to the database handle, so the refusal comes as an exception and
    // adds nothing to the error reports checked at the end.
    EXPECT_THROW(BaseCurrent().execute("DELETE FROM dbpar"), db::DbError);

    ASSERT_TRUE(BaseConnect(second, "tajne", false, false));
    EXPECT_FALSE(firstHandle.isOpen());
    EXPECT_EQ(BaseCurrentPath(), second);
    EXPECT_EQ(BasePassword(), "tajne");
    EXPECT_FALSE(BaseReadOnlyOpen());
    BaseCurrent().execute("DELETE FROM dbpar");
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(ConnectionState, RefusedConnectReportsOnceAndKeepsThePreviousSettings)
{
    const QString good = database("Firma.mdb", "tajne");
    const QString locked = database("Zamknieta.mdb", "inne");
    struct Case {
        const char *what;
        QString path;
        QString password;
    };
    // Each pass connects the good database again, because the refused connect of the pass before
    // has left nothing open.
    for (const Case &c :
         {Case{"missing file", dir.filePath("bazy/Brak.mdb"), ""}, Case{"wrong password", locked, "tajne"}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(BaseConnect(good, "tajne", true, false));
        // Made after the good connect and anew in each pass, so the single report belongs to the
        // refused call.
        shell::ErrorRecorder recorder;
        EXPECT_FALSE(BaseConnect(c.path, c.password, false, false));
        EXPECT_EQ(recorder.procedures(), QStringList{"BaseConnect"});
        EXPECT_FALSE(BaseConnected());
        // For the missing file the refused password was empty, so "tajne" can only come from the
        // good connect. For the wrong password both texts are equal, and the read-only flag alone
        // tells the two connects apart.
        EXPECT_EQ(BasePassword(), "tajne");
        EXPECT_TRUE(BaseReadOnlyOpen());
    }
}

TEST_F(ConnectionState, DisconnectClosesButKeepsNamingTheDatabase)
{
    BaseDisconnect(); // nothing open: nothing happens
    const QString path = database("Firma.mdb");
    ASSERT_TRUE(BaseConnect(path, "", false, false));
    // BaseRs() gives a reference to a shared recordset; one left open there has to be closed
    // together with the database.
    BaseRs() = BaseCurrent().openRecordset("SELECT * FROM dbprg");

    BaseDisconnect();
    EXPECT_FALSE(BaseConnected());
    EXPECT_FALSE(BaseCurrent().isOpen());
    EXPECT_FALSE(BaseRs().isOpen());
    EXPECT_EQ(QFileInfo(BaseCurrent().name()).fileName(), "Firma.mdb");
    BaseDisconnect();
    EXPECT_TRUE(errors.reports().empty());

    // Closed, the file is free for an exclusive open.
    EXPECT_TRUE(BaseConnect(path, "", false, true));
}

// No read of the file stays open while the user reads a box the program shows over the connected
// database: a procedure's read part way is read to its end first.
TEST_F(ConnectionState, ABoxEndsTheReadsOfTheConnectedDatabase)
{
    ASSERT_TRUE(BaseConnect(database("Firma.mdb"), "", false, false));
    db::Database base = BaseCurrent();
    for (int i = 0; i < 50; ++i)
        base.execute("INSERT INTO dbpar (Indpar, wartosc) VALUES (?, 'x')", {QStringLiteral("próba %1").arg(i)});
    db::Recordset rows = base.openRecordset("SELECT * FROM dbpar ORDER BY Indpar", db::RecordsetType::Snapshot);
    // One step into 50 rows leaves the read part way, which the count of open reads confirms
    // before the box is shown.
    rows.moveNext();
    ASSERT_EQ(base.openReads(), 1);
    ui::Script script;
    ui::message(nullptr, QStringLiteral("Uwaga"));
    EXPECT_EQ(base.openReads(), 0);
    // The remaining rows were fetched, not dropped, so the procedure can go on reading after the
    // box.
    EXPECT_TRUE(rows.allFetched());
}
