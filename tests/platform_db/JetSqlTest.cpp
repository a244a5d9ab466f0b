// The translation of the program's SQL: real statements prepare and run on
// SQLite with the rows the engine gave; operators, literals, booleans, names
// and statement forms translate as the engine reads them; malformed text fails
// with the engine's syntax error numbers and never crashes.
#include "jet_sql_cases.h"
#include "jet_test_db.h"

#include "platform/dberror/DbError.h"
#include "platform/numbers/JetDate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

using jettest::MemoryDb;
using jettest::Rows;

namespace {

// The tables must exist before the seed rows go in. Each test builds its own object, so statements
// that change data don't disturb other tests.
class SampleDb : public MemoryDb {
public:
    SampleDb()
    {
        createProgramTables();
        for (const char *sql : jetcases::kSeed)
            exec(sql);
    }
};

// An unknown name throws instead of returning null, so a misspelt name fails the test at once with
// that name in the message.
const char *statementText(const char *name)
{
    for (const jetcases::RealStatement &s : jetcases::kRealStatements)
        if (qstrcmp(s.name, name) == 0)
            return s.sql;
    throw std::invalid_argument(name);
}

// The index counts from 0 and must exist in every row, because at() doesn't check it in release
// builds. Row order is kept, so the result can be compared to test sorting.
QStringList column(const Rows &rows, int index)
{
    QStringList values;
    for (const QStringList &row : rows)
        values << row.at(index);
    return values;
}

// A DbError from the translator passes through to the caller, which the tests of malformed text
// rely on.
QString translate(const char *jet)
{
    return db::translateJetSql(QString::fromUtf8(jet));
}

// ---- real statements ------------------------------------------------------------

class RealStatement : public testing::TestWithParam<jetcases::RealStatement> {};

TEST_P(RealStatement, TranslatesPreparesAndRuns)
{
    // Each statement gets fresh sample data, since the list also holds statements that update and
    // delete.
    SampleDb db;
    QString sqlite;
    // ASSERT ends the test here on failure; otherwise an empty text would be run and reported as a
    // second, misleading error.
    ASSERT_NO_THROW(sqlite = translate(GetParam().sql));
    // query takes text that is already in SQLite's form, while jet, used by the tests below, takes
    // the engine's dialect.
    EXPECT_NO_THROW(db.query(sqlite)) << sqlite.toStdString();
}

// The name of a statement becomes part of the test's name, so GoogleTest requires it to be unique
// and made of ASCII letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Program, RealStatement, testing::ValuesIn(jetcases::kRealStatements),
                         [](const testing::TestParamInfo<jetcases::RealStatement> &p) { return p.param.name; });

// The sorted texts mix letter case and accents on purpose: ordered by bytes, "ćma Cezary" would
// come after "Zając Ewa" and "eksport" after "Sprzedaż krajowa".
TEST(ProgramRows, ListsConcatenateAndSortInPolishOrder)
{
    SampleDb db;
    EXPECT_EQ(db.jet(statementText("period_list")),
              (Rows{{"5.2024", "05.2024"}, {"4.2024", "04.2024"}, {"12.2023", "12.2023"}}));
    EXPECT_EQ(column(db.jet(statementText("all_users")), 1),
              (QStringList{"AB\tBąk Anna", "CD(A)\tćma Cezary", "GH\tŁoś Gerard", "EF\tZając Ewa"}));
    EXPECT_EQ(column(db.jet(statementText("sales_registers")), 1),
              (QStringList{"Apteka", "eksport", "Sprzedaż krajowa"}));
    EXPECT_EQ(db.jet(statementText("open_months")), (Rows{{"5.2024", "5.2024 - Maj 2024 [3]"}}));
}

