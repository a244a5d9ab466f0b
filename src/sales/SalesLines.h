#pragma once
// The lines of a sales document as the editor holds them: one plain record per line, what a lines
// grid shows of it, and what the editor does with the lines themselves: where the grid scrolls,
// and the prices again at a new exchange rate. An amount is held as the line shows it (a price to
// four decimals, a value rounded to the grosz where its maker rounds it), so the grid, the totals
// and the save all read the same number.
#include "sales/LineValues.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace sales {

class VatRates;

// A row's cells in the order they are written: caption, text.
using RowCells = QList<std::pair<QString, QString>>;

struct SalesLine {
    int lp = 0;        // "L.p."; 0 shows empty
    qint32 indpro = 0; // the product's key; 0 shows empty
    QString name;
    QString symbol;
    std::optional<double> quantity;
    QString unit;
    Amount netPrice;
    Amount grossPrice;
    Amount currencyPrice; // "Cena euro"
    QString vatCode;      // "St.VAT"
    Amount netValue;
    Amount vat;
    Amount grossValue;
    QString classification; // "Klasyfikacja"
    QString statNumber;     // "Nr statystyczny"
    QString marker;         // "Wyróżnik"
    Amount netCurrency;
    Amount vatCurrency;
    Amount grossCurrency;

    bool operator==(const SalesLine &) const = default;
};
using SalesLines = std::vector<SalesLine>;

// The lines of the document and, for a correction, the lines as they were before it, pair by pair.
enum class LineSet { Document, BeforeCorrection };

// An amount to the grosz with halves away from zero, as a value shown to the grosz is kept.
Amount toGrosz(const Amount &amount);
// An amount as a line shows it: grouped by thousands with two to four decimals, blank when empty,
// "#" when too large to hold.
QString amountCell(const Amount &amount);

// Every column of a grid row by caption, in the grid's order of columns.
RowCells lineCells(const SalesLine &line);

// A new line after the last one, numbered by its place.
void appendLine(SalesLines &lines, SalesLine line);
// The line in place of the one at index; false when it is the same one (or there is none there).
bool replaceLine(SalesLines &lines, std::size_t index, const SalesLine &line);
// The line at index taken out, the lines numbered by their places again.
void removeLine(SalesLines &lines, std::size_t index);

// The first row a grid shows once it holds `lines` lines, so that the last one stands near its
// bottom: none while they all fit.
std::optional<int> topRowShowingLast(int lines);

// The lines of a euro document priced again at a new exchange rate by repriceLine, each line at
// the percent of its VAT symbol; the values a line shows to the grosz are kept so. A line whose
// symbol the rates do not hold, or whose amounts would not fit, keeps its values; the count of the
// second comes back.
int repriceLines(SalesLines &lines, const Amount &exchangeRate, VatRules rules, const VatRates &rates);

} // namespace sales
