// Windows on a 1366 x 768 screen under a window manager. Every window of the catalogue opens whole,
// over the main window maximised as a user works in it: its frame, title bar and borders included,
// stands within the screen's work area. A window the program makes larger past an edge is moved in.
#include "DesktopSession.h"
#include "WalkFixture.h"

#include "platform/controls/Placement.h"
#include "purchases/dokZADOK.h"
#include "shell/PrgStan.h"

#include <QDialog>
#include <QScreen>
#include <QWindow>

#include <string>

namespace walk {
namespace {

std::string shownAt(const QRect &frame)
{
    return std::to_string(frame.width()) + " x " + std::to_string(frame.height()) + " at " + std::to_string(frame.x()) +
           ", " + std::to_string(frame.y());
}

// The window manager has taken the window and put its frame round it.
bool framed(const QWidget &window)
{
    return !desktop::allowedActions(&window).isEmpty() && controls::frameKnown(window);
}

class OnScreen : public WalkFixture, public ::testing::WithParamInterface<const Entry *> {
protected:
    void SetUp() override
    {
        WalkFixture::SetUp();
        shell::mdiMenu &main = mainWindow();
        main.showMaximized();
        ASSERT_TRUE(desktop::waitUntil([&] {
            return framed(main) && main.frameGeometry().width() == main.screen()->availableGeometry().width();
        })) << "the main window was never maximised";
    }

    static void expectInside(const QWidget &window)
    {
        ASSERT_TRUE(desktop::waitUntil([&] { return framed(window); })) << "the window was never framed";
        const QRect area = window.screen()->availableGeometry();
        // The window manager may still move the frame it has just put round the window.
        desktop::waitUntil([&] { return area.contains(window.frameGeometry()); }, 5);
        EXPECT_TRUE(area.contains(window.frameGeometry()))
            << "the frame is " << shownAt(window.frameGeometry()) << ", the screen's work area " << shownAt(area);
    }
};

TEST_P(OnScreen, TheWindowOpensWithinTheScreen)
{
    QWidget *shown = GetParam()->open(*this);
    ASSERT_NE(shown, nullptr);
    shown->show();
    settle();
    if (shown->isWindow()) // else a window of the main window's area
        expectInside(*shown);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, OnScreen, ::testing::ValuesIn(WalkFixture::catalogue()),
                         [](const ::testing::TestParamInfo<const Entry *> &param) { return param.param->id; });

// The purchase editor laid out for a register with every block and a dictionary of seven rates, the
// tallest it gets: its rates grid grows only as far as the screen allows, and the editor stands whole.
TEST_F(OnScreen, ThePurchaseEditorWithEveryBlockStaysWithinTheScreen)
{
    const Entry &editor = WindowCatalogue::entry("dokZADOK");
    QWidget *shown = editor.open(*this);
    ASSERT_NE(shown, nullptr);
    shown->show();
    settle();
    ASSERT_TRUE(desktop::waitUntil([&] { return framed(*shown); }));
    shell::PurchaseRegister &reg = shell::PrgStan().ZakRejestr;
    reg.termin = reg.StawkiVAT = reg.wyroznik = reg.wyroznik2 = reg.Zatwierdzanie = true;
    static_cast<purchases::dokZADOK *>(shown)->RejestrChange();
    settle();
    expectInside(*shown);
}

// A fixed dialog the program makes taller (as an editor laid out for another register) past the
// screen's bottom edge, which the window manager leaves there, is moved up whole.
TEST(GrowingWindow, IsMovedUpWhole)
{
    controls::keepWindowsOnScreen();
    QDialog dialog;
    dialog.setFixedSize(400, 300);
    dialog.move(300, 300);
    dialog.show();
    ASSERT_TRUE(desktop::waitUntil([&] { return framed(dialog) && dialog.pos() == QPoint(300, 300); }));
    dialog.setFixedSize(400, 600);
    const QRect area = dialog.screen()->availableGeometry();
    EXPECT_TRUE(desktop::waitUntil([&] { return dialog.height() == 600 && area.contains(dialog.frameGeometry()); }))
        << "the frame is " << shownAt(dialog.frameGeometry());
    EXPECT_EQ(dialog.x(), 300) << "moved up, not aside";
}

// A window moved with its title bar above the screen, where nobody could take hold of it again, is
// moved down; one moved past another edge is left where it went.
TEST(MovedWindow, IsMovedDownOnlyWhenItsTitleBarIsAboveTheScreen)
{
    controls::keepWindowsOnScreen();
    QDialog dialog;
    dialog.setFixedSize(400, 300);
    dialog.move(300, 300);
    dialog.show();
    ASSERT_TRUE(desktop::waitUntil([&] { return framed(dialog) && dialog.pos() == QPoint(300, 300); }));
    dialog.move(1100, 300);
    ASSERT_TRUE(desktop::waitUntil([&] { return dialog.pos() == QPoint(1100, 300); }));
    desktop::waitUntil([] { return false; }, 1); // time for a move that should not come
    EXPECT_EQ(dialog.pos(), QPoint(1100, 300)) << "past the right edge, left there";
    dialog.move(300, -40);
    const QRect area = dialog.screen()->availableGeometry();
    EXPECT_TRUE(desktop::waitUntil([&] { return dialog.frameGeometry().top() == area.top(); }))
        << "the frame is " << shownAt(dialog.frameGeometry());
    EXPECT_EQ(dialog.x(), 300) << "moved down, not aside";
}

} // namespace
} // namespace walk
