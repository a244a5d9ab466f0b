#include "ControlsFixture.h"

#include "platform/controls/FlexGrid.h"
#include "platform/controls/OrvGrid.h"
#include "platform/controls/OrvParam.h"

#include <QLineEdit>
#include <QStyle>

using namespace controls;

TEST(FlexGridTest, CellsWidthsAndMovedColumns)
{
    FlexGrid grid;
    grid.setCols(3);
    const QStringList captions{"L.p.", "Nazwa", "Ilość"};
    for (int col = 0; col < 3; ++col) {
        grid.setTextMatrix(0, col, captions[col]);
        grid.setTextMatrix(1, col, QString::number(col));
    }
    grid.setColAlignment(2, 7);
    grid.setColWidth(1, 0);
    EXPECT_TRUE(grid.isColumnHidden(1));
    grid.setColWidth(1, 3000);
    EXPECT_FALSE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.ColWidth(1), 3000);
    EXPECT_EQ(grid.columnWidth(1), 200);

    grid.setColPosition(2, 0); // shifts the others right
    EXPECT_EQ(grid.TextMatrix(0, 0), "Ilość");
    EXPECT_EQ(grid.TextMatrix(0, 1), "L.p.");
    EXPECT_EQ(grid.TextMatrix(1, 2), "1");
    EXPECT_EQ(grid.ColAlignment(0), 7);
    EXPECT_EQ(grid.ColWidth(2), 3000);

    grid.setRows(4);
    grid.setRow(3);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.TextMatrix(3, 0), "");
    grid.setTextMatrix(9, 0, "poza"); // out of the grid: nothing
    EXPECT_EQ(grid.Rows(), 4);
}

// A narrow column widened for its texts shows them as the view lays them out, in fractions of a
// pixel: no row number or amount is cut short ("100..." for 10000) by a width rounded down.
TEST(FlexGridTest, ATextWidensItsColumnToTheLastFractionOfAPixel)
{
    FlexGrid grid;
    grid.setCols(1);
    grid.setColWidth(0, 450);
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    for (const char *text : {"10000", "32766", "99999", "1 234 567,89", "Wartość netto"}) {
        grid.setTextMatrix(1, 0, QString::fromUtf8(text));
        const int room = grid.columnWidth(0) - 2 * margin - 1; // the text's room within the cell
        EXPECT_EQ(QFontMetrics(grid.font()).elidedText(QString::fromUtf8(text), Qt::ElideRight, room).toStdString(),
                  text);
    }
}

