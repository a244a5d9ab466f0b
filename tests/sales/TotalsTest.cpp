// Document totals: per line as the values stand, per rate to the grosz, corrections after minus before.
#include "sales/Totals.h"

#include <gtest/gtest.h>

using namespace sales;
using num::Currency;

namespace {

// A line: number, rate code, then net, VAT, gross and their currency values ("#": one too large
// to hold).
SalesLine line(int lp, const char *code, const char *net, const char *vat = "", const char *gross = "",
               const char *netWal = "", const char *vatWal = "", const char *grossWal = "")
{
    // Text and overflow take separate routes, because "#" stands for a value that no literal could
    // carry through the parser. Cells the caller omits arrive as "" and take the parse route like
    // written ones.
    const auto amount = [](const char *text) {
        return QString(text) == "#" ? Amount::overflow() : Amount::of(Currency::parse(QString::fromLatin1(text)));
    };
    SalesLine l;
    l.lp = lp;
    l.vatCode = QString::fromUtf8(code);
    l.netValue = amount(net);
    l.vat = amount(vat);
    l.grossValue = amount(gross);
    l.netCurrency = amount(netWal);
    l.vatCurrency = amount(vatWal);
    l.grossCurrency = amount(grossWal);
    return l;
}

// Stands for the "before" side of a document that is not a correction.
const SalesLines kNoLines{};

VatRates rates()
{
    // "0" and "zw" hold the same zero percentage under separate codes, and "bad" is registered
    // without one. "XX" must stay out of this list, since a case below relies on the lookup
    // missing it.
    VatRates r;
    r.add("23", Currency::fromUnits(23));
    r.add("22", Currency::fromUnits(22));
    r.add("0", Currency());
    r.add("zw", Currency());
    r.add("8", Currency::fromUnits(8));
    r.add("A", Currency::fromUnits(23)); // a second code of 23 %
    r.add("bad", std::nullopt);
    return r;
}

Currency c(const char *text)
{
    // The parse result is dereferenced unchecked, so every expected value must be text that
    // parses.
    return *Currency::parse(QString::fromLatin1(text));
}

} // namespace

// VAT is taken on the sum for each code and only then rounded: three lines of 0.01 at 23 % give
// 0.0069, hence 0.01, where rounding each 0.0023 would give 0. Net keeps its finer digits, so
// 15.0625 stays whole while 8 % of 0.0625, exactly 0.005, rounds up to 0.01.
TEST(Totals, PerRateToTheGroszWithHalvesAwayFromZero)
{
    struct Case {
        const char *what;
        // When true, VAT is taken out of the summed gross: 122 x 22 / 122 = 22, which leaves a net
        // of 100.
        bool grossBasis;
        SalesLines after;
        // Each side is rounded before subtracting: 22.00 - 26.40 = -4.40.
        SalesLines before;
        // With an unknown code, net and gross diverge: the 50 under "XX" counts in the net of 150
        // but not in the gross of 123. A Failure zeroes all three totals, even the valid 10 on the
        // line beside the overflow.
        const char *net, *vat, *gross;
        std::vector<TotalsProblem> problems;
    };
    // clang-format off
    const Case cases[] = {
        {"no lines",
         false, kNoLines,                                                              kNoLines,
         "0",       "0",     "0",       {}},
        {"0.75 at 22 %: an exact half goes up",
         false, {line(1, "22", "0.75")},                                               kNoLines,
         "0.75",    "0.17",  "0.92",    {}},
        {"0.25 at 22 %",
         false, {line(1, "22", "0.25")},                                               kNoLines,
         "0.25",    "0.06",  "0.31",    {}},
        {"a negative half goes down",
         false, {line(1, "22", "-0.75")},                                              kNoLines,
         "-0.75",   "-0.17", "-0.92",   {}},
        // 23 x 0.0217 / 100 = 0.004991: just below a half, never taken for one.
        {"a quotient just below a half",
         false, {line(1, "23", "0.0217")},                                             kNoLines,
         "0.0217",  "0",     "0.0217",  {}},
        {"gross basis",
         true,  {line(1, "22", "", "", "122.00")},                                     kNoLines,
         "100",     "22",    "122",     {}},
        {"lines of one code summed before the rounding",
         false, {line(1, "23", "0.01"), line(2, "23", "0.01"), line(3, "23", "0.01")}, kNoLines,
         "0.03",    "0.01",  "0.04",    {}},
        // Two codes of 23 % are two entries, each rounded on its own: 0.00 + 0.00, where one entry of
        // 0.0434 would give 0.01.
        {"two codes of one percentage",
         false, {line(1, "23", "0.0217"), line(2, "A", "0.0217")},                     kNoLines,
         "0.0434",  "0",     "0.0434",  {}},
        {"an exempt code and a 0 % code",
         false, {line(1, "0", "10"), line(2, "zw", "5"), line(3, "8", "0.0625")},      kNoLines,
         "15.0625", "0.01",  "15.0725", {}},
        {"a correction: after minus before, each side rounded",
         false, {line(1, "22", "100.00")},                                             {line(1, "22", "120.00")},
         "-20",     "-4.4",  "-24.4",   {}},
        {"a code the dictionary lacks adds no VAT",
         false, {line(1, "23", "100"), line(2, "XX", "50")},                           kNoLines,
         "150",     "23",    "123",     {TotalsProblem::Inconsistent}},
        {"an amount too large to hold",
         false, {line(1, "23", "10"), line(2, "23", "#")},                             kNoLines,
         "0",       "0",     "0",       {TotalsProblem::Failure}},
        {"a rate without a percentage",
         false, {line(1, "bad", "10")},                                                kNoLines,
         "0",       "0",     "0",       {TotalsProblem::Failure}},
    };
    // clang-format on
    for (const Case &k : cases) {
        // All rows share the assertions below, so the trace is what tells which row failed.
        SCOPED_TRACE(k.what);
        // The second flag, false here, selects totals per rate; the per-line test passes true.
        const DocumentTotals t = SumujWartosc(k.after, k.before, rates(), {k.grossBasis, false});
        EXPECT_EQ(t.totals.net, c(k.net));
        EXPECT_EQ(t.totals.vat, c(k.vat));
        EXPECT_EQ(t.totals.gross, c(k.gross));
        // Whole vectors are compared, so an extra or repeated problem fails the row too.
        EXPECT_EQ(t.problems, k.problems);
        EXPECT_EQ(t.success(), k.problems.empty());
    }
}

