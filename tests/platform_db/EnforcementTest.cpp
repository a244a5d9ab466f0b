// The table definitions are enforced on every write, through a recordset or
// SQL text alike, and can change at run time.
#include "DbFixture.h"

#include "platform/sqldialect/Translation.h"
#include "platform/numbers/Currency.h"

#include <sqlite3.h>

#include <QDate>

#include <algorithm>

namespace dbtest {
namespace {

// One value that a field has to refuse, with the error expected. The same rows serve the recordset
// and the SQL tests, so both routes are held to the same numbers and wording.
struct Refusal {
    const char *field;
    QVariant value;
    int error;
    const char *label; // the name the message gives the field
};

// The values lie just past the limits in contractors(): 21 characters for a size of 20, and 256
// and -1 around a Byte's 0 to 255. Nazwa has a label and is named by it; Poziom has none and
// appears as table and field.
const Refusal kRefusals[] = {
    {"Nazwa", QVariant(), db::err::RequiredNull, "Nazwa kontrahenta"},
    {"Nazwa", QString(""), db::err::ZeroLengthRefused, "Nazwa kontrahenta"},
    {"Nazwa", QString(21, QChar(u'ą')), db::err::FieldTooSmall, "Nazwa kontrahenta"},
    {"Poziom", 256, db::err::NumericOverflow, "swkon.Poziom"},
    {"Poziom", -1, db::err::NumericOverflow, "swkon.Poziom"},
    {"Symbol", QString("s1"), db::err::DuplicateKey, ""}, // S1 exists; keys ignore case
};

class EnforcementTest : public DbTest, public ::testing::WithParamInterface<Refusal> {
protected:
    // Each test starts from three contractors with keys 1 to 3 and symbols S1 to S3; the keys,
    // counts and symbols used below rely on that.
    void SetUp() override
    {
        database = create();
        fill(database, 3);
    }
    QVariant stored(const QString &field, int key = 1)
    {
        // Opens a snapshot of its own for each call, so it shows what the table holds and not what
        // another recordset has in its edit buffer. The key must exist.
        db::Recordset rs = database.openRecordset(QStringLiteral("SELECT * FROM swkon WHERE Indkon = ?"),
                                                  db::RecordsetType::Snapshot, {key});
        return rs.value(field);
    }
    db::Database database;
};

void expectRefusal(const Refusal &r, const std::function<void()> &write)
{
    const db::DbError e = expectError(r.error, write);
    EXPECT_TRUE(e.description().contains(QString::fromUtf8(r.label))) << e.description().toStdString();
}

TEST_P(EnforcementTest, RecordsetWriteIsRefused)
{
    const Refusal &r = GetParam();
    db::Recordset rs = database.openRecordset(QStringLiteral("swkon"));
    rs.addNew();
    // Good values go in first, so that the one put over them next is the only reason for a
    // refusal.
    rs.setValue("Nazwa", QStringLiteral("Nowy"));
    rs.setValue("Symbol", QStringLiteral("NEW"));
    rs.setValue(r.field, r.value);
    // The buffer takes the value without complaint; the table's rules are applied when update()
    // writes it.
    expectRefusal(r, [&] { rs.update(); });
    EXPECT_EQ(rs.editMode(), db::EditMode::Add); // the buffer stays for another try
    rs.cancelUpdate();

    // The last row and not the first: s1 has to clash with the S1 of another row, while on that
    // row itself it would be no duplicate.
    rs.moveLast();
    rs.edit();
    rs.setValue(r.field, r.value);
    expectRefusal(r, [&] { rs.update(); });
}

TEST_P(EnforcementTest, SqlWriteIsRefused)
{
    const Refusal &r = GetParam();
    const QString field = QString::fromUtf8(r.field);
    // Nazwa needs its own statement: the general one below always fills Nazwa, because it is
    // required, and would name the column twice.
    if (field == u"Nazwa")
        expectRefusal(r, [&] {
            database.execute(QStringLiteral("INSERT INTO swkon (Nazwa, Symbol) VALUES (?, 'NEW')"), {r.value});
        });
    else
        expectRefusal(r, [&] {
            // A column name cannot be bound to a parameter, so it is put into the text; the value
            // is bound and keeps its type.
            database.execute(QStringLiteral("INSERT INTO swkon (Nazwa, %1) VALUES ('Nowy', ?)").arg(field), {r.value});
        });
    expectRefusal(
        r, [&] { database.execute(QStringLiteral("UPDATE swkon SET %1 = ? WHERE Indkon = 3").arg(field), {r.value}); });
    // Still three rows: the refused INSERT left nothing behind.
    db::Recordset rs = database.openRecordset(QStringLiteral("swkon"), db::RecordsetType::Table);
    EXPECT_EQ(rs.recordCount(), 3);
}

// Runs both TEST_P bodies once for each row of kRefusals; a new row there is tested through both
// routes without further code.
INSTANTIATE_TEST_SUITE_P(Refusals, EnforcementTest, ::testing::ValuesIn(kRefusals));

// Takes over the three rows and stored(), but its tests are plain TEST_F and have no parameter, so
// they must not call GetParam().
class StructureTest : public EnforcementTest {};

TEST_F(StructureTest, TextInANumberFieldIsATypeMismatch)
{
    // The two routes notice the wrong type at different moments and with different errors: SQL
    // when the row is written, a recordset already in setValue(), before any update().
    expectError(db::err::DataTypeMismatch,
                [&] { database.execute(QStringLiteral("UPDATE swkon SET Saldo = 'dużo' WHERE Indkon = 1")); });
    db::Recordset rs = database.openRecordset(QStringLiteral("swkon"));
    rs.edit();
    expectError(db::err::DataConversion, [&] { rs.setValue("Saldo", QStringLiteral("dużo")); });
}

TEST_F(StructureTest, StoredFormsAreNormalisedAndDefaultsApplied)
{
    database.execute(QStringLiteral("INSERT INTO swkon (Nazwa, Aktywny, Saldo) VALUES ('A', 5, 1.23456)"));
    database.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('B')"));
    // The lower-case 'b' finds the row named B, since text compares without case.
    database.execute(QStringLiteral("UPDATE swkon SET Aktywny = Null WHERE Nazwa = 'b'"));
    // Multiplying by 1 makes a computed column, which shows the number as stored and not as the
    // field's own type. The key condition leaves out the three rows from the set-up, so A comes
    // first and B second.
    db::Recordset rs = database.openRecordset(
        QStringLiteral("SELECT Aktywny * 1 AS b, Saldo * 1 AS s, Waluta FROM swkon WHERE Indkon > 3 ORDER BY Indkon"),
        db::RecordsetType::Snapshot);
    // The 5 written to the Boolean field was stored as -1, and 1.23456 in the Currency field was
    // rounded to four decimals.
    EXPECT_EQ(rs.value("b").toLongLong(), -1);
    EXPECT_DOUBLE_EQ(rs.value("s").toDouble(), 1.2346);
    EXPECT_EQ(rs.value("Waluta").toString(), QStringLiteral("PLN"));
    rs.moveNext();
    // B had received the default -1 when inserted; the Null written afterwards was stored as 0.
    EXPECT_EQ(rs.value("b").toLongLong(), 0);
    EXPECT_DOUBLE_EQ(rs.value("s").toDouble(), 0);
}

TEST_F(StructureTest, SkippingModePassesOverRefusedRowsOnly)
{
    // Gives 100, 200 and 300, of which only the last is more than a Byte holds.
    const QString raise = QStringLiteral("UPDATE swkon SET Poziom = Indkon * 100");
    expectError(db::err::NumericOverflow, [&] { database.execute(raise); });
    // One refused row undoes the whole statement: row 1 has its old level 1 again, not 100.
    EXPECT_EQ(stored("Poziom", 1).toInt(), 1);

    // Now rows 1 and 2 are changed and counted, and row 3 keeps its 3.
    EXPECT_EQ(database.execute(raise, db::OnError::Skip), 2);
    EXPECT_EQ(stored("Poziom", 2).toInt(), 200);
    EXPECT_EQ(stored("Poziom", 3).toInt(), 3);
    EXPECT_EQ(database.recordsAffected(), 2);

    // Every copied row repeats a symbol that is already there, so all three are passed over and
    // the count is 0.
    EXPECT_EQ(database.execute(QStringLiteral("INSERT INTO swkon (Nazwa, Symbol) SELECT Nazwa, Symbol FROM swkon"),
                               db::OnError::Skip),
              0);
}

TEST_F(StructureTest, RequiredChangesAtRunTimeAndStays)
{
    // Table and field names are found without regard to case, here and in the tableDef() call
    // below.
    database.setFieldRequired(QStringLiteral("swkon"), QStringLiteral("symbol"), true);
    expectError(db::err::RequiredNull,
                [&] { database.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('X')")); });
    EXPECT_TRUE(database.tableDef(QStringLiteral("SWKON")).field(QStringLiteral("Symbol"))->required);

    // Reading the definition from a newly opened file shows that the change was stored there and
    // not just held in memory.
    database.close();
    database = m_workspace.openDatabase(path());
    EXPECT_TRUE(database.tableDef(QStringLiteral("swkon")).field(QStringLiteral("Symbol"))->required);
    database.setFieldRequired(QStringLiteral("swkon"), QStringLiteral("Symbol"), false);
    database.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('X')"));
}

TEST_F(StructureTest, CountersAreNeverReused)
{
    // Deletes the highest key on purpose: a counter taken from the largest key left would give out
    // 3 again, but the new row gets 4.
    database.execute(QStringLiteral("DELETE FROM swkon WHERE Indkon = 3"));
    database.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('Nowy')"));
    EXPECT_EQ(stored("Nazwa", 4).toString(), QStringLiteral("Nowy"));
    expectError(db::err::FieldCannotBeUpdated,
                [&] { database.execute(QStringLiteral("UPDATE swkon SET Indkon = 10 WHERE Indkon = 4")); });
}

TEST_F(StructureTest, KeysOfTextCompareWithoutCaseAndRefuseNull)
{
    db::TableDef currencies;
    currencies.name = QStringLiteral("swwal");
    // Indwal is not marked as required; the Null further down is refused because the field is the
    // primary key, and so with NullInIndex instead of RequiredNull.
    currencies.fields = {{QStringLiteral("Indwal"), db::FieldType::Text, 3},
                         {QStringLiteral("Data"), db::FieldType::Date, 0, false, true, {}, QStringLiteral("Date()")}};
    currencies.indexes = {{QStringLiteral("PrimaryKey"), {QStringLiteral("Indwal")}, true, true}};
    database.createTable(currencies);
    database.execute(QStringLiteral("INSERT INTO swwal (Indwal) VALUES ('EUR')"));
    expectError(db::err::DuplicateKey,
                [&] { database.execute(QStringLiteral("INSERT INTO swwal (Indwal) VALUES ('eur')")); });
    expectError(db::err::NullInIndex, [&] { database.execute(QStringLiteral("INSERT INTO swwal (Data) VALUES (1)")); });

    db::Recordset rs = database.openRecordset(QStringLiteral("swwal"));
    EXPECT_EQ(rs.value("Data").toDateTime().date(), QDate::currentDate()); // the default is evaluated
}

TEST_F(StructureTest, FieldsAndIndexesAddedLater)
{
    // A constant default can be added to the table in place. SQLite does not add a column with a
    // computed default such as Date() that way, so the two fields take different paths.
    db::FieldDef country{QStringLiteral("Kraj"), db::FieldType::Text, 2, false, true, {}, QStringLiteral("'PL'")};
    database.addField(QStringLiteral("swkon"), country);
    db::FieldDef since{QStringLiteral("Od"), db::FieldType::Date, 0, false, true, {}, QStringLiteral("Date()")};
    database.addField(QStringLiteral("swkon"), since); // needs the table made anew
    // Rows that were there before receive the defaults too, and the rebuild has kept their other
    // values.
    EXPECT_EQ(stored("Kraj").toString(), QStringLiteral("PL"));
    EXPECT_EQ(stored("Od").toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(stored("Nazwa", 3).toString(), QStringLiteral("Firma 3"));
    expectError(db::err::FieldTooSmall,
                [&] { database.execute(QStringLiteral("UPDATE swkon SET Kraj = 'POL' WHERE Indkon = 1")); });
    database.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('Nowy')"));
    EXPECT_EQ(stored("Nazwa", 4).toString(), QStringLiteral("Nowy")); // the counter went on

    // Unique over names that are already stored. Case does not count here either, so FIRMA 1
    // clashes with Firma 1.
    database.createIndex(QStringLiteral("swkon"), {QStringLiteral("Nazwa"), {QStringLiteral("Nazwa")}, false, true});
    expectError(db::err::DuplicateKey,
                [&] { database.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('FIRMA 1')")); });
    // The two indexes from contractors() outlived the rebuild and the new one makes three; the
    // table list shows no helper table left over.
    EXPECT_EQ(database.tableDef(QStringLiteral("swkon")).indexes.size(), 3);
    EXPECT_EQ(database.tableNames(), QStringList{QStringLiteral("swkon")});
}

// A query ordering by the leading number of a text reads the index on that expression instead of
// computing it for every row.
TEST_F(StructureTest, AnIndexOnAnExpressionServesTheQueriesOrderedByIt)
{
    // The entries are sorted by level first and by number within a level, so for one Poziom the
    // highest number stands at the end of its range and can be read directly.
    database.createIndex(QStringLiteral("swkon"),
                         {QStringLiteral("Liczba"), {QStringLiteral("Poziom"), QStringLiteral("Val(Symbol)")}});
    // As numbers these are 9, 12, 0 and 10, so 12/x wins; sorted as text, 9a would come before it.
    const QStringList symbols{QStringLiteral("9a"), QStringLiteral("12/x"), QStringLiteral("?"), QStringLiteral("010")};
    for (const QString &symbol : symbols)
        database.execute(QStringLiteral("INSERT INTO swkon (Nazwa, Symbol, Poziom) VALUES (?, ?, 1)"),
                         {symbol, symbol});
    const QString highest = QStringLiteral("SELECT TOP 1 Symbol FROM swkon WHERE Poziom = 1 ORDER BY Val(Symbol) DESC");
    EXPECT_EQ(database.openRecordset(highest, db::RecordsetType::Snapshot).value(0), QStringLiteral("12/x"));

    sqlite3_stmt *plan = nullptr;
    // The query is put through the translation first, because SQLite itself does not know TOP. The
    // byte array has a name so that its characters outlive the prepare call.
    const QByteArray explain = ("EXPLAIN QUERY PLAN " + db::translateSql(highest)).toUtf8();
    ASSERT_EQ(sqlite3_prepare_v2(database.handle(), explain.constData(), -1, &plan, nullptr), SQLITE_OK);
    QStringList steps;
    // Column 3 of a plan row holds the readable description of the step.
    while (sqlite3_step(plan) == SQLITE_ROW)
        steps << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)));
    sqlite3_finalize(plan);
    EXPECT_TRUE(steps.join(u' ').contains(QStringLiteral("swkon.Liczba"))) << steps.join(u' ').toStdString();
    // A temporary B-tree in the plan would mean that the rows are sorted after reading, which is
    // what the index is there to spare.
    EXPECT_FALSE(steps.join(u' ').contains(QStringLiteral("TEMP B-TREE"))) << steps.join(u' ').toStdString();

    const db::TableDef def = database.tableDef(QStringLiteral("swkon"));
    EXPECT_TRUE(std::any_of(def.indexes.cbegin(), def.indexes.cend(), [](const db::IndexDef &index) {
        return index.fields == QStringList{QStringLiteral("Poziom"), QStringLiteral("Val(Symbol)")};
    }));
}

TEST_F(StructureTest, BadDefinitionsAreRefused)
{
    db::TableDef twice = contractors();
    // A new name, so that the repeated field and not an existing table is the cause of the
    // refusal.
    twice.name = QStringLiteral("inna");
    twice.fields << twice.fields.first();
    expectError(db::err::InvalidArgument, [&] { database.createTable(twice); });
    expectError(db::err::TableExists, [&] { database.createTable(contractors()); });
    expectError(db::err::ItemNotFound, [&] { database.tableDef(QStringLiteral("brak")); });
    // The refused definition has not left a half-made table behind.
    EXPECT_FALSE(database.hasTable(QStringLiteral("inna")));
}

} // namespace
} // namespace dbtest
