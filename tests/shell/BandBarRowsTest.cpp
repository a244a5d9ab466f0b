// A band bar whose bands stand in two rows: each row lays its bands out on its own, the last band
// of a row taking what the row leaves, and the stored widths go by band number across the rows.
#include "SettingsFixture.h"

#include "shell/BandBar.h"
#include "shell/Twips.h"

#include <QApplication>
#include <QWidget>

#include <memory>

namespace {

class BandBarRows : public CleanProfile {
protected:
    void SetUp() override
    {
        CleanProfile::SetUp();
        startUp();
    }
    // Six bands, the fourth starting the second row, in a shown window of the given width.
    std::unique_ptr<shell::BandBar> twoRows(int pixels)
    {
        auto bar = std::make_unique<shell::BandBar>("coolTest");
        for (int number = 1; number <= 6; ++number)
            bar->addBand(new QWidget, 300, 600 + 100 * number,
                         number == 4 ? shell::BandBar::Place::NewRow : shell::BandBar::Place::SameRow);
        bar->resize(pixels, 60);
        bar->show();
        QApplication::processEvents();
        return bar;
    }
};

TEST_F(BandBarRows, EachRowLaysItsBandsOutAndTheLastOneTakesTheRest)
{
    auto bar = twoRows(600);
    EXPECT_EQ(bar->rows(), 2);
    QList<int> rows;
    for (int number = 1; number <= bar->bandCount(); ++number)
        rows << bar->bandRow(number);
    EXPECT_EQ(rows, QList<int>({1, 1, 1, 2, 2, 2}));
    for (const int number : {1, 2, 4, 5})
        EXPECT_NEAR(bar->bandWidth(number), 600 + 100 * number, shell::TwipsPerPixel) << number;
    // Both rows fill the bar's width.
    for (const auto &[first, last] : {std::pair{1, 3}, {4, 6}}) {
        int sum = 0;
        for (int number = first; number <= last; ++number)
            sum += shell::twipsToPixels(bar->bandWidth(number));
        EXPECT_NEAR(sum + 2 * 4, 600, 3) << "row of band " << first;
    }
}

TEST_F(BandBarRows, StoredWidthsComeBackByBandNumber)
{
    {
        auto bar = twoRows(600);
        bar->setBandWidth(2, 1500);
        bar->setBandWidth(5, 1200);
        shell::BarsSaveWidth(*bar, "Okno");
    }
    auto bar = twoRows(600);
    shell::BarsSetWidth(*bar, "Okno", 2);
    EXPECT_NEAR(bar->bandWidth(2), 1500, shell::TwipsPerPixel);
    EXPECT_NEAR(bar->bandWidth(5), 1200, shell::TwipsPerPixel);
    EXPECT_EQ(bar->rows(), 2) << "two rows are within what the window allows";
}

TEST_F(BandBarRows, ABarOfOneRowStaysOneRow)
{
    shell::BandBar bar("coolOne");
    bar.addBand(new QWidget, 300, 600, shell::BandBar::Place::NewRow); // the first band starts the first row
    bar.addBand(new QWidget, 300, 600);
    EXPECT_EQ(bar.rows(), 1);
    EXPECT_EQ(bar.bandRow(2), 1);
}

} // namespace
