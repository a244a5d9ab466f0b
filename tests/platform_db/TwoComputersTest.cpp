// One file on a network share, opened by workstations on several computers (tests/support/TwoHosts.h:
// each computer a mount of one folder, one workstation per mount): every save told stored is in the
// file and no number is given twice, first saves and opens at one instant all get through, a
// workstation killed in the middle of a save leaves a journal the others roll back; and the same
// saves with the file in its write-ahead log do not hold, which shows the bed sees what a share does.
#include "DbFixture.h"

#include "support/TwoHosts.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSet>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using testing_support::SharedFolder;
using testing_support::Workstation;

const QString kName = QStringLiteral("biuro.mdb");

// What the workstations said.
struct Told {
    QStringList stored;  // "S<number>" and "Z<number>"
    QStringList refused; // what each refused save was told
    int endedBadly = 0;  // workstations that died or ended with an error
};

// What the file holds.
struct Holds {
    QStringList numbers; // "S<number>" and "Z<number>"
    QString integrity;
    int rights = 0;  // rows of the user's rights in the sales register
    int orphans = 0; // sales lines without their document
};

Told &operator+=(Told &all, const Told &one)
{
    all.stored += one.stored;
    all.refused += one.refused;
    all.endedBadly += one.endedBadly;
    return all;
}

class TwoComputers : public ::testing::Test {
protected:
    void TearDown() override
    {
        m_workstations.clear();
        m_share.reset();
    }

    // Fails the test, naming what the machine lacks, where the mounts cannot be made.
    bool mount(int computers, SharedFolder::Caching caching = SharedFolder::Caching::None)
    {
        try {
            m_share = std::make_unique<SharedFolder>(computers, caching);
            return true;
        } catch (const std::exception &missing) {
            ADD_FAILURE() << missing.what();
            return false;
        }
    }

    QString on(int computer) const { return m_share->on(computer, kName); }
    QString onItsDisk() const { return QDir(m_share->folder()).filePath(kName); }

    // The file made with the registers the workstations save into, by computer `computer` (none: by
    // the computer that holds the folder, on its own disk).
    void prepare(std::optional<int> computer = 0)
    {
        Workstation preparing(QStringLiteral(VENDRO_PROBE),
                              {QStringLiteral("prepare"), computer ? on(*computer) : onItsDisk()});
        ASSERT_EQ(preparing.restOfLines(), QStringList{QStringLiteral("prepared")}) << preparing.errors().toStdString();
    }

    Workstation &start(const QStringList &arguments, bool shareAsLocal = false)
    {
        if (shareAsLocal)
            qputenv("VENDRO_PROBE_FILE_SYSTEM", "local");
        m_workstations.push_back(std::make_unique<Workstation>(QStringLiteral(VENDRO_PROBE), arguments));
        qunsetenv("VENDRO_PROBE_FILE_SYSTEM");
        return *m_workstations.back();
    }

    // A workstation on each computer saving `count` documents of its side ("S" or "Z").
    void startSaving(const QStringList &sides, int count, const QString &how = {}, bool shareAsLocal = false)
    {
        for (int computer = 0; computer < int(sides.size()); ++computer) {
            QStringList arguments = {QStringLiteral("saves"), on(computer), sides.at(computer), QString::number(count)};
            if (!how.isEmpty())
                arguments << how;
            start(arguments, shareAsLocal);
        }
    }

    // What every workstation said until it ended; `sides` as they were started.
    Told toldByAll(const QStringList &sides)
    {
        Told told;
        for (std::size_t i = 0; i < m_workstations.size(); ++i)
            told += toldBy(*m_workstations[i], sides.at(qsizetype(i)));
        return told;
    }

    static Told toldBy(Workstation &workstation, const QString &side)
    {
        Told told;
        for (const QString &line : workstation.restOfLines()) {
            if (line.startsWith(QLatin1String("stored ")))
                told.stored << side + line.section(u' ', 1, 1);
            else if (line.startsWith(QLatin1String("refused ")))
                told.refused << line.mid(8);
        }
        if (!workstation.endedWell())
            ++told.endedBadly;
        return told;
    }