// Filled row by row, each row is told to the view once for all its cells: every such notice is
// also an event to a screen reader, so a row told cell by cell costs a screen reader's user one
// event per cell (three, with the alignment and the text). The texts show whole and aligned.
TEST(FlexGridTest, ARowFilledAtOnceIsToldOnceForAllItsCells)
{
    FlexGrid grid;
    grid.setCols(18);
    grid.setColAlignment(2, 7);
    QList<std::pair<QModelIndex, QModelIndex>> told;
    QObject::connect(grid.model(), &QAbstractItemModel::dataChanged, &grid,
                     [&](const QModelIndex &first, const QModelIndex &last) {
                         told << std::pair{first, last};
                     });
    QStringList texts;
    for (int col = 0; col < 20; ++col) // two beyond the last column: left out
        texts << QStringLiteral("Komórka nr %1 z długim tekstem").arg(col);
    for (int row = 1; row <= 3; ++row) {
        grid.setRows(row + 1);
        grid.setRowTexts(row, 0, texts);
    }
    ASSERT_EQ(told.size(), 3);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(told[row - 1], std::pair(grid.model()->index(row, 0), grid.model()->index(row, 17)));
    EXPECT_EQ(grid.TextMatrix(3, 17), texts[17]);
    EXPECT_EQ(grid.item(2, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_GE(grid.columnWidth(5), grid.textWidth(1, 5));
}

using OrvParamTest = ControlsFixture;

TEST_F(OrvParamTest, RowsGiveTheKeysOfTheirChoices)
{
    OrvParam grid;
    grid.setDatabase(base);
    grid.AddParam("Rodzaj", "RODZAJ", "COMBO", QVariant(), "TEXT", "SELECT kod, nazwa FROM rodzaje ORDER BY nr",
                  "(brak)");
    grid.AddParam("Numer", "NR", "COMBO", 2, "NUMBER", "SELECT nr, nazwa FROM rodzaje ORDER BY nr", "(wszystkie)");
    grid.AddParam("Tak/Nie", "TN", "COMBO", "1", "TEXT", "LIST 1;Tak|0;Nie");

    EXPECT_EQ(grid.Row(), 1);
    EXPECT_TRUE(grid.Value().isNull());
    grid.setValue("KO");
    EXPECT_EQ(grid.Value().toString(), "KO");

    grid.setRow(2);
    EXPECT_EQ(grid.Key(), "NR");
    EXPECT_EQ(grid.Value().toDouble(), 2.0);
    EXPECT_EQ(grid.valueOf("TN").toString(), "1");

    SignalCount changed(&grid, &OrvParam::ValueChanged);
    base.execute("UPDATE rodzaje SET nazwa = 'Rachunek uproszczony' WHERE nr = 2");
    grid.CmbRefresh();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(grid.valueOf("NR").toDouble(), 2.0);
    EXPECT_EQ(grid.valueOf("RODZAJ").toString(), "KO");
    grid.setValue(QVariant());
    EXPECT_TRUE(grid.Value().isNull());
    EXPECT_EQ(changed.count(), 1);
}

using OrvGridTest = ControlsFixture;

TEST_F(OrvGridTest, ListColumnsHoldKeysAndShowTexts)
{
    OrvGrid grid;
    grid.setDatabase(base);
    grid.setColumnCount(2);
    grid.setRowCount(2);
    grid.setColumnList(1, "SELECT kod, nazwa FROM rodzaje");
    grid.setValue(0, 0, "pierwszy");
    grid.setValue(0, 1, "RA");
    EXPECT_EQ(grid.Value(0, 1).toString(), "RA");
    EXPECT_EQ(grid.item(0, 1)->text(), "Rachunek");
    EXPECT_EQ(grid.Value(0, 0).toString(), "pierwszy");
    EXPECT_TRUE(grid.Value(1, 1).isNull());

    base.execute("UPDATE rodzaje SET nazwa = 'Rachunek prosty' WHERE kod = 'RA'");
    grid.CmbRefresh();
    EXPECT_EQ(grid.item(0, 1)->text(), "Rachunek prosty");
    EXPECT_EQ(grid.Value(0, 1).toString(), "RA");
}

// The document editors' way: typed columns, rows and columns counted from 1, the program's writes
// silent, the user's edits reported, and a number column refusing what is no number.
TEST_F(OrvGridTest, TypedColumnsReportOnlyTheUsersEditsAndRefuseNonNumbers)
{
    OrvGrid grid;
    EXPECT_EQ(grid.AddColumn({"NUMBER", "Kwota", 1200, Qt::AlignRight, false, {}, {}}), 1);
    EXPECT_EQ(grid.AddColumn({"NUMBER", "Brutto", 0, Qt::AlignRight, true, "#,##0.00", Qt::lightGray}), 2);
    EXPECT_EQ(grid.AddColumn({"TEXT", "Uwagi", 900, Qt::AlignLeft, false, {}, {}}), 3);
    EXPECT_EQ(grid.Rows(), 1);
    grid.EnsureRow(3);
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_FALSE(grid.item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid.item(2, 0)->textAlignment() & Qt::AlignRight);
    EXPECT_EQ(grid.item(2, 1)->background().color(), QColor(Qt::lightGray));

    QList<std::pair<int, int>> edits;
    QObject::connect(&grid, &OrvGrid::CellChange, &grid, [&](int row, int column) { edits.append({row, column}); });
    grid.setCellText(2, 1, "12,5");
    grid.setCellText(9, 1, "outside");
    EXPECT_EQ(grid.CellText(2, 1), "12,5");
    EXPECT_TRUE(edits.isEmpty());

    const auto userTypes = [&grid](int row, int column, const QString &text) {
        QLineEdit editor;
        editor.setText(text);
        grid.itemDelegate()->setModelData(&editor, grid.model(), grid.model()->index(row - 1, column - 1));
    };
    userTypes(2, 1, "abc");
    EXPECT_EQ(grid.CellText(2, 1), "12,5");
    EXPECT_TRUE(edits.isEmpty());
    userTypes(2, 1, "7");
    userTypes(2, 3, "abc");
    userTypes(2, 2, "1234,5");
    EXPECT_EQ(grid.CellText(2, 3), "abc");
    EXPECT_EQ(grid.CellText(2, 2), QString("1 234,50"));
    EXPECT_EQ(edits, (QList<std::pair<int, int>>{{2, 1}, {2, 3}, {2, 2}}));

    grid.setEditPosition(3, 3);
    EXPECT_EQ(grid.EditRow(), 3);
    EXPECT_EQ(grid.EditCol(), 3);
    grid.ClearGrid();
    EXPECT_EQ(grid.columnCount(), 0);
    EXPECT_EQ(grid.Rows(), 1);
}
