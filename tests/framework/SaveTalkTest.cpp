// A save's boxes never come up while its transaction holds the write lock: a question met under the
// lock is asked after the rollback and the save runs again with the answer, also from a run nested
// in the save's and past a handler that reports whatever it catches; a message met under the lock
// is told once, after the transaction, however often the save started over.
#include "framework/SaveTalk.h"

#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Script.h"
#include "shell/ErrorReport.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class SaveTalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::setWriteLockProbe([this] { return database.transactionLevel() > 0; });
    }
    void TearDown() override { ui::setWriteLockProbe({}); }

    testing_support::TestDatabase file;
    db::Database &database = file.open();
};

TEST_F(SaveTalkTest, QuestionsAreAskedBetweenRunsAndMessagesToldAfterTheTransaction)
{
    namespace save = framework::save;
    ui::Script script; // also fails the test for a box up under the lock
    script.answer(ui::Answer::Yes).answer(ui::Answer::No);
    shell::ErrorRecorder errors;
    int runs = 0;
    const bool stored = save::run([&] {
        ++runs;
        db::Transaction transaction(database);
        database.execute(QStringLiteral("INSERT INTO swjed (Indjed, Nazwa) VALUES ('m', 'metr')"));
        save::tell(nullptr, QStringLiteral("Uwaga"));
        const bool refused = save::run([&] {
            try {
                return !save::askYesNo(nullptr, QStringLiteral("Pierwsze?")) ||
                       save::askYesNo(nullptr, QStringLiteral("Drugie?"));
            } catch (...) {
                save::report(QStringLiteral("Zapis"));
                return true;
            }
        });
        if (refused)
            return false;
        transaction.commit();
        return true;
    });
    EXPECT_TRUE(stored);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(script.texts(), (QStringList{"Pierwsze?", "Drugie?", "Uwaga"}));
    EXPECT_TRUE(errors.reports().empty());
    db::Recordset units = database.openRecordset(QStringLiteral("SELECT Count(*) FROM swjed"));
    EXPECT_EQ(units.value(0).toInt(), 1);
}

} // namespace
