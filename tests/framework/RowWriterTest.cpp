// The row writer over a real database: what it stores, what the record check refuses with its
// message, left for the caller to tell (a required field empty, an empty text where none is
// allowed, the unwritten columns holding their defaults), what stays the engine's error, and a row
// made for another table.
#include "framework/RowWriter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/numbers/Currency.h"
#include "platform/ui/Script.h"
#include "support/TestDatabase.h"

#include <QDate>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>

namespace {

const QString kRequired =
    QStringLiteral("Wymagane jest wprowadzenie danych do pola [%1]. Wprowadź dane i spróbuj ponownie.");
const QString kBlank = QStringLiteral("Pole [%1] nie może być puste. Wprowadź dane i spróbuj ponownie.");

using Fill = std::function<void(framework::RowWriter::Row &)>;

struct WriteCase {
    const char *what;
    const char *table;
    Fill fill;
    QString message; // the check's refusal; empty: stored (or the engine's error below)
    int error = 0;   // the engine's error number thrown instead
};

class RowWriterTest : public ::testing::Test {
protected:
    int count(const QString &table)
    {
        return database.openRecordset("SELECT Count(*) FROM " + table, db::RecordsetType::Snapshot).value(0).toInt();
    }

    testing_support::TestDatabase file;
    db::Database &database = file.open();
};

// A sales document header with every required field, numbered `number`.
void header(framework::RowWriter::Row &row, const QString &number)
{
    row.setValue(QStringLiteral("Indrsp"), 1);
    row.setValue(QStringLiteral("Inddok"), QStringLiteral("FVAT"));
    row.setValue(QStringLiteral("Numer"), number);
    row.setValue(QStringLiteral("Datawyst"), QDate(2024, 3, 5));
    row.setValue(QStringLiteral("Miesiac"), 3);
    row.setValue(QStringLiteral("Rok"), 2024);
}

TEST_F(RowWriterTest, StoresRowsAndRefusesThemAsTheRecordCheckDoes)
{
    // The program may make a field required that has a default: a row leaving it out has the default.
    database.setFieldRequired(QStringLiteral("fadok"), QStringLiteral("Zaplacono"), true);
    const WriteCase cases[] = {
        {"required fields given, the rest left to the table", "fadok", [](auto &row) { header(row, "1/2024"); }},
        {"a required field left out", "fadok",
         [](auto &row) {
             header(row, "2/2024");
             row.setValue(QStringLiteral("Datawyst"), QVariant());
         },
         kRequired.arg(QStringLiteral("DATA WYSTAWIENIA"))},
        {"the first of two failing fields in the table's order", "fadok",
         [](auto &row) {
             header(row, "3/2024");
             row.setValue(QStringLiteral("Rok"), QVariant());
             row.setValue(QStringLiteral("Inddok"), QVariant());
         },
         kRequired.arg(QStringLiteral("DOKUMENT"))},
        {"a required field with a default set Null", "fadok",
         [](auto &row) {
             header(row, "4/2024");
             row.setValue(QStringLiteral("Zaplacono"), QVariant());
         },
         kRequired.arg(QStringLiteral("ZAPLACONO"))},
        {"Null in a field that allows it", "fadok",
         [](auto &row) {
             header(row, "5/2024");
             row.setValue(QStringLiteral("Uwagi"), QVariant());
             row.setValue(QStringLiteral("Kurs"), QVariant());
         }},
        {"an empty text where none is allowed", "kadok",
         [](auto &row) {
             row.setValue(QStringLiteral("indrka"), 1);
             row.setValue(QStringLiteral("numer"), QString(""));
         },
         kBlank.arg(QStringLiteral("NUMER"))},
        {"a text longer than its field is the engine's error",
         "fadok",
         [](auto &row) {
             header(row, "6/2024");
             row.setValue(QStringLiteral("Inddok"), QStringLiteral("FVATXX"));
         },
         {},
         db::err::FieldTooSmall},
        {"a key already stored is the engine's error",
         "fadok",
         [](auto &row) { header(row, "1/2024"); },
         {},
         db::err::DuplicateKey},
    };
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.what);
        framework::RowWriter writer(database, c.table);
        framework::RowWriter::Row row = writer.newRow();
        c.fill(row);
        const int before = count(c.table);
        ui::Script script;
        if (c.error) {
            try {
                writer.insert(row);
                ADD_FAILURE() << "stored";
            } catch (const db::DbError &error) {
                EXPECT_EQ(error.number(), c.error);
            }
        } else {
            EXPECT_EQ(writer.insert(row), c.message.isEmpty());
        }
        EXPECT_EQ(writer.refusal(), c.message);
        EXPECT_TRUE(script.texts().isEmpty()); // told by the caller, after its transaction
        EXPECT_EQ(count(c.table), before + (c.message.isEmpty() && !c.error ? 1 : 0));
    }
    // The row left to the table holds its defaults.
    db::Recordset stored = database.openRecordset(
        QStringLiteral("SELECT Zaplacono, WartBrutto, Wskzam, Uwagi FROM fadok WHERE Numer = '1/2024'"),
        db::RecordsetType::Snapshot);
    EXPECT_EQ(stored.value(0).value<num::Currency>(), num::Currency());
    EXPECT_EQ(stored.value(1).value<num::Currency>(), num::Currency());
    EXPECT_FALSE(stored.value(2).toBool());
    EXPECT_TRUE(stored.value(3).isNull());
}

