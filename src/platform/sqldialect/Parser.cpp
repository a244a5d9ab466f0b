/*
 * Turns one SQL statement into a Statement tree by recursive descent. parseStatement builds a
 * Parser, which tokenizes the whole text at once; statement() then picks a branch by the first
 * token, and the clause functions fill in the tree. Expressions go down a ladder of functions from
 * implication() to primary(), one for each level of operator precedence, and come back as nested
 * nodes. All of them share the token position m_pos, which only moves forward, and the nesting
 * count m_depth, which the guards raise and lower. The first error throws DbError and ends the
 * parse, so a caller gets a whole tree or none.
 */
#include "platform/sqldialect/Parser.h"

#include "platform/dberror/DbError.h"
#include "platform/dberror/Errors.h"
#include "platform/sqlfunctions/Dates.h"
#include "platform/sqldialect/Lexer.h"

namespace db::sqldialect {

namespace {

// The clause functions hand these numbers down as their error argument, so a shared part reports
// the number of the statement it is read for: a bad table name gives 3131 in a SELECT but 3144 in
// an UPDATE.
constexpr int kSyntaxExpression = err::SyntaxError;         // 3075
constexpr int kSyntaxFrom = err::SyntaxErrorFrom;           // 3131
constexpr int kSyntaxOrderBy = err::SyntaxErrorOrderBy;     // 3138
constexpr int kSyntaxSelect = err::SyntaxErrorSelect;       // 3141
constexpr int kSyntaxInsert = err::SyntaxErrorStatement;    // 3134
constexpr int kSyntaxUpdate = err::SyntaxErrorUpdate;       // 3144
constexpr int kSyntaxDelete = err::SyntaxErrorDelete;       // 3145
constexpr int kInvalidStatement = err::InvalidSqlStatement; // 3129
constexpr int kTextAfterEnd = err::CharactersAfterEnd;      // 3142
constexpr int kTooComplex = err::QueryTooComplex;           // 3360
// Nesting and operator chains both deepen the parsed tree; the bound keeps the
// recursion over it far from the stack's end.
constexpr int kMaxDepth = 500;

// Tests the kind too, so a bracketed name such as [Order] still counts as a name.
bool isReserved(const Token &t)
{
    return t.kind == Tok::Word && t.reserved;
}

// Keywords that are also function names when a parenthesis follows.
bool isFunctionKeyword(const Token &t)
{
    return t.isWord("LEFT") || t.isWord("RIGHT") || t.isWord("ASC");
}

ExprPtr makeExpr(ExprKind kind, QString text = QString())
{
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->text = std::move(text);
    return e;
}

ExprPtr makeBinary(QString op, ExprPtr a, ExprPtr b)
{
    ExprPtr e = makeExpr(ExprKind::Binary, std::move(op));
    e->args.push_back(std::move(a));
    e->args.push_back(std::move(b));
    return e;
}

ExprPtr makeUnary(QString op, ExprPtr a)
{
    ExprPtr e = makeExpr(ExprKind::Unary, std::move(op));
    e->args.push_back(std::move(a));
    return e;
}

// One Parser reads one statement: the position is never set back, and alternatives are told apart
// by looking at most one token past the current one.
class Parser {
public:
    // The tokens own their text, but m_sql is only a view kept for error messages, so the caller's
    // string must outlive the parser.
    Parser(QStringView sql) : m_sql(sql), m_tokens(tokenize(sql)) {}

    Statement statement()
    {
        Statement st;
        if (peek().isWord("SELECT") || peek().isSymbol("(")) {
            st.kind = Statement::Kind::Select;
            st.query = query();
        } else if (peek().isWord("INSERT")) {
            insert(st);
        } else if (peek().isWord("UPDATE")) {
            update(st);
        } else if (peek().isWord("DELETE")) {
            remove(st);
        } else {
            fail(kInvalidStatement,
                 QStringLiteral("Nieprawidłowa instrukcja SQL; oczekiwano DELETE, INSERT, SELECT lub UPDATE."));
        }
        // One closing semicolon is allowed. Whatever follows it, even a second semicolon, is
        // reported as 3142 instead of being dropped.
        if (peek().isSymbol(";"))
            advance();
        if (peek().kind != Tok::End)
            fail(kTextAfterEnd, QStringLiteral("Znaki za końcem instrukcji SQL: ") + near());
        return st;
    }

private:
    // ---- tokens -------------------------------------------------------------

