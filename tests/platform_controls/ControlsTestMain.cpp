// The test program's Qt application and the ui layer's problem handler, shared by every test of
// the controls.
#include "platform/ui/Script.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ControlsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        app = std::make_unique<QApplication>(argc, argv);
        ui::Script::setDefaultProblemHandler([](const QString &problem) { ADD_FAILURE() << problem.toStdString(); });
    }
    void TearDown() override { app.reset(); }

private:
    int argc = 1;
    char name[23] = "test_platform_controls";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
};

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new ControlsEnvironment);

} // namespace
