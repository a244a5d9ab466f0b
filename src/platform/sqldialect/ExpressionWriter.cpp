/*
 * Writes parsed query expressions as SQLite text. expr() sends conditions to booleanText and the
 * rest to valueText, and both recurse through operand, value and condition, which add parentheses
 * or turn truth into a number as the place requires. typeOf estimates types from the tree alone,
 * to choose the form of "+" and decide where a collation is needed. Names that stand for aliases
 * of the current select list are replaced by the aliased expression; the scope, the current item
 * and the aliases being expanded are shared state, set aside while a nested query is written.
 */
#include "platform/sqldialect/ExpressionWriter.h"

#include "platform/dberror/DbError.h"
#include "platform/dberror/Errors.h"
#include "platform/sqlfunctions/Functions.h"
#include "platform/sqlfunctions/Dates.h"

#include <sqlite3.h>

#include <QStringList>

#include <algorithm>
#include <utility>

namespace db::sqldialect {

namespace {

using Type = ExprWriter::Type;

constexpr int kUndefinedFunction = err::UndefinedFunction;
constexpr int kTooComplex = err::QueryTooComplex;
// How much aliases written out where they are used may add to a statement.
constexpr qsizetype kWorkPerCharacter = 64;
// Added to the proportional part so that short statements may still use aliases freely: 1000
// characters of source give a limit of 64 * 1000 + 65536 = 129536.
constexpr qsizetype kWorkAllowance = 1 << 16;

// Both argument counts are inclusive. Type::Unknown on a function of one argument tells callType
// to take the type of that argument, as for min and max.
struct FunctionSpec {
    const char *target; // the registered function it becomes
    int minArgs;
    int maxArgs;
    Type type;
};

// Engine functions that map one to one onto a registered function.
const QHash<QString, FunctionSpec> &functionTable()
{
    // Keys must be in lower case, since callers look names up through lower(). IIf, Switch,
    // Choose, Nz and IsNull are absent because they become SQL constructs in callText and
    // booleanText.
    static const QHash<QString, FunctionSpec> table = {
        {QStringLiteral("left"), {"jetleft", 2, 2, Type::Text}},
        {QStringLiteral("right"), {"jetright", 2, 2, Type::Text}},
        {QStringLiteral("mid"), {"jetmid", 2, 3, Type::Text}},
        {QStringLiteral("len"), {"jetlen", 1, 1, Type::Number}},
        {QStringLiteral("trim"), {"jettrim", 1, 1, Type::Text}},
        {QStringLiteral("ltrim"), {"jetltrim", 1, 1, Type::Text}},
        {QStringLiteral("rtrim"), {"jetrtrim", 1, 1, Type::Text}},
        {QStringLiteral("ucase"), {"jetucase", 1, 1, Type::Text}},
        {QStringLiteral("lcase"), {"jetlcase", 1, 1, Type::Text}},
        {QStringLiteral("space"), {"jetspace", 1, 1, Type::Text}},
        {QStringLiteral("string"), {"jetstring", 2, 2, Type::Text}},
        {QStringLiteral("instr"), {"jetinstr", 2, 4, Type::Number}},
        {QStringLiteral("replace"), {"jetreplace", 3, 6, Type::Text}},
        {QStringLiteral("chr"), {"jetchr", 1, 1, Type::Text}},
        {QStringLiteral("chrw"), {"jetchrw", 1, 1, Type::Text}},
        {QStringLiteral("asc"), {"jetasc", 1, 1, Type::Number}},
        {QStringLiteral("ascw"), {"jetascw", 1, 1, Type::Number}},
        {QStringLiteral("str"), {"jetstr", 1, 1, Type::Text}},
        {QStringLiteral("cstr"), {"jetcstr", 1, 1, Type::Text}},
        {QStringLiteral("format"), {"jetformat", 1, 4, Type::Text}},
        {QStringLiteral("val"), {"jetval", 1, 1, Type::Number}},
        {QStringLiteral("int"), {"jetint", 1, 1, Type::Number}},
        {QStringLiteral("fix"), {"jetfix", 1, 1, Type::Number}},
        {QStringLiteral("abs"), {"jetabs", 1, 1, Type::Number}},
        {QStringLiteral("sgn"), {"jetsgn", 1, 1, Type::Number}},
        {QStringLiteral("round"), {"jetround", 1, 2, Type::Number}},
        {QStringLiteral("clng"), {"jetclng", 1, 1, Type::Number}},
        {QStringLiteral("cint"), {"jetcint", 1, 1, Type::Number}},
        {QStringLiteral("cbyte"), {"jetcbyte", 1, 1, Type::Number}},
        {QStringLiteral("cdbl"), {"jetcdbl", 1, 1, Type::Number}},
        {QStringLiteral("csng"), {"jetcsng", 1, 1, Type::Number}},
        {QStringLiteral("ccur"), {"jetccur", 1, 1, Type::Number}},
        {QStringLiteral("cbool"), {"jetcbool", 1, 1, Type::Number}},
        {QStringLiteral("cdate"), {"jetcdate", 1, 1, Type::Number}},
        {QStringLiteral("isnumeric"), {"jetisnumeric", 1, 1, Type::Number}},
        {QStringLiteral("isdate"), {"jetisdate", 1, 1, Type::Number}},
        {QStringLiteral("datevalue"), {"jetdatevalue", 1, 1, Type::Number}},
        {QStringLiteral("timevalue"), {"jettimevalue", 1, 1, Type::Number}},
        {QStringLiteral("dateserial"), {"jetdateserial", 3, 3, Type::Number}},
        {QStringLiteral("timeserial"), {"jettimeserial", 3, 3, Type::Number}},
        {QStringLiteral("year"), {"jetyear", 1, 1, Type::Number}},
        {QStringLiteral("month"), {"jetmonth", 1, 1, Type::Number}},
        {QStringLiteral("day"), {"jetday", 1, 1, Type::Number}},
        {QStringLiteral("hour"), {"jethour", 1, 1, Type::Number}},
        {QStringLiteral("minute"), {"jetminute", 1, 1, Type::Number}},
        {QStringLiteral("second"), {"jetsecond", 1, 1, Type::Number}},
        {QStringLiteral("weekday"), {"jetweekday", 1, 2, Type::Number}},
        {QStringLiteral("dateadd"), {"jetdateadd", 3, 3, Type::Number}},
        {QStringLiteral("datediff"), {"jetdatediff", 3, 4, Type::Number}},
        {QStringLiteral("datepart"), {"jetdatepart", 2, 3, Type::Number}},
        {QStringLiteral("date"), {"jetdate", 0, 0, Type::Number}},
        {QStringLiteral("now"), {"jetnow", 0, 0, Type::Number}},
        {QStringLiteral("time"), {"jettime", 0, 0, Type::Number}},
        {QStringLiteral("sum"), {"sum", 1, 1, Type::Number}},
        {QStringLiteral("avg"), {"avg", 1, 1, Type::Number}},
        {QStringLiteral("count"), {"count", 1, 1, Type::Number}},
        {QStringLiteral("min"), {"min", 1, 1, Type::Unknown}},
        {QStringLiteral("max"), {"max", 1, 1, Type::Unknown}},
        {QStringLiteral("first"), {"jetfirst", 1, 1, Type::Unknown}},
        {QStringLiteral("last"), {"jetlast", 1, 1, Type::Unknown}},
    };
    return table;
}

bool isComparison(const QString &op)
{
    return op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<") ||
           op == QLatin1String(">") || op == QLatin1String("<=") || op == QLatin1String(">=");
}

// Operators are compared exactly, so the tree has to carry them in upper case.
bool isLogical(const QString &op)
{
    return op == QLatin1String("AND") || op == QLatin1String("OR") || op == QLatin1String("XOR") ||
           op == QLatin1String("EQV") || op == QLatin1String("IMP");
}

QString lower(const QString &s)
{
    return s.toLower();
}

// Letters outside ASCII pass too, as SQLite allows them in unquoted names. A name such as Order is
// a keyword to SQLite and 2024 starts with a digit, so ident puts both in double quotes.
bool isBareIdentifier(const QString &name)
{
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == QLatin1Char('_')))
        return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return false;
    const QByteArray utf8 = name.toUtf8();
    return sqlite3_keyword_check(utf8.constData(), static_cast<int>(utf8.size())) == 0;
}

