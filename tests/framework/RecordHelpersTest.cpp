/*
 * Tests the helpers between record fields and what the user sees or types: text for controls,
 * values going back into a record, cleaned names, split paths, the neighbouring row and the check
 * of a record before it is saved. Conversions run over tables of cases without a database. The
 * tests on RecordHelpersDb insert rows, open a recordset and compare both the result and the
 * position the helper leaves it in. Messages to the user are caught by a ui::Script living in the
 * same scope, reported errors by a shell::ErrorRecorder.
 */
#include "framework/RecordHelpers.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/numbers/Currency.h"
#include "platform/ui/Script.h"
#include "shell/ErrorReport.h"
#include "support/TestDatabase.h"

#include <QDateTime>

#include <gtest/gtest.h>

using framework::Empty;
using framework::isEmpty;

namespace {

// The expected value is a QVariant because a Boolean comes back as the number 1 or 0, the other
// types as text.
struct ToTextCase {
    const char *what;
    QVariant value;
    db::FieldType type;
    QVariant expected;
};

TEST(RecordHelpers, RstToTextGivesWhatControlsShow)
{
    // Raw money counts ten-thousandths, so 12345000 is 1234.5 and shows as 1234,5. The float 0.1
    // widened to a double is about 0.10000000149, which shows as 0,1 only when a Single is cut to
    // seven digits. A time of midnight is dropped from a date.
    const QList<ToTextCase> cases = {
        {"text stays", QStringLiteral(" a "), db::FieldType::Text, QStringLiteral(" a ")},
        {"true ticks", true, db::FieldType::Boolean, 1},
        {"false", false, db::FieldType::Boolean, 0},
        {"whole number", qint64(-12), db::FieldType::Long, QStringLiteral("-12")},
        {"double, comma", 2.5, db::FieldType::Double, QStringLiteral("2,5")},
        {"single, seven digits", double(float(0.1)), db::FieldType::Single, QStringLiteral("0,1")},
        {"money, no trailing zeros", QVariant::fromValue(num::Currency::fromRaw(12345000)), db::FieldType::Currency,
         QStringLiteral("1234,5")},
        {"whole money", QVariant::fromValue(num::Currency::fromUnits(7)), db::FieldType::Currency, QStringLiteral("7")},
        {"midnight date", QDateTime(QDate(2024, 3, 5), QTime(0, 0)), db::FieldType::Date, QStringLiteral("05.03.2024")},
        {"date with time", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), db::FieldType::Date,
         QStringLiteral("05.03.2024 14:07:09")},
    };
    for (const ToTextCase &c : cases)
        EXPECT_EQ(framework::RstToText(c.value, c.type), c.expected) << c.what;
    // Null gives Empty whatever the type, so an unset flag stays distinct from false, which gives
    // 0.
    EXPECT_TRUE(isEmpty(framework::RstToText(QVariant(), db::FieldType::Date)));
    EXPECT_TRUE(isEmpty(framework::RstToText(QVariant(), db::FieldType::Boolean)));
}

TEST(RecordHelpers, TextToRstAndRstToNumber)
{
    // Null text and Empty both become Null in the record, while a single blank is data and is
    // kept.
    EXPECT_TRUE(framework::TextToRst(QString()).isNull());
    EXPECT_TRUE(framework::TextToRst(Empty()).isNull());
    EXPECT_EQ(framework::TextToRst(QStringLiteral(" ")), QStringLiteral(" "));
    EXPECT_EQ(framework::TextToRst(0), 0);
    // Zero must not be mistaken for a missing value.
    EXPECT_FALSE(framework::TextToRst(0).isNull());

    // RstToNumber replaces just the Null; text that is no number passes through unchanged.
    EXPECT_EQ(framework::RstToNumber(QVariant()), 0);
    EXPECT_EQ(framework::RstToNumber(QStringLiteral("x")), QStringLiteral("x"));
}

