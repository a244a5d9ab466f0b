#include "platform/db/ReadPlan.h"

#include <algorithm>
#include <vector>

namespace db::detail {

namespace {

// A token of SQLite text: enough to find the clauses of a select at the top level and the tables
// of its FROM, never reading into a string, a quoted name or a comment.
struct Token {
    enum class Kind { Word, Name, String, Number, Param, Symbol } kind;
    int pos = 0;
    int length = 0;
    QString upper; // Word: the word in upper case

    bool is(const char *word) const { return kind == Kind::Word && upper == QLatin1String(word); }
    bool isSymbol(QChar c) const { return kind == Kind::Symbol && length == 1 && upper == c; }
};

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_' || c.unicode() > 127;
}

bool isWordChar(QChar c)
{
    return isWordStart(c) || c.isDigit() || c == u'$';
}

// Where the quoted piece beginning at `i` ends (past its closing quote); -1 when it never does.
int quotedEnd(const QString &sql, int i, QChar close)
{
    for (int j = i + 1; j < sql.size(); ++j) {
        if (sql[j] != close)
            continue;
        if (close != u']' && j + 1 < sql.size() && sql[j + 1] == close) {
            ++j; // a doubled quote stands for itself
            continue;
        }
        return j + 1;
    }
    return -1;
}

std::optional<std::vector<Token>> tokenize(const QString &sql)
{
    std::vector<Token> tokens;
    const int n = static_cast<int>(sql.size());
    int i = 0;
    const auto add = [&](Token::Kind kind, int end) {
        tokens.push_back(
            {kind, i, end - i,
             kind == Token::Kind::Word || kind == Token::Kind::Symbol ? sql.mid(i, end - i).toUpper() : QString()});
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && next == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && next == u'*') {
            const int end = static_cast<int>(sql.indexOf(QStringLiteral("*/"), i + 2));
            if (end < 0)
                return std::nullopt;
            i = end + 2;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const int end = quotedEnd(sql, i, c == u'[' ? QChar(u']') : c);
            if (end < 0)
                return std::nullopt;
            add(c == u'\'' ? Token::Kind::String : Token::Kind::Name, end);
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            int end = i + 1;
            while (end < n &&
                   (sql[end].isLetterOrNumber() || sql[end] == u'.' ||
                    ((sql[end] == u'+' || sql[end] == u'-') && (sql[end - 1] == u'e' || sql[end - 1] == u'E'))))
                ++end;
            add(Token::Kind::Number, end);
        } else if (c == u'?' || ((c == u':' || c == u'@' || c == u'$') && isWordStart(next))) {
            int end = i + 1;
            while (end < n && isWordChar(sql[end]))
                ++end;
            add(Token::Kind::Param, end);
        } else if (isWordStart(c)) {
            int end = i + 1;
            while (end < n && isWordChar(sql[end]))
                ++end;
            add(Token::Kind::Word, end);
        } else {
            static const QStringList pairs = {"<=", ">=", "<>", "!=", "==", "||", "<<", ">>", "->"};
            add(Token::Kind::Symbol, pairs.contains(sql.mid(i, 2)) ? i + 2 : i + 1);
        }
    }
    return tokens;
}

// The clauses of a select at the top level, as token indexes (-1: absent).
struct Clauses {
    int from = -1;
    int fromEnd = -1; // the clause after FROM, or the end
    int order = -1;   // ORDER of ORDER BY
    int limit = -1;
    bool distinct = false;
    bool grouped = false;  // GROUP BY or HAVING
    bool compound = false; // UNION, INTERSECT, EXCEPT
    bool windowed = false; // a window function or WINDOW clause
};

std::optional<Clauses> clausesOf(const std::vector<Token> &t)
{
    if (t.empty() || !t[0].is("SELECT"))
        return std::nullopt;
    Clauses c;
    c.distinct = t.size() > 1 && t[1].is("DISTINCT");
    const int end = static_cast<int>(t.size());
    c.fromEnd = end;
    int depth = 0;
    for (int i = 1; i < end; ++i) {
        const Token &k = t[static_cast<size_t>(i)];
        if (k.isSymbol(u'(')) {
            ++depth;
        } else if (k.isSymbol(u')')) {
            if (--depth < 0)
                return std::nullopt;
        } else if (k.is("OVER") || k.is("WINDOW")) {
            c.windowed = true;
        } else if (depth > 0) {
            continue;
        } else if (k.isSymbol(u';')) {
            if (i != end - 1)
                return std::nullopt; // a second statement
            c.fromEnd = std::min(c.fromEnd, i);
        } else if (k.is("FROM") && c.from < 0) {
            c.from = i;
        } else if (k.is("WHERE") || k.is("GROUP") || k.is("HAVING") || k.is("ORDER") || k.is("LIMIT") ||
                   k.is("UNION") || k.is("INTERSECT") || k.is("EXCEPT")) {
            if (c.from >= 0)
                c.fromEnd = std::min(c.fromEnd, i);
            c.grouped = c.grouped || k.is("GROUP") || k.is("HAVING");
            c.compound = c.compound || k.is("UNION") || k.is("INTERSECT") || k.is("EXCEPT");
            if (k.is("ORDER"))
                c.order = i;
            if (k.is("LIMIT"))
                c.limit = i;
        }
    }
    return depth == 0 ? std::optional(c) : std::nullopt;
}

