// A save's boxes never come up while its transaction holds the write lock: a question met under the
// lock is asked after the rollback and the save runs again with the answer, also from a run nested
// in the save's and past a handler that reports whatever it catches; a message met under the lock
// is told once, after the transaction, however often the save started over. A save begun inside
// its caller's transaction outside any run is refused before it does anything; a question caught on
// its way to its run is reported; and every catch-all of the code that talks through the save's talk
// lets a question through.
#include "framework/SaveTalk.h"

#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Script.h"
#include "shell/ErrorReport.h"
#include "support/TestDatabase.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace {

namespace save = framework::save;

class SaveTalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::setWriteLockProbe([this] { return database.transactionLevel() > 0; });
    }
    void TearDown() override { ui::setWriteLockProbe({}); }

    int units()
    {
        db::Recordset rows = database.openRecordset(QStringLiteral("SELECT Count(*) FROM swjed"));
        return rows.value(0).toInt();
    }
    void addUnit() { database.execute(QStringLiteral("INSERT INTO swjed (Indjed, Nazwa) VALUES ('m', 'metr')")); }

    testing_support::TestDatabase file;
    db::Database &database = file.open();
};

TEST_F(SaveTalkTest, QuestionsAreAskedBetweenRunsAndMessagesToldAfterTheTransaction)
{
    ui::Script script; // also fails the test for a box up under the lock
    script.answer(ui::Answer::Yes).answer(ui::Answer::No);
    shell::ErrorRecorder errors;
    int runs = 0;
    const bool stored = save::run([&] {
        ++runs;
        db::Transaction transaction(database);
        addUnit();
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
    EXPECT_EQ(units(), 1);
}

// A caller that writes in a transaction of its own and saves inside it: outside any run the save is
// refused at once, the caller's handler reports it after its rollback, and nothing is asked or
// written; begun inside a run, the same caller's save joins it and its question is asked after the
// rollback.
TEST_F(SaveTalkTest, ASaveInsideItsCallersTransactionJoinsTheCallersRunOrIsRefusedAtOnce)
{
    int attempts = 0;
    const auto caller = [&] {
        try {
            db::Transaction transaction(database);
            addUnit();
            if (!save::run([&] {
                    ++attempts;
                    return save::askYesNo(nullptr, QStringLiteral("Zapisać jednostkę?"));
                }))
                return false;
            transaction.commit();
            return true;
        } catch (...) {
            save::report(QStringLiteral("Wywołujący"));
            return false;
        }
    };
    {
        ui::Script script;
        shell::ErrorRecorder errors;
        EXPECT_FALSE(caller());
        EXPECT_EQ(attempts, 0);
        EXPECT_TRUE(script.asked().empty());
        ASSERT_EQ(errors.procedures(), QStringList{"Wywołujący"});
        EXPECT_TRUE(errors.reports()[0].error.description.contains("caller's transaction"));
        EXPECT_EQ(units(), 0);
    }
    ui::Script script;
    script.answer(ui::Answer::Yes);
    EXPECT_TRUE(save::run(caller));
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(script.texts(), QStringList{"Zapisać jednostkę?"});
    EXPECT_EQ(units(), 1);
}

// What the handler between the question and its run does with it: passed on, the question is asked
// and the save stored with its answer; swallowed, the save goes on without it, and the run reports
// that as a program error once it ends.
TEST_F(SaveTalkTest, AQuestionCaughtOnItsWayToItsRunIsReported)
{
    const struct {
        const char *name;
        bool passes;
    } cases[] = {{"passed on", true}, {"swallowed", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        database.execute(QStringLiteral("DELETE FROM swjed"));
        ui::Script script;
        if (c.passes)
            script.answer(ui::Answer::Yes);
        shell::ErrorRecorder errors;
        save::run([&] {
            db::Transaction transaction(database);
            bool wanted = false;
            try {
                wanted = save::askYesNo(nullptr, QStringLiteral("Dodać?"));
            } catch (...) {
                if (c.passes)
                    save::passQuestion();
            }
            if (wanted)
                addUnit();
            transaction.commit();
        });
        EXPECT_EQ(units(), c.passes ? 1 : 0);
        EXPECT_EQ(script.texts(), c.passes ? QStringList{"Dodać?"} : QStringList());
        if (c.passes) {
            EXPECT_TRUE(errors.reports().empty());
        } else {
            ASSERT_EQ(errors.procedures(), QStringList{"save::run"});
            EXPECT_TRUE(errors.reports()[0].error.description.contains("Dodać?"));
        }
    }
}

// The rules of one save at a time and of attempts that begin with no lock, kept by the run: a
// transaction that outlives the attempt that met a question is refused before the question is
// asked; another thread's save while one runs is refused.
TEST_F(SaveTalkTest, AnAttemptBeginsWithNoLockAndOneSaveRunsAtATime)
{
    ui::Script script;
    std::optional<db::Transaction> outliving;
    EXPECT_THROW(save::run([&] {
                     outliving.emplace(database);
                     save::askYesNo(nullptr, QStringLiteral("Dalej?"));
                 }),
                 std::logic_error);
    EXPECT_TRUE(script.asked().empty());
    outliving.reset();

    bool refused = false;
    save::run([&] {
        std::thread other([&] {
            try {
                save::run([] {});
            } catch (const std::logic_error &) {
                refused = true;
            }
        });
        other.join();
    });
    EXPECT_TRUE(refused);
}

// A `catch (...)` of a file that talks through the save's talk may stand between a question and its
// run: its first statement passes the question on (save::passQuestion or save::report), unless a
// handler of AskFirst comes right before it.
TEST(SaveTalkRules, EveryCatchAllOfTheCodeThatTalksLetsAQuestionThrough)
{
    const QRegularExpression catchAll(QStringLiteral(R"(catch \(\.\.\.\) \{\s*((?://[^\n]*\s*)*)([^\n]*))"));
    const QRegularExpression passes(QStringLiteral(R"(^(framework::)?save::(passQuestion|report)\()"));
    const QRegularExpression afterAskFirst(
        QStringLiteral(R"(catch \(const (framework::save::)?AskFirst &\w*\) \{[^{}]*\} $)"));
    QStringList files;
    QStringList broken;
    for (QDirIterator it(QStringLiteral(VENDRO_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        QFile source(path);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(source.readAll());
        if (!text.contains(QLatin1String("#include \"framework/SaveTalk.h\"")) && !path.contains("/SaveTalk."))
            continue;
        files << path;
        for (auto match = catchAll.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch handler = match.next();
            const QString before = text.left(handler.capturedStart()).right(200);
            if (passes.match(handler.captured(2)).hasMatch() || afterAskFirst.match(before).hasMatch())
                continue;
            broken << QStringLiteral("%1:%2: %3")
                          .arg(path.mid(path.indexOf(QLatin1String("/src/")) + 1))
                          .arg(text.left(handler.capturedStart()).count(QLatin1Char('\n')) + 1)
                          .arg(handler.captured(2).trimmed());
        }
    }
    EXPECT_GE(files.size(), 10) << "the files that talk through the save's talk were not found";
    EXPECT_EQ(broken, QStringList()) << broken.join('\n').toStdString();
}

} // namespace
