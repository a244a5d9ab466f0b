/*
 * Carries values between database fields and the program's boxes, and checks rows against their
 * table's rules before they are stored. Reading goes through RstToText and RstToNumber, which
 * replace null by Empty or 0; TextToRst goes the other way and turns empty text back into null.
 * The rules for required and empty fields are worded in RstCheckMessage, which serves both
 * RstCheck, for an open recordset, and RowCheck, prepared once for many rows given as value lists.
 * Both tell the user through tellCheck.
 */
#include "framework/RecordHelpers.h"

#include "framework/SaveTalk.h"

#include "platform/db/Database.h"
#include "platform/dberror/DbError.h"
#include "platform/sqlfunctions/Format.h"
#include "platform/sqlfunctions/Values.h"
#include "platform/db/Recordset.h"
#include "platform/numbers/Currency.h"
#include "platform/numbers/DayNumber.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/SkipFailure.h"

#include <QDateTime>
#include <QRegularExpression>

namespace framework {

// A marker type of its own makes this value distinct from null: QVariant::isNull is false for it,
// so code that means "nothing here" has to ask isNullOrEmpty.
QVariant Empty()
{
    return QVariant::fromValue(EmptyValue{});
}

bool isEmpty(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<EmptyValue>();
}

bool isNullOrEmpty(const QVariant &value)
{
    return value.isNull() || isEmpty(value);
}

namespace {

// Four decimals are written and then cut back: "12,5000" becomes "12,5", and "3,0000" first
// becomes "3," and then "3". The comma goes only after the zeros, so the zeros of a whole number
// such as "100,0000" are kept.
QString moneyText(const num::Currency &amount)
{
    QString text = amount.toString(4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// The text the program shows for a value when nobody chose a format.
QString defaultText(const QVariant &value, db::FieldType type)
{
    if (value.metaType() == QMetaType::fromType<num::Currency>())
        return moneyText(value.value<num::Currency>());
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return db::sqlfunctions::formatDate(num::toDayNumber(value.toDateTime()), u"General Date");
    case QMetaType::QDate:
        return db::sqlfunctions::formatDate(num::toDayNumber(value.toDate()), u"General Date");
    case QMetaType::Double:
    case QMetaType::Float:
        // A single such as 0.1 widens to about 0.100000001 as a double; rounding to seven digits
        // and reading it back gives 0.1 again.
        if (type == db::FieldType::Single) // seven digits, as a single-precision number prints
            return db::sqlfunctions::numberText(QString::number(value.toDouble(), 'g', 7).toDouble());
        return db::sqlfunctions::numberText(value.toDouble());
    default:
        return value.toString();
    }
}

// A plain null is not empty text here: it passes this test and is left to the check for required
// fields.
bool isTextLength0(const QVariant &value)
{
    return isEmpty(value) || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

} // namespace

// Null is tested first, so a null Boolean gives Empty and not 0. Text comes back unformatted, and
// a Boolean becomes the number 1 or 0.
QVariant RstToText(const QVariant &value, db::FieldType type)
{
    if (value.isNull())
        return Empty();
    if (type == db::FieldType::Text)
        return value;
    if (type == db::FieldType::Boolean)
        return value.toBool() ? 1 : 0;
    return defaultText(value, type);
}

QVariant RstToText(const db::Field &field)
{
    try {
        return RstToText(field.value(), field.type());
    } catch (...) {
        save::passQuestion();
        QString where;
        // Reading the names may fail for the same reason as the value did, so it is guarded; the
        // report then goes out with whatever was found.
        shell::skipFailure([&] { where = field.sourceTable() + QLatin1Char('.') + field.name(); });
        shell::ErrorReport(QStringLiteral("RstToText(") + where + QLatin1Char(')'));
        return Empty();
    }
}

QVariant TextToRst(const QVariant &value)
{
    if (isTextLength0(value))
        return QVariant();
    return value;
}

namespace {

// One line of a name without its control characters: those at its ends go, each run inside becomes
// one blank.
QString lineWithoutControls(QString line)
{
    static const QString run = QStringLiteral("[\\x{0}-\\x{1f}\\x{7f}-\\x{9f}]+");
    static const QRegularExpression atEnds(QLatin1Char('^') + run + QStringLiteral("|") + run + QLatin1Char('$'));
    static const QRegularExpression inside(run);
    // The ends have to be cleaned first, or their control characters would turn into blanks. A tab
    // is a control character too: tab, "A", two tabs, "B", tab gives "A B".
    return line.remove(atEnds).replace(inside, QStringLiteral(" "));
}

} // namespace

QString NameText(const QString &typed, NameLines lines)
{
    // "\r\n" stands first in the pattern so that it counts as one break and not two.
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|\\r|\\n"));
    QStringList kept;
    for (const QString &line : typed.split(breaks))
        kept << lineWithoutControls(line);
    // For "A\r\n\r\nB" the several-line form keeps the empty line and gives "A\n\nB"; the
    // single-line form drops it and gives "A B".
    if (lines == NameLines::Several)
        return kept.join(QLatin1Char('\n'));
    kept.removeAll(QString());
    return kept.join(QLatin1Char(' '));
}

QVariant RstToNumber(const QVariant &value)
{
    return value.isNull() ? QVariant(0) : value;
}

// A field that cannot be read gives Empty and not 0, so a caller can tell a failure from a stored
// null.
QVariant RstToNumber(const db::Field &field)
{
    try {
        return RstToNumber(field.value());
    } catch (...) {
        save::passQuestion();
        QString name;
        shell::skipFailure([&] { name = field.name(); });
        shell::ErrorReport(QStringLiteral("RstToNumber:") + name);
        return Empty();
    }
}

// Takes the next record's value, or the previous one's when the current record is the last. Of
// records A, B, C with B current, it steps to C, reads and steps back. With C current it runs past
// the end, steps back twice to B, reads and returns to C.
QVariant RstNeighbourValue(db::Recordset &recordset, const QString &fieldName)
{
    QVariant result = Empty();
    try {
        recordset.moveNext();
        if (recordset.eof()) {
            recordset.movePrevious(); // back on the last one
            recordset.movePrevious();
            if (recordset.bof())
                return result; // the only record
            result = recordset.value(fieldName);
            recordset.moveNext();
        } else {
            result = recordset.value(fieldName);
            recordset.movePrevious();
        }
    } catch (...) {
        save::passQuestion();
        // An unreadable field or a refused move leaves what was found so far.
        shell::recordSkipped(std::source_location::current(), "step failed, passed over");
    }
    return result;
}

// Only the backslash separates: "C:\a\b.txt" gives "C:\a" and "b.txt". Without one the index is
// -1, so the folder is empty and the whole path is the file name.
void PathSplit(const QString &path, QString &folder, QString &fileName)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('\\'));
    folder = slash < 0 ? QString() : path.left(slash);
    fileName = path.mid(slash + 1);
}

// The first broken rule in field order decides the message, and an empty result means that all
// fields pass. Null and Empty break the required rule, while a text of no characters is not null
// and is caught by the second rule. A null in a field that is not required passes both.
QString RstCheckMessage(const db::TableDef &table, const QList<CheckedField> &fields)
{
    for (const CheckedField &field : fields) {
        const db::FieldDef *definition = table.field(field.name);
        if (!definition)
            throw db::DbError(3265, QStringLiteral("Element nie został znaleziony w tej kolekcji."));
        // The database numbers a counter when the row is stored: a new row has none before that.
        if (definition->type == db::FieldType::Counter)
            continue;
        const QString label = (field.validationText.isEmpty() ? field.name : field.validationText).toUpper();
        if (definition->required && isNullOrEmpty(field.value))
            return QStringLiteral("Wymagane jest wprowadzenie danych do pola [") + label +
                   QStringLiteral("]. Wprowadź dane i spróbuj ponownie.");
        if (!definition->allowZeroLength && isTextLength0(field.value))
            return QStringLiteral("Pole [") + label +
                   QStringLiteral("] nie może być puste. Wprowadź dane i spróbuj ponownie.");
    }
    return {};
}

namespace {

// A default as the check sees it: a text literal by its text (so '' is the empty text), anything
// else as written, which is never empty.
QVariant defaultOf(const QString &expression)
{
    const QChar quote = QLatin1Char('\'');
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    // Doubled quotes inside become single: 'a''b' gives a'b.
    if (expression.size() >= 2 && expression.front() == quote && expression.back() == quote)
        return expression.mid(1, expression.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return expression;
}

bool tellCheck(const QString &message)
{
    if (message.isEmpty())
        return true;
    save::tell(nullptr, message, ui::Icon::Information);
    return false;
}

} // namespace

bool RstCheck(db::Database &database, db::Recordset &recordset, const QString &tableName)
{
    try {
        QList<CheckedField> fields;
        for (int i = 0; i < recordset.fieldCount(); ++i) {
            const db::Field field = recordset.field(i);
            fields.append({field.name(), field.value(), field.validationText()});
        }
        // An unknown field name makes RstCheckMessage throw; the handler below reports it and the
        // row counts as refused.
        return tellCheck(RstCheckMessage(database.tableDef(tableName), fields));
    } catch (...) {
        save::report(QStringLiteral("RstCheck"));
        return false;
    }
}

RowCheck::RowCheck(db::TableDef table, const QStringList &columns) : m_table(std::move(table))
{
    for (const db::FieldDef &field : m_table.fields) {
        // A counter is numbered on storing, and a column that is neither required nor a text that
        // may not be empty passes whatever it holds.
        if (field.type == db::FieldType::Counter || (!field.required && field.allowZeroLength))
            continue;
        // Index -1 marks a column the caller does not supply. Its fallback is the table's default
        // or, without one, a null that a required column refuses.
        Checked checked{field.name, field.validationText, field.required, field.allowZeroLength, -1, QVariant()};
        for (int i = 0; i < columns.size(); ++i)
            if (columns.at(i).compare(field.name, Qt::CaseInsensitive) == 0)
                checked.index = i;
        if (!field.defaultValue.isEmpty())
            checked.fallback = defaultOf(field.defaultValue);
        m_checked.append(checked);
    }
}

// The result refers into one of the two arguments, so both must outlive it. A row shorter than the
// column list falls back to the default as well.
const QVariant &RowCheck::valueOf(const Checked &checked, const QVariantList &values)
{
    return checked.index >= 0 && checked.index < values.size() ? values.at(checked.index) : checked.fallback;
}

bool RowCheck::passes(const QVariantList &values) const
{
    return tellCheck(refusal(values));
}

QString RowCheck::refusal(const QVariantList &values) const
{
    // Many rows, rarely a refusal: the message is only made for a row that breaks a rule.
    for (const Checked &checked : m_checked) {
        const QVariant &value = valueOf(checked, values);
        // These conditions must match those of RstCheckMessage: if only this test refused a row,
        // the message would come back empty and passes() would accept it.
        if ((checked.required && isNullOrEmpty(value)) || (!checked.allowZeroLength && isTextLength0(value))) {
            QList<CheckedField> fields;
            for (const Checked &each : m_checked)
                fields.append({each.name, valueOf(each, values), each.validationText});
            return RstCheckMessage(m_table, fields);
        }
    }
    return {};
}

} // namespace framework
