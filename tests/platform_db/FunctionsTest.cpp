// The engine functions registered on SQLite: results as the program's SQL
// expects them in the Polish locale, Like with Polish letters, the Polish
// collation, First and Last, and errors that carry the engine's numbers.
#include "MemoryDb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

using sqltest::MemoryDb;
using sqltest::Rows;

namespace {

// Both members point at string literals in UTF-8, so a Case owns nothing. A Null result is
// expected as the text NULL, which makes it distinct from the empty text that Mid('abc', 5) gives.
struct Case {
    const char *expression; // in the engine's dialect
    const char *value;      // as sqltest::MemoryDb::value gives it
};

// One database serves the whole list, and each expression is evaluated by itself, so the order of
// the cases carries no meaning.
void expectValues(const std::vector<Case> &cases)
{
    MemoryDb db;
    for (const Case &c : cases) {
        // The try stands inside the loop so that an expression that throws is reported as one
        // failure and the cases after it still run.
        try {
            // Both sides are compared as std::string because GoogleTest prints that type readably;
            // toStdString gives UTF-8, the encoding of the expected literals.
            EXPECT_EQ(db.value(QString::fromUtf8(c.expression)).toStdString(), std::string(c.value)) << c.expression;
        } catch (const std::exception &e) {
            ADD_FAILURE() << c.expression << ": " << e.what();
        }
    }
}

// Text comparison ignores case unless the last argument of InStr is 0: in 'abcABC' a search for
// 'C' stops at 3 by default and at 6 with 0. A start position given to Replace also cuts the
// result: 'a-b-c' from position 3 is 'b-c', which becomes "bc".
TEST(Functions, Text)
{
    // Chr and Asc use the Windows-1250 code page while ChrW and AscW use Unicode, hence 185 for ą
    // but 322 for ł. Str writes a decimal point and keeps a blank for the plus sign; CStr writes
    // the comma of the locale.
    expectValues({
        {"Left('Łódź', 2)", "Łó"},
        {"Right('abc', 5)", "abc"},
        {"Right('0' & 5 & '.' & 2024, 7)", "05.2024"},
        {"Mid('abcdef', 2, 3)", "bcd"},
        {"Mid('abc', 2)", "bc"},
        {"Mid('abc', 5)", ""},
        {"Left(Null, 2)", "NULL"},
        {"Len('Łódź')", "4"},
        {"Len(123)", "3"},
        {"Len(Null)", "NULL"},
        {"Trim('  a b  ')", "a b"},
        {"LTrim('  a ')", "a "},
        {"RTrim('  a ')", "  a"},
        {"UCase('łódź')", "ŁÓDŹ"},
        {"LCase('ŻÓŁW')", "żółw"},
        {"InStr('abcABC', 'C')", "3"},
        {"InStr(4, 'abcABC', 'c')", "6"},
        {"InStr(1, 'abcABC', 'c', 0)", "3"},
        {"InStr(1, 'abcABC', 'C', 0)", "6"},
        {"InStr('abc', 'x')", "0"},
        {"InStr(Null, 'a')", "NULL"},
        {"Replace('a-b-c', '-', '+')", "a+b+c"},
        {"Replace('a-b-c', '-', '', 3)", "bc"},
        {"Replace('aAa', 'a', 'x', 1, 1)", "xAa"},
        {"Chr(9)", "\t"},
        {"Chr(185) & Chr(163) & Chr(140)", "ąŁŚ"},
        {"Asc('ą')", "185"},
        {"Asc('A')", "65"},
        {"ChrW(322)", "ł"},
        {"AscW('ł')", "322"},
        {"Space(3)", "   "},
        {"String(3, '*')", "***"},
        {"String(2, 65)", "AA"},
        {"Str(5)", " 5"},
        {"Str(-2.5)", "-2.5"},
        {"CStr(2.5)", "2,5"},
        {"CStr(1E+20)", "1E+20"},
        {"CStr(0.00001)", "1E-05"},
        {"CStr(0.1 + 0.2)", "0,3"},
        {"CStr(Null)", "NULL"},
    });
}

TEST(Functions, Numbers)
{
    // Val skips blanks and knows only the point, so '1,5' stops at 1, while CDbl reads the comma.
    // Int goes down and Fix goes towards zero, which differs only below zero: -3 against -2 for
    // -2.5.
    expectValues({
        {"Val('12/2024')", "12"},
        {"Val(' 1 2.5abc')", "12.5"},
        {"Val('-3e2')", "-300"},
        {"Val('&H1F')", "31"},
        {"Val('abc')", "0"},
        {"Val('1,5')", "1"},
        {"Val('FV/12')", "0"},
        {"Val(Null)", "NULL"},
        {"Int(-2.5)", "-3"},
        {"Fix(-2.5)", "-2"},
        {"Int(7)", "7"},
        {"Abs(-3)", "3"},
        {"Sgn(-0.5)", "-1"},
        {"Round(2.5)", "2"},
        {"Round(3.5)", "4"},
        {"Round(-1.5)", "-2"},
        {"Round(2.675, 2)", "2.68"},
        {"Round(0.125, 2)", "0.12"},
        {"Round(1.005, 2)", "1"},
        {"CLng(2.5)", "2"},
        {"CLng(3.5)", "4"},
        {"CInt('12')", "12"},
        {"CCur(1.23456)", "1.2346"},
        {"CCur(0.00005)", "0"},
        {"CDbl('1,5')", "1.5"},
        {"CBool(5)", "-1"},
        {"CSng(0.1)", "0.100000001490116"},
        {"IsNumeric('1,5')", "-1"},
        {"IsNumeric('x')", "0"},
    });
}

// Dates are day numbers, 45657 being 31 December 2024. Parts out of range roll over: month 13
// gives 45658, and day 0 of March gives 45351, 29 February. DateAdd instead stops at the end of a
// shorter month. DateDiff counts boundaries crossed, so 23:59 to 00:01 is one hour.
TEST(Functions, Dates)
{
    // DateValue of a literal is folded by the translator; "& ''" makes the
    // function itself run.
    expectValues({
        {"DateValue('31.12.2024' & '')", "45657"},
        {"DateValue('5.1.24' & '')", "45296"},
        {"DateValue('2024-12-31 10:30' & '')", "45657"},
        {"DateValue(45657.75)", "45657"},
        {"CDate('31.12.2024 12:00')", "45657.5"},
        {"TimeValue('18:00' & '')", "0.75"},
        {"Year(45657)", "2024"},
        {"Month(#12/31/2024#)", "12"},
        {"Day('31.12.2024')", "31"},
        {"Hour(0.75)", "18"},
        {"Minute(#10:45#)", "45"},
        {"Weekday(#5/31/2024#)", "6"},
        {"Weekday(#5/31/2024#, 2)", "5"},
        {"DateSerial(2024, 13, 1)", "45658"},
        {"DateSerial(2024, 3, 0)", "45351"},
        {"DateAdd('m', 1, #1/31/2024#)", "45351"},
        {"DateAdd('d', -1, #1/1/2024#)", "45291"},
        {"DateAdd('yyyy', 1, #2/29/2024#)", "45716"},
        {"DateDiff('d', #1/1/2024#, #3/1/2024#)", "60"},
        {"DateDiff('m', #1/31/2024#, #2/1/2024#)", "1"},
        {"DateDiff('yyyy', #12/31/2023#, #1/1/2024#)", "1"},
        {"DateDiff('h', #1/1/2024 23:59#, #1/2/2024 00:01#)", "1"},
        {"DatePart('q', #5/31/2024#)", "2"},
        {"DatePart('y', #2/1/2024#)", "32"},
        {"TimeSerial(12, 30, 0)", "0.520833333333333"},
        {"Year(Null)", "NULL"},
        {"Int(Now()) = Date()", "-1"},
    });
}

// Date(), Now() and Time() read the clock once per run of a statement: every row
// sees one moment even when midnight passes during the query, and the next run
// sees the new day. A test pins the clock.
TEST(Functions, ClockIsReadOncePerRunOfAStatement)
{
    // Being static, the counter can be used by the lambda below without a capture. It also
    // outlives the test body, so it is set back to 0 for a repeated run in the same process.
    static int reads = 0;
    reads = 0;
    // Each reading moves the clock by one second: the first gives 23:59:59 and the second gives
    // midnight of the next day. A second reading within one statement would therefore show up as
    // another date.
    db::setLocalClock([] { return QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)).addSecs(reads++); });
    // The destructor removes the pinned clock also when a query throws, so that later tests don't
    // run on it.
    struct Unpin {
        ~Unpin() { db::setLocalClock(nullptr); }
    } unpin;
    MemoryDb db;
    db.exec("CREATE TABLE n (i INTEGER)");
    // Fifty rows go in, and DISTINCT folds them into one only if every row got the same four
    // values.
    db.exec(
        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 50) INSERT INTO n SELECT i FROM c");
    const char *sql = "SELECT DISTINCT Date(), Now(), Time(), Int(Now()) = Date() FROM n";
    // 23:59:59 is 86399 / 86400 of a day, which gives the fraction .999988425925926.
    EXPECT_EQ(db.run(sql), (Rows{{"45657", "45657.9999884259", "0.999988425925926", "-1"}}));
    EXPECT_EQ(db.run(sql), (Rows{{"45658", "45658", "0", "-1"}}));
    EXPECT_EQ(db.value("DateValue('1.2' & '')"), "45689"); // the pinned clock's year: 1 February 2025
}

