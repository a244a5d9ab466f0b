// A step passed over on failure: the caller goes on, and the failure is recorded under its logging
// category only when that category is switched on.
#include "shell/SkipFailure.h"

#include <QLoggingCategory>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QStringList recorded;

void keep(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    if (QByteArray(context.category) == "vendro.skipped")
        recorded << text;
}

class SkipFailureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        recorded.clear();
        previous = qInstallMessageHandler(keep);
    }
    void TearDown() override
    {
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
    }
    QtMessageHandler previous = nullptr;
};

TEST_F(SkipFailureTest, AFailureGoesNoFurtherAndIsRecordedOnlyWhenAskedFor)
{
    // The step runs up to its failure, and the failure does not reach the caller.
    int ran = 0;
    EXPECT_NO_THROW(shell::skipFailure([&ran] {
        ++ran;
        throw std::runtime_error("brak tabeli");
    }));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(recorded.isEmpty());

    QLoggingCategory::setFilterRules(QStringLiteral("vendro.skipped.debug=true"));
    EXPECT_NO_THROW(shell::skipFailure([] { throw std::runtime_error("brak tabeli"); }));
    EXPECT_NO_THROW(shell::skipFailure([] { throw 42; }));
    shell::skipFailure([&ran] { ++ran; });
    EXPECT_EQ(ran, 2);
    ASSERT_EQ(recorded.size(), 2);
    EXPECT_TRUE(recorded[0].contains(QStringLiteral("SkipFailureTest.cpp"))) << recorded[0].toStdString();
    EXPECT_TRUE(recorded[0].endsWith(QStringLiteral("brak tabeli"))) << recorded[0].toStdString();
    EXPECT_TRUE(recorded[1].endsWith(QStringLiteral("an exception of no known kind")));
}

} // namespace
