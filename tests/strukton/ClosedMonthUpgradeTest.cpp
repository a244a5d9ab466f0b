// The upgrade that gives a file the closed-month indexes and writes its long validation triggers
// in their shorter text: a file as version 2.25 left it comes out as a new file is made, and its
// checks refuse what they refused before.
#include "schema/CreateAndUpgrade.h"
#include "support/TestDatabase.h"

#include "platform/db/Db.h"

#include <QDate>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

void exec(db::Database &database, const QString &sql)
{
    char *message = nullptr;
    if (sqlite3_exec(database.handle(), sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        ADD_FAILURE() << message << " in " << sql.toStdString();
        sqlite3_free(message);
    }
}

// name -> text of every enforcing trigger of the file.
std::map<QString, QString> triggers(db::Database &database)
{
    std::map<QString, QString> found;
    sqlite3_stmt *rows = nullptr;
    if (sqlite3_prepare_v2(database.handle(), "SELECT name, sql FROM sqlite_master WHERE type = 'trigger'", -1, &rows,
                           nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(database.handle());
        return found;
    }
    const auto text = [rows](int column) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(rows, column)));
    };
    while (sqlite3_step(rows) == SQLITE_ROW)
        if (text(0).contains(QStringLiteral(".vd_")))
            found.emplace(text(0), text(1));
    sqlite3_finalize(rows);
    return found;
}

// A check trigger as 2.25 wrote it: the conditions once to pass over a row while refused rows are
// skipped, and again, each with its own refusal.
QString longForm(const QString &shortForm)
{
    static const QRegularExpression shape(QStringLiteral(
        "^(CREATE TRIGGER .+ FOR EACH ROW BEGIN )SELECT CASE WHEN vd_lenient\\(\\) THEN RAISE\\(IGNORE\\) ELSE "
        "RAISE\\(ABORT, vd_refusal\\) END FROM \\(SELECT CASE(.+) END AS vd_refusal\\) WHERE vd_refusal IS NOT NULL; "
        "END$"));
    static const QRegularExpression oneCase(QStringLiteral(" WHEN (.+?) THEN ('vd\\|[^']*')"));
    const QRegularExpressionMatch whole = shape.match(shortForm);
    if (!whole.hasMatch()) {
        ADD_FAILURE() << "not a check trigger: " << shortForm.toStdString();
        return shortForm;
    }
    QStringList conditions;
    QString cases;
    for (auto it = oneCase.globalMatch(whole.captured(2)); it.hasNext();) {
        const QRegularExpressionMatch c = it.next();
        conditions << c.captured(1);
        cases += QStringLiteral(" WHEN %1 THEN RAISE(ABORT, %2)").arg(c.captured(1), c.captured(2));
    }
    return whole.captured(1) +
           QStringLiteral("SELECT RAISE(IGNORE) WHERE vd_lenient() AND (%1); SELECT CASE%2 END; END")
               .arg(conditions.join(QStringLiteral(" OR ")), cases);
}

// The file as 2.25 left it: the long check triggers and no closed-month indexes.
void makeVersion225(db::Database &database)
{
    for (const auto &[name, sql] : triggers(database)) {
        if (!name.contains(QStringLiteral(".vd_check_")))
            continue;
        exec(database, QStringLiteral("DROP TRIGGER \"%1\"").arg(name));
        exec(database, longForm(sql));
    }
    for (const char *table : {"fadok", "zadok", "kadok"})
        exec(database, QStringLiteral("DROP INDEX \"%1.Zamkniety\"").arg(QLatin1String(table)));
    exec(database, QStringLiteral("DROP INDEX \"zadok.Numdok\""));
    exec(database, QStringLiteral("DELETE FROM vd_indexes WHERE name IN ('Zamkniety', 'Numdok')"));
    database.execute(QStringLiteral("UPDATE dbprg SET VerMajor = 2, VerMinor = 25 WHERE Indprg = 'QV'"));
}

// Writes each checks refuse, as the error numbers of the refusals (0: written).
std::vector<int> refusals(db::Database &database)
{
    const QString header = QStringLiteral("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok) ");
    const QString statements[] = {
        header + QStringLiteral("VALUES (1, 'FVAT', '1/2024', #2024-03-01#, 3, Null)"),   // a required field
        header + QStringLiteral("VALUES (1, 'FVAT', '2/2024', #2024-03-01#, 300, 2024)"), // a byte out of range
        QStringLiteral("INSERT INTO kadok (indrka, numer) VALUES (1, '')"),               // an empty key text
        header + QStringLiteral("VALUES (1, '") + QString(60, u'F') + // a text longer than its field
            QStringLiteral("', '3/2024', #2024-03-01#, 3, 2024)"),
        QStringLiteral("UPDATE fadok SET Indkon = 'abc' WHERE Numer = '9/2024'"),       // text in a number
        QStringLiteral("UPDATE fadok SET Rok = 70000 WHERE Numer = '9/2024'"),          // an integer out of range
        QStringLiteral("INSERT INTO zadok (Indrza, Inddok, Numer, Data, Miesiac, Rok) " // a purchase without a number
                       "VALUES (1, 'FVAT', Null, #2024-03-01#, 3, 2024)"),
    };
    std::vector<int> numbers;
    for (const QString &sql : statements) {
        try {
            database.execute(sql);
            numbers.push_back(0);
        } catch (const db::DbError &error) {
            numbers.push_back(error.number());
        }
    }
    return numbers;
}

TEST(StruktonClosedMonthUpgrade, AnOlderFileGetsTheIndexesAndShortTriggersWithTheSameChecks)
{
    testing_support::TestDatabase fresh;
    const std::map<QString, QString> wanted = triggers(fresh.open());
    fresh.close();

    testing_support::TestDatabase fixture;
    db::Database &database = fixture.open();
    database.execute(QStringLiteral("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Miesiac, Rok) "
                                    "VALUES (1, 'FVAT', '9/2024', #2024-03-01#, 3, 2024)"));
    makeVersion225(database);
    ASSERT_NE(triggers(database), wanted);
    const std::vector<int> before = refusals(database);
    for (int number : before)
        EXPECT_NE(number, 0) << "the long triggers let a wrong row in";

    const schema::UpgradeReport report = schema::upgradeDatabase(database);
    for (const char *index : {"fadok.Zamkniety", "zadok.Zamkniety", "kadok.Zamkniety", "zadok.Numdok"})
        EXPECT_TRUE(report.addedIndexes.contains(QLatin1String(index))) << index;
    EXPECT_TRUE(report.renewedTriggers.contains(QStringLiteral("fadok")));
    EXPECT_TRUE(report.versionRecorded);
    EXPECT_EQ(triggers(database), wanted);
    EXPECT_EQ(refusals(database), before);
    EXPECT_FALSE(schema::upgradeDatabase(database).changedAnything());

    EXPECT_EQ(database.tableDef(QStringLiteral("fadok")).indexes.size(),
              fresh.open().tableDef(QStringLiteral("fadok")).indexes.size());

    // The closed-month look-up reads the new index, not every document of the month.
    sqlite3_stmt *plan = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(database.handle(),
                                 "EXPLAIN QUERY PLAN SELECT Numer FROM fadok WHERE Indrsp = 1 AND Miesiac = 3 "
                                 "AND Rok = 2024 AND Wskzam = -1 LIMIT 1",
                                 -1, &plan, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(plan), SQLITE_ROW);
    EXPECT_TRUE(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)))
                    .contains(QStringLiteral("fadok.Zamkniety")));
    sqlite3_finalize(plan);
}

} // namespace
