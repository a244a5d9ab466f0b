// The file shared by workstations: no read stays open between two calls, so every recordset opened
// or requeried shows what any workstation committed whatever lists stay open, a list reads on from
// where it stands, a save reads no open list, the log starts anew; and workstations opening the
// file at the same instant all get in.
#include "DbFixture.h"

#include "platform/db/KeyReader.h"
#include "platform/sqldialect/Translation.h"

#include <QFileInfo>
#include <QProcess>

#include <functional>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

using db::Recordset;
using db::RecordsetType;

namespace {

// What the translator tells the read layer: the tables whose rowids stand after the query's columns,
// whether a list of its rows has a key, and what each join is on.
TEST(ReadShapes, TablesAndKeysOfASelect)
{
    struct Case {
        const char *sql;
        int tables;
        bool keyed;
        const char *joinedOn; // of the second table; "-" where there is none
    };
    const Case cases[] = {
        // clang-format off
        {"SELECT a, b FROM t ORDER BY a",                                                    1, true,  "-"},
        {"SELECT * FROM t WHERE b = ? ORDER BY a",                                           1, true,  "-"},
        {"SELECT ? AS p, a FROM t",                                                          1, true,  "-"},
        {"SELECT t.a FROM (t LEFT JOIN u AS x ON t.a = x.a And x.b = 1) "
         "LEFT JOIN v y ON y.b = iif(t.a, 1, 2) ORDER BY 1 DESC",                            3, true,  "a b"},
        {"SELECT t.a FROM t INNER JOIN u ON u.k = t.a + u.j",                                2, true,  ""},
        {"SELECT a FROM t, u WHERE t.a = u.a And u.b = 1 ORDER BY a",                        2, true,  "a b"},
        {"SELECT a FROM t, u WHERE t.a = u.a Or u.b = 1",                                    2, true,  ""},
        {"SELECT t.a FROM t RIGHT JOIN u ON t.a = u.a",                                      2, false, ""},
        {"SELECT TOP 5 a FROM t ORDER BY a",                                                 1, false, "-"},
        {"SELECT a FROM t WHERE b = ? ORDER BY a + ?",                                       1, false, "-"},
        {"SELECT DISTINCTROW a FROM t",                                                      1, true,  "-"},
        {"SELECT DISTINCT a FROM t",                                                         0, false, "-"},
        {"SELECT a, count(*) FROM t GROUP BY a ORDER BY 2",                                  0, false, "-"},
        {"SELECT a, b FROM t GROUP BY a, b ORDER BY a",                                      0, false, "-"},
        {"SELECT Sum(a) FROM t",                                                             0, false, "-"},
        {"SELECT a FROM t UNION SELECT a FROM u ORDER BY 1",                                 0, false, "-"},
        {"SELECT a FROM (SELECT a FROM t) ORDER BY a",                                       0, false, "-"},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const db::ReadShape shape = db::translateStatement(QString::fromUtf8(c.sql)).shape;
        EXPECT_EQ(shape.tables.size(), c.tables);
        EXPECT_EQ(shape.keyed(), c.keyed);
        EXPECT_EQ(shape.withRowids.isEmpty(), c.tables == 0);
        const QString joinedOn = shape.tables.size() > 1 ? shape.tables[1].joinedOn.join(u' ') : QStringLiteral("-");
        EXPECT_EQ(joinedOn.toStdString(), c.joinedOn);
    }
}

// Rows as texts, for comparing reads.
using Rows = std::vector<QStringList>;

QStringList rowOf(Recordset &rs)
{
    QStringList row;
    for (int i = 0; i < rs.fieldCount(); ++i)
        row << (rs.value(i).isNull() ? QStringLiteral("<null>") : rs.value(i).toString());
    return row;
}

Rows readThrough(Recordset &rs)
{
    Rows rows;
    for (; !rs.eof(); rs.moveNext())
        rows.push_back(rowOf(rs));
    return rows;
}

// The query run straight on the engine in one read, as SQLite orders it.
Rows oneRead(db::Database &database, const QString &programSql)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = db::translateSql(programSql).toUtf8();
    EXPECT_EQ(sqlite3_prepare_v2(database.handle(), sql.constData(), -1, &stmt, nullptr), SQLITE_OK);
    Rows rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_NULL:
                row << QStringLiteral("<null>");
                break;
            case SQLITE_FLOAT:
                row << QString::number(sqlite3_column_double(stmt, i));
                break;
            default:
                row << QString::fromUtf8(text);
            }
        }
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    return rows;
}

