// Recordsets: moving, counting, finding, bookmarks, writing through an
// updatable dynaset, values by type, and lazy reading.
#include "DbFixture.h"

#include "platform/numbers/Currency.h"

#include <QDateTime>
#include <QFileInfo>

#include <cmath>
#include <limits>

#include <sqlite3.h>

namespace dbtest {
namespace {

using db::Recordset;
using db::RecordsetType;

class RecordsetTest : public DbTest {
protected:
    void SetUp() override
    {
        database = create();
        fill(database, 250);
    }
    Recordset all(RecordsetType type = RecordsetType::Dynaset)
    {
        return database.openRecordset(QStringLiteral("SELECT * FROM swkon ORDER BY Indkon"), type);
    }
    db::Database database;
};

TEST_F(RecordsetTest, MovingSetsBofAndEofAndFailsBeyondThem)
{
    Recordset rs = all();
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.value("Nazwa").toString(), QStringLiteral("Firma 1"));
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    expectError(db::err::NoCurrentRecord, [&] { rs.value("Nazwa"); });
    expectError(db::err::NoCurrentRecord, [&] { rs.movePrevious(); });
    rs.moveNext();
    EXPECT_EQ(rs.value("Nazwa").toString(), QStringLiteral("Firma 1"));
    rs.moveLast();
    EXPECT_EQ(rs.value("Nazwa").toString(), QStringLiteral("Firma 250"));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    expectError(db::err::NoCurrentRecord, [&] { rs.moveNext(); });
    rs.move(-3);
    EXPECT_EQ(rs.value("Nazwa").toString(), QStringLiteral("Firma 248"));

    Recordset empty = database.openRecordset(QStringLiteral("SELECT * FROM swkon WHERE Indkon < 0"));
    EXPECT_TRUE(empty.bof() && empty.eof());
    EXPECT_EQ(empty.recordCount(), 0);
    expectError(db::err::NoCurrentRecord, [&] { empty.moveFirst(); });
}

TEST_F(RecordsetTest, RecordCountCountsRowsReachedUntilMoveLast)
{
    Recordset rs = all(RecordsetType::Snapshot);
    EXPECT_EQ(rs.recordCount(), 1);
    rs.move(9);
    EXPECT_EQ(rs.recordCount(), 10);
    EXPECT_FALSE(rs.allFetched()); // rows are read as they are reached, not all at once
    rs.moveFirst();
    EXPECT_EQ(rs.recordCount(), 10);
    rs.moveLast();
    EXPECT_EQ(rs.recordCount(), 250);
    EXPECT_TRUE(rs.allFetched());

    Recordset table = database.openRecordset(QStringLiteral("swkon"), RecordsetType::Table);
    EXPECT_EQ(table.recordCount(), 250);
}

TEST_F(RecordsetTest, FindsByCriteria)
{
    Recordset rs = all(RecordsetType::Snapshot);
    rs.findFirst(QStringLiteral("Nazwa Like 'FIRMA 2*'"));
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.value("Nazwa").toString(), QStringLiteral("Firma 2"));
    rs.findNext(QStringLiteral("Nazwa Like 'FIRMA 2*'"));
    EXPECT_EQ(rs.value("Nazwa").toString(), QStringLiteral("Firma 20"));
    rs.findLast(QStringLiteral("Poziom = 5 And Symbol <> 'S5'"));
    EXPECT_EQ(rs.value("Symbol").toString(), QStringLiteral("S205"));
    rs.findPrevious(QStringLiteral("Symbol = 's3'")); // text compares without regard to case
    EXPECT_EQ(rs.value("Indkon").toInt(), 3);

    const db::Bookmark here = rs.bookmark();
    rs.findNext(QStringLiteral("Nazwa = 'Nobody'"));
    EXPECT_TRUE(rs.noMatch());
    EXPECT_EQ(rs.bookmark(), here);
    expectError(db::err::UnknownFieldName, [&] { rs.findFirst(QStringLiteral("NoSuchField = 1")); });
}

