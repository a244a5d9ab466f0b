/*
 * Turns a parsed statement into SQLite text and, for a plain SELECT, also works out what is needed
 * to read its rows by rowid. Each of the two functions at the end builds a fresh StatementWriter
 * for one call. Its statement() branches by kind; queries go through query() to coreText(), which
 * puts the clauses together, while readShape() reaches coreText() through singleQuery().
 * Expressions go to the ExprWriter member, which calls back into query() for the queries it meets,
 * so the two recurse through each other. Two pointer members carry a decision down that recursion:
 * whose ORDER BY is left out, and which table is written NOT INDEXED. Each is set just before the
 * text it affects and cleared afterwards.
 */
#include "platform/sqldialect/StatementWriter.h"

#include "platform/sqldialect/ExpressionWriter.h"

#include "platform/dberror/DbError.h"
#include "platform/dberror/Errors.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace db::sqldialect {

namespace {

constexpr int kDeleteWhichTable = err::DeleteWhichTable;

// Drops the last name part: "a.b.c" gives "a.b", and a bare field name gives an empty string,
// which callers take to mean that no table was named.
QString qualifierOf(const Expr &column)
{
    return column.names.mid(0, column.names.size() - 1).join(QLatin1Char('.'));
}

// Digits only, so 2 passes and 2.5 does not. ORDER BY and GROUP BY need the distinction because
// SQLite reads a bare whole number there as a column position.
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
    // The left side goes first, so the list keeps the order in which the tables were written;
    // findTable() relies on that for its default. A derived table adds nothing, so it can never
    // become the target of a change.
    if (ref.kind == TableRef::Kind::Join) {
        collectTables(*ref.left, out);
        collectTables(*ref.right, out);
    } else if (ref.kind == TableRef::Kind::Table) {
        out.push_back(&ref);
    }
}

// Returns a pointer into the statement's own tree, or null when FROM holds no table or none
// answers to the qualifier; both callers turn null into a DbError.
const TableRef *findTable(const std::vector<TableRefPtr> &from, const QString &qualifier)
{
    std::vector<const TableRef *> tables;
    for (const TableRefPtr &ref : from)
        collectTables(*ref, tables);
    if (tables.empty())
        return nullptr;
    // With no qualifier to go by, the first table written is taken: SET x = 1 over a join of a and
    // b changes a.
    if (qualifier.isEmpty())
        return tables.front();
    for (const TableRef *t : tables) {
        // An alias hides the table's name: for Orders AS o the qualifier "o" matches and "Orders"
        // does not.
        const QString visible = t->alias.isEmpty() ? t->name : t->alias;
        if (visible.compare(qualifier, Qt::CaseInsensitive) == 0)
            return t;
    }
    return nullptr;
}

// The statements and the queries they hold; each expression in them is written
// by the expression writer, which comes back here for the queries it holds.
class StatementWriter {
public:
    // The callback captures this, so a copied or moved writer would still call into the original
    // object; keep it where it was built. It also reads members that are initialised after m_expr,
    // so it must not run during construction.
    explicit StatementWriter(qsizetype sourceLength)
        : m_expr(sourceLength, [this](const Query &q, bool named) { return query(q, named); })
    {
    }

