#pragma once
// Where a line goes in one of the sales editor's line grids and what deleting one leaves, as row
// arithmetic over the grid's row count (row 0 is the header; a grid always keeps one data row,
// empty while the document has no line). The editor moves the grid as they say.
#include <QString>

#include <optional>

namespace sales {

// The row a line is written to.
struct LinePlace {
    int wiersz = 0;            // that row plus one, as the line dialog counts it
    bool addRow = false;       // a row is added at the end first
    std::optional<int> topRow; // scrolled so the new line shows near the bottom
};
// A line numbered in lineNumber goes back to its own row; a new one (the number blank) takes the
// empty first data row, or a row added at the end.
LinePlace placeOfLine(const QString &lineNumber, int rows, bool firstRowFilled);

// What deleting the current row does.
enum class LineRemoval {
    RemoveRow,     // the row goes and the rows after it are numbered again
    ClearFirstRow, // the only data row is emptied instead
    Nothing,       // the header row is current
};
struct RowDeletion {
    LineRemoval removal = LineRemoval::Nothing;
    std::optional<int> topRow; // scrolled so the last rows show
};
RowDeletion deletionOf(int row, int rows);

} // namespace sales
