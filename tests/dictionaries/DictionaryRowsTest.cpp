// The row work of the dictionaries on a real database: what is written reads back as typed, empty
// boxes store Null, check boxes true or false, keys are bound (an apostrophe is a character like
// any other), and the table's key refuses a duplicate in any letter case.
#include "DictionaryFixture.h"

#include "dictionaries/DictionaryRows.h"
#include "dictionaries/sloSWDNI.h"
#include "dictionaries/sloSWDZA.h"
#include "dictionaries/sloSWFPL.h"
#include "dictionaries/sloSWGKO.h"
#include "dictionaries/sloSWGPR.h"
#include "dictionaries/sloSWGRB.h"
#include "dictionaries/sloSWJED.h"
#include "dictionaries/sloSWKOM.h"
#include "dictionaries/sloSWKSP.h"
#include "dictionaries/sloSWRCH.h"
#include "dictionaries/sloSWSDS.h"
#include "dictionaries/sloSWVAT.h"
#include "dictionaries/sloSWWAL.h"
#include "platform/dberror/DbError.h"

using namespace dictionaries;

namespace {

// An empty key marks a dictionary whose key is not typed; addedKey then asks the database which
// number the new row got.
struct RowCase {
    DictionaryDescription description;
    QString key; // typed keys only
};

// The keys "m'2" and "F'Z" hold an apostrophe on purpose: pasted into the text of a statement
// instead of bound, they would end the SQL literal early and the save, read or delete would fail.
QList<RowCase> rowCases()
{
    return {
        {sloSWJED::dictionary(), "m'2"}, {sloSWGKO::dictionary(), {}},   {sloSWKSP::dictionary(), "PKWiU"},
        {sloSWKOM::dictionary(), {}},    {sloSWVAT::dictionary(), "23"}, {sloSWWAL::dictionary(), "EUR"},
        {sloSWRCH::dictionary(), {}},    {sloSWFPL::dictionary(), {}},   {sloSWDNI::dictionary(), "14"},
        {sloSWDZA::dictionary(), "F'Z"}, {sloSWGRB::dictionary(), {}},   {sloSWGPR::dictionary(), {}},
        {sloSWSDS::dictionary(), {}},
    };
}

// The boxes of a row: the name, then each further box filled (first) or left empty (second).
QList<QVariant> boxValues(const DictionaryDescription &description, const QString &name, bool filled)
{
    // The values stand in the order of description.boxes, the order in which saveRow takes them
    // and readRow returns them, so one list serves both as input and as the expected result.
    QList<QVariant> values{name};
    // Starts at 1 because box 0 is the name, which is in the list already and is not left empty
    // even when filled is false.
    for (qsizetype i = 1; i < description.boxes.size(); ++i) {
        switch (description.boxes[i].kind) {
        case BoxKind::Text:
            values << (filled ? QStringLiteral("x@y.pl") : QString());
            break;
        case BoxKind::Number:
            // An empty number box is 0.0, not Null, and 8.5 has an exact binary form, so the value
            // read back can be compared with plain equality.
            values << (filled ? 8.5 : 0.0);
            break;
        case BoxKind::Check:
            values << filled;
            break;
        case BoxKind::Combo:
            values << (filled ? QVariant(QStringLiteral("ABC")) : QVariant());
            break;
        case BoxKind::RichText:
            // Backslashes, braces and the apostrophe of \'b3 must come back unchanged, which makes
            // this text a test of the binding as well.
            values << (filled ? QStringLiteral("{\\rtf1\\ansi\\ansicpg1250 \\b Stopka\\b0  \\'b3adna\\par}")
                              : QString());
            break;
        }
    }
    return values;
}

// Gives the number of the DbError the action throws, or 0 when it throws none. An exception of
// another type is not caught and fails the test.
int dbErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const db::DbError &error) {
        return error.number();
    }
    return 0;
}

} // namespace

class DictionaryRows : public DictionaryFixture {
protected:
    // The key of the row just added: as typed, or the counter the database gave.
    RowKey addedKey(const RowCase &c)
    {
        // A typed key is rebuilt from the case itself; nothing has to be asked of the database.
        if (c.description.keyKind != KeyKind::Counter)
            return typedKey(c.description, {c.key});
        // The dictionary's code in lower case is its table name. The highest counter is the new
        // row's, since the table was emptied before and holds just that row.
        const QString table = c.description.code.toLower();
        return listKey(c.description, value("SELECT max(" + c.description.keys.first().field + ") FROM " + table));
    }
};

