#pragma once
// The totals of a sales document from its lines (the lines after a correction less the lines
// before it). With VAT per line they are the sums of the lines' values as they stand;
// otherwise VAT is computed once per rate code from the summed values of its lines, rounded to the
// grosz with halves away from zero (as invoice VAT must be), and the other side follows from it.
// The document currency's totals follow the same rule as the złoty ones.
#include "platform/numbers/Currency.h"
#include "sales/LineValues.h"
#include "sales/SalesLines.h"
#include "sales/VatRates.h"

#include <QString>

#include <vector>

namespace sales {

struct Totals {
    num::Currency net;
    num::Currency vat;
    num::Currency gross;
    num::Currency netCurrency;
    num::Currency vatCurrency;
    num::Currency grossCurrency;

    Totals operator-(const Totals &other) const;
    bool operator==(const Totals &) const = default;
};

// What went wrong in one set of lines: a rate code the dictionary lacks, or net and VAT that do not
// add up to the gross ("Inconsistent", a message without an icon); a rate without a percentage or
// an amount out of range ("Failure", a warning).
enum class TotalsProblem { None, Inconsistent, Failure };

struct GridTotals {
    Totals totals;
    TotalsProblem problem = TotalsProblem::None;
};

// VAT per rate of one set of lines. A failure stops at once with zero totals; a missing code leaves
// its lines' sums as they are and adds no VAT.
GridTotals ObliczStopke(const SalesLines &lines, const VatRates &rates, bool grossBasis);

struct DocumentTotals {
    Totals totals;
    // One entry per set of lines that had a problem, in the order they were totalled (the lines,
    // then the lines before a correction); each is told to the user once.
    std::vector<TotalsProblem> problems;
    bool success() const { return problems.empty(); }
};

DocumentTotals SumujWartosc(const SalesLines &lines, const SalesLines &linesBefore, const VatRates &rates,
                            VatRules rules);

inline const QString kTotalsMessage = QStringLiteral("Błąd oblicznia wartości netto w stopce dokumentu");

} // namespace sales
