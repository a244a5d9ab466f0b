/*
 * Finds a column by its header on each call and then works on it by number, so callers need not
 * follow columns that are added or moved. FlexColIndex does the lookup for all the others, and
 * foldColumn carries both the sum and the minimum.
 */
#include "framework/FlexHelpers.h"

#include "platform/controls/FlexGrid.h"

#include <algorithm>
#include <optional>

namespace framework {

namespace {

// Zero for a blank cell, but no value for unreadable text, so that foldColumn can skip it.
std::optional<num::Currency> cellNumber(const QString &text)
{
    if (text.trimmed().isEmpty())
        return num::Currency();
    return num::Currency::parse(text);
}

// Folds the readable cells of the column's data rows; nothing readable gives 0.
template <typename Fold>
num::Currency foldColumn(const controls::FlexGrid &grid, const QString &caption, Fold fold)
{
    const int column = FlexColIndex(grid, caption);
    // Starts empty rather than at 0, or the minimum of 5 and 3 would come out as 0. With cells 5,
    // blank and 3 the sum is 8 and the minimum 0, as the blank counts.
    std::optional<num::Currency> result;
    for (int row = 1; column >= 0 && row < grid.Rows(); ++row)
        if (const auto value = cellNumber(grid.TextMatrix(row, column)))
            result = result ? fold(*result, *value) : *value;
    return result.value_or(num::Currency());
}

} // namespace

int FlexColIndex(const controls::FlexGrid &grid, const QString &caption)
{
    for (int column = 0; column < grid.Cols(); ++column)
        if (grid.TextMatrix(0, column) == caption)
            return column;
    return -1;
}

void FlexColAdd(controls::FlexGrid &grid, const QString &caption, int width, int alignment)
{
    // An empty caption finds the first unnamed column, so successive calls name a fresh grid's
    // columns from left to right.
    int column = FlexColIndex(grid, QString());
    if (column < 0) {
        column = grid.Cols();
        grid.setCols(column + 1);
    }
    // The header row has to exist before the caption is written to it.
    if (grid.Rows() < 1)
        grid.setRows(1);
    grid.setTextMatrix(0, column, caption);
    grid.setColWidth(column, width);
    grid.setColAlignment(column, alignment);
}

void FlexCellSet(controls::FlexGrid &grid, const QString &caption, const QString &text)
{
    if (const int column = FlexColIndex(grid, caption); column >= 0)
        grid.setTextMatrix(grid.Row(), column, text);
}

QString FlexCellGet(const controls::FlexGrid &grid, const QString &caption)
{
    const int column = FlexColIndex(grid, caption);
    return column >= 0 ? grid.TextMatrix(grid.Row(), column) : QString();
}

num::Currency FlexColSum(const controls::FlexGrid &grid, const QString &caption)
{
    return foldColumn(grid, caption, [](num::Currency sum, num::Currency value) { return sum + value; });
}

num::Currency FlexColMin(const controls::FlexGrid &grid, const QString &caption)
{
    return foldColumn(grid, caption, [](num::Currency least, num::Currency value) { return std::min(least, value); });
}

void FlexColWidthSet(controls::FlexGrid &grid, const QString &caption, int width)
{
    if (const int column = FlexColIndex(grid, caption); column >= 0)
        grid.setColWidth(column, width);
}

void FlexColPropSet(controls::FlexGrid &grid, const QString &caption, int position)
{
    // Moving a column can shift its neighbours, so column numbers taken earlier may no longer fit.
    if (const int column = FlexColIndex(grid, caption); column >= 0)
        grid.setColPosition(column, position);
}

void FlexClear(controls::FlexGrid &grid)
{
    // Row 1 may be an old data row that outlived the cut, so its cells are blanked below.
    grid.setRows(2);
    for (int column = 0; column < grid.Cols(); ++column)
        grid.setTextMatrix(1, column, QString());
}

} // namespace framework
