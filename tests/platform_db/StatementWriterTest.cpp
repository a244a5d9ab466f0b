// The SQLite a statement of the program's dialect is written as: operators, literals, booleans,
// names and statement forms as the engine reads them, and the values they give there.
#include "MemoryDb.h"

#include "platform/dberror/DbError.h"

#include <gtest/gtest.h>

using sqltest::MemoryDb;

namespace {

// Pairs a statement in the program's dialect with the SQLite text expected for it. The comparison
// covers the whole string, so spacing, keyword case, quoting and generated column names all count.
struct Written {
    const char *program;
    // Names beginning with jet, such as jetcat or jetlike, are not SQLite built-ins, so a text
    // that uses them runs only on a connection where those functions are registered.
    const char *sqlite;
};

// Compares texts only. The translation is called without a database object, so tables such as t
// and u need not exist.
TEST(StatementWriter, WritesTheSqliteForm)
{
    // An unnamed computed column is called Expr plus 1000 plus its zero-based position, so a third
    // column becomes Expr1002. Comparisons are negated in a select list, because SQLite's true is
    // 1 and the engine's is -1; in WHERE they stay as they are. An alias used by a later column is
    // written out, because SQLite does not let a select list refer to its own aliases. TOP 10
    // PERCENT rounds up: for 11 rows (11 * 10 + 99) / 100 gives 2. GROUP BY 1 becomes '1', since
    // SQLite would read a bare 1 as the first column.
    const Written cases[] = {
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
        // The lowest, highest, sum and count of a list need none of its order; what else reads the
        // rows in turn keeps it.
        {"SELECT Min(a), Max(a) + 1, Count(*) FROM (SELECT a FROM t ORDER BY b)",
         "SELECT min(a) AS Expr1000, jetplus(max(a), 1) AS Expr1001, count(*) AS Expr1002 FROM (SELECT a FROM t)"},
        {"SELECT First(a) FROM (SELECT a FROM t ORDER BY b)",
         "SELECT jetfirst(a) AS Expr1000 FROM (SELECT a FROM t ORDER BY b)"},
        {"SELECT a, Max(b) FROM (SELECT a, b FROM t ORDER BY b)",
         "SELECT a, max(b) AS Expr1001 FROM (SELECT a, b FROM t ORDER BY b)"},
        {"SELECT Max(a) FROM (SELECT TOP 3 a FROM t ORDER BY b)",
         "SELECT max(a) AS Expr1000 FROM (SELECT a FROM t ORDER BY b LIMIT 3)"},
        {"SELECT Max(a) FROM (SELECT a FROM t ORDER BY b) GROUP BY a",
         "SELECT max(a) AS Expr1000 FROM (SELECT a FROM t ORDER BY b) GROUP BY a"},
    };
    for (const Written &c : cases) {
        QString actual;
        // A refused statement is reported with its error number and description and the loop goes
        // on, so one run shows the failures of the whole table. An exception of another type is
        // not caught here and ends the test.
        try {
            actual = MemoryDb::translate(c.program);
        } catch (const db::DbError &e) {
            ADD_FAILURE() << c.program << " threw " << e.number() << " " << e.description().toStdString();
            // Without this the empty text would be compared as well and the same case would be
            // reported twice.
            continue;
        }
        // The program's statement is added to the message, because the loop gives the failing row
        // no other label.
        EXPECT_EQ(actual.toStdString(), std::string(c.sqlite)) << c.program;
    }
}

// Pairs an expression with the text of the value it must give once it is translated and run.
struct Evaluation {
    const char *expression;
    // A null is spelled NULL, which keeps it apart from the empty text that Nz(Null) gives.
    // Numbers show a decimal point, as in 3.5, but a number joined to text takes a decimal comma,
    // so 1.5 & '' gives 1,5.
    const char *value;
};

// Complements the comparison of texts above: here the translated expression is really evaluated,
// so a well-formed text with the wrong meaning fails.
TEST(StatementWriter, OperatorsAndLiteralsBehaveAsInTheEngine)
{
    // One database serves the whole list; the expressions read no table, so no case depends on
    // another.
    MemoryDb db;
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
    // A wrong value is recorded and the loop goes on, but an exception from the evaluation is not
    // caught here and leaves the remaining expressions untried.
    for (const Evaluation &c : cases)
        EXPECT_EQ(db.value(QString::fromUtf8(c.expression)).toStdString(), std::string(c.value)) << c.expression;
}

} // namespace
