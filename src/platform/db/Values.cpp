/*
 * Converts values between the program's types and the few kinds SQLite stores, and maps field
 * types to their metadata names and column declarations. toStorage() picks a converter by field
 * type and raises an error naming the field when a value does not fit; parameterToStorage() has no
 * field and goes by the value's own type. fromStorage() goes the other way and is lenient:
 * unreadable content becomes Null, zero or a plain number instead of an error. Its overloads for
 * stored values and packed rows take short cuts for the common pairs and hand the rest to the
 * QVariant one. Booleans are kept as -1/0, dates as day numbers and money as a double.
 */
#include "platform/db/Values.h"

#include "platform/db/ErrorMap.h"
#include "platform/numbers/Currency.h"
#include "platform/numbers/DayNumber.h"
#include "platform/numbers/NumberVariant.h"

#include <QDateTime>
#include <QRegularExpression>

#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <stdexcept>

namespace db::detail {

namespace {

struct TypeInfo {
    FieldType type;
    const char *name;        // in the metadata
    const char *declaration; // in the table's DDL; gives SQLite's affinity
};

// The order matters to typeFromDeclaration(), which takes the first match: Long stands before
// Counter and Binary before LongBinary, and each pair shares one declaration.
constexpr TypeInfo kTypes[] = {
    {FieldType::Boolean, "Boolean", "BOOLEAN"},    {FieldType::Byte, "Byte", "TINYINT"},
    {FieldType::Integer, "Integer", "SMALLINT"},   {FieldType::Long, "Long", "INTEGER"},
    {FieldType::Counter, "Counter", "INTEGER"},    {FieldType::Currency, "Currency", "CURRENCY"},
    {FieldType::Single, "Single", "FLOAT"},        {FieldType::Double, "Double", "DOUBLE"},
    {FieldType::Date, "Date", "DATETIME"},         {FieldType::Text, "Text", "VARCHAR"},
    {FieldType::Memo, "Memo", "LONGTEXT"},         {FieldType::Binary, "Binary", "BLOB"},
    {FieldType::LongBinary, "LongBinary", "BLOB"},
};

const TypeInfo &info(FieldType type)
{
    for (const TypeInfo &t : kTypes)
        if (t.type == type)
            return t;
    // Every enumerator has its row above, so only a value outside the enum gets here; the
    // reference returned is valid even then.
    return kTypes[0];
}

bool isCurrency(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<num::Currency>();
}

bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

// A number typed either way: "1 234,5", "-0.25".
std::optional<double> parseNumber(const QString &text)
{
    QString t = text.trimmed();
    // Spaces and no-break spaces are taken as thousands separators and the comma as a decimal
    // point: "1 234,5" is read as 1234.5. With both marks, "1.234,5" turns into "1.234.5" and is
    // no number.
    t.remove(u' ');
    t.remove(QChar(0x00A0));
    t.replace(u',', u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<double> parseDate(const QString &text)
{
    const QString t = text.trimmed();
    static const char *const formats[] = {"yyyy-MM-dd HH:mm:ss",
                                          "yyyy-MM-dd HH:mm",
                                          "yyyy-MM-ddTHH:mm:ss",
                                          "yyyy-MM-dd",
                                          "dd.MM.yyyy HH:mm:ss",
                                          "dd.MM.yyyy HH:mm",
                                          "dd.MM.yyyy",
                                          "HH:mm:ss",
                                          "HH:mm"};
    // The text has to match a format as a whole, so a date with a time is not cut short by the
    // date-only entry. A time alone gives just the fraction of a day: "06:00" is 21600000 /
    // 86400000 = 0.25.
    for (const char *format : formats) {
        const QString f = QString::fromLatin1(format);
        if (f.startsWith(u'H')) {
            const QTime time = QTime::fromString(t, f);
            if (time.isValid())
                return time.msecsSinceStartOfDay() / 86400000.0;
            continue;
        }
        const QDateTime dt = QDateTime::fromString(t, f);
        if (dt.isValid())
            return num::toDayNumber(dt);
    }
    return std::nullopt;
}

// Any number a value stands for; bools as -1/0, money by its exact amount.
std::optional<double> numberOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1.0 : 0.0;
    if (isCurrency(value))
        return value.value<num::Currency>().toDouble();
    if (num::isNumber(value))
        return value.toDouble();
    if (isText(value))
        return parseNumber(value.toString());
    // Dates, times and byte arrays end here and stand for no number.
    return std::nullopt;
}

// Being noreturn, it lets a converter end in a refusal without a return value after it.
[[noreturn]] void refuse(const QString &field)
{
    raise(err::DataConversion, kSourceField, field);
}

QVariant toBooleanStorage(const QVariant &value, const QString &field)
{
    // The Polish and English words are matched in any letter case. Other text has to read as a
    // number, where all but zero is true: "2" gives -1, while "abc" and an empty text are refused.
    if (isText(value)) {
        const QString t = value.toString().trimmed().toLower();
        if (t == u"true" || t == u"prawda" || t == u"tak" || t == u"yes")
            return qlonglong(-1);
        if (t == u"false" || t == u"fałsz" || t == u"nie" || t == u"no")
            return qlonglong(0);
    }
    const auto n = numberOf(value);
    if (!n)
        refuse(field);
    return qlonglong(*n != 0 ? -1 : 0);
}

// Only the conversion to a whole number happens here. The field's range is not looked at: 300 for
// a Byte field passes and is left to the range check in the table's trigger.
QVariant toIntegerStorage(const QVariant &value, const QString &field)
{
    if (isCurrency(value)) {
        // Rounded before the division, which would otherwise just cut the decimals off. Half goes
        // to even: 2.50 gives 2 and 3.50 gives 4.
        const num::Currency units = value.value<num::Currency>().rounded(0, num::Rounding::HalfEven);
        return qlonglong(units.raw() / num::Currency::kScale);
    }
    // Whole numbers skip the way through double, which is exact only up to 2^53.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return qlonglong(value.toLongLong());
    const auto n = numberOf(value);
    // The bound lies just inside the 64-bit range, so that the cast below stays defined.
    if (!n || std::fabs(*n) > 9.0e18)
        refuse(field);
    return qlonglong(std::nearbyint(*n)); // ties to even, as the engine always converted
}

QVariant toCurrencyStorage(const QVariant &value, const QString &field)
{
    // Amounts too large for the money type surface as std::overflow_error and are reported as a
    // numeric overflow of the field, not as a failed conversion.
    try {
        if (isCurrency(value))
            return value.value<num::Currency>().toDouble();
        if (isText(value)) {
            // Text is parsed straight into an amount, not through parseNumber() and a double.
            if (const auto c = num::Currency::parse(value.toString()))
                return c->toDouble();
            refuse(field);
        }
        const auto n = numberOf(value);
        if (!n)
            refuse(field);
        return num::Currency::fromDouble(*n).toDouble();
    } catch (const std::overflow_error &) {
        raise(err::NumericOverflow, kSourceField, field);
    }
}

// A number is taken as a day number already, and a time alone becomes the fraction of a day: 18:00
// is stored as 0.75.
QVariant toDateStorage(const QVariant &value, const QString &field)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return num::toDayNumber(value.toDateTime());
    case QMetaType::QDate:
        return num::toDayNumber(value.toDate());
    case QMetaType::QTime:
        return value.toTime().msecsSinceStartOfDay() / 86400000.0;
    case QMetaType::QString:
        if (const auto d = parseDate(value.toString()))
            return *d;
        refuse(field);
    default:
        if (const auto n = numberOf(value))
            return *n;
        refuse(field);
    }
}

QString numberText(double d)
{
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 is written as
    // "0,3".
    QString text = QString::number(d, 'g', 15);
    text.replace(u'.', u',');
    return text;
}

// Gives the text form the program shows: Polish words for booleans, a decimal comma in fractions,
// year-first dates. Whole numbers are written from the integer itself, so long ones lose no digits
// to a double.
QVariant toTextStorage(const QVariant &value, const QString &field)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value;
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Prawda") : QStringLiteral("Fałsz");
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A date-time at midnight counts as a plain date and loses its time part.
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("yyyy-MM-dd"))
                                        : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    default:
        if (isCurrency(value)) {
            QString text = value.value<num::Currency>().toSqlString();
            return text.replace(u'.', u',');
        }
        if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
            return QString::number(value.toLongLong());
        if (num::isNumber(value))
            return numberText(value.toDouble());
        if (value.canConvert<QString>())
            return value.toString();
        refuse(field);
    }
}