// Type of a value that comes from one of two branches. A Null branch says nothing, so Number and
// Null give Number, while Number and Text give Unknown.
Type merge(Type a, Type b)
{
    if (a == b)
        return a;
    if (a == Type::Null)
        return b;
    if (b == Type::Null)
        return a;
    return Type::Unknown;
}

} // namespace

// A quote inside the text is doubled, so O'Neil becomes 'O''Neil' and cannot end the literal
// early.
QString quoteText(const QString &value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString ident(const QString &name)
{
    if (isBareIdentifier(name))
        return name;
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

ExprWriter::ExprWriter(qsizetype sourceLength, QueryText queryText)
    : m_queryText(std::move(queryText)), m_workLimit(kWorkPerCharacter * sourceLength + kWorkAllowance)
{
}

// Keeps a pointer to the items, which must outlive the scope. The list in force before is
// remembered, so scopes can nest.
ExprWriter::SelectListScope::SelectListScope(ExprWriter &writer, const std::vector<SelectItem> &items)
    : m_writer(writer), m_outer(writer.m_scope)
{
    m_writer.m_scope = &items;
}

ExprWriter::SelectListScope::~SelectListScope()
{
    m_writer.m_scope = m_outer;
    // -1 matches no position, so no item is taken for the current one after the scope ends.
    m_writer.m_currentItem = -1;
}

// Aliases of the outer select list must not be expanded inside the nested query, and m_expanding
// holds positions in that outer list, so both are set aside and put back afterwards. The work
// count is left running, so nested text counts toward the same limit.
QString ExprWriter::nestedQuery(const Query &q, bool named)
{
    const std::vector<SelectItem> *scope = m_scope;
    const int current = m_currentItem;
    std::vector<int> expanding;
    expanding.swap(m_expanding);
    m_scope = nullptr;
    const QString text = m_queryText(q, named);
    m_scope = scope;
    m_currentItem = current;
    m_expanding.swap(expanding);
    return text;
}

// True for what SQLite answers with 1, 0 or NULL. IsNull belongs here although it is a call,
// because it is written as IS NULL.
bool ExprWriter::isBoolean(const Expr &e)
{
    switch (e.kind) {
    case ExprKind::Binary:
        return isComparison(e.text) || isLogical(e.text);
    case ExprKind::Unary:
        return e.text == QLatin1String("NOT");
    case ExprKind::Like:
    case ExprKind::IsNull:
    case ExprKind::In:
    case ExprKind::Between:
    case ExprKind::Exists:
        return true;
    case ExprKind::Call:
        return lower(e.text) == QLatin1String("isnull");
    default:
        return false;
    }
}

// The aliased expression an unqualified name stands for inside its own
// select list (SQLite cannot see select-list aliases there): its position.
std::optional<int> ExprWriter::aliasTarget(const Expr &e)
{
    // A qualified name such as T.Price is always a column, and without a select list in force
    // there are no aliases to look for.
    if (!m_scope || e.kind != ExprKind::Column || e.names.size() != 1)
        return std::nullopt;
    for (const int i : aliasesOf(*m_scope).value(e.names.front().toCaseFolded())) {
        // An item does not see its own alias: in Price * 2 AS Price the inner Price is the column.
        // With duplicate aliases the search goes on to the next one.
        if (i == m_currentItem)
            continue;
        // Stops circular aliases. With B AS A, A AS B and A AS C, writing C expands A, then B, and
        // then meets A again; that last A is left as a column name instead of recursing without
        // end.
        if (std::find(m_expanding.begin(), m_expanding.end(), i) != m_expanding.end())
            return std::nullopt;
        return i;
    }
    return std::nullopt;
}

// The positions of each alias of a select list, in order.
const QHash<QString, QList<int>> &ExprWriter::aliasesOf(const std::vector<SelectItem> &items)
{
    // The index is built once per select list and found again by the list's address, so a list
    // must not change after its first lookup.
    auto [it, added] = m_aliases.try_emplace(&items);
    if (added)
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].hasAlias)
                it->second[items[i].alias.toCaseFolded()].append(static_cast<int>(i));
    return it->second;
}