    const Token &peek(int ahead = 0) const
    {
        // Looking past the end yields the last token, which is End, so callers can use peek(1)
        // without a range check. This relies on tokenize() never returning an empty vector, as
        // size() - 1 would wrap around.
        const std::size_t i = std::min(m_pos + static_cast<std::size_t>(ahead), m_tokens.size() - 1);
        return m_tokens[i];
    }
    // Returns the token just passed and stays on End once there. The reference remains valid after
    // further calls because m_tokens doesn't change after construction; the functions that hold a
    // peek() result across advance() depend on that.
    const Token &advance()
    {
        const Token &t = m_tokens[m_pos];
        if (m_pos + 1 < m_tokens.size())
            ++m_pos;
        return t;
    }
    // Moves on only when the word matches, so a chain of accept calls can try alternatives in turn
    // without losing a token.
    bool acceptWord(const char *w)
    {
        if (!peek().isWord(w))
            return false;
        advance();
        return true;
    }
    bool acceptSymbol(const char *s)
    {
        if (!peek().isSymbol(s))
            return false;
        advance();
        return true;
    }
    void expectWord(const char *w, int error)
    {
        if (!acceptWord(w))
            fail(error, QStringLiteral("Oczekiwano %1: %2").arg(QLatin1String(w), near()));
    }
    void expectSymbol(const char *s, int error)
    {
        if (!acceptSymbol(s))
            fail(error, QStringLiteral("Oczekiwano '%1': %2").arg(QLatin1String(s), near()));
    }

    // Quotes up to 30 characters of the statement from the current token on, and counts the
    // position from 1 where Token::pos counts from 0.
    QString near() const
    {
        const Token &t = peek();
        if (t.kind == Tok::End)
            return QStringLiteral("koniec tekstu");
        return QStringLiteral("'%1' (znak %2)").arg(m_sql.mid(t.pos, 30).toString()).arg(t.pos + 1);
    }

    // A token the lexer could not read takes priority over the caller's number: it is reported as
    // 3075 with the token's own text, whichever clause met it. Since this looks at the current
    // token, call it before moving past the offending one.
    [[noreturn]] void fail(int number, const QString &message) const
    {
        if (peek().kind == Tok::Invalid)
            throw DbError(kSyntaxExpression,
                          QStringLiteral("Błąd składni (%1) w wyrażeniu: %2").arg(peek().text, near()));
        throw DbError(number, message);
    }

    [[noreturn]] void failExpression() const
    {
        fail(kSyntaxExpression, QStringLiteral("Błąd składni (brak operatora) w wyrażeniu zapytania: ") + near());
    }

    // An unreserved keyword counts as a name, so the lexer's reserved flag decides which words
    // need brackets to name a table or field.
    bool isName(const Token &t) const { return t.kind == Tok::Bracketed || (t.kind == Tok::Word && !isReserved(t)); }
    QString name(int error)
    {
        if (!isName(peek()))
            fail(error, QStringLiteral("Oczekiwano nazwy: ") + near());
        return advance().text;
    }

    // Holds one level of nesting for as long as the enclosing function runs, and gives it back on
    // every way out. A pair of parentheses in an expression costs three levels (primary,
    // implication, unary), so about 165 nested pairs fit within 500.
    struct DepthGuard {
        explicit DepthGuard(Parser &p) : parser(p)
        {
            if (++parser.m_depth > kMaxDepth)
                throw DbError(kTooComplex, QStringLiteral("Zapytanie jest zbyt złożone."));
        }
        ~DepthGuard() { --parser.m_depth; }
        Parser &parser;
    };

    // Each further operand of a left-leaning chain (a And b And c) is one level deeper.
    struct ChainGuard {
        explicit ChainGuard(Parser &p) : parser(p) {}
        // Counts the step before it can throw, so the destructor takes back exactly what was
        // added. The levels stay held while later operands are read, because those operands hang
        // in the same growing tree.
        void step()
        {
            ++steps;
            if (++parser.m_depth > kMaxDepth)
                throw DbError(kTooComplex, QStringLiteral("Zapytanie jest zbyt złożone."));
        }
        ~ChainGuard() { parser.m_depth -= steps; }
        Parser &parser;
        int steps = 0;
    };