// A find answers every criterion as the engine's own Where does, those it answers from the row's values
// (a field Like a text, a whole number equal to one) and those it asks the engine alike.
TEST_F(RecordsetTest, FindAnswersAsTheEnginesWhere)
{
    for (const char *name : {"Łódź", "łąka", "O'Brien", "ŻÓŁW", "Źródło 12"})
        database.execute(QStringLiteral("INSERT INTO swkon (Nazwa, Uwagi, Poziom) VALUES (?, ?, 7)"),
                         {QString::fromUtf8(name), QString::fromUtf8(name)});
    const char *criteria[] = {
        "Nazwa Like 'firma 1*'",
        "[Nazwa] Like '*ó*'",
        "nazwa Like '*''*'",
        "Nazwa Like '[ł-ż]*'",
        "Uwagi Like '*'",
        "Uwagi Like '*Ł*'",
        "Poziom = 7",
        "POZIOM = 0",
        "Indkon = 251",
        "Poziom = -1",
        "Kurs = 0",
        "Symbol = 's3'",
        "Poziom Like '1*'",
        "Nazwa Like 'firma 2*' Or Poziom = 7",
    };
    for (const char *criterion : criteria) {
        SCOPED_TRACE(criterion);
        std::vector<int> found;
        Recordset rs = all(RecordsetType::Snapshot);
        for (rs.findFirst(QString::fromUtf8(criterion)); !rs.noMatch(); rs.findNext(QString::fromUtf8(criterion)))
            found.push_back(rs.value("Indkon").toInt());
        std::vector<int> selected;
        Recordset where = database.openRecordset(
            QStringLiteral("SELECT Indkon FROM swkon WHERE %1 ORDER BY Indkon").arg(QString::fromUtf8(criterion)),
            RecordsetType::Snapshot);
        for (; !where.eof(); where.moveNext())
            selected.push_back(where.value("Indkon").toInt());
        EXPECT_EQ(found, selected);
    }
}

TEST_F(RecordsetTest, BookmarksReturnToTheirRows)
{
    Recordset rs = all();
    rs.move(41);
    const db::Bookmark mark = rs.bookmark();
    rs.moveLast();
    rs.setBookmark(mark);
    EXPECT_EQ(rs.value("Nazwa").toString(), QStringLiteral("Firma 42"));
    Recordset copy = rs.clone();
    copy.setBookmark(mark);
    EXPECT_EQ(copy.value("Indkon"), rs.value("Indkon"));
    expectError(db::err::InvalidBookmark, [&] { rs.setBookmark(100000); });
}

TEST_F(RecordsetTest, AddNewGivesTheCounterAndDefaultsThroughLastModified)
{
    Recordset rs = all();
    rs.addNew();
    EXPECT_EQ(rs.value("Waluta").toString(), QStringLiteral("PLN")); // the buffer shows defaults
    rs.setValue("Nazwa", QStringLiteral("Nowa"));
    rs.update();
    EXPECT_EQ(rs.value("Nazwa").toString(), QStringLiteral("Firma 1")); // the current row stays
    EXPECT_EQ(rs.recordCount(), 2);                                     // the first row and the new one
    ASSERT_TRUE(rs.lastModified());
    rs.setBookmark(*rs.lastModified());
    EXPECT_EQ(rs.value("Indkon").toInt(), 251);
    EXPECT_EQ(rs.value("Aktywny"), QVariant(true));
    EXPECT_EQ(rs.value("Saldo").value<num::Currency>(), num::Currency());
}

TEST_F(RecordsetTest, EditCancelAndDelete)
{
    Recordset rs = all();
    rs.edit();
    rs.setValue("Nazwa", QStringLiteral("Zmieniona"));
    rs.cancelUpdate();
    EXPECT_EQ(rs.value("Nazwa").toString(), QStringLiteral("Firma 1"));
    expectError(db::err::UpdateWithoutEdit, [&] { rs.setValue("Nazwa", QStringLiteral("X")); });

    rs.edit();
    rs.setValue("Nazwa", QStringLiteral("Zmieniona"));
    rs.update();
    EXPECT_EQ(rs.value("Nazwa").toString(), QStringLiteral("Zmieniona"));

    rs.deleteRecord();
    expectError(db::err::RecordDeleted, [&] { rs.value("Nazwa"); });
    rs.moveNext();
    EXPECT_EQ(rs.value("Nazwa").toString(), QStringLiteral("Firma 2"));
    rs.moveFirst();
    EXPECT_EQ(rs.value("Nazwa").toString(), QStringLiteral("Firma 2"));

    Recordset check = database.openRecordset(QStringLiteral("SELECT Nazwa FROM swkon WHERE Indkon = 1"));
    EXPECT_TRUE(check.eof());
}

