/*
 * Walks a parsed statement and writes it as SQLite text that keeps the engine's truth values, text
 * comparisons, concatenation and column names. statement() picks the statement's form; the clauses
 * then go through query(), tableText() and expr(), which recurse into nested expressions and
 * queries. A guess at types, made without running anything, decides how + is written and where a
 * collation is added. The alias scope (m_scope, m_currentItem, m_expanding) is shared state that
 * must be set before a select list is written and put back afterwards. The text calls functions
 * such as jetlike and jetcat, so it runs only on a connection that has them registered. Refusals
 * leave as DbError.
 */
#include "JetSqlWriter.h"

#include "platform/dberror/DbError.h"
#include "platform/dberror/Errors.h"
#include "platform/sqlfunctions/JetFunctions.h"
#include "platform/sqlfunctions/JetFunctionsDates.h"

#include <sqlite3.h>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace db::jetsql {

namespace {

constexpr int kUndefinedFunction = err::UndefinedFunction;
constexpr int kDeleteWhichTable = err::DeleteWhichTable;
constexpr int kTooComplex = err::QueryTooComplex;
// How much aliases written out where they are used may add to a statement.
constexpr qsizetype kWorkPerCharacter = 64;
// The fixed part of the budget gives short statements room as well: a text of 100 characters may
// spend 100 * 64 + 65536 = 71936 units before it is refused.
constexpr qsizetype kWorkAllowance = 1 << 16;

// In Value a truth value must come out as the engine's -1 or 0, so it is written with a minus
// sign; in Condition SQLite's own 1 or 0 will do and the test stands bare.
enum class Ctx { Value, Condition };
// Unknown has to be handled as possible text: collations are added for it just as for Text, and a
// + with an unknown side is left to a function at run time.
enum class Type { Unknown, Number, Text, Null };

// Both argument bounds are inclusive and are checked before the call is written. Type::Unknown on
// a function called with one argument means that the result has the type of that argument.
struct FunctionSpec {
    const char *target; // the registered function it becomes
    int minArgs;
    int maxArgs;
    Type type;
};

// Engine functions that map one to one onto a registered function.
const QHash<QString, FunctionSpec> &functionTable()
{
    // Keys must be in lower case, because callers look up the lowered name. IIf, Switch, Choose,
    // Nz and IsNull are missing on purpose: they become SQL constructs in callText and
    // booleanText. Any other name without an entry here is refused as undefined.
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
    return op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<")
        || op == QLatin1String(">") || op == QLatin1String("<=") || op == QLatin1String(">=");
}

// The match is case-sensitive, so the tree must hold these operators in upper case; in another
// case they would be written as arithmetic, without the engine's truth value.
bool isLogical(const QString &op)
{
    return op == QLatin1String("AND") || op == QLatin1String("OR") || op == QLatin1String("XOR")
        || op == QLatin1String("EQV") || op == QLatin1String("IMP");
}

QString lower(const QString &s) { return s.toLower(); }

// Doubling the quotes keeps the whole value inside one literal: it's becomes 'it''s'.
QString quoteText(const QString &value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// Letters are meant in the Unicode sense, so a name such as Żółty stays bare. An empty name, one
// starting with a digit, one with a space and an SQLite keyword such as Order all need quotes.
bool isBareIdentifier(const QString &name)
{
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == QLatin1Char('_')))
        return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return false;
    // sqlite3_keyword_check wants a length in bytes, which for Polish letters is more than the
    // number of characters, so the size is taken from the UTF-8 copy. Zero means that the name is
    // no keyword.
    const QByteArray utf8 = name.toUtf8();
    return sqlite3_keyword_check(utf8.constData(), static_cast<int>(utf8.size())) == 0;
}