    // ---- queries -------------------------------------------------------------

    std::unique_ptr<Query> query()
    {
        DepthGuard guard(*this);
        auto q = std::make_unique<Query>();
        q->cores.push_back(selectPart());
        while (acceptWord("UNION")) {
            // unionAll[i] belongs between cores[i] and cores[i + 1], so it has one entry fewer
            // than cores. A plain UNION stores false.
            q->unionAll.push_back(acceptWord("ALL"));
            q->cores.push_back(selectPart());
        }
        // selectPart() stops at ORDER without reading it, so in "SELECT a FROM t UNION SELECT a
        // FROM u ORDER BY a" the order belongs to the whole union and not to its last SELECT.
        if (acceptWord("ORDER")) {
            expectWord("BY", kSyntaxOrderBy);
            do {
                OrderTerm term;
                term.expr = expression(kSyntaxOrderBy);
                // Without a written direction the term keeps its default, so the tree still shows
                // that none was given.
                if (acceptWord("ASC"))
                    term.direction = QStringLiteral("ASC");
                else if (acceptWord("DESC"))
                    term.direction = QStringLiteral("DESC");
                q->orderBy.push_back(std::move(term));
            } while (acceptSymbol(","));
        }
        return q;
    }

    // Reads one member of a union: either a full query in parentheses, kept in nested with the
    // other fields left alone, or a SELECT up to its HAVING. The optional clauses are tested in
    // their fixed order, so a clause out of place is left over for the check at the end.
    SelectCore selectPart()
    {
        SelectCore core;
        if (acceptSymbol("(")) {
            core.nested = query();
            expectSymbol(")", kSyntaxSelect);
            return core;
        }
        expectWord("SELECT", kSyntaxSelect);
        if (acceptWord("DISTINCTROW"))
            core.quantifier = SelectCore::Quantifier::DistinctRow;
        else if (acceptWord("DISTINCT"))
            core.quantifier = SelectCore::Quantifier::Distinct;
        else if (acceptWord("ALL"))
            core.quantifier = SelectCore::Quantifier::All;
        if (acceptWord("TOP")) {
            // TOP takes a literal number only, and its digits are kept as text; a parameter or an
            // expression is refused here.
            if (peek().kind != Tok::Number)
                fail(kSyntaxSelect, QStringLiteral("Oczekiwano liczby po TOP: ") + near());
            core.top = advance().text;
            core.topPercent = acceptWord("PERCENT");
        }
        selectList(core);
        // Remembers which clause was read last, because leftover text is blamed on it. "SELECT a
        // b" gives 3075, as b looks like a missing operator, while "SELECT a FROM t x y" gives
        // 3131: x is taken as the alias and y is left over.
        int lastClause = kSyntaxExpression;
        // INTO is caught by name so that the message says it is unsupported, where the check below
        // would call it a missing operator.
        if (acceptWord("INTO"))
            fail(kSyntaxSelect, QStringLiteral("SELECT ... INTO nie jest obsługiwane."));
        if (acceptWord("FROM")) {
            core.from = tableList(kSyntaxFrom);
            lastClause = kSyntaxFrom;
        }
        if (acceptWord("WHERE")) {
            core.where = expression(kSyntaxSelect);
            lastClause = kSyntaxExpression;
        }
        if (acceptWord("GROUP")) {
            expectWord("BY", kSyntaxSelect);
            do
                core.groupBy.push_back(expression(kSyntaxSelect));
            while (acceptSymbol(","));
            lastClause = kSyntaxExpression;
        }
        if (acceptWord("HAVING")) {
            core.having = expression(kSyntaxSelect);
            lastClause = kSyntaxExpression;
        }
        const Token &t = peek();
        // These are the tokens that may follow a SELECT, whether it stands alone, in parentheses
        // or in a union. A new clause after HAVING must be read before this test or be added to
        // it.
        if (!(t.kind == Tok::End || t.isSymbol(")") || t.isSymbol(";") || t.isWord("UNION") || t.isWord("ORDER")))
            fail(lastClause, lastClause == kSyntaxFrom
                                 ? QStringLiteral("Błąd składni w klauzuli FROM: ") + near()
                                 : QStringLiteral("Błąd składni (brak operatora) w wyrażeniu zapytania: ") + near());
        return core;
    }