// A day number is a wall-clock time without a zone: the hour that a clock change
// of the system's zone skips still exists in the data.
TEST(Functions, TimesSkippedByAClockChangeStayIntact)
{
    // A null QByteArray means that TZ was not set at all, which differs from an empty value; the
    // restoring code below relies on this.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Warsaw");
    // The C library takes over a changed TZ when tzset is called, so the call is needed here and
    // again after the old value is back.
    tzset();
    // In Warsaw the clock went from 02:00 to 03:00 on 31 March 2024, day 45382. The last expected
    // text lives in a temporary QByteArray that lasts until the end of this call; moving the list
    // into a variable would leave its pointer dangling.
    expectValues({
        {"Hour(#3/31/2024 02:30#)", "2"},
        {"Format(#3/31/2024 02:30#, 'dd.mm.yyyy hh:nn')", "31.03.2024 02:30"},
        {"DateAdd('h', 1, #3/31/2024 01:30#)", QByteArray::number(45382 + 2.5 / 24, 'g', 15).constData()},
    });
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

// Format rounds halves away from zero, so 2.5 with '0' gives 3 where Round gives 2. Sections split
// by semicolons serve positive, negative and zero values in that order.
TEST(Functions, Format)
{
    // Thousands are parted by a no-break space, U+00A0. In date patterns the slash stands for the
    // locale's separator, a dot, and mm after hh means minutes. A number beyond the dates, such as
    // 1E+300, comes back as a number.
    expectValues({
        {"Format(1234.5, '#,##0.00')", "1\u00a0234,50"},
        {"Format(1234.5, 'Currency')", "1\u00a0234,50 zł"},
        {"Format(-1234.5, 'Standard')", "-1\u00a0234,50"},
        {"Format(0.5, '0%')", "50%"},
        {"Format(-3.456, '0.0')", "-3,5"},
        {"Format(2.5, '0')", "3"},
        {"Format(5, '0.##')", "5,"},
        {"Format(0, '0.00;(0.00);\"zero\"')", "zero"},
        {"Format(-5, '0;(0)')", "(5)"},
        {"Format(1234567, '0.00E+00')", "1,23E+06"},
        {"Format('5', '00')", "05"},
        {"Format(12.5)", "12,5"},
        {"Format(Null, '0')", "NULL"},
        {"Format(#12/31/2024#, 'dd.mm.yyyy')", "31.12.2024"},
        {"Format(#12/31/2024#, 'yyyy-mm')", "2024-12"},
        {"Format(#12/31/2024#, 'dd/mm/yy')", "31.12.24"},
        {"Format(#5/3/2024 14:05:09#, 'hh:nn:ss')", "14:05:09"},
        {"Format(#5/3/2024 14:05:09#, 'hh:mm')", "14:05"},
        {"Format(#5/3/2024 14:05#, 'h:mm AM/PM')", "2:05 PM"},
        {"Format(#5/3/2024#, 'dddd, d mmmm yyyy')", "piątek, 3 maj 2024"},
        {"Format(#5/3/2024#, 'Long Date')", "3 maja 2024"},
        {"Format(#5/3/2024#, 'Short Date')", "03.05.2024"},
        {"Format(45657.5, 'General Date')", "31.12.2024 12:00:00"},
        {"Format('31.12.2024', 'yyyy')", "2024"},
        {"Format('abc', '>')", "ABC"},
        {"Format('abc', '@@@@@')", "  abc"},
        {"Format(1E+300, 'yyyy')", "1E+300"},
    });
}

TEST(Functions, LikeMatchesPolishLettersWithoutCase)
{
    struct LikeCase {
        const char *text;
        const char *pattern;
        bool matches;
    };
    // Brackets make a wildcard literal, as in a[*]b, and an empty pair matches nothing at all, so
    // a[]b fits 'ab'. A range follows the Polish alphabet, which puts ą between a and c, yet ź and
    // ż stay different letters.
    const LikeCase cases[] = {
        {"Łódź", "ł*", true},      {"łódź", "ŁÓDŹ", true},     {"abc", "a?c", true},
        {"FV/12", "*[0-9]", true}, {"FV/1a", "*[0-9]", false}, {"x5", "x#", true},
        {"xa", "x#", false},       {"ą", "[a-c]", true},       {"d", "[a-c]", false},
        {"b", "[!a-c]", false},    {"a*b", "a[*]b", true},     {"a[b", "a[[]b", true},
        {"", "*", true},           {"abc", "", false},         {"aXbXc", "*x*x*", true},
        {"aXb", "*x*x*", false},   {"ab-c", "ab[-]c", true},   {"Ab", "[A-Z]b", true},
        {"Źródło", "[ż]*", false}, {"ab", "a[]b", true},
    };
    MemoryDb db;
    for (const LikeCase &c : cases) {
        // The texts are put between apostrophes as they are, so a case must not contain one.
        // Passing both to a single arg call keeps a percent sign in the first from being taken for
        // a marker.
        const QString expression =
            QStringLiteral("'%1' Like '%2'").arg(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern));
        EXPECT_EQ(db.value(expression), c.matches ? "-1" : "0") << expression.toStdString();
    }
    EXPECT_EQ(db.value("Null Like 'a*'"), "NULL");

    // Two patterns in one statement, row after row, and a pattern taken from each row: each row is
    // matched against its own patterns, whatever was matched before.
    db.exec("CREATE TABLE w (s TEXT, p TEXT)");
    db.exec("INSERT INTO w VALUES ('ab', 'a*'), ('ab', '*c'), ('cb', 'c?'), ('cb', '*b'), ('ab', 'x*')");
    // Ordering by rowid returns the rows as inserted, so they line up with the expected list: the
    // third, 'cb', fails 'a*' but fits '*b' and its own 'c?'.
    const Rows rows = db.run("SELECT s Like 'a*', s Like '*b', s Like p FROM w ORDER BY rowid");
    const Rows expected = {
        {"-1", "-1", "-1"}, {"-1", "-1", "0"}, {"0", "-1", "-1"}, {"0", "-1", "-1"}, {"-1", "-1", "0"}};
    EXPECT_EQ(rows, expected);
}

