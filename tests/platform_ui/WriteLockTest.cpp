// No box comes up while the program's connection holds the write lock, whoever asks and whether a
// script would answer or the real dialogs would show: the request is refused with BoxUnderLock, and
// a script takes it for a problem. What must reach the user but cannot stop its caller waits for the
// lock's release.
#include "Support.h"

#include "platform/ui/Script.h"
#include "platform/ui/Ui.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPrinter>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace ui;

namespace {

struct Made {
    const char *described; // how a problem names it
    std::function<void()> make;
};

class WriteLock : public ::testing::Test {
protected:
    void SetUp() override
    {
        setWriteLockProbe([this] { return held; });
        setBeforeBox([this] { ++beforeBox; });
    }
    void TearDown() override
    {
        setWriteLockProbe({});
        setBeforeBox({});
    }

    // Every kind of request the service takes.
    std::vector<Made> everyRequest()
    {
        // clang-format off
        return {
            {"message \"Zapisano.\"",                 [] { message(nullptr, "Zapisano."); }},
            {"question \"Zapisać?\"",                 [] { ask(nullptr, "Zapisać?", Buttons::YesNo); }},
            {"input box \"Podaj numer\"",             [] { inputBox(nullptr, "Podaj numer", "Numer"); }},
            {"open-file chooser \"Otwórz\"",          [] { chooseOpenFile(nullptr, {.title = "Otwórz"}); }},
            {"save-file chooser \"Zapisz\"",          [] { chooseSaveFile(nullptr, {.title = "Zapisz"}); }},
            {"folder chooser \"Folder\"",             [] { chooseFolder(nullptr, "Folder", "/tmp"); }},
            {"colour chooser \"Kolor\"",              [] { chooseColor(nullptr, Qt::red, "Kolor"); }},
            {"printer chooser \"Drukuj\"",            [this] { choosePrinter(nullptr, printer, {.title = "Drukuj"}); }},
            {"printer set-up dialog \"Ustawienia\"",  [this] { setUpPrinter(nullptr, printer, "Ustawienia"); }},
        };
        // clang-format on
    }

    // Runs the event loop until done says so, for five seconds at most.
    static void waitFor(const std::function<bool()> &done)
    {
        const QDeadlineTimer deadline(5000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    bool held = true;
    int beforeBox = 0;
    QPrinter printer;
};

TEST_F(WriteLock, EveryRequestIsRefusedAndAScriptTakesItForAProblem)
{
    for (const Made &request : everyRequest()) {
        SCOPED_TRACE(request.described);
        QStringList problems;
        Script script([&](const QString &problem) { problems << problem; });
        EXPECT_THROW(request.make(), BoxUnderLock);
        ASSERT_EQ(problems.size(), 1);
        EXPECT_TRUE(problems[0].contains(QString::fromUtf8(request.described))) << problems[0].toStdString();
        EXPECT_TRUE(problems[0].contains("write lock"));
        EXPECT_TRUE(script.asked().empty());
    }
    EXPECT_EQ(beforeBox, 0) << "no read is ended for a box that never comes";

    held = false;
    Script script;
    message(nullptr, "Zapisano.");
    EXPECT_EQ(script.texts(), QStringList{"Zapisano."});
}

TEST_F(WriteLock, WithoutAScriptNothingComesUp)
{
    QStringList shown;
    for (const Made &request : everyRequest()) {
        SCOPED_TRACE(request.described);
        // Were a box to come up, it is closed at once and named, so the test fails rather than waits.
        const OnModal box([&](QWidget *up) {
            shown << up->metaObject()->className();
            if (auto *dialog = qobject_cast<QDialog *>(up))
                dialog->reject();
            else
                up->close();
        });
        EXPECT_THROW(request.make(), BoxUnderLock);
    }
    EXPECT_EQ(shown, QStringList());
}

TEST_F(WriteLock, WhatCannotStopItsCallerComesOnceTheLockIsReleased)
{
    int shown = 0;
    whenUnlocked([&] { ++shown; });
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 0) << "the lock is still held";
    held = false;
    waitFor([&] { return shown > 0; });
    EXPECT_EQ(shown, 1);
    whenUnlocked([&] { ++shown; });
    EXPECT_EQ(shown, 2) << "with no lock held, at once";

    held = true;
    QStringList problems;
    {
        Script script([&](const QString &problem) { problems << problem; });
        whenUnlocked([&] { ++shown; });
    }
    held = false;
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 2) << "under a script it is dropped";
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains("write lock"));
}

} // namespace
