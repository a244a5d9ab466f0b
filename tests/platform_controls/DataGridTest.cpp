#include "support/TestDatabase.h"

#include "platform/controls/DataGrid.h"
#include "platform/ui/Script.h"
#include "platform/ui/Ui.h"

#include <QEventLoop>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace controls;

namespace {

// A table of 10,000 numbered rows, built as 100 x 100.
class DataGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = fixture.open();
        base.createTable({"cyfry", {{"nr", db::FieldType::Long}}, {}});
        base.createTable({"wiersze", {{"nr", db::FieldType::Long}, {"opis", db::FieldType::Text, 40}}, {}});
        base.beginTrans();
        for (int n = 0; n < 100; ++n)
            base.execute("INSERT INTO cyfry VALUES (?)", {n});
        base.commitTrans();
        base.execute("INSERT INTO wiersze (nr, opis) SELECT a.nr * 100 + b.nr, 'wiersz ' & (a.nr * 100 + b.nr) "
                     "FROM cyfry AS a, cyfry AS b");
        control.setDatabase(base);
        control.setRecordSource("SELECT nr, opis FROM wiersze ORDER BY nr");
    }

    testing_support::TestDatabase fixture;
    db::Database base;
    DataControl control;
};

} // namespace

// The grid knows its whole length from the opening and reads only the pages of the rows it shows.
TEST_F(DataGridTest, AListShowsItsWholeLengthAndReadsThePagesItShows)
{
    control.Refresh();
    RecordsetModel &model = *control.model();
    EXPECT_EQ(model.rowCount(), 10000);
    EXPECT_FALSE(model.canFetchMore());
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "nr");
    const quint64 opened = base.listReads();
    EXPECT_EQ(model.data(model.index(99, 1)).toString(), "wiersz 99");
    EXPECT_EQ(base.listReads(), opened) << "the first page is read with the opening";
    EXPECT_EQ(model.data(model.index(9999, 1)).toString(), "wiersz 9999");
    EXPECT_EQ(model.valueAt(9900, 0).toInt(), 9900);
    EXPECT_EQ(base.listReads(), opened + 1) << "the last page, once";
    EXPECT_EQ(model.valueAt(5000, 0).toInt(), 5000);
    EXPECT_EQ(base.listReads(), opened + 2);
}

// The scroll bar, its thumb dragged to the bottom, and Ctrl+End reach the true last row.
TEST_F(DataGridTest, TheGridReachesTheTrueLastRow)
{
    control.Refresh();
    DataGrid grid;
    grid.setDataControl(&control);
    grid.resize(400, 300);
    grid.show();
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    EXPECT_EQ(grid.rowAt(grid.viewport()->height() - 1), 9999);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(control.currentRow(), 0);
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(control.currentRow(), 9999);
    EXPECT_EQ(control.Recordset().value("nr").toInt(), 9999);
    EXPECT_LT(base.listReads(), 10U) << "only the pages shown are read";
}