    // The file as the computer that holds it reads it once every workstation has gone.
    Holds holds() const
    {
        Holds holds;
        db::Workspace workspace;
        db::Database file = workspace.openDatabase(onItsDisk());
        for (const char *side : {"S", "Z"}) {
            db::Recordset numbers =
                file.openRecordset(QStringLiteral("SELECT Numer FROM %1 ORDER BY Numer")
                                       .arg(QLatin1String(qstrcmp(side, "S") == 0 ? "fadok" : "zadok")),
                                   db::RecordsetType::Snapshot);
            for (; !numbers.eof(); numbers.moveNext())
                holds.numbers << QLatin1String(side) + numbers.value(0).toString();
        }
        sqlite3_stmt *check = nullptr;
        sqlite3_prepare_v2(file.handle(), "PRAGMA integrity_check", -1, &check, nullptr);
        QStringList findings;
        while (sqlite3_step(check) == SQLITE_ROW)
            findings << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check, 0)));
        sqlite3_finalize(check);
        holds.integrity = findings.join(u'\n');
        holds.orphans = file.openRecordset(QStringLiteral("SELECT Count(*) FROM fapoz WHERE Numer NOT IN (SELECT "
                                                          "Numer FROM fadok)"),
                                           db::RecordsetType::Snapshot)
                            .value(0)
                            .toInt();
        holds.rights = file.openRecordset(QStringLiteral("SELECT Count(*) FROM dbpar WHERE Indpar = 'UPRU1swrsp'"),
                                          db::RecordsetType::Snapshot)
                           .value(0)
                           .toInt();
        return holds;
    }

    // Every save told stored is in the file once, nothing else is, and the file is whole.
    static void expectWhole(const Told &told, const Holds &holds)
    {
        EXPECT_EQ(told.refused, QStringList());
        EXPECT_EQ(told.endedBadly, 0);
        QStringList stored = told.stored, inFile = holds.numbers;
        stored.sort();
        inFile.sort();
        EXPECT_EQ(QSet<QString>(stored.begin(), stored.end()).size(), stored.size()) << "a number given twice";
        EXPECT_EQ(inFile, stored) << "what the file holds is what was told stored";
        EXPECT_EQ(holds.integrity, QStringLiteral("ok"));
        EXPECT_EQ(holds.orphans, 0) << "lines of a save that is not in the file";
    }

    std::unique_ptr<SharedFolder> m_share;
    std::vector<std::unique_ptr<Workstation>> m_workstations;
};

// Four computers saving sales invoices and two purchase invoices, 200 each, all at once.
TEST_F(TwoComputers, SixWorkstationsSavingAtOnceLoseNothingAndNumberNothingTwice)
{
    if (!mount(6))
        return;
    prepare();
    const QStringList sides = {"S", "S", "S", "S", "Z", "Z"};
    startSaving(sides, 200);
    const Told told = toldByAll(sides);
    EXPECT_EQ(told.stored.size(), 1200);
    expectWhole(told, holds());
}

// The same program on a file that runs in its write-ahead log (its workstations taking the share for
// a local disk, the file made on the disk of the computer that holds it): where the mounts share no
// memory mapping of the log's index, every workstation is refused with what the folder cannot do;
// where their cache gives one, each computer works on its own copy of the index and the file loses
// saves or gives numbers twice.
TEST_F(TwoComputers, TheSameSavesInTheWriteAheadLogDoNotHold)
{
    const QStringList sides = {"S", "S", "Z"};
    {
        if (!mount(3))
            return;
        prepare(std::nullopt);
        startSaving(sides, 20, {}, true);
        const Told told = toldByAll(sides);
        EXPECT_EQ(told.stored, QStringList());
        ASSERT_EQ(told.refused.size(), 3);
        for (int computer = 0; computer < 3; ++computer) // each told of its own folder
            EXPECT_TRUE(told.refused.at(computer).contains(
                QStringLiteral("W folderze '%1'")
                    .arg(QDir::toNativeSeparators(QFileInfo(on(computer)).absolutePath()))))
                << told.refused.at(computer).toStdString();
        TearDown();
    }
    if (!mount(3, SharedFolder::Caching::Data))
        return;
    prepare(std::nullopt);
    startSaving(sides, 100, {}, true);
    const Told told = toldByAll(sides);
    ASSERT_FALSE(told.stored.isEmpty()) << "the workstations were told their saves stored";
    QStringList stored = told.stored;
    stored.removeDuplicates();
    bool lost = told.endedBadly > 0 || stored.size() < told.stored.size();
    try {
        const Holds file = holds();
        lost = lost || file.integrity != QStringLiteral("ok");
        for (const QString &number : told.stored)
            lost = lost || !file.numbers.contains(number);
    } catch (const db::DbError &) {
        lost = true; // the file no longer opens
    }
    EXPECT_TRUE(lost) << told.stored.size() << " told stored, each once, all of them in the file";
}

