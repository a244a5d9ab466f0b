// The readers that lists read through: a busy one shared only while the file is as its read began,
// idle ones reused and spare ones closed once idle for long; lists that show what any connection
// committed; and the log starting anew while lists stay open.
#include "DbFixture.h"

#include "platform/db/ReaderPool.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>
#include <sqlite3.h>

using db::Recordset;
using db::RecordsetType;
using db::detail::FileVersion;
using db::detail::Reader;
using db::detail::ReaderPool;

namespace {

// Drives a ReaderPool on its own, with a clock and a count of opened handles that the test
// controls. The two callbacks run only when a test calls the pool: `opened` and `now` are declared
// after it, so they are not yet set while it is constructed.
class Pool : public ::testing::Test {
protected:
    ReaderPool pool{[this] {
                        sqlite3 *handle = nullptr;
                        sqlite3_open(":memory:", &handle);
                        ++opened;
                        return handle;
                    },
                    [this] { return now; }};
    int opened = 0;
    qint64 now = 0;
};

TEST_F(Pool, SharesABusyReaderOnlyWhileTheFileIsAsItsReadBeganAndOpensOnlyWhenAllAreBusy)
{
    // The versions differ one number at a time: `ownCommit` raises the second of `first`,
    // `otherCommit` the first of `ownCommit`. A change in either number is enough to end sharing.
    const FileVersion first{1, 0}, ownCommit{1, 1}, otherCommit{2, 1};
    std::shared_ptr<Reader> a = pool.forReading(first);
    std::shared_ptr<Reader> b = pool.forReading(first);
    EXPECT_EQ(a, b) << "no commit between: one read";
    std::shared_ptr<Reader> c = pool.forReading(ownCommit);
    EXPECT_NE(c, a) << "the program committed since a's read began";
    EXPECT_EQ(pool.withoutOpening(otherCommit), nullptr) << "another connection committed since c's read began";
    EXPECT_EQ(pool.withoutOpening(FileVersion{}), nullptr) << "a version not known shares nothing";
    EXPECT_EQ(opened, 2);
    // Two readers are busy here, a's at {1, 0} and c's at {1, 1}, so only a's is older than {1,
    // 1}. Measured against an unknown version, both count as older.
    EXPECT_EQ(pool.busyOlderThan(ownCommit), (std::vector{a}));
    EXPECT_EQ(pool.busyOlderThan(FileVersion{}).size(), 2U);

    // The bare address is kept because release() empties the pointer it is given; it later shows
    // that the same reader came back.
    const Reader *shared = a.get();
    EXPECT_FALSE(pool.release(b));
    EXPECT_TRUE(pool.release(a)) << "its last user let go: the read ended";
    EXPECT_EQ(a, nullptr);
    std::shared_ptr<Reader> d = pool.forReading(otherCommit);
    EXPECT_EQ(d.get(), shared) << "the idle reader serves";
    // idle() does not join d, though d's read began at this very version: the caller gets a reader
    // of its own. With c and d both busy, that takes a third handle.
    const std::shared_ptr<Reader> e = pool.idle(otherCommit);
    EXPECT_TRUE(e != c && e != d);
    EXPECT_EQ(opened, 3) << "a read that must begin now opens a reader when every one is busy";
}

TEST_F(Pool, ClosesSpareReadersIdleForLongAndKeepsTheOneUsedLast)
{
    const FileVersion version{1, 0};
    // None is let go between the calls, so each one has to open a reader.
    std::shared_ptr<Reader> a = pool.idle(version), b = pool.idle(version), c = pool.idle(version);
    ASSERT_EQ(pool.size(), 3);
    now = 10;
    pool.release(a);
    now = 20;
    pool.release(b);
    // One tick short of the limit for a, idle since 10; b has been idle since 20 and c is only now
    // let go.
    now = 10 + ReaderPool::kSpareIdleMs - 1;
    const Reader *usedLast = c.get();
    pool.release(c);
    EXPECT_EQ(pool.size(), 3) << "none idle for long yet";
    // a has now been idle for exactly kSpareIdleMs, which is enough to close it. Left are c's
    // reader, taken again as d, and b's. An idle reader may serve a version other than its last,
    // since a new read begins on it.
    now = 10 + ReaderPool::kSpareIdleMs;
    std::shared_ptr<Reader> d = pool.withoutOpening({2, 0});
    EXPECT_EQ(d.get(), usedLast) << "the reader let go of last serves first";
    EXPECT_EQ(pool.size(), 2) << "the spare idle for long is closed";
    now = 20 + ReaderPool::kSpareIdleMs;
    pool.release(d);
    EXPECT_EQ(pool.size(), 1) << "the other spare too; the one idle reader is kept however long";
    now += 10 * ReaderPool::kSpareIdleMs;
    EXPECT_EQ(pool.withoutOpening({3, 0}).get(), usedLast);
    EXPECT_EQ(opened, 3);
}

// The lists of a program while another workstation (a second process) saves into the file.
class Readers : public dbtest::DbTest, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        database = create(QStringLiteral("test.mdb"), QString::fromUtf8(GetParam()));
        fill(database, 250);
    }

    // Returns only after the other process has ended, so its commit is in the file before the test
    // reads on. A failed ASSERT here leaves only this helper, and the test itself continues.
    void saveElsewhere(const QString &sql)
    {
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VENDRO_PROBE_PASSWORD"), QString::fromUtf8(GetParam()));
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(VENDRO_PROBE), {QStringLiteral("execute"), path(), sql});
        ASSERT_TRUE(probe.waitForFinished(60000));
        ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    }

    Recordset list(const QString &order = QStringLiteral("Indkon"))
    {
        return database.openRecordset(QStringLiteral("SELECT * FROM swkon ORDER BY ") + order, RecordsetType::Snapshot);
    }
    // A snapshot counts only the rows reached so far, so the move to the end must come first. It
    // leaves `rs` on its last row.
    static qint64 rows(Recordset &rs)
    {
        rs.moveLast();
        return rs.recordCount();
    }

    db::Database database;
};