bool endsTableReference(const Token &k)
{
    static const char *const words[] = {"ON",     "USING",   "LEFT",  "RIGHT",     "FULL",   "INNER",   "OUTER",
                                        "CROSS",  "NATURAL", "JOIN",  "WHERE",     "GROUP",  "ORDER",   "LIMIT",
                                        "HAVING", "WINDOW",  "UNION", "INTERSECT", "EXCEPT", "INDEXED", "NOT"};
    if (k.kind != Token::Kind::Word)
        return k.kind != Token::Kind::Name;
    for (const char *word : words)
        if (k.is(word))
            return true;
    return false;
}

QString nameOf(const QString &sql, const Token &k)
{
    const QString text = sql.mid(k.pos, k.length);
    if (k.kind == Token::Kind::Name)
        return text.mid(1, text.size() - 2);
    return text;
}

struct TableRef {
    QString reference; // how the query names it: its alias, else its name as written
    QString table;     // folded
};

// The tables of the FROM clause, or none where it holds a subquery, a table function or a name
// this reading cannot place (those have no rowid to order by).
std::optional<QList<TableRef>> tablesOf(const QString &sql, const std::vector<Token> &t, int from, int end)
{
    QList<TableRef> tables;
    std::vector<bool> groups; // per open parenthesis: whether it groups tables (else an expression)
    bool expecting = true;    // a table or a parenthesis of tables comes next
    for (int i = from + 1; i < end; ++i) {
        const Token &k = t[static_cast<size_t>(i)];
        const Token *next = i + 1 < end ? &t[static_cast<size_t>(i + 1)] : nullptr;
        if (k.isSymbol(u'(')) {
            if (expecting && next && (next->is("SELECT") || next->is("VALUES") || next->is("WITH")))
                return std::nullopt;
            groups.push_back(expecting);
        } else if (k.isSymbol(u')')) {
            if (groups.empty())
                return std::nullopt;
            groups.pop_back();
        } else if (std::find(groups.begin(), groups.end(), false) != groups.end()) {
            continue; // inside an expression of an ON clause
        } else if (k.isSymbol(u',') || k.is("JOIN")) {
            expecting = true;
        } else if (expecting && (k.kind == Token::Kind::Word || k.kind == Token::Kind::Name)) {
            if (next && (next->isSymbol(u'.') || next->isSymbol(u'(')))
                return std::nullopt; // a schema's table or a table function
            TableRef ref{sql.mid(k.pos, k.length), nameOf(sql, k).toCaseFolded()};
            int alias = i + 1;
            if (alias < end && t[static_cast<size_t>(alias)].is("AS"))
                ++alias;
            if (alias < end && !endsTableReference(t[static_cast<size_t>(alias)])) {
                const Token &a = t[static_cast<size_t>(alias)];
                ref.reference = sql.mid(a.pos, a.length);
                i = alias;
            }
            tables << ref;
            expecting = false;
        } else if (expecting) {
            return std::nullopt;
        }
    }
    if (tables.isEmpty() || !groups.empty())
        return std::nullopt;
    return tables;
}

struct OrderTerm {
    QString expression; // empty where the term is a column of the query
    int column = -1;
    bool descending = false;
    QString collation;
};