// In the last query the amounts are summed per position over its lines, so a position whose lines
// cancel out in both amounts is dropped by HAVING. Truth is stored as -1, so the descending order
// puts 0 first.
TEST(ProgramRows, JoinsKeepTheRowsOfTheEngine)
{
    SampleDb db;
    // Active administrators and users with rights for the program; the right
    // join keeps the administrator who has no rights row.
    EXPECT_EQ(db.jet(statementText("login_list")), (Rows{{"AB", "AB\tBąk Anna"}, {"CD", "CD\tćma Cezary"}}));
    // The nested joins keep a contractor without contact persons.
    EXPECT_EQ(column(db.jet(statementText("contractor_cards")), 20), (QStringList{"NULL", "Nowak"}));
    // Only the correction position whose before and after lines differ.
    EXPECT_EQ(
        db.jet("SELECT fapoz.Pozycja, fapoz.WskKor FROM fapoz WHERE fapoz.numer = '1/04/2024' And fapoz.Pozycja IN "
               "(SELECT fapoz.Pozycja FROM fapoz WHERE fapoz.numer = '1/04/2024' GROUP BY fapoz.Pozycja HAVING "
               "sum(fapoz.Ilosc*fapoz.Cenanet) <>  0 Or sum(fapoz.Ilosc * fapoz.Cenabr) <> 0) ORDER BY "
               "fapoz.Wskkor DESC"),
        (Rows{{"1", "0"}, {"1", "-1"}}));
}