class SharedFile : public dbtest::DbTest {};

// Every way of reading a query gives the rows of one read of it: each once, in the query's order,
// also where many rows tie across the pages of a list, where keys are Null, descending, or come from
// the missing side of a join.
TEST_F(SharedFile, EveryWayOfReadingGivesTheRowsOfOneRead)
{
    db::Database database = create();
    db::TableDef groups;
    groups.name = QStringLiteral("grupy");
    groups.fields = {{QStringLiteral("Grupa"), db::FieldType::Long}, {QStringLiteral("Opis"), db::FieldType::Text, 20}};
    database.createTable(groups);
    for (const char *row : {"1, 'Pierwsza'", "2, 'Łódź'", "3, NULL"})
        database.execute(QStringLiteral("INSERT INTO grupy (Grupa, Opis) VALUES (%1)").arg(QString::fromUtf8(row)));
    {
        db::Transaction tx(database);
        for (int i = 1; i <= 350; ++i)
            database.execute(QStringLiteral("INSERT INTO swkon (Nazwa, Waluta, Poziom, Kurs) VALUES (?, ?, ?, ?)"),
                             {QStringLiteral("Firma %1").arg(i % 7),
                              i % 5 == 0 ? QVariant() : QVariant(i % 3 == 0 ? "Ż" : "z"),
                              i % 4 == 0 ? QVariant() : QVariant(i % 4), double(i % 11) / 4});
        tx.commit();
    }
    struct Case {
        const char *sql;
        int orderColumns; // the first columns give the order
    };
    const Case cases[] = {
        // clang-format off
        {"SELECT Poziom, Nazwa, Indkon FROM swkon ORDER BY Poziom",                                      1},
        {"SELECT Poziom, Waluta, Nazwa FROM swkon ORDER BY Poziom DESC, Waluta",                         2},
        {"SELECT Waluta, Nazwa, Poziom FROM swkon ORDER BY 1 DESC, 2 DESC",                              2},
        {"SELECT grupy.Opis, swkon.Nazwa FROM swkon LEFT JOIN grupy ON swkon.Poziom = grupy.Grupa "
         "ORDER BY grupy.Opis DESC",                                                                     1},
        {"SELECT Waluta & Nazwa AS Etykieta, Kurs FROM swkon WHERE Poziom <> 2 ORDER BY Waluta & Nazwa", 1},
        {"SELECT Kurs, Nazwa FROM swkon ORDER BY Kurs DESC",                                             1},
        {"SELECT Nazwa, Poziom FROM swkon",                                                              0},
        {"SELECT Poziom, Nazwa FROM swkon GROUP BY Poziom, Nazwa ORDER BY Poziom",                       2},
        {"SELECT DISTINCT Waluta, Poziom FROM swkon ORDER BY Waluta",                                    1},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const QString sql = QString::fromUtf8(c.sql);
        struct Way {
            RecordsetType type;
            bool list;
        };
        for (const Way way : {Way{RecordsetType::Snapshot, false}, Way{RecordsetType::Dynaset, false},
                              Way{RecordsetType::ForwardOnly, false}, Way{RecordsetType::Snapshot, true},
                              Way{RecordsetType::Dynaset, true}}) {
            SCOPED_TRACE(way.list ? "a list" : "a procedure's recordset");
            Recordset rs = way.list ? database.openList(sql, way.type) : database.openRecordset(sql, way.type);
            Rows read = readThrough(rs);
            Rows whole = oneRead(database, sql);
            ASSERT_EQ(read.size(), whole.size());
            const auto order = [&](const Rows &rows) {
                std::vector<QStringList> keys;
                for (const QStringList &row : rows)
                    keys.push_back(row.mid(0, c.orderColumns));
                return keys;
            };
            EXPECT_EQ(order(read), order(whole)) << "in the query's order";
            std::sort(read.begin(), read.end());
            std::sort(whole.begin(), whole.end());
            EXPECT_EQ(read, whole) << "every row once";
            EXPECT_EQ(database.openReads(), 0);
        }
    }
}

