// Text the parser cannot read fails with the engine's syntax error numbers; nesting too deep for
// it is refused, never overflowed.
#include "MemoryDb.h"

#include "platform/dberror/DbError.h"

#include <gtest/gtest.h>

using sqltest::MemoryDb;

namespace {

// Pairs one statement with the error number its translation must raise, so a new malformed case is
// just a row in the table.
struct Malformed {
    const char *program;
    int number;
};

// Runs only the translator, so the tables and columns named in the cases need not exist.
TEST(Parser, MalformedTextFailsWithTheEnginesNumbers)
{
    // The number tells which part failed: an empty text or unknown first word gives 3129, while a
    // broken expression gives 3075. Left(a) lacks an argument and stays 3075, but the unknown
    // function Foo gives 3085.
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
            const QString sql = MemoryDb::translate(c.program);
            // Reached only when translation did not throw. The failure is non-fatal, so the
            // remaining cases still run, and the message shows the SQL that was produced.
            ADD_FAILURE() << c.program << " gave " << sql.toStdString();
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.number(), c.number) << c.program << ": " << e.description().toStdString();
        }
    }
}

// A stack overflow would kill the test process instead of failing one check, so both inputs must
// end in a catchable DbError. Its number is not checked.
TEST(Parser, NestingTooDeepIsRefusedNotOverflowed)
{
    // Wraps a single 1 in 5000 pairs of balanced parentheses, so depth is the only thing wrong
    // with the text.
    const QString deep = QStringLiteral("SELECT ") + QString(5000, QLatin1Char('(')) + QLatin1Char('1') +
                         QString(5000, QLatin1Char(')'));
    EXPECT_THROW(db::translateSql(deep), db::DbError);
    // Builds 5000 comparisons, a = 0 to a = 4999, joined by Or. There are no parentheses here, so
    // a limit that counted only brackets would miss it.
    QString chain = QStringLiteral("SELECT a FROM t WHERE a = 0");
    for (int i = 1; i < 5000; ++i)
        chain += QStringLiteral(" Or a = %1").arg(i);
    EXPECT_THROW(db::translateSql(chain), db::DbError);
}

} // namespace
