// The editor's lines as values: what a grid shows of one, their places and numbers, and the prices
// again at a new exchange rate.
#include "sales/SalesLayout.h"
#include "sales/SalesLines.h"
#include "sales/Totals.h"

#include <gtest/gtest.h>

#include <limits>

using namespace sales;
using num::Currency;

namespace {

// The parse result is dereferenced without a test, so pass only text that parses, with a dot
// before the decimals.
Amount money(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// Looks a cell up by its column caption. "(none)" keeps a column that is missing apart from one
// that is blank.
QString shown(const SalesLine &line, const QString &caption)
{
    for (const auto &[header, text] : lineCells(line))
        if (header == caption)
            return text;
    return QStringLiteral("(none)");
}

SalesLine named(const char *name)
{
    SalesLine line;
    line.name = name;
    return line;
}

// Joins number and name, so that one comparison covers both the order of the lines and their
// numbering.
QStringList numbered(const SalesLines &lines)
{
    QStringList texts;
    for (const SalesLine &line : lines)
        texts << QString::number(line.lp) + " " + line.name;
    return texts;
}

} // namespace

TEST(SalesLines, TheGridShowsEveryAmountAsTheLineHoldsIt)
{
    const struct {
        const char *what;
        Amount amount;
        const char *text;
    } cases[] = {
        {"no amount", Amount(), ""},
        {"to the grosz", money("12.3"), "12,30"},
        {"four decimals kept", money("12.3456"), "12,3456"},
        {"thousands grouped", money("-1234567.89"), "-1 234 567,89"},
        {"too large to hold", Amount::overflow(), "#"},
    };
    for (const auto &c : cases) {
        SalesLine line;
        line.netValue = c.amount;
        EXPECT_EQ(shown(line, kol::WartNetto), c.text) << c.what;
    }
    // A default line holds 0 in its number, product key and quantity, and the grid leaves such
    // cells empty instead of showing 0.
    SalesLine line;
    EXPECT_EQ(shown(line, kol::Lp), "") << "no number shows blank";
    EXPECT_EQ(shown(line, kol::Indpro), "");
    EXPECT_EQ(shown(line, kol::Ilosc), "");
    line.lp = 3;
    line.indpro = 17;
    line.quantity = 1.5;
    EXPECT_EQ(shown(line, kol::Lp), "3");
    EXPECT_EQ(shown(line, kol::Indpro), "17");
    EXPECT_EQ(shown(line, kol::Ilosc), "1,5");
    EXPECT_EQ(lineCells(line).size(), 19) << "every column of the grid";
    // Halves tell the rounding rule apart: rounding to the even digit would give 0.12 here.
    EXPECT_EQ(toGrosz(money("0.125")), money("0.13")) << "a half away from zero";
    EXPECT_EQ(toGrosz(money("-0.125")), money("-0.13"));
}

TEST(SalesLines, ANewLineIsNumberedByItsPlaceAndARemovedOneRenumbersTheRest)
{
    SalesLines lines;
    for (const char *name : {"a", "b", "c"})
        appendLine(lines, named(name));
    EXPECT_EQ(numbered(lines), (QStringList{"1 a", "2 b", "3 c"}));
    // The return value reports a real change: putting back an equal line or naming a row past the
    // end gives false.
    EXPECT_FALSE(replaceLine(lines, 1, lines[1])) << "the same line is no change";
    EXPECT_FALSE(replaceLine(lines, 7, named("x"))) << "no line there";
    SalesLine changed = lines[1];
    changed.name = "B";
    EXPECT_TRUE(replaceLine(lines, 1, changed));
    // Taking out the first line moves "B" from number 2 to 1 and "c" from 3 to 2.
    removeLine(lines, 0);
    EXPECT_EQ(numbered(lines), (QStringList{"1 B", "2 c"}));
    // A row past the end is ignored, so both remaining lines stay.
    removeLine(lines, 5);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(topRowShowingLast(4), std::nullopt);
    EXPECT_EQ(topRowShowingLast(5), 2);
}

// The arithmetic of one line is LineValues'; here what the lines keep of it.
TEST(SalesLines, RepricedLinesKeepTheirValuesToTheGroszAndALineThatCannotBePricedAsItWas)
{
    VatRates rates;
    rates.add("23", Currency::fromUnits(23));
    rates.add("0", Currency());
    // The net price of 400 is there to be overwritten: the new price comes from the currency price
    // and the rate.
    SalesLine euro;
    euro.vatCode = "23";
    euro.quantity = 3;
    euro.netPrice = money("400");
    euro.currencyPrice = money("33.33");
    SalesLine unknownRate = euro;
    unknownRate.vatCode = "XX";
    SalesLine tooLarge = euro;
    // 1e14 x 144.0223 is about 1.44e16, while a 64-bit count of ten-thousandths ends near 9.22e14.
    tooLarge.quantity = 1e14;
    SalesLines lines{euro, unknownRate, tooLarge};

    EXPECT_EQ(repriceLines(lines, money("4.3211"), {false, true}, rates), 1);
    EXPECT_EQ(lines[0].netPrice, money("144.0223")) << "4.3211 x 33.33";
    // The price is rounded to four decimals first: 3 x 144.0223 = 432.0669.
    EXPECT_EQ(lines[0].netValue, money("432.07")) << "432.0669 to the grosz";
    EXPECT_EQ(lines[0].vat, money("99.38"));
    // Gross comes from the unrounded value: 432.0669 x 1.23 = 531.4423. Adding the rounded net and
    // VAT would give 531.45.
    EXPECT_EQ(lines[0].grossValue, money("531.44"));
    EXPECT_EQ(lines[0].netCurrency, money("99.99"));
    // Whole lines are compared, so a line that cannot be priced must keep its old net price of 400
    // too, not just its totals.
    EXPECT_EQ(lines[1], unknownRate);
    EXPECT_EQ(lines[2], tooLarge);
}
