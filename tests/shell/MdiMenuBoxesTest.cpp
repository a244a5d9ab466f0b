// The database box and the period box, and which windows they tell.
#include "MainFixture.h"

namespace {

// The helpers drive the database box as a user would, and the tests compare the calls noted by the
// link and by each child window.
class DatabaseBoxTest : public MainWindowTest {
protected:
    // Two databases listed; the second one shown and open.
    shell::mdiMenu *startWithTwo(const QStringList &openable)
    {
        reg::RegKeyCreate(shell::suiteSubKey("Bazy danych") + "\\A");
        link->listed = {{"/data/A.mdb", "A", "AD"}, {"/data/B.mdb", "B", "JK"}};
        // Decides which connects succeed. With only B listed a connect to A fails, and with an
        // empty list no database is open after start().
        link->openable = openable;
        start();
        // Drops what start() itself noted, so the expected lists hold just the calls that the
        // later choice causes.
        link->calls.clear();
        return window.get();
    }
    // QComboBox emits activated() for a user's choice but not for setCurrentIndex(), so the signal
    // is sent by hand, after the index is in place for whoever reads it.
    void choose(int index)
    {
        window->cmbBaza()->setCurrentIndex(index);
        emit window->cmbBaza()->activated(index);
    }
};

} // namespace

TEST_F(DatabaseBoxTest, ChoosingTheOpenDatabaseChangesNothing)
{
    startWithTwo({"/data/A.mdb", "/data/B.mdb"});
    NotedWindow *sales = child("karFADOK");
    // Index 1 is B, the database already open, so neither a reconnect nor a message to the windows
    // may follow.
    choose(1);
    EXPECT_TRUE(link->calls.isEmpty()) << link->calls.join(" | ").toStdString();
    EXPECT_TRUE(sales->calls.isEmpty());
}

TEST_F(DatabaseBoxTest, SwitchTellsTheWindowsAndSetsTheUser)
{
    startWithTwo({"/data/A.mdb", "/data/B.mdb"});
    NotedWindow *sales = child("karFADOK");
    NotedWindow *units = ownWindow("sloSWJED", "");
    NotedWindow *parameters = ownWindow("dlgParRejSp", "");
    NotedWindow *about = ownWindow("frmAbout", "");

    choose(0);
    // The old connection is closed before the new one is opened. The user comes last and is the
    // one listed with A, AD instead of JK.
    EXPECT_EQ(link->calls, (QStringList{"disconnect", "connect /data/A.mdb", "user AD"}));
    EXPECT_EQ(link->open, "/data/A.mdb");
    for (NotedWindow *told : {sales, units, parameters})
        EXPECT_EQ(told->calls, QStringList{"BaseChange"}) << told->objectName().toStdString();
    EXPECT_TRUE(about->calls.isEmpty());
}

TEST_F(DatabaseBoxTest, FailedSwitchReopensThePreviousDatabase)
{
    // A is listed but cannot be opened, so the switch to it must fail.
    startWithTwo({"/data/B.mdb"});
    NotedWindow *sales = child("karFADOK");

    choose(0);
    // No user is set for A because its connect fails. B is opened again, and its own user JK
    // follows.
    EXPECT_EQ(link->calls, (QStringList{"disconnect", "connect /data/A.mdb", "connect /data/B.mdb", "user JK"}));
    EXPECT_EQ(link->open, "/data/B.mdb");
    EXPECT_EQ(window->cmbBaza()->currentText(), "B");
    // The windows are told once, although two connects were tried.
    EXPECT_EQ(sales->calls, QStringList{"BaseChange"});
}

TEST_F(DatabaseBoxTest, ForcedSwitchReconnectsTheOpenDatabase)
{
    startWithTwo({"/data/A.mdb", "/data/B.mdb"});
    NotedWindow *sales = child("karFADOK");

    // The argument true forces the reconnect. The box still stands on B, a choice that otherwise
    // changes nothing.
    window->BazaZmien(true);
    EXPECT_EQ(link->calls, (QStringList{"disconnect", "connect /data/B.mdb", "user JK"}));
    EXPECT_EQ(sales->calls, QStringList{"BaseChange"});
}

TEST_F(DatabaseBoxTest, WithoutAnOpenDatabaseTheBoxDoesNothing)
{
    startWithTwo({});
    ASSERT_FALSE(link->connected());
    choose(0);
    EXPECT_TRUE(link->calls.isEmpty()) << link->calls.join(" | ").toStdString();
}

TEST_F(MainWindowTest, PeriodChangeReachesRegistersAndBalance)
{
    start();
    shell::ValueCombo *box = window->cmbOkres();
    box->addEntry("5.2024", "05.2024");
    box->addEntry("12.2023", "12.2023");
    NotedWindow *sales = child("karFADOK");
    NotedWindow *balance = child("karSPBIL", "bilans");
    NotedWindow *picker = ownWindow("dajSWKON");
    NotedWindow *editor = ownWindow("dokFADOK", "Popraw");

    // The box already holds an entry at index 0, so the two added ones are 1 and 2, and index 2 is
    // December 2023.
    box->setCurrentIndex(2);
    emit box->activated(2);
    EXPECT_EQ(shell::PrgStan().OkresMiesiac, 12);
    EXPECT_EQ(shell::PrgStan().OkresRok, 2023);

    // Cleared: all periods, already in force when the windows are told.
    box->setCurrentIndex(0);
    emit box->activated(0);
    for (NotedWindow *told : {sales, balance, picker})
        EXPECT_EQ(told->calls, (QStringList{"MonthChange 12.2023", "MonthChange 0.0"}))
            << told->objectName().toStdString();
    // The editor hears of neither change, so an open document is not disturbed by the period box.
    EXPECT_TRUE(editor->calls.isEmpty());
}
