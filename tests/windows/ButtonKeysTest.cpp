// A register window's "&Nowy" and "&Popraw" answer Alt+N and Alt+P at the first press, inside the
// main window whose menus "&Narzędzia" and "&Pomoc" have the same letters; the menus keep their
// other letters.
#include "WalkFixture.h"

#include "framework/RegisterWindowBase.h"
#include "platform/controls/DataGrid.h"
#include "shell/mdiMenu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

namespace walk {
namespace {

class ButtonKeys : public WalkFixture, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        WalkFixture::SetUp();
        // A document in each register, so that "&Popraw" has one to change.
        addSalesDocument(value("SELECT Indrsp FROM swrsp").toInt(), "1/03/24", 3, 2024);
        addPurchaseDocument(value("SELECT Indrza FROM swrza").toInt(), "1/2024", 3, 2024);
    }
};

TEST_P(ButtonKeys, AltAndTheLetterPressTheRegistersButtonAtOnce)
{
    QWidget *shown = WindowCatalogue::entry(GetParam()).open(*this);
    ASSERT_NE(shown, nullptr);
    if (!qobject_cast<QMdiSubWindow *>(shown->parentWidget()))
        mainWindow().addChild(shown);
    mainWindow().show();
    static_cast<QMdiSubWindow *>(shown->parentWidget())->showMaximized();
    shown->show();
    QApplication::setActiveWindow(&mainWindow());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow()));
    auto *registerWindow = dynamic_cast<framework::RegisterWindowBase *>(shown);
    ASSERT_NE(registerWindow, nullptr);
    QWidget *grid = registerWindow->grid();

    for (const auto &[name, key] : {std::pair{"cmdNowy", Qt::Key_N}, std::pair{"cmdPopraw", Qt::Key_P}}) {
        SCOPED_TRACE(name);
        auto *button = shown->findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        // The press is all that is looked at: what the button starts is not let run.
        button->disconnect(SIGNAL(clicked(bool)));
        QSignalSpy pressed(button, &QAbstractButton::clicked);
        grid->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid->hasFocus(); }));
        QTest::keyClick(grid, key, Qt::AltModifier);
        EXPECT_EQ(pressed.count(), 1);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
    }
    // A letter no button of the window has still opens its menu.
    grid->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(grid, Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; }));
    if (QWidget *menu = QApplication::activePopupWidget())
        menu->close();
}

INSTANTIATE_TEST_SUITE_P(Registers, ButtonKeys, ::testing::Values("karFADOK", "karZADOK", "karSWKON", "karSWPRO"),
                         [](const ::testing::TestParamInfo<const char *> &param) { return std::string(param.param); });

} // namespace
} // namespace walk
