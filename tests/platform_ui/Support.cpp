/*
 * Prepares the Qt test program and its helpers for modal windows. A global environment creates the
 * application and turns script problems into test failures by default. OnModal works from timers,
 * which fire inside a modal window's own event loop while the test's call is still blocked.
 */
#include "Support.h"

#include "platform/ui/Script.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        app = std::make_unique<QApplication>(argc, argv);
        ui::setProgramTitle("Vendro");
        ui::Script::setDefaultProblemHandler([](const QString &problem) { ADD_FAILURE() << problem.toStdString(); });
    }
    void TearDown() override { app.reset(); }

private:
    // QApplication keeps references to argc and argv, so they are members declared before app and
    // outlive it.
    int argc = 1;
    char name[17] = "test_platform_ui";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
};

[[maybe_unused]] ::testing::Environment *const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

OnModal::OnModal(std::function<void(QWidget *)> action, int limitMs) : action_(std::move(action))
{
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Stopped before the action, which may run an event loop of its own and would otherwise be
        // entered again.
        poll_.stop();
        ran_ = true;
        action_(modal);
    });
    poll_.start(10);
    limit_.setSingleShot(true);
    QObject::connect(&limit_, &QTimer::timeout, [] {
        // Closing one window can uncover another, so up to ten are closed in turn.
        for (int tries = 0; tries < 10 && QApplication::activeModalWidget(); ++tries) {
            QWidget *modal = QApplication::activeModalWidget();
            ADD_FAILURE() << "a modal window stayed up: " << modal->metaObject()->className();
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->done(QDialog::Rejected);
            else
                modal->close();
        }
    });
    limit_.start(limitMs);
}

void pressKey(QWidget *target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}