    // A bare * becomes a Star without names, while t.* comes through expression() as a Star whose
    // names hold t. An alias may also be written as a quoted string.
    void selectList(SelectCore &core)
    {
        do {
            SelectItem item;
            if (peek().isSymbol("*")) {
                advance();
                item.expr = makeExpr(ExprKind::Star);
            } else {
                item.expr = expression(kSyntaxSelect);
            }
            if (acceptWord("AS")) {
                if (peek().kind == Tok::String)
                    item.alias = advance().text;
                else
                    item.alias = name(kSyntaxSelect);
                item.hasAlias = true;
            }
            core.items.push_back(std::move(item));
        } while (acceptSymbol(","));
    }

    std::vector<TableRefPtr> tableList(int error)
    {
        std::vector<TableRefPtr> list;
        do
            list.push_back(joinChain(error));
        while (acceptSymbol(","));
        return list;
    }

    // Builds joins to the left: in "a INNER JOIN b ON x LEFT JOIN c ON y" the result is a LEFT
    // join whose left side is the INNER join of a and b. Another grouping needs parentheses, which
    // tablePrimary() reads.
    TableRefPtr joinChain(int error)
    {
        DepthGuard guard(*this);
        TableRefPtr left = tablePrimary(error);
        while (true) {
            QString type;
            if (acceptWord("INNER"))
                type = QStringLiteral("INNER");
            else if (acceptWord("LEFT"))
                type = QStringLiteral("LEFT");
            else if (acceptWord("RIGHT"))
                type = QStringLiteral("RIGHT");
            else if (peek().isWord("JOIN"))
                type = QStringLiteral("INNER");
            else
                return left;
            // OUTER is optional after LEFT and RIGHT and leaves no trace in the tree. After INNER
            // it isn't accepted, so the JOIN test that follows reports it.
            if (type != QLatin1String("INNER"))
                acceptWord("OUTER");
            expectWord("JOIN", error);
            auto join = std::make_unique<TableRef>();
            join->kind = TableRef::Kind::Join;
            join->joinType = type;
            // The join read so far becomes the left side of the new one, which left then takes
            // over at the end of the pass.
            join->left = std::move(left);
            join->right = tablePrimary(error);
            expectWord("ON", error);
            join->on = expression(error);
            left = std::move(join);
        }
    }

    TableRefPtr tablePrimary(int error)
    {
        auto ref = std::make_unique<TableRef>();
        if (acceptSymbol("(")) {
            // One token after the parenthesis tells a derived table from a parenthesized join.
            // Only the derived table may be followed by an alias.
            if (peek().isWord("SELECT")) {
                ref->kind = TableRef::Kind::Derived;
                ref->query = query();
                expectSymbol(")", error);
                tableAlias(*ref, error);
                return ref;
            }
            ref = joinChain(error);
            expectSymbol(")", error);
            // Kept so that later steps can tell the written grouping from the left-to-right
            // default.
            ref->parenthesized = true;
            return ref;
        }
        ref->name = name(error);
        tableAlias(*ref, error);
        return ref;
    }

    // Without AS, whatever counts as a name is taken as the alias. The words that can follow a
    // table, such as WHERE, SET, ON or INNER, must therefore be marked reserved by the lexer, or
    // they would be swallowed here.
    void tableAlias(TableRef &ref, int error)
    {
        if (acceptWord("AS"))
            ref.alias = name(error);
        else if (isName(peek()))
            ref.alias = advance().text;
    }

    // ---- statements ---------------------------------------------------------

    void insert(Statement &st)
    {
        st.kind = Statement::Kind::Insert;
        advance();
        expectWord("INTO", kSyntaxInsert);
        st.table = name(kSyntaxInsert);
        if (acceptSymbol("(")) {
            do {
                QString column = name(kSyntaxInsert);
                // Only the last part of a qualified column is kept: t.Price is stored as Price,
                // since the target table is already known.
                while (acceptSymbol(".") || acceptSymbol("!"))
                    column = name(kSyntaxInsert);
                st.columns << column;
            } while (acceptSymbol(","));
            expectSymbol(")", kSyntaxInsert);
        }
        if (acceptWord("VALUES")) {
            expectSymbol("(", kSyntaxInsert);
            do
                st.values.push_back(expression(kSyntaxInsert));
            while (acceptSymbol(","));
            expectSymbol(")", kSyntaxInsert);
        } else if (peek().isWord("SELECT") || peek().isSymbol("(")) {
            st.query = query();
        } else {
            fail(kSyntaxInsert, QStringLiteral("Błąd składni w instrukcji INSERT INTO: ") + near());
        }
    }

    void update(Statement &st)
    {
        st.kind = Statement::Kind::Update;
        advance();
        acceptWord("DISTINCTROW");
        // A full table list is read here, not a single name, so an UPDATE can run over joined
        // tables; the qualified targets in SET then tell whose field is meant.
        st.from = tableList(kSyntaxUpdate);
        expectWord("SET", kSyntaxUpdate);
        do {
            Assignment a;
            a.target = columnReference(kSyntaxUpdate);
            // The first = is consumed here as the assignment. Any later one belongs to the value:
            // "SET a = b = 1" assigns to a the result of comparing b with 1.
            expectSymbol("=", kSyntaxUpdate);
            a.value = expression(kSyntaxUpdate);
            st.sets.push_back(std::move(a));
        } while (acceptSymbol(","));
        if (acceptWord("WHERE"))
            st.where = expression(kSyntaxUpdate);
    }

    void remove(Statement &st)
    {
        st.kind = Statement::Kind::Delete;
        advance();
        acceptWord("DISTINCTROW");
        // What stands before FROM names the table to delete from; fields are ignored.
        if (!peek().isWord("FROM")) {
            do {
                if (acceptSymbol("*"))
                    continue;
                const QString first = name(kSyntaxDelete);
                if (acceptSymbol(".") || acceptSymbol("!")) {
                    if (!acceptSymbol("*"))
                        name(kSyntaxDelete);
                }
                // The first table named wins: "DELETE t.*, u.x FROM ..." gives t. With "DELETE *
                // FROM ..." or "DELETE FROM ..." the target stays empty.
                if (st.deleteTarget.isEmpty())
                    st.deleteTarget = first;
            } while (acceptSymbol(","));
        }
        expectWord("FROM", kSyntaxDelete);
        st.from = tableList(kSyntaxDelete);
        if (acceptWord("WHERE"))
            st.where = expression(kSyntaxDelete);
    }

    // Reads the target of an assignment. Unlike columnOrStar(), it reports the clause's own number
    // and refuses a star, as t.* can't be assigned to.
    ExprPtr columnReference(int error)
    {
        ExprPtr e = makeExpr(ExprKind::Column);
        e->names << name(error);
        while (acceptSymbol(".") || acceptSymbol("!"))
            e->names << name(error);
        return e;
    }

    // ---- expressions --------------------------------------------------------

    // clauseError is reported when nothing that can start an expression stands
    // where one is expected (an empty clause); errors inside are 3075.
    ExprPtr expression(int clauseError)
    {
        const Token &t = peek();
        // Reserved words that may open an expression are listed here one by one. Another such word
        // must be let through here and also handled in wordPrimary(), or it would be reported as
        // an empty clause. LEFT, RIGHT and ASC pass only when a parenthesis follows.
        if (t.kind == Tok::End || t.isSymbol(",") || t.isSymbol(")") || t.isSymbol(";") ||
            (isReserved(t) && !t.isWord("NOT") && !t.isWord("NULL") && !t.isWord("EXISTS") &&
             !(isFunctionKeyword(t) && peek(1).isSymbol("("))))
            fail(clauseError, QStringLiteral("Brak wyrażenia: ") + near());
        return implication();
    }

