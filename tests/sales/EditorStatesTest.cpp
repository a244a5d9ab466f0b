// The lines and remarks a kind leaves, the controls the payment form, a correction's link and the
// tab shown leave usable.
#include "sales/EditorStates.h"

#include <gtest/gtest.h>

using namespace sales;

TEST(EditorStates, ACorrectionKeepsPairedLinesAndAsksForItsReason)
{
    // An empty remarksAfter means the remarks are left as they are, which is not the same as
    // setting them to an empty text.
    struct Case {
        bool correction;
        int lineRows, beforeRows;
        const char *remarks;
        bool clearLines, clearBefore;
        std::optional<QString> remarksAfter;
    };
    // A correction needs as many rows after as before: 4 and 4 stay, 4 and 2 can't be paired and
    // both grids are cleared. A plain kind drops the lines before even at 2 and 2, and keeps its
    // own.
    const Case cases[] = {
        {true, 4, 4, "", false, false, QString("Powód korekty:")},
        {true, 4, 2, "zwrot towaru", true, true, std::nullopt},
        {false, 4, 2, "", false, true, std::nullopt},
        {false, 2, 2, "uwaga", false, true, std::nullopt},
    };
    for (const Case &c : cases) {
        const KindChange change = kindChange(c.correction, c.lineRows, c.beforeRows, c.remarks);
        EXPECT_EQ(change.clearLines, c.clearLines) << c.correction << c.lineRows << c.beforeRows;
        EXPECT_EQ(change.clearLinesBefore, c.clearBefore) << c.correction << c.lineRows << c.beforeRows;
        EXPECT_EQ(change.remarks, c.remarksAfter) << c.correction << c.remarks;
    }
}

TEST(EditorStates, ThePaymentFormDecidesTheTermAndAutoKpOnlyWithACashBook)
{
    // autoKP has three outcomes: tick, untick, or no value, which leaves the user's tick alone.
    struct Case {
        bool noTerm;
        bool settles;
        bool cashBook;
        bool termEnabled;
        std::optional<bool> autoKP;
    };
    // The term follows noTerm alone. The tick copies "settles" only where there is a cash book, so
    // the last two rows give no value although the form settles.
    const Case cases[] = {
        {false, false, true, true, false},
        {true, true, true, false, true},
        {true, true, false, false, std::nullopt},
        {false, true, false, true, std::nullopt},
    };
    for (const Case &c : cases) {
        const PaymentFormState state = paymentFormState(c.noTerm, c.settles, c.cashBook);
        EXPECT_EQ(state.termEnabled, c.termEnabled);
        EXPECT_EQ(state.autoKP, c.autoKP) << c.noTerm << c.settles << c.cashBook;
    }
}

TEST(EditorStates, ALinkedCorrectionLocksItsLinesBeforeAndTakesNoNewLine)
{
    // No value in "editable" means the function does not decide, as for the lines before of a
    // correction that is not linked.
    struct Case {
        bool correction;
        bool linked;
        bool beforeTab;
        bool newLine;
        bool add;
        std::optional<bool> editable;
    };
    const Case cases[] = {
        {false, false, false, true, true, true},
        {true, false, true, true, true, std::nullopt},
        {true, true, false, false, true, true},
        {true, true, true, false, false, false},
    };
    for (const Case &c : cases) {
        const LineDialogButtons buttons = lineDialogButtons(c.correction, c.linked, c.beforeTab);
        EXPECT_EQ(buttons.newLine, c.newLine);
        EXPECT_EQ(buttons.product, c.newLine);
        EXPECT_EQ(buttons.add, c.add);
        // The tab comes before the link here, the other way round from lineDialogButtons; both are
        // bool, so a swap would compile.
        EXPECT_EQ(lineEditable(c.beforeTab, c.linked), c.editable) << c.correction << c.linked << c.beforeTab;
    }
}
