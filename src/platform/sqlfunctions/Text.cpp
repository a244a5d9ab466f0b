// Text functions: Left, Right, Mid, Len, Trim, UCase, InStr, Replace, Chr, Asc,
// Str, CStr, Format and the like. A Null text gives Null; a count that is Null
// or out of range is an error, as in the engine.
#include "platform/sqlfunctions/Call.h"
#include "platform/sqlfunctions/Dates.h"
#include "platform/sqlfunctions/Format.h"
#include "platform/sqlfunctions/Values.h"

#include "platform/locale/PolishText.h"

#include <limits>

namespace db::sqlfunctions {

namespace {

void invalidCall(Call &call)
{
    call.fail(error::InvalidCall, QStringLiteral("Nieprawidłowe wywołanie procedury lub argument."));
}

// Reads a count or position that must be at least low. whole is asked with a very wide range so
// that a value such as -1 still arrives here and ends as an invalid call. When nothing comes back,
// callers return at once without setting a result of their own.
std::optional<qint64> count(Call &call, int i, qint64 low = 0)
{
    const std::optional<qint64> n =
        call.whole(i, std::numeric_limits<qint64>::min() / 2, std::numeric_limits<qint64>::max() / 2);
    if (n && *n < low) {
        invalidCall(call);
        return std::nullopt;
    }
    return n;
}

void left(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.resultNull();
    // The count is capped before the cast, which could otherwise change it where qsizetype is
    // narrower than 64 bits. A count beyond the text gives the whole text: Left("abc", 10) is
    // "abc".
    if (const std::optional<qint64> k = count(call, 1))
        call.result(
            call.text(0).left(static_cast<qsizetype>(std::min<qint64>(*k, std::numeric_limits<qsizetype>::max()))));
}

void right(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.resultNull();
    // Capped as in left; a count of 0 gives an empty text.
    if (const std::optional<qint64> k = count(call, 1))
        call.result(
            call.text(0).right(static_cast<qsizetype>(std::min<qint64>(*k, std::numeric_limits<qsizetype>::max()))));
}

void mid(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.resultNull();
    // Positions start at 1, so a start of 0 or less is an invalid call.
    const std::optional<qint64> start = count(call, 1, 1);
    if (!start)
        return;
    const QString text = call.text(0);
    // Without a length the rest of the text is taken. The full size may reach past the end when
    // start is above 1, but QString::mid stops at the end.
    qint64 length = text.size();
    if (call.has(2) && !call.isNull(2)) {
        const std::optional<qint64> k = count(call, 2);
        if (!k)
            return;
        length = std::min<qint64>(*k, text.size());
    }
    // A start beyond the end is no error and gives an empty text. After this test start - 1 also
    // fits a qsizetype. Mid("abcdef", 3, 2) then takes two characters from offset 2, "cd".
    if (*start > text.size())
        return call.result(QString());
    call.result(text.mid(static_cast<qsizetype>(*start - 1), static_cast<qsizetype>(length)));
}

void len(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.resultNull();
    // The size is in UTF-16 units, so a character outside the basic plane counts as two.
    call.resultInteger(call.text(0).size());
}

// Only the plain space is removed; tabs and no-break spaces stay. Both loops compare from with to
// before they index, so a text of nothing but spaces ends with from equal to to and gives an empty
// result.
template <bool Leading, bool Trailing>
void trim(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.resultNull();
    const QString text = call.text(0);
    qsizetype from = 0, to = text.size();
    while (Leading && from < to && text[from] == QLatin1Char(' '))
        ++from;
    while (Trailing && to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    call.result(text.mid(from, to - from));
}

template <bool Upper>
void letterCase(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.resultNull();
    // Qt's conversion does not depend on the locale and may change the length: "ß" becomes "SS".
    call.result(Upper ? call.text(0).toUpper() : call.text(0).toLower());
}

void space(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    // fits is asked before the string is built, so a refused length allocates nothing.
    if (const std::optional<qint64> k = count(call, 0); k && call.fits(*k))
        call.result(QString(static_cast<qsizetype>(*k), QLatin1Char(' ')));
}

// The count comes first and the fill second, which is why the Null test looks at argument 1.
void string(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(1))
        return call.resultNull();
    const std::optional<qint64> k = count(call, 0);
    if (!k || !call.fits(*k))
        return;
    QChar fill;
    // A number is taken as a character code from 0 to 255, so 65 fills with "A". A text supplies
    // only its first character, and an empty one has none to give.
    if (call.isNumeric(1)) {
        const std::optional<qint64> code = call.whole(1, 0, 255);
        if (!code)
            return;
        fill = charOfCode(static_cast<int>(*code));
    } else {
        const QString text = call.text(1);
        if (text.isEmpty())
            return invalidCall(call);
        fill = text.front();
    }
    call.result(QString(static_cast<qsizetype>(*k), fill));
}

// InStr([start,] text, sought[, compare]): 1-based, 0 when not found; the
// comparison ignores letter case unless compare is 0 (binary).
void instr(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    // With three or more arguments the first one is the start and the texts move up by one, so a
    // compare mode can be given only together with a start.
    const int first = n >= 3 ? 1 : 0;
    if (call.isNull(first) || call.isNull(first + 1))
        return call.resultNull();
    qint64 start = 1;
    if (first == 1) {
        const std::optional<qint64> s = count(call, 0, 1);
        if (!s)
            return;
        start = *s;
    }
    Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive;
    // Mode 0 is the binary comparison; 1 and 2 are treated alike here.
    if (n == 4 && !call.isNull(3)) {
        const std::optional<qint64> mode = call.whole(3, 0, 2);
        if (!mode)
            return;
        sensitivity = *mode == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
    }
    QString text = call.text(first), sought = call.text(first + 1);
    // A start past the end finds nothing, even for an empty sought text, and an empty text always
    // gives 0. The test also keeps the cast of start below in range.
    if (start > text.size())
        return call.resultInteger(0);
    if (sensitivity == Qt::CaseInsensitive) {
        // Folded character by character, so positions stay those of the text.
        for (QChar &ch : text)
            ch = loc::foldChar(ch);
        for (QChar &ch : sought)
            ch = loc::foldChar(ch);
    }
    // indexOf counts from 0 and gives -1 for no match, so adding 1 produces both the 1-based
    // position and the 0 for not found: "ma" in "Ala ma" is at index 4 and gives 5.
    call.resultInteger(text.indexOf(sought, static_cast<qsizetype>(start - 1)) + 1);
}

// Replace(text, find, with[, start[, count[, compare]]]): the result begins at
// start; count -1 replaces every occurrence.
void replace(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.resultNull();
    if (call.isNull(1) || call.isNull(2))
        return call.fail(error::InvalidUseOfNull, QStringLiteral("Nieprawidłowe użycie wartości Null."));
    qint64 start = 1, limit = -1;
    // Unlike InStr, Replace distinguishes letter case unless a compare mode of 1 or 2 is given.
    Qt::CaseSensitivity sensitivity = Qt::CaseSensitive;
    if (n >= 4 && !call.isNull(3)) {
        const std::optional<qint64> s = count(call, 3, 1);
        if (!s)
            return;
        start = *s;
    }
    if (n >= 5 && !call.isNull(4)) {
        // The lower bound is -1 because that value stands for no limit; anything smaller is an
        // invalid call.
        const std::optional<qint64> k = count(call, 4, -1);
        if (!k)
            return;
        limit = *k;
    }
    if (n >= 6 && !call.isNull(5)) {
        const std::optional<qint64> mode = call.whole(5, 0, 2);
        if (!mode)
            return;
        sensitivity = *mode == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
    }
    const QString whole = call.text(0);
    const QString text = start > whole.size() ? QString() : whole.mid(static_cast<qsizetype>(start - 1));
    const QString find = call.text(1), with = call.text(2);
    // This test must stay ahead of the counting: an empty find matches without moving forward, so
    // the loop below would never end when there is no limit.
    if (find.isEmpty() || limit == 0)
        return call.result(text);
    // The occurrences are counted first: the result's length is known before
    // any of it is built.
    const auto next = [&](qsizetype from) { return text.indexOf(find, from, sensitivity); };
    qint64 occurrences = 0;
    // Each search resumes after the whole match, so overlapping matches are not counted: "aaa"
    // holds "aa" once.
    for (qsizetype at = next(0); at >= 0 && (limit < 0 || occurrences < limit); at = next(at + find.size()))
        ++occurrences;
    // Each replacement changes the length by the difference of the two texts, which may be
    // negative. Replacing "-" by "+++" in "a-b-c" gives 5 + 2 * (3 - 1) = 9.
    const qint64 length = text.size() + occurrences * (with.size() - find.size());
    if (!call.fits(length))
        return;
    QString out;
    out.reserve(static_cast<qsizetype>(length));
    qsizetype from = 0;
    // Repeats the searches of the counting loop on the same unchanged texts, so next finds a match
    // on each pass and at needs no test for -1. Both loops must keep advancing in the same way.
    for (qint64 done = 0; done < occurrences; ++done) {
        const qsizetype at = next(from);
        out += QStringView(text).mid(from, at - from);
        out += with;
        from = at + find.size();
    }
    // Adds what follows the last replacement, or the whole text when nothing was found.
    out += QStringView(text).mid(from);
    call.result(out);
}

template <bool Wide>
void chr(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    // The wide form also accepts the negative codes of a signed 16-bit integer; the narrow one
    // takes a single byte.
    const std::optional<qint64> code = call.whole(0, Wide ? -32768 : 0, Wide ? 65535 : 255);
    if (!code)
        return;
    // A negative code is moved up by 65536 to its unsigned equal, so -1 becomes 65535.
    if (Wide)
        return call.result(QString(QChar(static_cast<char16_t>(*code < 0 ? *code + 65536 : *code))));
    call.result(QString(charOfCode(static_cast<int>(*code))));
}

template <bool Wide>
void asc(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.fail(error::InvalidUseOfNull, QStringLiteral("Nieprawidłowe użycie wartości Null."));
    const QString text = call.text(0);
    if (text.isEmpty())
        return invalidCall(call);
    // Only the first character counts. The wide form gives its UTF-16 unit as an unsigned number;
    // the other looks up its Windows-1250 code and gives 63 when there is none.
    call.resultInteger(Wide ? text.front().unicode() : codeOfChar(text.front()));
}

// Str: "." before decimals and a leading blank for a number that is not negative.
void str(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.resultNull();
    const std::optional<double> value = call.number(0);
    if (!value)
        return;
    // An integer is written from its 64-bit value, since numberText keeps only 15 significant
    // digits and would cut longer ones.
    const QString digits =
        call.isInteger(0) ? QString::number(sqlite3_value_int64(v[0])) : numberText(*value, QLatin1Char('.'));
    // The blank stands where a minus sign would: 5 gives " 5" and -5 gives "-5".
    call.result(*value >= 0 ? QLatin1Char(' ') + digits : digits);
}

void cstr(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.resultNull();
    call.result(call.text(0));
}

// Format(value[, format[, first day of week]]); a value the format cannot read
// comes back as its text.
void format(sqlite3_context *c, int n, sqlite3_value **v)
{
    Call call(c, n, v);
    if (call.isNull(0))
        return call.resultNull();
    // A Null pattern is treated as an empty one.
    const QString pattern = call.isNull(1) ? QString() : call.text(1);
    // The pattern, not the value, decides whether the value is read as a number, a date or a text.
    const std::optional<FormatInput> input = formatInput(pattern);
    if (!input)
        return call.result(call.text(0));
    int firstDay = 1;
    if (n >= 3 && !call.isNull(2)) {
        const std::optional<qint64> d = call.whole(2, 0, 7);
        if (!d)
            return;
        // 0 is accepted and treated as 1, the default.
        firstDay = *d == 0 ? 1 : static_cast<int>(*d);
    }
    // A stored number serves the number and date branches as it is. Only other values are parsed,
    // each branch with its own reader, which is why number stays empty until then.
    std::optional<double> number;
    if (call.isNumeric(0))
        number = sqlite3_value_double(v[0]);
    switch (*input) {
    case FormatInput::Number:
        if (!number)
            number = parseNumber(call.text(0));
        return call.result(number ? formatNumber(*number, pattern) : call.text(0));
    case FormatInput::Date:
        if (!number)
            number = parseDateText(call.text(0), DateOrder::DayFirst);
        // formatDate is reached only with a value that isDayNumber accepts; anything else comes
        // back as its text.
        return call.result(number && isDayNumber(*number) ? formatDate(*number, pattern, firstDay) : call.text(0));
    case FormatInput::Text:
        return call.result(formatText(call.text(0), pattern));
    }
}

// The functions with optional arguments are registered with -1 and check for them themselves.
// Variants such as Trim, LTrim and RTrim are instances of one template.
const Registration kText[] = {
    {"jetleft", 2, left},
    {"jetright", 2, right},
    {"jetmid", -1, mid},
    {"jetlen", 1, len},
    {"jettrim", 1, trim<true, true>},
    {"jetltrim", 1, trim<true, false>},
    {"jetrtrim", 1, trim<false, true>},
    {"jetucase", 1, letterCase<true>},
    {"jetlcase", 1, letterCase<false>},
    {"jetspace", 1, space},
    {"jetstring", 2, string},
    {"jetinstr", -1, instr},
    {"jetreplace", -1, replace},
    {"jetchr", 1, chr<false>},
    {"jetchrw", 1, chr<true>},
    {"jetasc", 1, asc<false>},
    {"jetascw", 1, asc<true>},
    {"jetstr", 1, str},
    {"jetcstr", 1, cstr},
    {"jetformat", -1, format},
};

} // namespace

void registerTextFunctions(sqlite3 *connection)
{
    registerAll(connection, std::begin(kText), std::end(kText));
}

} // namespace db::sqlfunctions