TEST_F(RecordsetTest, ValuesKeepTheirTypesAndNull)
{
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 30));
    const QByteArray picture = QByteArray(70000, '\0') + QByteArray("GIF89a\xff", 7);
    Recordset rs = all();
    rs.addNew();
    rs.setValue("Nazwa", QStringLiteral("Zażółć gęślą jaźń"));
    rs.setValue("Aktywny", false);
    rs.setValue("Saldo", QVariant::fromValue(num::Currency::fromRaw(12345678))); // 1234.5678
    rs.setValue("Datazap", when);
    rs.setValue("Poziom", 200);
    rs.setValue("Kurs", 4.3215);
    rs.setValue("Logo", picture);
    rs.setValue("Symbol", QVariant());
    rs.update();
    rs.setBookmark(*rs.lastModified());

    EXPECT_EQ(rs.value("Nazwa").toString(), QStringLiteral("Zażółć gęślą jaźń"));
    EXPECT_EQ(rs.value("Aktywny"), QVariant(false));
    EXPECT_EQ(rs.value("Saldo").value<num::Currency>().raw(), 12345678);
    EXPECT_EQ(rs.value("Datazap").toDateTime(), when);
    EXPECT_EQ(rs.value("Poziom").typeId(), QMetaType::Int);
    EXPECT_EQ(rs.value("Kurs").typeId(), QMetaType::Float);
    EXPECT_FLOAT_EQ(rs.value("Kurs").toFloat(), 4.3215f);
    EXPECT_EQ(rs.value("Logo").toByteArray(), picture);
    EXPECT_TRUE(rs.value("Symbol").isNull());
    EXPECT_TRUE(rs.field("uwagi").isNull()); // names are case-insensitive
    expectError(db::err::ItemNotFound, [&] { rs.value("Brak"); });

    // Stored forms that SQL text relies on.
    Recordset raw = database.openRecordset(
        QStringLiteral("SELECT Aktywny * 1 AS b, Saldo * 1 AS s, Datazap * 1 AS d FROM swkon WHERE Indkon = ?"),
        RecordsetType::Snapshot, {rs.value("Indkon")});
    EXPECT_EQ(raw.value("b").toLongLong(), 0);
    EXPECT_DOUBLE_EQ(raw.value("s").toDouble(), 1234.5678);
    EXPECT_DOUBLE_EQ(raw.value("d").toDouble(), 45351.5625);
}

// A read keeps each value in as few bytes as hold it: every value comes back as the engine gave it,
// at the edges of each width, in rows sharing their block and in a row of more than 64 KB.
TEST_F(RecordsetTest, RowsKeptGiveBackEveryStoredValueExactly)
{
    const qlonglong most = std::numeric_limits<qlonglong>::max();
    const qlonglong least = std::numeric_limits<qlonglong>::min();
    QVariantList values{QVariant(),
                        qlonglong(0),
                        qlonglong(1),
                        qlonglong(-1),
                        qlonglong(127),
                        qlonglong(128),
                        qlonglong(-128),
                        qlonglong(-129),
                        qlonglong(32767),
                        qlonglong(-32769),
                        qlonglong(1) << 31,
                        -(qlonglong(1) << 55),
                        (qlonglong(1) << 55),
                        most,
                        least,
                        0.0,
                        -0.0,
                        1.5,
                        -1e300,
                        std::numeric_limits<double>::denorm_min(),
                        QString(),
                        QStringLiteral("Zażółć"),
                        QByteArray("\0\1\2", 3)};
    for (const bool wide : {false, true}) {
        if (wide)
            values << QString(70000, u'ą');
        QStringList columns;
        for (qsizetype i = 0; i < values.size(); ++i)
            columns << QStringLiteral("? AS c%1").arg(i);
        Recordset rs =
            database.openRecordset(QStringLiteral("SELECT %1 FROM swkon WHERE Indkon <= 3").arg(columns.join(u',')),
                                   RecordsetType::Snapshot, values);
        rs.moveLast();
        ASSERT_EQ(rs.recordCount(), 3);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            for (int i = 0; i < values.size(); ++i) {
                const QVariant got = rs.value(i);
                const QVariant &want = values[i];
                SCOPED_TRACE(testing::Message() << "wide " << wide << ", value " << i);
                EXPECT_EQ(got.isNull(), want.isNull() && want.typeId() != QMetaType::QString);
                if (want.typeId() == QMetaType::Double) {
                    EXPECT_EQ(got.toDouble(), want.toDouble());
                    EXPECT_EQ(std::signbit(got.toDouble()), std::signbit(want.toDouble()));
                } else if (!want.isNull()) {
                    EXPECT_EQ(got, want);
                }
            }
    }
}

