// Remembered parameter values: read by the row's type when the grid is filled, written back as
// text on request, under one registry key per print dialog caption.
#include "ReportsFixture.h"

#include "platform/controls/ListControls.h"
#include "platform/controls/OrvParam.h"

#include <QDate>

using reports::RepParamRow;
using reports::RepStan;

namespace {

// Builds one parameter row from plain literals. The caption matters most, as the tests look up the
// stored value under it.
RepParamRow row(const char *caption, const char *editor, const char *dataType, bool remember,
                const QVariant &value = {}, const char *list = "")
{
    RepParamRow made;
    // Remember is a number here, with -1 for a remembered row and 0 for one that is not.
    made.Remember = remember ? -1 : 0;
    made.Caption = QString::fromUtf8(caption);
    made.Clause = "WHERE";
    made.Editor = editor;
    made.DataType = dataType;
    made.Value = value;
    made.ListSource = list;
    made.AllValuesText = "...";
    return made;
}

// Works on two objects that must stay in step: the run's parameter rows, reached through
// RepStan(), and the grid that shows and edits them. Values set in the grid are checked in the
// rows after a save or RepParamGet.
class RememberTest : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        grid.setDatabase(base());
    }
    // The order of these calls fixes the positions 1 to 5 that the tests use, both in valueOf()
    // and in grid.setRow(). A row inserted in the middle would shift the later ones.
    void addRows()
    {
        reports::RepParamAdd(row("Kwota", "NUMBER", "NUMBER", true, 7));
        // List entries are value;text pairs separated by a bar. The value 12,5 is there so that a
        // text which looks like a number can be matched as text and shown as its description.
        reports::RepParamAdd(row("Opis", "COMBO", "TEXT", true, "Nie", "LIST Nie;Nie|Tak;Tak|12,5;Dwanaście i pół"));
        reports::RepParamAdd(row("Grupa", "COMBO", "NUMBER", true, 3, "LIST 3;Trzecia|4;Czwarta"));
        reports::RepParamAdd(row("Stały", "COMBO", "TEXT", false, "Tak", "LIST Nie;Nie|Tak;Tak"));
        reports::RepParamAdd(row("Od daty", "DATE", "DATE", true));
    }
    QVariant valueOf(int position) { return RepStan().param(position)->Value; }

    controls::OrvParam grid;
    const QString caption = QStringLiteral("Raport - Sprzedaż wg dokumentów");
};

} // namespace

TEST_F(RememberTest, TextsLoadByTheRowsTypeAndEmptyOnesKeepTheDefault)
{
    // The same text goes to a number row, a text row and a row that is not remembered, so the
    // different results below come only from the row's type and its Remember flag.
    for (const char *name : {"Kwota", "Opis", "Stały"})
        shell::RepReportKeySave(caption, QString::fromUtf8(name), "12,5");
    shell::RepReportKeySave(caption, "Grupa", "");
    addRows();
    reports::RepParamLoad(grid, caption);

    EXPECT_EQ(valueOf(1), 12.5) << "a decimal comma in a number row";
    EXPECT_EQ(valueOf(2), "12,5") << "a text row keeps the text";
    EXPECT_EQ(valueOf(3), 3) << "an empty text keeps the default";
    EXPECT_EQ(valueOf(4), "Tak") << "a row not remembered starts at its default";
    EXPECT_TRUE(valueOf(5).isNull());
    EXPECT_TRUE(stored(caption, "Od daty")) << "reading under an existing key stores the empty value";
    EXPECT_EQ(storedText(caption, "Od daty"), "");

    // The grid shows what was loaded.
    reports::RepParamGet(grid);
    EXPECT_EQ(valueOf(1), 12.5);
    EXPECT_EQ(RepStan().param(2)->Text, "Dwanaście i pół");
    // Compared as a number, so the check does not depend on which variant type the grid hands back
    // for a numeric list entry.
    EXPECT_EQ(valueOf(3).toDouble(), 3.0);
    EXPECT_EQ(RepStan().param(3)->Text, "Trzecia");
    EXPECT_EQ(grid.Row(), 0);

    // A remembered text that is no number reads as 0.
    controls::OrvList list;
    // The rows of the first part are cleared before addRows() runs again, so that position 1 is
    // once more the freshly loaded Kwota row.
    reports::RepTemplatesClear(list, grid);
    shell::RepReportKeySave(caption, "Kwota", "abc");
    addRows();
    reports::RepParamLoad(grid, caption);
    EXPECT_EQ(valueOf(1), 0.0);
}

