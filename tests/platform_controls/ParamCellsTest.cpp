// The parameter grid's editors: each kind of cell takes its start value (also as remembered text),
// and gives back its value and the text it shows.
#include "ControlsFixture.h"

#include "platform/controls/OrvParam.h"
#include "platform/controls/ValueBoxes.h"

#include <QDate>
#include <QLineEdit>

using namespace controls;

using ParamCellsTest = ControlsFixture;

// Rows count from 1 in the order of the AddParam() calls, and setRow() picks the one that Value(),
// Text() and Caption() answer for; hence expected[row - 1] in the loop.
TEST_F(ParamCellsTest, EachCellReadsBackItsValueAndText)
{
    OrvParam grid;
    grid.setDatabase(base);
    grid.AddParam("Rodzaj", "WHERE", "COMBO", "RA", "TEXT", 0, "dok.kod", "SELECT kod, nazwa FROM rodzaje", "...");
    grid.AddParam("Od daty", "WHERE", "DATE", "05.03.2024", "DATE", 0, "dok.data", {});
    grid.AddParam("Przesunięcie", "PARAM", "NUMBER", "12,5", "NUMER", 0, {}, {});
    grid.AddParam("Identyfikator", "rapFADOK1", "TEXT", "A-1", {}, 20, {}, {});
    grid.AddParam("Kontrahent", "WHERE", "CLICK", QVariant(), "NUMBER", 0, "dok.indkon", {});
    grid.AddParam("Kod", "WHERE", "COMBO", QVariant(), "TEXT", 0, {}, "SELECT kod FROM rodzaje ORDER BY nr", "...");
    ASSERT_EQ(grid.paramCount(), 6);

    struct Expected {
        QVariant value;
        QString text;
    };
    // Start values given as texts come back typed: "05.03.2024" is read day first as 5 March, and
    // "12,5" with its decimal comma as 12.5. Without a value the button cell shows nothing, while
    // the list shows its all-values entry.
    const Expected expected[] = {{"RA", "Rachunek"}, {QDate(2024, 3, 5), {}}, {12.5, "12,5"},
                                 {"A-1", "A-1"},     {QVariant(), ""},        {QVariant(), "..."}};
    for (int row = 1; row <= 6; ++row) {
        grid.setRow(row);
        SCOPED_TRACE(grid.Caption().toStdString());
        EXPECT_EQ(grid.Value(), expected[row - 1].value);
        // The date's expected text is left blank in the table; after the loop it is only checked
        // not to be empty.
        if (row != 2) {
            EXPECT_EQ(grid.Text(), expected[row - 1].text);
        }
    }
    grid.setRow(2);
    EXPECT_FALSE(grid.Text().isEmpty()) << "a date shows as a date";
    EXPECT_EQ(grid.gridIntOf(4), 20);

    // A one-column list shows its keys; the all-values entry has no value.
    grid.setRow(6);
    grid.setValue("KO");
    EXPECT_EQ(grid.Text(), "KO");
    grid.setValue(QVariant());
    EXPECT_TRUE(grid.Value().isNull());
    EXPECT_EQ(grid.Text(), "...");
}

TEST_F(ParamCellsTest, ButtonCellsAskTheirHandlerAndTakeWhatItWrites)
{
    OrvParam grid;
    grid.setDatabase(base);
    grid.AddParam("Rejestr", "WHERE", "COMBO", 2, "NUMBER", 0, {}, "SELECT nr, nazwa FROM rodzaje", "...");
    grid.AddParam("Kontrahent", "WHERE", "CLICK", QVariant(), "NUMBER", 0, "dok.indkon", {});
    SignalCount changes(&grid, &OrvParam::ValueChanged);
    QList<int> clicks;
    // The grid makes the clicked row current before it raises ButtonClick, so what the handler
    // writes with setValueText() lands in the clicked cell, although row 1 was current before the
    // click.
    QObject::connect(&grid, &OrvParam::ButtonClick, &grid, [&grid, &clicks](int row) {
        clicks << row;
        EXPECT_EQ(grid.Row(), row);
        EXPECT_EQ(grid.Caption(), "Kontrahent");
        grid.setValueText(17, "Firma Kowalski");
    });

    // Cell widgets are indexed from 0 while Row() counts from 1, so (1, 1) is the value cell of
    // row 2.
    auto *cell = qobject_cast<OrvClick *>(grid.cellWidget(1, 1));
    ASSERT_NE(cell, nullptr);
    grid.setRow(1);
    cell->button()->click();
    EXPECT_EQ(clicks, QList<int>{2});
    EXPECT_EQ(grid.Value(), 17);
    EXPECT_EQ(grid.Text(), "Firma Kowalski");
    // Value and text written together make a single change.
    EXPECT_EQ(changes.count(), 1);

    // The first row must be untouched by the handler's write.
    grid.setRow(1);
    EXPECT_EQ(grid.Value().toDouble(), 2.0);
    EXPECT_EQ(grid.Text(), "Rachunek");

    grid.clearParams();
    EXPECT_EQ(grid.paramCount(), 0);
    // Row 0 means that no parameter is current, and the value is then null.
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_TRUE(grid.Value().isNull());
}