// An amount reads back as the shortest decimal of its stored number, small or
// large (where numbers lie farther apart than 0.0001, four places overstate it).
TEST_F(RecordsetTest, AmountsReadBackAsTheirStoredDecimals)
{
    const double amounts[] = {
        0.1, 0.165, -1230.5, 12.3456, 0.1 + 0.2, 99999999999.9999, -123456789012.3456, 1e-5, -0.0, 900000000000000.125};
    for (const double amount : amounts) {
        database.execute(QStringLiteral("UPDATE swkon SET Saldo = ? WHERE Indkon = 1"), {amount});
        const double stored =
            database.openRecordset(QStringLiteral("SELECT Saldo * 1 AS s FROM swkon WHERE Indkon = 1"))
                .value("s")
                .toDouble();
        Recordset rs = database.openRecordset(QStringLiteral("SELECT Saldo FROM swkon WHERE Indkon = 1"));
        EXPECT_EQ(rs.value("Saldo").value<num::Currency>(), num::Currency::fromDouble(stored)) << amount;
    }
}

TEST_F(RecordsetTest, FieldsDescribeTheirTableDefinition)
{
    Recordset rs = database.openRecordset(QStringLiteral("SELECT k.Nazwa, k.Poziom + 1 AS p FROM swkon AS k"));
    const db::Field name = rs.field("Nazwa");
    EXPECT_TRUE(name.required());
    EXPECT_FALSE(name.allowZeroLength());
    EXPECT_EQ(name.size(), 20);
    EXPECT_EQ(name.validationText(), QStringLiteral("Nazwa kontrahenta"));
    EXPECT_EQ(name.sourceTable(), QStringLiteral("swkon"));
    EXPECT_FALSE(rs.field("p").hasDeclaredType());
    EXPECT_FALSE(rs.isUpdatable()); // a computed field makes it read-only
    expectError(db::err::CannotUpdate, [&] { rs.edit(); });
}

TEST_F(RecordsetTest, SnapshotAndForwardOnlyAreReadOnly)
{
    Recordset snapshot = all(RecordsetType::Snapshot);
    expectError(db::err::CannotUpdate, [&] { snapshot.addNew(); });
    Recordset forward = all(RecordsetType::ForwardOnly);
    forward.moveNext();
    EXPECT_EQ(forward.value("Nazwa").toString(), QStringLiteral("Firma 2"));
    expectError(db::err::NotSupportedForType, [&] { forward.movePrevious(); });
    expectError(db::err::CannotUpdate, [&] { forward.edit(); });
}

TEST_F(RecordsetTest, SecondRecordsetSeesUncommittedRowsOfTheConnection)
{
    db::Transaction tx(database);
    Recordset writer = all();
    writer.addNew();
    writer.setValue("Nazwa", QStringLiteral("Niezatwierdzona"));
    writer.update();
    Recordset reader = database.openRecordset(QStringLiteral("SELECT * FROM swkon WHERE Nazwa = 'niezatwierdzona'"),
                                              RecordsetType::Snapshot);
    EXPECT_FALSE(reader.eof());
    tx.rollback();
    reader.requery();
    EXPECT_TRUE(reader.eof());
}

TEST_F(RecordsetTest, SnapshotKeepsItsRowsWhileTheTableChangesUnderIt)
{
    Recordset rs =
        database.openRecordset(QStringLiteral("SELECT * FROM swkon ORDER BY Symbol"), RecordsetType::Snapshot);
    // Each row read is moved to the end of the index order: a cursor still
    // walking the index would meet it again.
    int visited = 0;
    while (!rs.eof() && visited <= 250) {
        database.execute(QStringLiteral("UPDATE swkon SET Symbol = 'Z' & Symbol WHERE Indkon = ?"),
                         {rs.value("Indkon")});
        ++visited;
        rs.moveNext();
    }
    EXPECT_EQ(visited, 250);
    EXPECT_EQ(rs.recordCount(), 250);
}

