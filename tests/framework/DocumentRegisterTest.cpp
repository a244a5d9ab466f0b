#include "DocumentRegisterFixture.h"

#include "framework/Commands.h"
#include "framework/SumBar.h"
#include "platform/controls/FlexGrid.h"
#include "shell/ErrorReport.h"
#include "shell/Twips.h"
#include "shell/WindowProtocol.h"

#include <QAction>
#include <QHeaderView>
#include <QMdiArea>

#include <gtest/gtest.h>

namespace {

class DocumentRegister : public fixture::DocumentRegister {
protected:
    void choosePeriod(const QString &period)
    {
        for (const char *p : {"1.2024", "2.2024"})
            main->cmbOkres()->addEntry(QString::fromLatin1(p), QString::fromLatin1(p));
        main->cmbOkres()->setValue(period);
        shell::OkresOdczyt();
    }
    static QStringList sums(fixture::KarDok &kar)
    {
        QStringList cells;
        const controls::FlexGrid &grid = kar.sumBar()->sums();
        for (int column = 0; column < grid.Cols(); ++column)
            cells << grid.TextMatrix(0, column);
        return cells;
    }
};

TEST_F(DocumentRegister, RefreshRowFindsTheDocumentByNumberAndLeavesAMonthItIsNotIn)
{
    choosePeriod(QStringLiteral("1.2024"));
    addDocument(QStringLiteral("1/01/2024"), QDate(2024, 1, 5), 10);
    addDocument(QStringLiteral("2/01/2024"), QDate(2024, 1, 8), 10);
    fixture::KarDok *kar = openRegister();
    EXPECT_EQ(kar->DataSource()->aggregate(QStringLiteral("Count"), QStringLiteral("Numer")).toInt(), 2);

    // Saved with a date of the month shown: the period stays.
    addDocument(QStringLiteral("O'3/01/2024"), QDate(2024, 1, 9), 10);
    kar->KarRefreshRow(QStringLiteral("Nowy"), QStringLiteral("O'3/01/2024"), QDate(2024, 1, 9));
    EXPECT_EQ(shell::PrgStan().OkresMiesiac, 1);
    EXPECT_EQ(kar->current("Numer"), QStringLiteral("O'3/01/2024"));

    // Saved with a date of another month: all periods, and the document is found.
    addDocument(QStringLiteral("1/02/2024"), QDate(2024, 2, 3), 10);
    kar->KarRefreshRow(QStringLiteral("Popraw"), QStringLiteral("1/02/2024"), QDate(2024, 2, 3));
    EXPECT_EQ(shell::PrgStan().OkresMiesiac, 0);
    EXPECT_EQ(shell::PrgStan().OkresRok, 0);
    EXPECT_TRUE(main->cmbOkres()->value().isNull());
    EXPECT_EQ(kar->current("Numer"), QStringLiteral("1/02/2024"));

    kar->KarRefreshRow(QStringLiteral("Popraw"), QStringLiteral("2/01/2024"), QDate(2024, 1, 8));
    EXPECT_EQ(kar->current("Numer"), QStringLiteral("2/01/2024"));
}

TEST_F(DocumentRegister, SumBarSumsWhatTheFilterShowsInTheColumnsFormat)
{
    addDocument(QStringLiteral("1/01/2024"), QDate(2024, 1, 5), 10);
    addDocument(QStringLiteral("2/01/2024"), QDate(2024, 1, 6), 20.5);
    addDocument(QStringLiteral("3/01/2024"), QDate(2024, 1, 7), 1000, "KOR");
    fixture::KarDok *kar = openRegister();
    EXPECT_FALSE(kar->sumShown());

    kar->KarSumuj(true);
    ASSERT_TRUE(kar->sumShown());
    EXPECT_EQ(
        kar->sumQuery(),
        QStringLiteral("SELECT Null, Null, Count(*), Null, 'RAZEM', Sum([WartNetto]), Null, Null, Null, Null FROM "
                       "(SELECT fadok.Indrsp, fadok.Inddok, fadok.Numer, fadok.Datawyst, fadok.Nazkon, "
                       "fadok.WartNetto, fadok.Uwagi, fadok.Wskzam, fadok.Miesiac, fadok.Rok FROM fadok WHERE 1 = 1)"));
    EXPECT_EQ(sums(*kar), (QStringList{"", "", "", "3", "", "RAZEM", "1030,5", "", "", "", ""}));

    // A new filter sums again what it shows; the column's format shapes its total.
    kar->kind = QStringLiteral("FVAT");
    kar->grid()->setColumnFormat(5, QStringLiteral("#,##0.00"));
    kar->KarRefresh(true, QStringLiteral(" And ( fadok.WartNetto > 15 )"), {}, QStringLiteral("> 15"),
                    QStringLiteral("duże"));
    EXPECT_EQ(sums(*kar).mid(3, 4), (QStringList{"1", "", "RAZEM", "20,50"}));

    // No row at all: the totals that need a row are empty, the count is 0.
    kar->kind = QStringLiteral("XYZ");
    kar->KarRefresh(true);
    EXPECT_EQ(sums(*kar).mid(3, 4), (QStringList{"0", "", "RAZEM", ""}));

    kar->KarSumuj(false);
    EXPECT_FALSE(kar->sumShown());
}

TEST_F(DocumentRegister, SumCellsStandUnderTheColumnsAndThePanelHasRoomForAScrollBarOnlyWhenNeeded)
{
    addDocument(QStringLiteral("1/01/2024"), QDate(2024, 1, 5), 10);
    fixture::KarDok *kar = openRegister();
    controls::DataGrid &grid = *kar->grid();
    for (int column = 0; column < 10; ++column)
        grid.setColWidth(column, 40);
    for (int column : {1, 6, 7})
        grid.setColumnHidden(column, true);
    kar->KarSumuj(true);
    framework::SumBar &bar = *kar->sumBar();
    const controls::FlexGrid &sums = bar.sums();
    ASSERT_EQ(sums.Cols(), 11);
    // Each sum cell as wide as its column; a column narrower than its total widened so it reads whole.
    for (int column = 0; column < 10; ++column) {
        if (grid.isColumnHidden(column)) {
            EXPECT_EQ(sums.ColWidth(column + 1), 0) << column;
            continue;
        }
        EXPECT_EQ(grid.columnWidth(column), qMax(40, sums.textWidth(0, column + 1))) << column;
        EXPECT_EQ(sums.ColWidth(column + 1), shell::pixelsToTwips(grid.columnWidth(column))) << column;
    }
    EXPECT_EQ(bar.height(), 17) << "260 twips: everything fits";
    EXPECT_EQ(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // A wider column follows under the bar; too wide for the bar's width, the panel grows.
    grid.setColWidth(3, 2 * bar.sums().width());
    EXPECT_EQ(sums.ColWidth(4), shell::pixelsToTwips(2 * bar.sums().width()));
    EXPECT_EQ(bar.height(), 33) << "490 twips: room for the scroll bar";

    kar->KarSumuj(false);
    EXPECT_EQ(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    grid.setColWidth(3, 40);
    EXPECT_EQ(sums.ColWidth(4), shell::pixelsToTwips(2 * bar.sums().width())) << "a hidden bar does not follow";

    // A colour setting that is no number is a fault: reported, and the bar stays hidden.
    shell::settings().KolorTla = QStringLiteral("abc");
    shell::ErrorRecorder errors;
    kar->KarSumuj(true);
    EXPECT_EQ(errors.procedures(), QStringList{QStringLiteral("GridSumActivate")});
    EXPECT_FALSE(kar->sumShown());
    EXPECT_EQ(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

TEST_F(DocumentRegister, TheSumCommandFollowsWhatTheActiveWindowShows)
{
    addDocument(QStringLiteral("1/01/2024"), QDate(2024, 1, 5), 10);
    fixture::KarDok *kar = openRegister();
    QAction *button = main->toolButtons(QStringLiteral("Sumuj")).first();
    QAction *menuItem = main->menuItem(QStringLiteral("mnuKarSumuj"));

    // The sums are made when first shown, not with the window.
    EXPECT_EQ(kar->findChild<QWidget *>(QStringLiteral("gridSuma")), nullptr);

    framework::SumujToggle();
    EXPECT_TRUE(kar->sumShown());
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(menuItem->isChecked());
    framework::SumujToggle();
    EXPECT_FALSE(kar->sumShown());
    EXPECT_FALSE(button->isChecked());
    EXPECT_FALSE(menuItem->isChecked());

    // A register without a sum bar: the button is released and disabled.
    framework::SumujToggle();
    auto *contractors = new QWidget;
    contractors->setObjectName(QStringLiteral("karSWKON"));
    QMdiSubWindow *sub = main->addChild(contractors);
    sub->show();
    main->area()->setActiveSubWindow(sub);
    framework::KarSumujRefresh();
    EXPECT_FALSE(button->isChecked());
    EXPECT_FALSE(button->isEnabled());
}

} // namespace
