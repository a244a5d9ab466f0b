#include "support/ListLength.h"
#include "support/TestDatabase.h"

#include "platform/controls/DataGrid.h"
#include "platform/db/KeyReader.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Script.h"
#include "platform/ui/Ui.h"

#include <QEventLoop>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>
#include <vector>

using namespace controls;

namespace {

// A table of 10,000 numbered rows, built as 100 x 100.
class DataGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = fixture.open();
        base.createTable({"cyfry", {{"nr", db::FieldType::Long}}, {}});
        base.createTable({"wiersze", {{"nr", db::FieldType::Long}, {"opis", db::FieldType::Text, 40}}, {}});
        base.beginTrans();
        for (int n = 0; n < 100; ++n)
            base.execute("INSERT INTO cyfry VALUES (?)", {n});
        base.commitTrans();
        base.execute("INSERT INTO wiersze (nr, opis) SELECT a.nr * 100 + b.nr, 'wiersz ' & (a.nr * 100 + b.nr) "
                     "FROM cyfry AS a, cyfry AS b");
        control.setDatabase(base);
        control.setRecordSource("SELECT nr, opis FROM wiersze ORDER BY nr");
    }

    testing_support::TestDatabase fixture;
    db::Database base;
    DataControl control;
};

} // namespace

namespace {

std::vector<int> numbersOf(db::Database &base, const QString &sql)
{
    std::vector<int> numbers;
    for (db::Recordset whole = base.openRecordset(sql, db::RecordsetType::Snapshot); !whole.eof(); whole.moveNext())
        numbers.push_back(whole.value(0).toInt());
    return numbers;
}

} // namespace

// A list opens with its first page, read by the query itself at the cost of its rows where an index
// gives the order, and learns its length through the event loop, its keys read apart: the rows come
// in, each where it stands, and only the pages shown are read.
TEST_F(DataGridTest, AListOpensWithItsFirstPageAndLearnsItsLengthThroughTheEventLoop)
{
    base.createIndex("wiersze", {"nr", {"nr"}, false, false});
    RecordsetModel &model = *control.model();
    for (const char *source : {"wiersze ORDER BY nr", "wiersze ORDER BY nr DESC"}) {
        SCOPED_TRACE(source);
        const QString sql = QStringLiteral("SELECT nr, opis FROM %1").arg(QLatin1String(source));
        const std::vector<int> expected = numbersOf(base, sql);
        control.setRecordSource(sql);
        const db::EngineWork before = base.engineWork();
        const quint64 reads = base.listReads();
        control.Refresh();
        EXPECT_EQ(model.rowCount(), 100);
        EXPECT_FALSE(model.canFetchMore()) << "nothing more until the length is known";
        EXPECT_LE(base.engineWork().scanSteps - before.scanSteps, 210U) << "about the first page's rows";
        EXPECT_EQ(base.listReads(), reads + 1) << "one read opens the list";
        EXPECT_EQ(model.valueAt(1, 0).toInt(), expected[1]);
        testing_support::waitForLength(control.Recordset());
        EXPECT_EQ(model.rowCount(), 10000);
        EXPECT_EQ(model.valueAt(99, 0).toInt(), expected[99]);
        EXPECT_EQ(base.listReads(), reads + 1) << "the first page stays, its keys those the list begins with";
        EXPECT_EQ(model.valueAt(9999, 0).toInt(), expected[9999]);
        EXPECT_EQ(model.valueAt(5000, 0).toInt(), expected[5000]);
        EXPECT_EQ(base.listReads(), reads + 3) << "the pages shown, once each";
        EXPECT_EQ(model.valueAt(5001, 0).toInt(), expected[5001]);
        EXPECT_EQ(base.listReads(), reads + 3);
    }
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "nr");
}

