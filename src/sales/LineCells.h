#pragma once
// The cells of one stored sales line in the editor's lines grids, by header caption: what a saved
// document shows again and what a document taken over starts from. Without a grid, so the values
// are checked without an editor.
#include "sales/LineValues.h"
#include "sales/TakenLines.h"
#include "takeover/StoredDocument.h"

namespace sales {

// (header caption, text) in the order the cells are written.
using LineCells = RowCells;

// The line's cells by the current register's rules. The quantity shows as its absolute value. With
// recalculate the PLN values are worked out again from the price of the current basis and that
// quantity; without it they are the stored ones, those of a line before a correction turned back
// as the save turned them, so that a line saved again unchanged stores what it stored.
// Either way a register with the VAT in the footer shows only
// the value of its basis, as a line entered there has. The currency values always come from the euro price. rate is
// the percent of the line's VAT symbol (0 for a symbol not known).
LineCells WierszFAPOZ(const takeover::StoredLine &line, VatRules current, bool recalculate, num::Currency rate);

} // namespace sales
