/*
 * Turns parameter rows with their values into the condition, order and description of a report,
 * and cuts finished statements into select, condition and order. RepWhereBuild walks the rows
 * once, sending values through literal and sort functions that throw FailedRow when a value cannot
 * be written; its catch ends the walk there. The three cutting functions share wordsOf, which
 * finds the statement's own WHERE and ORDER from the lexer's tokens, so they agree on where the
 * parts begin.
 */
#include "reports/ReportConditions.h"

#include "framework/RecordHelpers.h"
#include "platform/db/Database.h"
#include "platform/sqlfunctions/Dates.h"
#include "platform/sqlfunctions/Values.h"
#include "platform/sqldialect/Lexer.h"
#include "platform/numbers/Currency.h"
#include "platform/numbers/NumberVariant.h"
#include "registers/Numbering.h"
#include "reports/RecordText.h"

#include <QRegularExpression>

#include <optional>

namespace reports {

namespace {

// A row whose value cannot become part of the statement.
struct FailedRow {};

// A Currency value gives its own SQL text and does not pass through a double here. Other numbers,
// and text that reads as one, are written with a point as decimal sign.
QString numberLiteral(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<num::Currency>())
        return value.value<num::Currency>().toSqlString();
    std::optional<double> number;
    if (num::isNumber(value))
        number = value.toDouble();
    else if (value.typeId() == QMetaType::QString)
        number = db::sqlfunctions::parseNumber(value.toString());
    if (!number)
        throw FailedRow{};
    return db::sqlfunctions::numberText(*number, QLatin1Char('.'));
}

// The date the row shows, in the short form DateValue reads; the shown text may come from the
// settings, so it is parsed and written anew, never passed on.
QString dateLiteral(const RepParamRow &row)
{
    // The shown text wins over Value, which counts only when the text is blank. The day is read
    // first, so 03.04.2024 is 3 April.
    QDate date;
    if (!row.Text.trimmed().isEmpty()) {
        const auto day =
            db::sqlfunctions::parseDateText(row.Text.trimmed(), db::sqlfunctions::DateOrder::DayFirst, false);
        if (day)
            date = db::sqlfunctions::dateOf(*day);
    } else {
        date = row.Value.toDate();
    }
    if (!date.isValid())
        throw FailedRow{};
    return QStringLiteral("DateValue('") + date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("')");
}

QString documentKeyExpression(const QString &table)
{
    // Year 2024, month 3 and number 17 give "20240300017". The fixed widths let text comparison
    // follow year, month and number, so < and > work on the key too.
    return QStringLiteral("Cstr(tablica.Rok) & Right('0' & Cstr(tablica.Miesiac),2) & "
                          "Right('00000' & Cstr(val(tablica.Numer)),5)")
        .replace(QLatin1String("tablica"), table);
}

// The term of a "WHERE" row; nothing for a row that compares nothing (an option type, a document
// that does not exist).
std::optional<QString> term(RepParamRow &row, const DocumentKeyLookup &lookup)
{
    const QString head = row.SqlField + QLatin1Char(' ') + row.Operator + QLatin1Char(' ');
    if (isWord(row.DataType, "NUMBER"))
        return head + numberLiteral(row.Value);
    if (isWord(row.DataType, "TEXT"))
        return head + db::textLiteral(row.Value.toString());
    if (isWord(row.DataType, "DATE"))
        return head + dateLiteral(row);
    if (isWord(row.DataType, "NUMDOK")) {
        // The comparison is with the computed key, so the term is put together anew below; `head`
        // still holds the row's former SqlField.
        row.SqlField = documentKeyExpression(row.KeyTable);
        QString key;
        if (!lookup(row.KeyTable, row.RegisterTable, row.KeyValue, row.Value, key))
            return std::nullopt;
        return row.SqlField + QLatin1Char(' ') + row.Operator + QLatin1Char(' ') + db::textLiteral(key);
    }
    return std::nullopt;
}

QString sortColumns(const QVariant &value)
{
    // Accepts "3" or "1,2"; a blank after the comma or a column name fails the row.
    static const QRegularExpression positions(QStringLiteral("^[0-9]+(,[0-9]+)*$"));
    const QString text = value.toString();
    if (!positions.match(text).hasMatch())
        throw FailedRow{};
    return text;
}

QString sortDirection(const QVariant &value)
{
    const QString text = value.toString();
    if (text != QLatin1String("ASC") && text != QLatin1String("DESC"))
        throw FailedRow{};
    return text;
}

} // namespace