TEST_P(Readers, AListOpenedOrRefreshedShowsWhatAnotherWorkstationSavedWhileOtherListsRead)
{
    // Both lists must still be reading when the saves come, or the test would prove nothing about
    // open reads; hence the two asserts.
    Recordset window = list();
    Recordset contractors = list(QStringLiteral("Nazwa"));
    ASSERT_FALSE(window.allFetched());
    ASSERT_FALSE(contractors.allFetched());
    const int readers = database.readersOpened();
    for (int save = 1; save <= 3; ++save) {
        SCOPED_TRACE("save " + std::to_string(save));
        saveElsewhere(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('Nowa')"));
        Recordset opened = list(QStringLiteral("Symbol"));
        EXPECT_EQ(rows(opened), 250 + save);
        window.requery();
        EXPECT_EQ(rows(window), 250 + save);
        // rows() read the window to its end; this refresh gives it an unfinished read again, so
        // that the program's own write below meets one.
        window.requery();
        // The program's own save and the refresh after it.
        database.execute(QStringLiteral("UPDATE swkon SET Poziom = ?"), {save});
        window.requery();
        EXPECT_EQ(window.value("Poziom").toInt(), save);
    }
    EXPECT_EQ(rows(contractors), 250) << "a list not refreshed keeps its rows";
    // Each round begins four reads, one new list and three refreshes, so twelve reads may add no
    // more than two readers.
    EXPECT_LE(database.readersOpened(), readers + 2) << "readers are kept and reused, not opened for every read";
}

INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, Readers, ::testing::Values("", "tajne hasło"),
                         [](const auto &test) { return std::string(*test.param ? "Encrypted" : "Plain"); });

class Engine : public dbtest::DbTest {};

