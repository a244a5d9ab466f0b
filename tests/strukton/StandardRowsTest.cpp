// A new database starts with the rows a company needs before its first invoice; an upgrade of an
// existing one adds none of them.
#include "schema/CreateAndUpgrade.h"
#include "support/TestDatabase.h"

#include "platform/db/Db.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every row of the query, its values joined by "|" (Yes/No fields read "true" and "false").
QStringList rows(db::Database &database, const QString &sql)
{
    QStringList result;
    db::Recordset rs = database.openRecordset(sql, db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList values;
        for (int i = 0; i < rs.fieldCount(); ++i)
            values << rs.value(i).toString();
        result << values.join(QLatin1Char('|'));
    }
    return result;
}

const char *const kStandardTables[] = {"swvat", "swwal", "swfpl", "swdni", "swjed", "swgko", "swgpr", "swdza", "dboko"};

TEST(StandardRows, ANewDatabaseHoldsTheStandardRows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Firma.mdb"));
    const int year = QDate::currentDate().year();
    schema::createDatabase(path);
    db::Workspace workspace;
    db::Database database = workspace.openDatabase(path);

    const std::pair<const char *, QStringList> cases[] = {
        {"SELECT Indvat, nazwa, wartosc, Wymksp FROM swvat ORDER BY wartosc DESC, Indvat",
         {"23|Stawka podstawowa 23%|23|false", "8|Stawka obniżona 8%|8|false", "5|Stawka obniżona 5%|5|false",
          "0|Stawka 0%|0|false", "np|Nie podlega opodatkowaniu|0|false", "zw|Zwolnione z podatku|0|false"}},
        {"SELECT Indwal, nazwa FROM swwal", {"PLN|Złoty polski"}},
        {"SELECT Indfpl, nazwa, AutoRozlicz, BezTerminu FROM swfpl ORDER BY Indfpl",
         {"1|gotówka|true|false", "2|przelew|false|false"}},
        {"SELECT Inddni, nazwa FROM swdni ORDER BY Inddni", {"0|Płatne od razu", "7|7 dni", "14|14 dni", "30|30 dni"}},
        {"SELECT Indjed, Nazwa FROM swjed ORDER BY Nazwa",
         {"godz.|godzina", "kg|kilogram", "l|litr", "m|metr", "szt.|sztuka", "usł.|usługa"}},
        // A contractor's and a product's card cannot be saved without a group.
        {"SELECT Indgko, Nazwa FROM swgko", {"1|Ogólna"}},
        {"SELECT Indgpr, Nazwa, Rodzaj, EdycjaNazwy, EdycjaJm FROM swgpr", {"1|Ogólna|Towary|true|true"}},
        // The kinds a VAT purchase register offers.
        {"SELECT Inddok, nazwa, DokVAT, Ksiega, RejVAT FROM swdza WHERE DokVAT = True ORDER BY nazwa",
         {"FVAT|Faktura VAT|true|true|true", "FVKOR|Faktura VAT korygująca|true|true|true"}},
        {"SELECT Miesiac & '.' & Rok, Nazwa FROM dboko ORDER BY Rok, Miesiac",
         {"1.%1|Styczeń", "2.%1|Luty", "3.%1|Marzec", "4.%1|Kwiecień", "5.%1|Maj", "6.%1|Czerwiec", "7.%1|Lipiec",
          "8.%1|Sierpień", "9.%1|Wrzesień", "10.%1|Październik", "11.%1|Listopad", "12.%1|Grudzień"}},
    };
    for (const auto &[sql, expected] : cases) {
        QStringList wanted;
        for (const QString &row : expected)
            wanted << (row.contains(QLatin1String("%1")) ? row.arg(year) : row);
        EXPECT_EQ(rows(database, QString::fromUtf8(sql)).join(u'\n').toStdString(), wanted.join(u'\n').toStdString());
    }
}

TEST(StandardRows, AnUpgradeAddsNone)
{
    testing_support::TestDatabase fixture; // tables without rows, as a company may keep them
    db::Database &database = fixture.open();
    database.dropTable(QStringLiteral("swvat")); // and an older structure without one of them
    const schema::UpgradeReport report = schema::upgradeDatabase(database);
    EXPECT_TRUE(report.createdTables.contains(QStringLiteral("swvat")));
    for (const char *table : kStandardTables)
        EXPECT_TRUE(rows(database, QStringLiteral("SELECT * FROM ") + QLatin1String(table)).isEmpty()) << table;
}

} // namespace
