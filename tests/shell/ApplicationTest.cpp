// The guard of events: a slot or an event handler that fails is reported under the window and the
// object the event was meant for, and the program goes on taking events.
#include "SettingsFixture.h"

#include "shell/Application.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"

#include "platform/dberror/DbError.h"
#include "platform/ui/Script.h"

#include <QDeadlineTimer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Runs events until `done` holds; the test fails after a generous wait rather than hanging.
template <typename Condition>
bool eventsUntil(Condition done)
{
    // The limit is 30 seconds, and each round below handles events for up to about 20 ms before
    // the condition is looked at again.
    QDeadlineTimer deadline(30000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asks once more, so a condition met in the very last round still counts as success.
    return done();
}

class GuardedEvents : public CleanProfile {
protected:
    void SetUp() override
    {
        CleanProfile::SetUp();
        startUp();
        // The error log of a report shown goes to the profile's folder.
        QDir(dir.path()).mkpath(QStringLiteral("pakiet"));
        shell::settings().FolderPakiet = dir.filePath(QStringLiteral("pakiet"));
        // The window title and the button's object name are what the reports are expected to show,
        // joined by a colon: "Dokumenty sprzedaży:cmdPopraw".
        window.setWindowTitle(QStringLiteral("Dokumenty sprzedaży"));
        button->setObjectName(QStringLiteral("cmdPopraw"));
        new QVBoxLayout(&window);
        window.layout()->addWidget(button);
        window.show();
    }

    QWidget window;
    // Declared after window because the initializer takes its address as the parent. The window
    // owns the button and deletes it.
    QPushButton *button = new QPushButton(QStringLiteral("&Popraw"), &window);
};

TEST_F(GuardedEvents, AClickWhoseSlotThrowsIsReportedAndTheWindowGoesOn)
{
    // While a recorder exists, reports are collected in it. The last test leaves it out and gets
    // the error box instead.
    shell::ErrorRecorder recorder;
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, &window, [&clicks] {
        // Only the first click throws, so the second one can show that the slot still runs after a
        // failure.
        if (++clicks == 1)
            throw db::DbError(db::err::InvalidArgument, QStringLiteral("Nieprawidłowy argument."));
    });

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(recorder.reports().size(), 1u);
    const shell::ReportedError &report = recorder.reports().front();
    EXPECT_EQ(report.error.number, db::err::InvalidArgument);
    // The throw passes only a number and a text, so this checks that the report has a source even
    // when the thrower gives none.
    EXPECT_EQ(report.error.source, QStringLiteral("DAO.Database"));
    EXPECT_EQ(report.error.description, QStringLiteral("Nieprawidłowy argument."));
    EXPECT_EQ(report.procedureName, QStringLiteral("Dokumenty sprzedaży:cmdPopraw"));

    // The button was released as any other and takes the next click.
    EXPECT_FALSE(button->isDown());
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
    // Still one report: the second click reached the slot and went through without an error.
    EXPECT_EQ(recorder.reports().size(), 1u);
}

TEST_F(GuardedEvents, TimedAndQueuedFailuresOfAnyKindAreReported)
{
    shell::ErrorRecorder recorder;
    bool after = false;
    QTimer::singleShot(0, &window, [] { throw std::out_of_range("poza zakresem"); });
    // An int is no std::exception and carries no text. It stands for failures of unknown kind,
    // which are expected under the number InvalidCall.
    QMetaObject::invokeMethod(
        button, [] { throw 7; }, Qt::QueuedConnection);
    // Queued last, so waiting for it lets both failures run first and shows that later events are
    // still delivered.
    QTimer::singleShot(0, &window, [&after] { after = true; });
    ASSERT_TRUE(eventsUntil([&] { return after; }));

    ASSERT_EQ(recorder.reports().size(), 2u);
    // A std::out_of_range takes the number SubscriptRange, with its what() text as the
    // description.
    EXPECT_EQ(recorder.reports()[0].error.number, shell::progerr::SubscriptRange);
    EXPECT_EQ(recorder.reports()[0].error.description, QStringLiteral("poza zakresem"));
    // The event was meant for the window itself, so the name is the title alone, with no colon and
    // object name.
    EXPECT_EQ(recorder.reports()[0].procedureName, QStringLiteral("Dokumenty sprzedaży"));
    EXPECT_EQ(recorder.reports()[1].error.number, shell::progerr::InvalidCall);
    EXPECT_EQ(recorder.reports()[1].procedureName, QStringLiteral("Dokumenty sprzedaży:cmdPopraw"));
}

TEST_F(GuardedEvents, AFailureOnAnotherThreadIsReportedOnTheWindowsThread)
{
    shell::ErrorRecorder recorder;
    QThread worker;
    QObject job;
    job.setObjectName(QStringLiteral("odczytKluczy"));
    // Possible only because job has no parent. Calls queued for it now run in the worker's event
    // loop, so the exception below is thrown on that thread.
    job.moveToThread(&worker);
    worker.start();
    QMetaObject::invokeMethod(
        &job, [] { throw db::DbError(3261, QStringLiteral("Tabela zablokowana.")); }, Qt::QueuedConnection);

    // The report needs this thread to process events. A failure here must not end the test early,
    // because the worker has to be stopped first: destroying a QThread that is still running
    // aborts the program.
    EXPECT_TRUE(eventsUntil([&] { return !recorder.reports().empty(); }));
    worker.quit();
    worker.wait();
    ASSERT_EQ(recorder.reports().size(), 1u);
    EXPECT_EQ(recorder.reports()[0].error.number, 3261);
    // The object belongs to no window, so its own name stands alone without a title in front.
    EXPECT_EQ(recorder.reports()[0].procedureName, QStringLiteral("odczytKluczy"));
}

TEST_F(GuardedEvents, WithoutARecorderTheUserSeesTheProgramsErrorBox)
{
    // Takes the place of the user and keeps the boxes the program shows, so the test can read them
    // without anything waiting for an answer.
    ui::Script script;
    QObject::connect(button, &QPushButton::clicked, &window,
                     [] { throw db::DbError(3022, QStringLiteral("Zduplikowana wartość klucza.")); });
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked()[0].icon, ui::Icon::Critical);
    // Looks for the description within the box's text, so the wording around it may change without
    // failing the test.
    EXPECT_TRUE(script.asked()[0].text.contains(QStringLiteral("Zduplikowana wartość klucza.")))
        << script.asked()[0].text.toStdString();
}

} // namespace
