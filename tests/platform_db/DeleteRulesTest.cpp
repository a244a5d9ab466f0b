// Delete rules kept with a table's definition: a row another table keeps is not deleted (3200),
// however the delete is issued, and cascading rules take the kept rows with it. Only deletes are
// ruled, and the rules survive the structure changes that rebuild a table.
#include "DbFixture.h"

namespace dbtest {
namespace {

db::TableDef keeping(const char *name, const char *keyField)
{
    db::TableDef t;
    t.name = QString::fromLatin1(name);
    t.fields = {{QStringLiteral("Id"), db::FieldType::Counter, 0, true},
                {QString::fromLatin1(keyField), db::FieldType::Long}};
    t.indexes = {{QStringLiteral("PrimaryKey"), {QStringLiteral("Id")}, true, true}};
    return t;
}

class DeleteRulesTest : public DbTest {
protected:
    void SetUp() override
    {
        database = create();
        fill(database, 3);
        database.createTable(keeping("fadok", "Indkon"));
        database.createTable(keeping("swpko", "Indkon"));
        database.setDeleteRules(QStringLiteral("swkon"),
                                {{QStringLiteral("fadok"), QStringLiteral("Indkon"), QStringLiteral("Indkon"), false},
                                 {QStringLiteral("swpko"), QStringLiteral("Indkon"), QStringLiteral("Indkon"), true}});
        // Contractor 1 has a document and a person, 2 only persons, 3 nothing; 0 is "none".
        for (int contractor : {1, 0, 99})
            database.execute(QStringLiteral("INSERT INTO fadok (Indkon) VALUES (?)"), {contractor});
        for (int contractor : {1, 2, 2})
            database.execute(QStringLiteral("INSERT INTO swpko (Indkon) VALUES (?)"), {contractor});
    }
    int count(const QString &sql) { return database.openRecordset(sql, db::RecordsetType::Snapshot).value(0).toInt(); }
    db::Database database;
};

TEST_F(DeleteRulesTest, AKeptRowIsRefusedWithItsPersonsKeptAndAFreeOneTakesItsPersons)
{
    const db::DbError refused = expectError(
        db::err::RelatedRecords, [&] { database.execute(QStringLiteral("DELETE FROM swkon WHERE Indkon = 1")); });
    EXPECT_TRUE(refused.description().contains(QStringLiteral("'fadok'"))) << refused.description().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM swpko WHERE Indkon = 1")), 1);

    // Through a recordset alike.
    db::Recordset row = database.openRecordset(QStringLiteral("SELECT * FROM swkon WHERE Indkon = 1"));
    expectError(db::err::RelatedRecords, [&] { row.deleteRecord(); });
    row.close();

    database.execute(QStringLiteral("DELETE FROM swkon WHERE Indkon = 2"));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM swpko WHERE Indkon = 2")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM swkon")), 2);

    // A statement that passes over refused rows deletes the others.
    database.execute(QStringLiteral("DELETE FROM swkon"), db::OnError::Skip);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM swkon")), 1);
    // Only deletes are ruled: a document may name a contractor no row has.
    database.execute(QStringLiteral("UPDATE fadok SET Indkon = 12345 WHERE Indkon = 0"));
}

TEST_F(DeleteRulesTest, RulesAreTheTablesDefinitionAndOutliveARebuildAndADroppedTable)
{
    const QList<db::DeleteRule> rules = database.tableDef(QStringLiteral("swkon")).deleteRules;
    ASSERT_EQ(rules.size(), 2);
    EXPECT_EQ(rules[0].childTable, QStringLiteral("fadok"));
    EXPECT_TRUE(rules[1].cascade);

    // A computed default added to the keeping table and a new key of the kept one rebuild them.
    database.addField(QStringLiteral("fadok"),
                      {QStringLiteral("Dodano"), db::FieldType::Date, 0, false, true, {}, QStringLiteral("Date()")});
    database.createIndex(QStringLiteral("swkon"),
                         {QStringLiteral("PrimaryKey"), {QStringLiteral("Indkon")}, true, true});
    expectError(db::err::RelatedRecords,
                [&] { database.execute(QStringLiteral("DELETE FROM swkon WHERE Indkon = 1")); });

    // A dropped table keeps nothing any more.
    database.dropTable(QStringLiteral("fadok"));
    EXPECT_EQ(database.tableDef(QStringLiteral("swkon")).deleteRules.size(), 1);
    database.execute(QStringLiteral("DELETE FROM swkon WHERE Indkon = 1"));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM swpko WHERE Indkon = 1")), 0);

    // A rule naming what is not there is no rule.
    expectError(db::err::InvalidArgument, [&] {
        database.setDeleteRules(QStringLiteral("swkon"),
                                {{QStringLiteral("brak"), QStringLiteral("Indkon"), QStringLiteral("Indkon"), false}});
    });
    EXPECT_FALSE(database.tableNames().contains(QStringLiteral("vd_delete_rules")));
}

} // namespace
} // namespace dbtest
