/*
 * Checks how a list of filter conditions becomes SQL text and how it is kept in the registry.
 * Conditions are matched against the columns a register offers, then built into a WHERE group, a
 * HAVING group and a readable description, or refused with nothing built. Around that stand the
 * step that turns what a user enters into a stored value and the one that takes the field
 * expressions out of a select list. The storage tests share a fixture that prepares the registry
 * before each test, and save, rename and read filters there by section and name.
 */
#include "framework/SavedFilters.h"

#include "../shell/SettingsFixture.h"

#include "platform/registry/Registry.h"

#include <QFile>

#include <gtest/gtest.h>

using framework::BuiltFilter;
using framework::FilterColumn;
using framework::FilterCondition;

namespace {

// The contractors' register as a filter sees it.
const QList<FilterColumn> Columns{
    {"Nazwa kontrahenta", "swkon.nazwa", db::FieldType::Text},
    {"Miejscowość", "swkon.miejscowosc", db::FieldType::Text},
    {"Aktywny", "swkon.aktywny", db::FieldType::Boolean},
    {"Poziom", "swkon.poziom", db::FieldType::Integer},
    {"Data zapisu", "swkon.datazap", db::FieldType::Date},
    {"Suma", "sum(swkon.poziom)", db::FieldType::Double},
};

// The logical operator comes last here so that it can default to And, while FilterCondition takes
// it before the value; the return line swaps the two.
FilterCondition cond(const QString &column, const QString &field, const QString &op, const QString &value,
                     const QString &logical = QStringLiteral("And"))
{
    return {column, field, op, logical, value};
}

// Each case is a list that must be accepted whole, with its exact text, blanks included. A
// condition on a plain field goes to Query and one on a sum to QueryHaving. Dates are rewritten
// year first: '06.09.2000', read day first, becomes '2000-09-06' in both the SQL and the
// description.
TEST(SavedFilters, ConditionsBecomeOneGroupAndADescription)
{
    // clang-format off
    const struct {
        QList<FilterCondition> conditions;
        QString where, having, description;
    } cases[] = {
        {{cond("Nazwa kontrahenta", "swkon.nazwa", "LIKE", "'*abc*'"),
          cond("Miejscowość", "swkon.miejscowosc", "=", "'Kraków'", "Or")},
         " And ( swkon.nazwa LIKE '*abc*' Or swkon.miejscowosc = 'Kraków' )", "",
         "Nazwa kontrahenta podobna do '*abc*'; Miejscowość = 'Kraków'; "},
        // No value of its own: two blanks before the bracket.
        {{cond("Miejscowość", "swkon.miejscowosc", "Is Null", "")},
         " And ( swkon.miejscowosc Is Null  )",                               "",
         "Miejscowość pusta ; "},
        {{cond("Aktywny", "swkon.aktywny", "=", "True")},
         " And ( swkon.aktywny = True )",                                     "",
         "Aktywny = Tak; "},
        // A quote inside a text stays a doubled quote of one literal.
        {{cond("Nazwa kontrahenta", "swkon.nazwa", "=", "'O''Brien'")},
         " And ( swkon.nazwa = 'O''Brien' )",                                 "",
         "Nazwa kontrahenta = 'O''Brien'; "},
        {{cond("Data zapisu", "swkon.datazap", ">=", "DateValue('06.09.2000')")},
         " And ( swkon.datazap >= DateValue('2000-09-06') )",                 "",
         "Data zapisu >= DateValue('2000-09-06'); "},
        // Conditions on sums alone give only the HAVING group, which is still something to apply.
        {{cond("Suma", "sum(swkon.poziom)", ">", "10")},
         "",                                                                  " And ( sum(swkon.poziom) > 10 )",
         "Suma > 10; "},
        // The first condition's logical operator plays no part.
        {{cond("Poziom", "swkon.poziom", "<>", "-2.5", "Or"), cond("Poziom", "swkon.poziom", "Is Not Null", "")},
         " And ( swkon.poziom <> -2.5 And swkon.poziom Is Not Null  )",       "",
         "Poziom <> -2.5; Poziom niepusta ; "},
    };
    // clang-format on
    for (const auto &c : cases) {
        const BuiltFilter built = framework::UtworzFiltr(c.conditions, Columns);
        EXPECT_TRUE(built.refused.isEmpty()) << built.refused.join(", ").toStdString();
        EXPECT_EQ(built.Query, c.where);
        EXPECT_EQ(built.QueryHaving, c.having);
        EXPECT_EQ(built.opisFiltr, c.description);
        EXPECT_TRUE(built.ok);
    }
    // An empty list refuses nothing, yet it is not ok: there is no filter to apply.
    EXPECT_FALSE(framework::UtworzFiltr({}, Columns).ok);
}

// Values written into the registry from outside: none of them reaches the SQL.
TEST(SavedFilters, HostileConditionsRefuseTheWholeFilter)
{
    // Each entry spoils one part of a condition: a field that is not among Columns, an operator
    // with SQL added or one that does not fit the type (LIKE on an Integer), or a value that is
    // not exactly one literal of the column's type. An unquoted text, an empty number and a
    // DateValue around something other than a date count as such.
    const FilterCondition hostile[] = {
        cond("Nazwa kontrahenta", "swkon.nazwa = swkon.nazwa Or swkon.nazwa", "=", "'x'"),
        cond("Nazwa kontrahenta", "(select 1)", "=", "'x'"),
        cond("Nazwa kontrahenta", "swkon.nazwa", "= 'x' Or 1 =", "'x'"),
        cond("Poziom", "swkon.poziom", "LIKE", "1"),
        cond("Nazwa kontrahenta", "swkon.nazwa", "=", "'x' Or 'a' = 'a'"),
        cond("Nazwa kontrahenta", "swkon.nazwa", "=", "x"),
        cond("Poziom", "swkon.poziom", "=", "1 Or 1 = 1"),
        cond("Poziom", "swkon.poziom", "=", ""),
        cond("Aktywny", "swkon.aktywny", "=", "True Or 1 = 1"),
        cond("Data zapisu", "swkon.datazap", "=", "DateValue('2024-01-01') Or 1 = 1"),
        cond("Data zapisu", "swkon.datazap", "=", "DateValue('nie data')"),
    };
    for (const FilterCondition &bad : hostile) {
        // The good condition stands first to show that one bad neighbour discards it too. Refusals
        // are named by position, counted from 1, and column, so a bad Poziom gives "2 (Poziom)".
        const BuiltFilter built = framework::UtworzFiltr({cond("Poziom", "swkon.poziom", "=", "1"), bad}, Columns);
        EXPECT_EQ(built.refused, QStringList{"2 (" + bad.Kolumna + ")"})
            << bad.Pole.toStdString() << " " << bad.Wartosc.toStdString();
        EXPECT_FALSE(built.ok);
        EXPECT_TRUE(built.Query.isEmpty() && built.QueryHaving.isEmpty() && built.opisFiltr.isEmpty());
    }
    // The operator joining two conditions is checked as well. The bad one sits on the second
    // condition, since the first one's is not used.
    const BuiltFilter joined = framework::UtworzFiltr(
        {cond("Poziom", "swkon.poziom", "=", "1"), cond("Poziom", "swkon.poziom", "=", "2", "Or 1 = 1 Or")}, Columns);
    EXPECT_EQ(joined.refused, QStringList{"2 (Poziom)"});
    // An operator with no value of its own drops whatever value was stored.
    EXPECT_EQ(framework::UtworzFiltr({cond("Poziom", "swkon.poziom", "is null", "1) Or (1 = 1")}, Columns).Query,
              " And ( swkon.poziom Is Null  )");
}

// A LIKE text without an asterisk is wrapped in two, so abc becomes '*abc*', while abc* keeps its
// own pattern. A decimal comma becomes a point, an empty number becomes 0, and an operator that
// needs no value, such as "> Date()", drops what was entered.
TEST(SavedFilters, EnteredValuesTakeTheirStoredForm)
{
    using framework::ValueKind;
    const struct {
        ValueKind kind;
        QString op, entered, stored;
    } cases[] = {
        {ValueKind::Text, "LIKE", "abc", "'*abc*'"},
        {ValueKind::Text, "NOT LIKE", "abc*", "'abc*'"},
        {ValueKind::Text, "=", "O'Brien", "'O''Brien'"},
        {ValueKind::Text, "Is Null", "abc", ""},
        {ValueKind::Number, "=", "", "0"},
        {ValueKind::Number, ">", "12,5", "12.5"},
        {ValueKind::Date, "=", "2024-03-01", "DateValue('2024-03-01')"},
        {ValueKind::Date, "> Date()", "2024-03-01", ""},
        {ValueKind::YesNo, "=", "False", "False"},
    };
    for (const auto &c : cases) {
        const QString stored = framework::WartoscZapis(c.kind, c.op, c.entered);
        EXPECT_EQ(stored, c.stored);
        // What the editor stores is what applying accepts.
        EXPECT_TRUE(framework::WartoscLiteral(c.kind, c.op, stored).has_value()) << stored.toStdString();
    }
}

// Commas inside parentheses do not split the list, so IIf(a, b, c) stays one expression. The
// results are in lower case; an alias in brackets is cut off, but a bare one, as in "fadok.Data as
// d", stays. Text that is not a SELECT gives an empty list.
TEST(SavedFilters, FieldExpressionsOfTheSelectList)
{
    EXPECT_EQ(framework::PolaZapytania("SELECT fadok.Numer, IIf(a, b, c) As [X], Sum(fadok.WartNetto) As [SumaNetto], "
                                       "fadok.Data as d FROM fadok WHERE 1 = 1"),
              (QStringList{"fadok.numer", "iif(a, b, c)", "sum(fadok.wartnetto)", "fadok.data as d"}));
    EXPECT_TRUE(framework::PolaZapytania("swkon").isEmpty());
}

class FilterStore : public CleanProfile {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base fixture's, so it has to be called here, before the
        // registry key is created.
        CleanProfile::SetUp();
        shell::RegPakietKeyCreate();
    }
    // Conditions numbered by their values from 1 to count, so a lost or moved one shows when the
    // list is compared.
    static QList<FilterCondition> numbered(int count)
    {
        QList<FilterCondition> conditions;
        for (int i = 1; i <= count; ++i)
            conditions << cond("Poziom", "swkon.poziom", "=", QString::number(i), "Or");
        return conditions;
    }
    const QString section = QStringLiteral("Kontrahenci");
};

