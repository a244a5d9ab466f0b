/*
 * Keeps named filters in the registry and turns their conditions into SQL text for a register
 * window. Each filter is a key below its section, with one numbered subkey per condition.
 * WartoscZapis brings what the user entered into stored form, FilterSave writes and verifies it,
 * and FilterRead brings it back in order. UtworzFiltr then matches every condition against the
 * window's FilterColumns and rebuilds it, so stored text is not pasted into the query unexamined.
 * One condition that does not pass leaves the whole filter without SQL.
 */
#include "framework/SavedFilters.h"

#include "platform/controls/DataGrid.h"
#include "platform/db/Database.h"
#include "platform/sqlfunctions/Dates.h"
#include "platform/registry/Registry.h"
#include "shell/Settings.h"
#include "shell/WindowProtocol.h"

#include <QRegularExpression>

#include <algorithm>

namespace framework {

namespace {

// Separates registry key levels, which is why FilterNameProblem refuses it in a filter's name.
const QChar Separator = QLatin1Char('\\');

QString filterKey(const QString &section, const QString &name)
{
    return FilterSectionKey(section) + Separator + name;
}

// The value names of a condition key, in the order they are written.
const QString Kolumna = QStringLiteral("Kolumna");
const QString OperatorPor = QStringLiteral("Operator porownania");
// Written next to the SQL operator as its description; FilterRead does not read it back, so the
// operator under OperatorPor is the one that counts.
const QString OperatorOp = QStringLiteral("Operator opisowy");
const QString Wartosc = QStringLiteral("Wartosc");
const QString Pole = QStringLiteral("Pole");
const QString OperatorLog = QStringLiteral("Operator logiczny");

bool writeCondition(const QString &path, const FilterCondition &condition)
{
    // The result of the creation is not looked at: whether the key can be opened on the next line
    // decides.
    reg::RegKeyCreate(path);
    const std::optional<reg::OpenKey> key = reg::openKey(path);
    if (!key)
        return false;
    const QList<QPair<QString, QString>> values{
        {Kolumna, condition.Kolumna},
        {OperatorPor, condition.OperatorPorownania},
        {OperatorOp, OperatorOpis(condition.OperatorPorownania)},
        {Wartosc, condition.Wartosc},
        {Pole, condition.Pole},
        {OperatorLog, condition.OperatorLogiczny},
    };
    // Stops at the first value that cannot be written, so a false result can leave the key partly
    // filled; FilterSave then restores the former state.
    return std::all_of(values.begin(), values.end(), [&](const QPair<QString, QString> &value) {
        return reg::RegValueSet(*key, value.first, reg::REG_SZ, value.second) == reg::StatusOk;
    });
}

// Writes conditions 1..n into the filter's key and removes every other key below it.
bool writeConditions(const QString &path, const QList<FilterCondition> &conditions)
{
    // The new conditions are written before the surplus is removed. Saving three conditions over
    // five rewrites keys 1 to 3 and then deletes 4 and 5, which would otherwise be read back as
    // part of the filter.
    reg::RegKeyCreate(path);
    QStringList wanted;
    for (int i = 0; i < conditions.size(); ++i) {
        wanted << QString::number(i + 1);
        if (!writeCondition(path + Separator + wanted.last(), conditions[i]))
            return false;
    }
    QStringList present;
    reg::RegSubKeysList(path, present);
    for (const QString &name : present)
        if (!wanted.contains(name) && !reg::RegKeyTreeDelete(path, name))
            return false;
    // With an empty list no condition has been written that would prove the key is there, so it is
    // looked up.
    return reg::RegKeyExists(path);
}

// ---- Building the SQL ---------------------------------------------------------------------------

struct Checked {
    // Each piece in the form that goes into the SQL: field and operator in the spelling of the
    // window's column and of the operator list, value as WartoscLiteral gives it.
    QString field;
    QString op;
    QString value;
    QString logical;
};

// Accepts only an operator offered for this kind of value and returns the list's own spelling, so
// a stored " like " becomes LIKE for text and is refused for a number. takesValue and OperatorOpis
// compare exactly and depend on that spelling.
std::optional<QString> matchOperator(ValueKind kind, const QString &stored)
{
    for (const auto &[op, text] : OperatoryPorownania(kind))
        if (op.compare(stored.trimmed(), Qt::CaseInsensitive) == 0)
            return op;
    return std::nullopt;
}

// The word the stored text names, in its own spelling; letter case of the stored text aside.
std::optional<QString> matchWord(const QString &stored, const QStringList &words)
{
    for (const QString &word : words)
        if (word.compare(stored.trimmed(), Qt::CaseInsensitive) == 0)
            return word;
    return std::nullopt;
}

// The condition with every piece that reaches SQL taken from the window or rebuilt; nullopt when a
// piece does not pass. The logical operator of a list's first condition plays no part.
std::optional<Checked> check(const FilterCondition &condition, const QList<FilterColumn> &columns, bool first)
{
    // Lower case because PolaZapytania lowers the window's fields. Columns without a field are
    // passed over, otherwise an empty Pole would match one of them.
    const QString field = condition.Pole.trimmed().toLower();
    const auto column = std::find_if(columns.begin(), columns.end(),
                                     [&](const FilterColumn &c) { return !c.field.isEmpty() && c.field == field; });
    if (column == columns.end())
        return std::nullopt;
    const ValueKind kind = valueKindOf(column->type);
    const std::optional<QString> op = matchOperator(kind, condition.OperatorPorownania);
    if (!op)
        return std::nullopt;
    const std::optional<QString> value = WartoscLiteral(kind, *op, condition.Wartosc);
    if (!value)
        return std::nullopt;
    // The first condition gets And merely to fill the member; buildGroup opens the bracket there
    // and does not use it.
    const std::optional<QString> logical =
        first ? QStringLiteral("And") : matchWord(condition.OperatorLogiczny, {"And", "Or"});
    if (!logical)
        return std::nullopt;
    return Checked{column->field, *op, *value, *logical};
}

struct Listed {
    // Counted over the whole filter, not within the group, so a refused condition is reported
    // under the number it has in the saved list.
    int number; // from 1, as stored
    const FilterCondition *condition;
};

// One bracketed group joined by And: " And ( c1 Or c2 ... )"; refused conditions are named.
QString buildGroup(const QList<Listed> &list, const QList<FilterColumn> &columns, QString &description,
                   QStringList &refused)
{
    QString group;
    for (int i = 0; i < list.size(); ++i) {
        const FilterCondition &condition = *list[i].condition;
        const std::optional<Checked> checked = check(condition, columns, i == 0);
        // Goes on after a refusal so that every bad condition is named, not just the first. The
        // group text is then incomplete, and UtworzFiltr discards it.
        if (!checked) {
            refused << QStringLiteral("%1 (%2)").arg(list[i].number).arg(condition.Kolumna);
            continue;
        }
        // The bracket keeps an Or inside the group from reaching the rest of the query. Two
        // conditions give " And ( a = 1 Or b > 2 )", with the closing part added after the loop.
        group += i == 0 ? QStringLiteral(" And ( ") : QLatin1Char(' ') + checked->logical + QLatin1Char(' ');
        group += checked->field + QLatin1Char(' ') + checked->op + QLatin1Char(' ') + checked->value;
        description += condition.Kolumna + QLatin1Char(' ') + OperatorOpis(checked->op) + QLatin1Char(' ') +
                       checked->value + QStringLiteral("; ");
    }
    return list.isEmpty() ? QString() : group + QStringLiteral(" )");
}

} // namespace

QString FiltersKey()
{
    return shell::suiteSubKey(QStringLiteral("Filtry"));
}

QString FilterSectionKey(const QString &section)
{
    return FiltersKey() + Separator + section;
}

QStringList FilterNames(const QString &section)
{
    QStringList names;
    // Without a section the path would point at the level that holds the sections, and their names
    // would be listed as filters.
    if (!section.isEmpty())
        reg::RegSubKeysList(FilterSectionKey(section), names);
    return names;
}

bool FilterExists(const QString &section, const QString &name)
{
    // The name is examined first because an empty one adds no level to the path, and one with a
    // separator would reach a key further down.
    return !section.isEmpty() && FilterNameProblem(name).isEmpty() && reg::RegKeyExists(filterKey(section, name));
}

QList<FilterCondition> FilterRead(const QString &section, const QString &name)
{
    const QString path = filterKey(section, name);
    QStringList names;
    reg::RegSubKeysList(path, names);
    QList<QPair<int, QString>> numbered;
    // Only keys named by a positive number are conditions; others are passed over.
    for (const QString &key : names) {
        bool isNumber = false;
        const int number = key.toInt(&isNumber);
        if (isNumber && number > 0)
            numbered.append({number, key});
    }
    // Sorted by number, since as text "10" would come before "2". Keys such as "1" and "01" count
    // as equal and keep the order they were listed in.
    std::stable_sort(numbered.begin(), numbered.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<FilterCondition> conditions;
    for (const auto &[number, key] : numbered) {
        const QString at = path + Separator + key;
        // The braces fill FilterCondition by position, and this order differs from the one
        // writeCondition uses. A missing value reads as empty text, which check refuses where a
        // field, an operator or a needed value is required.
        conditions.append({reg::RegStringRead(at, Kolumna, {}), reg::RegStringRead(at, Pole, {}),
                           reg::RegStringRead(at, OperatorPor, {}), reg::RegStringRead(at, OperatorLog, {}),
                           reg::RegStringRead(at, Wartosc, {})});
    }
    return conditions;
}

QString FilterNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("Wprowadź nazwę filtra.");
    if (name.contains(Separator))
        return QStringLiteral("Nazwa filtra nie może zawierać znaku \"\\\".");
    return {};
}

bool FilterSave(const QString &section, const QString &oldName, const QString &name,
                const QList<FilterCondition> &conditions)
{
    // An empty list is refused as well: it would leave a filter key with no conditions below it.
    if (section.isEmpty() || !FilterNameProblem(name).isEmpty() || conditions.isEmpty())
        return false;
    const QString path = filterKey(section, name);
    const bool existed = reg::RegKeyExists(path);
    // Read before anything is written, because the failure branch below needs it to restore an
    // overwritten filter.
    const QList<FilterCondition> previous = existed ? FilterRead(section, name) : QList<FilterCondition>();
    // Reading the filter back and comparing catches what the write results alone would not show,
    // such as a condition that comes back altered or in another order.
    if (!writeConditions(path, conditions) || FilterRead(section, name) != conditions) {
        // Put back what was there; nothing else has been touched yet.
        if (existed)
            writeConditions(path, previous);
        else
            reg::RegKeyTreeDelete(FilterSectionKey(section), name);
        return false;
    }
    // A rename: the old filter goes only once the new one is verified, so a failed save loses
    // nothing. Names differing only in letter case are the same registry key, and deleting the old
    // one would remove what was just saved.
    if (!oldName.isEmpty() && oldName.compare(name, Qt::CaseInsensitive) != 0)
        FilterDelete(section, oldName);
    return true;
}

bool FilterDelete(const QString &section, const QString &name)
{
    if (section.isEmpty() || !FilterNameProblem(name).isEmpty())
        return false;
    // Both parts must hold: the deletion reports success and the key is really gone afterwards.
    return reg::RegKeyTreeDelete(FilterSectionKey(section), name) && !reg::RegKeyExists(filterKey(section, name));
}

ValueKind valueKindOf(db::FieldType type)
{
    switch (type) {
    case db::FieldType::Boolean:
        return ValueKind::YesNo;
    case db::FieldType::Date:
        return ValueKind::Date;
    case db::FieldType::Text:
    case db::FieldType::Memo:
        return ValueKind::Text;
    // Every type not listed above, counters included, is compared as a number.
    default:
        return ValueKind::Number;
    }
}

QList<QPair<QString, QString>> OperatoryPorownania(ValueKind kind)
{
    // These lists serve twice: as the choices offered, and in matchOperator as the only operators
    // let into the SQL. An entry added here should also be considered in takesValue and
    // OperatorOpis.
    const QStringList comparisons{"=", ">", ">=", "<", "<=", "<>"};
    QStringList ops;
    switch (kind) {
    case ValueKind::YesNo:
        ops = {"="};
        break;
    case ValueKind::Date:
        // The last three carry their right-hand side within the operator itself, so a condition
        // using them has no value.
        ops = comparisons + QStringList{"Is Null", "Is Not Null", "> Date()", "= Date()", "< Date()"};
        break;
    case ValueKind::Text:
        ops = {"=", "LIKE", "NOT LIKE", "Is Null", "Is Not Null"};
        break;
    case ValueKind::Number:
        ops = comparisons + QStringList{"Is Null", "Is Not Null"};
        break;
    }
    QList<QPair<QString, QString>> offered;
    for (const QString &op : ops)
        offered.append({op, OperatorOpis(op)});
    return offered;
}

QString OperatorOpis(const QString &sqlOperator)
{
    static const QList<QPair<QString, QString>> words{
        {"Is Null", "pusta"},          {"Is Not Null", "niepusta"}, {"LIKE", "podobna do"},
        {"NOT LIKE", "niepodobna do"}, {"> Date()", "> dzisiaj"},   {"= Date()", "= dzisiaj"},
        {"< Date()", "< dzisiaj"},
    };
    for (const auto &[op, text] : words)
        if (op == sqlOperator)
            return text;
    // An operator without a wording of its own, such as = or >=, describes itself.
    return sqlOperator;
}

bool takesValue(const QString &sqlOperator)
{
    // Anything not in this list counts as needing a value, so a new operator without an operand
    // has to be added here.
    static const QStringList without{"Is Null", "Is Not Null", "> Date()", "= Date()", "< Date()"};
    return !without.contains(sqlOperator);
}

QStringList PolaZapytania(const QString &recordSource)
{
    // Only the select list matters, so the text from the first FROM on is dropped; without a FROM
    // there are no fields to give.
    const qsizetype from = recordSource.toUpper().indexOf(QLatin1String("FROM"));
    if (from < 0)
        return {};
    QString list = recordSource.left(from);
    list.remove(QRegularExpression(QStringLiteral("^\\s*SELECT\\b"), QRegularExpression::CaseInsensitiveOption));
    list = list.toLower();

    QStringList pieces;
    QString piece;
    int depth = 0;
    for (const QChar c : list) {
        // Only a comma outside brackets separates fields. "SELECT Id, IIf(a, 1, 2), [Nazwa] AS N
        // FROM T" gives "id", "iif(a, 1, 2)" and "[nazwa]", so the positions still agree with the
        // grid's columns.
        if (c == QLatin1Char(',') && depth <= 0) {
            pieces << piece;
            piece.clear();
            continue;
        }
        depth += c == QLatin1Char('(') ? 1 : c == QLatin1Char(')') ? -1 : 0;
        piece += c;
    }
    // The last field has no comma after it and is added here.
    pieces << piece;

    for (QString &p : pieces) {
        p = p.trimmed();
        // The alias is cut only from a piece with a square bracket; another piece keeps its text
        // as it stands.
        const qsizetype alias = p.indexOf(QLatin1String(" as"));
        if (p.contains(QLatin1Char('[')) && alias >= 0)
            p = p.left(alias).trimmed();
    }
    return pieces;
}

QList<FilterColumn> FilterColumns(shell::RegisterWindow &window)
{
    controls::DataGrid *grid = window.grid();
    controls::DataControl *data = window.DataSource();
    if (!grid || !data || !grid->model())
        return {};
    // The column types come from an open recordset, so a window that has not loaded its rows yet
    // is refreshed first.
    if (!data->Recordset().isOpen())
        window.KarRefresh(false);
    const QStringList fields = PolaZapytania(data->RecordSource());
    db::Recordset &rows = data->Recordset();
    QList<FilterColumn> columns;
    for (int i = 0; i < grid->model()->columnCount(); ++i) {
        FilterColumn column;
        column.caption = grid->model()->headerData(i, Qt::Horizontal).toString();
        // Grid column and select field are paired by position. Past the end of the list value()
        // gives an empty field, which check does not match with any condition.
        column.field = fields.value(i);
        if (rows.isOpen() && i < rows.fieldCount())
            column.type = rows.field(i).type();
        columns.append(column);
    }
    return columns;
}

// The counterpart of WartoscLiteral: this one formats what was entered without judging it, and the
// other decides on reading whether it may enter the SQL.
QString WartoscZapis(ValueKind kind, const QString &sqlOperator, const QString &entered)
{
    if (!takesValue(sqlOperator))
        return {};
    switch (kind) {
    case ValueKind::YesNo:
        return entered;
    case ValueKind::Date:
        return QStringLiteral("DateValue('") + entered + QStringLiteral("')");
    case ValueKind::Text: {
        const QString quoted = db::textLiteral(entered);
        const bool like = sqlOperator == QLatin1String("LIKE") || sqlOperator == QLatin1String("NOT LIKE");
        // A pattern already ending in an asterisk is kept as typed, so ab* means "begins with ab".
        // Otherwise the outer quotes are taken off and asterisks put on both sides: 'abc' becomes
        // '*abc*'.
        if (!like || quoted.endsWith(QLatin1String("*'")))
            return quoted;
        return QStringLiteral("'*") + quoted.mid(1, quoted.size() - 2) + QStringLiteral("*'");
    }
    case ValueKind::Number:
        // SQL wants a decimal point, so 12,5 is stored as 12.5, and nothing entered counts as 0.
        return entered.isEmpty() ? QStringLiteral("0") : QString(entered).replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return {};
}

std::optional<QString> WartoscLiteral(ValueKind kind, const QString &sqlOperator, const QString &stored)
{
    // Empty text here means that no value is needed, while nullopt further down means that the
    // value is refused; callers must keep the two apart.
    if (!takesValue(sqlOperator))
        return QString();
    const QString value = stored.trimmed();
    switch (kind) {
    case ValueKind::YesNo:
        return matchWord(value, {"True", "False"});
    case ValueKind::Date: {
        static const QRegularExpression form(QStringLiteral("^DateValue\\('([^']*)'\\)$"),
                                             QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = form.match(value);
        if (!match.hasMatch())
            return std::nullopt;
        // Day first reads 03/02/2024 as 3 February, and the literal is rebuilt from the parsed day
        // as DateValue('2024-02-03') rather than copied from the stored text.
        const std::optional<double> day =
            db::sqlfunctions::parseDateText(match.captured(1), db::sqlfunctions::DateOrder::DayFirst, false);
        if (!day)
            return std::nullopt;
        return QStringLiteral("DateValue('") + db::sqlfunctions::dateOf(*day).toString(QStringLiteral("yyyy-MM-dd")) +
               QStringLiteral("')");
    }
    case ValueKind::Text: {
        // One literal: quotes at both ends, every quote inside doubled.
        static const QRegularExpression form(QStringLiteral("^'((?:[^']|'')*)'$"));
        // 'it''s' passes, while 'a' Or 'b' does not, since its second quote neither ends the text
        // nor is doubled. The captured part keeps its doubled quotes and only gets the outer ones
        // again.
        const QRegularExpressionMatch match = form.match(value);
        if (!match.hasMatch())
            return std::nullopt;
        return QLatin1Char('\'') + match.captured(1) + QLatin1Char('\'');
    }
    case ValueKind::Number: {
        // Takes forms such as 12, -3.5, .5 and 1e6; a decimal comma, a leading plus or any further
        // text is refused.
        static const QRegularExpression form(QStringLiteral("^-?(\\d+(\\.\\d*)?|\\.\\d+)([eE][-+]?\\d+)?$"));
        if (!form.match(value).hasMatch())
            return std::nullopt;
        return value;
    }
    }
    return std::nullopt;
}

BuiltFilter UtworzFiltr(const QList<FilterCondition> &conditions, const QList<FilterColumn> &columns)
{
    // Conditions on sums go to the HAVING group; both groups keep the conditions' order.
    QList<Listed> where;
    QList<Listed> having;
    // Listed holds pointers into conditions, which stay valid because both groups are used up
    // within this call. The first condition of each group loses its logical operator, so a leading
    // Or in the HAVING group has no effect.
    for (int i = 0; i < conditions.size(); ++i)
        (conditions[i].Pole.toLower().contains(QLatin1String("sum(")) ? having : where).append({i + 1, &conditions[i]});

    BuiltFilter built;
    built.Query = buildGroup(where, columns, built.opisFiltr, built.refused);
    built.QueryHaving = buildGroup(having, columns, built.opisFiltr, built.refused);
    // Starts from a fresh BuiltFilter so that neither the partial SQL nor its description gets
    // out; the caller receives only the refused conditions.
    if (!built.refused.isEmpty())
        return BuiltFilter{.refused = built.refused};
    // Translates the yes/no values in the description alone; the query texts are already built and
    // keep True and False.
    built.opisFiltr.replace(QLatin1String(" True"), QLatin1String(" Tak"))
        .replace(QLatin1String(" False"), QLatin1String(" Nie"));
    // A filter without conditions leaves both texts empty, and ok is then false with nothing
    // refused.
    built.ok = !built.Query.isEmpty() || !built.QueryHaving.isEmpty();
    return built;
}

} // namespace framework