QVariant toBinaryStorage(const QVariant &value, const QString &field)
{
    // Bytes pass through and text is stored as its UTF-8; numbers, dates and the rest are refused.
    if (value.typeId() == QMetaType::QByteArray)
        return value;
    if (isText(value))
        return value.toString().toUtf8();
    refuse(field);
}

// Gives nothing when scaling the units to the amount's raw form could leave the 64-bit range; the
// caller then takes the slower way, which can handle the overflow.
std::optional<num::Currency> wholeAmount(qlonglong units)
{
    if (std::llabs(units) < std::numeric_limits<qint64>::max() / num::Currency::kScale)
        return num::Currency::fromUnits(units);
    return std::nullopt;
}

// An amount stored with at most four decimals (as the layer stores every one),
// read without writing the double out as text first; nothing for any other.
std::optional<num::Currency> exactAmount(double value)
{
    // Below this the doubles lie closer together than 0.0001: the one decimal
    // of four places that gives `value` is then also its shortest form.
    constexpr double kLimit = 1e11;
    // Written as a negated "less than" so that NaN, for which every comparison is false, is turned
    // away too.
    if (!(std::fabs(value) < kLimit))
        return std::nullopt;
    const double units = std::round(value * num::Currency::kScale);
    // Only a value that survives the round trip is exact: 12.34 gives 123400 units and 12.34
    // again, whereas 0.12345 comes back with four decimals, differs and is left to the slower way.
    if (units / num::Currency::kScale != value)
        return std::nullopt;
    return num::Currency::fromRaw(static_cast<std::int64_t>(units));
}

