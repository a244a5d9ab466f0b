// Number functions and conversions: Val, Int, Fix, Abs, Sgn, Round, CLng, CInt,
// CByte, CDbl, CSng, CCur, CBool, IsNumeric. Null in gives Null out, except
// where the engine calls it an invalid use of Null (the conversions).
#include "platform/sqlfunctions/Call.h"
#include "platform/sqlfunctions/Values.h"

#include <cmath>
#include <limits>

namespace db::sqlfunctions {

namespace {

// Val reads a stored number directly and gives any other non-Null value to leadingNumber, so text
// without digits ends as 0 and not as an error: "12abc" gives 12.
void val(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.resultNull();
    if (call.isNumeric(0))
        return call.result(sqlite3_value_double(v[0]));
    call.result(leadingNumber(call.text(0)));
}

// Op is a template argument so that each instance is a plain function with the signature the table
// below stores. When number yields nothing, no result is set here.
template <double (*Op)(double)>
void unary(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.resultNull();
    if (const std::optional<double> x = call.number(0))
        call.resultLike(0, Op(*x));
}

// NaN fails both comparisons and so gives 0.
double sign(double x)
{
    return x > 0 ? 1 : (x < 0 ? -1 : 0);
}
double absolute(double x)
{
    return std::fabs(x);
}
// Rounds towards minus infinity, so Int(-2.5) is -3, while truncOf makes Fix(-2.5) -2.
double floorOf(double x)
{
    return std::floor(x);
}
double truncOf(double x)
{
    return std::trunc(x);
}

// Round(x[, decimals]) rounds a tie to the even digit.
void round(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.resultNull();
    int decimals = 0;
    // The count of arguments is tested first because round is registered without a fixed count. An
    // omitted or Null second argument leaves 0 decimals.
    if (n >= 2 && !call.isNull(1)) {
        // The upper bound of 15 matches roundDecimal, which returns its value unrounded for more
        // places.
        const std::optional<qint64> d = call.whole(1, 0, 15);
        if (!d)
            return call.fail(error::InvalidCall, QStringLiteral("Nieprawidłowe wywołanie procedury lub argument."));
        decimals = static_cast<int>(*d);
    }
    // A whole number has nothing to round. It is handed back as a 64-bit integer because a double
    // cannot hold every integer above 2^53.
    if (call.isInteger(0))
        return call.resultInteger(sqlite3_value_int64(v[0]));
    if (const std::optional<double> x = call.number(0))
        call.result(roundDecimal(*x, decimals, Tie::ToEven));
}

// Low and High are the limits of the target type, checked by whole. Unlike the functions above, a
// conversion answers Null with an error.
template <qint64 Low, qint64 High>
void toWhole(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.fail(error::InvalidUseOfNull, QStringLiteral("Nieprawidłowe użycie wartości Null."));
    if (const std::optional<qint64> x = call.whole(0, Low, High))
        call.resultInteger(*x);
}

template <int Kind> // 0 double, 1 single, 2 currency
void toDecimal(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.fail(error::InvalidUseOfNull, QStringLiteral("Nieprawidłowe użycie wartości Null."));
    const std::optional<double> x = call.number(0);
    if (!x)
        return;
    // The trip through float drops what a single cannot hold: 0.1 comes back as about
    // 0.10000000149.
    if (Kind == 1)
        return call.result(static_cast<double>(static_cast<float>(*x)));
    // Currency keeps four decimals, and a tie goes to the even digit: 1.00005 gives 1 and 1.00015
    // gives 1.0002.
    if (Kind == 2)
        return call.result(roundDecimal(*x, 4, Tie::ToEven));
    call.result(*x);
}

// The words for true and false are tried first, in English and Polish; any other text must then
// convert as a number. True is -1, not 1.
void toBoolean(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.fail(error::InvalidUseOfNull, QStringLiteral("Nieprawidłowe użycie wartości Null."));
    if (call.isText(0)) {
        const QString t = call.text(0).trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("Prawda"), Qt::CaseInsensitive) == 0)
            return call.resultInteger(-1);
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
            t.compare(QString::fromUtf16(u"Fałsz"), Qt::CaseInsensitive) == 0)
            return call.resultInteger(0);
    }
    if (const std::optional<double> x = call.number(0))
        call.resultInteger(*x != 0 ? -1 : 0);
}

void isNumeric(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    // parseNumber must consume the whole text, so "12" counts as numeric and "12abc" does not,
    // although Val reads 12 from both.
    const bool numeric = call.isNumeric(0) || (call.isText(0) && parseNumber(call.text(0)).has_value());
    call.resultInteger(numeric ? -1 : 0);
}

constexpr qint64 kLongMin = std::numeric_limits<qint32>::min();
constexpr qint64 kLongMax = std::numeric_limits<qint32>::max();

// A count of -1 lets SQLite pass any number of arguments, so such a function has to look at n
// itself.
const Registration kNumbers[] = {
    {"jetval", 1, val},
    {"jetint", 1, unary<floorOf>},
    {"jetfix", 1, unary<truncOf>},
    {"jetabs", 1, unary<absolute>},
    {"jetsgn", 1, unary<sign>},
    {"jetround", -1, round},
    {"jetclng", 1, toWhole<kLongMin, kLongMax>},
    {"jetcint", 1, toWhole<-32768, 32767>},
    {"jetcbyte", 1, toWhole<0, 255>},
    {"jetcdbl", 1, toDecimal<0>},
    {"jetcsng", 1, toDecimal<1>},
    {"jetccur", 1, toDecimal<2>},
    {"jetcbool", 1, toBoolean},
    {"jetisnumeric", 1, isNumeric},
};

} // namespace

void registerNumberFunctions(sqlite3 *connection)
{
    registerAll(connection, std::begin(kNumbers), std::end(kNumbers));
}

} // namespace db::sqlfunctions
