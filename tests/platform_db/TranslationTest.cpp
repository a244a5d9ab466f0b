// The translation of the program's SQL: real statements prepare and run on SQLite with the rows
// the engine gave; damaged statements never crash; long and wide statements translate in time
// proportional to their length.
#include "MemoryDb.h"
#include "ProgramStatements.h"

#include "platform/dberror/DbError.h"
#include "platform/numbers/DayNumber.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

using sqltest::MemoryDb;
using sqltest::Rows;

namespace {

// A database with the program's tables and sample rows. Each test builds its own, so those that
// change or delete rows do not disturb the others.
class SampleDb : public MemoryDb {
public:
    SampleDb()
    {
        // The tables must exist before the seed statements fill them.
        createProgramTables();
        for (const char *sql : statements::kSeed)
            exec(sql);
    }
};

// Finds a real statement by its exact name, letter case included. An unknown name throws, so a
// misspelled one fails the test at once and no null text reaches the translation.
const char *statementText(const char *name)
{
    for (const statements::RealStatement &s : statements::kRealStatements)
        if (qstrcmp(s.name, name) == 0)
            return s.sql;
    throw std::invalid_argument(name);
}

// Takes one value from each row and keeps the order of the rows, so a test can check a sort
// without spelling out whole rows. The index is zero-based and must lie within every row.
QStringList column(const Rows &rows, int index)
{
    QStringList values;
    for (const QStringList &row : rows)
        values << row.at(index);
    return values;
}

// ---- real statements ------------------------------------------------------------

class RealStatement : public testing::TestWithParam<statements::RealStatement> {};

TEST_P(RealStatement, TranslatesPreparesAndRuns)
{
    SampleDb db;
    QString sqlite;
    // An assertion and not an expectation, because without a translation there is nothing to run
    // in the next step.
    ASSERT_NO_THROW(sqlite = MemoryDb::translate(GetParam().sql));
    // The query takes text that is already SQLite, whereas run, used by the later tests, is given
    // the program's own dialect. The rows are not looked at here; preparing and running without an
    // exception is enough.
    EXPECT_NO_THROW(db.query(sqlite)) << sqlite.toStdString();
}

// Each statement becomes a test of its own, named after it. GoogleTest accepts only unique names
// made of letters, digits and underscores, so the names in the list must keep to that.
INSTANTIATE_TEST_SUITE_P(Program, RealStatement, testing::ValuesIn(statements::kRealStatements),
                         [](const testing::TestParamInfo<statements::RealStatement> &p) { return p.param.name; });

TEST(ProgramRows, ListsConcatenateAndSortInPolishOrder)
{
    SampleDb db;
    // The newest period comes first. Sorting the shown text could not give this order, since
    // 12.2023 would then stand at one end with 05.2024 next to it.
    EXPECT_EQ(db.run(statementText("period_list")),
              (Rows{{"5.2024", "05.2024"}, {"4.2024", "04.2024"}, {"12.2023", "12.2023"}}));
    // The order follows the names and not the symbols, so GH comes before EF. By character code
    // ćma and Łoś would both fall after Zając; the Polish order puts them between B and Z.
    EXPECT_EQ(column(db.run(statementText("all_users")), 1),
              (QStringList{"AB\tBąk Anna", "CD(A)\tćma Cezary", "GH\tŁoś Gerard", "EF\tZając Ewa"}));
    // The lower-case eksport stands between two capitalised names, so letter case must not decide
    // the order.
    EXPECT_EQ(column(db.run(statementText("sales_registers")), 1),
              (QStringList{"Apteka", "eksport", "Sprzedaż krajowa"}));
    EXPECT_EQ(db.run(statementText("open_months")), (Rows{{"5.2024", "5.2024 - Maj 2024 [3]"}}));
}

// An outer join that turned into an inner one would drop the unmatched rows, and the lists below
// would come out shorter. The missing side of such a row reads as the text NULL.
TEST(ProgramRows, JoinsKeepTheRowsOfTheEngine)
{
    SampleDb db;
    // Active administrators and users with rights for the program; the right
    // join keeps the administrator who has no rights row.
    EXPECT_EQ(db.run(statementText("login_list")), (Rows{{"AB", "AB\tBąk Anna"}, {"CD", "CD\tćma Cezary"}}));
    // The nested joins keep a contractor without contact persons.
    EXPECT_EQ(column(db.run(statementText("contractor_cards")), 20), (QStringList{"NULL", "Nowak"}));
    // Only the correction position whose before and after lines differ.
    EXPECT_EQ(
        db.run("SELECT fapoz.Pozycja, fapoz.WskKor FROM fapoz WHERE fapoz.numer = '1/04/2024' And fapoz.Pozycja IN "
               "(SELECT fapoz.Pozycja FROM fapoz WHERE fapoz.numer = '1/04/2024' GROUP BY fapoz.Pozycja HAVING "
               "sum(fapoz.Ilosc*fapoz.Cenanet) <>  0 Or sum(fapoz.Ilosc * fapoz.Cenabr) <> 0) ORDER BY "
               "fapoz.Wskkor DESC"),
        (Rows{{"1", "0"}, {"1", "-1"}}));
}

TEST(ProgramRows, RegisterWindowComputesAliasedColumnsAndFilters)
{
    SampleDb db;
    QStringList names;
    const Rows rows = db.run(statementText("sales_documents"), &names);
    // Stops the test when the count is wrong, because the lookups below read the first row
    // directly.
    ASSERT_EQ(rows.size(), 1u); // 'Ł*' finds "łódzka Spółka" whatever the letter case
    // A column is found by its name whatever the letter case, as the engine finds it.
    const auto at = [&](const char *name) {
        // The position of a name in names is also the position of its value in the row. If a name
        // occurs twice, the first one is taken.
        for (qsizetype i = 0; i < names.size(); ++i)
            if (names.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return rows[0].at(i);
        ADD_FAILURE() << "no column " << name;
        // Reporting the failure does not stop the test, so the lookup still has to return
        // something; the empty text then makes the comparison that asked for it fail too.
        return QString();
    };
    EXPECT_EQ(at("pln"), "PLN");
    EXPECT_EQ(at("DoZaplaty"), "100");
    // The value counts days up to today, so the expected number is worked out at run time. 45441
    // is 29 May 2024, on the scale where 45657 is 31 December 2024.
    EXPECT_EQ(at("Poter"), QString::number(num::toDayNumber(QDate::currentDate()) - 45441, 'g', 15));
    EXPECT_EQ(at("Nazwa"), "Gotówka");

    const Rows byDocument = db.run(statementText("sales_by_document"));
    // The same count of days, from 15 May 2024 (45427) and from 29 May 2024 (45441); the third row
    // has no value and must stay null, not become 0.
    EXPECT_EQ(column(byDocument, 17),
              (QStringList{QString::number(num::toDayNumber(QDate::currentDate()) - 45427, 'g', 15),
                           QString::number(num::toDayNumber(QDate::currentDate()) - 45441, 'g', 15), "NULL"}));
}

TEST(ProgramRows, NumbersSortByTheirValueAndTopKeepsTheFirstRows)
{
    SampleDb db;
    // Sorted as text in descending order, 9/05/2024 would come before 10/05/2024; by value 10 is
    // the greater.
    EXPECT_EQ(column(db.run(statementText("last_number_month")), 0), (QStringList{"10/05/2024", "9/05/2024"}));
    // Descending text order would give 2, 10, 1.
    EXPECT_EQ(column(db.run(statementText("last_number_register")), 0), (QStringList{"10", "2", "1"}));
    // "paliwo" and "Paliwo" are one subject, as the engine compares texts.
    const Rows hints = db.run(statementText("subject_hints"));
    ASSERT_EQ(hints.size(), 2u);
    // The two spellings fall into one group, and either may be the one shown, so the comparison
    // ignores letter case. The count of 2 proves that they were merged.
    EXPECT_EQ(hints[0].at(0).toLower(), "paliwo");
    EXPECT_EQ(hints[0].at(1), "2");
    EXPECT_EQ(hints[1], (QStringList{"czynsz", "1"}));
}

TEST(ProgramRows, UnionReportsOrderAsTheEngineDid)
{
    SampleDb db;
    // The first two headings begin with a space, which sorts them ahead of the letters. The
    // figures can be checked against each other: 1100 with a marker and 50 outside the register
    // make the 1150 of the register line, and 253 + 11.5 makes 264.5.
    EXPECT_EQ(
        db.run(statementText("purchase_note")),
        (Rows{{" Zakupy wg rejestrów", "1", "Zakupy VAT", "1150", "264.5", "1414.5"},
              {" Zakupy wg wyróżników", "K1", "Koszty biura", "1100", "253", "1353"},
              {"Rejestr zakupów VAT", "23", "23%", "1100", "253", "1353"},
              {"Wykaz zakupów nieujętych w rejestrze VAT za miesiąc", "2 - [brak]", "Paliwo", "50", "11.5", "61.5"}}));
    EXPECT_EQ(db.run(statementText("balance")),
              (Rows{{"A", "Sprzedaż ogółem", "+", "300", "39", "339", ""},
                    {"B", " - w tym: Sprzedaż krajowa", "", "300", "39", "339", ""},
                    {"C", "Zakupy, wydatki ogółem", "-", "1150", "264.5", "1414.5", ""},
                    {"E", "DOCHÓD ZE SPRZEDAŻY", "=", "150", "10.5", "160.5", ""}}));
    const Rows marker = db.run(statementText("purchases_by_marker"));
    // Column 6 is Numdok, so this fixes the order of the documents; column 14 is then checked on
    // the same rows in the same order.
    EXPECT_EQ(column(marker, 6), (QStringList{"K/1", "A/1", "B/7", "C/2"}));
    EXPECT_EQ(column(marker, 14), (QStringList{"(brak)", "Koszty biura", "(brak)", "Koszty biura"}));
}

TEST(ProgramRows, ColumnsAreNamedAsTheEngineNamesThem)
{
    SampleDb db;
    QStringList names;
    db.run(statementText("purchases_by_marker"), &names);
    // The fourth column is computed and has no alias, hence Expr1003. Nazwa is read from both
    // swkon and swwks, so both carry their table's name, while names that occur once stay bare.
    EXPECT_EQ(names.mid(0, 11), (QStringList{"Rok", "Miesiac", "Lp", "Expr1003", "Inddok", "Datawyst", "Numdok",
                                             "Symbol", "swkon.Nazwa", "Dotyczy", "WartNetto"}));
    EXPECT_EQ(names.last(), "swwks.Nazwa");
    // The same list is passed again. The run replaces its content and does not append, so
    // positions count from the first column of the new statement.
    db.run(statementText("sales_by_product"), &names);
    EXPECT_EQ(names.mid(4, 6),
              (QStringList{"swkon.Symbol", "swkon.Nazwa", "WskKor", "Indpro", "fapoz.Symbol", "fapoz.Nazwa"}));
    // Fields read through joins in parentheses keep their own names.
    db.run(statementText("purchases_by_document"), &names);
    EXPECT_TRUE(names.contains("Indkon") && names.contains("Uwagi")) << names.join(',').toStdString();
    db.run(statementText("years_list"), &names);
    EXPECT_EQ(names, (QStringList{"Expr1000", "Rok"}));
}

// The steps share one database and run in order, each change being read back before the next, so a
// step moved or added can alter what the later ones find.
TEST(ProgramRows, ChangesStoreTheEnginesValues)
{
    SampleDb db;
    db.run(statementText("close_month"));
    // A single distinct value shows that every document of the month was changed, and that true is
    // stored as -1, not as SQLite's 1.
    EXPECT_EQ(db.run("SELECT DISTINCT Wskzam FROM fadok WHERE Rok = 2024 And Miesiac = 5"), (Rows{{"-1"}}));
    db.run(statementText("move_attachments"));
    EXPECT_EQ(db.run("SELECT Rejestr, Numer FROM dblnk"), (Rows{{"3", "R/1"}}));
    db.run(statementText("delete_register_lines"));
    EXPECT_EQ(db.run("SELECT count(*) FROM fapoz WHERE Indrsp = 2"), (Rows{{"0"}}));
    // SQLite has no UPDATE over a join in this form, so this checks that the new value comes from
    // the joined row and that documents of other contractors are left alone.
    db.run("UPDATE fadok INNER JOIN swkon ON fadok.Indkon = swkon.Indkon SET fadok.Uwagi = swkon.Symbol & '!' "
           "WHERE swkon.Miejscowosc = 'KRAKÓW'");
    // With no condition on the contractor, the two rows also prove that no other document received
    // a remark.
    EXPECT_EQ(db.run("SELECT Numer, Uwagi FROM fadok WHERE Uwagi Is Not Null ORDER BY Numer"),
              (Rows{{"1/05/2024", "KRAK!"}, {"10/05/2024", "KRAK!"}}));
    // The deletion names one table of the join. Afterwards only lines of product 1 are left in
    // fapoz.
    db.run("DELETE fapoz.* FROM fapoz INNER JOIN swpro ON fapoz.Indpro = swpro.Indpro WHERE swpro.Symbol = 'u-1'");
    EXPECT_EQ(db.run("SELECT DISTINCT Indpro FROM fapoz"), (Rows{{"1"}}));
}

// Pieces of the real statements, cut short or with a character lost or added,
// either translate or fail with a DbError; what translates may fail in SQLite
// but must not crash there either.
TEST(Translation, DamagedStatementsNeverCrash)
{
    // One database is used for all the damaged texts. A damaged UPDATE or DELETE may still run and
    // change its rows, which does no harm because no row is compared.
    SampleDb db;
    // The fixed seed gives the same damage in every run, so a failure can be repeated.
    std::mt19937 random(20240531);
    const QString noise = QStringLiteral("()[]'\"#,.*&;! ");
    int translated = 0;
    for (const statements::RealStatement &s : statements::kRealStatements) {
        const QString sql = QString::fromUtf8(s.sql);
        // Thirty rounds give ten of each kind of damage: cut short, one character lost, one
        // character added.
        for (int round = 0; round < 30; ++round) {
            QString damaged = sql;
            // The position runs from 0 to the last character, so a cut can also leave an empty
            // statement. The real statements must not be empty, as the remainder by zero is
            // undefined.
            const auto at = static_cast<qsizetype>(random() % static_cast<unsigned>(sql.size()));
            switch (round % 3) {
            case 0:
                damaged.truncate(at);
                break;
            case 1:
                damaged.remove(at, 1);
                break;
            default:
                damaged.insert(at, noise[static_cast<qsizetype>(random() % static_cast<unsigned>(noise.size()))]);
                break;
            }
            try {
                const QString sqlite = db::translateSql(damaged);
                // Counted before the query runs, so a text that SQLite then refuses still counts
                // as translated.
                ++translated;
                try {
                    db.query(sqlite);
                } catch (const std::runtime_error &) {
                }
            } catch (const db::DbError &) {
            }
        }
    }
    // Guards against an empty success: if the translation refused everything, the loop above would
    // pass without having sent anything to SQLite.
    EXPECT_GT(translated, 0);
}

TEST(Translation, LongStatementsTranslateQuickly)
{
    QString list = QStringLiteral("SELECT a FROM t WHERE a NOT IN (0");
    // The list already starts with 0, so adding 1 to 19999 makes 20000 values.
    for (int i = 1; i < 20000; ++i)
        list += QStringLiteral(", %1").arg(i);
    list += QStringLiteral(") ORDER BY a");
    // Processor time of this thread is measured, not time on the clock, so other work on the
    // machine weighs less on the result.
    const auto start = sqltest::threadCpuTime();
    const QString sqlite = db::translateSql(list);
    for (const statements::RealStatement &s : statements::kRealStatements)
        db::translateSql(QString::fromUtf8(s.sql));
    const auto elapsed = sqltest::threadCpuTime() - start;
    // The last value and the sort must both be there, so a translation that was fast because it
    // dropped part of the list fails.
    EXPECT_TRUE(sqlite.endsWith(QLatin1String(", 19999) ORDER BY a")));
    EXPECT_LT(elapsed, sqltest::kTimeFactor * std::chrono::seconds(2));
}

// A sort order of thousands of terms (a stored setting written by hand) over
// as wide a select list translates in time proportional to its length, and
// aliases that would double the text at every level are refused, not written.
TEST(Translation, WideQueriesTranslateInTimeProportionalToTheirLength)
{
    // Numbers a pattern from 0 and joins the copies: "f%1" with a count of 3 gives f0, f1, f2.
    // Both marks in "f%1 & 'x' AS a%1" receive the same number.
    const auto list = [](const char *pattern, int count) {
        QStringList items;
        for (int i = 0; i < count; ++i)
            items << QString::fromUtf8(pattern).replace(QStringLiteral("%1"), QString::number(i));
        return items.join(QStringLiteral(", "));
    };
    const QString wide = QStringLiteral("SELECT ") + list("f%1", 3400) + QStringLiteral(" FROM t");
    const QString aliased = QStringLiteral("SELECT ") + list("f%1 & 'x' AS a%1", 3400) + QStringLiteral(" FROM t");
    // The statements sort by columns of a union, by its aliases, by qualified fields and by
    // expressions over aliases. Searching 3400 columns one by one for each of 3400 sort terms
    // would take up to 11.56 million comparisons, the kind of growth the time limit is there to
    // catch.
    const QString statements[] = {
        wide + QStringLiteral(" UNION SELECT ") + list("g%1", 3400) + QStringLiteral(" FROM u ORDER BY ") +
            list("f%1 DESC", 3400),
        aliased + QStringLiteral(" UNION SELECT ") + list("g%1", 3400) + QStringLiteral(" FROM u ORDER BY ") +
            list("a%1", 3400),
        wide + QStringLiteral(" ORDER BY ") + list("t.f%1", 3400),
        aliased + QStringLiteral(" WHERE a1 = 'x' ORDER BY ") + list("a%1 & f1", 3400),
    };
    for (const QString &sql : statements) {
        const auto start = sqltest::threadCpuTime();
        // Only the first 80 characters go into the message, as the whole statement has thousands
        // of terms.
        EXPECT_NO_THROW(db::translateSql(sql)) << sql.left(80).toStdString();
        EXPECT_LT(sqltest::threadCpuTime() - start, sqltest::kTimeFactor * std::chrono::milliseconds(500))
            << sql.left(80).toStdString();
    }

    // Each alias is the sum of two copies of the one before it. Written out, a1 holds a0 twice, a2
    // four times, and a40 would hold it 2^40 times, over a million million.
    QString doubling = QStringLiteral("SELECT 1 AS a0");
    for (int i = 1; i <= 40; ++i)
        doubling += QStringLiteral(", a%1 + a%1 AS a%2").arg(i - 1).arg(i);
    const auto start = sqltest::threadCpuTime();
    try {
        db::translateSql(doubling + QStringLiteral(" FROM t"));
        // Reached only when the translation returns normally, which is the failure here; the
        // refusal has to arrive as a DbError.
        ADD_FAILURE() << "the doubling aliases were written out";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number(), 3360);
    }
    // The refusal must also come early: building most of the text before giving up would break
    // this limit.
    EXPECT_LT(sqltest::threadCpuTime() - start, sqltest::kTimeFactor * std::chrono::milliseconds(500));
}

} // namespace