// Tries the exact short cuts first, then the general conversion from a double. A text that is no
// amount reads as Null.
QVariant currencyFromStorage(const QVariant &raw)
{
    try {
        if (raw.typeId() == QMetaType::LongLong)
            if (const auto amount = wholeAmount(raw.toLongLong()))
                return QVariant::fromValue(*amount);
        if (raw.typeId() == QMetaType::Double)
            if (const auto amount = exactAmount(raw.toDouble()))
                return QVariant::fromValue(*amount);
        if (isText(raw)) {
            if (const auto c = num::Currency::parse(raw.toString()))
                return QVariant::fromValue(*c);
            return QVariant();
        }
        return QVariant::fromValue(num::Currency::fromDouble(raw.toDouble()));
    } catch (const std::overflow_error &) {
        // An amount beyond the money type is still returned, as a plain double, so reading the row
        // does not fail on it.
        return raw.toDouble();
    }
}

// Milliseconds of a monotonic clock read from the system's last tick: a read asks it for every date of
// every row, and the precise clock cost 3% of such a read where the processor's counter is slow to
// reach (a virtual machine).
qint64 coarseMilliseconds()
{
#if defined(CLOCK_MONOTONIC_COARSE)
    timespec now{};
    // Whether the coarse clock is missing or its call fails, the steady clock below takes over.
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0)
        return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
#endif
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Each local date-time built makes the C library check the time-zone file on
// disk, and a list shows the same days over and over: the ones built are
// kept, but for a second only, so that a change of the system's zone shows.
QDateTime localDateTime(double dayNumber)
{
    struct Slot {
        // NaN equals nothing, itself included, so an empty slot never matches a day asked for, not
        // even day 0.
        double dayNumber = std::numeric_limits<double>::quiet_NaN();
        QDateTime value;
    };
    constexpr int kSlotBits = 12; // the days of some years
    constexpr qint64 kLifetimeMs = 1000;
    // One table of 4096 slots per thread, so no lock is needed.
    thread_local std::array<Slot, std::size_t{1} << kSlotBits> kept;
    thread_local qint64 expiry = 0;

    const qint64 now = coarseMilliseconds();
    // The whole table is emptied at once, not slot by slot. The expiry starts at 0, so a thread's
    // first call normally comes through here as well.
    if (now >= expiry) {
        kept.fill(Slot{});
        expiry = now + kLifetimeMs;
    }
    const auto bits = std::bit_cast<std::uint64_t>(dayNumber);
    // The product's top 12 bits pick the slot, 0 to 4095. Two days may fall on the same one; the
    // comparison below notices it and the newer replaces the older.
    Slot &slot = kept[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
    if (slot.dayNumber != dayNumber)
        slot = Slot{dayNumber, num::fromDayNumber(dayNumber)};
    return slot.value;
}

QVariant dateFromStorage(const QVariant &raw)
{
    // A date kept as text is parsed with the same formats as typed input; one that matches none
    // reads as Null.
    if (isText(raw)) {
        if (const auto d = parseDate(raw.toString()))
            return localDateTime(*d);
        return QVariant();
    }
    return localDateTime(raw.toDouble());
}

} // namespace

