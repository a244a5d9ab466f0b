// The Qt application of a test program with windows, and the ui layer's
// problem handler: a question no test scripted fails the test instead of
// waiting for an answer.
#include "platform/ui/Script.h"
#include "shell/Application.h"
#include "shell/ErrorReport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The program's guard of events. A failure it meets is reported as in the program where the test
// records reports or scripts the boxes; elsewhere it fails the test, where the program would show
// its error box and the test would wait on it.
class TestApplication : public shell::Application {
public:
    using shell::Application::Application;

protected:
    void reportFailure(const shell::ErrInfo &error, const QString &place) override
    {
        if (shell::ErrorRecorder::active() || ui::Script::active()) {
            shell::Application::reportFailure(error, place);
            return;
        }
        ADD_FAILURE() << "an event at " << place.toStdString() << " failed: " << error.number << " "
                      << error.description.toStdString();
    }
};

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        app = std::make_unique<TestApplication>(argc, argv);
        ui::setProgramTitle(QStringLiteral("Vendro"));
        ui::Script::setDefaultProblemHandler([](const QString &problem) { ADD_FAILURE() << problem.toStdString(); });
    }
    void TearDown() override { app.reset(); }

private:
    int argc = 1;
    char name[12] = "vendro_test";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
};

[[maybe_unused]] ::testing::Environment *const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace
