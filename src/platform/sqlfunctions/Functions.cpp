/*
 * Carries the engine's operators, its First and Last aggregates and its text collation into
 * SQLite, together with the conversions that the scalar functions share. A call arrives as an
 * array of SQLite values and is wrapped in a Call. The operator asks it for typed arguments,
 * computes, and hands back one result. A conversion that fails has already set the SQLite error,
 * so an empty optional means the operator must return without setting a result. The error number
 * travels inside the message text and is read back from it by jetErrorNumber().
 */
#include "platform/sqlfunctions/Functions.h"

#include "platform/sqlfunctions/Call.h"
#include "platform/sqlfunctions/Dates.h"
#include "platform/sqlfunctions/Like.h"
#include "platform/sqlfunctions/Values.h"

#include "platform/locale/PolishText.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace db {

namespace sqlfunctions {

// ---- one call ----------------------------------------------------------------

QString Call::text(int i) const
{
    // An index that has() refuses gives the same null QString as a Null value, and no error is
    // set. Callers that treat Null differently from empty text must test for it first.
    if (!has(i))
        return QString();
    sqlite3_value *v = m_argv[i];
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return numberText(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        // The pointer is fetched before the byte count because sqlite3_value_text16() may convert
        // the value, and the count must describe the converted text. Halving turns bytes into
        // UTF-16 units.
        const auto *data = static_cast<const char16_t *>(sqlite3_value_text16(v));
        return QString::fromUtf16(data, sqlite3_value_bytes16(v) / 2);
    }
    case SQLITE_BLOB:
        return QString::fromUtf8(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default:
        return QString();
    }
}

// Null and unreadable text both set an error and return nothing; text goes through parseNumber().
// An operator for which Null is a legal input has to check for it before calling this.
std::optional<double> Call::number(int i)
{
    if (isNull(i)) {
        fail(error::InvalidUseOfNull, QStringLiteral("Nieprawidłowe użycie wartości Null."));
        return std::nullopt;
    }
    if (isNumeric(i))
        return sqlite3_value_double(m_argv[i]);
    if (const std::optional<double> parsed = parseNumber(text(i)))
        return parsed;
    fail(error::TypeMismatch, QStringLiteral("Niezgodność typów danych w wyrażeniu: '%1'.").arg(text(i)));
    return std::nullopt;
}

// An integer argument is range-checked without passing through double, which keeps values above
// 2^53 exact. Other values go through number(), which has already set the error when it returns
// nothing.
std::optional<qint64> Call::whole(int i, qint64 low, qint64 high)
{
    if (isInteger(i)) {
        const qint64 v = sqlite3_value_int64(m_argv[i]);
        if (v >= low && v <= high)
            return v;
        fail(error::Overflow, QStringLiteral("Przepełnienie."));
        return std::nullopt;
    }
    const std::optional<double> n = number(i);
    if (!n)
        return std::nullopt;
    // So 2.5 becomes 2 and 3.5 becomes 4.
    const double r = std::nearbyint(*n); // ties to even
    // Written as a negated "inside" test so that NaN, for which both comparisons are false, is
    // also reported as overflow.
    if (!(r >= static_cast<double>(low) && r <= static_cast<double>(high))) {
        fail(error::Overflow, QStringLiteral("Przepełnienie."));
        return std::nullopt;
    }
    return static_cast<qint64>(r);
}

std::optional<double> Call::date(int i)
{
    if (isNull(i)) {
        fail(error::InvalidUseOfNull, QStringLiteral("Nieprawidłowe użycie wartości Null."));
        return std::nullopt;
    }
    std::optional<double> d;
    if (isNumeric(i)) {
        d = sqlite3_value_double(m_argv[i]);
    } else {
        const QString t = text(i);
        // The date reading comes first, so a text that could be either a date or a plain number is
        // taken as a date. The range check below applies to every route.
        d = parseDateText(t, DateOrder::DayFirst);
        if (!d)
            d = parseNumber(t);
        if (!d) {
            fail(error::TypeMismatch, QStringLiteral("Niezgodność typów danych: '%1' nie jest datą.").arg(t));
            return std::nullopt;
        }
    }
    if (!isDayNumber(*d)) {
        fail(error::InvalidCall, QStringLiteral("Data spoza zakresu."));
        return std::nullopt;
    }
    return d;
}

// SQLITE_TRANSIENT makes SQLite take its own copy before the call returns, so the caller may pass
// a temporary. The length is given in bytes, two for each UTF-16 unit.
void Call::result(const QString &text)
{
    sqlite3_result_text16(m_context, text.utf16(), static_cast<int>(text.size() * 2), SQLITE_TRANSIENT);
}

void Call::result(double value)
{
    sqlite3_result_double(m_context, value);
}
void Call::resultInteger(qint64 value)
{
    sqlite3_result_int64(m_context, value);
}
void Call::resultNull()
{
    sqlite3_result_null(m_context);
}

// Takes a length in UTF-16 units; a limit of 1000 bytes, for example, admits 500 of them. On false
// the "too big" error is already set and the caller just returns. Passing -1 to sqlite3_limit()
// reads the limit without changing it.
bool Call::fits(qint64 length)
{
    // The limit counts bytes; results are handed over as UTF-16.
    const qint64 limit = sqlite3_limit(sqlite3_context_db_handle(m_context), SQLITE_LIMIT_LENGTH, -1);
    if (length >= 0 && length <= limit / 2)
        return true;
    sqlite3_result_error_toobig(m_context);
    return false;
}

// Gives the result the type of argument i: an integer argument with value 5.0 returns integer 5,
// while 2.5 or a non-integer argument returns a real. The 9.0e18 bound keeps the cast inside
// qint64, whose maximum is about 9.22e18.
void Call::resultLike(int i, double value)
{
    if (isInteger(i) && std::fabs(value) < 9.0e18 && value == std::trunc(value))
        resultInteger(static_cast<qint64>(value));
    else
        result(value);
}

// The "[number] text" form is what jetErrorNumber() parses, so the two must change together.
void Call::fail(int number, const QString &text)
{
    const QByteArray message = QStringLiteral("[%1] %2").arg(number).arg(text).toUtf8();
    sqlite3_result_error(m_context, message.constData(), static_cast<int>(message.size()));
}

// The end pointer is exclusive. The deterministic flag lets SQLite reuse a result for equal
// arguments, so an entry may carry it only if its function depends on nothing else.
void registerAll(sqlite3 *connection, const Registration *begin, const Registration *end)
{
    for (const Registration *r = begin; r != end; ++r)
        sqlite3_create_function_v2(connection, r->name, r->argc,
                                   SQLITE_UTF8 | (r->deterministic ? SQLITE_DETERMINISTIC : 0), nullptr, r->function,
                                   nullptr, nullptr, nullptr);
}

namespace {

// ---- operators -----------------------------------------------------------------

// "&": Null reads as empty text; the result is Null only when every part is.
void concatenate(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    QStringList parts;
    qint64 length = 0;
    for (int i = 0; i < n; ++i) {
        if (call.isNull(i))
            continue;
        // The length is tested after each part, before the join allocates the whole text. With
        // 'ab', Null and 3 the parts are "ab" and "3", giving "ab3".
        parts << call.text(i);
        length += parts.last().size();
        if (!call.fits(length))
            return;
    }
    if (parts.isEmpty())
        call.resultNull();
    else
        call.result(parts.join(QString()));
}

// "+": two texts join, anything else adds as numbers; Null gives Null.
void plus(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.anyNull())
        return call.resultNull();
    if (call.isText(0) && call.isText(1)) {
        const QString a = call.text(0), b = call.text(1);
        if (call.fits(a.size() + b.size()))
            call.result(a + b);
        return;
    }
    if (call.isInteger(0) && call.isInteger(1)) {
        qint64 sum = 0;
        // A sum that does not fit qint64 falls through to the addition in double:
        // 9223372036854775807 + 1 yields a real of about 9.22e18, not an error.
        if (!__builtin_add_overflow(sqlite3_value_int64(v[0]), sqlite3_value_int64(v[1]), &sum))
            return call.resultInteger(sum);
    }
    const std::optional<double> a = call.number(0);
    // The second argument is converted only if the first succeeded, so the error reported is that
    // of the first bad operand.
    const std::optional<double> b = a ? call.number(1) : std::nullopt;
    if (a && b)
        call.result(*a + *b);
}

// An integer argument equal to the lowest qint64 is refused as overflow, because dividing it by -1
// has no qint64 result.
constexpr qint64 kWholeMin = std::numeric_limits<qint64>::min() + 1;
constexpr qint64 kWholeMax = std::numeric_limits<qint64>::max();

// "\" and Mod round both sides to whole numbers first.
template <bool Remainder>
void wholeDivision(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.anyNull())
        return call.resultNull();
    const std::optional<qint64> a = call.whole(0, kWholeMin, kWholeMax);
    const std::optional<qint64> b = a ? call.whole(1, kWholeMin, kWholeMax) : std::nullopt;
    if (!a || !b)
        return;
    // Tested after rounding, so a divisor of 0.4 counts as zero too.
    if (*b == 0)
        return call.fail(error::DivisionByZero, QStringLiteral("Dzielenie przez zero."));
    // Division cuts toward zero and the remainder takes the sign of the dividend: -7 and 2 give -3
    // and -1. With 5.5 and 1.5 the operands round to 6 and 2, so the quotient is 3.
    call.resultInteger(Remainder ? *a % *b : *a / *b);
}