TEST_F(RowWriterTest, UpdatesAStoredRowByItsKey)
{
    framework::RowWriter writer(database, QStringLiteral("swjed"));
    framework::RowWriter::Row unit = writer.newRow();
    unit.setValue(QStringLiteral("Indjed"), QStringLiteral("kg"));
    unit.setValue(QStringLiteral("Nazwa"), QStringLiteral("kilogram"));
    ASSERT_TRUE(writer.insert(unit));

    framework::RowWriter::Row renamed = writer.newRow();
    renamed.setValue(QStringLiteral("Indjed"), QStringLiteral("kg"));
    renamed.setValue(QStringLiteral("Nazwa"), QStringLiteral("kilogramy"));
    EXPECT_TRUE(writer.update(renamed, {QStringLiteral("Indjed")}));
    EXPECT_EQ(database.openRecordset(QStringLiteral("SELECT Nazwa FROM swjed"), db::RecordsetType::Snapshot).value(0),
              QStringLiteral("kilogramy"));

    // The stored row's other columns count in the check; nothing changes on a refusal.
    renamed.setValue(QStringLiteral("Nazwa"), QVariant());
    EXPECT_FALSE(writer.update(renamed, {QStringLiteral("Indjed")}));
    EXPECT_EQ(writer.refusal(), kRequired.arg(QStringLiteral("NAZWA JEDNOSTKI MIARY")));

    renamed.setValue(QStringLiteral("Indjed"), QStringLiteral("t"));
    renamed.setValue(QStringLiteral("Nazwa"), QStringLiteral("tona"));
    try {
        writer.update(renamed, {QStringLiteral("Indjed")});
        ADD_FAILURE() << "updated a row that is not there";
    } catch (const db::DbError &error) {
        EXPECT_EQ(error.number(), db::err::NoCurrentRecord);
    }
}