// Writes to the tables a snapshot reads, committed or not, do not change the rows it shows: a
// procedure's snapshot reads its rest before the write and goes on with the rows as they were; a
// window's list is not read for it, and shows its rows not read before as the file is when it reaches
// them (those gone since passed over); meanwhile the program reads and writes on as before.
TEST_F(RecordsetTest, SnapshotKeepsItsRowsAcrossWrites)
{
    const auto names = [](Recordset &rs) {
        QStringList shown;
        for (; !rs.eof(); rs.moveNext())
            shown << rs.value("Nazwa").toString();
        return shown;
    };
    Recordset window = database.openList(QStringLiteral("SELECT * FROM swkon ORDER BY Indkon"));
    Recordset procedure = all(RecordsetType::Snapshot);
    Recordset lines = all(RecordsetType::ForwardOnly);
    window.move(120); // its rows to 199 read
    procedure.move(120);
    lines.move(120);
    const quint64 listReads = database.listReads();
    {
        db::Transaction tx(database);
        database.execute(QStringLiteral("DELETE FROM swkon WHERE Indkon > 230 Or Indkon = 122"));
        database.execute(QStringLiteral("UPDATE swkon SET Nazwa = 'Zmieniona'"));
        database.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('Nowa')"));
        EXPECT_EQ(database
                      .openRecordset(QStringLiteral("SELECT count(*) FROM swkon WHERE Nazwa = 'Zmieniona'"),
                                     RecordsetType::Snapshot)
                      .value(0)
                      .toInt(),
                  229);
        tx.commit();
    }
    database.execute(QStringLiteral("UPDATE swkon SET Poziom = 1"));
    EXPECT_EQ(database.listReads(), listReads);
    QStringList expected;
    for (int n = 121; n <= 250; ++n)
        expected << QStringLiteral("Firma %1").arg(n);
    EXPECT_EQ(names(procedure), expected);
    EXPECT_EQ(names(lines), expected);
    QStringList asReached;
    for (int n = 121; n <= 200; ++n)
        asReached << QStringLiteral("Firma %1").arg(n);
    asReached += QStringList(30, QStringLiteral("Zmieniona"));
    EXPECT_EQ(names(window), asReached);
    window.moveFirst();
    EXPECT_EQ(window.value("Nazwa").toString(), QStringLiteral("Firma 1"));
    window.requery();
    EXPECT_EQ(names(window).size(), 230);

    // Opened inside a transaction, a snapshot shows the transaction's own rows, and keeps them.
    db::Transaction tx(database);
    database.execute(QStringLiteral("UPDATE swkon SET Nazwa = 'Niezatwierdzona' WHERE Indkon = 150"));
    Recordset inside = all(RecordsetType::Snapshot);
    inside.move(10);
    database.execute(QStringLiteral("UPDATE swkon SET Nazwa = 'Później'"));
    inside.findFirst(QStringLiteral("Indkon = 150"));
    EXPECT_EQ(inside.value("Nazwa").toString(), QStringLiteral("Niezatwierdzona"));
    inside.moveFirst();
    EXPECT_EQ(inside.value("Nazwa").toString(), QStringLiteral("Zmieniona"));
}