// Aliases written out where they are used can multiply a statement's
// length with each level; past a bound proportional to the statement the
// query is refused as too complex.
void ExprWriter::spend(qsizetype work)
{
    m_work += work;
    if (m_work > m_workLimit)
        throw DbError(kTooComplex, QStringLiteral("Zapytanie jest zbyt złożone."));
}

// Runs step on the aliased expression while its position is marked as being expanded, the mark
// aliasTarget checks. It needs an index from aliasTarget, which also ensures that m_scope is set.
template <typename Step>
auto ExprWriter::expandingAlias(int index, Step &&step)
{
    m_expanding.push_back(index);
    auto result = step(*(*m_scope)[static_cast<std::size_t>(index)].expr);
    m_expanding.pop_back();
    return result;
}

// Unknown means the type cannot be told from the text, as for columns, parameters and subqueries.
// Conditions count as Number because they are written as -1 or 0 when used as values.
ExprWriter::Type ExprWriter::typeOf(const Expr &e)
{
    switch (e.kind) {
    case ExprKind::Number:
        return Type::Number;
    case ExprKind::String:
        return Type::Text;
    case ExprKind::Null:
        return Type::Null;
    case ExprKind::Column:
        if (const std::optional<int> target = aliasTarget(e)) {
            // Type lookups write no text but can multiply just the same: with each alias defined
            // as the previous one plus itself, twenty levels take about a million lookups.
            // Charging each one lets the work limit stop that too.
            spend(1);
            return expandingAlias(*target, [this](const Expr &aliased) { return typeOf(aliased); });
        }
        return Type::Unknown;
    case ExprKind::Unary:
        return Type::Number;
    case ExprKind::Binary:
        if (e.text == QLatin1String("&"))
            return Type::Text;
        if (e.text == QLatin1String("+")) {
            const Type a = typeOf(*e.args[0]), b = typeOf(*e.args[1]);
            // A literal Null on either side makes the whole sum Null, whatever the other side is.
            if (a == Type::Null || b == Type::Null)
                return Type::Null;
            return a == b ? a : Type::Unknown;
        }
        return Type::Number;
    case ExprKind::Like:
    case ExprKind::IsNull:
    case ExprKind::In:
    case ExprKind::Between:
    case ExprKind::Exists:
        return Type::Number;
    case ExprKind::Call:
        return callType(e);
    default:
        return Type::Unknown;
    }
}