// A list's keys read apart, on a connection of their own, come in the list's order: that connection
// knows the program's functions and its Polish order of texts as the list's own does.
TEST_F(SharedFile, KeysReadApartComeInTheProgramsPolishOrder)
{
    db::Database database = create();
    for (const char *name : {"Łódź", "Lublin", "Żory", "Zakopane", "ąb", "Ab", "Ćmielów", "Chełm"})
        database.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES (?)"), {QString::fromUtf8(name)});
    const QString keys = QStringLiteral("SELECT Indkon FROM swkon ORDER BY Nazwa & '' DESC");
    std::vector<qint64> expected;
    for (const QStringList &row : oneRead(database, keys))
        expected.push_back(row.at(0).toLongLong());
    db::detail::ReadingSource source;
    source.path = path();
    db::detail::KeyReader reader(source);
    const std::shared_ptr<db::detail::KeyRead> read = reader.read(db::translateSql(keys), {}, 1);
    while (!read->done())
        std::this_thread::yield();
    EXPECT_EQ(read->take(), expected);
}

// Another workstation, a second process, saves into the file.
class Workstations : public SharedFile, public ::testing::WithParamInterface<const char *> {
protected:
    QString password() const { return QString::fromUtf8(GetParam()); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VENDRO_PROBE_PASSWORD"), password());
        return environment;
    }

    void saveElsewhere(const QString &sql)
    {
        QProcess probe;
        probe.setProcessEnvironment(environment());
        probe.start(QStringLiteral(VENDRO_PROBE), {QStringLiteral("execute"), path(), sql});
        ASSERT_TRUE(probe.waitForFinished(120000));
        ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    }
};

// Whatever the program holds open - nothing just after start, lists read part way, a list opened
// before its first write, a transaction of its own - every kind of recordset opened or requeried
// after another workstation's save shows it, and no read is left open in between.
TEST_P(Workstations, EveryRecordsetOpenedOrRequeriedShowsAnotherWorkstationsSave)
{
    {
        db::Database made = create(QStringLiteral("test.mdb"), password());
        fill(made, 250);
    }
    db::OpenOptions options;
    options.password = password();
    db::Database database = m_workspace.openDatabase(path(), options);
    std::vector<Recordset> windows;
    const auto window = [&](const char *order) {
        windows.push_back(database.openList(QStringLiteral("SELECT * FROM swkon ORDER BY ") + QLatin1String(order)));
        return windows.back();
    };
    int saved = 0;
    const auto showsEverySave = [&](const char *state) {
        SCOPED_TRACE(state);
        ++saved;
        saveElsewhere(QStringLiteral("INSERT INTO swkon (Nazwa, Symbol) VALUES ('Nowa', 'N%1')").arg(saved));
        const QString mine = QStringLiteral("SELECT * FROM swkon WHERE Symbol = 'N%1'").arg(saved);
        for (const RecordsetType type : {RecordsetType::Snapshot, RecordsetType::Dynaset, RecordsetType::ForwardOnly})
            EXPECT_FALSE(database.openRecordset(mine, type).eof()) << int(type);
        EXPECT_EQ(database.openRecordset(QStringLiteral("swkon"), RecordsetType::Table).recordCount(), 250 + saved);
        Recordset dynaset =
            database.openRecordset(QStringLiteral("SELECT * FROM swkon WHERE Symbol = 'N%1'").arg(saved));
        ASSERT_FALSE(dynaset.eof());
        dynaset.edit();
        dynaset.setValue("Uwagi", QStringLiteral("zapłacono"));
        dynaset.update();
        for (Recordset &open : windows) {
            open.requery();
            EXPECT_EQ(open.value("Symbol").toString(), QStringLiteral("N%1").arg(saved)) << "refreshed";
        }
        db::endReads(); // the program waits for the user
        EXPECT_EQ(database.openReads(), 0);
    };

    showsEverySave("just started");
    window("Indkon DESC");
    showsEverySave("one list read in part");
    window("Nazwa DESC, Indkon DESC").move(150);
    showsEverySave("two lists");
    window("Waluta, Indkon DESC");
    database.execute(QStringLiteral("UPDATE swkon SET Poziom = 1 WHERE Indkon = 1"));
    showsEverySave("lists opened before the program's first write");
    {
        db::Transaction saving(database);
        database.execute(QStringLiteral("UPDATE swkon SET Poziom = 2 WHERE Indkon = 1"));
        saving.commit();
    }
    showsEverySave("after a save");
    saveElsewhere(QStringLiteral("INSERT INTO swkon (Nazwa, Symbol) VALUES ('Nowa', 'W')"));
    db::Transaction saving(database);
    EXPECT_FALSE(database.openRecordset(QStringLiteral("SELECT * FROM swkon WHERE Symbol = 'W'")).eof())
        << "inside a save";
    saving.commit();
}

