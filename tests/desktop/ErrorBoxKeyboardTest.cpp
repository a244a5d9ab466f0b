// The error box as the user meets it under a window manager: it opens with its button focused, so
// Enter closes it, and the keyboard goes back to the window it stood over, not to the main window
// that owns it.
#include "DesktopSession.h"

#include "support/Profile.h"

#include "shell/dlgError.h"
#include "shell/ErrorReport.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(ErrorBox, EnterClosesItAndTheWindowItStoodOverHasTheKeyboardAgain)
{
    QTemporaryDir profile;
    testing_support::useProfile(profile);
    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Vendro"));
    main.setProperty("Tag", QStringLiteral("mdi")); // the owner of every error box
    main.show();
    ASSERT_TRUE(desktop::activate(&main));
    // A dictionary over the main window, the user typing in its second box.
    QDialog dictionary(&main);
    dictionary.setWindowTitle(QStringLiteral("Terminy płatności"));
    auto *layout = new QVBoxLayout(&dictionary);
    auto *first = new QLineEdit(&dictionary);
    auto *typing = new QLineEdit(&dictionary);
    layout->addWidget(first);
    layout->addWidget(typing);
    dictionary.show();
    ASSERT_TRUE(desktop::activate(&dictionary));
    typing->setFocus();
    ASSERT_TRUE(desktop::waitUntil([&] { return QApplication::focusWidget() == typing; }));

    QString focusedInBox; // a name: the box is gone once it has closed
    bool closedByEnter = false;
    shell::setErrorPresenter([&](dlgError &box) {
        QTimer::singleShot(0, &box, [&] {
            if (!desktop::waitUntil([&] { return QApplication::activeWindow() == &box; }))
                return box.reject();
            QWidget *focused = QApplication::focusWidget();
            if (!focused)
                return box.reject();
            focusedInBox = focused->objectName();
            QTest::keyClick(focused, Qt::Key_Return);
            closedByEnter = box.closedAlready();
            if (!closedByEnter)
                box.reject(); // the test goes on
        });
        box.exec();
    });
    shell::ErrorReport(shell::programError(5, QStringLiteral("Błąd")), QStringLiteral("Terminy płatności:Zapisz"));
    shell::setErrorPresenter({});

    EXPECT_EQ(focusedInBox, QStringLiteral("cmdOK"));
    EXPECT_TRUE(closedByEnter);
    EXPECT_TRUE(desktop::waitUntil([&] { return QApplication::activeWindow() == &dictionary; }))
        << "the keyboard went to "
        << (QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->windowTitle()) : "no window");
    EXPECT_EQ(QApplication::focusWidget(), typing);
    testing_support::leaveProfile();
}

} // namespace
