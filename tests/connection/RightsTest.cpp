// The rights checks: levels by their letters, the read-only mark of the chosen database entry, the
// per-register lists that override both for one register, and answers that fail closed.
#include "UsersFixture.h"

#include "connection/Rights.h"

#include <QProcess>

#include <sqlite3.h>

using namespace connection;

TEST(RightsLevel, AStoredLevelGivesNoMoreThanItSays)
{
    const QList<QPair<QVariant, QString>> cases = {
        {"E+W", "E+W"},      {"EDW", "EDW"}, {"P+W", "P+W"}, {"P", "P"},
        {QVariant(), "E+W"}, {"", "E+W"},                                    // no level: as a user without a row
        {"e+w", "P"},        {"W", "P"},     {"EDW ", "P"},  {"ADMIN", "P"}, // unknown: the least level
    };
    for (const auto &[stored, level] : cases)
        EXPECT_EQ(LevelFromRow(stored), level) << stored.toString().toStdString();
}

TEST(RightsLists, EntriesAreFoundOnlyWholeAfterAComma)
{
    struct Case {
        QString list;
        qint32 key;
        std::optional<bool> editable;
    };
    const Case cases[] = {
        {"3e,7p,", 3, true},     {"3e,7p,", 7, false},  {"3e,7p,", 13, std::nullopt}, {"13e,", 3, std::nullopt},
        {"13e,", 13, true},      {"", 3, std::nullopt}, {"3p,3e,", 3, true}, // an editable entry wins
        {"3e", 3, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RegisterListEditable(c.list, c.key), c.editable) << c.list.toStdString() << " " << c.key;
    EXPECT_TRUE(RegisterListExcluded("5,12,", 12));
    EXPECT_FALSE(RegisterListExcluded("5,12,", 2));
    EXPECT_FALSE(RegisterListExcluded("15,", 5));
}

class Rights : public UsersFixture {
protected:
    void become(const QString &level, const QString &user = "JK")
    {
        currentUser() = UserState{};
        currentUser().UserId = user;
        currentUser().UserPoziom = level;
    }
};

TEST_F(Rights, ViewOnlyFollowsTheLevelTheEntryMarkAndTheRegisterList)
{
    base().execute("INSERT INTO dbpar (Indpar, wartosc) VALUES ('UPRJKswrza', '3e,7p,')");
    struct Case {
        QString level;
        bool readOnlyEntry;
        QString table;
        qint32 key;
        bool viewOnly;
    };
    const Case cases[] = {
        {"E+W", false, "", 0, false},      {"EDW", false, "", 0, false},       {"P+W", false, "", 0, true},
        {"P", false, "", 0, true},         {"E+W", true, "", 0, true},         {"", false, "", 0, true},
        {"E+W", false, "swrsp", 0, true},                                  // no current register
        {"P", false, "swrza", 3, false},   {"P", true, "swrza", 3, false}, // "e" overrides level and mark
        {"E+W", false, "swrza", 7, true},  {"E+W", false, "swrza", 13, false}, {"P", false, "swrza", 13, true},
        {"E+W", false, "swrsp", 3, false}, // the list is the purchase registers'
    };
    for (bool readOnlyEntry : {false, true}) {
        window.reset();
        BaseList().clear();
        mainWindow(readOnlyEntry);
        for (const Case &c : cases) {
            if (c.readOnlyEntry != readOnlyEntry)
                continue;
            become(c.level);
            EXPECT_EQ(UprReadOnly(c.table, c.key), c.viewOnly)
                << c.level.toStdString() << " " << c.table.toStdString() << " " << c.key << " " << readOnlyEntry;
        }
    }
    EXPECT_EQ(parameterOf("UPRJKswrsp"), ""); // the check created the missing list empty
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(Rights, AListThatCannotBeReadMakesTheRegisterViewOnly)
{
    base().execute("INSERT INTO dbpar (Indpar, wartosc) VALUES ('UPRJKswrza', '3e,')");
    base().dropTable("dbpar");
    become("E+W");
    EXPECT_TRUE(UprReadOnly("swrza", 3));
    EXPECT_EQ(errors.procedures(), QStringList{"UprReadOnly"});
    EXPECT_TRUE(UserEdCheck()); // and the own-documents rule then holds
}

namespace {

// While the other workstation holds the write lock, this connection's first wait lets it go on and
// waits for its commit, so the two first reads of one rights row always overlap.
class OtherGoesOnWhenWaitedFor {
public:
    OtherGoesOnWhenWaitedFor(sqlite3 *handle, QProcess &other) : m_handle(handle), m_other(other)
    {
        sqlite3_busy_handler(m_handle, &OtherGoesOnWhenWaitedFor::busy, this);
    }
    ~OtherGoesOnWhenWaitedFor() { sqlite3_busy_timeout(m_handle, 5000); }
    bool waited = false;

private:
    static int busy(void *self, int attempts)
    {
        auto &me = *static_cast<OtherGoesOnWhenWaitedFor *>(self);
        if (attempts > 0)
            return 0;
        me.waited = true;
        me.m_other.write("go\n");
        me.m_other.waitForBytesWritten(30000);
        while (!me.m_other.canReadLine() && me.m_other.waitForReadyRead(30000)) {
        }
        return 1;
    }
    sqlite3 *m_handle;
    QProcess &m_other;
};

} // namespace

// Two workstations make one user's first save in a register at the same moment: the second finds
// the rights row the first is adding, and both keep the user's rights.
TEST_F(Rights, FirstSavesAtTwoWorkstationsAtOnceKeepTheRights)
{
    for (int run = 0; run < 3; ++run) {
        const QString user = QStringLiteral("U%1").arg(run);
        SCOPED_TRACE(user.toStdString());
        become("E+W", user);
        QProcess other;
        other.start(QStringLiteral(VENDRO_PROBE), {"rights", path, RightsListKey(user, "swrsp")});
        ASSERT_TRUE(other.waitForStarted());
        while (!other.canReadLine())
            ASSERT_TRUE(other.waitForReadyRead(30000)) << other.readAllStandardError().toStdString();
        ASSERT_EQ(other.readLine().trimmed(), "holding");
        {
            OtherGoesOnWhenWaitedFor letGo(base().handle(), other);
            EXPECT_FALSE(UprReadOnly("swrsp", 1));
            EXPECT_TRUE(letGo.waited);
        }
        ASSERT_TRUE(other.waitForFinished(30000));
        EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
        EXPECT_EQ(other.readAllStandardOutput().trimmed(), "done");
        EXPECT_EQ(value("SELECT Count(*) FROM dbpar WHERE Indpar = ?", {RightsListKey(user, "swrsp")}).toInt(), 1);
    }
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(Rights, PrintingNeedsTheW)
{
    for (const auto &[level, print] :
         QList<QPair<QString, bool>>{{"E+W", true}, {"EDW", true}, {"P+W", true}, {"P", false}, {"", false}}) {
        become(level);
        EXPECT_EQ(UprDrukuj(), print) << level.toStdString();
    }
}

TEST_F(Rights, OnlyAOneRestrictsToOwnDocuments)
{
    become("E+W");
    EXPECT_FALSE(UserEdCheck());
    EXPECT_EQ(parameterOf("USEREDJK"), "");
    for (const auto &[stored, own] :
         QList<QPair<QString, bool>>{{"1", true}, {"0", false}, {"", false}, {"tak", false}, {"11", false}}) {
        base().execute("UPDATE dbpar SET wartosc = ? WHERE Indpar = 'USEREDJK'", {stored});
        EXPECT_EQ(UserEdCheck(), own) << stored.toStdString();
    }
    become("E+W", "");
    EXPECT_TRUE(UserEdCheck()); // nobody logged in
}
