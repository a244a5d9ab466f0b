/*
 * Turns grid row counts into the row a line is written to, and into what deleting a row leaves,
 * scrolling in both cases by one shared rule.
 */
#include "sales/LineRows.h"

namespace sales {

namespace {

// The grid is scrolled once it holds more rows than it shows.
std::optional<int> scrolledTo(int rowPlusOne)
{
    // For 8 the top row is 4, so rows 4 to 7 are in view; up to 5 nothing is scrolled.
    return rowPlusOne > 5 ? std::optional<int>(rowPlusOne - 4) : std::nullopt;
}

} // namespace

LinePlace placeOfLine(const QString &lineNumber, int rows, bool firstRowFilled)
{
    const QString number = lineNumber.trimmed();
    // Text that is not a number converts to 0 and so gives 1.
    if (!number.isEmpty())
        return {number.toInt() + 1, false, std::nullopt};
    const bool addRow = (rows == 2 && firstRowFilled) || rows > 2;
    const int wiersz = addRow ? rows + 1 : rows;
    return {wiersz, addRow, scrolledTo(wiersz)};
}

RowDeletion deletionOf(int row, int rows)
{
    LineRemoval removal = LineRemoval::ClearFirstRow;
    if (rows > 2)
        removal = row >= 1 ? LineRemoval::RemoveRow : LineRemoval::Nothing;
    return {removal, scrolledTo(removal == LineRemoval::RemoveRow ? rows - 1 : rows)};
}

} // namespace sales