// Where an index gives the order, the list opens at the cost of its first page; its length is known
// before the user can act on the grid, and a row past the first page reads it at once.
TEST_F(DataGridTest, AListAnIndexOrdersOpensWithItsFirstPageAndKnowsItsLengthBeforeTheUserActs)
{
    base.createIndex("wiersze", {"nr", {"nr"}, false, false});
    base.createTable({"grupy",
                      {{"grupa", db::FieldType::Long}, {"nr", db::FieldType::Long}, {"opis", db::FieldType::Text, 40}},
                      {}});
    base.execute("INSERT INTO grupy SELECT nr \\ 50, nr, opis FROM wiersze");
    base.createIndex("grupy", {"grupa", {"grupa"}, false, false});
    // The index gives the whole order, or its leading term (the engine sorts each run of equal ones,
    // short or long): the rows of the first page, then of the whole list, in their order.
    const struct {
        const char *source;
        int second, hundredth;
    } cases[] = {
        {"wiersze ORDER BY nr DESC", 9998, 9900},
        {"wiersze ORDER BY nr, opis", 1, 99},
        {"grupy ORDER BY grupa, nr DESC", 48, 50},
    };
    for (const auto &c : cases) {
        control.setRecordSource(QStringLiteral("SELECT nr, opis FROM %1").arg(QLatin1String(c.source)));
        const db::EngineWork before = base.engineWork();
        control.Refresh();
        EXPECT_EQ(control.model()->rowCount(), 100) << c.source;
        EXPECT_LT(base.engineWork().steps - before.steps, 10000U) << c.source;
        EXPECT_LE(base.engineWork().scanSteps - before.scanSteps, 210U)
            << c.source << ": about the first page's keys and rows";
        EXPECT_EQ(control.model()->valueAt(1, 0).toInt(), c.second) << c.source;
        db::endReads();
        EXPECT_EQ(control.model()->rowCount(), 10000) << c.source;
        EXPECT_EQ(control.model()->valueAt(1, 0).toInt(), c.second) << c.source;
        EXPECT_EQ(control.model()->valueAt(99, 0).toInt(), c.hundredth) << c.source;
    }
    control.setRecordSource("SELECT nr, opis FROM wiersze ORDER BY nr");
    control.Refresh();
    RecordsetModel &model = *control.model();
    EXPECT_EQ(model.rowCount(), 100);
    EXPECT_EQ(model.data(model.index(99, 1)).toString(), "wiersz 99");
    db::endReads(); // the program waits for the user
    EXPECT_EQ(model.rowCount(), 10000);
    EXPECT_EQ(model.data(model.index(99, 1)).toString(), "wiersz 99");
    EXPECT_EQ(model.data(model.index(9999, 1)).toString(), "wiersz 9999");

    // A key pressed on the grid before the program waited: Ctrl+End reaches the true last row.
    control.Refresh();
    DataGrid grid;
    grid.setDataControl(&control);
    grid.resize(400, 300);
    grid.show();
    grid.setFocus();
    grid.setCurrentIndex(control.model()->index(0, 0));
    ASSERT_EQ(control.model()->rowCount(), 100);
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(control.currentRow(), 9999);
    EXPECT_EQ(control.Recordset().value("nr").toInt(), 9999);

    // A procedure going past the first page reads on at once.
    control.Refresh();
    db::Recordset list = control.Recordset();
    list.move(150);
    EXPECT_EQ(list.value("nr").toInt(), 150);
    list.moveLast();
    EXPECT_EQ(list.recordCount(), 10000);
}

TEST_F(DataGridTest, RefreshReadsTheSourceAnew)
{
    control.setRecordSource("SELECT nr FROM wiersze WHERE nr < 3");
    control.Refresh();
    EXPECT_EQ(control.model()->rowCount(), 3);
    base.execute("DELETE FROM wiersze WHERE nr = 0");
    control.Refresh();
    EXPECT_EQ(control.model()->rowCount(), 2);
    EXPECT_EQ(control.currentRow(), 0);

    control.setRecordSource("");
    control.Refresh();
    EXPECT_EQ(control.model()->rowCount(), 0);
    EXPECT_EQ(control.currentRow(), -1);
}

TEST_F(DataGridTest, TotalsComeFromTheEngineNotFromTheRowsRead)
{
    control.Refresh();
    const quint64 opened = base.listReads();
    EXPECT_EQ(control.aggregate("Count", "nr").toLongLong(), 10000);
    EXPECT_EQ(control.aggregate("Sum", "nr").toLongLong(), 49995000);
    EXPECT_EQ(control.aggregate("Max", "[nr]").toLongLong(), 9999);
    EXPECT_FALSE(control.aggregate("Drop", "nr").isValid());
    EXPECT_EQ(base.listReads(), opened) << "the list's rows are not read for a total";
}

// A procedure's read stays open only while the program works: before the event loop waits for the
// user, and before a box comes up, it is read to its end.
TEST_F(DataGridTest, NoReadStaysOpenWhileTheProgramWaits)
{
    const QString query = QStringLiteral("SELECT nr FROM wiersze ORDER BY nr");
    db::Recordset procedure = base.openRecordset(query, db::RecordsetType::Snapshot);
    procedure.move(10);
    EXPECT_EQ(base.openReads(), 1);
    QEventLoop waiting;
    QTimer::singleShot(20, &waiting, &QEventLoop::quit);
    waiting.exec();
    EXPECT_EQ(base.openReads(), 0);
    EXPECT_TRUE(procedure.allFetched());
    EXPECT_EQ(procedure.value("nr").toInt(), 10);
    procedure.moveLast();
    EXPECT_EQ(procedure.recordCount(), 10000);

    ui::Script script;
    ui::setBeforeBox(&db::endReads);
    db::Recordset another = base.openRecordset(query, db::RecordsetType::Snapshot);
    EXPECT_EQ(base.openReads(), 1);
    ui::message(nullptr, QStringLiteral("Uwaga"));
    EXPECT_EQ(base.openReads(), 0);
    ui::setBeforeBox({});
}