QVariant fromStorage(const QVariant &raw, std::optional<FieldType> type)
{
    // A column without a known field type keeps the value as SQLite gave it, and Null stays Null
    // for every type.
    if (raw.isNull() || !type)
        return raw;
    switch (*type) {
    case FieldType::Boolean:
        // Anything but zero is true, not just -1; text that is no number counts as zero, so it
        // reads as false.
        return QVariant(numberOf(raw).value_or(0) != 0);
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Counter:
        if (raw.typeId() == QMetaType::LongLong)
            return QVariant(static_cast<int>(raw.toLongLong()));
        // A real or a text in a whole-number field is rounded, with unreadable text giving 0.
        return QVariant(static_cast<int>(std::nearbyint(numberOf(raw).value_or(0))));
    case FieldType::Currency:
        return currencyFromStorage(raw);
    case FieldType::Single:
        return QVariant(static_cast<float>(numberOf(raw).value_or(0)));
    case FieldType::Double:
        return QVariant(numberOf(raw).value_or(0));
    case FieldType::Date:
        return dateFromStorage(raw);
    case FieldType::Text:
    case FieldType::Memo:
        if (raw.typeId() == QMetaType::QString)
            return raw;
        return raw.typeId() == QMetaType::QByteArray ? QVariant(QString::fromUtf8(raw.toByteArray()))
                                                     : QVariant(raw.toString());
    case FieldType::Binary:
    case FieldType::LongBinary:
        return raw.typeId() == QMetaType::QByteArray ? raw : QVariant(raw.toString().toUtf8());
    }
    return raw;
}

namespace {

// Whether a stored number (whole or real) converts straight into a value of the field's type: the
// usual pairs, which a grid's every value is one of.
bool convertsStraight(bool isWhole, FieldType type)
{
    switch (type) {
    case FieldType::Boolean:
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Counter:
        return isWhole;
    case FieldType::Double:
        return !isWhole;
    case FieldType::Currency:
    case FieldType::Date:
        return true;
    default:
        return false;
    }
}

// The value of such a pair, made where it is returned: every return is of a value made there, so
// none is moved or checked again (a grid takes millions of them).
QVariant numberFromStorage(bool isWhole, qlonglong whole, double real, FieldType type)
{
    switch (type) {
    case FieldType::Boolean:
        return QVariant(whole != 0);
    case FieldType::Double:
        return QVariant(real);
    case FieldType::Currency:
        // The short cut can give nothing, for example for five decimals or a very large amount;
        // currencyFromStorage() then rounds the value or returns a plain double.
        if (const auto amount = isWhole ? wholeAmount(whole) : exactAmount(real))
            return QVariant::fromValue(*amount);
        return currencyFromStorage(isWhole ? QVariant(whole) : QVariant(real));
    case FieldType::Date:
        return QVariant(localDateTime(isWhole ? static_cast<double>(whole) : real));
    default:
        // The whole-number types share this branch; convertsStraight() lets no real through to it.
        return QVariant(static_cast<int>(whole));
    }
}

// A text moved into the value it is returned in: no copy counted up and down again. The value was
// just made and is shared with nothing, so its text is written in place with no check for sharing.
QVariant textVariant(QString &&text)
{
    // The variant has to be made from a QString first: constData() then points at a live QString
    // inside it that can be assigned to.
    QVariant value{QString()};
    *static_cast<QString *>(const_cast<void *>(value.constData())) = std::move(text);
    return value;
}

} // namespace