    // The loosest level of the ladder, followed by EQV, XOR, OR, AND and NOT. Each level reads its
    // operands from the next tighter one and folds them to the left, so a IMP b IMP c becomes (a
    // IMP b) IMP c. The guard here counts nested expressions, because parentheses come back in
    // through this function.
    ExprPtr implication()
    {
        DepthGuard guard(*this);
        ExprPtr left = equivalence();
        ChainGuard chain(*this);
        while (acceptWord("IMP")) {
            chain.step();
            left = makeBinary(QStringLiteral("IMP"), std::move(left), equivalence());
        }
        return left;
    }
    ExprPtr equivalence()
    {
        ExprPtr left = exclusiveOr();
        ChainGuard chain(*this);
        while (acceptWord("EQV")) {
            chain.step();
            left = makeBinary(QStringLiteral("EQV"), std::move(left), exclusiveOr());
        }
        return left;
    }
    ExprPtr exclusiveOr()
    {
        ExprPtr left = disjunction();
        ChainGuard chain(*this);
        while (acceptWord("XOR")) {
            chain.step();
            left = makeBinary(QStringLiteral("XOR"), std::move(left), disjunction());
        }
        return left;
    }
    ExprPtr disjunction()
    {
        ExprPtr left = conjunction();
        ChainGuard chain(*this);
        while (acceptWord("OR")) {
            chain.step();
            left = makeBinary(QStringLiteral("OR"), std::move(left), conjunction());
        }
        return left;
    }
    ExprPtr conjunction()
    {
        ExprPtr left = negation();
        ChainGuard chain(*this);
        while (acceptWord("AND")) {
            chain.step();
            left = makeBinary(QStringLiteral("AND"), std::move(left), negation());
        }
        return left;
    }
    // NOT binds looser than the comparisons, so NOT a = b means NOT (a = b). It calls itself to
    // allow NOT NOT a, with a guard for each one.
    ExprPtr negation()
    {
        if (acceptWord("NOT")) {
            DepthGuard guard(*this);
            return makeUnary(QStringLiteral("NOT"), negation());
        }
        return comparison();
    }

    // All comparison forms share one level and fold to the left: a = b IS NULL tests the result of
    // a = b for null. Operands come from concatenation(), so AND and OR end the comparison.
    ExprPtr comparison()
    {
        ExprPtr left = concatenation();
        ChainGuard chain(*this);
        while (true) {
            // Steps before looking for an operator, so even a lone operand holds one level for a
            // moment; the guard gives it back on return.
            chain.step();
            const Token &t = peek();
            if (t.kind == Tok::Symbol &&
                (t.text == QLatin1String("=") || t.text == QLatin1String("<>") || t.text == QLatin1String("<") ||
                 t.text == QLatin1String(">") || t.text == QLatin1String("<=") || t.text == QLatin1String(">="))) {
                const QString op = advance().text;
                left = makeBinary(op, std::move(left), concatenation());
                continue;
            }
            bool negated = false;
            // NOT is consumed only when the next token shows that it belongs to LIKE, IN or
            // BETWEEN. Otherwise it stays in place and the comparison ends before it.
            if (t.isWord("NOT") && (peek(1).isWord("LIKE") || peek(1).isWord("IN") || peek(1).isWord("BETWEEN"))) {
                advance();
                negated = true;
            }
            if (acceptWord("LIKE")) {
                ExprPtr e = makeExpr(ExprKind::Like);
                e->negated = negated;
                e->args.push_back(std::move(left));
                e->args.push_back(concatenation());
                left = std::move(e);
            } else if (acceptWord("IN")) {
                left = inList(std::move(left), negated);
            } else if (acceptWord("BETWEEN")) {
                ExprPtr e = makeExpr(ExprKind::Between);
                e->negated = negated;
                e->args.push_back(std::move(left));
                e->args.push_back(concatenation());
                // This AND separates the two bounds. They are read by concatenation(), which never
                // takes an AND, so in "x BETWEEN 1 AND 5 AND y" the first AND is matched here and
                // the second is left to conjunction(). The args are the value, the lower and the
                // upper bound.
                expectWord("AND", kSyntaxExpression);
                e->args.push_back(concatenation());
                left = std::move(e);
            } else if (acceptWord("IS")) {
                ExprPtr e = makeExpr(ExprKind::IsNull);
                // IS serves only the null test; IS NOT NULL sets negated, and any other word after
                // it is an error.
                e->negated = acceptWord("NOT");
                expectWord("NULL", kSyntaxExpression);
                e->args.push_back(std::move(left));
                left = std::move(e);
            } else {
                return left;
            }
        }
    }

    // args[0] is the tested value and the list values follow it. With a subquery, query is set and
    // args holds the tested value alone. An empty list fails in expression().
    ExprPtr inList(ExprPtr left, bool negated)
    {
        ExprPtr e = makeExpr(ExprKind::In);
        e->negated = negated;
        e->args.push_back(std::move(left));
        expectSymbol("(", kSyntaxExpression);
        if (peek().isWord("SELECT")) {
            e->query = query();
        } else {
            do
                e->args.push_back(expression(kSyntaxExpression));
            while (acceptSymbol(","));
        }
        expectSymbol(")", kSyntaxExpression);
        return e;
    }