// A list whose order no index gives: its first page would read and sort every row, so the one sort
// that opens it gives every key, and the list knows its length at once; each page shown is read by key.
TEST_F(DataGridTest, AListTheEngineSortsKnowsItsLengthAsItOpens)
{
    const QString sql = QStringLiteral("SELECT nr, opis FROM wiersze ORDER BY opis DESC, nr");
    const std::vector<int> expected = numbersOf(base, sql);
    control.setRecordSource(sql);
    RecordsetModel &model = *control.model();
    const db::EngineWork before = base.engineWork();
    const quint64 reads = base.listReads();
    control.Refresh();
    EXPECT_FALSE(control.Recordset().lengthPending());
    EXPECT_EQ(model.rowCount(), 10000);
    for (const int row : {1, 99, 9999, 5000, 5001})
        EXPECT_EQ(model.valueAt(row, 0).toInt(), expected[static_cast<size_t>(row)]) << row;
    EXPECT_EQ(base.engineWork().sorts - before.sorts, 1U) << "the rows sorted once";
    EXPECT_EQ(base.listReads(), reads + 4) << "the open, then the pages shown, once each";
}

// A list read again learns its length through the key statement its first read left on the reading
// connection: the work told for each read is that read's own, not the sum of the statement's reads.
TEST_F(DataGridTest, AListReadAgainToldTheWorkOfThatReadAlone)
{
    control.setRecordSource(QStringLiteral("SELECT nr, opis FROM wiersze ORDER BY opis DESC, nr"));
    db::EngineWork told[3];
    for (db::EngineWork &work : told) {
        const db::EngineWork before = base.engineWork();
        control.Refresh();
        testing_support::waitForLength(control.Recordset());
        work = {base.engineWork().steps - before.steps, base.engineWork().sorts - before.sorts,
                base.engineWork().scanSteps - before.scanSteps};
    }
    ASSERT_GT(told[0].sorts, 0U);
    for (const db::EngineWork &again : {told[1], told[2]}) {
        EXPECT_EQ(again.steps, told[0].steps);
        EXPECT_EQ(again.sorts, told[0].sorts);
        EXPECT_EQ(again.scanSteps, told[0].scanSteps);
    }
}

// Ctrl+End on a list just opened shows its last rows at the cost of a page (the query in the reverse
// order); when the length comes the grid still stands on the last row, now at its true place, and
// the scroll bar reaches it.
TEST_F(DataGridTest, CtrlEndRightAfterTheOpenReadsThePageAtTheEnd)
{
    base.createIndex("wiersze", {"nr", {"nr"}, false, false});
    DataGrid grid;
    grid.setDataControl(&control);
    control.Refresh();
    grid.resize(400, 300);
    grid.show();
    grid.setFocus();
    ASSERT_TRUE(control.Recordset().lengthPending());
    const quint64 reads = base.listReads();
    const db::EngineWork before = base.engineWork();
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(base.listReads(), reads + 1);
    EXPECT_LE(base.engineWork().scanSteps - before.scanSteps, 210U) << "about a page's rows";
    EXPECT_EQ(control.Recordset().value("nr").toInt(), 9999);
    EXPECT_EQ(grid.model()->index(grid.currentIndex().row(), 1).data().toString(), "wiersz 9999");
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(control.Recordset().value("nr").toInt(), 9998) << "the keyboard answers while the length comes";
    testing_support::waitForLength(control.Recordset());
    EXPECT_EQ(control.currentRow(), 9998);
    EXPECT_EQ(grid.currentIndex().row(), 9998);
    EXPECT_EQ(control.Recordset().value("nr").toInt(), 9998);
    EXPECT_EQ(base.listReads(), reads + 1) << "the last page stays";
    QCoreApplication::processEvents(); // the grid lays out its new length
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    EXPECT_EQ(grid.rowAt(grid.viewport()->height() - 1), 9999);
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(control.currentRow(), 0);
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(control.currentRow(), 9999);

    // A list of fewer rows than two pages: the last page meets the first, and the list knows its length.
    base.execute("DELETE FROM wiersze WHERE nr >= 150");
    control.Refresh();
    ASSERT_TRUE(control.Recordset().lengthPending());
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_FALSE(control.Recordset().lengthPending());
    EXPECT_EQ(control.model()->rowCount(), 150);
    EXPECT_EQ(control.currentRow(), 149);
    EXPECT_EQ(control.Recordset().value("nr").toInt(), 149);
}

