/*
 * Checks that a table's column widths, hidden columns and row height survive in the registry from
 * one opening of a window to the next, and that the main window's filter indicator follows the
 * filter. ColumnsSaveWidth() writes the values as twips, 15 to a pixel, under a key made of the
 * window title and the screen width, and ColumnsSetWidth() reads them into a newly built grid.
 * Some tests write that key by hand to supply values a save would not produce. Values that are
 * absent, out of range or meant for another screen leave the grid's own sizes.
 */
#include "framework/ColumnWidths.h"

#include "../shell/SettingsFixture.h"

#include "platform/registry/Registry.h"
#include "shell/mdiMenu.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kWindow = QStringLiteral("Faktury sprzedaży");

// The design the tests compare with: three columns of 50 pixels and rows of 20. The model is
// declared before the view, so it outlives it.
struct Grid {
    QStandardItemModel model{2, 3};
    QTableView view;
    Grid()
    {
        view.setModel(&model);
        for (int c = 0; c < 3; ++c)
            view.setColumnWidth(c, 50);
        view.verticalHeader()->setDefaultSectionSize(20);
    }
};

class ColumnWidths : public CleanProfile {
protected:
    void SetUp() override
    {
        // The clean profile comes first, so that startUp() runs on it.
        CleanProfile::SetUp();
        startUp();
    }
    static QString key(int screen)
    {
        return shell::programKey() + QStringLiteral("\\Kol ") + kWindow + QLatin1Char('\\') + QString::number(screen);
    }
};

TEST_F(ColumnWidths, StoredWidthsComeBackOnTheSameScreen)
{
    Grid stored;
    stored.view.setColumnWidth(0, 100);
    stored.view.setColumnHidden(1, true);
    stored.view.verticalHeader()->setDefaultSectionSize(30);
    framework::ColumnsSaveWidth(stored.view, kWindow, QStringLiteral("1"));
    // 100 pixels times 15 give 1500 twips. A hidden column is stored as width 0, and that zero is
    // what hides it again below.
    EXPECT_EQ(reg::RegStringRead(key(shell::screenWidth()), QStringLiteral("Kol 0 Width"), {}), QStringLiteral("1500"));
    EXPECT_EQ(reg::RegStringRead(key(shell::screenWidth()), QStringLiteral("Kol 1 Width"), {}), QStringLiteral("0"));

    // A second grid, so whatever it shows can only have come through the registry.
    Grid opened;
    framework::ColumnsSetWidth(opened.view, kWindow);
    EXPECT_EQ(opened.view.columnWidth(0), 100);
    EXPECT_TRUE(opened.view.isColumnHidden(1));
    EXPECT_EQ(opened.view.columnWidth(2), 50);
    EXPECT_EQ(opened.view.verticalHeader()->defaultSectionSize(), 30);

    framework::ColumnsSaveWidth(stored.view, kWindow, QStringLiteral("0")); // back to the design
    // Saving with "0" switches the stored widths off: the new grid keeps 50 although the saved one
    // has 100.
    Grid design;
    framework::ColumnsSetWidth(design.view, kWindow);
    EXPECT_EQ(design.view.columnWidth(0), 50);
    EXPECT_FALSE(design.view.isColumnHidden(1));
}

TEST_F(ColumnWidths, OtherScreensMissingValuesAndLowRowsKeepTheDesign)
{
    // Turns the stored widths on by hand, as a save with "1" does, so that the values below are
    // looked at.
    shell::RegProgStringSave(QStringLiteral("Kol ") + kWindow, QStringLiteral("1"));
    reg::RegKeyCreate(key(shell::screenWidth() + 256));
    // 3000 twips would be 200 pixels, but they belong to a screen 256 pixels wider, so column 0
    // stays at 50.
    reg::RegStringSave(key(shell::screenWidth() + 256), QStringLiteral("Kol 0 Width"), QStringLiteral("3000"));
    reg::RegKeyCreate(key(shell::screenWidth()));
    reg::RegStringSave(key(shell::screenWidth()), QStringLiteral("Kol 2 Width"), QStringLiteral("1200,9"));
    // 226 twips are about 15 pixels, lower than the design's 20, so the row height is not taken
    // over.
    reg::RegStringSave(key(shell::screenWidth()), QStringLiteral("Row Height"), QStringLiteral("226"));

    Grid grid;
    framework::ColumnsSetWidth(grid.view, kWindow);
    EXPECT_EQ(grid.view.columnWidth(0), 50);
    EXPECT_FALSE(grid.view.isColumnHidden(1));
    EXPECT_EQ(grid.view.columnWidth(2), 80); // 1200 twips: the comma ends the number
    EXPECT_EQ(grid.view.verticalHeader()->defaultSectionSize(), 20);

    // Widths and heights no user drags are damaged settings: the design's own stay.
    reg::RegStringSave(key(shell::screenWidth()), QStringLiteral("Kol 0 Width"), QStringLiteral("900000"));
    reg::RegStringSave(key(shell::screenWidth()), QStringLiteral("Kol 2 Width"), QStringLiteral("30000"));
    reg::RegStringSave(key(shell::screenWidth()), QStringLiteral("Row Height"), QStringLiteral("100000"));
    Grid damaged;
    framework::ColumnsSetWidth(damaged.view, kWindow);
    EXPECT_EQ(damaged.view.columnWidth(0), 50);
    EXPECT_EQ(damaged.view.columnWidth(2), 2000); // the widest kept
    EXPECT_EQ(damaged.view.verticalHeader()->defaultSectionSize(), 20);
}

TEST_F(ColumnWidths, FiltrStatusShowSetsAndClearsTheIndicator)
{
    shell::mdiMenu main;
    int followUps = 0;
    // The function is kept beyond this call and refers to a local counter, so it is replaced by an
    // empty one before the test ends.
    framework::setFiltrStatusFollowUp([&] { ++followUps; });
    framework::FiltrStatusShow(QStringLiteral("Zaległe"));
    EXPECT_EQ(main.statusPanel(1)->text(), QStringLiteral("Filtr: Zaległe"));
    EXPECT_TRUE(main.statusPanel(4)->isEnabled());

    framework::StatusText(QStringLiteral("Kopiowanie..."));
    framework::FiltrStatusShow(QString());
    EXPECT_EQ(main.statusPanel(1)->text(), QString());
    EXPECT_FALSE(main.statusPanel(4)->isEnabled());
    // One call for setting the filter and one for clearing it; StatusText() in between adds none.
    EXPECT_EQ(followUps, 2);
    framework::setFiltrStatusFollowUp({});
}

} // namespace
