// The Qt application of a test program with windows, and the ui layer's
// problem handler: a question no test scripted fails the test instead of
// waiting for an answer.
#include "platform/ui/Script.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        app = std::make_unique<QApplication>(argc, argv);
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
