// Database files: opening and its refusals, passwords and encryption,
// exclusive and read-only opens, compaction, copies, password change, repair,
// and the whole-file changes of a held file.
#include "DbFixture.h"

#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dbtest {
namespace {

// Makes real database files in the test's directory, opens them, and compares bytes, row counts
// and error numbers before and after each operation. The two helpers here go round the engine to
// the raw bytes, while plainTableCount reads a file through SQLite without a key, so it shows both
// encryption and an exclusive hold. Many tests close a connection by hand or end its block early,
// because a file still open changes what the next exclusive open or copy may do.
QByteArray contents(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void write(const QString &path, const QByteArray &bytes)
{
    // WriteOnly truncates, so an existing file is replaced as a whole. The QFile flushes and
    // closes when it goes out of scope, so the bytes are there for the next open.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

class FileTest : public DbTest {
protected:
    // A closed database with `rows` contractors.
    QString made(const QString &name, const QString &password = {}, int rows = 3)
    {
        db::Database database = create(name, password);
        fill(database, rows);
        // The connection must be gone before a test reads the file's bytes or opens it
        // exclusively.
        database.close();
        return path(name);
    }
    // These opens share the fixture's workspace; a test that needs a second, separate user makes a
    // db::Workspace of its own.
    db::Database open(const QString &file, const QString &password = {}, bool readOnly = false, bool exclusive = false)
    {
        db::OpenOptions options;
        options.password = password;
        options.readOnly = readOnly;
        options.exclusive = exclusive;
        return m_workspace.openDatabase(file, options);
    }
    static qint64 rows(db::Database &database)
    {
        // A Table recordset knows its row count at once, with no move to the last row.
        return database.openRecordset(QStringLiteral("swkon"), db::RecordsetType::Table).recordCount();
    }
    // What a program without the password sees: `nullopt` when it cannot read.
    static std::optional<int> plainTableCount(const QString &file)
    {
        sqlite3 *raw = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *stmt = nullptr;
        std::optional<int> count;
        // Opening does not read the file yet, so its result says little. A missing key or a lock
        // shows here, when the schema is first read.
        if (sqlite3_prepare_v2(raw, "SELECT count(*) FROM sqlite_schema", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            count = sqlite3_column_int(stmt, 0);
        // After a failed prepare stmt is still null, which sqlite3_finalize accepts.
        sqlite3_finalize(stmt);
        sqlite3_close_v2(raw);
        return count;
    }
};

TEST_F(FileTest, FilesThatAreNotDatabasesAreRefusedAndLeftAsTheyWere)
{
    expectError(db::err::FileNotFound, [&] { open(path(QStringLiteral("brak.mdb"))); });

    write(path(QStringLiteral("tekst.mdb")), "to nie jest baza danych\n");
    expectError(db::err::NotJetFile, [&] { open(path(QStringLiteral("tekst.mdb"))); });

    // Zeros with the old format's name at byte 4. The name is 15 characters long, as is the
    // stretch it replaces, so the size stays 4096.
    QByteArray oldFormat(4096, '\0');
    oldFormat.replace(4, 15, "Standard Jet DB");
    write(path(QStringLiteral("stara.mdb")), oldFormat);
    const db::DbError e = expectError(db::err::NotJetFile, [&] { open(path(QStringLiteral("stara.mdb"))); });
    // The number is the same as for a plain text file; the description alone tells the user that
    // the file is in an old format.
    EXPECT_TRUE(e.description().contains(QStringLiteral("dawnym formacie")));
    EXPECT_EQ(contents(path(QStringLiteral("stara.mdb"))), oldFormat);

    // Whole pages that are not random are no encrypted database either: no
    // password would open them, so none is asked for.
    write(path(QStringLiteral("strony.mdb")), QByteArray(8192, 'x'));
    expectError(db::err::NotJetFile, [&] { open(path(QStringLiteral("strony.mdb"))); });

    // SQLite by itself takes an empty file for a new database. The refusal, and the size still 0
    // afterwards, show that nothing was created in it.
    write(path(QStringLiteral("pusta.mdb")), {});
    expectError(db::err::NotJetFile, [&] { open(path(QStringLiteral("pusta.mdb"))); });
    EXPECT_EQ(QFileInfo(path(QStringLiteral("pusta.mdb"))).size(), 0);
}

TEST_F(FileTest, PasswordEncryptsTheFile)
{
    // A letter outside ASCII, a space and a quote in the password show that it reaches the engine
    // whole and unbroken by quoting.
    const QString file = made(QStringLiteral("tajna.mdb"), QStringLiteral("hasło ż 'x"));
    const QByteArray before = contents(file);
    EXPECT_FALSE(before.startsWith("SQLite format 3"));
    EXPECT_FALSE(before.contains("Firma 1"));
    EXPECT_FALSE(plainTableCount(file).has_value());

    expectError(db::err::NotValidPassword, [&] { open(file); });
    // This is the start of the real password up to the space, so a password cut short there would
    // be noticed.
    expectError(db::err::NotValidPassword, [&] { open(file, QStringLiteral("hasło")); });
    EXPECT_EQ(contents(file), before);

    db::Database database = open(file, QStringLiteral("hasło ż 'x"));
    EXPECT_EQ(rows(database), 3);

    const QString plain = made(QStringLiteral("jawna.mdb"));
    EXPECT_TRUE(plainTableCount(plain).has_value());
    db::Database any = open(plain, QStringLiteral("cokolwiek")); // a file without password opens anyway
    EXPECT_EQ(rows(any), 3);
}

TEST_F(FileTest, ExclusiveOpenKeepsEveryoneElseOut)
{
    const QString file = made(QStringLiteral("baza.mdb"));
    // The last two arguments are readOnly and exclusive, here false and true.
    db::Database only = open(file, {}, false, true);
    db::Workspace other;
    expectError(db::err::FileInUse, [&] { other.openDatabase(file); });
    db::OpenOptions exclusive;
    exclusive.exclusive = true;
    expectError(db::err::FileInUse, [&] { other.openDatabase(file, exclusive); });
    EXPECT_FALSE(plainTableCount(file).has_value()); // another program is kept out as well
    only.close();

    db::Database shared = other.openDatabase(file);
    // The rule holds the other way round too: an exclusive open is refused while a shared one
    // exists in another workspace.
    expectError(db::err::FileInUse, [&] { open(file, {}, false, true); });
    db::Database second = open(file); // shared opens live side by side
    EXPECT_EQ(rows(second), 3);
}

// A file handed over is what its next open of the same kind gets, without opening it again; any
// other open or an exclusive hold closes it first, so it keeps nobody out.
TEST_F(FileTest, HandedOverFileServesTheNextOpenOnly)
{
    const QString file = made(QStringLiteral("baza.mdb"), QStringLiteral("tajne"));
    const auto handOver = [&] {
        db::Workspace check;
        db::OpenOptions options;
        options.password = QStringLiteral("tajne");
        db::Database checked = check.openDatabase(file, options);
        db::Workspace::handOver(checked);
        // Both the workspace and the Database end with this lambda, so the connection lives on
        // just by having been handed over. The pointer is returned for comparison, not for use.
        return checked.handle();
    };
    sqlite3 *checked = handOver();
    db::Database connected = open(file, QStringLiteral("tajne"));
    // The same sqlite3 handle means that the open got the waiting connection and did not make a
    // new one.
    EXPECT_EQ(connected.handle(), checked);
    EXPECT_EQ(rows(connected), 3);
    connected.close();

    handOver();
    // The path alone is not enough to be given the waiting connection: the password has to match
    // as well, or an open without the right one would get in.
    expectError(db::err::NotValidPassword, [&] { open(file, QStringLiteral("inne")); });
    handOver();
    db::Database exclusive = open(file, QStringLiteral("tajne"), false, true); // not kept out
    EXPECT_EQ(rows(exclusive), 3);
    exclusive.close();
    handOver();
    // An empty Database can be handed over as well, and the file can be opened exclusively
    // afterwards.
    db::Workspace::handOver({});
    open(file, QStringLiteral("tajne"), false, true).close();
}

TEST_F(FileTest, PrivateWorkspaceWritesWhileARecordsetReads)
{
    const QString file = made(QStringLiteral("baza.mdb"), {}, 300);
    db::Database main = open(file);
    db::Recordset grid = main.openRecordset(QStringLiteral("SELECT * FROM swkon"), db::RecordsetType::Snapshot);
    db::Workspace check;
    db::Database privateOpen = check.openDatabase(file);
    // The write goes through a second connection while grid is open on the first, and must not be
    // refused as locked.
    privateOpen.execute(QStringLiteral("UPDATE swkon SET Uwagi = 'sprawdzona'"));
    privateOpen.close();
    // Going to the last row makes the recordset reach all its rows; the write made meanwhile has
    // not cost it any.
    grid.moveLast();
    EXPECT_EQ(grid.recordCount(), 300);
    // In WAL mode SQLite refuses a write from a connection whose read began before another's
    // commit. This one passes, so grid, though still open, no longer holds such a read.
    main.execute(QStringLiteral("UPDATE swkon SET Poziom = 1"));
}

TEST_F(FileTest, ReadOnlyOpenRefusesWrites)
{
    const QString file = made(QStringLiteral("archiwum.mdb"));
    db::Database database = open(file, {}, true);
    EXPECT_EQ(rows(database), 3);
    expectError(db::err::CannotUpdate, [&] { database.execute(QStringLiteral("DELETE FROM swkon")); });
    // Reading stays possible: the recordset opens without an error, and just the attempt to edit
    // it is refused.
    db::Recordset rs = database.openRecordset(QStringLiteral("swkon"));
    EXPECT_FALSE(rs.isUpdatable());
    expectError(db::err::CannotUpdate, [&] { rs.edit(); });
    // A change to the table's definition gets the same number as a change to its rows.
    expectError(db::err::CannotUpdate,
                [&] { database.setFieldRequired(QStringLiteral("swkon"), QStringLiteral("Symbol"), true); });
}

TEST_F(FileTest, CompactionKeepsRowsAndSetsThePassword)
{
    // 400 rows cut down to 10 leave the source with much unused space for compaction to drop.
    const QString source = made(QStringLiteral("zrodlo.mdb"), QStringLiteral("stare"), 400);
    {
        db::Database database = open(source, QStringLiteral("stare"));
        database.execute(QStringLiteral("DELETE FROM swkon WHERE Indkon > 10"));
    }
    const QString same = path(QStringLiteral("same.mdb"));
    // With just the source's password given, the new file keeps that password.
    db::compactDatabase(source, same, {QStringLiteral("stare")});
    expectError(db::err::NotValidPassword, [&] { open(same); });
    db::Database kept = open(same, QStringLiteral("stare"));
    EXPECT_EQ(rows(kept), 10);
    EXPECT_LE(QFileInfo(same).size(), QFileInfo(source).size());

    const QString changed = path(QStringLiteral("nowe.mdb"));
    db::compactDatabase(source, changed, {QStringLiteral("stare"), QStringLiteral("nowe")});
    db::Database reopened = open(changed, QStringLiteral("nowe"));
    EXPECT_EQ(rows(reopened), 10);

    const QString plain = path(QStringLiteral("jawna.mdb"));
    // A null password is not the same as one left out: {"stare"} kept the password in same.mdb,
    // while {"stare", QString()} takes it off.
    db::compactDatabase(source, plain, {QStringLiteral("stare"), QString()});
    EXPECT_TRUE(plainTableCount(plain).has_value());

    expectError(db::err::DatabaseExists, [&] { db::compactDatabase(source, plain, {QStringLiteral("stare")}); });
    const QString never = path(QStringLiteral("nigdy.mdb"));
    expectError(db::err::NotValidPassword, [&] { db::compactDatabase(source, never, {QStringLiteral("złe")}); });
    // A wrong password must stop the work without leaving a started destination file behind.
    EXPECT_FALSE(QFileInfo::exists(never));
}

TEST_F(FileTest, PasswordChangesOnlyOnAnExclusiveOpen)
{
    const QString file = made(QStringLiteral("baza.mdb"));
    {
        db::Database shared = open(file);
        // The current password given, none, is right; the refusal comes from the open being
        // shared.
        expectError(db::err::PasswordNeedsExclusive, [&] { shared.newPassword({}, QStringLiteral("nowe")); });
    }
    {
        db::Database only = open(file, {}, false, true);
        // The old password is checked even on a file that has none, unlike in an open, where a
        // needless password is ignored.
        expectError(db::err::NotValidPassword,
                    [&] { only.newPassword(QStringLiteral("złe"), QStringLiteral("nowe")); });
        only.newPassword({}, QStringLiteral("nowe"));
        EXPECT_EQ(rows(only), 3); // the connection goes on with the new key
    }
    EXPECT_FALSE(plainTableCount(file).has_value());
    expectError(db::err::NotValidPassword, [&] { open(file); });
    {
        // Opening anew with the password just set, here and in the next block, proves that the
        // file on disk changed and not just the connection.
        db::Database only = open(file, QStringLiteral("nowe"), false, true);
        only.newPassword(QStringLiteral("nowe"), QStringLiteral("inne"));
    }
    {
        db::Database only = open(file, QStringLiteral("inne"), false, true);
        // An empty new password decrypts the file, so SQLite's plain header can be read again
        // below.
        only.newPassword(QStringLiteral("inne"), {});
    }
    EXPECT_TRUE(contents(file).startsWith("SQLite format 3"));
    db::Database database = open(file);
    EXPECT_EQ(rows(database), 3);
}

TEST_F(FileTest, RepairCompactsASoundFileAndRebuildsADamagedOne)
{
    const QString sound = made(QStringLiteral("zdrowa.mdb"), QStringLiteral("h"));
    // An empty result means that the file was sound; for a damaged one the result is the path of a
    // file that was kept.
    EXPECT_TRUE(db::repairDatabase(sound, QStringLiteral("h")).isEmpty());
    {
        db::Database database = open(sound, QStringLiteral("h"));
        EXPECT_EQ(rows(database), 3);
    }

    db::Database database = create(QStringLiteral("chora.mdb"));
    fill(database, 3);
    db::TableDef notes;
    notes.name = QStringLiteral("notatki");
    notes.fields = {{QStringLiteral("Tresc"), db::FieldType::Memo}};
    database.createTable(notes);
    // One transaction around the 400 inserts spares a commit for each row.
    db::Transaction tx(database);
    for (int i = 0; i < 400; ++i)
        database.execute(QStringLiteral("INSERT INTO notatki (Tresc) VALUES (?)"),
                         {QString(300, QChar(u'a' + i % 26))});
    tx.commit();
    // Closing the last connection brings the log into the main file. Without it the bytes read
    // next could lack the new rows.
    database.close();
    const QString damaged = path(QStringLiteral("chora.mdb"));
    QByteArray bytes = contents(damaged);
    // Overwrites 4096 bytes, starting 12288 before the end, and keeps the file's length. The
    // notatki rows were written last, and the checks below expect the loss among them and not in
    // swkon.
    bytes.replace(bytes.size() - 3 * 4096, 4096, QByteArray(4096, '\x5a'));
    write(damaged, bytes);

    const QString kept = db::repairDatabase(damaged);
    EXPECT_TRUE(QFileInfo::exists(kept));
    db::Database repaired = open(damaged);
    EXPECT_EQ(rows(repaired), 3);
    const qint64 left = repaired.openRecordset(QStringLiteral("notatki"), db::RecordsetType::Table).recordCount();
    // The 400 rows of 300 letters take about 120000 bytes, some 30 blocks of 4096, so one spoilt
    // block must cost some rows but far from all. The bounds leave room for how much can be saved
    // around it.
    EXPECT_GT(left, 100);
    EXPECT_LT(left, 400);
    repaired.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('Po naprawie')")); // triggers came along
    // Nazwa is missing here, so the rebuilt table still has to know that the field is required.
    expectError(db::err::RequiredNull,
                [&] { repaired.execute(QStringLiteral("INSERT INTO swkon (Symbol) VALUES ('X')")); });
}

TEST_F(FileTest, CopyIsOneMomentOfTheFileWhileOthersWriteAndKeepsItsPassword)
{
    const QString file = made(QStringLiteral("baza.mdb"), QStringLiteral("tajne"), 5);
    db::Database writer = open(file, QStringLiteral("tajne"));
    writer.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('w logu')")); // committed, not yet in the file
    // The transaction stays open during the copy, which must neither wait for it nor take in its
    // row.
    writer.beginTrans();
    writer.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('w toku')"));

    const QString copy = path(QStringLiteral("kopia.mdb"));
    db::copyDatabase(file, QStringLiteral("tajne"), copy);
    writer.rollback();
    EXPECT_FALSE(plainTableCount(copy).has_value());
    expectError(db::err::NotValidPassword, [&] { open(copy); });
    db::Database copied = open(copy, QStringLiteral("tajne"));
    // The five rows made at first and the committed 'w logu' make 6; 'w toku' was not committed
    // when the copy was taken.
    EXPECT_EQ(rows(copied), 6);
    copied.close();

    // A second copy replaces the first in one step; a plain file gives a plain copy.
    writer.execute(QStringLiteral("DELETE FROM swkon"));
    // This form takes an open connection, so it needs no password, and the copy still opens with
    // the source's.
    db::copyDatabase(writer, copy);
    // rows takes a non-const reference, so the reopened database is first assigned to copied and
    // counted through it.
    EXPECT_EQ(rows(copied = open(copy, QStringLiteral("tajne"))), 0);
    copied.close();
    const QString plain = made(QStringLiteral("jawna.mdb"));
    // The source has no password, so the one given is ignored, as in an ordinary open.
    db::copyDatabase(plain, QStringLiteral("obojętne"), path(QStringLiteral("jawna kopia.mdb")));
    EXPECT_EQ(plainTableCount(path(QStringLiteral("jawna kopia.mdb"))), plainTableCount(plain));
}

TEST_F(FileTest, CopyThatCannotBeMadeLeavesTheDestinationAsItWas)
{
    const QString file = made(QStringLiteral("baza.mdb"));
    const QString held = made(QStringLiteral("zajęta.mdb"), {}, 1);
    const QByteArray before = contents(held);
    {
        db::Database other = open(held);
        expectError(db::err::FileInUse, [&] { db::copyDatabase(file, {}, held); });
    }
    EXPECT_EQ(contents(held), before);
    // A file cannot be its own destination; it counts as in use although no connection to it is
    // open.
    expectError(db::err::FileInUse, [&] { db::copyDatabase(file, {}, file); });

    QDir(m_dir.path()).mkdir(QStringLiteral("tylko do odczytu"));
    const QString locked = path(QStringLiteral("tylko do odczytu"));
    // Without the write right no file can be created in the directory, so the copy has nowhere to
    // go.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    if (::access(QFile::encodeName(locked).constData(), W_OK) != 0) // not when the tests run as root
        expectError(db::err::FileAccessDenied, [&] { db::copyDatabase(file, {}, locked + QStringLiteral("/k.mdb")); });
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_ANY_THROW(db::copyDatabase(file, {}, path(QStringLiteral("brak/k.mdb"))));
    const QStringList left =
        QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    // Hidden files are listed too, so a work copy left by one of the failed attempts would show up
    // here.
    EXPECT_EQ(left, QStringList({QStringLiteral("baza.mdb"), QStringLiteral("tylko do odczytu"),
                                 QStringLiteral("zajęta.mdb")}));
}

TEST_F(FileTest, HeldFileTakesAnotherFilesContentOrANewNameInOneStep)
{
    const QString file = made(QStringLiteral("baza.mdb"), QStringLiteral("moje"), 3);
    const QString other = made(QStringLiteral("inna.mdb"), QStringLiteral("obce"), 7);
    {
        db::Database shared = open(file, QStringLiteral("moje"));
        // Both whole-file changes need the exclusive hold, even with the right passwords.
        expectError(db::err::PasswordNeedsExclusive, [&] { shared.replaceWith(other, QStringLiteral("obce")); });
        expectError(db::err::PasswordNeedsExclusive, [&] { shared.moveTo(path(QStringLiteral("nowa.mdb")), false); });
    }
    db::Database held = open(file, QStringLiteral("moje"), false, true);
    // A wrong password for the other file is found before anything is replaced, so the three own
    // rows remain.
    expectError(db::err::NotValidPassword, [&] { held.replaceWith(other, QStringLiteral("złe")); });
    EXPECT_EQ(rows(held), 3);
    held.replaceWith(other, QStringLiteral("obce"));
    EXPECT_EQ(rows(held), 7); // under this file's password, still held
    expectError(db::err::FileInUse, [&] { open(file, QStringLiteral("moje")); });

    // The second argument says whether an existing destination may be replaced. Even with true, a
    // destination that someone has open is refused.
    expectError(db::err::DatabaseExists, [&] { held.moveTo(other, false); });
    {
        db::Database otherOpen = open(other, QStringLiteral("obce"));
        expectError(db::err::FileInUse, [&] { held.moveTo(other, true); });
    }
    const QString renamed = path(QStringLiteral("nowa.mdb"));
    held.moveTo(renamed, false);
    // The same handle goes on after the move, and its writes belong to the new name.
    held.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('po zmianie')"));
    held.close();
    EXPECT_FALSE(QFileInfo::exists(file));
    // SQLite finds a log by the database's name, so one left under the old name would be lost to
    // the moved file.
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));
    db::Database reopened = open(renamed, QStringLiteral("moje"));
    // Seven rows taken over from the other file and one inserted after the move.
    EXPECT_EQ(rows(reopened), 8);
    const QStringList left = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
    // The -shm and -wal files belong to reopened, which is still open; nothing else may remain.
    EXPECT_EQ(left, QStringList({QStringLiteral("inna.mdb"), QStringLiteral("nowa.mdb"), QStringLiteral("nowa.mdb-shm"),
                                 QStringLiteral("nowa.mdb-wal")}));
}

TEST_F(FileTest, WorkCopiesLeftByAStoppedChangeGoWhenTheFileIsNextOpenedByItsOnlyUser)
{
    const QString file = made(QStringLiteral("baza.mdb"), QStringLiteral("moje"), 3);
    const QString foreign = made(QStringLiteral("inna.mdb"));
    const QStringList leftovers = {".baza.mdb.nowa~",   ".baza.mdb.nowa~-wal",      ".baza.mdb.kompakt~",
                                   ".baza.mdb.zapis~",  ".baza.mdb.zapis~-journal", ".baza.mdb.kopia~",
                                   ".baza.mdb-wal.log~"};
    const auto leave = [&] {
        for (const QString &name : leftovers)
            write(path(name), contents(file));
    };
    const auto left = [&] {
        // The names start with a dot, so they are listed just with QDir::Hidden. The second star
        // also catches names that go on after the tilde, such as ".baza.mdb.nowa~-wal".
        QStringList names = QDir(m_dir.path()).entryList({QStringLiteral(".*~*")}, QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    };
    QStringList all = leftovers;
    all << QStringLiteral(".inna.mdb.nowa~");
    // Both lists are sorted the same way, so the comparison does not hang on the order in which
    // the directory is listed.
    all.sort();
    // Opened before the leftovers are written, since an open by the sole user would clear them at
    // once.
    db::Database holder = open(file, QStringLiteral("moje"));
    leave();
    write(path(QStringLiteral(".inna.mdb.nowa~")), contents(foreign));
    {
        db::Database second = open(file, QStringLiteral("moje")); // while another holds it, nothing goes
        EXPECT_EQ(left(), all);
    }
    holder.close();
    {
        db::Database reader = open(file, QStringLiteral("moje"), true); // nor does a read-only open
        EXPECT_EQ(left(), all);
    }
    db::Database only = open(file, QStringLiteral("moje"));
    EXPECT_EQ(left(), QStringList{QStringLiteral(".inna.mdb.nowa~")}); // another file's stay
    EXPECT_EQ(rows(only), 3);
}

TEST_F(FileTest, CompactionInPlaceKeepsTheFileBeforeAndAfterOrNothingChanges)
{
    // The whole course runs for a plain and for an encrypted file, under the same names.
    for (const QString &password : {QString(), QStringLiteral("tajne")}) {
        const QString file = made(QStringLiteral("baza.mdb"), password, 300);
        {
            db::Database database = open(file, password);
            database.execute(QStringLiteral("DELETE FROM swkon WHERE Indkon > 5"));
        }
        const QString before = path(QStringLiteral("przed.mdb")), after = path(QStringLiteral("po.mdb"));
        const QByteArray original = contents(file);

        db::Database held = open(file, password, false, true);
        expectError(db::err::DataConversion, [&] {
            try {
                // The callback stands for a check that turns the compacted file down. Its error
                // comes out as a CompactionError that names the step and keeps the number; it is
                // thrown on so that expectError can see that number.
                held.compactInPlace(before, after, [](const QString &) {
                    throw db::DbError(db::err::DataConversion, QStringLiteral("odmowa"));
                });
            } catch (const db::CompactionError &error) {
                EXPECT_EQ(error.step(), db::CompactionStep::Compact);
                throw;
            }
        });
        // After the refusal the held connection still works, and once closed the file is the same
        // byte for byte.
        EXPECT_EQ(rows(held), 5);
        held.close();
        EXPECT_EQ(contents(file), original);
        // What kept the file's bytes is a copy of its own, not the file under a second name.
        db::Database kept = open(before, password);
        kept.execute(QStringLiteral("DELETE FROM swkon"));
        kept.close();
        EXPECT_EQ(contents(file), original);

        held = open(file, password, false, true);
        // The copy at before is still there from the refused attempt, and was emptied through
        // kept. It must be replaced, as the comparison with original shows below.
        held.compactInPlace(before, after);
        EXPECT_EQ(rows(held), 5); // the handle goes on with the compacted file
        held.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('po')"));
        held.close();
        EXPECT_LT(QFileInfo(file).size(), original.size());
        EXPECT_EQ(contents(before), original);
        for (const QString &copy : {file, before, after}) {
            // Each of the three files is encrypted exactly when the source was: a plain read works
            // if and only if the password is empty.
            EXPECT_EQ(plainTableCount(copy).has_value(), password.isEmpty()) << copy.toStdString();
            db::Database reopened = open(copy, password);
            // The row 'po' went into the file after compaction, so the file has 6, while before
            // and after still have 5.
            EXPECT_EQ(rows(reopened), copy == file ? 6 : 5) << copy.toStdString();
            reopened.close();
        }
        // The next round makes baza.mdb again with another password, so this round's files must go
        // first. What is left after that would be a stray work file.
        for (const QString &name : {file, before, after})
            QFile::remove(name);
        EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

} // namespace
} // namespace dbtest
