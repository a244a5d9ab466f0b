// The editor's rules that need no window: the layout of every case, the grid's arithmetic and the
// payment terms.
#include "purchases/EditorLayout.h"
#include "purchases/PaymentTerms.h"
#include "purchases/RateGrid.h"

#include <QDate>

#include <tuple>

#include <gtest/gtest.h>

namespace {

using namespace purchases;
using num::Currency;

// Checks the editor's calculations as plain functions, most of them through tables of cases, with
// no window or database. A register's settings go into layoutFor, and shrinkNotes then takes
// height out of the layout it returned. The grid tests build rows from typed text with the helpers
// row and amount, pass them through editRow or totalsOf, and compare the results as the text
// cellText shows or as exact Currency values. The payment functions are checked from text to days,
// from days to a due date, and from two dates back to days.
TEST(EditorLayout, EveryCaseGivesItsPlacesAndHeight)
{
    const struct {
        const char *name;
        // After the kind come four flags: payment terms, VAT rates and the two markers. The case
        // names spell out the flags that are set as T, S and M. One M stands for either marker or
        // both, so "T M" sets the third flag and "S M" the fourth.
        LayoutRegister reg;
        // The markers' places are expected even where neither marker is set. Those cases give 7530
        // and 7740, the same as "T S M", so these two figures do not tell whether a marker is in
        // use.
        int totalsLabels, totalsFields, gridTop, notesTop, markerLabels, markerLists, marker1Width, height;
    } cases[] = {
        {"T S M", {"V", true, true, true, true}, 4470, 4695, 2865, 5100, 7530, 7740, 3570, 8800},
        {"T S", {"R", true, true, false, false}, 4470, 4695, 2865, 5100, 7530, 7740, 3570, 8800},
        {"T M", {"V", true, false, true, false}, 2865, 3060, 2865, 3550, 5950, 6160, 3570, 7200},
        {"T", {"V", true, false, false, false}, 2865, 3060, 2865, 3500, 7530, 7740, 3570, 6550},
        {"S M", {"V", false, true, false, true}, 3855, 4080, 2250, 4485, 6915, 7125, 3570, 8150},
        {"S", {"O", false, true, false, false}, 3790, 3985, 2250, 4500, 7530, 7740, 3570, 7500},
        {"M of V", {"V", false, false, true, false}, 2250, 2460, 2865, 2910, 5330, 5540, 3285, 6650},
        {"M of R", {"R", false, false, false, true}, 2250, 2460, 2865, 2910, 5330, 5540, 3285, 6600},
        {"none of V", {"V", false, false, false, false}, 2250, 2460, 2865, 2950, 7530, 7740, 3570, 6000},
        {"none of O", {"O", false, false, false, false}, 2250, 2460, 2865, 2750, 7530, 7740, 3570, 5800},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const EditorLayout layout = layoutFor(c.reg);
        EXPECT_EQ(layout.totalsLabelsTop, c.totalsLabels);
        EXPECT_EQ(layout.totalsFieldsTop, c.totalsFields);
        EXPECT_EQ(layout.gridTop, c.gridTop);
        EXPECT_EQ(layout.notesTop, c.notesTop);
        // The approval keeps a fixed distance below the top of the notes in every case: for "T S
        // M" that is 5100 + 210 = 5310.
        EXPECT_EQ(layout.approvalTop, c.notesTop + 210);
        EXPECT_EQ(layout.markerLabelsTop, c.markerLabels);
        EXPECT_EQ(layout.markerListsTop, c.markerLists);
        EXPECT_EQ(layout.marker1Width, c.marker1Width);
        EXPECT_EQ(layout.windowHeight, c.height);
        // In these cases the payment terms and the grid follow their flags alone, whatever the
        // kind of the register.
        EXPECT_EQ(layout.payment, c.reg.termin);
        EXPECT_EQ(layout.grid, c.reg.StawkiVAT);
    }
}

// The kind and the rates flag decide together. With rates, V still shows its net but no longer
// lets any total be typed, while O keeps all of them typed. R shows no net, and its gross is typed
// with or without rates.
TEST(EditorLayout, KindDecidesShownAndTypedTotalsAndMarkerTwoTakesMarkerOnesColumnAlone)
{
    const struct {
        const char *kind;
        bool rates, saleDate, net, netTyped, grossTyped;
    } cases[] = {
        {"V", false, true, true, true, true},    {"V", true, true, true, false, false},
        {"R", false, false, false, false, true}, {"R", true, false, false, false, true},
        {"O", true, true, true, true, true},
    };
    for (const auto &c : cases) {
        // V and R each stand twice in the table, so the trace needs the rates as well as the kind
        // to tell the cases apart.
        SCOPED_TRACE(std::string(c.kind) + (c.rates ? " with rates" : ""));
        const EditorLayout layout = layoutFor({c.kind, false, c.rates, false, false});
        EXPECT_EQ(layout.saleDate, c.saleDate);
        EXPECT_EQ(layout.netTotal, c.net);
        EXPECT_EQ(layout.netTyped, c.netTyped);
        // VAT has no column of its own in the table because it is typed exactly where the net is.
        EXPECT_EQ(layout.vatTyped, c.netTyped);
        EXPECT_EQ(layout.grossTyped, c.grossTyped);
    }
    // Marker two alone starts at the left edge, at 240; with marker one beside it, it moves right
    // to 4425.
    EXPECT_EQ(layoutFor({"V", true, true, false, true}).marker2Left, 240);
    EXPECT_EQ(layoutFor({"V", true, true, true, true}).marker2Left, 4425);
    EXPECT_EQ(captionFor("V", false), "Dokument zakupu VAT [Nowy]");
    EXPECT_EQ(captionFor("R", true), "Rachunek [Poprawa]");
    // A kind that is none of the known ones still gets a caption, just without a word for the
    // kind.
    EXPECT_EQ(captionFor("X", false), "Dokument zakupu [Nowy]");
    EXPECT_EQ(totalsLabel("Razem Netto", "PLN"), "Razem Netto [PLN]");
}

// A window too tall for its screen takes height from the notes, never beyond their least: what stands
// below them moves up as far, what stands beside or above them stays.
TEST(EditorLayout, TheNotesGiveUpHeightDownToTheirLeast)
{
    const struct {
        // The notes of this layout are 2295 high. Asking for 2000 with a least of 1000 therefore
        // gives 1295. A negative request gives nothing, and a least of 2400, already above the
        // present height, must not make the notes grow.
        int asked, least, given;
    } cases[] = {{300, 1000, 300}, {2000, 1000, 1295}, {0, 1000, 0}, {-50, 1000, 0}, {300, 2400, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked << " asked, " << c.least << " the least");
        const EditorLayout before = layoutFor({"V", true, true, true, true});
        // shrinkNotes changes the layout it is given, so the untouched one is kept for comparison.
        EditorLayout layout = before;
        shrinkNotes(layout, c.asked, c.least);
        EXPECT_EQ(layout.notesHeight, before.notesHeight - c.given);
        EXPECT_EQ(layout.windowHeight, before.windowHeight - c.given);
        EXPECT_EQ(layout.markerLabelsTop, before.markerLabelsTop - c.given);
        EXPECT_EQ(layout.markerListsTop, before.markerListsTop - c.given);
        EXPECT_EQ(std::tuple(layout.notesTop, layout.approvalTop, layout.totalsFieldsTop, layout.gridHeight),
                  std::tuple(before.notesTop, before.approvalTop, before.totalsFieldsTop, before.gridHeight));
    }
}

// An amount as typed ("" for none).
std::optional<Currency> amount(const char *text)
{
    // The empty text has to be caught before amountOf is asked, because amountOf reads blanks as
    // zero, while an empty cell means that there is no amount.
    return text[0] ? amountOf(QString::fromUtf8(text)) : std::nullopt;
}

// A row of the grid: net, VAT, gross as typed, the rate in percent (none: a rate no longer in the
// dictionary).
RateRow row(const char *net, const char *vat, const char *gross, std::optional<Currency> rate)
{
    // The code is "23" in every row, even where the rate is another one or missing; the expected
    // VAT follows from the rate and not from the code.
    return {"23", rate, amount(net), amount(vat), amount(gross), {}};
}

// A row after the user edited one of its cells; its VAT and gross as the grid shows them.
TEST(RateGrid, CellEditComputesVatAndGrossToTheGroszHalvesAwayFromZero)
{
    // Two cases fall on a half: 5% of 0,50 is 0,025 and becomes 0,03, and the same amount below
    // zero becomes -0,03. In the last case 10,125 + 0,81 = 10,935 shows as 10,94.
    const struct {
        const char *name;
        RateRow row;
        // The edited column decides how much is recomputed. After the net, VAT is worked out from
        // the rate and replaces a typed one; after the VAT or the notes, the typed VAT stands and
        // just the gross follows.
        int column;
        // A blank net gives a VAT of zero but an empty gross. Without a rate there is nothing to
        // compute VAT from, so the typed 7,00 stays even when the net is edited.
        const char *vat, *gross;
    } cases[] = {
        {"net at 23", row("100", "", "", Currency::fromUnits(23)), col::Netto, "23,00", "123,00"},
        {"half up", row("0,50", "", "", Currency::fromUnits(5)), col::Netto, "0,03", "0,53"},
        {"half down below zero", row("-0,50", "", "", Currency::fromUnits(5)), col::Netto, "-0,03", "-0,53"},
        {"typed VAT stands", row("100", "22,99", "", Currency::fromUnits(23)), col::KwotaVAT, "22,99", "122,99"},
        {"notes edit recomputes gross", row("100", "22,99", "", Currency::fromUnits(23)), col::Uwagi, "22,99",
         "122,99"},
        {"net typed again", row("100", "22,99", "122,99", Currency::fromUnits(23)), col::Netto, "23,00", "123,00"},
        {"blank net", row("", "23,00", "123,00", Currency::fromUnits(23)), col::Netto, "0,00", ""},
        {"rate 0", row("100", "", "", Currency()), col::Netto, "0,00", "100,00"},
        {"removed rate keeps typed VAT", row("100", "7,00", "", std::nullopt), col::Netto, "7,00", "107,00"},
        {"thousands", row("12345,67", "", "", Currency::fromUnits(8)), col::Netto, "987,65", "13 333,32"},
        {"four decimals typed", row("10,125", "", "", Currency::fromUnits(8)), col::Netto, "0,81", "10,94"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const RateRow edited = editRow(c.row, c.column);
        EXPECT_EQ(cellText(edited.vat), c.vat);
        EXPECT_EQ(cellText(edited.gross), c.gross);
        EXPECT_EQ(edited.net, c.row.net) << "the net stays as typed";
    }
}

TEST(RateGrid, TotalsAreSumsOfNetAndVat)
{
    // The blank row adds nothing, and the row whose rate is gone counts like the others: the net
    // is 100 + 10 + 50 = 160 and the VAT 23 + 0,80 + 1 = 24,80.
    const Totals totals =
        totalsOf({row("100,00", "23,00", "123,00", Currency::fromUnits(23)), row("", "", "", Currency::fromUnits(8)),
                  row("10", "0,80", "", Currency::fromUnits(8)), row("50", "1", "999", std::nullopt)});
    EXPECT_EQ(totals.net, Currency::fromUnits(160));
    EXPECT_EQ(totals.vat, *Currency::parse(u"24,80"));
    // The gross is the summed net plus the summed VAT, 160 + 24,80. The rows' own gross is not
    // used, neither the missing one nor the 999.
    EXPECT_EQ(totals.gross, *Currency::parse(u"184,80"));

    // Text written by amountText must be readable by amountOf, whatever separators it puts into a
    // large amount.
    EXPECT_EQ(amountOf(amountText(*Currency::parse(u"1234567,5"))), *Currency::parse(u"1234567,50"));
    EXPECT_EQ(amountOf("  "), Currency());
    EXPECT_FALSE(amountOf("abc").has_value());
    // One stray character refuses the whole text; the part before it is not taken as 12,3.
    EXPECT_FALSE(amountOf("12,3x").has_value());
    EXPECT_EQ(cellText(std::nullopt), "");
    EXPECT_EQ(cellText(Currency()), "0,00");
}

TEST(PaymentTerms, DaysDueDatesAndTheDaysBack)
{
    const struct {
        // The days are read from the number at the start, after any blank. Text without a number
        // gives 0, a minus sign is kept, and a number far too large is held at 36600.
        const char *text;
        int days;
    } days[] = {{"30 dni", 30}, {"abc", 0}, {"", 0}, {" 14", 14}, {"-3", -3}, {"99999999999999", 36600}};
    for (const auto &c : days)
        EXPECT_EQ(daysOf(QString::fromUtf8(c.text)), c.days) << c.text;

    const QDate march10(2024, 3, 10);
    EXPECT_EQ(dueDateFor(march10, "14"), QDate(2024, 3, 24));
    // Blank terms count as zero days, so the document is due on its own date.
    EXPECT_EQ(dueDateFor(march10, ""), march10);
    EXPECT_EQ(dueDateFor(std::nullopt, "14"), std::nullopt);
    EXPECT_EQ(daysBetween(march10, QDate(2024, 3, 31)), 21);
    // An earlier date gives no days at all rather than a negative count, and so does the same
    // date, where 0 might be expected.
    EXPECT_EQ(daysBetween(march10, QDate(2024, 3, 5)), std::nullopt);
    EXPECT_EQ(daysBetween(march10, march10), std::nullopt);
}

} // namespace