TEST(RecordHelpers, NamesKeepNoControlCharacterButTheirLineBreaks)
{
    using framework::NameLines;
    // Control characters between words shrink to one blank and those at the end of a line vanish.
    // With several lines a lone CR or a CR LF pair becomes LF and empty lines stay; with one line
    // a run of breaks becomes one blank, and none is left at the end.
    const struct {
        const char *typed;
        const char *several; // a name of several lines
        const char *one;     // a name of one line
    } cases[] = {
        {"Hurtownia Lipa", "Hurtownia Lipa", "Hurtownia Lipa"},
        {"Hurtownia Lipa\t", "Hurtownia Lipa", "Hurtownia Lipa"},
        {"\tHurtownia\t\x0b\tLipa", "Hurtownia Lipa", "Hurtownia Lipa"},
        {"Hurtownia Lipa\r\nSp. z o.o.", "Hurtownia Lipa\nSp. z o.o.", "Hurtownia Lipa Sp. z o.o."},
        {"Hurtownia\rLipa\n\nSp.\t\n", "Hurtownia\nLipa\n\nSp.\n", "Hurtownia Lipa Sp."},
        {"  Lipa  \x1b", "  Lipa  ", "  Lipa  "}, // blanks are the user's own
        {"Łódź\x7f\u0085Śląsk", "Łódź Śląsk", "Łódź Śląsk"},
    };
    for (const auto &c : cases) {
        // The literals are UTF-8, and U+0085 takes two bytes there, so reading them as Latin-1
        // would spoil the last case.
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(framework::NameText(typed, NameLines::Several), QString::fromUtf8(c.several)) << c.typed;
        EXPECT_EQ(framework::NameText(typed, NameLines::One), QString::fromUtf8(c.one)) << c.typed;
    }
}

TEST(RecordHelpers, PathSplitAtTheLastBackslash)
{
    // The dividing backslash belongs to neither part. Without one the whole text is the file name,
    // and a path ending in one has an empty file name.
    const QList<std::array<QString, 3>> cases = {
        {QStringLiteral("C:\\Dane\\Dokument.pdf"), QStringLiteral("C:\\Dane"), QStringLiteral("Dokument.pdf")},
        {QStringLiteral("Dokument.pdf"), QString(), QStringLiteral("Dokument.pdf")},
        {QStringLiteral("C:\\"), QStringLiteral("C:"), QString()},
    };
    for (const auto &c : cases) {
        // Both outputs start with old text, so a case that expects an empty part also proves that
        // the helper overwrites it.
        QString folder = QStringLiteral("old"), file = QStringLiteral("old");
        framework::PathSplit(c[0], folder, file);
        EXPECT_EQ(folder, c[1]) << c[0].toStdString();
        EXPECT_EQ(file, c[2]) << c[0].toStdString();
    }
}

class RecordHelpersDb : public ::testing::Test {
protected:
    void addUnits(const QStringList &symbols)
    {
        // Both places take the symbol, so A is stored under the name nA.
        for (const QString &s : symbols)
            database.execute(QStringLiteral("INSERT INTO swjed (Indjed, Nazwa) VALUES ('%1', 'n%1')").arg(s));
    }
    // Must stay above the reference below, whose initializer calls open() on it; members are
    // initialized in the order they are declared.
    testing_support::TestDatabase fixture;
    db::Database &database = fixture.open();
};

