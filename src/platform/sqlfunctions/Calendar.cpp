// Date functions over day numbers: DateValue, TimeValue, CDate, IsDate,
// DateSerial, TimeSerial, Year .. Second, Weekday, DateAdd, DateDiff, DatePart,
// Date, Now and Time. A date argument may also be a date text in the Polish
// short form; Null gives Null.
#include "platform/sqlfunctions/Call.h"
#include "platform/sqlfunctions/Dates.h"
#include "platform/sqlfunctions/Values.h"

#include <cmath>
#include <limits>

namespace db::sqlfunctions {

namespace {

void invalidCall(Call &call)
{
    call.fail(error::InvalidCall, QStringLiteral("Nieprawidłowe wywołanie procedury lub argument."));
}

void dateValue(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.resultNull();
    if (call.isNumeric(0)) {
        if (const std::optional<double> d = call.date(0))
            call.result(std::trunc(*d));
        return;
    }
    const QString text = call.text(0);
    if (const std::optional<double> d = parseDateText(text, DateOrder::DayFirst, false))
        return call.result(*d);
    call.fail(error::TypeMismatch, QStringLiteral("Niezgodność typów danych: '%1' nie jest datą.").arg(text));
}

void timeValue(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.resultNull();
    if (const std::optional<double> d = call.date(0))
        call.result(secondsOfDay(*d) / 86400.0);
}

void toDate(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.fail(error::InvalidUseOfNull, QStringLiteral("Nieprawidłowe użycie wartości Null."));
    if (const std::optional<double> d = call.date(0))
        call.result(*d);
}

void isDate(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    const bool date = call.isText(0) && parseDateText(call.text(0), DateOrder::DayFirst).has_value();
    call.resultInteger(date ? -1 : 0);
}

constexpr qint64 kSpan = 1000000;

void dateSerial(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.anyNull())
        return call.resultNull();
    const std::optional<qint64> y = call.whole(0, -kSpan, kSpan);
    const std::optional<qint64> m = y ? call.whole(1, -kSpan, kSpan) : std::nullopt;
    const std::optional<qint64> d = m ? call.whole(2, -kSpan, kSpan) : std::nullopt;
    if (!d)
        return;
    if (const std::optional<QDate> date = serialDate(*y, *m, *d))
        return call.result(dayNumber(*date));
    invalidCall(call);
}

void timeSerial(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.anyNull())
        return call.resultNull();
    const std::optional<qint64> h = call.whole(0, -kSpan, kSpan);
    const std::optional<qint64> m = h ? call.whole(1, -kSpan, kSpan) : std::nullopt;
    const std::optional<qint64> s = m ? call.whole(2, -kSpan, kSpan) : std::nullopt;
    if (s)
        call.result(static_cast<double>(*h * 3600 + *m * 60 + *s) / 86400.0);
}

enum class Part { Year, Month, Day, Hour, Minute, Second };

template <Part P>
void part(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.resultNull();
    const std::optional<double> d = call.date(0);
    if (!d)
        return;
    const QDateTime dt = dateTimeOf(*d);
    switch (P) {
    case Part::Year:
        return call.resultInteger(dt.date().year());
    case Part::Month:
        return call.resultInteger(dt.date().month());
    case Part::Day:
        return call.resultInteger(dt.date().day());
    case Part::Hour:
        return call.resultInteger(dt.time().hour());
    case Part::Minute:
        return call.resultInteger(dt.time().minute());
    case Part::Second:
        return call.resultInteger(dt.time().second());
    }
}

std::optional<int> firstDayOfWeek(Call &call, int i)
{
    if (!call.has(i) || call.isNull(i))
        return 1;
    const std::optional<qint64> d = call.whole(i, 0, 7);
    if (!d)
        return std::nullopt;
    return *d == 0 ? 1 : static_cast<int>(*d);
}

void weekdayOf(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.resultNull();
    const std::optional<double> d = call.date(0);
    const std::optional<int> first = d ? firstDayOfWeek(call, 1) : std::nullopt;
    if (first)
        call.resultInteger(weekday(dateOf(*d), *first));
}