void power(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.anyNull())
        return call.resultNull();
    const std::optional<double> a = call.number(0);
    const std::optional<double> b = a ? call.number(1) : std::nullopt;
    if (!a || !b)
        return;
    const double r = std::pow(*a, *b);
    // Catches a negative base with a fractional exponent (NaN), zero to a negative power, and
    // results too large for a double.
    if (std::isnan(r) || std::isinf(r))
        return call.fail(error::InvalidCall, QStringLiteral("Nieprawidłowe wywołanie procedury lub argument."));
    call.result(r);
}

void like(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.anyNull())
        return call.resultNull();
    const QString text = call.text(0);
    if (const auto *cached = static_cast<const std::shared_ptr<const LikePattern> *>(sqlite3_get_auxdata(c, 1)))
        return call.resultInteger((*cached)->matches(text) ? 1 : 0);
    // The compiled pattern is kept while the pattern argument stays the same: by the statement while
    // it runs, and by the thread for the next run (a find asks one row at a time, each run anew).
    thread_local std::shared_ptr<const LikePattern> last;
    const QString patternText = call.text(1);
    std::shared_ptr<const LikePattern> pattern =
        last && last->text() == patternText ? last : std::make_shared<const LikePattern>(patternText);
    if (!pattern->valid())
        return call.fail(error::InvalidPattern, QStringLiteral("Nieprawidłowy ciąg wzorca."));
    // Reached only with a valid pattern, so an invalid one is never kept.
    last = pattern;
    call.resultInteger(pattern->matches(text) ? 1 : 0);
    // Attached last, since SQLite may discard the data at once. The heap-allocated shared_ptr is
    // an owner of its own, so the deleter drops one reference and the thread's copy stays usable.
    sqlite3_set_auxdata(c, 1, new std::shared_ptr<const LikePattern>(pattern),
                        [](void *p) { delete static_cast<std::shared_ptr<const LikePattern> *>(p); });
}