TEST_F(RecordHelpersDb, NeighbourIsTheNextRowOrThePreviousOneAtTheEnd)
{
    addUnits({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    db::Recordset rs = database.openRecordset(QStringLiteral("SELECT Indjed FROM swjed ORDER BY Indjed"));
    EXPECT_EQ(framework::RstNeighbourValue(rs, QStringLiteral("Indjed")), QStringLiteral("B"));
    // The look ahead must leave the caller's record where it was.
    EXPECT_EQ(rs.value(0), QStringLiteral("A"));
    rs.moveLast();
    EXPECT_EQ(framework::RstNeighbourValue(rs, QStringLiteral("Indjed")), QStringLiteral("B"));
    EXPECT_EQ(rs.value(0), QStringLiteral("C"));
    // A field the recordset lacks gives Empty, not an error.
    EXPECT_TRUE(isEmpty(framework::RstNeighbourValue(rs, QStringLiteral("Brak"))));
}

TEST_F(RecordHelpersDb, NeighbourOfTheOnlyRowIsEmpty)
{
    addUnits({QStringLiteral("A")});
    db::Recordset rs = database.openRecordset(QStringLiteral("SELECT Indjed FROM swjed"));
    EXPECT_TRUE(isEmpty(framework::RstNeighbourValue(rs, QStringLiteral("Indjed"))));
    // Here the old position is not restored: with no neighbour on either side the recordset ends
    // before its first row.
    EXPECT_TRUE(rs.bof());
}

TEST_F(RecordHelpersDb, FieldOverloadsReadTheRecord)
{
    database.execute(
        QStringLiteral("INSERT INTO swvat (Indvat, nazwa, wartosc, Wymksp) VALUES ('t8', 'osiem', 8.5, True)"));
    db::Recordset rs = database.openRecordset(QStringLiteral("SELECT * FROM swvat WHERE Indvat = 't8'"));
    ASSERT_FALSE(rs.eof());
    // This overload takes the type from the field itself, so the caller passes none.
    EXPECT_EQ(framework::RstToText(rs.field(QStringLiteral("wartosc"))), QStringLiteral("8,5"));
    EXPECT_EQ(framework::RstToText(rs.field(QStringLiteral("Wymksp"))), 1);
}

// One new unit of measure, given by its two fields, and the message its check must bring.
struct CheckCase {
    const char *what;
    QVariant symbol;
    QVariant name;
    QString message; // empty: the record passes
};

TEST_F(RecordHelpersDb, RstCheckRefusesTheFirstFailingFieldByItsLabel)
{
    const QString required =
        QStringLiteral("Wymagane jest wprowadzenie danych do pola [%1]. Wprowadź dane i spróbuj ponownie.");
    const QString blank = QStringLiteral("Pole [%1] nie może być puste. Wprowadź dane i spróbuj ponownie.");
    // Null and empty text fail with different messages. In the last case the symbol is Null and
    // the name empty, yet just the symbol is named. The label in brackets is a description, not
    // the field name.
    const QList<CheckCase> cases = {
        {"complete", QStringLiteral("KG"), QStringLiteral("kilogram"), {}},
        {"Null name", QStringLiteral("KG"), QVariant(), required.arg(QStringLiteral("NAZWA JEDNOSTKI MIARY"))},
        {"empty name", QStringLiteral("KG"), QString(), blank.arg(QStringLiteral("NAZWA JEDNOSTKI MIARY"))},
        {"both fail: first only", QVariant(), QString(), required.arg(QStringLiteral("SYMBOL JEDNOSTKI"))},
    };
    for (const CheckCase &c : cases) {
        db::Recordset rs = database.openRecordset(QStringLiteral("swjed"));
        rs.addNew();
        rs.setValue(QStringLiteral("Indjed"), c.symbol);
        rs.setValue(QStringLiteral("Nazwa"), c.name);
        // A new script for each case, so its texts hold that case's messages alone.
        ui::Script script;
        EXPECT_EQ(framework::RstCheck(database, rs, QStringLiteral("swjed")), c.message.isEmpty()) << c.what;
        EXPECT_EQ(script.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.what;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(script.asked().at(0).icon, ui::Icon::Information);
        }
        // Drops the started row, so no case leaves a record behind.
        rs.cancelUpdate();
    }
}

TEST(RecordHelpers, RstCheckLabelIsTheNameWithoutValidationTextAndNullNeverBlank)
{
    db::TableDef table;
    // Nazwa refuses Null and empty text; Opis is not required, so it refuses empty text but
    // accepts Null.
    table.fields = {db::FieldDef{.name = QStringLiteral("Nazwa"), .required = true, .allowZeroLength = false},
                    db::FieldDef{.name = QStringLiteral("Opis"), .allowZeroLength = false}};
    const auto message = [&](QVariant name, QVariant opis) {
        return framework::RstCheckMessage(table,
                                          {{QStringLiteral("Nazwa"), name, {}}, {QStringLiteral("Opis"), opis, {}}});
    };
    // Empty counts as Null here. With no validation text in the definition, the label is the field
    // name in capitals.
    EXPECT_EQ(message(Empty(), QVariant()),
              QStringLiteral("Wymagane jest wprowadzenie danych do pola [NAZWA]. Wprowadź dane i spróbuj ponownie."));
    // An empty message means that the record passes.
    EXPECT_EQ(message(QStringLiteral("x"), QVariant()), QString());
    EXPECT_EQ(message(QStringLiteral("x"), QString()),
              QStringLiteral("Pole [OPIS] nie może być puste. Wprowadź dane i spróbuj ponownie."));
}

TEST_F(RecordHelpersDb, RstCheckReportsAFieldTheTableLacks)
{
    // Extra comes from the query and has no definition in swjed, so there are no rules to check it
    // against.
    db::Recordset rs = database.openRecordset(QStringLiteral("SELECT Indjed, 1 AS Extra FROM swjed"));
    shell::ErrorRecorder recorder;
    ui::Script script;
    EXPECT_FALSE(framework::RstCheck(database, rs, QStringLiteral("swjed")));
    // The check answers false and reports an error under its own name, but shows the user no
    // message.
    EXPECT_EQ(recorder.procedures(), QStringList{QStringLiteral("RstCheck")});
    EXPECT_TRUE(script.texts().isEmpty());
}

} // namespace