// A window refreshed after every save always holds a read, each begun after the save before: the
// log must still start over once it is long, instead of growing with every save.
TEST_F(RecordsetTest, LogStaysBoundedWhileAWindowIsRefreshedAfterEverySave)
{
    sqlite3_exec(database.handle(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    Recordset window = all(RecordsetType::Snapshot);
    for (int save = 0; save < 600; ++save) {
        database.execute(QStringLiteral("UPDATE swkon SET Poziom = ?"), {save % 7});
        ASSERT_EQ(window.value("Nazwa").toString(), QStringLiteral("Firma 1"));
        window.requery();
    }
    sqlite3_stmt *pragma = nullptr;
    sqlite3_prepare_v2(database.handle(), "PRAGMA page_size", -1, &pragma, nullptr);
    sqlite3_step(pragma);
    const qint64 pageSize = sqlite3_column_int64(pragma, 0);
    sqlite3_finalize(pragma);
    const qint64 frames = QFileInfo(database.name() + QStringLiteral("-wal")).size() / (pageSize + 24);
    EXPECT_LT(frames, 1500);
}

// No read stays open once the program waits (one would keep the log from being written back past
// it): a window's list holds none, a procedure's recordset is read to its end; a recordset opened
// after a save shows the save, and so does the window once refreshed.
TEST_F(RecordsetTest, RecordsetOpenedAfterASaveShowsItAndAWindowOnceRefreshed)
{
    Recordset window = database.openList(QStringLiteral("SELECT * FROM swkon ORDER BY Indkon"));
    db::endReads(); // the program waits for the user
    database.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('Nowa')"));
    Recordset list = all(RecordsetType::Snapshot);
    ASSERT_FALSE(list.allFetched());
    EXPECT_EQ(database.openReads(), 1);
    db::endReads();
    EXPECT_EQ(database.openReads(), 0);
    EXPECT_TRUE(list.allFetched());
    int log = 0, written = 0;
    EXPECT_EQ(sqlite3_wal_checkpoint_v2(database.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &written),
              SQLITE_OK);
    EXPECT_EQ(written, log) << "no read keeps any of the log";
    list.moveLast();
    EXPECT_EQ(list.recordCount(), 251);
    EXPECT_EQ(list.value("Nazwa").toString(), QStringLiteral("Nowa"));
    window.moveLast();
    EXPECT_EQ(window.recordCount(), 250);
    window.requery();
    window.moveLast();
    EXPECT_EQ(window.recordCount(), 251);
    EXPECT_EQ(window.value("Nazwa").toString(), QStringLiteral("Nowa"));
}

TEST_F(RecordsetTest, LargeQueryShowsItsFirstRowsWithoutReadingAll)
{
    database.execute(QStringLiteral("DELETE FROM swkon"));
    fill(database, 20000);
    Recordset rs = all(RecordsetType::Snapshot);
    EXPECT_LT(rs.fetch(100), 1000);
    EXPECT_EQ(rs.valueAt(99, rs.fieldIndex("Nazwa")).toString(), QStringLiteral("Firma 100"));
    EXPECT_FALSE(rs.allFetched());
}

// A query opened again reuses what was prepared for it before: two recordsets
// of one query still read on their own, a dynaset stays updatable beside a
// snapshot of the same text, and a table changed since is described anew.
TEST_F(RecordsetTest, QueryOpenedAgainReadsOnItsOwnAndSeesTableChanges)
{
    Recordset first = all(RecordsetType::Snapshot);
    first.move(150); // past the rows read at once: still reading
    first.close();
    Recordset reading = all(RecordsetType::Snapshot);
    reading.move(150);
    Recordset second = all(RecordsetType::Snapshot);
    EXPECT_EQ(second.value("Nazwa").toString(), QStringLiteral("Firma 1"));
    reading.moveNext();
    EXPECT_EQ(reading.value("Nazwa").toString(), QStringLiteral("Firma 152"));
    EXPECT_FALSE(second.isUpdatable());
    EXPECT_TRUE(all(RecordsetType::Dynaset).isUpdatable());
    EXPECT_FALSE(all(RecordsetType::Snapshot).isUpdatable());

    const int fields = all().fieldCount();
    EXPECT_FALSE(all().field("Symbol").required());
    database.setFieldRequired(QStringLiteral("swkon"), QStringLiteral("Symbol"), true);
    EXPECT_TRUE(all().field("Symbol").required());
    database.addField(QStringLiteral("swkon"), {QStringLiteral("Kraj"), db::FieldType::Text, 2});
    Recordset changed = all();
    EXPECT_EQ(changed.fieldCount(), fields + 1);
    EXPECT_EQ(changed.field("Kraj").size(), 2);
}

TEST_F(RecordsetTest, ClosedObjectsRefuseWork)
{
    Recordset rs = all();
    EXPECT_EQ(database.openRecordsetCount(), 1);
    rs.close();
    EXPECT_EQ(database.openRecordsetCount(), 0);
    expectError(db::err::ObjectClosed, [&] { rs.moveNext(); });
    Recordset other = all();
    database.close();
    expectError(db::err::ObjectClosed, [&] { other.moveNext(); });
    expectError(db::err::ObjectClosed, [&] { database.execute(QStringLiteral("DELETE FROM swkon")); });
}

} // namespace
} // namespace dbtest