// The ORDER BY terms of the query, or none where one of them cannot serve as a key.
std::optional<QList<OrderTerm>> orderOf(const QString &sql, const std::vector<Token> &t, int order, int end,
                                        const QStringList &names)
{
    QList<OrderTerm> terms;
    if (order < 0)
        return terms;
    if (order + 1 >= end || !t[static_cast<size_t>(order + 1)].is("BY"))
        return std::nullopt;
    int depth = 0;
    int start = order + 2;
    for (int i = start; i <= end; ++i) {
        if (i < end) {
            const Token &k = t[static_cast<size_t>(i)];
            depth += k.isSymbol(u'(') ? 1 : k.isSymbol(u')') ? -1 : 0;
            if (k.kind == Token::Kind::Param)
                return std::nullopt;
            if (depth > 0 || !k.isSymbol(u','))
                continue;
        }
        int last = i - 1;
        OrderTerm term;
        if (last >= start && (t[static_cast<size_t>(last)].is("ASC") || t[static_cast<size_t>(last)].is("DESC"))) {
            term.descending = t[static_cast<size_t>(last)].is("DESC");
            --last;
        }
        if (last - 1 >= start && t[static_cast<size_t>(last - 1)].is("NULLS"))
            return std::nullopt;
        if (last - 1 >= start && t[static_cast<size_t>(last - 1)].is("COLLATE")) {
            term.collation = sql.mid(t[static_cast<size_t>(last)].pos, t[static_cast<size_t>(last)].length);
            last -= 2;
        }
        if (last < start)
            return std::nullopt;
        const Token &first = t[static_cast<size_t>(start)];
        const Token &final = t[static_cast<size_t>(last)];
        if (start == last && first.kind == Token::Kind::Number) {
            bool whole = false;
            const int position = sql.mid(first.pos, first.length).toInt(&whole);
            if (!whole || position < 1 || position > names.size())
                return std::nullopt;
            term.column = position - 1;
        } else if (start == last && (first.kind == Token::Kind::Word || first.kind == Token::Kind::Name)) {
            const QString name = nameOf(sql, first).toCaseFolded();
            for (int c = 0; c < names.size() && term.column < 0; ++c)
                if (names.at(c).toCaseFolded() == name)
                    term.column = c;
        }
        if (term.column < 0)
            term.expression = sql.mid(first.pos, final.pos + final.length - first.pos);
        terms << term;
        start = i + 1;
    }
    return terms;
}

QString withColumnsBeforeFrom(const QString &sql, int fromPos, int endPos, const QStringList &columns)
{
    return sql.left(fromPos).trimmed() + QStringLiteral(", ") + columns.join(QStringLiteral(", ")) + u' ' +
           sql.mid(fromPos, endPos - fromPos).trimmed();
}

QStringList rowidsOf(const QList<TableRef> &tables)
{
    QStringList rowids;
    for (const TableRef &table : tables)
        rowids << table.reference + QStringLiteral(".rowid");
    return rowids;
}

} // namespace

ReadPlan ReadPlan::skipping(const QString &sql, int columns)
{
    ReadPlan plan;
    plan.m_sql = sql;
    plan.m_columns = columns;
    return plan;
}

ReadPlan ReadPlan::of(const QString &sql, const QStringList &names, const TableKey &tableKey)
{
    const int columns = static_cast<int>(names.size());
    const std::optional<std::vector<Token>> tokens = tokenize(sql);
    const std::optional<Clauses> c = tokens ? clausesOf(*tokens) : std::nullopt;
    if (!c || c->from < 0 || c->distinct || c->grouped || c->compound || c->windowed)
        return skipping(sql, columns);
    const std::vector<Token> &t = *tokens;
    const std::optional<QList<TableRef>> tables = tablesOf(sql, t, c->from, c->fromEnd);
    if (!tables)
        return skipping(sql, columns);
    const int fromPos = t[static_cast<size_t>(c->from)].pos;
    const int end = t.back().isSymbol(u';') ? static_cast<int>(t.size()) - 1 : static_cast<int>(t.size());
    const int endPos =
        end < static_cast<int>(t.size()) ? t[static_cast<size_t>(end)].pos : static_cast<int>(sql.size());

    ReadPlan plan;
    plan.m_columns = columns;
    for (const TableRef &table : *tables)
        plan.m_rowidTables << table.table;
    QStringList hidden = rowidsOf(*tables);
    const std::optional<QList<OrderTerm>> terms = c->limit >= 0 ? std::nullopt : orderOf(sql, t, c->order, end, names);
    if (!terms) { // the rows as the query gives them, with the rowids for writing
        plan.m_hidden = static_cast<int>(hidden.size());
        plan.m_sql = withColumnsBeforeFrom(sql, fromPos, endPos, hidden);
        return plan;
    }

    for (const OrderTerm &term : *terms) {
        Key key{term.column, term.descending, term.collation};
        if (key.column < 0) {
            key.column = columns + static_cast<int>(hidden.size());
            hidden << term.expression;
        }
        plan.m_keys << key;
    }
    const bool lastDescending = !plan.m_keys.isEmpty() && plan.m_keys.last().descending;
    const QStringList firstKey = tableKey ? tableKey(tables->first().table) : QStringList();
    plan.m_byTableKey = !firstKey.isEmpty();
    for (const QString &field : firstKey) {
        // A field the order names already: the engine would not see the index's order past it.
        const auto named = [&](const OrderTerm &term) {
            const QString expression = term.column >= 0 ? names.at(term.column) : term.expression;
            return expression.compare(field, Qt::CaseInsensitive) == 0 ||
                   expression.endsWith(u'.' + field, Qt::CaseInsensitive);
        };
        if (std::any_of(terms->begin(), terms->end(), named))
            continue;
        plan.m_keys << Key{columns + static_cast<int>(hidden.size()), lastDescending, {}};
        hidden << tables->first().reference + u'.' + field;
    }
    for (int i = 0; i < tables->size(); ++i)
        plan.m_keys << Key{columns + i, lastDescending, {}};
    plan.m_hidden = static_cast<int>(hidden.size());
    plan.m_mode = Mode::Keyed;

    QStringList all;
    for (int i = 0; i < columns + plan.m_hidden; ++i)
        all << QStringLiteral("vd_c%1").arg(i);
    const int bodyEnd = c->order >= 0 ? t[static_cast<size_t>(c->order)].pos : endPos;
    plan.m_head = QStringLiteral("WITH vd_q(%1) AS NOT MATERIALIZED (%2) SELECT * FROM vd_q")
                      .arg(all.join(QStringLiteral(", ")), withColumnsBeforeFrom(sql, fromPos, bodyEnd, hidden));
    plan.m_sql = plan.m_head + QStringLiteral(" ORDER BY ") + plan.orderList();
    return plan;
}