// While only reading, no second connection is opened (a start-up opens and keys the file once); a
// list still reading when the program first writes goes on through one from where it stood.
TEST_F(Engine, ListsReadOnTheProgramsConnectionUntilItWrites)
{
    // fill() writes through its connection, so the database is closed and opened again to get one
    // that has not written yet.
    db::Database database = create();
    fill(database, 250);
    database.close();
    database = m_workspace.openDatabase(path());
    Recordset small = database.openRecordset(QStringLiteral("SELECT count(*) FROM swkon"), RecordsetType::Snapshot);
    Recordset window =
        database.openRecordset(QStringLiteral("SELECT * FROM swkon ORDER BY Indkon"), RecordsetType::Snapshot);
    // From the first row, 120 steps lead to row 121; the rows near the end are still unread when
    // the UPDATE renames them all.
    window.move(120);
    EXPECT_EQ(database.readersOpened(), 0);
    database.execute(QStringLiteral("UPDATE swkon SET Nazwa = 'Zmieniona'"));
    EXPECT_EQ(database.readersOpened(), 1);
    EXPECT_EQ(window.value("Nazwa").toString(), QStringLiteral("Firma 121"));
    window.moveLast();
    EXPECT_EQ(window.recordCount(), 250);
    // This row was fetched after the write and still has its old name, so the list kept the state
    // its read began with.
    EXPECT_EQ(window.value("Nazwa").toString(), QStringLiteral("Firma 250"));
}

// Frames in the file's write-ahead log.
qint64 logFrames(db::Database &database)
{
    // Each frame is a page, taken to be 4096 bytes, and a 24-byte header; the division drops the
    // log's own short file header. A log that starts over is written from its beginning without
    // shrinking by itself, so the size tells the longest it has been, not what it holds now. A
    // missing log counts as 0.
    return QFileInfo(database.name() + QStringLiteral("-wal")).size() / (4096 + 24);
}

// A window refreshed after every save as the program refreshes it (the new rows read before the
// old go), beside a list that is never refreshed: the log still starts anew, and the list goes on
// where it stood.
TEST_F(Engine, LogStartsAnewWhileListsStayOpen)
{
    db::Database database = create();
    fill(database, 250);
    db::TableDef products;
    products.name = QStringLiteral("swpro");
    products.fields = {{QStringLiteral("Indpro"), db::FieldType::Counter, 0, true},
                       {QStringLiteral("Nazwa"), db::FieldType::Text, 40}};
    database.createTable(products);
    // 20 times 250 rows gives 5000 products, of which each save below changes 2000.
    for (int i = 0; i < 20; ++i)
        database.execute(QStringLiteral("INSERT INTO swpro (Nazwa) SELECT Nazwa FROM swkon"));
    // Spares 600 commits the wait for the disk; what goes into the log stays the same.
    sqlite3_exec(database.handle(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    Recordset list =
        database.openRecordset(QStringLiteral("SELECT * FROM swkon ORDER BY Indkon"), RecordsetType::Snapshot);
    list.move(120);
    Recordset window = database.openRecordset(QStringLiteral("SELECT * FROM swpro"), RecordsetType::Snapshot);
    for (int save = 0; save < 600; ++save) {
        database.execute(QStringLiteral("UPDATE swpro SET Nazwa = ? WHERE Indpro <= 2000"), {QString::number(save)});
        // The new read begins while `window` still holds the previous one, and the assignment then
        // lets the old one go. Reads therefore overlap from save to save, with no moment when none
        // is open.
        Recordset refreshed = database.openRecordset(QStringLiteral("SELECT * FROM swpro"), RecordsetType::Snapshot);
        ASSERT_EQ(refreshed.value("Nazwa").toString(), QString::number(save));
        window = refreshed;
    }
    // 2000 frames for 600 saves is little more than three a save, while 2000 changed rows fill
    // more pages than that. A log that never started over would exceed the limit.
    EXPECT_LT(logFrames(database), 2000);
    // The loop wrote only to swpro, so these names show whether the list kept its place, not
    // whether it kept old values.
    EXPECT_EQ(list.value("Nazwa").toString(), QStringLiteral("Firma 121"));
    list.moveNext();
    EXPECT_EQ(list.value("Nazwa").toString(), QStringLiteral("Firma 122"));
    list.moveLast();
    EXPECT_EQ(list.recordCount(), 250);
}

} // namespace