TEST(ProgramRows, RegisterWindowComputesAliasedColumnsAndFilters)
{
    SampleDb db;
    QStringList names;
    const Rows rows = db.jet(statementText("sales_documents"), &names);
    // This has to be an ASSERT because the lambda below reads rows[0] without checking.
    ASSERT_EQ(rows.size(), 1u); // 'Ł*' finds "łódzka Spółka" whatever the letter case
    // A column is found by its name whatever the letter case, as the engine finds it.
    const auto at = [&](const char *name) {
        // The position found in names is used for the row, which works because jet fills names in
        // the order of the columns.
        for (qsizetype i = 0; i < names.size(); ++i)
            if (names.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return rows[0].at(i);
        // The test goes on with an empty text, so the comparison that asked for the column fails
        // as well and shows what was expected.
        ADD_FAILURE() << "no column " << name;
        return QString();
    };
    EXPECT_EQ(at("pln"), "PLN");
    EXPECT_EQ(at("DoZaplaty"), "100");
    // The result grows by one each day, so it is computed from the current date and the fixed day
    // 45441, 29 May 2024. Fifteen significant digits match the form in which the database helper
    // returns numbers.
    EXPECT_EQ(at("Poter"), QString::number(num::toJetDate(QDate::currentDate()) - 45441, 'g', 15));
    EXPECT_EQ(at("Nazwa"), "Gotówka");

    const Rows byDocument = db.jet(statementText("sales_by_document"));
    EXPECT_EQ(column(byDocument, 17),
              (QStringList{QString::number(num::toJetDate(QDate::currentDate()) - 45427, 'g', 15),
                           QString::number(num::toJetDate(QDate::currentDate()) - 45441, 'g', 15), "NULL"}));
}

TEST(ProgramRows, NumbersSortByTheirValueAndTopKeepsTheFirstRows)
{
    SampleDb db;
    // As texts, "9/05/2024" would come before "10/05/2024" in descending order; this order shows
    // that the leading number was compared by value.
    EXPECT_EQ(column(db.jet(statementText("last_number_month")), 0), (QStringList{"10/05/2024", "9/05/2024"}));
    EXPECT_EQ(column(db.jet(statementText("last_number_register")), 0), (QStringList{"10", "2", "1"}));
    // "paliwo" and "Paliwo" are one subject, as the engine compares texts.
    const Rows hints = db.jet(statementText("subject_hints"));
    // Both rows are read by index below, so a wrong count must stop the test.
    ASSERT_EQ(hints.size(), 2u);
    // Either spelling may stand for the merged group, so only the lower-case form is compared.
    EXPECT_EQ(hints[0].at(0).toLower(), "paliwo");
    EXPECT_EQ(hints[0].at(1), "2");
    EXPECT_EQ(hints[1], (QStringList{"czynsz", "1"}));
}

TEST(ProgramRows, UnionReportsOrderAsTheEngineDid)
{
    SampleDb db;
    // The leading blank is part of the heading and brings the " Zakupy" rows before "Rejestr" and
    // "Wykaz". The amounts can be checked against each other: 1100 + 50 gives 1150 and 253 + 11.5
    // gives 264.5.
    EXPECT_EQ(
        db.jet(statementText("purchase_note")),
        (Rows{{" Zakupy wg rejestrów", "1", "Zakupy VAT", "1150", "264.5", "1414.5"},
              {" Zakupy wg wyróżników", "K1", "Koszty biura", "1100", "253", "1353"},
              {"Rejestr zakupów VAT", "23", "23%", "1100", "253", "1353"},
              {"Wykaz zakupów nieujętych w rejestrze VAT za miesiąc", "2 - [brak]", "Paliwo", "50", "11.5", "61.5"}}));
    EXPECT_EQ(db.jet(statementText("balance")),
              (Rows{{"A", "Sprzedaż ogółem", "+", "300", "39", "339", ""},
                    {"B", " - w tym: Sprzedaż krajowa", "", "300", "39", "339", ""},
                    {"C", "Zakupy, wydatki ogółem", "-", "1150", "264.5", "1414.5", ""},
                    {"E", "DOCHÓD ZE SPRZEDAŻY", "=", "150", "10.5", "160.5", ""}}));
    const Rows marker = db.jet(statementText("purchases_by_marker"));
    // The two columns come from the same rows, so their entries pair up by position: A/1 goes with
    // "Koszty biura" and B/7 with "(brak)".
    EXPECT_EQ(column(marker, 6), (QStringList{"K/1", "A/1", "B/7", "C/2"}));
    EXPECT_EQ(column(marker, 14), (QStringList{"(brak)", "Koszty biura", "(brak)", "Koszty biura"}));
}

// An expression without an alias is named Expr and 1000 plus its position from 0, so the fourth
// column is Expr1003. A field keeps its bare name unless another selected column has the same one;
// then the table is put in front, as in swkon.Nazwa and swwks.Nazwa.
TEST(ProgramRows, ColumnsAreNamedAsTheEngineNamesThem)
{
    SampleDb db;
    QStringList names;
    db.jet(statementText("purchases_by_marker"), &names);
    EXPECT_EQ(names.mid(0, 11), (QStringList{"Rok", "Miesiac", "Lp", "Expr1003", "Inddok", "Datawyst", "Numdok",
                                             "Symbol", "swkon.Nazwa", "Dotyczy", "WartNetto"}));
    EXPECT_EQ(names.last(), "swwks.Nazwa");
    // The same list is passed again and again, so jet must replace its content; names added to the
    // old ones would break the exact comparison with two names at the end.
    db.jet(statementText("sales_by_product"), &names);
    EXPECT_EQ(names.mid(4, 6),
              (QStringList{"swkon.Symbol", "swkon.Nazwa", "WskKor", "Indpro", "fapoz.Symbol", "fapoz.Nazwa"}));
    // Fields read through joins in parentheses keep their own names.
    db.jet(statementText("purchases_by_document"), &names);
    EXPECT_TRUE(names.contains("Indkon") && names.contains("Uwagi")) << names.join(',').toStdString();
    db.jet(statementText("years_list"), &names);
    EXPECT_EQ(names, (QStringList{"Expr1000", "Rok"}));
}

// The statements run one after another on the same database, so each check sees the changes made
// before it, and their order matters.
TEST(ProgramRows, ChangesStoreTheEnginesValues)
{
    SampleDb db;
    db.jet(statementText("close_month"));
    // DISTINCT leaves a single row only if every document of that month got the same value, the
    // engine's -1 for True.
    EXPECT_EQ(db.jet("SELECT DISTINCT Wskzam FROM fadok WHERE Rok = 2024 And Miesiac = 5"), (Rows{{"-1"}}));
    db.jet(statementText("move_attachments"));
    EXPECT_EQ(db.jet("SELECT Rejestr, Numer FROM dblnk"), (Rows{{"3", "R/1"}}));
    db.jet(statementText("delete_register_lines"));
    EXPECT_EQ(db.jet("SELECT count(*) FROM fapoz WHERE Indrsp = 2"), (Rows{{"0"}}));
    // The join picks the rows and supplies the value, but only fadok changes. The check reads
    // every row with a remark, so a document of another contractor touched by mistake would appear
    // too.
    db.jet("UPDATE fadok INNER JOIN swkon ON fadok.Indkon = swkon.Indkon SET fadok.Uwagi = swkon.Symbol & '!' "
           "WHERE swkon.Miejscowosc = 'KRAKÓW'");
    EXPECT_EQ(db.jet("SELECT Numer, Uwagi FROM fadok WHERE Uwagi Is Not Null ORDER BY Numer"),
              (Rows{{"1/05/2024", "KRAK!"}, {"10/05/2024", "KRAK!"}}));
    // Only rows of fapoz may go; swpro merely selects them. The product left afterwards is 1.
    db.jet("DELETE fapoz.* FROM fapoz INNER JOIN swpro ON fapoz.Indpro = swpro.Indpro WHERE swpro.Symbol = 'u-1'");
    EXPECT_EQ(db.jet("SELECT DISTINCT Indpro FROM fapoz"), (Rows{{"1"}}));
}

// ---- focused translations -----------------------------------------------------------

struct Translation {
    const char *jet;
    // Compared character by character, so spacing, keyword case and generated names such as jet_u
    // and v0 are part of the expectation.
    const char *sqlite;
};

// Comparisons give 1 in SQLite but -1 in the engine, so one used as a value is negated, while one
// used as a condition stays as it is. Dividing through * 1.0 forces a real quotient. An alias used
// later in the select list is replaced by its expression in parentheses, as SQLite doesn't resolve
// such a name there.
TEST(Translate, WritesTheSqliteForm)
{
    // TOP 10 PERCENT rounds up through whole-number division: 11 rows give (110 + 99) / 100 = 2.
    // GROUP BY 1 is written as '1' because SQLite would take a bare 1 for the first column. A
    // joined UPDATE first computes its values in a subquery and then assigns them by rowid.
    // COLLATE PL is added after jetcat, since a function's result has no collation of its own.
    const Translation cases[] = {
        {"SELECT a & b FROM t", "SELECT jetcat(a, b) AS Expr1000 FROM t"},
        {"SELECT [Nazwa firmy] FROM [Moja tabela] WHERE x = \"it's \"\"q\"\"\"",
         "SELECT \"Nazwa firmy\" FROM \"Moja tabela\" WHERE x = 'it''s \"q\"'"},
        {"select t!a, [Order], [Key] from [Table] as x", "SELECT t.a, \"Order\", \"Key\" FROM \"Table\" AS x"},
        {"SELECT TOP 5 a FROM t ORDER BY a DESC;", "SELECT a FROM t ORDER BY a DESC LIMIT 5"},
        {"SELECT TOP 10 PERCENT a FROM t ORDER BY a",
         "SELECT a FROM t ORDER BY a LIMIT (SELECT CAST((COUNT(*) * 10 + 99) / 100 AS INTEGER) FROM (SELECT a FROM t))"},
        {"SELECT TOP 1 a FROM t UNION SELECT b FROM u",
         "SELECT * FROM (SELECT a FROM t LIMIT 1) UNION SELECT b FROM u"},
        {"(SELECT a FROM t) UNION ALL (SELECT b FROM u)", "SELECT a FROM t UNION ALL SELECT b FROM u"},
        {"SELECT DISTINCTROW a FROM t", "SELECT a FROM t"},
        {"SELECT DISTINCTROW t.a FROM t INNER JOIN u ON t.k = u.k",
         "SELECT DISTINCT t.a FROM t INNER JOIN u ON t.k = u.k"},
        {"DELETE * FROM t WHERE a = True", "DELETE FROM t WHERE a = -1"},
        {"DELETE t.* FROM t INNER JOIN u ON t.k = u.k WHERE u.x = 1",
         "DELETE FROM t WHERE rowid IN (SELECT t.rowid FROM t INNER JOIN u ON t.k = u.k WHERE u.x = 1)"},
        {"UPDATE t INNER JOIN u ON t.k = u.k SET t.a = u.b, t.c = No WHERE u.c = 'x'",
         "UPDATE t SET a = jet_u.v0, c = jet_u.v1 FROM (SELECT t.rowid AS jet_rowid, u.b AS v0, 0 AS v1 FROM t INNER JOIN u "
         "ON t.k = u.k WHERE u.c = 'x') AS jet_u WHERE t.rowid = jet_u.jet_rowid"},
        {"UPDATE t SET t.a = a + 1, b = Yes", "UPDATE t SET a = jetplus(a, 1), b = -1"},
        {"INSERT INTO t (a, [b c]) VALUES (1, True)", "INSERT INTO t (a, \"b c\") VALUES (1, -1)"},
        {"INSERT INTO t SELECT * FROM u WHERE x = False", "INSERT INTO t SELECT * FROM u WHERE x = 0"},
        {"SELECT a FROM t WHERE d >= #12/31/2026# AND d < #2027-01-15 12:00#",
         "SELECT a FROM t WHERE d >= 46387 AND d < 46402.5"},
        {"SELECT a FROM t WHERE d = DateValue('31.12.2024') Or d = DateValue('2024-12-30')",
         "SELECT a FROM t WHERE d = 45657 OR d = 45656"},
        {"SELECT a FROM t WHERE d > Date() - 14 And x = DateValue(y)",
         "SELECT a FROM t WHERE d > jetdate() - 14 AND x = jetdatevalue(y)"},
        {"SELECT a FROM t WHERE n Like 'ab*' And m Not Like \"*[0-9]\"",
         "SELECT a FROM t WHERE jetlike(n, 'ab*') AND NOT jetlike(m, '*[0-9]')"},
        {"SELECT (a > b) AS x, Not a AS y, Sum(a > 0) FROM t",
         "SELECT -(a > b) AS x, -(NOT a) AS y, sum(-(a > 0)) AS Expr1002 FROM t"},
        {"SELECT iif(a > 1 And b, 'x', 'y') FROM t",
         "SELECT CASE WHEN a > 1 AND b THEN 'x' ELSE 'y' END AS Expr1000 FROM t"},
        {"SELECT Nz(a), Nz(a, 0) FROM t", "SELECT IFNULL(a, '') AS Expr1000, IFNULL(a, 0) AS Expr1001 FROM t"},
        {"SELECT a + 1, 'x' + 'y', 1 + 2 FROM t",
         "SELECT jetplus(a, 1) AS Expr1000, 'x' || 'y' AS Expr1001, 1 + 2 AS Expr1002 FROM t"},
        {"SELECT 7 / 2, 7 \\ 2, 7 Mod 2, 2 ^ 3, -2 ^ 2",
         "SELECT 7 * 1.0 / 2 AS Expr1000, jetintdiv(7, 2) AS Expr1001, jetmod(7, 2) AS Expr1002, jetpow(2, 3) AS Expr1003, "
         "-jetpow(2, 2) AS Expr1004"},
        {"SELECT a FROM t WHERE a - -1 > 0", "SELECT a FROM t WHERE a - (-1) > 0"},
        {"SELECT a FROM t WHERE x & 'a' = 'ba' And Val(x) = 5",
         "SELECT a FROM t WHERE jetcat(x, 'a') COLLATE PL = 'ba' AND jetval(x) = 5"},
        {"SELECT a FROM t WHERE a Between 1 And 5 And b In ('x', 'y') And c Is Not Null And Not (d Or e)",
         "SELECT a FROM t WHERE a BETWEEN 1 AND 5 AND b IN ('x', 'y') AND c IS NOT NULL AND NOT (d OR e)"},
        {"SELECT a AS x, x * 2 AS y, y + 1 AS z FROM t", "SELECT a AS x, (a) * 2 AS y, ((a) * 2) + 1 AS z FROM t"},
        {"SELECT a, count(*) FROM t GROUP BY 1, a", "SELECT a, count(*) AS Expr1001 FROM t GROUP BY '1', a"},
        {"SELECT a, b FROM t UNION SELECT c, d FROM u ORDER BY b DESC, t.a",
         "SELECT a, b FROM t UNION SELECT c, d FROM u ORDER BY 2 DESC, 1"},
        {"SELECT a & 'x' AS n FROM t UNION SELECT c FROM u ORDER BY n",
         "SELECT * FROM (SELECT jetcat(a, 'x') AS n FROM t UNION SELECT c FROM u) ORDER BY 1 COLLATE PL"},
        {"SELECT a FROM t ORDER BY a & b, Len(a)", "SELECT a FROM t ORDER BY jetcat(a, b) COLLATE PL, jetlen(a)"},
        {"SELECT Count(*), First(b), Last(b) FROM t",
         "SELECT count(*) AS Expr1000, jetfirst(b) AS Expr1001, jetlast(b) AS Expr1002 FROM t"},
        {"SELECT Switch(a = 1, 'x', True, 'y'), Choose(a, 'p', 'q') FROM t",
         "SELECT CASE WHEN a = 1 THEN 'x' WHEN -1 THEN 'y' END AS Expr1000, CASE CAST(a AS INTEGER) WHEN 1 THEN 'p' WHEN 2 "
         "THEN 'q' END AS Expr1001 FROM t"},
        {"SELECT a FROM t WHERE k = ? AND n = :name AND IsNull(b)",
         "SELECT a FROM t WHERE k = ? AND n = :name AND b IS NULL"},
        {"SELECT a FROM t WHERE a Xor b", "SELECT a FROM t WHERE (a <> 0) <> (b <> 0)"},
        {"SELECT x.a FROM (SELECT a & b FROM t) AS x", "SELECT x.a FROM (SELECT jetcat(a, b) AS Expr1000 FROM t) AS x"},
    };
    for (const Translation &c : cases) {
        QString actual;
        try {
            actual = translate(c.jet);
        } catch (const db::DbError &e) {
            ADD_FAILURE() << c.jet << " threw " << e.number() << " " << e.description().toStdString();
            // There is no text to compare after an exception, so the case ends with the one
            // failure already recorded.
            continue;
        }
        EXPECT_EQ(actual.toStdString(), std::string(c.sqlite)) << c.jet;
    }
}

struct Evaluation {
    // Evaluated without any table, so it may hold only literals, operators and functions.
    const char *expression;
    const char *value;
};

TEST(Translate, OperatorsAndLiteralsBehaveAsInTheEngine)
{
    MemoryDb db;
    // & treats one Null as empty text and gives Null only for two, while + passes a Null on. +
    // joins two texts but adds when one side is a number, so '5' + 1 is 6. Literals between #
    // signs put the month first: #1/2/2026# is 2 January, 46024.
    const Evaluation cases[] = {
        {"'A' & Null", "A"},
        {"Null & Null", "NULL"},
        {"1.5 & ''", "1,5"},
        {"5 & 'x'", "5x"},
        {"Null + 'a'", "NULL"},
        {"'a' + 'b'", "ab"},
        {"'5' + 1", "6"},
        {"2 + 3", "5"},
        {"7 / 2", "3.5"},
        {"7 \\ 2", "3"},
        {"-7 \\ 2", "-3"},
        {"7.5 \\ 2", "4"},
        {"7 Mod 3", "1"},
        {"-7 Mod 3", "-1"},
        {"2.5 Mod 2", "0"},
        {"2 ^ 10", "1024"},
        {"-2 ^ 2", "-4"},
        {"True", "-1"},
        {"No", "0"},
        {"Not True", "0"},
        {"Not False", "-1"},
        {"1 < 2", "-1"},
        {"(1 < 2) = True", "-1"},
        {"True Xor False", "-1"},
        {"True Eqv False", "0"},
        {"False Imp Null", "-1"},
        {"iif(Null, 'y', 'n')", "n"},
        {"iif(0, 1, 2)", "2"},
        {"'abc' = 'ABC'", "-1"},
        {"'ą' < 'b'", "-1"},
        {"'Ź' > 'Ż'", "0"},
        {"'x' In ('X', 'y')", "-1"},
        {"'Łódź' Like 'ł*'", "-1"},
        {"Null Like 'a'", "NULL"},
        {"3 Between 1 And 5", "-1"},
        {"#1/2/2026#", "46024"},
        {"#2026-01-02 18:00#", "46024.75"},
        {"#10:30#", "0.4375"},
        {"Nz(Null, 5)", "5"},
        {"Nz(Null)", ""},
        {"Switch(1 > 2, 'a', True, 'b')", "b"},
        {"Choose(2, 'a', 'b')", "b"},
        {"Choose(4, 'a')", "NULL"},
        {"Date() - Date()", "0"},
    };
    for (const Evaluation &c : cases)
        EXPECT_EQ(db.value(QString::fromUtf8(c.expression)).toStdString(), std::string(c.value)) << c.expression;
}

// ---- malformed text -----------------------------------------------------------------

struct Malformed {
    const char *jet;
    // The number tells which part of the statement couldn't be read, not what was wrong with it:
    // three different faults after FROM share 3131, and three after ORDER share 3138.
    int number;
};

// Only DbError is caught, so an exception of another type from the translator also fails the test.
TEST(Translate, MalformedTextFailsWithTheEnginesNumbers)
{
    // Some cases are well formed but refused: an UPDATE over a join may set fields of one table
    // only, and a DELETE over a join must name its target. A date literal that is no date, such as
    // #31/31/2026#, counts as an error of the expression.
    const Malformed cases[] = {
        {"", 3129},
        {"   ", 3129},
        {"SELEC a FROM t", 3129},
        {"TRANSFORM Sum(a) SELECT b FROM t GROUP BY b PIVOT c", 3129},
        {"SELECT", 3141},
        {"SELECT a INTO x FROM t", 3141},
        {"SELECT a FROM", 3131},
        {"SELECT a FROM t x y", 3131},
        {"SELECT a FROM t INNER JOIN u", 3131},
        {"SELECT a FROM t WHERE a = 'x", 3075},
        {"SELECT a FROM t WHERE a = (1", 3075},
        {"SELECT a b FROM t", 3075},
        {"SELECT a FROM t WHERE a = 1 ~ 2", 3075},
        {"SELECT a FROM t WHERE x = [unterminated", 3075},
        {"SELECT a FROM t WHERE d = #31/31/2026#", 3075},
        {"SELECT Left(a) FROM t", 3075},
        {"SELECT Foo(a) FROM t", 3085},
        {"SELECT a FROM t ORDER a", 3138},
        {"SELECT a FROM t ORDER BY", 3138},
        {"SELECT a FROM t ORDER BY a,", 3138},
        {"INSERT t VALUES (1)", 3134},
        {"INSERT INTO t (a VALUES (1)", 3134},
        {"UPDATE t a = 1", 3144},
        {"UPDATE t INNER JOIN u ON t.k = u.k SET t.a = 1, u.b = 2", 3144},
        {"DELETE t", 3145},
        {"DELETE FROM t INNER JOIN u ON t.k = u.k", 3128},
        {"SELECT a FROM t; SELECT b FROM u", 3142},
    };
    for (const Malformed &c : cases) {
        try {
            // Kept in a variable so that the failure message can show what the translator made of
            // the malformed text.
            const QString sql = translate(c.jet);
            ADD_FAILURE() << c.jet << " gave " << sql.toStdString();
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.number(), c.number) << c.jet << ": " << e.description().toStdString();
        }
    }
}