TEST(Totals, CurrencyTotalsFollowTheRuleOfTheZlotyOnes)
{
    // The currency cells hold only net, so VAT must come from their own sum: 100 + 1 = 101, 23 %
    // of it is 23.23, and gross is 124.23.
    const DocumentTotals perRate = SumujWartosc({line(1, "23", "400", "", "", "100"), line(2, "23", "4", "", "", "1")},
                                                kNoLines, rates(), {false, false});
    EXPECT_EQ(perRate.totals.netCurrency, c("101"));
    EXPECT_EQ(perRate.totals.vatCurrency, c("23.23"));
    EXPECT_EQ(perRate.totals.grossCurrency, c("124.23"));
    // After: 122 gross holds 22 VAT and 100 net. Before: 61 holds 11 and 50. The differences are
    // 50, 11 and 61.
    const DocumentTotals grossBasis =
        SumujWartosc({line(1, "22", "", "", "488", "", "", "122")}, {line(1, "22", "", "", "244", "", "", "61")},
                     rates(), {true, false});
    EXPECT_EQ(grossBasis.totals.netCurrency, c("50"));
    EXPECT_EQ(grossBasis.totals.vatCurrency, c("11"));
    EXPECT_EQ(grossBasis.totals.grossCurrency, c("61"));
}

TEST(Totals, PerLineSumsTheCellsAsTheyStand)
{
    // In the first row the currency cells add up to 2.50 + 0.58 = 3.08, yet 3.07 is expected: the
    // zloty cells agree, so the currency gross is kept as entered. In the second, 5.01 + 1.10 is
    // 6.11 against a cell of 6.10, so gross becomes 10.01 + 2.20 = 12.21 and the currency gross 2
    // + 0.5 = 2.5, not the 18 in its cells.
    struct Case {
        const char *what;
        SalesLines after;
        SalesLines before;
        const char *net, *vat, *gross, *grossWal;
        // Unlike the per-rate Failure, an overflow here keeps the sums of the other amounts and
        // only turns success false.
        bool success;
    };
    // clang-format off
    const Case cases[] = {
        {"cells that agree keep the currency gross of the cells",
         {line(1, "23", "10.00", "2.30", "12.30", "2.50", "0.58", "3.07")},
         kNoLines,
         "10",    "2.3",  "12.3",  "3.07", true},
        {"a gross that disagrees becomes net plus VAT, in both currencies",
         {line(1, "23", "5.00", "1.10", "6.10", "1", "0.2", "9"),
          line(2, "23", "5.01", "1.10", "6.10", "1", "0.3", "9")},
         kNoLines,
         "10.01", "2.2",  "12.21", "2.5",  true},
        {"a correction subtracts the lines before",
         {line(1, "23", "10", "2.3", "12.3")},
         {line(1, "23", "4", "0.92", "4.92")},
         "6",     "1.38", "7.38",  "0",    true},
        {"an amount too large to hold is left out and reported",
         {line(1, "23", "10", "2.3", "12.3"), line(2, "23", "#")},
         kNoLines,
         "10",    "2.3",  "12.3",  "0",    false},
    };
    // clang-format on
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // The dictionary is empty on purpose: these lines carry code "23" and still succeed, so
        // this mode must not depend on a rate lookup.
        const DocumentTotals t = SumujWartosc(k.after, k.before, VatRates(), {false, true});
        EXPECT_EQ(t.totals.net, c(k.net));
        EXPECT_EQ(t.totals.vat, c(k.vat));
        EXPECT_EQ(t.totals.gross, c(k.gross));
        EXPECT_EQ(t.totals.grossCurrency, c(k.grossWal));
        EXPECT_EQ(t.success(), k.success);
    }
}