// Eight users' first saves in the register at one instant (each the user's first: the rights row
// made by whichever comes first): all stored, each with its own number, the rights kept once.
TEST_F(TwoComputers, FirstSavesOfEightWorkstationsAtOnceAllGoThrough)
{
    if (!mount(8))
        return;
    prepare();
    const QStringList sides = {"S", "S", "S", "S", "S", "Z", "Z", "Z"};
    startSaving(sides, 1, QStringLiteral("wait"));
    for (auto &workstation : m_workstations)
        ASSERT_EQ(workstation->nextLine(), QStringLiteral("ready")) << workstation->errors().toStdString();
    for (auto &workstation : m_workstations)
        workstation->say("go");
    const Told told = toldByAll(sides);
    EXPECT_EQ(told.stored.size(), 8);
    const Holds file = holds();
    expectWhole(told, file);
    EXPECT_EQ(file.rights, 1);
}

// Eight workstations opening at one instant, the first time on a file made in its write-ahead log on
// the disk of the computer that holds it (one of them switches it while the others wait), then on
// the file as it runs since: every one of them opens it, and nothing of the log stays beside it.
TEST_F(TwoComputers, EightOpeningAtOnceAllGetIn)
{
    if (!mount(8))
        return;
    prepare(std::nullopt);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        m_workstations.clear();
        for (int computer = 0; computer < 8; ++computer)
            start({QStringLiteral("open"), on(computer)});
        for (auto &workstation : m_workstations)
            ASSERT_EQ(workstation->nextLine(), QStringLiteral("ready")) << workstation->errors().toStdString();
        for (auto &workstation : m_workstations)
            workstation->say("");
        for (auto &workstation : m_workstations)
            ASSERT_EQ(workstation->nextLine(), QStringLiteral("opened")) << workstation->errors().toStdString();
        for (auto &workstation : m_workstations) {
            workstation->say("");
            EXPECT_TRUE(workstation->endedWell()) << workstation->errors().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(onItsDisk() + QStringLiteral("-wal")));
        EXPECT_FALSE(QFileInfo::exists(onItsDisk() + QStringLiteral("-shm")));
    }
    QFile file(onItsDisk());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(20).mid(18, 2), QByteArray("\x01\x01", 2)) << "the file runs with a rollback journal";
}

// A workstation killed in the middle of a save, part of it written into the file beside its journal,
// while another computer saves all along: the other goes on (its next read rolls the save back), a
// workstation opening the file afterwards on the first computer saves too, and the file holds every
// save told stored, the killed one in none of its parts.
TEST_F(TwoComputers, AWorkstationKilledInTheMiddleOfASaveLeavesAJournalTheOthersRollBack)
{
    if (!mount(2))
        return;
    prepare();
    Told told =
        toldBy(start({QStringLiteral("saves"), on(0), QStringLiteral("S"), QStringLiteral("1")}), QStringLiteral("S"));
    const auto contents = [&] {
        QFile file(onItsDisk());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = contents();
    Workstation &killed =
        start({QStringLiteral("saves"), on(0), QStringLiteral("S"), QStringLiteral("5"), QStringLiteral("mid")});
    ASSERT_EQ(killed.nextLine(), QStringLiteral("mid")) << killed.errors().toStdString();
    EXPECT_GT(QFileInfo(onItsDisk() + QStringLiteral("-journal")).size(), 0) << "the save's journal";
    EXPECT_NE(contents(), before) << "part of the save written into the file";
    Workstation &other = start({QStringLiteral("saves"), on(1), QStringLiteral("S"), QStringLiteral("40")});
    killed.kill();
    told += toldBy(other, QStringLiteral("S"));
    EXPECT_EQ(told.stored.size(), 41);
    Workstation &next = start({QStringLiteral("saves"), on(0), QStringLiteral("Z"), QStringLiteral("5")});
    told += toldBy(next, QStringLiteral("Z"));
    EXPECT_EQ(told.stored.size(), 46);
    expectWhole(told, holds());
}

} // namespace