TEST(Functions, CollationSortsAndComparesInPolishWithoutCase)
{
    MemoryDb db;
    // The collation belongs to the column, so the sorting, the equality and the less-than below
    // use it without naming it.
    db.exec("CREATE TABLE w (s TEXT COLLATE PL)");
    db.exec("INSERT INTO w VALUES ('zebra'), ('Żaba'), ('źdźbło'), ('Łódź'), ('lody'), ('ćma'), ('Cyrk'), ('abc'),"
            " ('ąb'), ('Ab')");
    EXPECT_EQ(db.run("SELECT s FROM w ORDER BY s"),
              (Rows{{"Ab"}, {"abc"}, {"ąb"}, {"Cyrk"}, {"ćma"}, {"lody"}, {"Łódź"}, {"zebra"}, {"źdźbło"}, {"Żaba"}}));
    EXPECT_EQ(db.run("SELECT s FROM w WHERE s = 'ŁÓDŹ'"), (Rows{{"Łódź"}}));
    // The three are abc, ąb and Ab; 'Cyrk' is longer than 'c' with the same first letter and so
    // sorts after it.
    EXPECT_EQ(db.run("SELECT count(*) FROM w WHERE s < 'c'"), (Rows{{"3"}}));
}

TEST(Functions, FirstAndLastKeepTheRowsInOrder)
{
    MemoryDb db;
    db.exec("CREATE TABLE r (g INTEGER, v TEXT COLLATE PL)");
    db.exec("INSERT INTO r VALUES (1, NULL), (1, 'b'), (1, 'c'), (2, 'x')");
    // First returns the value of the first row even when it is Null, instead of skipping to 'b'.
    EXPECT_EQ(db.run("SELECT g, First(v), Last(v) FROM r GROUP BY g ORDER BY g"),
              (Rows{{"1", "NULL", "c"}, {"2", "x", "x"}}));
    // Without GROUP BY an aggregate query gives one row even for no input, so the function must
    // produce a result without having seen any value.
    EXPECT_EQ(db.run("SELECT First(v) FROM r WHERE g = 3"), (Rows{{"NULL"}}));
}

