/*
 * Checks the helpers that address a grid's columns by caption: finding, reading, writing, sizing,
 * moving and adding columns, adding up a column or taking its minimum, and emptying the grid. Row
 * 0 holds the captions and data starts at row 1; the cell helpers take no row and work on the
 * grid's current one.
 */
#include "framework/FlexHelpers.h"

#include "platform/controls/FlexGrid.h"

#include <gtest/gtest.h>

namespace {

using controls::FlexGrid;

// A grid whose header row holds the captions and whose data rows hold the column's cells.
void fill(FlexGrid &grid, const QStringList &captions, const QList<QStringList> &rows)
{
    // One row more than the data, for the captions. A data row shorter than the captions leaves
    // its remaining cells unset.
    grid.setCols(int(captions.size()));
    grid.setRows(int(rows.size()) + 1);
    for (int column = 0; column < captions.size(); ++column)
        grid.setTextMatrix(0, column, captions[column]);
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size(); ++column)
            grid.setTextMatrix(row + 1, column, rows[row][column]);
}

TEST(FlexHelpers, ColumnsAreFoundByTheirExactCaption)
{
    FlexGrid grid;
    // The caption Symbol appears twice on purpose: the first match, column 0, has to win.
    fill(grid, {"Symbol", "Ilość", "Symbol"}, {{"A", "2", "x"}});
    EXPECT_EQ(framework::FlexColIndex(grid, "Symbol"), 0);
    EXPECT_EQ(framework::FlexColIndex(grid, "Ilość"), 1);
    EXPECT_EQ(framework::FlexColIndex(grid, "ilość"), -1);
    EXPECT_EQ(framework::FlexColIndex(grid, "Ilość "), -1);

    // Selects the data row that FlexCellGet and FlexCellSet then work on.
    grid.setRow(1);
    EXPECT_EQ(framework::FlexCellGet(grid, "Ilość"), "2");
    EXPECT_EQ(framework::FlexCellGet(grid, "ilość"), "");
    framework::FlexCellSet(grid, "Ilość", "5");
    // An unknown caption is ignored on writing, just as it reads as empty text.
    framework::FlexCellSet(grid, "brak", "9");
    EXPECT_EQ(grid.TextMatrix(1, 1), "5");

    // Width 0 hides the column; a later width is read back unchanged.
    framework::FlexColWidthSet(grid, "Ilość", 0);
    EXPECT_TRUE(grid.isColumnHidden(1));
    framework::FlexColWidthSet(grid, "Ilość", 900);
    EXPECT_EQ(grid.ColWidth(1), 900);

    // Moves the column to position 0. Its cells and width go with it, and the first Symbol column
    // shifts to 1.
    framework::FlexColPropSet(grid, "Ilość", 0);
    EXPECT_EQ(framework::FlexColIndex(grid, "Ilość"), 0);
    EXPECT_EQ(grid.TextMatrix(1, 0), "5");
    EXPECT_EQ(grid.ColWidth(0), 900);
    EXPECT_EQ(framework::FlexColIndex(grid, "Symbol"), 1);
}

TEST(FlexHelpers, AddTakesTheFirstEmptyHeaderOrGrowsTheGrid)
{
    FlexGrid grid;
    // The second column has no caption, so the first call fills it and the count stays at 2; the
    // next call finds none free and adds a third.
    fill(grid, {"A", ""}, {});
    framework::FlexColAdd(grid, "Nazwa", 3000, 1);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.TextMatrix(0, 1), "Nazwa");
    framework::FlexColAdd(grid, "Cena", 1000, 7);
    ASSERT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 2), "Cena");
    EXPECT_EQ(grid.ColWidth(2), 1000);
    EXPECT_EQ(grid.ColAlignment(2), 7);
}

TEST(FlexHelpers, SumsAndMinimaReadTheCellsAsRegionalNumbers)
{
    // One column of cells with the expected results. Empty and unreadable cells add nothing to the
    // sum: 10,50 and 2,25 give 12.75, raw 127500. For the minimum their place matters: "5", "",
    // "3" gives 0, but "abc", "7" gives 7.
    struct Case {
        QStringList cells;
        qint64 sum; // ten-thousandths
        qint64 min;
    };
    const Case cases[] = {
        {{"10,50", "", "2,25", "abc"}, 127500, 0}, {{"5", "", "3"}, 80000, 0},   {{"5", "3"}, 80000, 30000},
        {{"1 234,5", "-0,5"}, 12340000, -5000},    {{"abc", "7"}, 70000, 70000}, {{}, 0, 0},
    };
    for (const Case &c : cases) {
        FlexGrid grid;
        QList<QStringList> rows;
        for (const QString &cell : c.cells)
            rows << QStringList{cell};
        fill(grid, {"Wartość"}, rows);
        // The joined cells identify the failing case in the output.
        EXPECT_EQ(framework::FlexColSum(grid, "Wartość").raw(), c.sum) << c.cells.join('|').toStdString();
        EXPECT_EQ(framework::FlexColMin(grid, "Wartość").raw(), c.min) << c.cells.join('|').toStdString();
        // A column that does not exist adds up to zero.
        EXPECT_EQ(framework::FlexColSum(grid, "Brak").raw(), 0);
    }
}

TEST(FlexHelpers, ClearLeavesTheHeaderAndOneEmptyRow)
{
    FlexGrid grid;
    // Seven data rows and the header make eight rows, of which two remain.
    fill(grid, {"A", "B"}, {{"1", "2"}, {"3", "4"}, {"5", "6"}, {"7", "8"}, {"9", "0"}, {"1", "1"}, {"2", "2"}});
    ASSERT_EQ(grid.Rows(), 8);
    framework::FlexClear(grid);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(0, 0), "A");
    EXPECT_EQ(grid.TextMatrix(0, 1), "B");
    EXPECT_EQ(grid.TextMatrix(1, 0), "");
    EXPECT_EQ(grid.TextMatrix(1, 1), "");
}

} // namespace