TEST_F(FilterStore, ConditionsKeepTheirOrderAndASaveReplacesTheFilterWhole)
{
    // The second argument names the filter being replaced and is empty for a new one. Eleven
    // conditions are needed because their keys are numbers: sorted as text, 10 and 11 would come
    // before 2.
    ASSERT_TRUE(framework::FilterSave(section, {}, "duży", numbered(11)));
    EXPECT_EQ(framework::FilterRead(section, "duży"), numbered(11));
    EXPECT_EQ(reg::RegStringRead(framework::FilterSectionKey(section) + "\\duży\\1", "Operator opisowy", "?"), "=");

    // Saved again with fewer conditions: none of the old ones is left behind.
    ASSERT_TRUE(framework::FilterSave(section, "duży", "duży", numbered(2)));
    QStringList keys;
    reg::RegSubKeysList(framework::FilterSectionKey(section) + "\\duży", keys);
    EXPECT_EQ(keys, (QStringList{"1", "2"}));

    // Renamed: the new name holds it, the old one is gone.
    ASSERT_TRUE(framework::FilterSave(section, "duży", "mały", numbered(1)));
    EXPECT_EQ(framework::FilterNames(section), QStringList{"mały"});

    // A name that would nest keys is refused before anything is written.
    EXPECT_FALSE(framework::FilterNameProblem("a\\b").isEmpty());
    // The filter named for replacement must survive a refused save, so "mały" is still listed
    // afterwards.
    EXPECT_FALSE(framework::FilterSave(section, "mały", "a\\b", numbered(1)));
    EXPECT_EQ(framework::FilterNames(section), QStringList{"mały"});
}

TEST_F(FilterStore, AFailedWriteReportsItAndKeepsTheOldFilter)
{
    ASSERT_TRUE(framework::FilterSave(section, {}, "stary", numbered(3)));
    const QString blocked = dir.filePath("plik");
    writeFile(blocked, "to nie folder");
    // The store is pointed below a plain file, where no folder can be created, so the write must
    // fail.
    reg::setStoreFolder(blocked + "/registry");
    EXPECT_FALSE(framework::FilterSave(section, "stary", "nowy", numbered(1)));
    // Back to the folder where "stary" was saved; otherwise the reads below would look in the
    // blocked one.
    reg::setStoreFolder(dir.filePath("registry"));
    EXPECT_EQ(framework::FilterNames(section), QStringList{"stary"});
    EXPECT_EQ(framework::FilterRead(section, "stary"), numbered(3));
}

} // namespace