// A document written anew by deleting it keeps its rows' places (the engine's row numbers): its
// header, and each line by its position; a line it gains takes a place none of them had, even where
// the engine would give it one of theirs (the lines stood last in the table).
TEST_F(RowWriterTest, ARowWrittenAnewKeepsThePlaceOfTheRowItReplaces)
{
    framework::RowWriter headers(database, QStringLiteral("fadok"));
    framework::RowWriter lines(database, QStringLiteral("fapoz"));
    const auto line = [&](int position, bool before) {
        framework::RowWriter::Row row = lines.newRow();
        row.setValue(QStringLiteral("Indrsp"), 1);
        row.setValue(QStringLiteral("Numer"), QStringLiteral("1/03/24"));
        row.setValue(QStringLiteral("Pozycja"), double(position));
        row.setValue(QStringLiteral("WskKor"), before);
        return row;
    };
    framework::RowWriter::Row document = headers.newRow();
    header(document, QStringLiteral("1/03/24"));
    ASSERT_TRUE(headers.insert(document));
    for (const auto &[position, before] : {std::pair(1, false), std::pair(1, true), std::pair(2, false)})
        ASSERT_TRUE(lines.insert(line(position, before)));
    const auto places = [&](const QString &table) {
        std::map<QString, qint64> found;
        db::Recordset rows =
            database.openRecordset(QStringLiteral("SELECT rowid, %1 FROM %2")
                                       .arg(table == "fadok" ? "Numer" : "Pozycja & '/' & WskKor", table),
                                   db::RecordsetType::Snapshot);
        for (; !rows.eof(); rows.moveNext())
            found[rows.value(1).toString()] = rows.value(0).toLongLong();
        return found;
    };
    const std::map<QString, qint64> headerBefore = places("fadok"), linesBefore = places("fapoz");

    const QVariantList key{1, QStringLiteral("1/03/24")};
    framework::RowWriter headersAnew(database, QStringLiteral("fadok"));
    framework::RowWriter linesAnew(database, QStringLiteral("fapoz"));
    headersAnew.keepPlaces(QStringLiteral("Indrsp = ? AND Numer = ?"), key);
    linesAnew.keepPlaces(QStringLiteral("Indrsp = ? AND Numer = ?"), key,
                         {QStringLiteral("Pozycja"), QStringLiteral("WskKor")});
    database.execute(QStringLiteral("DELETE FROM fadok WHERE Indrsp = ? AND Numer = ?"), key);
    database.execute(QStringLiteral("DELETE FROM fapoz WHERE Indrsp = ? AND Numer = ?"), key);
    ASSERT_TRUE(headersAnew.insert(document));
    // A new line first, where the engine would give it the place of the first line still to come.
    for (const auto &[position, before] : {std::pair(3, false), std::pair(2, false), std::pair(1, false)})
        ASSERT_TRUE(linesAnew.insert(line(position, before)));

    EXPECT_EQ(places("fadok"), headerBefore);
    const std::map<QString, qint64> linesAfter = places("fapoz");
    ASSERT_EQ(linesAfter.size(), 3U);
    EXPECT_EQ(linesAfter.at("1/0"), linesBefore.at("1/0"));
    EXPECT_EQ(linesAfter.at("2/0"), linesBefore.at("2/0"));
    for (const auto &[kept, place] : linesBefore)
        EXPECT_NE(linesAfter.at("3/0"), place) << "the new line takes no kept place";
}

TEST_F(RowWriterTest, UnknownColumnsAndTablesAreRefused)
{
    EXPECT_THROW(framework::RowWriter(database, QStringLiteral("brak")), db::DbError);
    framework::RowWriter writer(database, QStringLiteral("swjed"));
    framework::RowWriter::Row row = writer.newRow();
    EXPECT_THROW(row.setValue(QStringLiteral("Brak"), 1), db::DbError);
    EXPECT_EQ(writer.column(QStringLiteral("NAZWA")), writer.column(QStringLiteral("Nazwa")));
}

TEST_F(RowWriterTest, ARowIsWrittenOnlyIntoItsOwnTable)
{
    // Rows hold their values by column position: a unit's symbol and name stand where a
    // currency's do, so a unit's row would quietly become a currency.
    framework::RowWriter units(database, QStringLiteral("swjed"));
    framework::RowWriter currencies(database, QStringLiteral("swwal"));
    framework::RowWriter::Row unit = units.newRow();
    unit.setValue(QStringLiteral("Indjed"), QStringLiteral("kg"));
    unit.setValue(QStringLiteral("Nazwa"), QStringLiteral("kilogram"));
    const int before = count(QStringLiteral("swwal"));
    EXPECT_THROW(currencies.insert(unit), std::invalid_argument);
    EXPECT_THROW(currencies.update(unit, {QStringLiteral("Indwal")}), std::invalid_argument);
    EXPECT_EQ(count(QStringLiteral("swwal")), before);

    // Another writer of the same table takes it.
    framework::RowWriter otherUnits(database, QStringLiteral("swjed"));
    EXPECT_TRUE(otherUnits.insert(unit));
}

} // namespace
