/*
 * Drives the window helpers of the framework namespace against a live main window, with MDI
 * children inside it and separate top-level windows beside it. The fixture opens both kinds by
 * object name, since the calls under test find windows by name or by walking over what is open.
 * Each test then checks what was closed, minimised, raised or left alone. Windows that close are
 * deleted a little later, so events are processed before a guarded pointer is expected to be null.
 */
#include "framework/WindowManagement.h"

#include "../shell/SettingsFixture.h"

#include "shell/mdiMenu.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

class WindowManagement : public CleanProfile {
protected:
    void SetUp() override
    {
        CleanProfile::SetUp();
        main = std::make_unique<shell::mdiMenu>();
    }
    void TearDown() override
    {
        // The MDI children go with the main window. The windows from own() have no parent and are
        // deleted here, and one that has already deleted itself reads as null, which delete
        // ignores.
        main.reset();
        for (const QPointer<QWidget> &top : tops)
            delete top.data();
        CleanProfile::TearDown();
    }
    QWidget *child(const QString &name)
    {
        // Returns the inner widget and not its frame; the QMdiSubWindow is the widget's
        // parentWidget(), which the tests cast when they need the window state.
        auto *w = new QWidget;
        lastChild = w;
        w->setObjectName(name);
        main->addChild(w)->show();
        return w;
    }
    QWidget *own(const QString &name, bool border = true)
    {
        // A window without a border differs just in its frameless hint, which decides whether
        // KarShow minimises it.
        auto *w = new QWidget(nullptr, border ? Qt::Window : Qt::Window | Qt::FramelessWindowHint);
        w->setObjectName(name);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        tops.append(w);
        return w;
    }
    static QPointer<QWidget> open(QWidget *w) { return w; }

    std::unique_ptr<shell::mdiMenu> main;
    QList<QPointer<QWidget>> tops;
    QWidget *lastChild = nullptr;
};

TEST_F(WindowManagement, FormIsLoadedMatchesTheExactName)
{
    // The lookup is case-sensitive, and the output pointer is null after a miss.
    QWidget *kar = child(QStringLiteral("karFADOK"));
    QWidget *found = nullptr;
    EXPECT_FALSE(framework::FormIsLoaded(QStringLiteral("karfadok"), found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(framework::FormIsLoaded(QStringLiteral("karFADOK"), found));
    EXPECT_EQ(found, kar);
}

TEST_F(WindowManagement, KarShowOpensMaximisedOnceAndClosesTheDialogs)
{
    QPointer<QWidget> find = own(QStringLiteral("dlgZnajdz"));
    QPointer<QWidget> parameters = own(QStringLiteral("dlgParRej"));
    QPointer<QWidget> picker = own(QStringLiteral("dajSWKON"));
    QPointer<QWidget> frameless = own(QStringLiteral("frmSplash"), false);
    int created = 0;
    // The counter shows whether KarShow built a window or reused the open one: it must still be 1
    // after the second call.
    const auto create = [&] {
        ++created;
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("karFADOK"));
        return w;
    };
    QWidget *kar = framework::KarShow(QStringLiteral("karFADOK"), create);
    ASSERT_NE(kar, nullptr);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(qobject_cast<QMdiSubWindow *>(kar->parentWidget())->isMaximized());
    QApplication::processEvents();
    EXPECT_TRUE(find.isNull());
    EXPECT_TRUE(parameters.isNull());
    EXPECT_TRUE(picker->isMinimized());
    EXPECT_FALSE(frameless->isMinimized());

    auto *sub = qobject_cast<QMdiSubWindow *>(kar->parentWidget());
    // The second call meets a window that is minimised and behind another one. It has to come to
    // the front of the stack, which childAt() at its centre shows, while staying minimised.
    sub->showNormal();
    child(QStringLiteral("karZADOK"));
    main->area()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(lastChild->parentWidget()));
    sub->showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(sub->isMinimized());
    EXPECT_EQ(framework::KarShow(QStringLiteral("karFADOK"), create), kar);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(sub->isMinimized());
    EXPECT_EQ(main->area()->childAt(sub->geometry().center()), sub) << "in front";
}