ExprWriter::Type ExprWriter::callType(const Expr &e)
{
    const QString name = lower(e.text);
    // The counts are tested here because a type may be asked for before callText has checked the
    // arguments; a wrong count must not lead to reading past the list.
    if (name == QLatin1String("iif") && e.args.size() == 3)
        return merge(typeOf(*e.args[1]), typeOf(*e.args[2]));
    if (name == QLatin1String("nz") && !e.args.empty())
        return e.args.size() == 2 ? merge(typeOf(*e.args[0]), typeOf(*e.args[1])) : Type::Unknown;
    if (name == QLatin1String("isnull"))
        return Type::Number;
    const auto it = functionTable().constFind(name);
    if (it == functionTable().constEnd())
        return Type::Unknown;
    if (it->type == Type::Unknown && e.args.size() == 1)
        return typeOf(*e.args[0]);
    return it->type;
}

// A name that stands for an alias is written out as an expression, so it does not count as a
// column.
bool ExprWriter::isPlainColumn(const Expr &e)
{
    return e.kind == ExprKind::Column && !aliasTarget(e);
}

// True where the engine would compare two texts without a column to lend its
// collation: the comparison then takes the Polish case-insensitive one.
bool ExprWriter::needsCollation(const Expr &a, const Expr &b)
{
    if (isPlainColumn(a) || isPlainColumn(b))
        return false;
    // Unknown counts as possible text, so a parameter compared with a literal gets the collation.
    // A Number or Null on either side makes it pointless.
    const Type ta = typeOf(a), tb = typeOf(b);
    return ta != Type::Number && tb != Type::Number && ta != Type::Null && tb != Type::Null;
}

// For IN and BETWEEN, where SQLite takes the collation from the left operand, so the other
// operands are not asked.
bool ExprWriter::takesCollation(const Expr &e)
{
    if (isPlainColumn(e))
        return false;
    const Type t = typeOf(e);
    return t != Type::Number && t != Type::Null;
}

QString ExprWriter::collated(const Expr &e, QString text)
{
    return takesCollation(e) ? text + collationSuffix() : text;
}

QString ExprWriter::collationSuffix()
{
    // COLLATE binds tighter than the binary operators, so the text it follows must be atomic or in
    // parentheses; callers pass it the result of operand().
    return QLatin1String(" COLLATE ") + QLatin1String(kTextCollation);
}

// Decides by the estimated types: 1 + 2 stays an addition, 'a' + 'b' becomes ||, and a column plus
// 1 goes to jetplus, since the type of a column is not known here.
ExprWriter::PlusForm ExprWriter::plusForm(const Expr &e)
{
    const Type a = typeOf(*e.args[0]), b = typeOf(*e.args[1]);
    if (a == Type::Null || b == Type::Null || (a == Type::Number && b == Type::Number))
        return PlusForm::Add;
    if (a == Type::Text && b == Type::Text)
        return PlusForm::Concat;
    return PlusForm::Call;
}

// Tells whether the text expr() gives can stand inside a larger expression without parentheses. It
// has to agree with the forms written below: "&", "\", MOD and "^" turn into function calls, and
// "+" does so in its Call form alone. If one of those forms changes to an operator, this must
// change with it, or the grouping of the tree is lost.
bool ExprWriter::isAtomic(const Expr &e, Ctx ctx)
{
    if (isBoolean(e))
        return ctx == Ctx::Condition && (e.kind == ExprKind::Exists || e.kind == ExprKind::Like) && !e.negated;
    switch (e.kind) {
    case ExprKind::Number:
    case ExprKind::String:
    case ExprKind::Null:
    case ExprKind::Column:
    case ExprKind::Star:
    case ExprKind::Param:
    case ExprKind::Call:
    case ExprKind::Subquery:
        return true;
    case ExprKind::Binary:
        if (e.text == QLatin1String("&") || e.text == QLatin1String("\\") || e.text == QLatin1String("MOD") ||
            e.text == QLatin1String("^"))
            return true;
        return e.text == QLatin1String("+") && plusForm(e) == PlusForm::Call;
    default:
        return false;
    }
}

// Keeps the grouping of the tree: (1 + 2) * 3 keeps its parentheses, while a sum of two columns
// becomes jetplus(a, b) and needs none.
QString ExprWriter::operand(const Expr &e, Ctx ctx)
{
    const QString text = expr(e, ctx);
    return isAtomic(e, ctx) ? text : QLatin1Char('(') + text + QLatin1Char(')');
}

QString ExprWriter::expr(const Expr &e, Ctx ctx)
{
    if (isBoolean(e)) {
        const QString text = booleanText(e);
        // SQLite's true is 1 where the engine's is -1, so a condition used as a value is negated;
        // 0 and NULL stay as they are.
        return ctx == Ctx::Value ? QLatin1String("-(") + text + QLatin1Char(')') : text;
    }
    return valueText(e);
}

QString ExprWriter::condition(const Expr &e)
{
    // An expression that is not boolean goes out as a plain value, and SQLite takes any number
    // other than zero as true.
    return expr(e, Ctx::Condition);
}
QString ExprWriter::value(const Expr &e)
{
    return expr(e, Ctx::Value);
}

QString ExprWriter::booleanText(const Expr &e)
{
    switch (e.kind) {
    case ExprKind::Binary:
        if (isComparison(e.text))
            return comparisonText(e);
        return logicalText(e);
    case ExprKind::Unary:
        return QLatin1String("NOT ") + operand(*e.args[0], Ctx::Condition);
    case ExprKind::Like:
        return (e.negated ? QLatin1String("NOT ") : QString()) + QLatin1String("jetlike(") + value(*e.args[0]) +
               QLatin1String(", ") + value(*e.args[1]) + QLatin1Char(')');
    case ExprKind::IsNull:
        return operand(*e.args[0], Ctx::Value) +
               (e.negated ? QLatin1String(" IS NOT NULL") : QLatin1String(" IS NULL"));
    case ExprKind::In:
        return inText(e);
    case ExprKind::Between:
        return collated(*e.args[0], operand(*e.args[0], Ctx::Value)) +
               (e.negated ? QLatin1String(" NOT BETWEEN ") : QLatin1String(" BETWEEN ")) +
               operand(*e.args[1], Ctx::Value) + QLatin1String(" AND ") + operand(*e.args[2], Ctx::Value);
    case ExprKind::Exists:
        return QLatin1String("EXISTS (") + nestedQuery(*e.query, false) + QLatin1Char(')');
    case ExprKind::Call:
        // IsNull is not in the function table, so its argument count is checked here, before the
        // first argument is read.
        checkArguments(e, 1, 1);
        return operand(*e.args[0], Ctx::Value) + QLatin1String(" IS NULL");
    default:
        return valueText(e);
    }
}

// Arithmetic binds tighter than a comparison in SQLite as in the engine, so
// only boolean operands need parentheses there.
QString ExprWriter::comparisonOperand(const Expr &e)
{
    // So (a > b) = c is written (-(a > b)) = c, comparing c with -1 or 0, while Price * 2 > 10
    // goes without parentheses.
    return isBoolean(e) ? operand(e, Ctx::Value) : value(e);
}