// A list read part way: the rows it has shown stay as they were read; the rows it shows later are
// read as the file is then, those gone since passed over; rows saved since come with a refresh.
TEST_P(Workstations, AListShowsItsRowsAsTheFileIsWhenItReachesThem)
{
    db::Database database = create(QStringLiteral("test.mdb"), password());
    fill(database, 250);
    Recordset list = database.openList(QStringLiteral("SELECT * FROM swkon ORDER BY Symbol"));
    db::endReads(); // the program waits for the user
    EXPECT_EQ(list.fetch(0), 250) << "a list knows its length";
    list.move(119);
    const QString before = list.value("Nazwa").toString();
    list.moveNext();
    const QString standing = list.value("Nazwa").toString();
    saveElsewhere(QStringLiteral("UPDATE swkon SET Nazwa = 'Zmieniona'"));
    const QString late = oneRead(database, QStringLiteral("SELECT Symbol FROM swkon ORDER BY Symbol")).at(245).at(0);
    saveElsewhere(QStringLiteral("DELETE FROM swkon WHERE Symbol = '%1'").arg(late));
    saveElsewhere(QStringLiteral("INSERT INTO swkon (Nazwa, Symbol) VALUES ('Przed', 'A')"));
    EXPECT_EQ(list.value("Nazwa").toString(), standing);
    list.movePrevious();
    EXPECT_EQ(list.value("Nazwa").toString(), before);
    Rows rest;
    for (list.move(2); !list.eof(); list.moveNext())
        rest.push_back(rowOf(list));
    EXPECT_EQ(std::count_if(rest.begin(), rest.end(), [](const QStringList &r) { return r.at(1) == "Zmieniona"; }), 49)
        << "the rows not read yet are read as they are now, the one deleted passed over";
    EXPECT_EQ(std::count_if(rest.begin(), rest.end(), [](const QStringList &r) { return r.at(1) == "Przed"; }), 0);
    list.requery();
    db::endReads();
    EXPECT_EQ(list.fetch(0), 250);
    EXPECT_EQ(list.value("Nazwa").toString(), QStringLiteral("Przed"));
}