std::optional<int> ReadPlan::rowidColumn(const QString &table) const
{
    if (m_rowidTables.count(table) != 1)
        return std::nullopt;
    return m_columns + static_cast<int>(m_rowidTables.indexOf(table));
}

QString ReadPlan::keyName(int key) const
{
    return QStringLiteral("vd_c%1").arg(m_keys.at(key).column);
}

QString ReadPlan::orderList() const
{
    QStringList terms;
    for (int i = 0; i < m_keys.size(); ++i) {
        const Key &key = m_keys.at(i);
        QString term = keyName(i);
        if (!key.collation.isEmpty())
            term += QStringLiteral(" COLLATE ") + key.collation;
        terms << (key.descending ? term + QStringLiteral(" DESC") : term);
    }
    return terms.join(QStringLiteral(", "));
}

QString ReadPlan::filtered(const QString &where) const
{
    return m_head + QStringLiteral(" WHERE ") + where + QStringLiteral(" ORDER BY ") + orderList();
}

QString ReadPlan::after(const QList<bool> &nulls, int parameters) const
{
    QStringList alternatives; // a later key at each place, the places before it equal
    QStringList equal;
    for (int i = 0; i < m_keys.size(); ++i) {
        const Key &key = m_keys.at(i);
        const QString name = keyName(i);
        const QString compared = key.collation.isEmpty() ? name : name + QStringLiteral(" COLLATE ") + key.collation;
        const QString value = QStringLiteral("?%1").arg(keyParameter(parameters, i));
        QString later;
        if (nulls.at(i))
            later = key.descending ? QString() : name + QStringLiteral(" IS NOT NULL");
        else if (!key.descending)
            later = compared + QStringLiteral(" > ") + value;
        else if (i == 0) // the Nulls after it are the null tail's
            later = compared + QStringLiteral(" < ") + value;
        else
            later = QStringLiteral("(%1 < %2 OR %3 IS NULL)").arg(compared, value, name);
        if (!later.isEmpty())
            alternatives << QStringList(equal + QStringList{later}).join(QStringLiteral(" AND "));
        equal << (nulls.at(i) ? name + QStringLiteral(" IS NULL") : compared + QStringLiteral(" = ") + value);
    }
    if (alternatives.isEmpty())
        return {};
    // The first key bounds where the read begins, so an index of the order is entered there.
    const Key &first = m_keys.first();
    const QString firstCompared =
        keyName(0) + (first.collation.isEmpty() ? QString() : QStringLiteral(" COLLATE ") + first.collation);
    QString where;
    if (nulls.first())
        where = first.descending ? keyName(0) + QStringLiteral(" IS NULL AND ") : QString();
    else
        where = firstCompared + (first.descending ? QStringLiteral(" <= ") : QStringLiteral(" >= ")) +
                QStringLiteral("?%1").arg(keyParameter(parameters, 0)) + QStringLiteral(" AND ");
    return filtered(where + QStringLiteral("((") + alternatives.join(QStringLiteral(") OR (")) + QStringLiteral("))"));
}

QString ReadPlan::nullTail() const
{
    return filtered(keyName(0) + QStringLiteral(" IS NULL"));
}

} // namespace db::detail
