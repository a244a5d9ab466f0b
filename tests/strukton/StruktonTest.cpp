/*
 * Tests creating and upgrading a database's structure at three levels: calls within the process,
 * the strukton executable run as a child process, and the functions behind its window. The upgrade
 * tests first put a new file into an older state, by dropping tables or lowering the version in
 * dbprg, then upgrade it and read the result back. The child answers through its exit code and a
 * status text, which both processes find because they are pointed at the same temporary registry
 * folder. A file handed to the child is closed in the test beforehand.
 */
#include "app/frmStrukton.h"
#include "schema/Status.h"
#include "schema/CreateAndUpgrade.h"
#include "schema/Schema.h"
#include "support/TestDatabase.h"

#include "platform/db/Db.h"
#include "platform/registry/Registry.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::TestDatabase;

// Gives {-1, -1} when the program's row is missing, a pair that matches no expected version, so a
// lost row shows as a failed comparison.
std::pair<int, int> programVersion(db::Database &database)
{
    db::Recordset row = database.openRecordset(
        QStringLiteral("SELECT VerMajor, VerMinor FROM dbprg WHERE Indprg = 'QV'"), db::RecordsetType::Snapshot);
    if (row.eof())
        return {-1, -1};
    return {row.value(0).toInt(), row.value(1).toInt()};
}

TEST(Strukton, NewDatabaseHoldsEveryTableAndRegistersTheProgram)
{
    TestDatabase fixture;
    db::Database &database = fixture.open();
    for (const db::TableDef &table : schema::allTables()) {
        ASSERT_TRUE(database.hasTable(table.name)) << table.name.toStdString();
        EXPECT_EQ(database.tableDef(table.name).fields.size(), table.fields.size()) << table.name.toStdString();
    }
    EXPECT_EQ(programVersion(database), std::make_pair(schema::kVersionMajor, schema::kVersionMinor));
    // A new file must already be what the upgrade aims at; any difference between creating and
    // upgrading would show here as a change.
    EXPECT_FALSE(schema::upgradeDatabase(database).changedAnything());
}

TEST(Strukton, UpgradeCompletesAPartialDatabaseWithoutLosingRows)
{
    TestDatabase fixture;
    db::Database &database = fixture.open();
    // An older structure: a table missing, a table without some fields, an old version.
    database.dropTable(QStringLiteral("swsds"));
    database.dropTable(QStringLiteral("swjed"));
    // swjed comes back with its key field alone, so the upgrade has to add a column to a table
    // that already holds a row.
    database.createTable(db::TableDef{QStringLiteral("swjed"),
                                      {schema::def::text("Indjed", 10, schema::def::Required)},
                                      {schema::def::primaryKey({"Indjed"})}});
    database.execute(QStringLiteral("INSERT INTO swjed (Indjed) VALUES ('szt')"));
    database.execute(QStringLiteral("UPDATE dbprg SET VerMajor = 2, VerMinor = 21 WHERE Indprg = 'QV'"));

    const schema::UpgradeReport report = schema::upgradeDatabase(database);
    EXPECT_TRUE(report.createdTables.contains(QStringLiteral("swsds")));
    EXPECT_FALSE(report.addedFields.isEmpty());
    EXPECT_TRUE(report.versionRecorded);

    db::Recordset units = database.openRecordset(QStringLiteral("SELECT * FROM swjed"), db::RecordsetType::Snapshot);
    ASSERT_FALSE(units.eof());
    EXPECT_EQ(units.value(QStringLiteral("Indjed")).toString(), QStringLiteral("szt"));
    // Indjed, plus the one field the upgrade put back.
    EXPECT_EQ(units.fieldCount(), 2);
    EXPECT_EQ(programVersion(database), std::make_pair(schema::kVersionMajor, schema::kVersionMinor));
}

TEST(Strukton, VersionNumbersAreRaisedOneByOneNeverLowered)
{
    struct Case {
        int major, minor, wantMajor, wantMinor;
    };
    const int minor = schema::kVersionMinor;
    // Major and minor are each raised on their own: 1.30 becomes 2.30, keeping its 30, and 3.0
    // becomes 3 with the current minor. A file one minor ahead of the program stays as it is.
    const Case cases[] = {{2, 21, 2, minor}, {2, minor - 1, 2, minor},     {1, 30, 2, 30},
                          {3, 0, 3, minor},  {2, minor + 1, 2, minor + 1}, {3, minor, 3, minor}};
    TestDatabase fixture;
    db::Database &database = fixture.open();
    for (const Case &c : cases) {
        database.execute(QStringLiteral("UPDATE dbprg SET VerMajor = ?, VerMinor = ? WHERE Indprg = 'QV'"),
                         {c.major, c.minor});
        schema::upgradeDatabase(database);
        EXPECT_EQ(programVersion(database), std::make_pair(c.wantMajor, c.wantMinor)) << c.major << "." << c.minor;
    }
    // With no row left to raise, the upgrade has to write the program's row anew.
    database.execute(QStringLiteral("DELETE FROM dbprg"));
    schema::upgradeDatabase(database);
    EXPECT_EQ(programVersion(database), std::make_pair(schema::kVersionMajor, schema::kVersionMinor));
}