// A list read through in one go (a find, a copy of every row) reads its pages by the query itself
// once it has read on for a while: each row still lands where its key stands, as the file
// now has it, and a row deleted elsewhere is passed over - in an order an index gives, one the engine
// sorts, and one by an expression in the Polish order, also past more rows deleted in a row than a
// page holds.
TEST_P(Workstations, AListReadThroughPlacesEachRowWhereItsKeyStands)
{
    db::Database database = create(QStringLiteral("test.mdb"), password());
    fill(database, 2000);
    for (const char *order : {"Indkon DESC", "Poziom, Symbol", "Nazwa & '' DESC"}) {
        SCOPED_TRACE(order);
        database.execute(QStringLiteral("UPDATE swkon SET Uwagi = Null"));
        const QString sql = QStringLiteral("SELECT Indkon, Uwagi FROM swkon ORDER BY ") + QLatin1String(order);
        Rows expected = oneRead(database, sql);
        Recordset list = database.openList(sql);
        db::endReads(); // the program waits for the user
        ASSERT_EQ(list.fetch(0), qint64(expected.size()));
        saveElsewhere(QStringLiteral("UPDATE swkon SET Uwagi = 'nowe'"));
        QStringList gone;
        for (const size_t row : {expected.size() - 50, size_t(950), size_t(250)})
            gone << expected.at(row).at(0);
        for (int row = 500; row < 650; ++row)
            gone << expected.at(row).at(0);
        saveElsewhere(QStringLiteral("DELETE FROM swkon WHERE Indkon IN (%1)").arg(gone.join(u',')));
        expected.erase(std::remove_if(expected.begin(), expected.end(),
                                      [&](const QStringList &row) { return gone.contains(row.at(0)); }),
                       expected.end());
        // The first screen was read as the list opened, before the save; the rest as the file is now.
        for (size_t row = 100; row < expected.size(); ++row)
            expected[row][1] = QStringLiteral("nowe");
        Rows read;
        for (list.moveFirst(); !list.eof(); list.moveNext())
            read.push_back(rowOf(list));
        EXPECT_EQ(read, expected);
    }
}

// Past more rows deleted elsewhere in a row than a page holds, a list read through in an index's
// order has lost its place among the keys: it reads on by key rather than walk its table from the
// start again for each page after them.
TEST_P(Workstations, AListReadThroughPastManyRowsDeletedElsewhereWalksItsTableOnce)
{
    db::Database database = create(QStringLiteral("test.mdb"), password());
    fill(database, 8000);
    Recordset list = database.openList(QStringLiteral("SELECT Indkon FROM swkon ORDER BY Indkon"));
    db::endReads(); // the program waits for the user
    ASSERT_EQ(list.fetch(0), 8000);
    saveElsewhere(QStringLiteral("DELETE FROM swkon WHERE Indkon > 1500 AND Indkon <= 1650"));
    const quint64 scanned = database.engineWork().scanSteps;
    qint64 shown = 0;
    for (list.moveFirst(); !list.eof(); list.moveNext())
        ++shown;
    EXPECT_EQ(shown, 8000 - 150);
    EXPECT_LT(database.engineWork().scanSteps - scanned, 8000U);
}

// A list read through in an index's order goes on from one page to the next with one statement, which
// it lets go when the program waits for the user or writes: the pages after show the file as it is
// then, another workstation's save or the program's own.
TEST_P(Workstations, AListReadThroughInItsOrderLetsGoWhenTheProgramWaitsOrWrites)
{
    db::Database database = create(QStringLiteral("test.mdb"), password());
    fill(database, 2000);
    const QString sql = QStringLiteral("SELECT Indkon, Uwagi FROM swkon ORDER BY Indkon");
    const std::function<void()> waits = [&] {
        db::endReads();
        saveElsewhere(QStringLiteral("UPDATE swkon SET Uwagi = 'obce'"));
    };
    const std::function<void()> writes = [&] { database.execute(QStringLiteral("UPDATE swkon SET Uwagi = 'moje'")); };
    for (const std::function<void()> &change : {waits, writes}) {
        const Rows before = oneRead(database, sql);
        Recordset list = database.openList(sql);
        db::endReads();
        ASSERT_EQ(list.fetch(0), qint64(before.size()));
        Rows read;
        for (list.moveFirst(); read.size() < 450; list.moveNext())
            read.push_back(rowOf(list));
        EXPECT_EQ(database.openReads(), 1) << "one statement from page to page";
        change();
        EXPECT_EQ(database.openReads(), 0);
        for (; !list.eof(); list.moveNext())
            read.push_back(rowOf(list));
        // The page the read stood in was read whole before the change.
        Rows expected(before.begin(), before.begin() + 500);
        const Rows after = oneRead(database, sql);
        expected.insert(expected.end(), after.begin() + 500, after.end());
        EXPECT_EQ(read, expected);
    }
}

