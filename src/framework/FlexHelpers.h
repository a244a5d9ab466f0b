#pragma once
// Columns of a flexible grid addressed by their header captions (row 0) instead of their numbers:
// the first column from the left whose header equals the caption exactly. An operation on a caption
// no header carries does nothing and gives "", 0 or -1.
#include "platform/numbers/Currency.h"

#include <QString>

namespace controls {
class FlexGrid;
}

namespace framework {

// Takes the first column with an empty header, or adds one at the right, and gives it the caption,
// the width (twips) and the alignment (1 left, 4 centred, 7 right).
void FlexColAdd(controls::FlexGrid &grid, const QString &caption, int width, int alignment);
// The cell of the current row in the captioned column.
void FlexCellSet(controls::FlexGrid &grid, const QString &caption, const QString &text);
QString FlexCellGet(const controls::FlexGrid &grid, const QString &caption);
// The sum and the smallest value of the column's data rows, each cell read as a decimal number in
// either separator (an empty cell is 0, a cell that is no number is left out).
num::Currency FlexColSum(const controls::FlexGrid &grid, const QString &caption);
num::Currency FlexColMin(const controls::FlexGrid &grid, const QString &caption);
void FlexColWidthSet(controls::FlexGrid &grid, const QString &caption, int width);
// Moves the column to the position (from 0).
void FlexColPropSet(controls::FlexGrid &grid, const QString &caption, int position);
int FlexColIndex(const controls::FlexGrid &grid, const QString &caption);
// Leaves the header row and one empty data row.
void FlexClear(controls::FlexGrid &grid);

} // namespace framework
