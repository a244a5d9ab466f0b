#pragma once
// A stored sales line as the editor's line: what a saved document shows again and what a document
// taken over starts from. Without a window, so the values are checked without an editor.
#include "sales/LineValues.h"
#include "sales/SalesLines.h"
#include "takeover/StoredDocument.h"

namespace sales {

// The line by the current register's rules. The quantity is its absolute value. With recalculate
// the PLN values are worked out again from the price of the current basis and that quantity (to
// the grosz, as the line dialog makes a new line's); without it they are the stored ones, those of
// a line before a correction turned back as the save turned them, so that a line saved again
// unchanged stores what it stored. Either way a register with the VAT in the footer holds only the
// value of its basis, as a line entered there has. The currency values always come from the euro
// price. rate is the percent of the line's VAT symbol (0 for a symbol not known).
SalesLine WierszFAPOZ(const takeover::StoredLine &line, VatRules current, bool recalculate, num::Currency rate);

} // namespace sales