// A procedure going past the rows a list knows learns its length at once; a row it adds is shown once,
// also where the keys read apart have not come yet (they would hold the row written as well).
TEST_F(DataGridTest, AProcedurePastTheFirstPageLearnsTheLengthAtOnce)
{
    base.createIndex("wiersze", {"nr", {"nr"}, false, false});
    control.Refresh();
    db::Recordset list = control.Recordset();
    ASSERT_TRUE(list.lengthPending());
    list.move(150);
    EXPECT_EQ(list.value("nr").toInt(), 150);
    EXPECT_FALSE(list.lengthPending());
    EXPECT_EQ(control.model()->rowCount(), 10000);
    list.moveLast();
    EXPECT_EQ(list.recordCount(), 10000);

    control.setRecordsetType(db::RecordsetType::Dynaset);
    db::detail::holdKeyReaders(true);
    control.Refresh();
    db::Recordset dynaset = control.Recordset();
    ASSERT_TRUE(dynaset.lengthPending());
    dynaset.addNew();
    dynaset.setValue("nr", 10000);
    dynaset.update();
    db::detail::holdKeyReaders(false);
    EXPECT_EQ(dynaset.fetch(20000), 10001);
    control.model()->fetchUntil(10000);
    EXPECT_EQ(control.model()->rowCount(), 10001);
    int shown = 0;
    for (qint64 row = 0; row < dynaset.fetch(0); ++row)
        shown += dynaset.valueAt(row, 0).toInt() == 10000 ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

// Whatever the order - a text expression in the Polish order, descending, over a join that gives a
// row of its first table several rows, given by an index, in part or not at all - the first page, the
// last page read before the length and every page read by key once it is known show the rows of one
// read of the query, each in its place.
TEST_F(DataGridTest, EveryReadOfAListAgreesRowForRowWithOneReadOfItsQuery)
{
    base.createTable({"miasta", {{"nr", db::FieldType::Long}, {"nazwa", db::FieldType::Text, 40}}, {}});
    base.createTable({"odcinki", {{"nr", db::FieldType::Long}, {"poz", db::FieldType::Long}}, {}});
    const QStringList names{"Łódź",    "Lublin", "Świdnica", "Szczecin", "Żory", "Zakopane",
                            "Ćmielów", "Chełm",  "ąb",       "Ab",       "Ełk",  "Ęba"};
    // Indexes of the join's field, alone (not unique) or with another (unique): neither gives a city
    // one section, so each section keeps its own key.
    base.createIndex("odcinki", {"nr", {"nr"}, false, false});
    base.createIndex("odcinki", {"miasto_poz", {"nr", "poz"}, false, true});
    base.beginTrans();
    for (int nr = 0; nr < 330; ++nr) {
        base.execute("INSERT INTO miasta (nr, nazwa) VALUES (?, ?)",
                     {nr, names.at(nr % names.size()) + QString::number(nr % 7)});
        for (int poz = 0; poz < 3; ++poz)
            base.execute("INSERT INTO odcinki (nr, poz) VALUES (?, ?)", {nr, (poz * 7 + nr) % 3});
    }
    base.commitTrans();
    const struct {
        const char *query;
        bool sortsEveryRow; // else an index gives the order, or its first terms
    } cases[] = {
        {"SELECT nr, nazwa FROM miasta ORDER BY nazwa & '' DESC, nr", true},
        {"SELECT nr, nazwa FROM miasta ORDER BY UCase(nazwa), nr DESC", true},
        {"SELECT m.nr, m.nazwa, o.poz FROM miasta AS m INNER JOIN odcinki AS o ON o.nr = m.nr "
         "ORDER BY m.nazwa DESC, m.nr, o.poz",
         true},
        {"SELECT o.nr, m.nazwa, o.poz FROM odcinki AS o INNER JOIN miasta AS m ON m.nr = o.nr "
         "ORDER BY o.nr DESC, o.poz DESC",
         false},
        {"SELECT nr, poz FROM odcinki ORDER BY nr DESC, poz * -1", false},
    };
    const auto rowOf = [](const db::Recordset &rows, qint64 row) {
        QStringList values;
        for (int field = 0; field < rows.fieldCount(); ++field)
            values << rows.valueAt(row, field).toString();
        return values.join(u'|');
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        QStringList expected;
        db::Recordset whole = base.openRecordset(QString::fromUtf8(c.query), db::RecordsetType::Snapshot);
        for (qint64 row = 0; whole.fetch(row + 1) > row; ++row)
            expected << rowOf(whole, row);
        db::Recordset list = base.openList(QString::fromUtf8(c.query));
        ASSERT_EQ(list.lengthPending(), !c.sortsEveryRow);
        if (!c.sortsEveryRow) {
            list.readEnd();
            ASSERT_EQ(list.fetch(0), 200) << "the first page and the last";
            QStringList ends;
            for (qint64 row = 0; row < 200; ++row)
                ends << rowOf(list, row);
            EXPECT_EQ(ends, expected.mid(0, 100) + expected.mid(expected.size() - 100));
        }
        ASSERT_EQ(list.fetch(std::numeric_limits<qint64>::max()), expected.size());
        QStringList shown;
        for (qint64 row = 0; row < expected.size(); ++row)
            shown << rowOf(list, row);
        EXPECT_EQ(shown, expected);
    }
}

// The keys may come after the file changed: where they no longer begin with the first page's, the
// first page is read again by key, each row once; where they no longer end with the last page's read
// before them (Ctrl+End), that page is read again by key too, each row in its place.
TEST_F(DataGridTest, TheFirstPageIsReadAgainWhereTheKeysNoLongerBeginWithIt)
{
    base.createIndex("wiersze", {"nr", {"nr"}, false, false});
    db::detail::holdKeyReaders(true);
    control.Refresh();
    db::Recordset list = control.Recordset();
    ASSERT_TRUE(list.lengthPending());
    EXPECT_EQ(list.valueAt(0, 0).toInt(), 0);
    base.execute("INSERT INTO wiersze (nr, opis) VALUES (-1, 'pierwszy')");
    EXPECT_EQ(list.fetch(std::numeric_limits<qint64>::max()), 10001);
    db::detail::holdKeyReaders(false);
    EXPECT_EQ(list.valueAt(0, 0).toInt(), -1);
    EXPECT_EQ(list.valueAt(1, 0).toInt(), 0);
    EXPECT_EQ(list.valueAt(100, 0).toInt(), 99);
    EXPECT_EQ(control.model()->rowCount(), 10001);

    db::detail::holdKeyReaders(true);
    control.Refresh();
    list = control.Recordset();
    ASSERT_TRUE(list.lengthPending());
    list.readEnd();
    ASSERT_EQ(list.fetch(0), 200) << "the first page and the last";
    EXPECT_EQ(list.valueAt(199, 0).toInt(), 9999);
    base.execute("INSERT INTO wiersze (nr, opis) VALUES (10000, 'ostatni')");
    EXPECT_EQ(list.fetch(std::numeric_limits<qint64>::max()), 10002);
    db::detail::holdKeyReaders(false);
    for (const int row : {9901, 9950, 10000, 10001})
        EXPECT_EQ(list.valueAt(row, 0).toInt(), row - 1) << row;
}

// A file of 2,000 numbered rows under a rollback journal, where a read holds off every other open's
// commit, and a second open of it that writes.
class JournalFile {
public:
    JournalFile()
    {
        EXPECT_EQ(sqlite3_open(path().constData(), &m_writer), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(m_writer,
                               "PRAGMA journal_mode = DELETE; CREATE TABLE wiersze (nr INTEGER); "
                               "CREATE INDEX wiersze_nr ON wiersze (nr); "
                               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) "
                               "INSERT INTO wiersze SELECT i FROM n",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    ~JournalFile() { sqlite3_close(m_writer); }
    QByteArray path() const { return m_folder.filePath("dziennik.mdb").toUtf8(); }
    sqlite3 *writer() const { return m_writer; }
    // Whether the writer takes the file for itself at once: no other open reads it.
    bool nobodyReads() const
    {
        sqlite3_busy_timeout(m_writer, 0);
        const bool taken = sqlite3_exec(m_writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (taken)
            sqlite3_exec(m_writer, "ROLLBACK", nullptr, nullptr, nullptr);
        return taken;
    }

private:
    QTemporaryDir m_folder;
    sqlite3 *m_writer = nullptr;
};

// The journal file opened as a workstation reads it, with its key readers held: a list opened on it
// waits for its length until they are released.
class KeysReadApart : public ::testing::Test {
protected:
    KeysReadApart() { db::detail::holdKeyReaders(true); }
    ~KeysReadApart() override { db::detail::holdKeyReaders(false); }

    db::Recordset openList()
    {
        db::Recordset list = database.openList("SELECT nr FROM wiersze ORDER BY nr");
        EXPECT_TRUE(list.lengthPending());
        return list;
    }
    // The readers released and the list's length, once it has come.
    qint64 lengthOnceReleased(db::Recordset &list)
    {
        db::detail::holdKeyReaders(false);
        testing_support::waitForLength(list);
        return list.fetch(0);
    }

    JournalFile file;
    db::Workspace workspace;
    db::Database database = workspace.openDatabase(QString::fromUtf8(file.path()), readOnly());

private:
    static db::OpenOptions readOnly()
    {
        db::OpenOptions options;
        options.readOnly = true; // keeps the file's journal as it is
        return options;
    }
};

// The list's keys read apart begin once the event loop turns - once the window has shown its first
// screen - never beside the first screen itself; then they are read (held here, the read stays open).
TEST_F(KeysReadApart, BeginOnceTheProgramHasShownItsFirstScreen)
{
    db::Recordset list = openList();
    EXPECT_EQ(list.valueAt(99, 0).toInt(), 99);
    QTest::qSleep(100); // time for a reader begun at the open to hold the file
    EXPECT_TRUE(file.nobodyReads());
    QCoreApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !file.nobodyReads(); }, 20000)) << "the reader holds its read";
    EXPECT_EQ(lengthOnceReleased(list), 2000);
}

// Under a rollback journal the list's keys read apart let a waiting writer in and start over when it
// is done: the writer is not held for the read (held here, it would wait past its busy time), and the
// length comes with its row.
TEST_F(KeysReadApart, LetAWaitingWriterInUnderARollbackJournal)
{
    db::Recordset list = openList();
    QCoreApplication::processEvents(); // the reader begins
    sqlite3_busy_timeout(file.writer(), 20000);
    EXPECT_EQ(sqlite3_exec(file.writer(), "INSERT INTO wiersze VALUES (2000)", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(file.writer());
    EXPECT_EQ(lengthOnceReleased(list), 2001);
}

// Rows deleted since the list read its keys: the grid stands on each of them however the user comes
// there (a click, an arrow key, Ctrl+End), marks it and tells it deleted; its values refuse with 3167.
TEST_F(DataGridTest, TheGridStandsOnADeletedRowAndMarksIt)
{
    control.Refresh();
    DataGrid grid;
    grid.setDataControl(&control);
    grid.resize(400, 300);
    grid.show();
    testing_support::waitForLength(control.Recordset());
    ASSERT_EQ(control.model()->rowCount(), 10000);
    base.execute("DELETE FROM wiersze WHERE nr IN (150, 250, 9999)"); // on pages not read yet
    RecordsetModel &model = *control.model();
    const auto standsOnDeleted = [&](int row) {
        EXPECT_EQ(control.currentRow(), row);
        EXPECT_TRUE(control.isDeleted(row));
        EXPECT_EQ(model.data(model.index(row, 1)).toString(), QString::fromUtf8(kDeletedMark));
        try {
            control.Recordset().value("nr");
            ADD_FAILURE() << "a deleted row's value";
        } catch (const db::DbError &error) {
            EXPECT_EQ(error.number(), db::err::RecordDeleted);
        }
    };
    grid.scrollTo(model.index(250, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(model.index(250, 0)).center());
    standsOnDeleted(250);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(control.Recordset().value("nr").toInt(), 251);
    EXPECT_FALSE(control.isDeleted(251));
    grid.setCurrentIndex(model.index(149, 0));
    QTest::keyClick(&grid, Qt::Key_Down);
    standsOnDeleted(150);
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    standsOnDeleted(9999);
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(control.Recordset().value("nr").toInt(), 9998);
    EXPECT_FALSE(control.isDeleted(-1));
}

TEST_F(DataGridTest, RefreshReadsTheSourceAnew)
{
    control.setRecordSource("SELECT nr FROM wiersze WHERE nr < 3");
    control.Refresh();
    EXPECT_EQ(control.model()->rowCount(), 3);
    base.execute("DELETE FROM wiersze WHERE nr = 0");
    control.Refresh();
    EXPECT_EQ(control.model()->rowCount(), 2);
    EXPECT_EQ(control.currentRow(), 0);

    control.setRecordSource("");
    control.Refresh();
    EXPECT_EQ(control.model()->rowCount(), 0);
    EXPECT_EQ(control.currentRow(), -1);
}

TEST_F(DataGridTest, TotalsComeFromTheEngineNotFromTheRowsRead)
{
    control.Refresh();
    const quint64 opened = base.listReads();
    EXPECT_EQ(control.aggregate("Count", "nr").toLongLong(), 10000);
    EXPECT_EQ(control.aggregate("Sum", "nr").toLongLong(), 49995000);
    EXPECT_EQ(control.aggregate("Max", "[nr]").toLongLong(), 9999);
    EXPECT_FALSE(control.aggregate("Drop", "nr").isValid());
    EXPECT_EQ(base.listReads(), opened) << "the list's rows are not read for a total";
}

// A procedure's read stays open only while the program works: before the event loop waits for the
// user, and before a box comes up, it is read to its end.
TEST_F(DataGridTest, NoReadStaysOpenWhileTheProgramWaits)
{
    const QString query = QStringLiteral("SELECT nr FROM wiersze ORDER BY nr");
    db::Recordset procedure = base.openRecordset(query, db::RecordsetType::Snapshot);
    procedure.move(10);
    EXPECT_EQ(base.openReads(), 1);
    QEventLoop waiting;
    QTimer::singleShot(20, &waiting, &QEventLoop::quit);
    waiting.exec();
    EXPECT_EQ(base.openReads(), 0);
    EXPECT_TRUE(procedure.allFetched());
    EXPECT_EQ(procedure.value("nr").toInt(), 10);
    procedure.moveLast();
    EXPECT_EQ(procedure.recordCount(), 10000);

    ui::Script script;
    ui::setBeforeBox(&db::endReads);
    db::Recordset another = base.openRecordset(query, db::RecordsetType::Snapshot);
    EXPECT_EQ(base.openReads(), 1);
    ui::message(nullptr, QStringLiteral("Uwaga"));
    EXPECT_EQ(base.openReads(), 0);
    ui::setBeforeBox({});
}