TEST_F(RememberTest, SavingWritesTheRememberedRowsAsTextAndKeysAppearOnlyBySaving)
{
    addRows();
    // No key exists for this caption yet, unlike in the test above, where one was made by saving
    // before the load.
    reports::RepParamLoad(grid, caption);
    EXPECT_FALSE(reg::RegKeyExists(reportKey(caption))) << "loading never creates the key";

    // Grid rows are counted from 1 like the parameters. Row 2 is left alone on purpose of the
    // checks below: its default Nie must be saved although nobody edited it.
    grid.setRow(1);
    grid.setValue(1234.5);
    grid.setRow(3);
    grid.setValue(QVariant()); // the all-values entry
    grid.setRow(4);
    grid.setValue("Nie");
    grid.setRow(5);
    grid.setValue(QDate(2024, 3, 5));
    reports::RepParamSave(caption, grid);

    // The saved texts are in local form: 1234.5 gets a decimal comma and the date 2024-03-05
    // becomes 05.03.2024.
    EXPECT_EQ(storedText(caption, "Kwota"), "1234,5");
    EXPECT_EQ(storedText(caption, "Opis"), "Nie");
    EXPECT_TRUE(stored(caption, "Grupa"));
    EXPECT_EQ(storedText(caption, "Grupa"), "") << "no value is stored as the empty text";
    EXPECT_FALSE(stored(caption, "Stały"));
    EXPECT_EQ(storedText(caption, "Od daty"), "05.03.2024");
    EXPECT_EQ(valueOf(4), "Nie") << "the value chosen is read back";
    EXPECT_EQ(grid.Row(), 0);

    // What was saved is where the next dialog of that caption starts, the date too.
    reports::RepParamsClear();
    // Both the parameter rows and the grid are emptied, so the values found after the reload can
    // only come from the registry or from the defaults in addRows().
    grid.clearParams();
    addRows();
    reports::RepParamLoad(grid, caption);
    reports::RepParamGet(grid);
    EXPECT_EQ(valueOf(1), 1234.5);
    EXPECT_EQ(valueOf(3).toDouble(), 3.0) << "the saved empty text gives way to the default";
    EXPECT_EQ(valueOf(5), QDate(2024, 3, 5));
}

// Two templates loaded under one caption share a registry key. The contractor group is row 5 in
// the first and row 4 in the second, so its value has to be found by the row's caption and not by
// its position.
TEST_F(RememberTest, MasksOfTheSameCaptionShareTheirValues)
{
    execute("INSERT INTO swgko (Nazwa) VALUES ('Hurt')");
    const QVariant group = value("SELECT Indgko FROM swgko");
    const qint32 sales = addSalesRegister("Sprzedaż krajowa");
    shell::PrgStan().SpRejestr.Indrsp = sales;
    controls::OrvList list;
    reports::PrintRequest request;
    request.Caption = QStringLiteral("Raport - Sumaryczny wg kontrahentów");
    request.MasSzab = "GRKON";
    reports::RepTemplatesLoad(request, list, grid);
    grid.setRow(5);
    ASSERT_EQ(grid.Caption(), "Grupa kontrahentów");
    grid.setValue(group);
    // The register row is set to no value before saving. An empty value would still be stored for
    // a remembered row, so finding nothing under Rejestr shows that the row was skipped.
    grid.setRow(1);
    grid.setValue(QVariant());
    reports::RepParamSave(request.Caption, grid);
    EXPECT_FALSE(stored(request.Caption, "Rejestr")) << "the register is never remembered";

    reports::RepTemplatesClear(list, grid);
    request.MasSzab = "ZGKON";
    reports::RepTemplatesLoad(request, list, grid);
    ASSERT_EQ(RepStan().param(4)->Caption, "Grupa kontrahentów");
    // The saved text is read back into a number row, hence the comparison with the key converted
    // to double.
    EXPECT_EQ(RepStan().param(4)->Value, group.toDouble());
    reports::RepParamGet(grid);
    // The text comes from the grid, which turns the remembered key back into the group's name.
    EXPECT_EQ(RepStan().param(4)->Text, "Hurt");
}