void dateAddOf(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.anyNull())
        return call.resultNull();
    const std::optional<double> amount = call.number(1);
    const std::optional<double> d = amount ? call.date(2) : std::nullopt;
    if (!d)
        return;
    if (const std::optional<double> r = dateAdd(call.text(0), *amount, *d))
        return call.result(*r);
    invalidCall(call);
}

void dateDiffOf(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0) || call.isNull(1) || call.isNull(2))
        return call.resultNull();
    const std::optional<double> a = call.date(1);
    const std::optional<double> b = a ? call.date(2) : std::nullopt;
    const std::optional<int> first = b ? firstDayOfWeek(call, 3) : std::nullopt;
    if (!first)
        return;
    if (const std::optional<qint64> r = dateDiff(call.text(0), *a, *b, *first))
        return call.resultInteger(*r);
    invalidCall(call);
}

void datePartOf(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0) || call.isNull(1))
        return call.resultNull();
    const std::optional<double> d = call.date(1);
    const std::optional<int> first = d ? firstDayOfWeek(call, 2) : std::nullopt;
    if (!first)
        return;
    if (const std::optional<int> r = datePart(call.text(0), *d, *first))
        return call.resultInteger(*r);
    invalidCall(call);
}

// Date, Now and Time read the clock once per run of a statement: every row of
// a query sees the same moment (also across midnight), and the local time,
// whose time zone the C library checks on disk at each conversion, is not
// read again for each of a hundred thousand rows.
struct Moment {
    QDate date;
    int seconds = 0; // of the day, whole
};

// SQLite keeps auxiliary data filed under a negative key for the whole run of
// the statement and lets every call site in it find the data (its own JSON
// functions cache that way); a non-negative key would tie the data to an
// argument, which these functions have none of. A test guards the behaviour.
constexpr int kMomentKey = -0x4a4554;

Moment statementMoment(sqlite3_context *c)
{
    if (const auto *kept = static_cast<const Moment *>(sqlite3_get_auxdata(c, kMomentKey)))
        return *kept;
    const QDateTime now = localNow();
    const Moment moment{now.date(), now.time().msecsSinceStartOfDay() / 1000};
    sqlite3_set_auxdata(c, kMomentKey, new Moment(moment), [](void *p) { delete static_cast<Moment *>(p); });
    return moment;
}

void today(sqlite3_context *c, int, sqlite3_value **)
{
    sqlite3_result_double(c, dayNumber(statementMoment(c).date));
}

void now(sqlite3_context *c, int, sqlite3_value **)
{
    const Moment m = statementMoment(c);
    sqlite3_result_double(c, dayNumber(QDateTime(m.date, QTime::fromMSecsSinceStartOfDay(m.seconds * 1000), Qt::UTC)));
}

void timeNow(sqlite3_context *c, int, sqlite3_value **)
{
    sqlite3_result_double(c, statementMoment(c).seconds / 86400.0);
}

const Registration kDates[] = {
    {"jetdatevalue", 1, dateValue},   {"jettimevalue", 1, timeValue},       {"jetcdate", 1, toDate},
    {"jetisdate", 1, isDate},         {"jetdateserial", 3, dateSerial},     {"jettimeserial", 3, timeSerial},
    {"jetyear", 1, part<Part::Year>}, {"jetmonth", 1, part<Part::Month>},   {"jetday", 1, part<Part::Day>},
    {"jethour", 1, part<Part::Hour>}, {"jetminute", 1, part<Part::Minute>}, {"jetsecond", 1, part<Part::Second>},
    {"jetweekday", -1, weekdayOf},    {"jetdateadd", 3, dateAddOf},         {"jetdatediff", -1, dateDiffOf},
    {"jetdatepart", -1, datePartOf},  {"jetdate", 0, today, false},         {"jetnow", 0, now, false},
    {"jettime", 0, timeNow, false},
};

} // namespace

void registerDateFunctions(sqlite3 *connection)
{
    registerAll(connection, std::begin(kDates), std::end(kDates));
}

} // namespace db::sqlfunctions