QString ExprWriter::comparisonText(const Expr &e)
{
    const Expr &a = *e.args[0], &b = *e.args[1];
    // An explicit collation on the left governs the whole comparison, so the right side gets none.
    // Here the left side goes through operand(), so that the suffix covers all of it: ('a' || 'b')
    // COLLATE ... and not just 'b'.
    const QString left = needsCollation(a, b) ? operand(a, Ctx::Value) + collationSuffix() : comparisonOperand(a);
    return left + QLatin1Char(' ') + e.text + QLatin1Char(' ') + comparisonOperand(b);
}

// Collects a chain of one operator into a single list, so a AND b AND c is written without nested
// parentheses. A child with another logical operator is put in parentheses, as in (a OR b) AND c;
// comparisons and NOT bind tighter and need none.
void ExprWriter::flatten(const Expr &e, const QString &op, QStringList &parts)
{
    for (const ExprPtr &child : e.args) {
        if (child->kind == ExprKind::Binary && child->text == op)
            flatten(*child, op, parts);
        else if (child->kind == ExprKind::Binary && isLogical(child->text))
            parts << QLatin1Char('(') + condition(*child) + QLatin1Char(')');
        else
            parts << condition(*child);
    }
}

QString ExprWriter::logicalText(const Expr &e)
{
    const Expr &a = *e.args[0], &b = *e.args[1];
    if (e.text == QLatin1String("AND") || e.text == QLatin1String("OR")) {
        QStringList parts;
        flatten(e, e.text, parts);
        return parts.join(QLatin1Char(' ') + e.text + QLatin1Char(' '));
    }
    // a Imp b fails only when a is true and b is false, which is what NOT a OR b says.
    if (e.text == QLatin1String("IMP"))
        return QLatin1String("NOT ") + operand(a, Ctx::Condition) + QLatin1String(" OR ") + operand(b, Ctx::Condition);
    // Xor and Eqv compare the truth of both sides; Null stays Null.
    const QString op = e.text == QLatin1String("XOR") ? QStringLiteral(" <> ") : QStringLiteral(" = ");
    // "<> 0" reduces every true number to the same 1. For 5 Xor -1 both sides are true, so the
    // result is 1 <> 1, which is false; comparing 5 with -1 directly would give true.
    return QLatin1Char('(') + operand(a, Ctx::Value) + QLatin1String(" <> 0)") + op + QLatin1Char('(') +
           operand(b, Ctx::Value) + QLatin1String(" <> 0)");
}

// args[0] is the value looked for. The candidates come from the nested query if there is one,
// otherwise from args[1] onwards.
QString ExprWriter::inText(const Expr &e)
{
    QString text = collated(*e.args[0], operand(*e.args[0], Ctx::Value));
    text += e.negated ? QLatin1String(" NOT IN (") : QLatin1String(" IN (");
    if (e.query) {
        text += nestedQuery(*e.query, false);
    } else {
        QStringList items;
        for (std::size_t i = 1; i < e.args.size(); ++i)
            items << value(*e.args[i]);
        text += items.join(QLatin1String(", "));
    }
    return text + QLatin1Char(')');
}

QString ExprWriter::valueText(const Expr &e)
{
    switch (e.kind) {
    case ExprKind::Number:
        return e.text.startsWith(QLatin1Char('.')) ? QLatin1Char('0') + e.text : e.text;
    case ExprKind::String:
        return quoteText(e.text);
    case ExprKind::Null:
        return QStringLiteral("NULL");
    case ExprKind::Param:
        return e.text;
    case ExprKind::Column:
        return columnText(e);
    case ExprKind::Star:
        // All names before the star are joined into one identifier, so a.b.* is written "a.b".*,
        // with the quotes around the whole.
        return e.names.isEmpty() ? QStringLiteral("*") : ident(e.names.join(QLatin1Char('.'))) + QLatin1String(".*");
    case ExprKind::Call:
        return callText(e);
    case ExprKind::Unary:
        // operand() puts an inner minus in parentheses, giving -(-5); written as --5 it would
        // start an SQL comment.
        return QLatin1Char('-') + operand(*e.args[0], Ctx::Value);
    case ExprKind::Binary:
        return arithmeticText(e);
    case ExprKind::Subquery:
        return QLatin1Char('(') + nestedQuery(*e.query, false) + QLatin1Char(')');
    // booleanText falls back to valueText in the same way, so a new expression kind must be
    // handled in one of the two switches, or they would call each other without end.
    default:
        return booleanText(e);
    }
}

