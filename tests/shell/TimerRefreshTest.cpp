// The refresh timer's ticks, driven directly.
#include "MainFixture.h"

#include "shell/RefreshTimer.h"

#include <QTimer>

namespace {

class TimerTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        start();
        sales = child("karFADOK");
        lines = child("karFAPOZ");
        // Both activations matter: a tick that finds another window active resets the count
        // instead of refreshing.
        window->area()->setActiveSubWindow(window->area()->subWindowList().at(0));
        ASSERT_TRUE(activate(window.get()));
    }
    // Ticks the timer times and gives the number of refreshes the sales register got.
    int refreshesAfter(int ticks)
    {
        // The list of calls keeps growing through a test, so only the difference tells what these
        // ticks did.
        const int before = int(sales->calls.count("KarRefresh(true)"));
        for (int i = 0; i < ticks; ++i)
            window->refreshTimer().tick();
        return int(sales->calls.count("KarRefresh(true)")) - before;
    }
    void arm(const QString &minutes)
    {
        // Both steps are needed: the tick measures its count against the setting, and TimerSet
        // starts or stops the timer and zeroes the count.
        shell::settings().AutoRefreshMin = minutes;
        shell::TimerSet(int(shell::settingNumber(minutes, 0)));
    }

    NotedWindow *sales = nullptr;
    NotedWindow *lines = nullptr;
};

} // namespace

TEST_F(TimerTest, RefreshComesOnTheTickAfterTheCountReachesTheSetting)
{
    struct Case {
        QString minutes;
        int firstRefreshTick;
    };
    // With "1" the first tick brings the count to 1 and the second refreshes. "2.5" is not rounded
    // to 2 for this: the count has to reach 3, so the refresh comes on the fourth tick.
    for (const Case &c : {Case{"1", 2}, Case{"3", 4}, Case{"2.5", 4}}) {
        SCOPED_TRACE(c.minutes.toStdString());
        arm(c.minutes);
        EXPECT_EQ(refreshesAfter(c.firstRefreshTick - 1), 0);
        EXPECT_EQ(refreshesAfter(1), 1);
        // And again after as many ticks.
        EXPECT_EQ(refreshesAfter(c.firstRefreshTick - 1), 0);
        EXPECT_EQ(refreshesAfter(1), 1);
    }
    // Every register is refreshed with its filter, not only the active one.
    EXPECT_EQ(lines->calls.count("KarRefresh(true)"), 6);
}

TEST_F(TimerTest, ZeroOrNoNumberNeverRefreshes)
{
    for (const QString minutes : {"0", "pięć", ""}) {
        arm(minutes);
        EXPECT_FALSE(window->mdiTimer()->isActive());
        // The ticks are called by hand although the timer is stopped, so the tick itself has to
        // turn down a setting of zero.
        EXPECT_EQ(refreshesAfter(10), 0);
    }
}

TEST_F(TimerTest, ArmingStartsAMinuteTimerAndTheCountAnew)
{
    arm("2");
    refreshesAfter(2);
    // The count has reached the setting and the next tick would refresh; arming again discards
    // that.
    EXPECT_EQ(window->refreshTimer().count(), 2);
    shell::TimerSet(2);
    EXPECT_EQ(window->refreshTimer().count(), 0);
    EXPECT_TRUE(window->mdiTimer()->isActive());
    // The interval is one minute whatever the setting, as longer waits come from counting ticks.
    EXPECT_EQ(window->mdiTimer()->interval(), 60'000);
    shell::TimerSet(0);
    EXPECT_FALSE(window->mdiTimer()->isActive());
}

TEST_F(TimerTest, MinimisedTicksStartTheCountAgain)
{
    arm("2");
    // Leaves the refresh due on the very next tick, so that its absence below is due to the
    // minimised window.
    refreshesAfter(2);
    window->showMinimized();
    EXPECT_EQ(refreshesAfter(5), 0);
    EXPECT_EQ(window->refreshTimer().count(), 0);
    window->showMaximized();
    QApplication::processEvents(); // the frame activates its child again
    EXPECT_EQ(refreshesAfter(2), 0);
    EXPECT_EQ(refreshesAfter(1), 1);
}

TEST_F(TimerTest, OtherActiveWindowPostponesTheRefresh)
{
    arm("1");
    NotedWindow *picker = ownWindow("dajSWKON");
    ASSERT_TRUE(activate(picker));
    EXPECT_EQ(refreshesAfter(2), 0);
    // The count is reset, not merely paused.
    EXPECT_EQ(window->refreshTimer().count(), 0);
    EXPECT_TRUE(picker->calls.isEmpty());

    // With the register active again the count starts from nothing.
    ASSERT_TRUE(activate(window.get()));
    EXPECT_EQ(refreshesAfter(1), 0);
    EXPECT_EQ(refreshesAfter(1), 1);
}

TEST_F(TimerTest, AHeldRefreshIsMadeUpByTheNextFreeTick)
{
    arm("1");
    EXPECT_EQ(refreshesAfter(1), 0);
    {
        // A hold does not discard the count as a minimised window does, so a single tick after
        // this scope ends is enough.
        shell::RefreshHold hold;
        EXPECT_EQ(refreshesAfter(2), 0);
    }
    EXPECT_EQ(refreshesAfter(1), 1);
}

TEST_F(TimerTest, NoWindowAtAllStartsTheCountAgain)
{
    arm("1");
    window->area()->closeAllSubWindows();
    QApplication::processEvents();
    EXPECT_EQ(refreshesAfter(2), 0);
    EXPECT_EQ(window->refreshTimer().count(), 0);
    // The minute timer runs on, so counting can resume without arming again.
    EXPECT_TRUE(window->mdiTimer()->isActive());
}

TEST_F(TimerTest, ActiveRegisterGetsTheFocusBack)
{
    arm("1");
    QMdiArea *area = window->area();
    area->setActiveSubWindow(area->subWindowList().at(1));
    ASSERT_EQ(window->activeChild(), lines);
    // A register whose refresh brings itself to the front.
    sales->onRefresh = [area] { area->setActiveSubWindow(area->subWindowList().at(0)); };
    // The refresh moves the activation to the sales register, and the tick has to put it back on
    // the one that was active before.
    EXPECT_EQ(refreshesAfter(2), 1);
    EXPECT_EQ(window->activeChild(), lines);
}

TEST_F(TimerTest, FailingRefreshStopsTheTimer)
{
    arm("1");
    lines->failing = true;
    refreshesAfter(2);
    EXPECT_FALSE(window->mdiTimer()->isActive());
    // The failure ends the automatic refresh without an error report.
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(TimerTest, GridRefreshReachesRegistersAndPickers)
{
    NotedWindow *picker = ownWindow("dajSWPRO");
    NotedWindow *dictionary = ownWindow("sloSWVAT", "");
    shell::GridRefreshAll();
    for (NotedWindow *told : {sales, lines, picker})
        EXPECT_EQ(told->calls, QStringList{"GridRefresh"}) << told->objectName().toStdString();
    EXPECT_TRUE(dictionary->calls.isEmpty());
}
