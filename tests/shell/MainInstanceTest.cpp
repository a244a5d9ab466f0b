// The check for a running copy, against a copy listening in this process.
#include "MainFixture.h"

#include "shell/InstanceCheck.h"
#include "shell/frmSplash.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace {

// Checks the question about a running copy against a window that listens in the same process.
// runningCopy puts an InstanceServer on a hidden widget under a chosen title; the tests then set
// "Instancje", script the user's answer and call InstanceCheck directly or through start(). A true
// result ends the start-up, a false one lets it go on. The answer has to be scripted before the
// check asks.
class InstanceTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Some tests call InstanceCheck without shell::Main, so the settings keys are created and
        // opened here.
        shell::RegPakietKeyCreate();
        shell::RegPakietKeyOpen();
    }
    // A running copy of the program: a window listening under the title.
    QWidget *runningCopy(const QString &title = "Vendro")
    {
        running = std::make_unique<QWidget>();
        running->setObjectName("running");
        server = new shell::InstanceServer(title, running.get());
        // Without a working listener the tests that expect no question would pass for the wrong
        // reason.
        EXPECT_TRUE(server->listening());
        return running.get();
    }
    static bool waitFor(const std::function<bool()> &done)
    {
        // At most 200 rounds, each capped at 10 ms. The event loop has to run here because the
        // listening window lives in this process too.
        for (int i = 0; i < 200 && !done(); ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    void TearDown() override
    {
        // Must come before the base TearDown: that deletes every top-level widget left, and the
        // unique_ptr would then delete this one again.
        running.reset();
        MainWindowTest::TearDown();
    }

    std::unique_ptr<QWidget> running;
    shell::InstanceServer *server = nullptr;
};

} // namespace

TEST_F(InstanceTest, SeveralCopiesAllowedByDefault)
{
    runningCopy();
    EXPECT_FALSE(shell::InstanceCheck());
    EXPECT_EQ(storedProgram("Instancje"), "1");
    EXPECT_TRUE(script.asked().empty());
    EXPECT_EQ(shell::programTitle(), "Vendro");
}

TEST_F(InstanceTest, NoCopyRunningNoQuestion)
{
    reg::RegStringSave(shell::programKey(), "Instancje", "0");
    runningCopy("Inny program");
    EXPECT_FALSE(shell::InstanceCheck());
    EXPECT_TRUE(script.asked().empty());
    EXPECT_EQ(shell::programTitle(), "Vendro");
}

TEST_F(InstanceTest, DecliningBringsTheRunningCopyToTheFront)
{
    reg::RegStringSave(shell::programKey(), "Instancje", "0");
    QWidget *copy = runningCopy();
    script.answer(ui::Answer::No);

    EXPECT_TRUE(shell::InstanceCheck());
    ASSERT_EQ(script.asked().size(), 1u);
    const ui::Request &asked = script.asked().front();
    EXPECT_EQ(asked.text, "Aplikacja o nazwie Vendro została już uruchomiona. Uruchomić drugą kopię aplikacji?");
    EXPECT_EQ(asked.title, "Program Vendro");
    EXPECT_EQ(asked.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(asked.icon, ui::Icon::Question);
    EXPECT_EQ(asked.defaultButton, ui::Answer::No);
    // The copy was never shown by the test, so only the check can have made it visible and
    // maximised.
    EXPECT_TRUE(waitFor([copy] { return copy->isVisible() && copy->isMaximized(); }));
}

TEST_F(InstanceTest, DecliningEndsTheStartUpWithoutAMainWindow)
{
    reg::RegStringSave(shell::programKey(), "Instancje", "0");
    runningCopy();
    script.answer(ui::Answer::No);
    EXPECT_EQ(start(), nullptr);
    EXPECT_EQ(shell::mdiMenu::instance(), nullptr);
    EXPECT_EQ(shell::frmSplash::instance(), nullptr);
}

TEST_F(InstanceTest, SecondCopyCarriesTheTitleWithOne)
{
    reg::RegStringSave(shell::programKey(), "Instancje", "0");
    runningCopy();
    script.answer(ui::Answer::Yes);
    shell::mdiMenu *main = start();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowTitle(), "Vendro(1)");
    // The title is the program's own: the toolkit's display name, which the window system would
    // append to every caption (" — Vendro(1)"), stays unset.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    // Its settings stay those of the program.
    EXPECT_EQ(shell::settings().RegProgramKey, shell::suiteKey() + "\\Vendro");
    EXPECT_FALSE(running->isVisible());
}