    // The & operator binds looser than + and -, so "a" & 1 + 2 joins "a" with 3.
    ExprPtr concatenation()
    {
        ExprPtr left = additive();
        ChainGuard chain(*this);
        while (acceptSymbol("&")) {
            chain.step();
            left = makeBinary(QStringLiteral("&"), std::move(left), additive());
        }
        return left;
    }
    ExprPtr additive()
    {
        ExprPtr left = modulo();
        ChainGuard chain(*this);
        while (peek().isSymbol("+") || peek().isSymbol("-")) {
            chain.step();
            const QString op = advance().text;
            left = makeBinary(op, std::move(left), modulo());
        }
        return left;
    }
    ExprPtr modulo()
    {
        ExprPtr left = integerDivision();
        ChainGuard chain(*this);
        while (acceptWord("MOD")) {
            chain.step();
            left = makeBinary(QStringLiteral("MOD"), std::move(left), integerDivision());
        }
        return left;
    }
    ExprPtr integerDivision()
    {
        ExprPtr left = multiplicative();
        ChainGuard chain(*this);
        while (acceptSymbol("\\")) {
            chain.step();
            left = makeBinary(QStringLiteral("\\"), std::move(left), multiplicative());
        }
        return left;
    }
    ExprPtr multiplicative()
    {
        ExprPtr left = unary();
        ChainGuard chain(*this);
        while (peek().isSymbol("*") || peek().isSymbol("/")) {
            chain.step();
            const QString op = advance().text;
            left = makeBinary(op, std::move(left), unary());
        }
        return left;
    }
    // A sign binds looser than ^ but tighter than *, so -2 ^ 2 is -(2 ^ 2) = -4. A plus sign is
    // dropped from the tree, yet each sign still costs a level, which bounds a long run of them.
    ExprPtr unary()
    {
        DepthGuard guard(*this);
        if (acceptSymbol("-"))
            return makeUnary(QStringLiteral("-"), unary());
        if (acceptSymbol("+"))
            return unary();
        return power();
    }
    // Powers fold to the left like the other operators: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2 = 64, not 512.
    ExprPtr power()
    {
        ExprPtr left = primary();
        ChainGuard chain(*this);
        while (acceptSymbol("^")) {
            chain.step();
            left = makeBinary(QStringLiteral("^"), std::move(left), exponent());
        }
        return left;
    }
    // Lets a sign stand right after ^, as in 2 ^ -1. It ends in primary() and not power(), so a
    // further ^ goes back to the loop there: 2 ^ -1 ^ 2 is (2 ^ -1) ^ 2.
    ExprPtr exponent()
    {
        DepthGuard guard(*this);
        if (acceptSymbol("-"))
            return makeUnary(QStringLiteral("-"), exponent());
        if (acceptSymbol("+"))
            return exponent();
        return primary();
    }

    // Reads one operand, consuming its tokens. A token that can't start one, including End and
    // Invalid, falls through to the error below with the position still on it, so the message
    // points at the right place.
    ExprPtr primary()
    {
        DepthGuard guard(*this);
        const Token &t = peek();
        switch (t.kind) {
        case Tok::Number:
            return makeExpr(ExprKind::Number, advance().text);
        case Tok::String:
            return makeExpr(ExprKind::String, advance().text);
        case Tok::Param:
            return makeExpr(ExprKind::Param, advance().text);
        case Tok::Date:
            return dateLiteral();
        case Tok::Bracketed:
            return columnOrStar();
        case Tok::Word:
            return wordPrimary();
        case Tok::Symbol:
            if (acceptSymbol("(")) {
                ExprPtr e;
                if (peek().isWord("SELECT")) {
                    e = makeExpr(ExprKind::Subquery);
                    e->query = query();
                } else {
                    // Parentheses leave no node of their own; the shape of the tree keeps the
                    // grouping, so whoever writes it out again must add them where precedence asks
                    // for it.
                    e = implication();
                }
                expectSymbol(")", kSyntaxExpression);
                return e;
            }
            break;
        default:
            break;
        }
        failExpression();
    }