TEST(Functions, ErrorsCarryTheEnginesNumbers)
{
    struct ErrorCase {
        const char *expression;
        int number;
    };
    const ErrorCase cases[] = {
        {"DateValue('abc' & '')", 3464},
        {"'abc' + 1", 3464},
        {"CInt(40000)", 6},
        {"1 \\ 0", 11},
        {"5 Mod 0", 11},
        {"Left('a', -1)", 5},
        {"CLng(Null)", 94},
        {"DateSerial(9999, 12, 32)", 5},
        {"Chr(300)", 6},
        {"Asc('')", 5},
        {"Year(1E+300)", 5},
        {"DateAdd('d', 1, 2958465)", 5},
        {"'a[b' Like '[a*'", 93},
    };
    MemoryDb db;
    for (const ErrorCase &c : cases) {
        try {
            db.value(QString::fromUtf8(c.expression));
            ADD_FAILURE() << c.expression << " gave no error";
        } catch (const std::runtime_error &) {
            // The number travels inside SQLite's message text. The handle keeps only its latest
            // error, so it must be read before another statement runs on it.
            EXPECT_EQ(db::jetErrorNumber(sqlite3_errmsg(db.handle())), c.number)
                << c.expression << ": " << sqlite3_errmsg(db.handle());
        }
    }
    // A message from SQLite itself carries no engine number and gives 0.
    EXPECT_EQ(db::jetErrorNumber("no such table: x"), 0);
}