// A list read through in an index's order keeps its last pages and the page of the row the cursor
// stands on; the pages before are let go and read again by key, as the file then is, when reached.
TEST_P(Workstations, AListReadThroughKeepsItsLastPagesAndTheCursorsRow)
{
    db::Database database = create(QStringLiteral("test.mdb"), password());
    fill(database, 4000);
    database.execute(QStringLiteral("UPDATE swkon SET Uwagi = Null"));
    const QString sql = QStringLiteral("SELECT Indkon, Uwagi FROM swkon ORDER BY Indkon");
    Recordset list = database.openList(sql);
    db::endReads();
    ASSERT_EQ(list.fetch(0), 4000);
    list.moveFirst();
    for (int row = 0; row < 1050; ++row)
        list.moveNext();
    const QVariant standing = list.value("Indkon");
    for (qint64 row = 0; row < 4000; ++row) // the grid shows every row, the cursor staying
        ASSERT_TRUE(list.valueAt(row, 1).isNull());
    db::endReads();
    saveElsewhere(QStringLiteral("UPDATE swkon SET Uwagi = 'nowe'"));
    EXPECT_EQ(list.value("Indkon"), standing);
    EXPECT_TRUE(list.value("Uwagi").isNull()) << "the cursor's row as it was read";
    list.moveNext();
    EXPECT_TRUE(list.value("Uwagi").isNull()) << "its page kept";
    EXPECT_TRUE(list.valueAt(3950, 1).isNull()) << "the last pages kept";
    EXPECT_EQ(list.valueAt(500, 1).toString(), QStringLiteral("nowe")) << "a page let go, read again";
    EXPECT_EQ(list.valueAt(500, 0).toLongLong(), oneRead(database, sql).at(500).at(0).toLongLong());
}

// A save begun while a procedure's read stands open part way ends that read first: the save then
// takes the file as it is, not as the read began (another workstation has saved since, which the
// engine refuses to write over from an older state), and the read goes on with its rows as they were.
TEST_P(Workstations, ASaveBeginsOnTheFileAsItIsWhateverReadStandsOpen)
{
    db::Database database = create(QStringLiteral("test.mdb"), password());
    fill(database, 250);
    Recordset walked = database.openRecordset(QStringLiteral("SELECT * FROM swkon ORDER BY Indkon"));
    walked.move(10);
    ASSERT_EQ(database.openReads(), 1);
    saveElsewhere(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('Obca')"));
    {
        db::Transaction saving(database);
        database.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('Moja')"));
        saving.commit();
    }
    walked.moveLast();
    EXPECT_EQ(walked.recordCount(), 250);
    EXPECT_EQ(oneRead(database, QStringLiteral("SELECT Nazwa FROM swkon WHERE Indkon > 250")).size(), 2U);
}

// A list without a key (grouped) is read whole as it opens: read part way while another workstation
// saves, it shows the groups of one read.
TEST_P(Workstations, AGroupedListShowsTheGroupsOfOneRead)
{
    db::Database database = create(QStringLiteral("test.mdb"), password());
    fill(database, 600);
    const QString grouped = QStringLiteral("SELECT Poziom, Count(*) AS Ile FROM swkon GROUP BY Poziom ORDER BY Poziom");
    const Rows before = oneRead(database, grouped);
    ASSERT_EQ(before.size(), 200U);
    Recordset list = database.openList(grouped);
    ASSERT_EQ(list.fetch(0), 200) << "read whole as it opens";
    saveElsewhere(QStringLiteral("INSERT INTO swkon (Nazwa, Poziom) SELECT Nazwa, Poziom + 1 FROM swkon"));
    Rows shown;
    for (; !list.eof(); list.moveNext())
        shown.push_back(rowOf(list));
    EXPECT_EQ(shown, before);
    EXPECT_NE(oneRead(database, grouped), before);
}

// A read that fails ends with its failure, however it is ended: ended for a change of the file's
// structure (every recordset then reads its rows), its rows stop where the engine failed, it never
// looks read whole, and every read past those rows throws the failure.
TEST_F(SharedFile, AReadThatFailsEndsWithItsFailure)
{
    db::Database database = create();
    fill(database, 300);
    Recordset rows = database.openRecordset(
        QStringLiteral("SELECT Indkon, 10 \\ (Indkon - 246) AS Iloraz FROM swkon ORDER BY Indkon"),
        RecordsetType::Snapshot);
    rows.move(10);
    db::TableDef other;
    other.name = QStringLiteral("inna");
    other.fields = {{QStringLiteral("Nr"), db::FieldType::Long}};
    database.createTable(other);
    EXPECT_FALSE(rows.allFetched());
    EXPECT_EQ(rows.value("Indkon").toInt(), 11) << "the cursor stays";
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(rows.moveLast(), db::DbError);
        EXPECT_THROW(rows.fetch(300), db::DbError);
    }
    EXPECT_EQ(rows.fetch(245), 245) << "the rows before the failure";

    // A window's list likewise (the row it fails on changed after the list read its keys): its pages
    // before the one that failed stay, it never looks read whole, and every read of that page or
    // past it throws the failure.
    Recordset list =
        database.openList(QStringLiteral("SELECT Indkon, 10 \\ (Poziom - 250) AS Iloraz FROM swkon ORDER BY Indkon"));
    list.move(10);
    database.execute(QStringLiteral("UPDATE swkon SET Poziom = 250 WHERE Indkon = 246"));
    other.name = QStringLiteral("druga");
    database.createTable(other);
    EXPECT_FALSE(list.allFetched());
    EXPECT_EQ(list.value("Indkon").toInt(), 11);
    list.move(189);
    EXPECT_EQ(list.value("Indkon").toInt(), 200);
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(list.moveNext(), db::DbError);
        EXPECT_THROW(list.moveLast(), db::DbError);
    }
}