    QString statement(const Statement &st)
    {
        switch (st.kind) {
        case Statement::Kind::Select:
            // A top-level SELECT asks for named columns, since its result columns are what the
            // caller sees.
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

    ReadShape readShape(const Statement &st)
    {
        return st.kind == Statement::Kind::Select ? readShape(*st.query) : ReadShape{};
    }

private:
    QString value(const Expr &e) { return m_expr.value(e); }

    // ---- the read shape ----------------------------------------------------

    ReadShape readShape(const Query &q)
    {
        // The empty shape is also the refusal: each early return below hands it back when a result
        // row cannot be traced to one row of each table.
        ReadShape shape;
        if (q.cores.size() != 1)
            return shape;
        const SelectCore &core = q.cores.front();
        // Grouping, HAVING and DISTINCT fold several table rows into one, which leaves no single
        // rowid to report. DISTINCTROW is refused just where coreText() would write it as
        // DISTINCT; over one plain table it is dropped and does no harm.
        if (core.nested || core.from.empty() || !core.groupBy.empty() || core.having ||
            core.quantifier == SelectCore::Quantifier::Distinct ||
            (core.quantifier == SelectCore::Quantifier::DistinctRow && joinsTables(core.from)))
            return shape;
        const auto aggregates = [](const auto &each) { return containsAggregate(each); };
        // An aggregate without GROUP BY folds the whole input into one row, so one in the select
        // list or in the order is refused as well.
        if (std::any_of(core.items.begin(), core.items.end(),
                        [&](const SelectItem &i) { return aggregates(*i.expr); }) ||
            std::any_of(q.orderBy.begin(), q.orderBy.end(), [&](const OrderTerm &t) { return aggregates(*t.expr); }))
            return shape;
        // refs runs parallel to shape.tables: entry i of both stands for the same table, which is
        // what ties a rowid column to its table.
        std::vector<const TableRef *> refs;
        bool rightJoin = false;
        for (const TableRefPtr &ref : core.from) {
            // Returns a new empty shape rather than this one, because some tables may already have
            // been added before the subquery was met.
            if (!collectReadTables(*ref, shape.tables, refs, rightJoin))
                return {};
            // A table listed after a comma is joined by the equations of WHERE.
            if (ref.get() != core.from.front().get() && ref->kind == TableRef::Kind::Table && core.where)
                shape.tables.last().joinedOn = equatedFields(*core.where, visibleName(*ref));
        }
        // Rowid columns are numbered from 1 in table order. The visible name is used because
        // SQLite does not accept the real name of a table that has an alias.
        QStringList rowids;
        for (std::size_t i = 0; i < refs.size(); ++i)
            rowids << ident(visibleName(*refs[i])) + QLatin1String(".rowid AS ") +
                          ReadShape::rowidColumn(static_cast<int>(i) + 1);
        // The complete form: the query's own order and TOP, with the rowid columns added.
        shape.withRowids = singleQuery(q, rowids, true);
        // The order terms are handed out below as separate text. A term that holds a parameter, or
        // a subquery that may hold one, therefore rules the separate forms out.
        const bool orderTakesParameters = std::any_of(q.orderBy.begin(), q.orderBy.end(),
                                                      [](const OrderTerm &t) { return mayTakeParameter(*t.expr); });
        // TOP picks its rows by the order, so a list without the order would keep different ones.
        // In a join that is neither INNER nor LEFT the first table may have no row, and its rowid
        // would be null.
        if (core.top.isEmpty() && !rightJoin && !orderTakesParameters) {
            shape.listSelect = singleQuery(q, rowids, false);
            // The flag is true for DESC in any letter case; a missing direction counts as
            // ascending.
            for (const OrderTerm &term : q.orderBy)
                shape.order.append(
                    {orderTerm(q, term), term.direction.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
            // Read by the first table's rowids, which no index of its own may take the place of.
            m_readByRowid = refs.front();
            // Differs from listSelect only by the NOT INDEXED that tableText() adds when it meets
            // the marked table. refs cannot be empty here, as FROM is not empty and a derived
            // table has already led to a return.
            shape.unorderedWithRowids = singleQuery(q, rowids, false);
            m_readByRowid = nullptr;
        }
        return shape;
    }

    // A one-part query with `extra` select items after its own, with or without its order.
    QString singleQuery(const Query &q, const QStringList &extra, bool ordered)
    {
        // Relies on the checks in readShape(): one part, not nested. The extra items follow the
        // query's own, so an order term given as a number still means the same column.
        const SelectCore &core = q.cores.front();
        QString text = coreText(core, true, !q.orderBy.empty(), extra);
        if (ordered && !q.orderBy.empty())
            text += QLatin1String(" ORDER BY ") + orderList(q);
        // LIMIT has to come after ORDER BY in SQLite, so it is added last.
        if (!core.top.isEmpty())
            text += limitText(core);
        return text;
    }

    static QString visibleName(const TableRef &table) { return table.alias.isEmpty() ? table.name : table.alias; }

    // The tables of a FROM item in order, each with the fields its join equates; false where it holds
    // a subquery.
    static bool collectReadTables(const TableRef &ref, QList<ReadShape::Table> &tables,
                                  std::vector<const TableRef *> &refs, bool &rightJoin)
    {
        // Walks left before right and appends to both lists together, which keeps their indexes in
        // step. On false they may be partly filled and have to be thrown away.
        switch (ref.kind) {
        // The rows of a subquery have no rowid of their own to read.
        case TableRef::Kind::Derived:
            return false;
        case TableRef::Kind::Table:
            tables.append({ref.name, {}});
            refs.push_back(&ref);
            return true;
        case TableRef::Kind::Join:
            break;
        }
        const bool inner = ref.joinType == QLatin1String("INNER"), left = ref.joinType == QLatin1String("LEFT");
        // Any join type other than exactly "INNER" or "LEFT" sets the flag, and once set it stays
        // set for the whole FROM.
        rightJoin = rightJoin || (!inner && !left);
        if (!collectReadTables(*ref.left, tables, refs, rightJoin) ||
            !collectReadTables(*ref.right, tables, refs, rightJoin))
            return false;
        // The right side was collected last, so when it is a single table it is the last entry.
        // For a INNER JOIN b ON a.id = b.aid, table b gets "aid". A nested join on the right has
        // had its own tables filled in during the recursion.
        if ((inner || left) && ref.right->kind == TableRef::Kind::Table && ref.on)
            tables.last().joinedOn = equatedFields(*ref.on, visibleName(*ref.right));
        return true;
    }

    // The fields of `table` that a join condition sets equal to values not of that table.
    static QStringList equatedFields(const Expr &on, const QString &table)
    {
        // Both sides of an AND must hold, so the equations of both count. An OR is not entered,
        // because neither of its sides is certain to hold.
        if (on.kind == ExprKind::Binary && on.text == QLatin1String("AND"))
            return equatedFields(*on.args[0], table) + equatedFields(*on.args[1], table);
        QStringList fields;
        if (on.kind != ExprKind::Binary || on.text != QLatin1String("="))
            return fields;
        // Tries the equation both ways round. For table b, "b.id = a.id" and "3 = b.id" each give
        // id, while "b.x = b.y" gives nothing, since the other side needs the same row of b. The
        // field must be written as table and name; an unqualified one is passed over.
        for (const auto &[side, other] : {std::pair(0, 1), std::pair(1, 0)}) {
            const Expr &field = *on.args[static_cast<std::size_t>(side)];
            if (field.kind == ExprKind::Column && field.names.size() == 2 &&
                field.names.front().compare(table, Qt::CaseInsensitive) == 0 &&
                !mayReference(*on.args[static_cast<std::size_t>(other)], table))
                fields << field.names.back();
        }
        return fields;
    }

    // Whether an expression may read a field of `table` (an unqualified name or a subquery may).
    static bool mayReference(const Expr &e, const QString &table)
    {
        // Leans towards true in doubt: a wrong true merely leaves a field out of the list, while a
        // wrong false would claim that a value is known before the table is read.
        if (e.query || (e.kind == ExprKind::Column &&
                        (e.names.size() < 2 || e.names.front().compare(table, Qt::CaseInsensitive) == 0)))
            return true;
        return std::any_of(e.args.begin(), e.args.end(),
                           [&](const ExprPtr &a) { return a && mayReference(*a, table); });
    }

    // Searches the arguments but not a query held by the expression, whose aggregates fold that
    // query's rows and not these.
    static bool containsAggregate(const Expr &e)
    {
        static const QStringList aggregates = {"Sum",  "Count", "Avg",    "Min", "Max", "First",
                                               "Last", "StDev", "StDevP", "Var", "VarP"};
        // A call with two or more arguments, such as Min(a, b), is not counted as an aggregate,
        // though its arguments are still searched.
        if (e.kind == ExprKind::Call && e.args.size() <= 1 && aggregates.contains(e.text, Qt::CaseInsensitive))
            return true;
        return std::any_of(e.args.begin(), e.args.end(), [](const ExprPtr &a) { return a && containsAggregate(*a); });
    }

    // A subquery counts without being searched, so the answer may be true where there is no
    // parameter, but not the other way round.
    static bool mayTakeParameter(const Expr &e)
    {
        if (e.kind == ExprKind::Param || e.query)
            return true;
        return std::any_of(e.args.begin(), e.args.end(), [](const ExprPtr &a) { return a && mayTakeParameter(*a); });
    }
    QString condition(const Expr &e) { return m_expr.condition(e); }

    // ---- queries -----------------------------------------------------------

    // An aggregate that no order changes (the lowest, the highest, the sum, the count, the mean)
    // over nothing but a query in FROM needs none of that query's order: the engine would sort
    // every row for nothing. That query, or null.
    static const Query *sourceNeedingNoOrder(const SelectCore &core)
    {
        // GROUP BY and HAVING rule the shortcut out, while WHERE does not: it filters the source's
        // rows whatever their order.
        if (core.from.size() != 1 || core.from.front()->kind != TableRef::Kind::Derived || !core.groupBy.empty() ||
            core.having || core.items.empty())
            return nullptr;
        const Query &source = *core.from.front()->query;
        // With TOP, the source's order decides which rows exist at all, so it has to stay. A union
        // source keeps its order too.
        if (source.cores.size() != 1 || !source.cores.front().top.isEmpty())
            return nullptr;
        // One item that depends on order is enough to keep the sort for all of them.
        const bool orderFree = std::all_of(core.items.begin(), core.items.end(),
                                           [](const SelectItem &i) { return orderFreeValue(*i.expr); });
        return orderFree ? &source : nullptr;
    }

    // True when the value is built from order-free aggregates and constants: Sum(x) + 1 passes,
    // Sum(x) + y fails at the bare column y.
    static bool orderFreeValue(const Expr &e)
    {
        // First and Last are absent because they take a row by its place in the order.
        static const QStringList orderFree = {"Sum", "Count", "Avg", "Min", "Max"};
        if (e.kind == ExprKind::Call && e.args.size() <= 1 && orderFree.contains(e.text, Qt::CaseInsensitive))
            return !(e.args.size() == 1 && e.args.front() && containsAggregate(*e.args.front()));
        if (e.kind == ExprKind::Column || e.kind == ExprKind::Star || e.query)
            return false;
        return std::all_of(e.args.begin(), e.args.end(), [](const ExprPtr &a) { return !a || orderFreeValue(*a); });
    }

    QString query(const Query &q, bool named)
    {
        // Matches by address, so the order is dropped for just the one query object that
        // coreText() picked. The member is cleared before any text is written, as the parts below
        // set it for sources of their own.
        const bool ordered = !q.orderBy.empty() && &q != m_sourceNeedingNoOrder;
        m_sourceNeedingNoOrder = nullptr;
        const bool compound = q.cores.size() > 1;
        QString text;
        for (std::size_t i = 0; i < q.cores.size(); ++i) {
            // unionAll has one entry per join between parts: entry i - 1 stands between part i - 1
            // and part i.
            if (i > 0)
                text += q.unionAll[i - 1] ? QLatin1String(" UNION ALL ") : QLatin1String(" UNION ");
            const SelectCore &core = q.cores[i];
            // SQLite names a union's columns after its first part, so the later parts are written
            // without names.
            QString part = coreText(core, named && i == 0, compound || ordered);
            // SQLite allows a LIMIT only at the end of a whole union, so a part with its own TOP
            // is limited inside a subquery.
            if (compound && !core.top.isEmpty())
                part = QLatin1String("SELECT * FROM (") + part + limitText(core) + QLatin1Char(')');
            text += part;
        }
        if (ordered)
            text = compound ? compoundOrder(q, text) : text + QLatin1String(" ORDER BY ") + orderList(q);
        // For a single part the limit follows the order, so that TOP keeps the first rows of the
        // sorted result.
        if (!compound && !q.cores.front().top.isEmpty())
            text += limitText(q.cores.front());
        return text;
    }

    // TOP n PERCENT keeps the share of the rows rounded up.
    QString limitText(const SelectCore &core)
    {
        // Adding 99 before the whole-number division by 100 rounds up: TOP 10 PERCENT of 25 rows
        // is (250 + 99) / 100 = 3, of 20 rows (200 + 99) / 100 = 2, and of none 0. The count runs
        // over a second copy of the core, written without names or order.
        if (!core.topPercent)
            return QLatin1String(" LIMIT ") + core.top;
        return QLatin1String(" LIMIT (SELECT CAST((COUNT(*) * ") + core.top +
               QLatin1String(" + 99) / 100 AS INTEGER) FROM (") + coreText(core, false, true) + QLatin1String("))");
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
        for (const OrderTerm &term : q.orderBy)
            terms << orderTerm(q, term) + direction(term);
        return terms.join(QLatin1String(", "));
    }

    // A term of the order without its direction.
    QString orderTerm(const Query &q, const OrderTerm &term)
    {
        // A whole number is a column position and stays a number, with the collation after it if
        // that column needs one. 0, or a number too large for int, gives index -1, for which
        // itemNeedsCollation() says false, so the number is passed on unchanged.
        const Expr &e = *term.expr;
        if (!isIntegerLiteral(e))
            return m_expr.collated(e, value(e));
        const int index = e.text.toInt() - 1;
        return itemNeedsCollation(q, index) ? e.text + ExprWriter::collationSuffix() : e.text;
    }

    // SQLite orders a UNION only by its result columns, and cannot take a
    // collation there when its parts are grouped: each term becomes the number
    // of its column, and where a term needs the Polish order the union is
    // wrapped and ordered from outside.
    QString compoundOrder(const Query &q, const QString &unionText)
    {
        // Builds two lists side by side: plain for ordering the union directly, numbered for
        // ordering it from outside with collations. Which one is used is known only after the last
        // term.
        const FirstColumns columns = firstColumns(q);
        QStringList numbered, plain;
        bool allNumbered = true, needsWrap = false;
        for (const OrderTerm &term : q.orderBy) {
            const int index = columnOfTerm(q, columns, *term.expr);
            // A term that matches no result column is written as an expression. It also rules out
            // the wrapped form, from which only the result columns can be seen.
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
            // The collation goes between the number and the direction, as in "2", suffix, " DESC".
            numbered << (collate ? number + ExprWriter::collationSuffix() : number) + direction(term);
        }
        // Wraps only when some term needs the collation and each term has a column number;
        // otherwise the union is ordered by the plain list.
        if (needsWrap && allNumbered)
            return QLatin1String("SELECT * FROM (") + unionText + QLatin1String(") ORDER BY ") +
                   numbered.join(QLatin1String(", "));
        return unionText + QLatin1String(" ORDER BY ") + plain.join(QLatin1String(", "));
    }

    // The columns of a union's first part as its order terms can name them:
    // by alias, by the same expression (up to the first "*"), by field name;
    // each by its first position. Found once for all the terms.
    struct FirstColumns {
        // Keys in all three tables are case-folded, so lookups have to fold their key in the same
        // way.
        QHash<QString, int> aliases;
        QHash<QString, int> texts;
        // Holds all positions of a field name, lowest first, because several tables may share the
        // name and the qualifier decides between them. columnOfTerm() depends on the rising order.
        QHash<QString, QList<int>> fields;
    };

    FirstColumns firstColumns(const Query &q)
    {
        FirstColumns columns;
        const SelectCore &first = q.cores.front();
        if (first.nested)
            return columns;
        // QHash::insert replaces an existing value, so the check is what makes the first position
        // win.
        const auto keepFirst = [](QHash<QString, int> &positions, const QString &key, std::size_t i) {
            if (!positions.contains(key))
                positions.insert(key, static_cast<int>(i));
        };
        for (std::size_t i = 0; i < first.items.size(); ++i)
            if (first.items[i].hasAlias)
                keepFirst(columns.aliases, first.items[i].alias.toCaseFolded(), i);
        // The items are written under the same scope as in selectList(), with the position set
        // before each one, so that an alias reused within the list is resolved as it is there.
        ExprWriter::SelectListScope scope(m_expr, first.items);
        for (std::size_t i = 0; i < first.items.size(); ++i) {
            const Expr &item = *first.items[i].expr;
            // A "*" stands for an unknown number of columns: after one that covers five, the next
            // item is column 6, not 2. Positions found past it would be wrong.
            if (item.kind == ExprKind::Star)
                break;
            scope.at(static_cast<int>(i));
            keepFirst(columns.texts, value(item).toCaseFolded(), i);
            if (item.kind == ExprKind::Column)
                columns.fields[item.names.last().toCaseFolded()].append(static_cast<int>(i));
        }
        return columns;
    }

    // The 0-based column of the first part an order term names: its number,
    // its alias, the same expression, or the same field; -1 when none.
    int columnOfTerm(const Query &q, const FirstColumns &columns, const Expr &term)
    {
        // Tries the ways of naming a column in turn, and the first that fits wins: number, alias,
        // same text, same field.
        const SelectCore &first = q.cores.front();
        if (first.nested)
            return -1;
        // Taken without a range check; 0 gives -1, the same as no match.
        if (isIntegerLiteral(term))
            return term.text.toInt() - 1;
        // Just a bare name can mean an alias, and it wins over a field of that name.
        if (term.kind == ExprKind::Column && term.names.size() == 1) {
            const auto alias = columns.aliases.constFind(term.names.front().toCaseFolded());
            if (alias != columns.aliases.constEnd())
                return *alias;
        }
        int found = columns.texts.value(value(term).toCaseFolded(), -1);
        if (term.kind != ExprKind::Column)
            return found;
        // Looks for the same field at a position before the text match. With t.Name, Name in the
        // list and ORDER BY Name, the text matches position 1, but t.Name at 0 is the same field
        // and is returned. Positions rise, so the search can stop once it reaches the text match.
        for (const int i : columns.fields.value(term.names.last().toCaseFolded())) {
            if (found >= 0 && i >= found)
                break;
            if (sameField(*first.items[static_cast<std::size_t>(i)].expr, term))
                return i;
        }
        return found;
    }

    static bool sameField(const Expr &a, const Expr &b)
    {
        if (a.kind != ExprKind::Column || b.kind != ExprKind::Column ||
            a.names.last().compare(b.names.last(), Qt::CaseInsensitive) != 0)
            return false;
        // A missing qualifier fits any table, so Name equals t.Name, while t.Name and u.Name
        // differ.
        const QString qa = qualifierOf(a), qb = qualifierOf(b);
        return qa.isEmpty() || qb.isEmpty() || qa.compare(qb, Qt::CaseInsensitive) == 0;
    }

    // Whether the column at a position of the first part holds text that no
    // table column lends its collation to.
    bool itemNeedsCollation(const Query &q, int index)
    {
        // The index may come straight from a number in ORDER BY, so it can be out of range; that
        // answers false, as do a nested part and a "*".
        const SelectCore &first = q.cores.front();
        if (first.nested || index < 0 || index >= static_cast<int>(first.items.size()))
            return false;
        const Expr &item = *first.items[static_cast<std::size_t>(index)].expr;
        if (item.kind == ExprKind::Star)
            return false;
        ExprWriter::SelectListScope scope(m_expr, first.items);
        scope.at(index);
        return m_expr.takesCollation(item);
    }

    // Writes one SELECT without its ORDER BY and LIMIT, which the callers add. partOfLarger tells
    // it that more text will follow and matters only for a nested core.
    QString coreText(const SelectCore &core, bool named, bool partOfLarger, const QStringList &extra = {})
    {
        if (core.nested) {
            const Query &inner = *core.nested;
            // Parentheses around a simple query mean nothing and are dropped. `extra` is not
            // passed on here, which is harmless because only singleQuery() gives any and
            // readShape() refuses nested cores.
            if (inner.cores.size() == 1 && inner.orderBy.empty() && inner.cores.front().top.isEmpty())
                return coreText(inner.cores.front(), named, partOfLarger);
            const QString text = m_expr.nestedQuery(inner, named);
            // The inner query may be a union or end in an order or a limit, after which no UNION,
            // ORDER BY or LIMIT of the outer one could follow; the SELECT * closes it off.
            return partOfLarger ? QLatin1String("SELECT * FROM (") + text + QLatin1Char(')') : text;
        }
        QString text = QStringLiteral("SELECT ");
        if (core.quantifier == SelectCore::Quantifier::Distinct ||
            (core.quantifier == SelectCore::Quantifier::DistinctRow && joinsTables(core.from)))
            text += QLatin1String("DISTINCT ");
        text += selectList(core.items, named, hasNestedJoin(core.from));
        // Added after the query's own items, so their positions do not shift.
        for (const QString &item : extra)
            text += QLatin1String(", ") + item;
        if (!core.from.empty()) {
            // Set only now, after the select list has been written, so that the query in FROM is
            // the next one to reach query(). It is cleared again afterwards, so nothing set here
            // reaches WHERE, GROUP BY or HAVING.
            m_sourceNeedingNoOrder = sourceNeedingNoOrder(core);
            text += QLatin1String(" FROM ") + tableList(core.from);
            m_sourceNeedingNoOrder = nullptr;
        }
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
        // A bare 2 would make SQLite group by the second column; as quoted text it is a constant,
        // the same for each row.
        if (isIntegerLiteral(e))
            return quoteText(e.text);
        return m_expr.collated(e, value(e));
    }

    // A single derived table counts as a join too, so DISTINCTROW over a subquery becomes
    // DISTINCT.
    static bool joinsTables(const std::vector<TableRefPtr> &from)
    {
        return from.size() > 1 || (from.size() == 1 && from.front()->kind != TableRef::Kind::Table);
    }

    // SQLite reads a join in parentheses as a subquery and names its columns
    // after that subquery's own, renamed, columns ("Indkon:1").
    static bool hasNestedJoin(const std::vector<TableRefPtr> &from)
    {
        // A lambda cannot name itself, so it is passed to itself as an argument in order to
        // recurse. Parentheses count only around a join, not around a single table.
        const auto nested = [](const auto &self, const TableRef &ref) -> bool {
            if (ref.kind != TableRef::Kind::Join)
                return false;
            return ref.parenthesized || self(self, *ref.left) || self(self, *ref.right);
        };
        return std::any_of(from.begin(), from.end(), [&](const TableRefPtr &ref) { return nested(nested, *ref); });
    }

    QString selectList(const std::vector<SelectItem> &items, bool named, bool nameFields)
    {
        // The list is empty when no names are wanted or when a "*" makes them unknowable, hence
        // the isEmpty() test before indexing. An alias from the statement is written in either
        // case.
        const QStringList names = named ? columnNames(items, nameFields) : QStringList();
        QStringList parts;
        ExprWriter::SelectListScope scope(m_expr, items);
        for (std::size_t i = 0; i < items.size(); ++i) {
            scope.at(static_cast<int>(i));
            const SelectItem &item = items[i];
            QString part = value(*item.expr);
            if (item.hasAlias)
                part += QLatin1String(" AS ") + ident(item.alias);
            else if (!names.isEmpty() && !names[static_cast<qsizetype>(i)].isEmpty())
                part += QLatin1String(" AS ") + ident(names[static_cast<qsizetype>(i)]);
            parts << part;
        }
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
            bool field = false;   // a plain field without an alias
            QString name;         // lower case: the alias or the field's name
            QString qualifier;    // lower case
            bool renamed = false; // given an expression name
        };
        // Works in passes: gather names, rename clashing fields, and only then compare the tables
        // of what is left, so that a renamed copy no longer counts.
        const std::size_t n = items.size();
        std::vector<Entry> entries(n);
        for (std::size_t i = 0; i < n; ++i) {
            const SelectItem &item = items[i];
            // After a "*" the positions of the other columns are unknown, so the whole list is
            // left to SQLite's names.
            if (item.expr->kind == ExprKind::Star)
                return QStringList();
            Entry &e = entries[i];
            e.field = !item.hasAlias && item.expr->kind == ExprKind::Column;
            if (item.hasAlias)
                e.name = item.alias.toLower();
            else if (e.field)
                e.name = item.expr->names.last().toLower();
            e.qualifier = e.field ? qualifierOf(*item.expr).toLower() : QString();
        }
        QStringList names(static_cast<qsizetype>(n));
        // Counts from 0: the third item becomes Expr1002.
        const auto exprName = [](std::size_t i) { return QStringLiteral("Expr%1").arg(1000 + i); };
        // A field clashes with an alias of its name anywhere, and with the same
        // field selected again later.
        QSet<QString> aliases;
        QHash<QString, std::size_t> lastCopy; // name and qualifier: the last position
        // The zero character keeps name and qualifier apart; without it "ab" with "c" and "a" with
        // "bc" would give the same key.
        const auto fieldKey = [](const Entry &e) { return e.name + QChar(0) + e.qualifier; };
        for (std::size_t i = 0; i < n; ++i) {
            // Later inserts replace earlier ones, so lastCopy ends up with the last position of
            // each field.
            if (items[i].hasAlias)
                aliases.insert(entries[i].name);
            else if (entries[i].field)
                lastCopy.insert(fieldKey(entries[i]), i);
        }
        for (std::size_t i = 0; i < n; ++i) {
            Entry &e = entries[i];
            if (items[i].hasAlias)
                continue;
            // For a.X, b.Y, a.X the first item finds its last copy at 2 and becomes Expr1000,
            // while the third keeps its name. a.X and b.X are not copies, as the qualifier is part
            // of the key; they are told apart below.
            if (!e.field || aliases.contains(e.name) || lastCopy.value(fieldKey(e)) > i) {
                names[static_cast<qsizetype>(i)] = exprName(i);
                e.renamed = true;
            }
        }
        // One name taken from two tables is written with its table.
        QHash<QString, QSet<QString>> qualifiers;
        for (const Entry &e : entries)
            if (e.field && !e.renamed)
                qualifiers[e.name].insert(e.qualifier);
        for (std::size_t i = 0; i < n; ++i) {
            const Entry &e = entries[i];
            if (!e.field || e.renamed)
                continue;
            const Expr &column = *items[i].expr;
            // An unqualified field counts as a source of its own: with Nazwa and swkon.Nazwa both
            // selected, the second is written with its table and the first has none to show. The
            // name keeps the letter case of the statement.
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

    QString tableText(const TableRef &ref)
    {
        QString text;
        switch (ref.kind) {
        case TableRef::Kind::Table:
            text = ident(ref.name);
            if (!ref.alias.isEmpty())
                text += QLatin1String(" AS ") + ident(ref.alias);
            // Compared by address, so in a self-join just the marked mention of the table is
            // affected. SQLite wants NOT INDEXED after the alias, and it still allows lookups by
            // rowid.
            if (&ref == m_readByRowid)
                text += QLatin1String(" NOT INDEXED");
            break;
        case TableRef::Kind::Derived:
            // Named, so that the outer query can refer to the columns by the engine's names, such
            // as Expr1000.
            text = QLatin1Char('(') + m_expr.nestedQuery(*ref.query, true) + QLatin1Char(')');
            if (!ref.alias.isEmpty())
                text += QLatin1String(" AS ") + ident(ref.alias);
            break;
        case TableRef::Kind::Join:
            // Both sides and the condition are dereferenced unchecked: a Join node must carry all
            // three.
            text = tableText(*ref.left) + QLatin1Char(' ') + ref.joinType + QLatin1String(" JOIN ") +
                   tableText(*ref.right) + QLatin1String(" ON ") + condition(*ref.on);
            break;
        }
        // The parentheses are kept because they decide which tables are joined first.
        return ref.parenthesized ? QLatin1Char('(') + text + QLatin1Char(')') : text;
    }

    // ---- statements --------------------------------------------------------

    QString insert(const Statement &st)
    {
        QString text = QLatin1String("INSERT INTO ") + ident(st.table);
        // Without a column list the values fill the table's columns in their own order.
        if (!st.columns.isEmpty()) {
            QStringList columns;
            for (const QString &c : st.columns)
                columns << ident(c);
            text += QLatin1String(" (") + columns.join(QLatin1String(", ")) + QLatin1Char(')');
        }
        // INSERT matches columns by position, so the query's columns need no names.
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
        // All assignments have to name the same table, in any letter case; unqualified ones go
        // along with the rest. The check comes first, so it covers an UPDATE of one table as well.
        QString qualifier;
        for (const Assignment &a : st.sets) {
            const QString q = qualifierOf(*a.target);
            if (!q.isEmpty() && !qualifier.isEmpty() && q.compare(qualifier, Qt::CaseInsensitive) != 0)
                throw DbError(err::SyntaxErrorUpdate,
                              QStringLiteral("UPDATE zmieniające kilka tabel naraz nie jest obsługiwane."));
            if (!q.isEmpty())
                qualifier = q;
        }
        // SQLite takes only bare column names on the left of SET, so the qualifier is dropped. The
        // alias stays on the table, as the values and WHERE may use it.
        if (isSingleTable(st.from)) {
            QStringList sets;
            for (const Assignment &a : st.sets)
                sets << ident(a.target->names.last()) + QLatin1String(" = ") + value(*a.value);
            return QLatin1String("UPDATE ") + tableText(*st.from.front()) + QLatin1String(" SET ") +
                   sets.join(QLatin1String(", ")) + whereText(st);
        }
        // A joined UPDATE computes the new values over the join and applies them
        // to the target's rows by row id.
        const TableRef *target = findTable(st.from, qualifier);
        if (!target)
            throw DbError(err::SyntaxErrorUpdate,
                          QStringLiteral("Nie znaleziono tabeli '%1' w instrukcji UPDATE.").arg(qualifier));
        // The visible name serves inside the subquery, where the alias is in force; the outer
        // UPDATE uses the real name.
        const QString visible = ident(target->alias.isEmpty() ? target->name : target->alias);
        QStringList sets, values;
        for (std::size_t i = 0; i < st.sets.size(); ++i) {
            // The same index links each value in the subquery to its assignment: v0 for the first,
            // v1 for the second.
            const QString column = QStringLiteral("v%1").arg(i);
            sets << ident(st.sets[i].target->names.last()) + QLatin1String(" = jet_u.") + column;
            values << value(*st.sets[i].value) + QLatin1String(" AS ") + column;
        }
        // Quoting aside, UPDATE a INNER JOIN b ON a.id = b.id SET a.x = b.y becomes UPDATE a SET x
        // = jet_u.v0 FROM (SELECT a.rowid AS jet_rowid, b.y AS v0 FROM a INNER JOIN b ON a.id =
        // b.id) AS jet_u WHERE a.rowid = jet_u.jet_rowid. If a row of a meets several rows of b,
        // SQLite applies just one of them.
        return QLatin1String("UPDATE ") + ident(target->name) + QLatin1String(" SET ") +
               sets.join(QLatin1String(", ")) + QLatin1String(" FROM (SELECT ") + visible +
               QLatin1String(".rowid AS jet_rowid, ") + values.join(QLatin1String(", ")) + QLatin1String(" FROM ") +
               tableList(st.from) + whereText(st) + QLatin1String(") AS jet_u WHERE ") + ident(target->name) +
               QLatin1String(".rowid = jet_u.jet_rowid");
    }

    QString remove(const Statement &st)
    {
        if (isSingleTable(st.from))
            return QLatin1String("DELETE FROM ") + tableText(*st.from.front()) + whereText(st);
        // Unlike a joined UPDATE, a joined DELETE does not fall back on the first table:
        // findTable() would pick it for an empty name, so the check has to come before that call.
        if (st.deleteTarget.isEmpty())
            throw DbError(kDeleteWhichTable, QStringLiteral("Określ tabelę, z której mają zostać usunięte rekordy."));
        const TableRef *target = findTable(st.from, st.deleteTarget);
        if (!target)
            throw DbError(err::SyntaxErrorDelete,
                          QStringLiteral("Nie znaleziono tabeli '%1' w instrukcji DELETE.").arg(st.deleteTarget));
        const QString visible = ident(target->alias.isEmpty() ? target->name : target->alias);
        // The join runs in a subquery that yields rowids, and IN makes repeats harmless: a row
        // matched three times is deleted once.
        return QLatin1String("DELETE FROM ") + ident(target->name) + QLatin1String(" WHERE rowid IN (SELECT ") +
               visible + QLatin1String(".rowid FROM ") + tableList(st.from) + whereText(st) + QLatin1Char(')');
    }

    ExprWriter m_expr;
    // Points into the tree being written and is not owned; null except while readShape() writes
    // the unordered select.
    const TableRef *m_readByRowid = nullptr;
    // Set by coreText() around FROM and used up by the next query(); null means that each query
    // keeps its order.
    const Query *m_sourceNeedingNoOrder = nullptr;
};

} // namespace

// The writer lives for this one call, so no state passes from one statement to the next.
QString writeStatement(const Statement &statement, qsizetype sourceLength)
{
    return StatementWriter(sourceLength).statement(statement);
}

ReadShape writeReadShape(const Statement &statement, qsizetype sourceLength)
{
    return StatementWriter(sourceLength).readShape(statement);
}

} // namespace db::sqldialect
