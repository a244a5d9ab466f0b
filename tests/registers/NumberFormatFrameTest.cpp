// The "Postać numeru" group: templates joined from the part boxes and split back into them.
#include "registers/NumberFormatFrame.h"

#include <gtest/gtest.h>

namespace {

// A null string. The checks compare through describe(), where null and empty look the same, so
// either may come back from a box.
const QString kNone; // "(brak)"

// The state of the group without its first box, which is disabled and holds the counter part. The
// parts are the values behind the list, such as "/Miesiąc" with its slash, not the displayed
// "Miesiąc".
struct Controls {
    QString part2;
    QString part3;
    QString text;
};

class NumberFormatFrameTest : public ::testing::Test {
protected:
    // Sets all three controls, so nothing of the preceding case in a loop is left in the group.
    void show(const Controls &controls)
    {
        frame.cmbNumS2->setValue(controls.part2);
        // "(brak)" is item 0. Choosing it by index makes sure the box stands on that row when the
        // part is empty.
        if (controls.part2.isEmpty())
            frame.cmbNumS2->setListIndex(0);
        frame.cmbNumS3->setValue(controls.part3);
        if (controls.part3.isEmpty())
            frame.cmbNumS3->setListIndex(0);
        frame.txtNumPo->setText(controls.text);
    }
    QString joined()
    {
        return registers::NumerSzablonZloz(frame.cmbNumS1, frame.cmbNumS2, frame.cmbNumS3, frame.txtNumPo);
    }
    void split(const QString &numberTemplate)
    {
        // The first box is not passed: a template's leading "Numer" has no choice to restore.
        registers::NumerSzablonRozloz(numberTemplate, frame.cmbNumS2, frame.cmbNumS3, frame.txtNumPo);
    }
    Controls shown() const
    {
        return {frame.cmbNumS2->Value().toString(), frame.cmbNumS3->Value().toString(), frame.txtNumPo->text()};
    }
    // Serves both as the failure text and as the way two Controls are compared, since the struct
    // has no equality operator.
    static std::string describe(const Controls &c)
    {
        return (c.part2 + " | " + c.part3 + " | " + c.text).toStdString();
    }

    // Built anew for each test, but shared by the cases inside one test.
    registers::NumberFormatFrame frame;
};

} // namespace

TEST_F(NumberFormatFrameTest, GroupAsTheDialogsAndTheWizardsStartIt)
{
    EXPECT_EQ(frame.title(), "Postać numeru");
    EXPECT_EQ(frame.cmbNumS1->Text(), "Numer");
    EXPECT_FALSE(frame.cmbNumS1->isEnabled());
    EXPECT_EQ(frame.txtNumPo->maxLength(), 5);
    const QStringList items{"(brak)", "Miesiąc", "Rok [2]", "Rok [4]"};
    for (controls::OrvCombo *combo : {frame.cmbNumS2, frame.cmbNumS3}) {
        QStringList texts;
        for (int i = 0; i < combo->ListCount(); ++i)
            texts << combo->itemText(i);
        EXPECT_EQ(texts, items);
        // Nothing is selected at the start, which differs from "(brak)" at index 0. Joining still
        // has to give the bare "Numer" below.
        EXPECT_EQ(combo->ListIndex(), -1);
    }
    EXPECT_EQ(joined(), "Numer");

    // With true as the second argument the group starts with month and two-digit year already
    // chosen.
    registers::NumberFormatFrame wizard(nullptr, true);
    EXPECT_EQ(wizard.numberTemplate(), "Numer/Miesiąc/Rok[2]");
}

TEST_F(NumberFormatFrameTest, JoiningTheControls)
{
    // Slashes at the edges of the text are dropped and a single one is put in front: "/AB", "AB/"
    // and "//AB" all end up as "/AB".
    const std::pair<Controls, QString> cases[] = {
        {{"/Miesiąc", "/Rok[4]", "FV"}, "Numer/Miesiąc/Rok[4]/FV"},
        {{kNone, "/Rok[2]", ""}, "Numer/Rok[2]"},
        {{kNone, kNone, ""}, "Numer"},
        {{"/Miesiąc", kNone, "/AB"}, "Numer/Miesiąc/AB"},
        {{"/Miesiąc", kNone, "AB/"}, "Numer/Miesiąc/AB"},
        {{kNone, kNone, "//AB"}, "Numer/AB"},
        // A slash inside the text would be lost on the next split: it is left out at once.
        {{"/Rok[4]", kNone, "A/B"}, "Numer/Rok[4]/AB"},
    };
    for (const auto &[controls, expected] : cases) {
        show(controls);
        EXPECT_EQ(joined(), expected) << describe(controls);
    }
    // Without the first box the result still begins with the counter part.
    EXPECT_EQ(registers::NumerSzablonZloz(nullptr, frame.cmbNumS2, frame.cmbNumS3, frame.txtNumPo), "Numer");
}

// Parts are recognised by their content, not their position: "FV" right after the counter goes to
// the text box and leaves both part boxes at "(brak)". The text box takes one part only, so
// "AB/CD" comes back as "AB".
TEST_F(NumberFormatFrameTest, SplittingATemplateSetsEveryControl)
{
    // Each template is split after the one before it: nothing of an earlier register's template stays.
    const std::pair<QString, Controls> cases[] = {
        {"Numer/Miesiąc/Rok[4]/FV", {"/Miesiąc", "/Rok[4]", "FV"}},
        {"Numer/Miesiąc/Rok[4]", {"/Miesiąc", "/Rok[4]", ""}},
        {"Numer/Rok[2]", {"/Rok[2]", kNone, ""}},
        {"Numer/FV", {kNone, kNone, "FV"}},
        {"Numer", {kNone, kNone, ""}},
        {"Numer/Rok[4]/Miesiąc", {"/Rok[4]", "/Miesiąc", ""}},
        {"Numer/Rok[2]/AB/CD", {"/Rok[2]", kNone, "AB"}},
    };
    for (const auto &[numberTemplate, expected] : cases) {
        split(numberTemplate);
        const Controls got = shown();
        EXPECT_EQ(describe(got), describe(expected)) << numberTemplate.toStdString();
    }
    // An empty template changes nothing.
    split("Numer/Miesiąc/Rok[4]/FV");
    split("");
    EXPECT_EQ(describe(shown()), describe({"/Miesiąc", "/Rok[4]", "FV"}));
}

// Runs 4 x 4 x 3 = 48 combinations, including the same part chosen twice.
TEST_F(NumberFormatFrameTest, EveryTemplateOfTheGroupSurvivesSplitAndJoin)
{
    const QStringList parts{kNone, "/Miesiąc", "/Rok[2]", "/Rok[4]"};
    for (const QString &part2 : parts) {
        for (const QString &part3 : parts) {
            for (const QString &text : {QString(), QStringLiteral("FV"), QStringLiteral("A/B")}) {
                show({part2, part3, text});
                const QString numberTemplate = joined();
                split(numberTemplate);
                // Templates are compared, not controls, because the controls may rightly differ. A
                // lone month in the second part box comes back in the first one, and "A/B" comes
                // back as "AB"; both join to the same template again.
                EXPECT_EQ(joined(), numberTemplate) << describe({part2, part3, text});
            }
        }
    }
}