RepWhere RepWhereBuild(RepParamList &rows, const DocumentKeyLookup &lookup)
{
    const DocumentKeyLookup documentKey = lookup ? lookup : DocumentKeyLookup(&registers::DokumentKlucz);
    RepWhere built;
    for (int position = 1; position < rows.size(); ++position) {
        RepParamRow &row = rows[position];
        if (row.Operator.isEmpty())
            row.Operator = QStringLiteral("=");
        if (framework::isNullOrEmpty(row.Value))
            continue;
        try {
            if (isWord(row.Clause, "WHERE")) {
                if (const std::optional<QString> made = term(row, documentKey)) {
                    built.condition += *made + QStringLiteral(" And ");
                    built.description += row.Caption + QLatin1Char(' ') + row.Operator + QLatin1Char(' ') + row.Text +
                                         QStringLiteral("; ");
                }
            } else if (isWord(row.Clause, "ORDER")) {
                built.order = QStringLiteral("ORDER BY ") + sortColumns(row.Value);
            } else if (isWord(row.Clause, "SORT")) {
                const QString direction = sortDirection(row.Value);
                // The sequence of rows matters: a SORT row with no ORDER row before it changes
                // nothing. With columns "1,2" and DESC the clause is "ORDER BY 1,2 DESC", where
                // DESC applies to column 2 only.
                if (!built.order.isEmpty())
                    built.order += QLatin1Char(' ') + direction;
            }
        } catch (...) {
            built.condition.clear();
            built.description = QStringLiteral("błąd parametru: ") + row.Caption;
            return built;
        }
    }
    if (!built.condition.isEmpty()) {
        // Each term added " And ", five characters; taking off four leaves "a = 1 " with its
        // blank.
        built.condition.chop(4);
        built.description.chop(2);
    }
    return built;
}

namespace {

struct Words {
    int where = -1;    // start of the first WHERE
    int whereEnd = -1; // just after it
    int order = -1;    // start of the first ORDER (after the WHERE, when there is one)
};

// The first WHERE and ORDER of the statement's own level: never inside a literal, a bracketed name or
// parentheses (a subquery's).
Words wordsOf(const QString &sql)
{
    Words found;
    int depth = 0;
    for (const db::sqldialect::Token &token : db::sqldialect::tokenize(sql)) {
        if (token.isSymbol("("))
            ++depth;
        else if (token.isSymbol(")"))
            depth = qMax(0, depth - 1);
        if (depth > 0 || token.kind != db::sqldialect::Tok::Word)
            continue;
        // A WHERE after the ORDER is not counted, so when both are set the WHERE comes first. In a
        // UNION the first WHERE counts, and the later ones stay inside the text behind it.
        if (token.text == QLatin1String("WHERE") && found.where < 0 && found.order < 0) {
            found.where = token.pos;
            found.whereEnd = token.pos + int(token.text.size());
        } else if (token.text == QLatin1String("ORDER") && found.order < 0) {
            found.order = token.pos;
        }
    }
    return found;
}

} // namespace

QString SqlWhereGet(const QString &sql)
{
    try {
        const Words words = wordsOf(sql);
        if (words.where < 0)
            return {};
        // In "SELECT a FROM t WHERE b = 1 ORDER BY a" the WHERE ends at 21 and ORDER starts at 28,
        // which leaves " b = 1 ". Without an ORDER its -1 is below the WHERE position, and the
        // text runs to the end.
        const int end = words.order > words.where ? words.order : int(sql.size());
        const QString between = sql.mid(words.whereEnd, end - words.whereEnd);
        return between.isEmpty() ? QString() : QStringLiteral("WHERE ") + between;
    } catch (...) {
        return {};
    }
}

QString SqlOrderGet(const QString &sql)
{
    try {
        const Words words = wordsOf(sql);
        return words.order < 0 ? QString() : sql.mid(words.order);
    } catch (...) {
        return {};
    }
}

QString SqlSelectGet(const QString &sql)
{
    try {
        const Words words = wordsOf(sql);
        // The blank before WHERE stays with the select, so another condition can be joined to it
        // directly.
        const int end = words.where >= 0 ? words.where : words.order >= 0 ? words.order : int(sql.size());
        return sql.left(end);
    } catch (...) {
        return {};
    }
}

} // namespace reports