// Eight workstations starting at the same instant on a file whose log and index are gone (the first
// of them rebuilds the index while the others wait): every one of them opens it.
TEST_P(Workstations, EightOpeningAtOnceAllGetIn)
{
    create(QStringLiteral("test.mdb"), password()).close();
    const int rounds = password().isEmpty() ? 80 : 10;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        db::OpenOptions options; // the only one out removes the log and the index
        options.password = password();
        m_workspace.openDatabase(path(), options).close();
        ASSERT_FALSE(QFileInfo::exists(path() + QStringLiteral("-shm")));
        std::vector<std::unique_ptr<QProcess>> workstations;
        for (int i = 0; i < 8; ++i) {
            auto &probe = workstations.emplace_back(std::make_unique<QProcess>());
            probe->setProcessEnvironment(environment());
            probe->start(QStringLiteral(VENDRO_PROBE), {QStringLiteral("open"), path()});
        }
        const auto everyOneSays = [&](const char *word) {
            for (auto &probe : workstations) {
                while (!probe->canReadLine())
                    ASSERT_TRUE(probe->waitForReadyRead(120000))
                        << "waiting for " << word << ": " << probe->readAllStandardError().toStdString();
                ASSERT_EQ(probe->readLine().trimmed().toStdString(), word);
            }
        };
        everyOneSays("ready");
        for (auto &probe : workstations)
            probe->write("\n");
        for (auto &probe : workstations) // all of them on their way before any is waited for
            ASSERT_TRUE(probe->waitForBytesWritten(120000));
        everyOneSays("opened");
        for (auto &probe : workstations) {
            probe->write("\n");
            ASSERT_TRUE(probe->waitForFinished(120000));
            ASSERT_EQ(probe->exitCode(), 0) << probe->readAllStandardError().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, Workstations, ::testing::Values("", "tajne hasło"),
                         [](const auto &test) { return std::string(*test.param ? "Encrypted" : "Plain"); });

// Frames in the file's write-ahead log.
qint64 logFrames(db::Database &database)
{
    return QFileInfo(database.name() + QStringLiteral("-wal")).size() / (4096 + 24);
}

// Lists left open, never refreshed, while the program saves again and again: no save reads them,
// the log starts anew, and the lists go on where they stood.
TEST_F(SharedFile, SavesReadNoOpenListAndTheLogStartsAnew)
{
    db::Database database = create();
    fill(database, 250);
    db::TableDef products;
    products.name = QStringLiteral("swpro");
    products.fields = {{QStringLiteral("Indpro"), db::FieldType::Counter, 0, true},
                       {QStringLiteral("Nazwa"), db::FieldType::Text, 40}};
    database.createTable(products);
    for (int i = 0; i < 20; ++i)
        database.execute(QStringLiteral("INSERT INTO swpro (Nazwa) SELECT Nazwa FROM swkon"));
    sqlite3_exec(database.handle(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    Recordset list = database.openList(QStringLiteral("SELECT * FROM swkon ORDER BY Indkon"));
    list.move(120);
    Recordset window = database.openList(QStringLiteral("SELECT * FROM swpro ORDER BY Nazwa"), RecordsetType::Dynaset);
    const quint64 listReads = database.listReads();

    // Every statement the engine runs while the program saves.
    QStringList run;
    sqlite3_trace_v2(
        database.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void *context, void *stmt, void *) {
            static_cast<QStringList *>(context)->append(
                QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(stmt))));
            return 0;
        },
        &run);
    for (int save = 0; save < 600; ++save) {
        db::Transaction saving(database);
        database.execute(QStringLiteral("UPDATE swpro SET Nazwa = ? WHERE Indpro <= 2000"), {QString::number(save)});
        database.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('Nowa')"));
        saving.commit();
        ASSERT_EQ(database.openReads(), 0);
    }
    sqlite3_trace_v2(database.handle(), 0, nullptr, nullptr);
    const QStringList lists = run.filter(QStringLiteral("ORDER BY"));
    EXPECT_EQ(lists.size(), 0) << lists.join(u'\n').toStdString();
    EXPECT_EQ(database.listReads(), listReads);
    EXPECT_LT(logFrames(database), 2000);
    EXPECT_EQ(list.value("Nazwa").toString(), QStringLiteral("Firma 121"));
    list.moveNext();
    EXPECT_EQ(list.value("Nazwa").toString(), QStringLiteral("Firma 122"));
    list.moveLast();
    EXPECT_EQ(list.recordCount(), 250) << "the rows saved since come with a refresh";
    list.requery();
    list.moveLast();
    EXPECT_EQ(list.recordCount(), 850);
}