// A grid reads every value of every row it shows: the usual pairs of stored
// kind and field type convert straight away, any other as a QVariant.
QVariant fromStorage(const StoredValue &raw, std::optional<FieldType> type)
{
    // Null is settled before the type is looked at, so the code below deals with a real value and
    // a known type.
    if (!type || std::holds_alternative<std::monostate>(raw))
        return toVariant(raw);
    const auto *whole = std::get_if<qlonglong>(&raw);
    const auto *real = std::get_if<double>(&raw);
    // At most one of the two pointers is set; the other argument is passed as zero and is not read
    // for this pair.
    if ((whole || real) && convertsStraight(whole != nullptr, *type))
        return numberFromStorage(whole != nullptr, whole ? *whole : 0, real ? *real : 0.0, *type);
    const QString *text = std::get_if<QString>(&raw);
    // Text in a text field needs no conversion. What remains, such as a text in a date field or a
    // whole number in a Double one, takes the general way.
    return text && isTextType(*type) ? QVariant(*text) : fromStorage(toVariant(raw), type);
}

// The usual pairs of kept kind and field type convert straight from the row; a text comes from its
// UTF-8 as it is asked for.
QVariant fromStorage(const PackedRow &row, int index, std::optional<FieldType> type)
{
    const PackedRow::Kind kind = row.kind(index);
    if (kind == PackedRow::Kind::Null)
        return QVariant();
    // Text with no field type goes straight out too, since the general function would return it
    // unchanged.
    if (kind == PackedRow::Kind::Text && (!type || isTextType(*type)))
        return textVariant(QString::fromUtf8(row.bytes(index)));
    const bool isWhole = kind == PackedRow::Kind::Integer;
    if (type && (isWhole || kind == PackedRow::Kind::Real) && convertsStraight(isWhole, *type))
        return numberFromStorage(isWhole, isWhole ? row.integer(index) : 0, isWhole ? 0.0 : row.real(index), *type);
    // Mixed pairs, blobs and numbers without a field type are unpacked into a QVariant first,
    // which costs more but is the rarer case.
    return fromStorage(row.value(index), type);
}

QVariant toStorage(const QVariant &value, FieldType type, const QString &field)
{
    // Null is passed on for every type; whether the field may hold it is for the table's triggers
    // to decide.
    if (value.isNull() || !value.isValid())
        return QVariant();
    switch (type) {
    case FieldType::Boolean:
        return toBooleanStorage(value, field);
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Counter:
        return toIntegerStorage(value, field);
    case FieldType::Currency:
        return toCurrencyStorage(value, field);
    case FieldType::Single: {
        const auto n = numberOf(value);
        if (!n)
            refuse(field);
        // Cut to single precision before storing, so the file holds what a later read returns: 0.1
        // is kept as about 0.100000001490116.
        return static_cast<double>(static_cast<float>(*n));
    }
    case FieldType::Double: {
        const auto n = numberOf(value);
        if (!n)
            refuse(field);
        return *n;
    }
    case FieldType::Date:
        return toDateStorage(value, field);
    case FieldType::Text:
    case FieldType::Memo:
        return toTextStorage(value, field);
    case FieldType::Binary:
    case FieldType::LongBinary:
        return toBinaryStorage(value, field);
    }
    return value;
}

// Brings a query parameter into the form the columns store, so that comparisons match: true
// becomes -1 and a date its day number. Text is not examined, so a date passed as text stays text.
QVariant parameterToStorage(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QVariant();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return qlonglong(value.toBool() ? -1 : 0);
    case QMetaType::QDate:
        return num::toDayNumber(value.toDate());
    case QMetaType::QDateTime:
        return num::toDayNumber(value.toDateTime());
    case QMetaType::QTime:
        return value.toTime().msecsSinceStartOfDay() / 86400000.0;
    case QMetaType::QByteArray:
    case QMetaType::QString:
        return value;
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    default:
        if (isCurrency(value))
            return value.value<num::Currency>().toDouble();
        // Doubles and floats were handled above, so a number that gets here is bound as a whole
        // one.
        if (num::isNumber(value))
            return qlonglong(value.toLongLong());
        return value.toString();
    }
}