TEST(Strukton, PasswordProtectedDatabaseOpensOnlyWithItsPassword)
{
    TestDatabase fixture(QStringLiteral("Zażółć gęślą"));
    db::Workspace workspace;
    try {
        workspace.openDatabase(fixture.path());
        FAIL() << "opened without the password";
    } catch (const db::DbError &error) {
        EXPECT_EQ(error.number(), db::err::NotValidPassword);
    }
    // With the right password the same file opens, and being new it needs no change.
    EXPECT_FALSE(schema::upgradeFile(fixture.path(), fixture.password()).changedAnything());
}

class StruktonCommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_registry.isValid());
        // Points this process at the temporary store, so the status is not read from or written to
        // the user's own settings.
        reg::setStoreFolder(m_registry.path());
    }
    void TearDown() override { reg::setStoreFolder({}); }

    // Runs strukton as the program starts it: one unquoted command line, and the password the
    // program holds on its input.
    int run(const QString &path, const std::optional<QString> &password = std::nullopt)
    {
        // Overwrites the answer of an earlier run; otherwise an old "Ok" could pass for the answer
        // of a child that wrote nothing.
        schema::writeStatus(QStringLiteral("?"));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VENDRO_REGISTRY_DIR"), m_registry.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The variable tells the child that a password waits on its input; the password itself
        // stays out of the arguments and the environment.
        if (password)
            env.insert(QString::fromLatin1(schema::kPasswordOnInput), QStringLiteral("1"));
        process.setProcessEnvironment(env);
        // Splitting at blanks imitates the unquoted command line: a path ending in "moja baza.mdb"
        // arrives as two arguments, "A|.../moja" and "baza.mdb", which the child must join again.
        process.start(QStringLiteral(STRUKTON_EXE), (QStringLiteral("A|") + path).split(QLatin1Char(' ')));
        if (password)
            process.write(password->toUtf8());
        // Closing the channel gives the child the end of its input, so a read to the end can
        // finish.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(30000));
        return process.exitCode();
    }

    QTemporaryDir m_registry;
};

TEST_F(StruktonCommandLine, UpgradesTheNamedFileAndAnswersOk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("moja baza.mdb")); // a blank splits the command line
    schema::createDatabase(path);
    {
        db::Workspace workspace;
        db::Database database = workspace.openDatabase(path);
        database.dropTable(QStringLiteral("swwal"));
        database.execute(QStringLiteral("UPDATE dbprg SET VerMinor = 10"));
    }
    EXPECT_EQ(run(path), 0);
    EXPECT_EQ(schema::readStatus(), QStringLiteral("Ok"));

    db::Workspace workspace;
    db::Database database = workspace.openDatabase(path);
    EXPECT_TRUE(database.hasTable(QStringLiteral("swwal")));
    EXPECT_EQ(programVersion(database), std::make_pair(schema::kVersionMajor, schema::kVersionMinor));
}

// The password the program passes is the one tried, and no other is asked for: a wrong one is an
// error of the upgrade, never a box of its own.
TEST_F(StruktonCommandLine, UpgradesAnEncryptedFileWithThePasswordPassedOnItsInput)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tajna.mdb"));
    // The line break inside the password shows whether the child takes its whole input and not
    // just the first line.
    const QString password = QStringLiteral("hasło z\nwieloma liniami");
    schema::createDatabase(path, password);
    // Each call opens the file with a workspace of its own and closes it on return, so nothing
    // holds the file while the child runs. A null sql only reads the version.
    const auto version = [&](const char *sql) {
        db::Workspace workspace;
        db::Database database = workspace.openDatabase(path, {.password = password});
        if (sql)
            database.execute(QString::fromLatin1(sql));
        return programVersion(database);
    };
    version("UPDATE dbprg SET VerMinor = 10");
    // The wrong password goes first, while the file is still at minor 10, so the next run also
    // shows that the failed attempt left it fit to upgrade.
    EXPECT_NE(run(path, QStringLiteral("złe")), 0);
    EXPECT_EQ(schema::readStatus(), QStringLiteral("Error"));
    EXPECT_EQ(run(path, password), 0);
    EXPECT_EQ(schema::readStatus(), QStringLiteral("Ok"));
    EXPECT_EQ(version(nullptr), std::make_pair(schema::kVersionMajor, schema::kVersionMinor));
}

TEST_F(StruktonCommandLine, AnswersErrorForAFileThatIsNoDatabase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zla.mdb"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();

    EXPECT_NE(run(path), 0);
    EXPECT_EQ(schema::readStatus(), QStringLiteral("Error"));
    // A refused file must keep its bytes: all 4096 are compared with what was written.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(4096, 'x'));
}

TEST(StruktonWindow, CreatesANewDatabaseAndRefusesMismatchedPasswords)
{
    QTemporaryDir dir;
    // The name is given without an extension; createNew adds ".mdb" itself.
    const QString base = dir.filePath(QStringLiteral("nowa"));
    EXPECT_EQ(frmStrukton::createNew(base, QStringLiteral("a"), QStringLiteral("b")),
              QStringLiteral("Hasło i jego powtórzenie różnią się."));
    // The passwords are compared before anything is written, so a refusal leaves no file behind.
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".mdb")));
    EXPECT_TRUE(frmStrukton::createNew(base, {}, {}).startsWith(QStringLiteral("Utworzono bazę danych: ")));
    EXPECT_TRUE(QFile::exists(base + QStringLiteral(".mdb")));
    // Only the start of the message is compared, and a file just created has nothing to upgrade.
    EXPECT_TRUE(frmStrukton::upgradeExisting(base + QStringLiteral(".mdb"), {})
                    .startsWith(QStringLiteral("Struktura bazy jest aktualna.")));
}

} // namespace