QString ExprWriter::columnText(const Expr &e)
{
    if (const std::optional<int> target = aliasTarget(e)) {
        // The parentheses keep the aliased expression whole, and isAtomic relies on them when it
        // counts every column as atomic: with A standing for x - 1, 2 * A becomes 2 * (x - 1).
        const QString text = expandingAlias(
            *target, [this](const Expr &aliased) { return QLatin1Char('(') + value(aliased) + QLatin1Char(')'); });
        // The full length is charged at each level, including text already charged for aliases
        // expanded inside it.
        spend(text.size());
        return text;
    }
    QStringList parts;
    // Each part is quoted by itself, so T.Order becomes T."Order".
    for (const QString &n : e.names)
        parts << ident(n);
    return parts.join(QLatin1Char('.'));
}

// Gathers a & b & c into one argument list, giving jetcat(a, b, c) instead of calls within calls.
// Operands keep their order from left to right.
void ExprWriter::collectConcat(const Expr &e, QStringList &parts)
{
    for (const ExprPtr &child : e.args) {
        if (child->kind == ExprKind::Binary && child->text == QLatin1String("&"))
            collectConcat(*child, parts);
        else
            parts << value(*child);
    }
}

QString ExprWriter::arithmeticText(const Expr &e)
{
    const Expr &a = *e.args[0], &b = *e.args[1];
    if (e.text == QLatin1String("&")) {
        QStringList parts;
        collectConcat(e, parts);
        return QLatin1String("jetcat(") + parts.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    // Function arguments are separated by commas, so value() is enough here and no parentheses are
    // needed.
    if (e.text == QLatin1String("\\"))
        return QLatin1String("jetintdiv(") + value(a) + QLatin1String(", ") + value(b) + QLatin1Char(')');
    if (e.text == QLatin1String("MOD"))
        return QLatin1String("jetmod(") + value(a) + QLatin1String(", ") + value(b) + QLatin1Char(')');
    if (e.text == QLatin1String("^"))
        return QLatin1String("jetpow(") + value(a) + QLatin1String(", ") + value(b) + QLatin1Char(')');
    if (e.text == QLatin1String("+")) {
        switch (plusForm(e)) {
        case PlusForm::Add:
            // Leaves the switch and falls through to the plain operator form at the end.
            break;
        case PlusForm::Concat:
            return operand(a, Ctx::Value) + QLatin1String(" || ") + operand(b, Ctx::Value);
        case PlusForm::Call:
            return QLatin1String("jetplus(") + value(a) + QLatin1String(", ") + value(b) + QLatin1Char(')');
        }
    }
    // The engine's "/" always divides as decimals, 7 / 2 being 3.5.
    if (e.text == QLatin1String("/"))
        return operand(a, Ctx::Value) + QLatin1String(" * 1.0 / ") + operand(b, Ctx::Value);
    // Both sides keep parentheses unless atomic, so 1 - (2 - 3) is not flattened into 1 - 2 - 3.
    return operand(a, Ctx::Value) + QLatin1Char(' ') + e.text + QLatin1Char(' ') + operand(b, Ctx::Value);
}

// Rejects a star argument in every function but Count. Callers run it before they read e.args by
// position, and its messages repeat the function name as the query spelled it.
void ExprWriter::checkArguments(const Expr &e, int minArgs, int maxArgs) const
{
    const int n = static_cast<int>(e.args.size());
    if (n < minArgs || n > maxArgs)
        throw DbError(err::SyntaxError,
                      QStringLiteral("Nieprawidłowa liczba argumentów funkcji %1 w wyrażeniu zapytania.").arg(e.text));
    for (const ExprPtr &arg : e.args)
        if (arg->kind == ExprKind::Star && lower(e.text) != QLatin1String("count"))
            throw DbError(err::SyntaxError, QStringLiteral("Nieprawidłowe użycie '*' w funkcji %1.").arg(e.text));
}

QString ExprWriter::argumentList(const Expr &e, std::size_t from)
{
    QStringList args;
    for (std::size_t i = from; i < e.args.size(); ++i)
        args << value(*e.args[i]);
    return args.join(QLatin1String(", "));
}

QString ExprWriter::callText(const Expr &e)
{
    const QString name = lower(e.text);
    if (name == QLatin1String("iif")) {
        checkArguments(e, 3, 3);
        // A Null condition is not true in CASE, so it leads to the ELSE value. CASE evaluates just
        // the branch it takes.
        return QLatin1String("CASE WHEN ") + condition(*e.args[0]) + QLatin1String(" THEN ") + value(*e.args[1]) +
               QLatin1String(" ELSE ") + value(*e.args[2]) + QLatin1String(" END");
    }
    if (name == QLatin1String("switch")) {
        checkArguments(e, 2, 64);
        if (e.args.size() % 2 != 0)
            throw DbError(err::SyntaxError, QStringLiteral("Funkcja Switch wymaga par argumentów."));
        // Pairs are tried in order and the first true condition wins; with no ELSE, the result is
        // NULL when none holds.
        QString text = QStringLiteral("CASE");
        for (std::size_t i = 0; i < e.args.size(); i += 2)
            text += QLatin1String(" WHEN ") + condition(*e.args[i]) + QLatin1String(" THEN ") + value(*e.args[i + 1]);
        return text + QLatin1String(" END");
    }
    if (name == QLatin1String("choose")) {
        checkArguments(e, 2, 64);
        // Choices are numbered from 1, and the cast cuts off decimals, so 2.7 picks the second. An
        // index outside the list matches no WHEN and gives NULL.
        QString text = QLatin1String("CASE CAST(") + value(*e.args[0]) + QLatin1String(" AS INTEGER)");
        for (std::size_t i = 1; i < e.args.size(); ++i)
            text += QLatin1String(" WHEN ") + QString::number(i) + QLatin1String(" THEN ") + value(*e.args[i]);
        return text + QLatin1String(" END");
    }
    if (name == QLatin1String("nz")) {
        // Null with no default reads as the empty text, as in the engine's queries.
        checkArguments(e, 1, 2);
        const QString fallback = e.args.size() == 2 ? value(*e.args[1]) : QStringLiteral("''");
        return QLatin1String("IFNULL(") + value(*e.args[0]) + QLatin1String(", ") + fallback + QLatin1Char(')');
    }
    // IsNull does not get this far: isBoolean recognises it, so expr() hands it to booleanText.
    const auto it = functionTable().constFind(name);
    if (it == functionTable().constEnd())
        throw DbError(kUndefinedFunction, QStringLiteral("Niezdefiniowana funkcja '%1' w wyrażeniu.").arg(e.text));
    // Must come before foldedDate and the Count test, which read the first argument of functions
    // that require one.
    checkArguments(e, it->minArgs, it->maxArgs);
    if (const std::optional<QString> folded = foldedDate(e, name))
        return *folded;
    // A qualified star is also written as count(*), since SQLite does not accept count(T.*).
    if (name == QLatin1String("count") && e.args.front()->kind == ExprKind::Star)
        return QStringLiteral("count(*)");
    return QLatin1String(it->target) + QLatin1Char('(') + argumentList(e) + QLatin1Char(')');
}

// DateValue('31.12.2024') of a whole date written in the text becomes its day
// number, so a condition on a date column can use the column's index.
std::optional<QString> ExprWriter::foldedDate(const Expr &e, const QString &name)
{
    const bool dateValue = name == QLatin1String("datevalue");
    // The name is tested first, because Date() and Now() also come here and have no first argument
    // to look at.
    if ((!dateValue && name != QLatin1String("cdate")) || e.args.front()->kind != ExprKind::String)
        return std::nullopt;
    const QString &text = e.args.front()->text;
    const int separators =
        static_cast<int>(text.count(QLatin1Char('.')) + text.count(QLatin1Char('-')) + text.count(QLatin1Char('/')));
    // A whole date has day, month and year and thus two separators. '31.12' has one and '12:30'
    // none, so both stay calls to the registered function.
    if (separators < 2)
        return std::nullopt;
    const std::optional<double> day = sqlfunctions::parseDateText(text, sqlfunctions::DateOrder::DayFirst, !dateValue);
    // Text that cannot be read as a date is not an error here; the call is written as it stands.
    if (!day)
        return std::nullopt;
    // Seventeen significant digits are enough to read back exactly the same double.
    return QString::number(*day, 'g', 17);
}

} // namespace db::sqldialect