// Guesses a field type from the stored value alone. Null has no kind of its own and falls to Text
// with the rest.
FieldType typeOfStorage(const QVariant &raw)
{
    switch (raw.typeId()) {
    case QMetaType::LongLong:
        return FieldType::Long;
    case QMetaType::Double:
        return FieldType::Double;
    case QMetaType::QByteArray:
        return FieldType::LongBinary;
    default:
        return FieldType::Text;
    }
}

QString declarationOf(FieldType type, int size)
{
    const QString base = QString::fromLatin1(info(type).declaration);
    // Only Text carries its size into the declaration, for instance VARCHAR(50), or VARCHAR(255)
    // when none is given. The size of a Binary field cannot be read back from it.
    if (type == FieldType::Text)
        return base + QStringLiteral("(%1)").arg(size > 0 ? size : defaultSize(type));
    return base;
}

std::optional<FieldType> typeFromDeclaration(const QString &declaration)
{
    static const QRegularExpression sizeSuffix(QStringLiteral("\\s*\\(.*\\)\\s*$"));
    // The size is cut off and the case levelled before comparing: "varchar(50)" becomes "VARCHAR".
    const QString d = QString(declaration).remove(sizeSuffix).trimmed().toUpper();
    if (d.isEmpty())
        return std::nullopt;
    for (const TypeInfo &t : kTypes)
        if (d == QLatin1String(t.declaration))
            return t.type == FieldType::Counter ? FieldType::Long
                                                : (t.type == FieldType::Binary ? FieldType::LongBinary : t.type);
    // Declarations not written by this program are matched by a part of their name, and the first
    // hit wins: BIGINT gives Long and NVARCHAR(20) gives Text. One that matches nothing has no
    // type, and its values are then read as stored.
    if (d.contains(u"INT"))
        return FieldType::Long;
    if (d.contains(u"CHAR"))
        return FieldType::Text;
    if (d.contains(u"TEXT") || d.contains(u"CLOB"))
        return FieldType::Memo;
    if (d.contains(u"REAL") || d.contains(u"DOUB"))
        return FieldType::Double;
    if (d.contains(u"FLOA"))
        return FieldType::Single;
    if (d.contains(u"DATE") || d.contains(u"TIME"))
        return FieldType::Date;
    if (d.contains(u"BLOB") || d.contains(u"BINARY"))
        return FieldType::LongBinary;
    if (d.contains(u"BOOL"))
        return FieldType::Boolean;
    if (d.contains(u"MONEY") || d.contains(u"CURRENCY") || d.contains(u"DECIMAL") || d.contains(u"NUMERIC"))
        return FieldType::Currency;
    return std::nullopt;
}

// Used for the declared size as well as for the trigger's length check, so the two agree on a
// field without a size. Zero means that the type has no size limit.
int defaultSize(FieldType type)
{
    switch (type) {
    case FieldType::Text:
        return 255;
    case FieldType::Binary:
        return 510;
    default:
        return 0;
    }
}

QString typeName(FieldType type)
{
    return QString::fromLatin1(info(type).name);
}

// The reverse of typeName(), in any letter case. The names are distinct, so each type comes back
// as itself; a name changed in the table would no longer be recognised in metadata written before.
std::optional<FieldType> typeFromName(const QString &name)
{
    for (const TypeInfo &t : kTypes)
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return t.type;
    return std::nullopt;
}

bool isTextType(FieldType type)
{
    return type == FieldType::Text || type == FieldType::Memo;
}

// Counter is included, so a caller that must treat it apart, as the rounding fixes do, has to
// exclude it itself.
bool isIntegerType(FieldType type)
{
    return type == FieldType::Byte || type == FieldType::Integer || type == FieldType::Long ||
           type == FieldType::Counter;
}

// Covers the types stored as numbers, so Boolean, Currency and Date belong here too. The triggers
// refuse text and blobs in all of these except a counter, which they check only for change.
bool isNumericType(FieldType type)
{
    return isIntegerType(type) || type == FieldType::Boolean || type == FieldType::Currency ||
           type == FieldType::Single || type == FieldType::Double || type == FieldType::Date;
}

} // namespace db::detail