// ---- First and Last ---------------------------------------------------------------

struct Kept {
    // An owned duplicate, as the values passed to a step do not outlive it.
    sqlite3_value *value;
    // Set from the first row on, even if that row holds Null, so First returns the first row's
    // value and not the first non-Null one.
    bool seen;
};

template <bool KeepLast>
void keepStep(sqlite3_context *c, int, sqlite3_value **v)
{
    // SQLite zeroes this memory on the first step of a group, so value starts null and seen false.
    // Freeing a null value does nothing.
    auto *kept = static_cast<Kept *>(sqlite3_aggregate_context(c, sizeof(Kept)));
    if (!kept || (kept->seen && !KeepLast))
        return;
    sqlite3_value_free(kept->value);
    kept->value = sqlite3_value_dup(v[0]);
    kept->seen = true;
}

void keepFinal(sqlite3_context *c)
{
    // Size 0 asks for the existing state without creating it, so a group with no rows has none and
    // yields Null. The result is copied before the duplicate is freed.
    auto *kept = static_cast<Kept *>(sqlite3_aggregate_context(c, 0));
    if (!kept || !kept->value) {
        sqlite3_result_null(c);
        return;
    }
    sqlite3_result_value(c, kept->value);
    sqlite3_value_free(kept->value);
    kept->value = nullptr;
}

// Texts are kept in UTF-8: compared as they are, SQLite need not convert them.
int comparePolishUtf8(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    return loc::comparePolishUtf8(std::string_view(static_cast<const char *>(a), static_cast<std::size_t>(lengthA)),
                                  std::string_view(static_cast<const char *>(b), static_cast<std::size_t>(lengthB)));
}

const Registration kOperators[] = {
    {"jetcat", -1, concatenate},        {"jetplus", 2, plus}, {"jetintdiv", 2, wholeDivision<false>},
    {"jetmod", 2, wholeDivision<true>}, {"jetpow", 2, power}, {"jetlike", 2, like},
};

} // namespace

} // namespace sqlfunctions

void registerJetFunctions(sqlite3 *connection)
{
    using namespace sqlfunctions;
    // Functions and collations belong to one connection, so this must run on each connection
    // before its SQL uses them or touches a column declared with the collation.
    registerAll(connection, std::begin(kOperators), std::end(kOperators));
    registerTextFunctions(connection);
    registerNumberFunctions(connection);
    registerDateFunctions(connection);
    sqlite3_create_function_v2(connection, "jetfirst", 1, SQLITE_UTF8, nullptr, nullptr, keepStep<false>, keepFinal,
                               nullptr);
    sqlite3_create_function_v2(connection, "jetlast", 1, SQLITE_UTF8, nullptr, nullptr, keepStep<true>, keepFinal,
                               nullptr);
    sqlite3_create_collation_v2(connection, kTextCollation, SQLITE_UTF8, nullptr, comparePolishUtf8, nullptr);
}

// "[11] text" gives 11. A null message, one without a leading bracket, or one where the digits are
// not followed directly by "]" gives 0.
int jetErrorNumber(const char *sqliteMessage)
{
    if (!sqliteMessage || sqliteMessage[0] != '[')
        return 0;
    char *end = nullptr;
    const long number = std::strtol(sqliteMessage + 1, &end, 10);
    return end && *end == ']' ? static_cast<int>(number) : 0;
}

} // namespace db
