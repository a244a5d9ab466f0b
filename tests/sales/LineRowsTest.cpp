// Where a line lands in a grid and what deleting a row leaves, with the scroll that follows.
#include "sales/LineRows.h"

#include <gtest/gtest.h>

using namespace sales;

TEST(LineRows, ALineGoesToItsOwnRowTheEmptyFirstRowOrANewLastRow)
{
    struct Case {
        const char *number;
        int rows;
        bool firstFilled;
        int wiersz;
        bool addRow;
        std::optional<int> topRow;
    };
    const Case cases[] = {
        {"3", 6, true, 4, false, std::nullopt}, // a line changed stays where it is, unscrolled
        {" 7 ", 9, true, 8, false, std::nullopt},
        {"", 2, false, 2, false, std::nullopt}, // the first line takes the empty row
        {"", 2, true, 3, true, std::nullopt},
        {"", 4, true, 5, true, std::nullopt},
        {"", 5, true, 6, true, 2}, // beyond the rows shown: scrolled to the new one
        {"  ", 9, true, 10, true, 6},
    };
    for (const Case &c : cases) {
        const LinePlace place = placeOfLine(c.number, c.rows, c.firstFilled);
        EXPECT_EQ(place.wiersz, c.wiersz) << c.number << " " << c.rows;
        EXPECT_EQ(place.addRow, c.addRow) << c.number << " " << c.rows;
        EXPECT_EQ(place.topRow, c.topRow) << c.number << " " << c.rows;
    }
}

TEST(LineRows, DeletingRemovesARowButEmptiesTheOnlyOneAndNeverTheHeader)
{
    struct Case {
        int row;
        int rows;
        LineRemoval removal;
        std::optional<int> topRow;
    };
    const Case cases[] = {
        {1, 2, LineRemoval::ClearFirstRow, std::nullopt},
        {2, 3, LineRemoval::RemoveRow, std::nullopt},
        {0, 3, LineRemoval::Nothing, std::nullopt},
        {0, 7, LineRemoval::Nothing, 3},
        {3, 7, LineRemoval::RemoveRow, 2},
        {5, 6, LineRemoval::RemoveRow, std::nullopt},
    };
    for (const Case &c : cases) {
        const RowDeletion deletion = deletionOf(c.row, c.rows);
        EXPECT_EQ(deletion.removal, c.removal) << c.row << " of " << c.rows;
        EXPECT_EQ(deletion.topRow, c.topRow) << c.row << " of " << c.rows;
    }
}