// Texts that grow stop at the engine's limit on texts with its own error, and
// are measured before they are built: a hostile expression fails at once.
TEST(Functions, GrowingTextsStopAtTheEnginesLimit)
{
    MemoryDb db;
    // True means SQLITE_TOOBIG alone; a success and a failure for another reason both give false.
    const auto tooBig = [&](const char *expression) {
        try {
            db.value(QString::fromUtf8(expression));
            return false;
        } catch (const std::runtime_error &) {
            return sqlite3_errcode(db.handle()) == SQLITE_TOOBIG;
        }
    };
    const auto start = sqltest::threadCpuTime();
    // This would be 1,000,000 times 10,000 characters. In the next case the inner Replace yields a
    // million characters and only the outer one, at a thousand million, passes the limit.
    EXPECT_TRUE(tooBig("Replace(String(1000000, 'a'), 'a', String(10000, 'b'))"));
    EXPECT_TRUE(tooBig("Replace(Replace(String(10000, 'a'), 'a', String(100, 'a')), 'a', String(1000, 'a'))"));
    EXPECT_TRUE(tooBig("Space(2000000000)"));
    EXPECT_TRUE(tooBig("String(2000000000, 'x')"));
    EXPECT_LT(sqltest::threadCpuTime() - start, sqltest::kTimeFactor * std::chrono::seconds(1));

    sqlite3_limit(db.handle(), SQLITE_LIMIT_LENGTH, 1000); // bytes: 500 characters
    struct Case {
        const char *expression;
        bool fits;
    };
    // The pairs sit on both sides of 500 characters: 250 times 'bb' is exactly 500, 251 times is
    // 502. With a count of 50, 350 letters stay and 50 become 'bbb', again 500. The number 1
    // between two halves makes 501.
    const Case cases[] = {
        {"Space(500)", true},
        {"Space(501)", false},
        {"String(501, 'x')", false},
        {"Replace(String(250, 'a'), 'a', 'bb')", true},
        {"Replace(String(251, 'a'), 'a', 'bb')", false},
        {"Replace(String(400, 'a'), 'a', 'bbb', 1, 50)", true},
        {"String(250, 'a') & String(250, 'b')", true},
        {"String(250, 'a') & 1 & String(250, 'b')", false},
        {"Nz(String(300, 'a')) + String(300, 'b')", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tooBig(c.expression), !c.fits) << c.expression;
}

} // namespace