// A procedure's loop that writes the table it walks, in a transaction or not, meets neither the rows
// it wrote nor those it moved on again; a window's list is not read for the write.
TEST_F(SharedFile, AProceduresRecordsetGoesOnWithTheRowsAsTheyWere)
{
    db::Database database = create();
    fill(database, 250);
    Recordset window = database.openList(QStringLiteral("SELECT * FROM swkon ORDER BY Indkon"));
    db::endReads(); // the program waits for the user
    const quint64 listReads = database.listReads();
    for (const bool transaction : {false, true}) {
        SCOPED_TRACE(transaction ? "in a transaction" : "outside one");
        std::optional<db::Transaction> saving;
        if (transaction)
            saving.emplace(database);
        Recordset walked = database.openRecordset(QStringLiteral("SELECT * FROM swkon ORDER BY Nazwa"));
        Recordset copied = database.openRecordset(QStringLiteral("SELECT * FROM swkon ORDER BY Indkon"));
        const qint64 rows = database.openRecordset(QStringLiteral("swkon"), RecordsetType::Table).recordCount();
        for (; !copied.eof(); copied.moveNext())
            database.execute(QStringLiteral("INSERT INTO swkon (Nazwa) VALUES ('Kopia')"));
        for (; !walked.eof(); walked.moveNext())
            database.execute(QStringLiteral("UPDATE swkon SET Nazwa = 'Z' & Nazwa WHERE Indkon = ?"),
                             {walked.value("Indkon")});
        EXPECT_EQ(copied.recordCount(), rows) << "its own inserts are not read";
        EXPECT_EQ(walked.recordCount(), rows) << "a row moved on is not met again";
        if (saving)
            saving->commit();
        EXPECT_EQ(database.openReads(), 0);
    }
    EXPECT_EQ(database.listReads(), listReads) << "not read for the writes";
    window.moveLast();
    EXPECT_EQ(window.value("Nazwa").toString(), QStringLiteral("ZZFirma 250")) << "read as the file is";
}

} // namespace