    // A date becomes a plain Number node, so later steps see no difference between the two. The
    // text is parsed month first: the 1/2 in #1/2/2024# is asked for as January 2.
    ExprPtr dateLiteral()
    {
        const QString text = peek().text;
        const std::optional<double> value = sqlfunctions::parseDateText(text, sqlfunctions::DateOrder::MonthFirst);
        if (!value)
            fail(kSyntaxExpression, QStringLiteral("Błąd składni w dacie w wyrażeniu zapytania: #%1#").arg(text));
        advance();
        // Seventeen significant digits are enough for a double to come back from text unchanged,
        // so the time part loses nothing.
        return makeExpr(ExprKind::Number, QString::number(*value, 'g', 17));
    }

    ExprPtr wordPrimary()
    {
        const Token &t = peek();
        if (t.isWord("NULL")) {
            advance();
            return makeExpr(ExprKind::Null);
        }
        if (t.isWord("TRUE") || t.isWord("YES") || t.isWord("FALSE") || t.isWord("NO")) {
            // These words are constants only when they stand alone. Before a parenthesis they can
            // be a function, and before . or ! the first part of a name, as in No.Id. In brackets
            // they never get here, so [No] is a column.
            if (!peek(1).isSymbol("(") && !peek(1).isSymbol(".") && !peek(1).isSymbol("!")) {
                const bool truth = t.isWord("TRUE") || t.isWord("YES");
                advance();
                // True is -1, so a Number's text may carry its own minus sign.
                return makeExpr(ExprKind::Number, truth ? QStringLiteral("-1") : QStringLiteral("0"));
            }
        }
        // Reached when NOT stands inside an operand, where negation() has no say. It takes a whole
        // comparison: a = NOT b = c becomes a = (NOT (b = c)).
        if (t.isWord("NOT")) {
            advance();
            return makeUnary(QStringLiteral("NOT"), comparison());
        }
        if (t.isWord("EXISTS") && peek(1).isSymbol("(")) {
            // Skips EXISTS and its parenthesis; query() then reads the subquery, which may itself
            // be a union.
            advance();
            advance();
            ExprPtr e = makeExpr(ExprKind::Exists);
            e->query = query();
            expectSymbol(")", kSyntaxExpression);
            return e;
        }
        // Must come before the reserved test below, or LEFT(x, 2) would be refused as a misplaced
        // keyword.
        if (peek(1).isSymbol("(") && (!isReserved(t) || isFunctionKeyword(t)))
            return call();
        if (isReserved(t))
            failExpression();
        return columnOrStar();
    }

    // Expects the current token to be the function's name and the next one the opening
    // parenthesis, as wordPrimary() has checked. The name keeps the case it was written in.
    ExprPtr call()
    {
        ExprPtr e = makeExpr(ExprKind::Call, advance().text);
        advance(); // (
        if (acceptSymbol(")"))
            return e;
        do {
            // A star counts as an argument only right before the closing parenthesis, as in
            // Count(*).
            if (peek().isSymbol("*") && peek(1).isSymbol(")")) {
                advance();
                e->args.push_back(makeExpr(ExprKind::Star));
            } else {
                e->args.push_back(expression(kSyntaxExpression));
            }
        } while (acceptSymbol(","));
        expectSymbol(")", kSyntaxExpression);
        return e;
    }

    // Collects the parts of a dotted name in order, so a.b!c gives a, b, c and the kind of
    // separator is lost. A star ends the name: t.* becomes a Star with the name t. Callers make
    // sure that the first token is a name.
    ExprPtr columnOrStar()
    {
        ExprPtr e = makeExpr(ExprKind::Column);
        e->names << advance().text;
        while (peek().isSymbol(".") || peek().isSymbol("!")) {
            advance();
            if (acceptSymbol("*")) {
                e->kind = ExprKind::Star;
                return e;
            }
            if (!isName(peek()))
                failExpression();
            e->names << advance().text;
        }
        return e;
    }

    QStringView m_sql;
    std::vector<Token> m_tokens;
    std::size_t m_pos = 0;
    int m_depth = 0;
};

} // namespace

// The parser lives only for this call, so the view of sql need not last longer than that.
Statement parseStatement(QStringView sql)
{
    return Parser(sql).statement();
}

} // namespace db::sqldialect