TEST_F(DictionaryRows, WhatIsWrittenReadsBackAndGoes)
{
    for (const RowCase &c : rowCases()) {
        const DictionaryDescription &d = c.description;
        SCOPED_TRACE(d.windowName.toStdString());
        const QString table = d.code.toLower();
        // For a counter dictionary this is made from an empty text, and the real key is known only
        // after the save.
        const RowKey typed = typedKey(d, {c.key});

        ASSERT_EQ(saveRow(base(), d, true, typed, boxValues(d, "Pierwszy", true)), SaveResult::Written);
        const RowKey key = addedKey(c);
        std::optional<RowValues> row = readRow(base(), d, key);
        ASSERT_TRUE(row);
        // Compared as text, because the key typed or selected and the key read back may be
        // variants of different types.
        EXPECT_EQ(row->keys.first().toString(), key.first().value.toString());
        EXPECT_EQ(row->boxes, boxValues(d, "Pierwszy", true));

        // The flag false makes this an edit of the row under key: the name changes and the other
        // boxes are emptied, so old values that survive the save would show here.
        ASSERT_EQ(saveRow(base(), d, false, key, boxValues(d, "Drugi", false)), SaveResult::Written);
        row = readRow(base(), d, key);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->boxes, boxValues(d, "Drugi", false));
        for (const PropertyBox &box : d.boxes) {
            // No WHERE is needed: the table holds this one row.
            const QVariant stored = value("SELECT " + box.field + " FROM " + table);
            // Number boxes store 0, check boxes false and the first box the name, so Null is
            // expected of the remaining kinds alone.
            if (box.kind != BoxKind::Check && box.kind != BoxKind::Number && box.field != d.boxes.first().field) {
                EXPECT_TRUE(stored.isNull()) << box.field.toStdString() << ": an empty box stores Null";
            }
            if (box.kind == BoxKind::Check) {
                EXPECT_EQ(stored.toInt(), 0) << box.field.toStdString() << ": a cleared box stores false";
            }
        }
        EXPECT_EQ(count("SELECT count(*) FROM " + table), 1) << "the edit added nothing";

        deleteRow(base(), d, key);
        EXPECT_FALSE(readRow(base(), d, key));
        EXPECT_EQ(dbErrorOf([&] { deleteRow(base(), d, key); }), db::err::NoCurrentRecord) << "gone meanwhile";
        // An edit of a row that is gone must raise the error and not insert the row anew; the
        // count of 0 below proves that.
        EXPECT_EQ(dbErrorOf([&] { saveRow(base(), d, false, key, boxValues(d, "Trzeci", true)); }),
                  db::err::NoCurrentRecord);
        EXPECT_EQ(count("SELECT count(*) FROM " + table), 0);
    }
}

TEST_F(DictionaryRows, AKeyTheTableHoldsInAnyLetterCaseIsRefusedByTheKey)
{
    const DictionaryDescription units = sloSWJED::dictionary();
    ASSERT_EQ(saveRow(base(), units, true, typedKey(units, {"kg"}), {"kilogram"}), SaveResult::Written);
    // The same spelling, all capitals and mixed case: each has to hit the key of the stored "kg".
    for (const QString &again : {QStringLiteral("kg"), QStringLiteral("KG"), QStringLiteral("Kg")}) {
        EXPECT_EQ(dbErrorOf([&] { saveRow(base(), units, true, typedKey(units, {again}), {"inny"}); }),
                  db::err::DuplicateKey)
            << again.toStdString();
    }
    EXPECT_EQ(count("SELECT count(*) FROM swjed"), 1);
    ASSERT_TRUE(readRow(base(), units, typedKey(units, {"KG"}))) << "looked up without regard to case";
}

TEST_F(DictionaryRows, ATermIsAWholeNumberOfDaysFromNoughtUp)
{
    const DictionaryDescription terms = sloSWDNI::dictionary();
    for (const QString &good : {QStringLiteral("0"), QStringLiteral("30")})
        EXPECT_EQ(saveRow(base(), terms, true, typedKey(terms, {good}), {"Termin"}), SaveResult::Written)
            << good.toStdString();
    // Thrown by typedKey, before a save is tried: fractions with either separator, signs, letters,
    // a leading space and an exponent are all refused, even "+3" and "1e2", which other parsers
    // would take as numbers.
    for (const char *bad : {"7.5", "7,5", "-1", "+3", "abc", " 7", "1e2"})
        EXPECT_EQ(dbErrorOf([&] { typedKey(terms, {bad}); }), db::err::DataConversion) << bad;
    // An empty key passes typedKey and is refused later, by saveRow, with a message to the user
    // instead of an exception. So just "0" and "30" are stored.
    EXPECT_EQ(saveRow(base(), terms, true, typedKey(terms, {""}), {"Pusty"}), SaveResult::Refused);
    EXPECT_TRUE(script.texts().last().startsWith("Wymagane jest wprowadzenie danych do pola [DNI PŁATNOŚCI]"));
    EXPECT_EQ(count("SELECT count(*) FROM swdni"), 2);
}

TEST_F(DictionaryRows, ARowTheTableRefusesIsNotWritten)
{
    const DictionaryDescription rates = sloSWVAT::dictionary();
    // The values are name, rate and check box. Both the name and the rate are missing here, and
    // the message names the name; with the name filled in below, it names the rate.
    EXPECT_EQ(saveRow(base(), rates, true, typedKey(rates, {"zw"}), {"", QVariant(), false}), SaveResult::Refused);
    EXPECT_TRUE(
        script.texts().last().startsWith("Wymagane jest wprowadzenie danych do pola [NAZWA STAWKI PODATKU VAT]"));
    EXPECT_EQ(saveRow(base(), rates, true, typedKey(rates, {"zw"}), {"zwolniona", QVariant(), false}),
              SaveResult::Refused);
    EXPECT_TRUE(script.texts().last().startsWith("Wymagane jest wprowadzenie danych do pola [WARTOŚĆ [%]]"));
    EXPECT_EQ(count("SELECT count(*) FROM swvat"), 0);
    // A refusal is told to the user as a message and leaves no entry among the reported program
    // errors.
    EXPECT_TRUE(errors.reports().empty());
}
