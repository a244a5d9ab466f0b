// The numbering continuity question asked when a stored sales document is saved again.
#include "NumberingFixture.h"

#include "registers/NumberingContinuity.h"

namespace {

// Both texts stop right before the number, so a case can append the number it expects, or leave it
// off when only the kind of question matters.
const QString kContinuity =
    QStringLiteral("Uwaga! Doszło do utraty ciągłości numeracji dokumentów w rejestrze za lub przed numerem: ");
const QString kChronology = QStringLiteral(
    "Uwaga! Po zapisie dokumentu dojdzie do utraty chronologii numeracji dokumentów (porządek numerów nie będzie "
    "zgodny z porządkiem dat dokumentów) za lub przed numerem: ");

// One save attempt: what the month holds, which number is being saved, and what the user is asked
// and answers.
struct ContinuityCase {
    const char *name;
    QStringList month; // the numbers of March 2024 after the save
    // It need not be among the month's numbers: 3/03 is missing from its month in the chronology
    // cases, and 9/03 in the case with two jumps.
    QString saved;
    std::optional<ui::Answer> answer; // none: no question expected
    // Matched as a prefix of the text shown, so it may be the whole question or just its
    // beginning.
    QString question;
    // The return value expected from the check: true stops the save. Yes gives false, while No and
    // Cancel both give true.
    bool refused;
};

class ContinuityTest : public NumberingFixture {};

} // namespace

// The number named is the one before the gap. With 1, 2, 5, 6 the step from 2 to 5 is the first
// that is not one, so 2/03 is reported. With 1, 2, 4, 5 and 3/03 being saved, the missing number
// is the saved one, and the chronology question replaces the continuity one.
TEST_F(ContinuityTest, FirstJumpInTheMonthIsReported)
{
    // clang-format off
    const ContinuityCase cases[] = {
        {"numbers run one by one",             {"1/03", "2/03", "3/03", "4/03"}, "4/03",    std::nullopt,
         "", false},
        {"document moved out of its month",    {"1/03", "2/03", "4/03", "5/03"}, "3/03",    ui::Answer::Yes,
         kChronology + "2/03. Sprawdź czy miesiąc daty zapisywanego dokumentu jest zgodny z miesiącami dat "
                       "sąsiednich dokumentów. Zaleca się zrezygnować z zapisu dokumentu. Zapisać dokument?", false},
        {"chronology refused",                 {"1/03", "2/03", "4/03", "5/03"}, "3/03",    ui::Answer::No,
         kChronology, true},
        {"a hole already there",               {"1/03", "2/03", "5/03", "6/03"}, "6/03",    ui::Answer::Cancel,
         kContinuity + "2/03. Sprawdź czy daty sąsiednich dokumentów są z tego samego miesiąca. Zapisać dokument?",
         true},
        {"a hole accepted",                    {"1/03", "2/03", "5/03", "6/03"}, "6/03",    ui::Answer::Yes,
         kContinuity, false},
        {"only the first jump counts",         {"1/03", "3/03", "7/03"},         "9/03",    ui::Answer::No,
         kContinuity + "1/03", true},
        {"a repeated leading value is a jump", {"5/2024", "5A/2024"},            "5A/2024", ui::Answer::No,
         kContinuity + "5", true},
        {"a single document",                  {"1/03"},                         "1/03",    std::nullopt,
         "", false},
        {"no document",                        {},                               "1/03",    std::nullopt,
         "", false},
    };
    // clang-format on
    int reg = 0;
    for (const ContinuityCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The key of the previous register names the next one, which keeps the names distinct.
        // addRegister looks the new key up by name, so a repeated name could return another case's
        // register.
        reg = addRegister("swrsp", QStringLiteral("Rejestr %1").arg(reg + 1), {"Numer/Miesiąc"});
        for (const QString &number : c.month)
            addSales(reg, number, {2024, 3, 10});
        // A script for this case alone, so the number of questions counted below starts from zero.
        ui::Script told;
        if (c.answer)
            told.answer(*c.answer);
        EXPECT_EQ(registers::CiagloscNumeracji("fadok", "indrsp", reg, "3", 2024, true, c.saved), c.refused);
        // ASSERT rather than EXPECT, because front() below must not run on an empty list.
        ASSERT_EQ(told.asked().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            const ui::Request &asked = told.asked().front();
            EXPECT_TRUE(asked.text.startsWith(c.question)) << asked.text.toStdString();
            EXPECT_EQ(asked.buttons, ui::Buttons::YesNoCancel);
            EXPECT_EQ(asked.defaultButton, ui::Answer::No);
            // Besides the wording, the icon tells the two questions apart: the chronology one has
            // none.
            EXPECT_EQ(asked.icon, c.question.startsWith(kChronology) ? ui::Icon::None : ui::Icon::Question);
        }
    }
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(ContinuityTest, NewDocumentsAndBadArguments)
{
    const qint32 reg = addRegister("swrsp", "Sprzedaż", {"Numer"});
    addSales(reg, "1", {2024, 3, 1});
    // The gap between 1 and 5 lies in March, so the call with month 0 shows that no period is
    // searched for a new document.
    addSales(reg, "5", {2024, 3, 2});
    // A new document: month 0 and year 0, nothing asked.
    EXPECT_FALSE(registers::CiagloscNumeracji("fadok", "indrsp", reg, "0", 0, false, "6"));
    // A month that is no number, or a table outside the program's set, stops the save.
    EXPECT_TRUE(registers::CiagloscNumeracji("fadok", "indrsp", reg, "marzec", 2024, false, "6"));
    // The key column indrza belongs to purchases and does not go with fadok, although each name is
    // valid by itself.
    EXPECT_TRUE(registers::CiagloscNumeracji("fadok", "indrza", reg, "3", 2024, false, "6"));
    // Exactly two reports: one for each refused call and none for the new document.
    EXPECT_EQ(errors.procedures(), (QStringList{"CiagloscNumeracji", "CiagloscNumeracji"}));
    EXPECT_TRUE(script.asked().empty());
}
