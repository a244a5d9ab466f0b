// The upgrade step that gives a database the contractors' delete rules: a file made before them
// gets them, rows already there (orphans included) are kept, and the rules then hold.
#include "schema/CreateAndUpgrade.h"
#include "support/TestDatabase.h"

#include "platform/db/Db.h"

#include <QDate>

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(StruktonDeleteRules, AnOlderFileGetsTheRulesAndKeepsItsRows)
{
    testing_support::TestDatabase fixture;
    db::Database &database = fixture.open();
    EXPECT_EQ(database.tableDef(QStringLiteral("swkon")).deleteRules.size(), 7);

    // As a file made before the rules: none, a document of contractor 1, a person of contractor 2
    // and a document naming a contractor that is gone.
    database.setDeleteRules(QStringLiteral("swkon"), {});
    database.execute(QStringLiteral("UPDATE dbprg SET VerMajor = 2, VerMinor = 22 WHERE Indprg = 'QV'"));
    database.execute(QStringLiteral("INSERT INTO swgko (Nazwa) VALUES ('Grupa')"));
    database.execute(QStringLiteral("INSERT INTO swkon (Nazwa, Indgko) SELECT 'A', Max(Indgko) FROM swgko"));
    database.execute(QStringLiteral("INSERT INTO swkon (Nazwa, Indgko) SELECT 'B', Max(Indgko) FROM swgko"));
    for (const auto &[number, contractor] : {std::pair{"1/2024", 1}, std::pair{"2/2024", 777}})
        database.execute(QStringLiteral("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok, Indkon) "
                                        "VALUES (1, 'FVAT', ?, ?, 1, 2024, ?)"),
                         {QString::fromLatin1(number), QDate(2024, 1, 10), contractor});
    database.execute(QStringLiteral("INSERT INTO swpko (Indkon, Nazwisko) VALUES (2, 'Nowak')"));

    const schema::UpgradeReport report = schema::upgradeDatabase(database);
    EXPECT_TRUE(report.addedDeleteRules.contains(QStringLiteral("swkon: fadok.Indkon")));
    EXPECT_TRUE(report.addedDeleteRules.contains(QStringLiteral("swkon: swpko.Indkon")));
    EXPECT_EQ(report.addedDeleteRules.size(), 7);
    EXPECT_TRUE(report.versionRecorded); // 2.22 is raised past the version that brought the rules
    EXPECT_FALSE(schema::upgradeDatabase(database).changedAnything());

    try {
        database.execute(QStringLiteral("DELETE FROM swkon WHERE Indkon = 1"));
        ADD_FAILURE() << "a contractor a document keeps was deleted";
    } catch (const db::DbError &error) {
        EXPECT_EQ(error.number(), db::err::RelatedRecords);
    }
    database.execute(QStringLiteral("DELETE FROM swkon WHERE Indkon = 2"));
    db::Recordset left = database.openRecordset(
        QStringLiteral(
            "SELECT (SELECT Count(*) FROM swkon), (SELECT Count(*) FROM swpko), (SELECT Count(*) FROM fadok)"),
        db::RecordsetType::Snapshot);
    EXPECT_EQ(left.value(0).toInt(), 1);
    EXPECT_EQ(left.value(1).toInt(), 0);
    EXPECT_EQ(left.value(2).toInt(), 2);
}

} // namespace
