#include "support/TestDatabase.h"

#include "platform/controls/DataGrid.h"

#include <QScrollBar>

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

TEST_F(DataGridTest, ModelHoldsOneBatchAfterOpeningAndFetchesOnRequest)
{
    control.model()->setBatchSize(100);
    control.Refresh();
    RecordsetModel &model = *control.model();
    EXPECT_EQ(model.rowCount(), 100);
    EXPECT_FALSE(control.Recordset().allFetched());
    EXPECT_TRUE(model.canFetchMore());
    EXPECT_EQ(model.data(model.index(99, 1)).toString(), "wiersz 99");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "nr");

    model.fetchMore();
    EXPECT_EQ(model.rowCount(), 200);
    EXPECT_EQ(model.valueAt(150, 0).toInt(), 150);

    model.fetchUntil(9999);
    EXPECT_EQ(model.rowCount(), 10000);
    model.fetchMore(); // finds the end
    EXPECT_EQ(model.rowCount(), 10000);
    EXPECT_FALSE(model.canFetchMore());
    EXPECT_EQ(model.valueAt(9999, 0).toInt(), 9999);
}

TEST_F(DataGridTest, ScrollingTheGridFetchesMoreRows)
{
    control.Refresh();
    DataGrid grid;
    grid.setDataControl(&control);
    grid.resize(400, 300);
    grid.show();
    const int first = control.model()->rowCount();
    EXPECT_LT(first, 10000);

    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    EXPECT_GT(control.model()->rowCount(), first);
    EXPECT_LT(control.model()->rowCount(), 10000);
}

TEST_F(DataGridTest, CurrentRowBookmarksAndSelection)
{
    control.Refresh();
    DataGrid grid;
    grid.setDataControl(&control);
    grid.resize(400, 300);
    grid.show();
    EXPECT_EQ(grid.Bookmark(), 0);

    grid.setBookmark(2500); // out of sight: read on to it
    EXPECT_EQ(grid.Bookmark(), 2500);
    EXPECT_EQ(control.Recordset().value("nr").toInt(), 2500);
    EXPECT_EQ(grid.currentIndex().row(), 2500);
    EXPECT_TRUE(grid.SelBookmarks().isEmpty()); // the program's move marks nothing

    grid.setCurrentIndex(control.model()->index(7, 0)); // the user moves
    EXPECT_EQ(control.currentRow(), 7);

    EXPECT_EQ(grid.SelBookmarks(), (QList<int>{7})); // the user's click selects the row
    grid.clearSelBookmarks();
    grid.addSelBookmark(3);
    grid.addSelBookmark(1);
    grid.addSelBookmark(6000);                                // out of sight: read on to it
    EXPECT_EQ(grid.SelBookmarks(), (QList<int>{3, 1, 6000})); // in the order of selecting
    grid.selectionModel()->select(control.model()->index(1, 0),
                                  QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    EXPECT_EQ(grid.SelBookmarks(), (QList<int>{3, 6000}));
    grid.addSelBookmarks(10, 12);
    grid.addSelBookmark(3); // already marked: no second entry
    grid.addSelBookmark(1); // marked again: it goes last
    EXPECT_EQ(grid.SelBookmarks(), (QList<int>{3, 6000, 10, 11, 12, 1}));
    EXPECT_EQ(grid.SelCount(), 6);
    grid.clearSelBookmarks();
    EXPECT_TRUE(grid.SelBookmarks().isEmpty());

    grid.setFirstRow(4000);
    EXPECT_EQ(grid.FirstRow(), 4000);

    grid.setCaption(1, "Opis");
    grid.fitColumnsToSample();
    EXPECT_EQ(control.model()->headerData(1, Qt::Horizontal).toString(), "Opis");
    EXPECT_GT(grid.ColWidth(1), grid.fontMetrics().horizontalAdvance("wiersz 99"));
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
    EXPECT_EQ(control.model()->rowCount(), 100);
    EXPECT_EQ(control.aggregate("Count", "nr").toLongLong(), 10000);
    EXPECT_EQ(control.aggregate("Sum", "nr").toLongLong(), 49995000);
    EXPECT_EQ(control.aggregate("Max", "[nr]").toLongLong(), 9999);
    EXPECT_FALSE(control.aggregate("Drop", "nr").isValid());
    EXPECT_FALSE(control.Recordset().allFetched());
}
