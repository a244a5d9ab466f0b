// Every look-up of one document by its number (purchases, sales, cash) reads an index that narrows
// to that number, in a new file and in one upgraded from 2.26, whose supplier's number index left
// the register out: SQLite then read the register's documents by another index and the purchase
// save grew with the register.
#include "schema/CreateAndUpgrade.h"
#include "support/TestDatabase.h"

#include "platform/db/Db.h"
#include "platform/sqldialect/Translation.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

struct Lookup {
    const char *sql;     // as the program asks it
    const char *narrows; // the plan's search of the document's table
};

const Lookup kLookups[] = {
    // Purchases: the supplier's number registered already, the document, its closed month, its lines.
    {"SELECT Numer, Datawyst FROM zadok WHERE Indrza = ? AND Numdok = ? AND Indkon = ?",
     "SEARCH zadok USING INDEX zadok.Numdok (Indrza=? AND Indkon=? AND Numdok=?)"},
    {"SELECT Datazaplaty FROM zadok WHERE Indrza = ? AND Numer = ?",
     "SEARCH zadok USING INDEX sqlite_autoindex_zadok_1 (Indrza=? AND Numer=?)"},
    {"SELECT Count(*) FROM zadok WHERE Indrza = ? AND Numer = ? AND Wskzam <> 0",
     "SEARCH zadok USING INDEX sqlite_autoindex_zadok_1 (Indrza=? AND Numer=?)"},
    {"SELECT * FROM zapoz WHERE Indrza = ? AND Numer = ? ORDER BY Indvat",
     "SEARCH zapoz USING INDEX sqlite_autoindex_zapoz_1 (Indrza=? AND Numer=?)"},
    // Sales: the document, its lines, the correction of it, its payment.
    {"SELECT Rok, Miesiac, Datazaplaty, Wskzam FROM fadok WHERE Indrsp = ? AND Numer = ?",
     "SEARCH fadok USING INDEX sqlite_autoindex_fadok_1 (Indrsp=? AND Numer=?)"},
    {"SELECT * FROM fapoz WHERE indrsp = ? AND numer = ? ORDER BY WskKor DESC, Pozycja",
     "SEARCH fapoz USING INDEX sqlite_autoindex_fapoz_1 (Indrsp=? AND Numer=?)"},
    {"SELECT Inddok, Numer FROM fadok WHERE KorIndrsp = ? And KorInddok = ? And KorNumer = ?",
     "SEARCH fadok USING INDEX fadok.Korekta (KorIndrsp=? AND KorInddok=? AND KorNumer=?)"},
    {"SELECT * FROM fadok WHERE Indrsp = ? And Inddok = ? And Numer = ?",
     "SEARCH fadok USING INDEX sqlite_autoindex_fadok_1 (Indrsp=? AND Numer=?)"},
    // Cash: the document, and the cash documents of a paid document.
    {"SELECT SaldoKonc FROM kadok WHERE indrka = ? And numer = ?",
     "SEARCH kadok USING INDEX sqlite_autoindex_kadok_1 (indrka=? AND numer=?)"},
    {"SELECT Wn, Ma FROM kadok WHERE ZRodzaj = ? And ZRejestr = ? And ZNumer = ?",
     "SEARCH kadok USING INDEX kadok.Zrodlo (ZRodzaj=? AND ZRejestr=? AND ZNumer=?)"},
};

// The plan's lines, as EXPLAIN QUERY PLAN words them.
QStringList plan(db::Database &database, const QString &programSql)
{
    const QByteArray sql = ("EXPLAIN QUERY PLAN " + db::translateSql(programSql)).toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(database.handle(), sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(database.handle()) << " in " << sql.constData();
        return {};
    }
    QStringList lines;
    while (sqlite3_step(statement) == SQLITE_ROW)
        lines << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 3)));
    sqlite3_finalize(statement);
    return lines;
}

void expectNarrowingPlans(db::Database &database)
{
    for (const Lookup &lookup : kLookups) {
        const QStringList lines = plan(database, QString::fromUtf8(lookup.sql));
        EXPECT_TRUE(lines.contains(QString::fromUtf8(lookup.narrows)))
            << lookup.sql << "\n  read: " << lines.join(QStringLiteral("; ")).toStdString();
    }
}

TEST(NumberLookups, ReadAnIndexThatNarrowsToTheNumber)
{
    testing_support::TestDatabase fresh;
    expectNarrowingPlans(fresh.open());
}

TEST(NumberLookups, AFileOfVersion226GetsTheSupplierNumberIndexAnewAsAnUpgrade)
{
    testing_support::TestDatabase fixture;
    db::Database &database = fixture.open();
    database.createIndex(QStringLiteral("zadok"),
                         {QStringLiteral("Numdok"), {QStringLiteral("Indkon"), QStringLiteral("Numdok")}});
    database.execute(QStringLiteral("UPDATE dbprg SET VerMajor = 2, VerMinor = 26 WHERE Indprg = 'QV'"));
    EXPECT_FALSE(plan(database, QString::fromUtf8(kLookups[0].sql)).contains(QString::fromUtf8(kLookups[0].narrows)));

    const schema::UpgradeReport report = schema::upgradeDatabase(database);
    EXPECT_EQ(report.changedIndexes, QStringList{QStringLiteral("zadok.Numdok")});
    EXPECT_TRUE(report.addedIndexes.isEmpty());
    EXPECT_TRUE(report.versionRecorded);
    EXPECT_FALSE(schema::upgradeDatabase(database).changedAnything());
    expectNarrowingPlans(database);
}

} // namespace