TEST(Translate, NestingTooDeepIsRefusedNotOverflowed)
{
    // The parentheses balance and the expression is just 1, so the depth is the only reason to
    // refuse it.
    const QString deep = QStringLiteral("SELECT ") + QString(5000, QLatin1Char('(')) + QLatin1Char('1') +
                         QString(5000, QLatin1Char(')'));
    EXPECT_THROW(db::translateJetSql(deep), db::DbError);
    // A chain of 5000 comparisons joined by Or must be refused as well, though it has no
    // parentheses. Length alone is no ground for it: a list of 20000 numbers is expected to
    // translate further down.
    QString chain = QStringLiteral("SELECT a FROM t WHERE a = 0");
    for (int i = 1; i < 5000; ++i)
        chain += QStringLiteral(" Or a = %1").arg(i);
    EXPECT_THROW(db::translateJetSql(chain), db::DbError);
}

// Pieces of the real statements, cut short or with a character lost or added,
// either translate or fail with a DbError; what translates may fail in SQLite
// but must not crash there either.
TEST(Translate, DamagedStatementsNeverCrash)
{
    // One database serves every damaged text. Those that still run may change or delete the sample
    // rows, which does no harm here because no result is compared.
    SampleDb db;
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(20240531);
    // These are characters that mean something to the translator, such as quotes, brackets and
    // separators; an added one tends to open or close something in the wrong place.
    const QString noise = QStringLiteral("()[]'\"#,.*&;! ");
    // Counts the texts that got through, so that a translator that refuses everything can't pass.
    int translated = 0;
    for (const jetcases::RealStatement &s : jetcases::kRealStatements) {
        const QString sql = QString::fromUtf8(s.sql);
        // The remainder by 3 picks the kind of damage, so thirty rounds give each statement ten
        // cuts, ten removals and ten insertions.
        for (int round = 0; round < 30; ++round) {
            QString damaged = sql;
            // The position runs from 0 to size - 1, so a statement must not be empty. A cut thus
            // loses at least one character, and at position 0 it leaves an empty text.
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
                const QString sqlite = db::translateJetSql(damaged);
                ++translated;
                try {
                    // A refusal by SQLite is accepted, because damaged text can still translate
                    // into a statement that names a missing column or table.
                    db.query(sqlite);
                } catch (const std::runtime_error &) {
                }
            } catch (const db::DbError &) {
            }
        }
    }
    EXPECT_GT(translated, 0);
}