QString ident(const QString &name)
{
    if (isBareIdentifier(name))
        return name;
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Gives all parts but the last: a.b.c yields a.b, and a lone name yields an empty string, which
// callers read as "no table given".
QString qualifierOf(const Expr &column)
{
    return column.names.mid(0, column.names.size() - 1).join(QLatin1Char('.'));
}

// For results that may come from either of two expressions. Null gives way to the other side, so
// Number with Null is Number, while Number with Text can only be Unknown.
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

// Picks out numbers that SQLite would read as a column position in ORDER BY and GROUP BY: 2
// passes, while 2.0 fails on its dot and 1e3 on its letter.
bool isIntegerLiteral(const Expr &e)
{
    if (e.kind != ExprKind::Number)
        return false;
    for (QChar c : e.text)
        if (!c.isDigit())
            return false;
    return true;
}

// Leaves of a FROM tree, for finding the table a joined UPDATE or DELETE changes.
void collectTables(const TableRef &ref, std::vector<const TableRef *> &out)
{
    // The left side goes first, so the tables come out in the order they are written, and
    // findTable relies on that when it takes the first. Derived tables are left out, being nothing
    // that an UPDATE or DELETE could change.
    if (ref.kind == TableRef::Kind::Join) {
        collectTables(*ref.left, out);
        collectTables(*ref.right, out);
    } else if (ref.kind == TableRef::Kind::Table) {
        out.push_back(&ref);
    }
}

// An alias hides the table's own name: in FROM Towary AS t the qualifier t matches and Towary does
// not. Without a qualifier the first table is taken. The result points into the tree and is null
// when nothing matches or FROM holds no real table.
const TableRef *findTable(const std::vector<TableRefPtr> &from, const QString &qualifier)
{
    std::vector<const TableRef *> tables;
    for (const TableRefPtr &ref : from)
        collectTables(*ref, tables);
    if (tables.empty())
        return nullptr;
    if (qualifier.isEmpty())
        return tables.front();
    for (const TableRef *t : tables) {
        const QString visible = t->alias.isEmpty() ? t->name : t->alias;
        if (visible.compare(qualifier, Qt::CaseInsensitive) == 0)
            return t;
    }
    return nullptr;
}

// Meant for a single statement, because the work counter and the alias cache carry over between
// calls. The cache is keyed by the address of a select list, so the tree must neither move nor
// change while the Writer lives.
class Writer
{
public:
    explicit Writer(qsizetype sourceLength) : m_workLimit(kWorkPerCharacter * sourceLength + kWorkAllowance) {}

    QString statement(const Statement &st)
    {
        switch (st.kind) {
        case Statement::Kind::Select:
            return query(*st.query, true);
        case Statement::Kind::Insert:
            return insert(st);
        case Statement::Kind::Update:
            return update(st);
        case Statement::Kind::Delete:
            return remove(st);
        }
        return QString();
    }

private:
    // ---- expressions --------------------------------------------------------

    static bool isBoolean(const Expr &e)
    {
        // Picks the expressions that SQLite answers with 1 or 0 and that therefore need a minus
        // sign as values. A new kind of expression needs a case in booleanText or valueText, since
        // their default branches call each other.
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
            // IsNull is the one call written as an SQLite test. Others, CBool among them, are
            // registered functions whose result is used as it comes, without the minus sign.
            return lower(e.text) == QLatin1String("isnull");
        default:
            return false;
        }
    }

    // The aliased expression an unqualified name stands for inside its own
    // select list (SQLite cannot see select-list aliases there): its position.
    std::optional<int> aliasTarget(const Expr &e)
    {
        // Only a name of one part can be an alias; t.Suma is a table's field. WHERE, GROUP BY and
        // HAVING are written with m_scope null, so no alias is written out there.
        if (!m_scope || e.kind != ExprKind::Column || e.names.size() != 1)
            return std::nullopt;
        for (const int i : aliasesOf(*m_scope).value(e.names.front().toCaseFolded())) {
            // In SELECT Cena * 2 AS Cena the inner Cena is the table's field, not the item itself.
            // The search goes on, as another item may carry the same alias.
            if (i == m_currentItem)
                continue;
            // Stops aliases that lead back to themselves. With SELECT b AS a, a AS b, a AS c,
            // writing c goes from a to b and back to a; the second a finds position 0 in
            // m_expanding and stays a plain column name.
            if (std::find(m_expanding.begin(), m_expanding.end(), i) != m_expanding.end())
                return std::nullopt;
            return i;
        }
        return std::nullopt;
    }

    // The positions of each alias of a select list, in order.
    const QHash<QString, QList<int>> &aliasesOf(const std::vector<SelectItem> &items)
    {
        // try_emplace tells whether the list is new, so each list is indexed once. The returned
        // reference stays valid when further lists are added, since unordered_map does not move
        // its elements. Keys are case-folded, and lookups must fold the name too.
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
    void spend(qsizetype work)
    {
        // The sum runs over the whole statement and is never reset. Type lookups pay 1 per alias
        // and columnText pays the length it writes. If each alias uses the one before it twice,
        // twenty levels would make 2^20, over a million, copies; the limit ends that early.
        m_work += work;
        if (m_work > m_workLimit)
            throw DbError(kTooComplex, QStringLiteral("Zapytanie jest zbyt złożone."));
    }

    // Keeps the position in m_expanding while step runs, which is how aliasTarget notices a
    // circle. m_scope must be set and index must lie within it; an index from aliasTarget meets
    // both conditions.
    template <typename Step>
    auto expandingAlias(int index, Step &&step)
    {
        m_expanding.push_back(index);
        auto result = step(*(*m_scope)[static_cast<std::size_t>(index)].expr);
        m_expanding.pop_back();
        return result;
    }

    // Works from the shape of the expression alone. Columns, parameters and subqueries give
    // Unknown, and an alias takes the type of the expression behind it. Callers must therefore
    // choose a form for Unknown that is right for numbers and texts alike.
    Type typeOf(const Expr &e)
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
                spend(1);
                return expandingAlias(*target, [this](const Expr &aliased) { return typeOf(aliased); });
            }
            return Type::Unknown;
        case ExprKind::Unary:
            return Type::Number;
        case ExprKind::Binary:
            if (e.text == QLatin1String("&"))
                return Type::Text;
            // Kept in step with plusForm: a Null on either side makes the sum Null, two numbers
            // give Number, two texts give Text, and a mixture stays Unknown because it goes to
            // jetplus.
            if (e.text == QLatin1String("+")) {
                const Type a = typeOf(*e.args[0]), b = typeOf(*e.args[1]);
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

    // May run before callText has checked the number of arguments, so each index is guarded by its
    // own size test. IIf(x, 1, Null) gives Number by merging its branches. Nz with one argument
    // stays Unknown, because its fallback is the empty text even where the value is a number.
    Type callType(const Expr &e)
    {
        const QString name = lower(e.text);
        if (name == QLatin1String("iif") && e.args.size() == 3)
            return merge(typeOf(*e.args[1]), typeOf(*e.args[2]));
        if (name == QLatin1String("nz") && !e.args.empty())
            return e.args.size() == 2 ? merge(typeOf(*e.args[0]), typeOf(*e.args[1])) : Type::Unknown;
        if (name == QLatin1String("isnull"))
            return Type::Number;
        const auto it = functionTable().constFind(name);
        if (it == functionTable().constEnd())
            return Type::Unknown;
        // Min, Max, First and Last return one of the values they are given, so they pass on the
        // type of their argument: Max(Len(Nazwa)) is Number.
        if (it->type == Type::Unknown && e.args.size() == 1)
            return typeOf(*e.args[0]);
        return it->type;
    }

    // A name that stands for an alias does not count, because columnText replaces it with the
    // aliased expression, and that need not be a column with a collation.
    bool isPlainColumn(const Expr &e) { return e.kind == ExprKind::Column && !aliasTarget(e); }

    // True where the engine would compare two texts without a column to lend its
    // collation: the comparison then takes the Polish case-insensitive one.
    bool needsCollation(const Expr &a, const Expr &b)
    {
        // One column on either side is enough, since SQLite then uses its collation: Nazwa = 'abc'
        // stays as it is, while Left(Nazwa, 3) = 'abc' needs the suffix. A number or a Null on
        // either side means that no texts are compared.
        if (isPlainColumn(a) || isPlainColumn(b))
            return false;
        const Type ta = typeOf(a), tb = typeOf(b);
        return ta != Type::Number && tb != Type::Number && ta != Type::Null && tb != Type::Null;
    }

    // The test for a single expression, used where there is no second side to weigh, as in ORDER
    // BY, GROUP BY, IN and BETWEEN. COLLATE binds tighter than binary operators in SQLite, so IN
    // and BETWEEN pass text that operand() has already put in parentheses where needed.
    QString collated(const Expr &e, QString text)
    {
        if (isPlainColumn(e))
            return text;
        const Type t = typeOf(e);
        if (t == Type::Number || t == Type::Null)
            return text;
        return text + QLatin1String(" COLLATE ") + QLatin1String(kTextCollation);
    }

    enum class PlusForm { Add, Concat, Call };
    // 1 + 2 stays a +, 'a' + 'b' becomes ||, and anything with an unknown or mixed side becomes a
    // jetplus call. A known Null can use the plain +, because SQLite also gives Null there.
    PlusForm plusForm(const Expr &e)
    {
        const Type a = typeOf(*e.args[0]), b = typeOf(*e.args[1]);
        if (a == Type::Null || b == Type::Null || (a == Type::Number && b == Type::Number))
            return PlusForm::Add;
        if (a == Type::Text && b == Type::Text)
            return PlusForm::Concat;
        return PlusForm::Call;
    }

    // Says whether the text can stand beside another operator without parentheses, judged by what
    // is written and not by the source operator: &, \, MOD and ^ turn into function calls and so
    // need none. A change to how an operator is written must be matched here.
    bool isAtomic(const Expr &e, Ctx ctx)
    {
        // As a value, a truth value begins with a minus sign and so is not atomic. As a condition,
        // only EXISTS (...) and jetlike(...) hold together by themselves, and a NOT before them
        // undoes that.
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
            if (e.text == QLatin1String("&") || e.text == QLatin1String("\\") || e.text == QLatin1String("MOD")
                || e.text == QLatin1String("^"))
                return true;
            return e.text == QLatin1String("+") && plusForm(e) == PlusForm::Call;
        default:
            return false;
        }
    }

    // Goes by the kind of expression and not by precedence, so there may be more parentheses than
    // strictly needed, but the grouping of the tree is kept: (a - b) * c does not turn into a - b
    // * c.
    QString operand(const Expr &e, Ctx ctx)
    {
        const QString text = expr(e, ctx);
        return isAtomic(e, ctx) ? text : QLatin1Char('(') + text + QLatin1Char(')');
    }

    // The minus sign turns SQLite's 1 into the engine's -1 and leaves 0 and Null as they are, so a
    // = b used as a value becomes -(a = b). A number used as a condition needs no change, because
    // SQLite takes any number but 0 as true.
    QString expr(const Expr &e, Ctx ctx)
    {
        if (isBoolean(e)) {
            const QString text = booleanText(e);
            return ctx == Ctx::Value ? QLatin1String("-(") + text + QLatin1Char(')') : text;
        }
        return valueText(e);
    }

    QString condition(const Expr &e) { return expr(e, Ctx::Condition); }
    QString value(const Expr &e) { return expr(e, Ctx::Value); }

    QString booleanText(const Expr &e)
    {
        switch (e.kind) {
        case ExprKind::Binary:
            if (isComparison(e.text))
                return comparisonText(e);
            return logicalText(e);
        case ExprKind::Unary:
            return QLatin1String("NOT ") + operand(*e.args[0], Ctx::Condition);
        case ExprKind::Like:
            // The engine's wildcards differ from those of SQLite's own LIKE, so the test goes to
            // the registered jetlike, with the operands in the order they were written.
            return (e.negated ? QLatin1String("NOT ") : QString()) + QLatin1String("jetlike(") + value(*e.args[0])
                + QLatin1String(", ") + value(*e.args[1]) + QLatin1Char(')');
        case ExprKind::IsNull:
            return operand(*e.args[0], Ctx::Value) + (e.negated ? QLatin1String(" IS NOT NULL") : QLatin1String(" IS NULL"));
        case ExprKind::In:
            return inText(e);
        case ExprKind::Between:
            // SQLite treats x BETWEEN y AND z as two comparisons with x on the left, so a
            // collation on the tested value covers both limits.
            return collated(*e.args[0], operand(*e.args[0], Ctx::Value))
                + (e.negated ? QLatin1String(" NOT BETWEEN ") : QLatin1String(" BETWEEN ")) + operand(*e.args[1], Ctx::Value)
                + QLatin1String(" AND ") + operand(*e.args[2], Ctx::Value);
        case ExprKind::Exists:
            return QLatin1String("EXISTS (") + nestedQuery(*e.query, false) + QLatin1Char(')');
        case ExprKind::Call:
            // Only IsNull(x) arrives here, since isBoolean accepts no other call. It has no entry
            // in functionTable, so its single argument has to be checked at this point.
            checkArguments(e, 1, 1);
            return operand(*e.args[0], Ctx::Value) + QLatin1String(" IS NULL");
        default:
            return valueText(e);
        }
    }

    // Arithmetic binds tighter than a comparison in SQLite as in the engine, so
    // only boolean operands need parentheses there.
    QString comparisonOperand(const Expr &e)
    {
        return isBoolean(e) ? operand(e, Ctx::Value) : value(e);
    }

    // In SQLite an explicit COLLATE on one side rules the whole comparison, so the left side alone
    // carries it. That side then goes through operand(), so that the suffix applies to all of it
    // and not just to its last term.
    QString comparisonText(const Expr &e)
    {
        const Expr &a = *e.args[0], &b = *e.args[1];
        const QString left = needsCollation(a, b) ? operand(a, Ctx::Value) + collationSuffix() : comparisonOperand(a);
        return left + QLatin1Char(' ') + e.text + QLatin1Char(' ') + comparisonOperand(b);
    }

    // Gathers a chain of one operator into a single list, so a AND b AND c needs no inner
    // parentheses however the tree nests it. A different logical operator inside keeps its own: a
    // AND (b OR c). Other conditions, NOT included, bind tighter than AND and OR and can stand
    // bare.
    void flatten(const Expr &e, const QString &op, QStringList &parts)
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

    QString logicalText(const Expr &e)
    {
        const Expr &a = *e.args[0], &b = *e.args[1];
        if (e.text == QLatin1String("AND") || e.text == QLatin1String("OR")) {
            QStringList parts;
            flatten(e, e.text, parts);
            return parts.join(QLatin1Char(' ') + e.text + QLatin1Char(' '));
        }
        // Implication is written as NOT a OR b, so a false left side gives true even when the
        // right side is Null. The text has a bare OR at its top, and callers that combine it
        // further must add parentheses, as flatten and operand() do.
        if (e.text == QLatin1String("IMP"))
            return QLatin1String("NOT ") + operand(a, Ctx::Condition) + QLatin1String(" OR ") + operand(b, Ctx::Condition);
        // Xor and Eqv compare the truth of both sides; Null stays Null.
        const QString op = e.text == QLatin1String("XOR") ? QStringLiteral(" <> ") : QStringLiteral(" = ");
        // Comparing with 0 first brings every true number to the same 1. For 5 XOR -1 this gives
        // (5 <> 0) <> ((-1) <> 0), that is 1 <> 1, which is false; comparing 5 with -1 directly
        // would give true.
        return QLatin1Char('(') + operand(a, Ctx::Value) + QLatin1String(" <> 0)") + op + QLatin1Char('(')
            + operand(b, Ctx::Value) + QLatin1String(" <> 0)");
    }

    QString inText(const Expr &e)
    {
        // The tested value is args[0] and the list starts at args[1]; a query, when present, takes
        // the place of the list. SQLite takes the collation of IN from the left side, so it is set
        // there and not on the items.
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

    QString valueText(const Expr &e)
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
            return e.names.isEmpty() ? QStringLiteral("*") : ident(e.names.join(QLatin1Char('.'))) + QLatin1String(".*");
        case ExprKind::Call:
            return callText(e);
        // Only the minus sign gets this far, as NOT is handled as a truth value. operand() puts a
        // nested minus in parentheses, so two in a row give -(-5) and not --5, which SQL would
        // read as the start of a comment.
        case ExprKind::Unary:
            return QLatin1Char('-') + operand(*e.args[0], Ctx::Value);
        case ExprKind::Binary:
            return arithmeticText(e);
        case ExprKind::Subquery:
            return QLatin1Char('(') + nestedQuery(*e.query, false) + QLatin1Char(')');
        default:
            return booleanText(e);
        }
    }

    QString columnText(const Expr &e)
    {
        // The parentheses keep the aliased expression whole: in SELECT Cena * 2 AS Brutto, Brutto
        // + 1 the second item becomes (Cena * 2) + 1. isAtomic counts on them when it treats every
        // column as needing none.
        if (const std::optional<int> target = aliasTarget(e)) {
            const QString text = expandingAlias(
                *target, [this](const Expr &aliased) { return QLatin1Char('(') + value(aliased) + QLatin1Char(')'); });
            // Inner aliases have paid for their own text by now, and that text is counted again as
            // part of this one, so deep nesting uses up the budget faster.
            spend(text.size());
            return text;
        }
        QStringList parts;
        for (const QString &n : e.names)
            parts << ident(n);
        return parts.join(QLatin1Char('.'));
    }

    // Joins nested & operators on both sides into one argument list, so a & b & c becomes
    // jetcat(a, b, c) and not a call inside a call. The order of the parts is that of the source.
    void collectConcat(const Expr &e, QStringList &parts)
    {
        for (const ExprPtr &child : e.args) {
            if (child->kind == ExprKind::Binary && child->text == QLatin1String("&"))
                collectConcat(*child, parts);
            else
                parts << value(*child);
        }
    }

    QString arithmeticText(const Expr &e)
    {
        const Expr &a = *e.args[0], &b = *e.args[1];
        if (e.text == QLatin1String("&")) {
            QStringList parts;
            collectConcat(e, parts);
            return QLatin1String("jetcat(") + parts.join(QLatin1String(", ")) + QLatin1Char(')');
        }
        if (e.text == QLatin1String("\\"))
            return QLatin1String("jetintdiv(") + value(a) + QLatin1String(", ") + value(b) + QLatin1Char(')');
        if (e.text == QLatin1String("MOD"))
            return QLatin1String("jetmod(") + value(a) + QLatin1String(", ") + value(b) + QLatin1Char(')');
        if (e.text == QLatin1String("^"))
            return QLatin1String("jetpow(") + value(a) + QLatin1String(", ") + value(b) + QLatin1Char(')');
        if (e.text == QLatin1String("+")) {
            switch (plusForm(e)) {
            // Only leaves the switch; the plain + is written by the last return, together with the
            // operators that read the same in SQLite.
            case PlusForm::Add:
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
        // Both sides go through operand(), so a - (b - c) keeps the parentheses on its right side,
        // without which the result would change.
        return operand(a, Ctx::Value) + QLatin1Char(' ') + e.text + QLatin1Char(' ') + operand(b, Ctx::Value);
    }

    // Must run before arguments are picked by index: callText reads args[0], args[1] or
    // args.front() without further tests once this has passed. A star is accepted in Count alone,
    // so Sum(*) is refused here and not by SQLite.
    void checkArguments(const Expr &e, int minArgs, int maxArgs) const
    {
        const int n = static_cast<int>(e.args.size());
        if (n < minArgs || n > maxArgs)
            throw DbError(err::SyntaxError,
                          QStringLiteral("Nieprawidłowa liczba argumentów funkcji %1 w wyrażeniu zapytania.").arg(e.text));
        for (const ExprPtr &arg : e.args)
            if (arg->kind == ExprKind::Star && lower(e.text) != QLatin1String("count"))
                throw DbError(err::SyntaxError, QStringLiteral("Nieprawidłowe użycie '*' w funkcji %1.").arg(e.text));
    }

    QString argumentList(const Expr &e, std::size_t from = 0)
    {
        QStringList args;
        for (std::size_t i = from; i < e.args.size(); ++i)
            args << value(*e.args[i]);
        return args.join(QLatin1String(", "));
    }

    // Names with a syntax of their own are tried first, and the rest are looked up in
    // functionTable. IIf, Switch and Choose become CASE, which works out only the branch it takes,
    // so a division in the other branch is not carried out.
    QString callText(const Expr &e)
    {
        const QString name = lower(e.text);
        if (name == QLatin1String("iif")) {
            checkArguments(e, 3, 3);
            return QLatin1String("CASE WHEN ") + condition(*e.args[0]) + QLatin1String(" THEN ") + value(*e.args[1])
                + QLatin1String(" ELSE ") + value(*e.args[2]) + QLatin1String(" END");
        }
        if (name == QLatin1String("switch")) {
            checkArguments(e, 2, 64);
            // The arguments are pairs of condition and result, so an odd number cannot be written.
            // Switch(a, 1, b, 2) becomes CASE WHEN a THEN 1 WHEN b THEN 2 END; with no ELSE it
            // gives Null when no condition holds.
            if (e.args.size() % 2 != 0)
                throw DbError(err::SyntaxError, QStringLiteral("Funkcja Switch wymaga par argumentów."));
            QString text = QStringLiteral("CASE");
            for (std::size_t i = 0; i < e.args.size(); i += 2)
                text += QLatin1String(" WHEN ") + condition(*e.args[i]) + QLatin1String(" THEN ") + value(*e.args[i + 1]);
            return text + QLatin1String(" END");
        }
        if (name == QLatin1String("choose")) {
            // Choices count from 1, which matches their place in args because args[0] is the
            // index: Choose(2, 'a', 'b') gives 'b'. The cast drops a fraction, so 2.9 also picks
            // the second. An index outside the list meets no WHEN and gives Null.
            checkArguments(e, 2, 64);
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
        const auto it = functionTable().constFind(name);
        if (it == functionTable().constEnd())
            throw DbError(kUndefinedFunction, QStringLiteral("Niezdefiniowana funkcja '%1' w wyrażeniu.").arg(e.text));
        checkArguments(e, it->minArgs, it->maxArgs);
        // Has to follow the argument check, because foldedDate reads the first argument. When it
        // cannot fold the text, the call is written like any other and the date is read at run
        // time.
        if (const std::optional<QString> folded = foldedDate(e, name))
            return *folded;
        if (name == QLatin1String("count") && e.args.front()->kind == ExprKind::Star)
            return QStringLiteral("count(*)");
        return QLatin1String(it->target) + QLatin1Char('(') + argumentList(e) + QLatin1Char(')');
    }

    // DateValue('31.12.2024') of a whole date written in the text becomes its day
    // number, so a condition on a date column can use the column's index.
    static std::optional<QString> foldedDate(const Expr &e, const QString &name)
    {
        const bool dateValue = name == QLatin1String("datevalue");
        if ((!dateValue && name != QLatin1String("cdate")) || e.args.front()->kind != ExprKind::String)
            return std::nullopt;
        const QString &text = e.args.front()->text;
        // A date with day, month and year has two separators, as 31.12.2024 does. A text such as
        // '31.12' has one and is left for the registered function to read when the query runs.
        const int separators = static_cast<int>(text.count(QLatin1Char('.')) + text.count(QLatin1Char('-'))
                                                + text.count(QLatin1Char('/')));
        if (separators < 2)
            return std::nullopt;
        const std::optional<double> day = jetfn::parseDateText(text, jetfn::DateOrder::DayFirst, !dateValue);
        if (!day)
            return std::nullopt;
        // Seventeen significant digits are enough to bring back the same double, so the constant
        // loses nothing; a whole number is printed without a fraction.
        return QString::number(*day, 'g', 17);
    }

    // ---- queries -----------------------------------------------------------

    // A query inside another keeps no alias scope of the outer select list.
    QString nestedQuery(const Query &q, bool named)
    {
        // All three parts of the alias state are put aside. The positions in m_expanding belong to
        // the outer list and would be misread against the inner one, and the inner query leaves
        // m_currentItem at -1, so without the restore the rest of the outer item would begin to
        // see its own alias.
        const std::vector<SelectItem> *scope = m_scope;
        const int current = m_currentItem;
        std::vector<int> expanding;
        expanding.swap(m_expanding);
        m_scope = nullptr;
        const QString text = query(q, named);
        m_scope = scope;
        m_currentItem = current;
        m_expanding.swap(expanding);
        return text;
    }

    // A lone SELECT gets ORDER BY and then LIMIT at its end. In a union SQLite accepts LIMIT only
    // after the last part, so a part with its own TOP is wrapped as SELECT * FROM (... LIMIT n).
    // unionAll[i - 1] belongs to the joint before part i.
    QString query(const Query &q, bool named)
    {
        const bool compound = q.cores.size() > 1;
        QString text;
        for (std::size_t i = 0; i < q.cores.size(); ++i) {
            if (i > 0)
                text += q.unionAll[i - 1] ? QLatin1String(" UNION ALL ") : QLatin1String(" UNION ");
            const SelectCore &core = q.cores[i];
            // Only the first part is given the engine's names, because the columns of a union are
            // named after it. The last argument says that more text follows, in which case a
            // nested query cannot stand bare.
            QString part = coreText(core, named && i == 0, compound || !q.orderBy.empty());
            if (compound && !core.top.isEmpty())
                part = QLatin1String("SELECT * FROM (") + part + limitText(core) + QLatin1Char(')');
            text += part;
        }
        if (!q.orderBy.empty())
            text = compound ? compoundOrder(q, text) : text + QLatin1String(" ORDER BY ") + orderList(q);
        // Has to come after ORDER BY, so that TOP keeps the first rows of the sorted result.
        if (!compound && !q.cores.front().top.isEmpty())
            text += limitText(q.cores.front());
        return text;
    }

    // TOP n PERCENT keeps the share of the rows rounded up.
    QString limitText(const SelectCore &core)
    {
        // Adding 99 before the whole-number division rounds up: 10 percent of 25 rows is (25 * 10
        // + 99) / 100 = 3. The rows are counted by writing the same SELECT a second time, without
        // names or order, since neither changes the count.
        if (!core.topPercent)
            return QLatin1String(" LIMIT ") + core.top;
        return QLatin1String(" LIMIT (SELECT CAST((COUNT(*) * ") + core.top + QLatin1String(" + 99) / 100 AS INTEGER) FROM (")
            + coreText(core, false, true) + QLatin1String("))");
    }

    static QString direction(const OrderTerm &term)
    {
        return term.direction.isEmpty() ? QString() : QLatin1Char(' ') + term.direction;
    }

    // Text order terms without a column of their own sort in the Polish
    // case-insensitive order, as the columns do.
    QString orderList(const Query &q)
    {
        QStringList terms;
        for (const OrderTerm &term : q.orderBy) {
            const Expr &e = *term.expr;
            // ORDER BY 2 means the second result column, items[1] here. The suffix can follow the
            // number, which SQLite still reads as a position. A position outside the list is
            // passed on as written.
            if (isIntegerLiteral(e)) {
                const int index = e.text.toInt() - 1;
                terms << (itemNeedsCollation(q, index) ? e.text + collationSuffix() : e.text) + direction(term);
            } else {
                terms << collated(e, value(e)) + direction(term);
            }
        }
        return terms.join(QLatin1String(", "));
    }

    // SQLite orders a UNION only by its result columns, and cannot take a
    // collation there when its parts are grouped: each term becomes the number
    // of its column, and where a term needs the Polish order the union is
    // wrapped and ordered from outside.
    QString compoundOrder(const Query &q, const QString &unionText)
    {
        // Builds two lists side by side: plain, for an ORDER BY directly on the union, and
        // numbered, with collations, for the wrapped form. Which one is used is known only after
        // the last term.
        const FirstColumns columns = firstColumns(q);
        QStringList numbered, plain;
        bool allNumbered = true, needsWrap = false;
        for (const OrderTerm &term : q.orderBy) {
            const int index = columnOfTerm(q, columns, *term.expr);
            // A term that matches no result column keeps its own text and rules out the wrapped
            // form, because outside the wrapper the tables it may refer to can no longer be seen.
            if (index < 0) {
                allNumbered = false;
                plain << value(*term.expr) + direction(term);
                numbered << plain.last();
                continue;
            }
            const QString number = QString::number(index + 1);
            plain << number + direction(term);
            const bool collate = itemNeedsCollation(q, index);
            needsWrap = needsWrap || collate;
            numbered << (collate ? number + collationSuffix() : number) + direction(term);
        }
        if (needsWrap && allNumbered)
            return QLatin1String("SELECT * FROM (") + unionText + QLatin1String(") ORDER BY ") + numbered.join(QLatin1String(", "));
        return unionText + QLatin1String(" ORDER BY ") + plain.join(QLatin1String(", "));
    }

    static QString collationSuffix() { return QLatin1String(" COLLATE ") + QLatin1String(kTextCollation); }

    // The columns of a union's first part as its order terms can name them:
    // by alias, by the same expression (up to the first "*"), by field name;
    // each by its first position. Found once for all the terms.
    struct FirstColumns {
        QHash<QString, int> aliases;
        QHash<QString, int> texts;
        // Holds every position of a field name and not just the first, because the same name may
        // come from several tables and sameField has to choose between them.
        QHash<QString, QList<int>> fields;
    };

    FirstColumns firstColumns(const Query &q)
    {
        FirstColumns columns;
        const SelectCore &first = q.cores.front();
        if (first.nested)
            return columns;
        const auto keepFirst = [](QHash<QString, int> &positions, const QString &key, std::size_t i) {
            if (!positions.contains(key))
                positions.insert(key, static_cast<int>(i));
        };
        for (std::size_t i = 0; i < first.items.size(); ++i)
            if (first.items[i].hasAlias)
                keepFirst(columns.aliases, first.items[i].alias.toCaseFolded(), i);
        // The items are written just as selectList writes them, with their aliases expanded, and
        // the case-folded text serves as a key. The scope is put back after the loop, so the order
        // terms themselves are read without it.
        const std::vector<SelectItem> *scope = m_scope;
        m_scope = &first.items;
        for (std::size_t i = 0; i < first.items.size(); ++i) {
            const Expr &item = *first.items[i].expr;
            // A star stands for a number of columns not known here, so the position of whatever
            // follows it cannot be told.
            if (item.kind == ExprKind::Star)
                break;
            m_currentItem = static_cast<int>(i);
            keepFirst(columns.texts, value(item).toCaseFolded(), i);
            if (item.kind == ExprKind::Column)
                columns.fields[item.names.last().toCaseFolded()].append(static_cast<int>(i));
        }
        m_scope = scope;
        m_currentItem = -1;
        return columns;
    }

    // The 0-based column of the first part an order term names: its number,
    // its alias, the same expression, or the same field; -1 when none.
    int columnOfTerm(const Query &q, const FirstColumns &columns, const Expr &term)
    {
        const SelectCore &first = q.cores.front();
        if (first.nested)
            return -1;
        // The upper limit is not checked here; itemNeedsCollation tests the range for itself.
        // ORDER BY 0 gives -1 and is therefore written out as it stands.
        if (isIntegerLiteral(term))
            return term.text.toInt() - 1;
        // An alias is tried before a field, so with SELECT Cena * 2 AS Cena a plain ORDER BY Cena
        // sorts by the doubled value.
        if (term.kind == ExprKind::Column && term.names.size() == 1) {
            const auto alias = columns.aliases.constFind(term.names.front().toCaseFolded());
            if (alias != columns.aliases.constEnd())
                return *alias;
        }
        int found = columns.texts.value(value(term).toCaseFolded(), -1);
        if (term.kind != ExprKind::Column)
            return found;
        // Looks for an earlier column that is the same field spelled differently, such as t.Nazwa
        // for the term Nazwa. Positions are in rising order, so the search can stop once it
        // reaches the match by text.
        for (const int i : columns.fields.value(term.names.last().toCaseFolded())) {
            if (found >= 0 && i >= found)
                break;
            if (sameField(*first.items[static_cast<std::size_t>(i)].expr, term))
                return i;
        }
        return found;
    }

    // A missing qualifier fits any table: Nazwa equals t.Nazwa, while t.Nazwa and k.Nazwa are
    // different fields.
    static bool sameField(const Expr &a, const Expr &b)
    {
        if (a.kind != ExprKind::Column || b.kind != ExprKind::Column
            || a.names.last().compare(b.names.last(), Qt::CaseInsensitive) != 0)
            return false;
        const QString qa = qualifierOf(a), qb = qualifierOf(b);
        return qa.isEmpty() || qb.isEmpty() || qa.compare(qb, Qt::CaseInsensitive) == 0;
    }

    // Whether the column at a position of the first part holds text that no
    // table column lends its collation to.
    bool itemNeedsCollation(const Query &q, int index)
    {
        const SelectCore &first = q.cores.front();
        if (first.nested || index < 0 || index >= static_cast<int>(first.items.size()))
            return false;
        const Expr &item = *first.items[static_cast<std::size_t>(index)].expr;
        if (item.kind == ExprKind::Star)
            return false;
        // typeOf and isPlainColumn resolve aliases through the shared scope, so it is switched to
        // this list for the length of the test. It must be put back before the order term is
        // written, or names in the term would be expanded as aliases.
        const std::vector<SelectItem> *scope = m_scope;
        m_scope = &first.items;
        m_currentItem = index;
        const Type type = typeOf(item);
        const bool plain = isPlainColumn(item) || isBoolean(item) || type == Type::Number || type == Type::Null;
        m_scope = scope;
        m_currentItem = -1;
        return !plain;
    }

    QString coreText(const SelectCore &core, bool named, bool partOfLarger)
    {
        if (core.nested) {
            const Query &inner = *core.nested;
            // Parentheses around a lone SELECT without ORDER BY or TOP change nothing, so they are
            // dropped and the inner SELECT is written directly.
            if (inner.cores.size() == 1 && inner.orderBy.empty() && inner.cores.front().top.isEmpty())
                return coreText(inner.cores.front(), named, partOfLarger);
            const QString text = nestedQuery(inner, named);
            // SQLite does not accept a query in parentheses as a part of a UNION, so it is turned
            // into a SELECT over a subquery.
            return partOfLarger ? QLatin1String("SELECT * FROM (") + text + QLatin1Char(')') : text;
        }
        QString text = QStringLiteral("SELECT ");
        // DistinctRow is about whole records and not about the selected values, and a single table
        // yields each record once. It therefore becomes DISTINCT only where FROM has several
        // entries, a join or a derived table.
        if (core.quantifier == SelectCore::Quantifier::Distinct
            || (core.quantifier == SelectCore::Quantifier::DistinctRow && joinsTables(core.from)))
            text += QLatin1String("DISTINCT ");
        text += selectList(core.items, named, hasNestedJoin(core.from));
        if (!core.from.empty())
            text += QLatin1String(" FROM ") + tableList(core.from);
        if (core.where)
            text += QLatin1String(" WHERE ") + condition(*core.where);
        if (!core.groupBy.empty()) {
            QStringList terms;
            for (const ExprPtr &term : core.groupBy)
                terms << groupTerm(*term);
            text += QLatin1String(" GROUP BY ") + terms.join(QLatin1String(", "));
        }
        if (core.having)
            text += QLatin1String(" HAVING ") + condition(*core.having);
        return text;
    }

    // The engine groups by a number as by a constant, not by a column position.
    QString groupTerm(const Expr &e)
    {
        // SQLite reads a bare integer in GROUP BY as a column position; written as '1' it is a
        // constant, and all rows fall into one group.
        if (isIntegerLiteral(e))
            return quoteText(e.text);
        // The collation decides which texts count as equal, so computed texts that differ only in
        // case share a group.
        return collated(e, value(e));
    }

    static bool joinsTables(const std::vector<TableRefPtr> &from)
    {
        return from.size() > 1 || (from.size() == 1 && from.front()->kind != TableRef::Kind::Table);
    }

    // SQLite reads a join in parentheses as a subquery and names its columns
    // after that subquery's own, renamed, columns ("Indkon:1").
    static bool hasNestedJoin(const std::vector<TableRefPtr> &from)
    {
        // The lambda takes itself as an argument because it has no name to call itself by.
        // Parentheses around a single table do not count, since the kind is tested first.
        const auto nested = [](const auto &self, const TableRef &ref) -> bool {
            if (ref.kind != TableRef::Kind::Join)
                return false;
            return ref.parenthesized || self(self, *ref.left) || self(self, *ref.right);
        };
        return std::any_of(from.begin(), from.end(), [&](const TableRefPtr &ref) { return nested(nested, *ref); });
    }

    // Moves m_currentItem along with the loop, so that each item sees the other aliases but not
    // its own. An alias from the source wins over a computed name. names is empty when names were
    // not asked for or the list holds a star, and then SQLite's own naming applies.
    QString selectList(const std::vector<SelectItem> &items, bool named, bool nameFields)
    {
        const QStringList names = named ? columnNames(items, nameFields) : QStringList();
        QStringList parts;
        const std::vector<SelectItem> *scope = m_scope;
        m_scope = &items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            m_currentItem = static_cast<int>(i);
            const SelectItem &item = items[i];
            QString part = value(*item.expr);
            if (item.hasAlias)
                part += QLatin1String(" AS ") + ident(item.alias);
            else if (!names.isEmpty() && !names[static_cast<qsizetype>(i)].isEmpty())
                part += QLatin1String(" AS ") + ident(names[static_cast<qsizetype>(i)]);
            parts << part;
        }
        m_scope = scope;
        m_currentItem = -1;
        return parts.join(QLatin1String(", "));
    }

    // The names the engine gives columns without an alias: an expression is
    // "Expr1000" + its position; a field keeps its name, except that a field
    // selected again later gives its earlier copies an expression name, and one
    // name taken from two tables is written with the table ("swkon.Nazwa").
    // Empty entries keep the name SQLite gives; nameFields names every field
    // explicitly.
    static QStringList columnNames(const std::vector<SelectItem> &items, bool nameFields)
    {
        struct Entry {
            bool field = false;    // a plain field without an alias
            QString name;          // lower case: the alias or the field's name
            QString qualifier;     // lower case
            bool renamed = false;  // given an expression name
        };
        // Works in passes whose order matters: describe the items, find clashes and hand out
        // expression names, then see which field names still come from more than one table.
        const std::size_t n = items.size();
        std::vector<Entry> entries(n);
        for (std::size_t i = 0; i < n; ++i) {
            const SelectItem &item = items[i];
            // The columns behind a star are not known here, so neither positions nor clashes can
            // be worked out, and the whole list goes without computed names.
            if (item.expr->kind == ExprKind::Star)
                return QStringList();
            Entry &e = entries[i];
            e.field = !item.hasAlias && item.expr->kind == ExprKind::Column;
            if (item.hasAlias)
                e.name = lower(item.alias);
            else if (e.field)
                e.name = lower(item.expr->names.last());
            e.qualifier = e.field ? lower(qualifierOf(*item.expr)) : QString();
        }
        QStringList names(static_cast<qsizetype>(n));
        const auto exprName = [](std::size_t i) { return QStringLiteral("Expr%1").arg(1000 + i); };
        // A field clashes with an alias of its name anywhere, and with the same
        // field selected again later.
        QSet<QString> aliases;
        QHash<QString, std::size_t> lastCopy; // name and qualifier: the last position
        // The zero character keeps the two parts apart, so name ab with qualifier c and name a
        // with qualifier bc give different keys.
        const auto fieldKey = [](const Entry &e) { return e.name + QChar(0) + e.qualifier; };
        // insert() overwrites an earlier entry, so after the loop lastCopy holds the last position
        // of each field.
        for (std::size_t i = 0; i < n; ++i) {
            if (items[i].hasAlias)
                aliases.insert(entries[i].name);
            else if (entries[i].field)
                lastCopy.insert(fieldKey(entries[i]), i);
        }
        for (std::size_t i = 0; i < n; ++i) {
            Entry &e = entries[i];
            if (items[i].hasAlias)
                continue;
            // In SELECT Nazwa, Nazwa the last copy is at 1, so the item at 0 becomes Expr1000 and
            // the second keeps its name. In SELECT Cena, Netto AS Cena the field gives way to the
            // alias and becomes Expr1000 too.
            if (!e.field || aliases.contains(e.name) || lastCopy.value(fieldKey(e)) > i) {
                names[static_cast<qsizetype>(i)] = exprName(i);
                e.renamed = true;
            }
        }
        // One name taken from two tables is written with its table.
        QHash<QString, QSet<QString>> qualifiers;
        // Renamed fields are skipped, as they no longer compete for the name. SELECT t.Nazwa,
        // k.Nazwa leaves two qualifiers under one name, so the columns become "t.Nazwa" and
        // "k.Nazwa".
        for (const Entry &e : entries)
            if (e.field && !e.renamed)
                qualifiers[e.name].insert(e.qualifier);
        for (std::size_t i = 0; i < n; ++i) {
            const Entry &e = entries[i];
            if (!e.field || e.renamed)
                continue;
            const Expr &column = *items[i].expr;
            // A field written without a table counts as one more qualifier, yet has none to show:
            // beside t.Nazwa a bare Nazwa makes only the former carry its table.
            if (!e.qualifier.isEmpty() && qualifiers.value(e.name).size() > 1)
                names[static_cast<qsizetype>(i)] = qualifierOf(column) + QLatin1Char('.') + column.names.last();
            else if (nameFields)
                names[static_cast<qsizetype>(i)] = column.names.last();
        }
        return names;
    }

    QString tableList(const std::vector<TableRefPtr> &from)
    {
        QStringList parts;
        for (const TableRefPtr &ref : from)
            parts << tableText(*ref);
        return parts.join(QLatin1String(", "));
    }

    // Joins are written from the inside out, each with its own ON condition, which must be
    // present. Parentheses from the source are kept, because without them SQLite would group the
    // joins from left to right.
    QString tableText(const TableRef &ref)
    {
        QString text;
        switch (ref.kind) {
        case TableRef::Kind::Table:
            text = ident(ref.name);
            if (!ref.alias.isEmpty())
                text += QLatin1String(" AS ") + ident(ref.alias);
            break;
        case TableRef::Kind::Derived:
            // Written with the engine's names, since the surrounding query may refer to these
            // columns by a name such as Expr1000.
            text = QLatin1Char('(') + nestedQuery(*ref.query, true) + QLatin1Char(')');
            if (!ref.alias.isEmpty())
                text += QLatin1String(" AS ") + ident(ref.alias);
            break;
        case TableRef::Kind::Join:
            text = tableText(*ref.left) + QLatin1Char(' ') + ref.joinType + QLatin1String(" JOIN ") + tableText(*ref.right)
                + QLatin1String(" ON ") + condition(*ref.on);
            break;
        }
        return ref.parenthesized ? QLatin1Char('(') + text + QLatin1Char(')') : text;
    }

    // ---- statements --------------------------------------------------------

    QString insert(const Statement &st)
    {
        QString text = QLatin1String("INSERT INTO ") + ident(st.table);
        if (!st.columns.isEmpty()) {
            QStringList columns;
            for (const QString &c : st.columns)
                columns << ident(c);
            text += QLatin1String(" (") + columns.join(QLatin1String(", ")) + QLatin1Char(')');
        }
        // The SELECT fills the target columns by position, so its columns need no names. When a
        // query is present, the list of values is not looked at.
        if (st.query)
            return text + QLatin1Char(' ') + query(*st.query, false);
        QStringList values;
        for (const ExprPtr &v : st.values)
            values << value(*v);
        return text + QLatin1String(" VALUES (") + values.join(QLatin1String(", ")) + QLatin1Char(')');
    }

    static bool isSingleTable(const std::vector<TableRefPtr> &from)
    {
        return from.size() == 1 && from.front()->kind == TableRef::Kind::Table;
    }

    QString whereText(const Statement &st)
    {
        return st.where ? QLatin1String(" WHERE ") + condition(*st.where) : QString();
    }

    QString update(const Statement &st)
    {
        // Collects the one table that the SET targets name. Targets without a table may stand
        // beside qualified ones, but SET a.x = 1, b.y = 2 is refused, since an SQLite UPDATE
        // changes a single table.
        QString qualifier;
        for (const Assignment &a : st.sets) {
            const QString q = qualifierOf(*a.target);
            if (!q.isEmpty() && !qualifier.isEmpty() && q.compare(qualifier, Qt::CaseInsensitive) != 0)
                throw DbError(err::SyntaxErrorUpdate, QStringLiteral("UPDATE zmieniające kilka tabel naraz nie jest obsługiwane."));
            if (!q.isEmpty())
                qualifier = q;
        }
        if (isSingleTable(st.from)) {
            // SQLite allows no table name before a column on the left of SET, so only the last
            // part of the target is written.
            QStringList sets;
            for (const Assignment &a : st.sets)
                sets << ident(a.target->names.last()) + QLatin1String(" = ") + value(*a.value);
            return QLatin1String("UPDATE ") + tableText(*st.from.front()) + QLatin1String(" SET ")
                + sets.join(QLatin1String(", ")) + whereText(st);
        }
        // A joined UPDATE computes the new values over the join and applies them
        // to the target's rows by row id.
        const TableRef *target = findTable(st.from, qualifier);
        if (!target)
            throw DbError(err::SyntaxErrorUpdate, QStringLiteral("Nie znaleziono tabeli '%1' w instrukcji UPDATE.").arg(qualifier));
        const QString visible = ident(target->alias.isEmpty() ? target->name : target->alias);
        QStringList sets, values;
        // The names v0, v1 and so on tie each SET to the value computed for it, so both lists must
        // be filled in the same loop.
        for (std::size_t i = 0; i < st.sets.size(); ++i) {
            const QString column = QStringLiteral("v%1").arg(i);
            sets << ident(st.sets[i].target->names.last()) + QLatin1String(" = jet_u.") + column;
            values << value(*st.sets[i].value) + QLatin1String(" AS ") + column;
        }
        // UPDATE a INNER JOIN b ON ... SET a.x = b.y becomes UPDATE a SET x = jet_u.v0 FROM
        // (SELECT a.rowid AS jet_rowid, b.y AS v0 FROM a INNER JOIN b ON ...) AS jet_u WHERE
        // a.rowid = jet_u.jet_rowid. Inside the subquery the target goes by its alias, outside by
        // its own name. It needs a table with a rowid.
        return QLatin1String("UPDATE ") + ident(target->name) + QLatin1String(" SET ") + sets.join(QLatin1String(", "))
            + QLatin1String(" FROM (SELECT ") + visible + QLatin1String(".rowid AS jet_rowid, ")
            + values.join(QLatin1String(", ")) + QLatin1String(" FROM ") + tableList(st.from) + whereText(st)
            + QLatin1String(") AS jet_u WHERE ") + ident(target->name) + QLatin1String(".rowid = jet_u.jet_rowid");
    }

    QString remove(const Statement &st)
    {
        if (isSingleTable(st.from))
            return QLatin1String("DELETE FROM ") + tableText(*st.from.front()) + whereText(st);
        // Tested before findTable, which would take an empty name to mean the first table and so
        // delete from a table the statement never named.
        if (st.deleteTarget.isEmpty())
            throw DbError(kDeleteWhichTable, QStringLiteral("Określ tabelę, z której mają zostać usunięte rekordy."));
        const TableRef *target = findTable(st.from, st.deleteTarget);
        if (!target)
            throw DbError(err::SyntaxErrorDelete, QStringLiteral("Nie znaleziono tabeli '%1' w instrukcji DELETE.").arg(st.deleteTarget));
        // The subquery knows the table by its alias, while DELETE itself uses the table's own
        // name. With IN, a row that the join matches several times is still deleted just once.
        const QString visible = ident(target->alias.isEmpty() ? target->name : target->alias);
        return QLatin1String("DELETE FROM ") + ident(target->name) + QLatin1String(" WHERE rowid IN (SELECT ") + visible
            + QLatin1String(".rowid FROM ") + tableList(st.from) + whereText(st) + QLatin1Char(')');
    }

    // The select list whose aliases a name may stand for, or null where none apply. It points into
    // the statement's tree and is not owned.
    const std::vector<SelectItem> *m_scope = nullptr;
    // Position in *m_scope of the item being written, -1 when there is none.
    int m_currentItem = -1;
    // Positions in *m_scope whose expressions are being written out at the moment, outermost
    // first; they mean nothing against another list.
    std::vector<int> m_expanding;
    std::unordered_map<const std::vector<SelectItem> *, QHash<QString, QList<int>>> m_aliases;
    qsizetype m_work = 0;
    qsizetype m_workLimit;
};

} // namespace

// Uses a fresh Writer for each call, so neither the budget nor the alias cache is shared between
// statements. sourceLength should be the length of the source text, since the budget grows with
// it. Throws DbError when the statement cannot be written.
QString writeStatement(const Statement &statement, qsizetype sourceLength)
{
    return Writer(sourceLength).statement(statement);
}

} // namespace db::jetsql
