// Running SQL text: rows affected, parameters, and the engine's errors by the
// numbers the program branches on.
#include "DbFixture.h"

namespace dbtest {
namespace {

// Runs SQL through execute and openRecordset against a swkon table that SetUp fills with five rows
// before each test. Good statements are judged by the rows they report, bad ones by the error
// number and by the row count they leave. BadStatementTest inherits that setup and runs once per
// entry of kBadStatements, so each statement meets an unchanged table. The last test adds a second
// table to see when the result of a join can be edited.
class ExecuteTest : public DbTest {
protected:
    void SetUp() override
    {
        database = create();
        fill(database, 5);
    }
    db::Database database;
};

TEST_F(ExecuteTest, CountsRowsAndBindsParameters)
{
    EXPECT_EQ(
        database.execute(QStringLiteral("UPDATE swkon SET Uwagi = ? WHERE Poziom > ?"), {QStringLiteral("a'b"), 2}), 3);
    EXPECT_EQ(database.recordsAffected(), 3);
    // The quote that went in raw as a parameter has to be doubled in a literal. 'A''B' finds the
    // three rows holding a'b, so the comparison ignores case.
    EXPECT_EQ(database.execute(QStringLiteral("DELETE * FROM swkon WHERE Uwagi = 'A''B'")), 3);
}

struct BadStatement {
    const char *sql;
    int error;
};

// An unknown table is NoSuchObject, but an unknown field name such as Brak counts as a parameter
// that got no value, hence TooFewParameters.
const BadStatement kBadStatements[] = {
    {"SELECT * FROM swkon", db::err::CannotExecuteSelect},
    {"DELETE FROM brak", db::err::NoSuchObject},
    {"UPDATE swkon SET Brak = 1", db::err::TooFewParameters},
    {"UPDATE swkon SET Nazwa = ?", db::err::TooFewParameters}, // no value given for it
    {"INSERT INTO swkon (Nazwa) SELECT Nazwa FROM swkon ORDER BY 9", db::err::SyntaxErrorOrderBy},
    {"DELETE FROM swkon; DELETE FROM swkon", db::err::CharactersAfterEnd},
    // an engine function's own error keeps its number
    {"UPDATE swkon SET Poziom = Poziom \\ 0", 11},
    {"UPDATE swkon SET Uwagi = Left(Nazwa, -1)", 5},
};

class BadStatementTest : public ExecuteTest, public ::testing::WithParamInterface<BadStatement> {};

TEST_P(BadStatementTest, IsRefusedWithItsNumberAndChangesNothing)
{
    expectError(GetParam().error, [&] { database.execute(QString::fromUtf8(GetParam().sql)); });
    // Five rows left also show that the first DELETE of the two-statement text did not run before
    // the second was refused.
    db::Recordset rs = database.openRecordset(QStringLiteral("swkon"), db::RecordsetType::Table);
    EXPECT_EQ(rs.recordCount(), 5);
}

INSTANTIATE_TEST_SUITE_P(Errors, BadStatementTest, ::testing::ValuesIn(kBadStatements));

TEST_F(ExecuteTest, RecordsetOnAMissingTableOrBadOrderIsRefused)
{
    expectError(db::err::NoSuchObject, [&] { database.openRecordset(QStringLiteral("SELECT * FROM brak")); });
    expectError(db::err::NoSuchObject,
                [&] { database.openRecordset(QStringLiteral("brak"), db::RecordsetType::Table); });
    expectError(db::err::SyntaxErrorOrderBy,
                [&] { database.openRecordset(QStringLiteral("SELECT Nazwa FROM swkon ORDER BY 7")); });
}

TEST_F(ExecuteTest, QueryOverTwoTablesIsReadOnlyAndNamesItsFieldsApart)
{
    db::TableDef persons;
    persons.name = QStringLiteral("swpko");
    persons.fields = {{QStringLiteral("Indpko"), db::FieldType::Counter},
                      {QStringLiteral("Indkon"), db::FieldType::Long},
                      {QStringLiteral("Nazwa"), db::FieldType::Text, 30}};
    persons.indexes = {{QStringLiteral("PrimaryKey"), {QStringLiteral("Indpko")}, true, true}};
    database.createTable(persons);
    database.execute(QStringLiteral("INSERT INTO swpko (Indkon, Nazwa) VALUES (2, 'Jan')"));
    db::Recordset rs =
        database.openRecordset(QStringLiteral("SELECT * FROM swkon INNER JOIN swpko ON swkon.Indkon = swpko.Indkon"));
    EXPECT_FALSE(rs.isUpdatable());
    // Both tables have a Nazwa, so each is read under its table's name. The row inserted above
    // points at contractor 2, which makes the join a single row with 'Firma 2'.
    EXPECT_EQ(rs.value(QStringLiteral("swpko.Nazwa")).toString(), QStringLiteral("Jan"));
    EXPECT_EQ(rs.value(QStringLiteral("swkon.Nazwa")).toString(), QStringLiteral("Firma 2"));

    db::Recordset one = database.openRecordset(
        QStringLiteral("SELECT swkon.* FROM swkon INNER JOIN swpko ON swkon.Indkon = swpko.Indkon"));
    EXPECT_TRUE(one.isUpdatable()); // every field from one table
    one.edit();
    one.setValue(QStringLiteral("Uwagi"), QStringLiteral("z osobą"));
    one.update();
    // The new value is read from the same recordset, without opening it again.
    EXPECT_EQ(one.value(QStringLiteral("Uwagi")).toString(), QStringLiteral("z osobą"));
}

} // namespace
} // namespace dbtest
