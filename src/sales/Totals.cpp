/*
 * Turns sales lines into document totals along one of two paths. With VAT per line the stored
 * values are added column by column, and an amount that cannot be read is left out and reported;
 * otherwise the lines are grouped by rate code, VAT is worked out once per group and the groups
 * are added up. Either path runs once for the lines and once for the lines before a correction,
 * and the totals are the difference of the two. Running sums go through one checked addition that
 * throws on overflow, which the per-rate path turns into a Failure result.
 */
#include "sales/Totals.h"

#include "sales/SalesLayout.h"

#include <stdexcept>

namespace sales {

namespace {

using num::Currency;

// An amount of a line: empty is 0, one too large to hold no number at all.
Currency amountValue(const Amount &amount)
{
    if (amount.overflowed())
        throw std::invalid_argument("an amount too large to hold");
    return amount.hasValue() ? amount.value() : Currency();
}

Currency added(Currency a, Currency b)
{
    // A sum on the wrong side of a counts as overflow: with b above 0 it may not be less than a,
    // with b below 0 not greater. Adding 0 passes untested.
    const Currency sum = a + b;
    if ((b.raw() > 0 && sum < a) || (b.raw() < 0 && sum > a))
        throw std::overflow_error("sum");
    return sum;
}

// The VAT of a rate's summed value, to the grosz from the exact quotient.
Currency rateVat(Currency percent, Currency value, bool grossBasis)
{
    const Currency hundred = Currency::fromUnits(100);
    // From net the divisor is 100: 23 * 200.00 / 100 = 46.00. From gross it is 100 + percent: 23 *
    // 246.00 / 123 = 46.00.
    const Currency divisor = grossBasis ? added(hundred, percent) : hundred;
    // Only a rate of -100 on the gross basis gets here.
    if (divisor.isZero())
        throw std::domain_error("percent");
    return Currency::mulDiv(percent, value, divisor, num::Rounding::HalfAwayFromZero, 2);
}

struct RateEntry {
    QString code;
    Totals sums;
};

// The lines grouped by their exact rate code, in the order the codes first occur.
std::vector<RateEntry> byRate(const SalesLines &lines)
{
    std::vector<RateEntry> entries;
    for (const SalesLine &line : lines) {
        // The codes are compared with their letter case, although VatRates looks them up without
        // it: "a" and "A" make two entries, each with VAT rounded on its own.
        auto entry =
            std::find_if(entries.begin(), entries.end(), [&](const RateEntry &e) { return e.code == line.vatCode; });
        // Inserting may move the vector's storage, so the iterator is taken anew from the result.
        if (entry == entries.end())
            entry = entries.insert(entries.end(), RateEntry{line.vatCode, {}});
        Totals &sums = entry->sums;
        sums.net = added(sums.net, amountValue(line.netValue));
        sums.gross = added(sums.gross, amountValue(line.grossValue));
        sums.netCurrency = added(sums.netCurrency, amountValue(line.netCurrency));
        sums.grossCurrency = added(sums.grossCurrency, amountValue(line.grossCurrency));
    }
    return entries;
}

// The VAT of one side (złoty or currency) of an entry, and the other value from it.
void applyRate(Currency percent, Currency &net, Currency &vat, Currency &gross, bool grossBasis)
{
    // Only the basis side is read and the other one overwritten, so net + vat equals gross in each
    // entry whatever the lines held. Gross 100.00 at 23% gives vat 2300 / 123 = 18.70 and net
    // 81.30.
    if (grossBasis) {
        vat = rateVat(percent, gross, true);
        net = gross - vat;
    } else {
        vat = rateVat(percent, net, false);
        gross = added(net, vat);
    }
}

Totals sumOf(const std::vector<RateEntry> &entries)
{
    Totals total;
    for (const RateEntry &entry : entries) {
        total.net = added(total.net, entry.sums.net);
        total.vat = added(total.vat, entry.sums.vat);
        total.gross = added(total.gross, entry.sums.gross);
        total.netCurrency = added(total.netCurrency, entry.sums.netCurrency);
        total.vatCurrency = added(total.vatCurrency, entry.sums.vatCurrency);
        total.grossCurrency = added(total.grossCurrency, entry.sums.grossCurrency);
    }
    return total;
}

struct ColumnSums {
    Totals sums;
    bool readable = true;
};

// The sums of the lines' values; an amount too large to hold is left out and marks the sums
// unreadable.
ColumnSums columnSums(const SalesLines &lines)
{
    ColumnSums result;
    // Only the unreadable amount is caught here; the overflow_error of added passes on to the
    // caller of SumujWartosc.
    auto add = [&result](Currency &sum, const Amount &amount) {
        try {
            sum = added(sum, amountValue(amount));
        } catch (const std::invalid_argument &) {
            result.readable = false;
        }
    };
    for (const SalesLine &line : lines) {
        add(result.sums.net, line.netValue);
        add(result.sums.vat, line.vat);
        add(result.sums.gross, line.grossValue);
        add(result.sums.netCurrency, line.netCurrency);
        add(result.sums.vatCurrency, line.vatCurrency);
        add(result.sums.grossCurrency, line.grossCurrency);
    }
    return result;
}

DocumentTotals perLine(const SalesLines &lines, const SalesLines &linesBefore)
{
    DocumentTotals result;
    const ColumnSums after = columnSums(lines);
    const ColumnSums before = columnSums(linesBefore);
    Totals &t = result.totals;
    t = after.sums - before.sums;
    // The gross gives way to net + VAT when they differ, for instance when an unreadable gross was
    // left out of its sum. The test looks at the złoty side alone, but both sides are rebuilt.
    if (t.gross != t.net + t.vat) {
        t.gross = t.net + t.vat;
        t.grossCurrency = t.netCurrency + t.vatCurrency;
    }
    // One entry stands for both sets of lines here, unlike the per-rate path, which reports each
    // set.
    if (!after.readable || !before.readable)
        result.problems.push_back(TotalsProblem::Failure);
    return result;
}

} // namespace

Totals Totals::operator-(const Totals &other) const
{
    return {net - other.net,
            vat - other.vat,
            gross - other.gross,
            netCurrency - other.netCurrency,
            vatCurrency - other.vatCurrency,
            grossCurrency - other.grossCurrency};
}

GridTotals ObliczStopke(const SalesLines &lines, const VatRates &rates, bool grossBasis)
{
    GridTotals result;
    if (lines.empty())
        return result;
    try {
        std::vector<RateEntry> entries = byRate(lines);
        for (RateEntry &entry : entries) {
            if (!rates.contains(entry.code)) {
                result.problem = TotalsProblem::Inconsistent;
                continue;
            }
            const std::optional<Currency> percent = rates.percent(entry.code);
            if (!percent)
                throw std::invalid_argument("a rate without a percentage");
            Totals &s = entry.sums;
            // The two currencies are rounded separately, so their VAT amounts need not match the
            // exchange rate to the last grosz.
            applyRate(*percent, s.net, s.vat, s.gross, grossBasis);
            applyRate(*percent, s.netCurrency, s.vatCurrency, s.grossCurrency, grossBasis);
        }
        result.totals = sumOf(entries);
    } catch (const std::exception &) {
        return {Totals{}, TotalsProblem::Failure};
    }
    // Entries that went through applyRate agree by construction, so a difference can come only
    // from lines whose code is missing.
    if (result.totals.net + result.totals.vat != result.totals.gross)
        result.problem = TotalsProblem::Inconsistent;
    return result;
}

DocumentTotals SumujWartosc(const SalesLines &lines, const SalesLines &linesBefore, const VatRates &rates,
                            VatRules rules)
{
    if (rules.perLine)
        return perLine(lines, linesBefore);
    DocumentTotals result;
    const GridTotals after = ObliczStopke(lines, rates, rules.grossBasis);
    const GridTotals before = ObliczStopke(linesBefore, rates, rules.grossBasis);
    for (const GridTotals *side : {&after, &before})
        if (side->problem != TotalsProblem::None)
            result.problems.push_back(side->problem);
    // A side that failed counts as zeros in this difference.
    result.totals = after.totals - before.totals;
    return result;
}

} // namespace sales
