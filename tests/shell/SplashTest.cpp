// The splash window.
#include "shell/frmSplash.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

#include <gtest/gtest.h>

TEST(SplashTest, ShowsTheVersionAndClosesOnAClick)
{
    // The window deletes itself after closing, so the test holds it through a QPointer, which
    // turns null once the object is destroyed.
    QPointer<shell::frmSplash> splash = new shell::frmSplash;
    splash->show();
    EXPECT_EQ(splash->objectName(), "frmSplash");
    EXPECT_EQ(splash->lblWersja()->text(), "Wersja 2.24.4");
    EXPECT_EQ(splash->lblWersja()->objectName(), "lblWersja");
    EXPECT_EQ(shell::frmSplash::instance(), splash.data());

    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), splash->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(splash, &click);
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(shell::frmSplash::instance(), nullptr);
    // The deletion is only queued by the click, and with no event loop running here it has to be
    // carried out by hand before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
}