TEST_F(WindowManagement, AWindowBroughtUpOverAMaximisedOneIsMaximisedAndNamedInTheCaption)
{
    main->show();
    QWidget *sales = child(QStringLiteral("karFADOK"));
    sales->setWindowTitle(QStringLiteral("Dokumenty sprzedaży"));
    QWidget *purchases = child(QStringLiteral("karZADOK"));
    purchases->setWindowTitle(QStringLiteral("Dokumenty zakupu"));
    auto *salesFrame = qobject_cast<QMdiSubWindow *>(sales->parentWidget());
    auto *purchasesFrame = qobject_cast<QMdiSubWindow *>(purchases->parentWidget());
    salesFrame->showNormal();
    main->area()->setActiveSubWindow(purchasesFrame);
    purchasesFrame->showMaximized();
    QApplication::processEvents();

    // The factory returns null, so getting the sales widget back proves that the open window was
    // found and nothing was created.
    EXPECT_EQ(framework::KarShow(QStringLiteral("karFADOK"), [] { return static_cast<QWidget *>(nullptr); }), sales);
    QApplication::processEvents();
    EXPECT_TRUE(salesFrame->isMaximized());
    EXPECT_EQ(main->area()->activeSubWindow(), salesFrame);
    EXPECT_TRUE(main->windowTitle().endsWith(QStringLiteral("[Dokumenty sprzedaży]")))
        << main->windowTitle().toStdString();
}

TEST_F(WindowManagement, FormMinimizeOthersWithAWindowKeepsItAndMinimisesTheFrameless)
{
    QWidget *dialog = own(QStringLiteral("dlgWlasciwosci"));
    QWidget *frameless = own(QStringLiteral("frmInfo"), false);
    // Given a window to keep, the call minimises frameless windows too, unlike the KarShow case
    // above.
    framework::FormMinimizeOthers(dialog);
    EXPECT_FALSE(dialog->isMinimized());
    EXPECT_TRUE(frameless->isMinimized());
}

TEST_F(WindowManagement, FormCloseAllKeepsTheMainWindowAndTheCaller)
{
    QPointer<QWidget> kar = child(QStringLiteral("karFADOK"));
    QPointer<QWidget> picker = own(QStringLiteral("dajSWKON"));
    QPointer<QWidget> dialog = own(QStringLiteral("dlgBaza"));
    EXPECT_TRUE(framework::FormCloseAll(dialog));
    QApplication::processEvents();
    EXPECT_TRUE(main->area()->subWindowList().isEmpty());
    EXPECT_TRUE(picker.isNull());
    // Asserted, because the next line goes through the pointer.
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());

    EXPECT_TRUE(framework::FormCloseAll());
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(main->isVisible());
}

TEST_F(WindowManagement, ProgressCountsTheStepsDone)
{
    QProgressBar *bar = main->Probar();
    framework::ProgressStart(0, 10);
    // The bar runs one behind the counter: three steps give a count of 3 and a value of 2.
    for (int i = 0; i < 3; ++i)
        framework::ProgressStep();
    EXPECT_EQ(bar->value(), 2);
    EXPECT_EQ(framework::ProgressLicznik(), 3);
    EXPECT_EQ(bar->maximum(), 10);

    framework::ProgressStart(0, 0); // no rows: the bar keeps its maximum
    EXPECT_EQ(bar->maximum(), 10);
    EXPECT_EQ(bar->value(), 0);

    framework::ProgressStart(0, 1);
    // With a maximum of 1 the bar stops there while the counter goes on to 4.
    for (int i = 0; i < 4; ++i)
        framework::ProgressStep();
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(framework::ProgressLicznik(), 4);
    framework::ProgressReset();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(framework::ProgressLicznik(), 0);
}

} // namespace