TEST(Translate, LongStatementsTranslateQuickly)
{
    // Builds the numbers 0 to 19999 as one flat list, which is long but not deep.
    QString list = QStringLiteral("SELECT a FROM t WHERE a NOT IN (0");
    for (int i = 1; i < 20000; ++i)
        list += QStringLiteral(", %1").arg(i);
    list += QStringLiteral(") ORDER BY a");
    // CPU time of this thread is measured, so waiting for other processes doesn't count.
    const auto start = jettest::threadCpuTime();
    const QString sqlite = db::translateJetSql(list);
    // The real statements fall within the same measured time; their results are dropped, and a
    // DbError from one would fail the test.
    for (const jetcases::RealStatement &s : jetcases::kRealStatements)
        db::translateJetSql(QString::fromUtf8(s.sql));
    const auto elapsed = jettest::threadCpuTime() - start;
    // The end of the text is checked because a list cut short would be fast as well.
    EXPECT_TRUE(sqlite.endsWith(QLatin1String(", 19999) ORDER BY a")));
    EXPECT_LT(elapsed, jettest::kTimeFactor * std::chrono::seconds(2));
}

// A sort order of thousands of terms (a stored setting written by hand) over
// as wide a select list translates in time proportional to its length, and
// aliases that would double the text at every level are refused, not written.
TEST(Translate, WideQueriesTranslateInTimeProportionalToTheirLength)
{
    // Puts the running number in every place of the marker, so "f%1 & 'x' AS a%1" gives f0 & 'x'
    // AS a0 first. A name without the marker, like f1, stays the same in each item.
    const auto list = [](const char *pattern, int count) {
        QStringList items;
        for (int i = 0; i < count; ++i)
            items << QString::fromUtf8(pattern).replace(QStringLiteral("%1"), QString::number(i));
        return items.join(QStringLiteral(", "));
    };
    // With 3400 columns and 3400 sort terms, looking through the whole select list for each term
    // would take up to 11.56 million comparisons, which is the cost this test guards against.
    const QString wide = QStringLiteral("SELECT ") + list("f%1", 3400) + QStringLiteral(" FROM t");
    const QString aliased = QStringLiteral("SELECT ") + list("f%1 & 'x' AS a%1", 3400) + QStringLiteral(" FROM t");
    // The four take different paths: a union sorted by plain fields, a union sorted by aliases of
    // expressions, a sort by fields with their table, and aliases inside a condition and inside
    // sort expressions.
    const QString statements[] = {
        wide + QStringLiteral(" UNION SELECT ") + list("g%1", 3400) + QStringLiteral(" FROM u ORDER BY ") +
            list("f%1 DESC", 3400),
        aliased + QStringLiteral(" UNION SELECT ") + list("g%1", 3400) + QStringLiteral(" FROM u ORDER BY ") +
            list("a%1", 3400),
        wide + QStringLiteral(" ORDER BY ") + list("t.f%1", 3400),
        aliased + QStringLiteral(" WHERE a1 = 'x' ORDER BY ") + list("a%1 & f1", 3400),
    };
    for (const QString &sql : statements) {
        // The clock starts anew for each statement, so a slow one can't hide behind the others.
        // Messages show 80 characters, as the full text would flood the output.
        const auto start = jettest::threadCpuTime();
        EXPECT_NO_THROW(db::translateJetSql(sql)) << sql.left(80).toStdString();
        EXPECT_LT(jettest::threadCpuTime() - start, jettest::kTimeFactor * std::chrono::milliseconds(500))
            << sql.left(80).toStdString();
    }

    QString doubling = QStringLiteral("SELECT 1 AS a0");
    // Each alias uses the one before it twice: a1 is a0 + a0 and a2 is a1 + a1. As aliases are
    // replaced by their expressions, a40 alone would hold 2 to the power of 40 copies of a0, about
    // a million million.
    for (int i = 1; i <= 40; ++i)
        doubling += QStringLiteral(", a%1 + a%1 AS a%2").arg(i - 1).arg(i);
    const auto start = jettest::threadCpuTime();
    try {
        db::translateJetSql(doubling + QStringLiteral(" FROM t"));
        ADD_FAILURE() << "the doubling aliases were written out";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.number(), 3360);
    }
    // The refusal must also come early; writing out a large part of the text before giving up
    // would exceed this time.
    EXPECT_LT(jettest::threadCpuTime() - start, jettest::kTimeFactor * std::chrono::milliseconds(500));
}

} // namespace
