#pragma once
// The expression half of writing a parsed statement as SQLite text: operators,
// functions, truth values and text comparisons keep the engine's meanings (the
// rules are listed in StatementWriter.h). The statement writer above it writes the
// queries an expression holds (EXISTS, IN, a subquery as a value) and says whose
// select-list aliases an unqualified name may stand for, since SQLite cannot see
// those aliases where the engine can.
#include "platform/sqldialect/SyntaxTree.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace db::sqldialect {

// Text in single quotes, and a name quoted only where SQLite needs it.
QString quoteText(const QString &value);
QString ident(const QString &name);

class ExprWriter {
public:
    // Writes a nested query; `named` names its columns as the engine does.
    using QueryText = std::function<QString(const Query &q, bool named)>;

    // `sourceLength`, the length of the program's text, bounds what aliases
    // written out where they are used may add to it.
    ExprWriter(qsizetype sourceLength, QueryText queryText);

    // An expression as a value (a comparison gives -1 / 0) or as a condition.
    QString value(const Expr &e);
    QString condition(const Expr &e);
    // The text of an expression with the Polish collation when it is text that
    // no table column lends its collation to.
    QString collated(const Expr &e, QString text);
    bool takesCollation(const Expr &e);
    static QString collationSuffix();
    // A query inside another: it sees no alias of the outer select list.
    QString nestedQuery(const Query &q, bool named);

    // While it lives, unqualified names may stand for the aliases of `items`,
    // the select list being written; at() names the item being written, whose
    // own alias does not count.
    class SelectListScope {
    public:
        SelectListScope(ExprWriter &writer, const std::vector<SelectItem> &items);
        ~SelectListScope();
        SelectListScope(const SelectListScope &) = delete;
        SelectListScope &operator=(const SelectListScope &) = delete;
        void at(int index) { m_writer.m_currentItem = index; }

    private:
        ExprWriter &m_writer;
        const std::vector<SelectItem> *m_outer;
    };

    // What an expression is known to give before it runs.
    enum class Type { Unknown, Number, Text, Null };

private:
    enum class Ctx { Value, Condition };
    enum class PlusForm { Add, Concat, Call };

    static bool isBoolean(const Expr &e);
    std::optional<int> aliasTarget(const Expr &e);
    const QHash<QString, QList<int>> &aliasesOf(const std::vector<SelectItem> &items);
    void spend(qsizetype work);
    template <typename Step>
    auto expandingAlias(int index, Step &&step);
    Type typeOf(const Expr &e);
    Type callType(const Expr &e);
    bool isPlainColumn(const Expr &e);
    bool needsCollation(const Expr &a, const Expr &b);
    PlusForm plusForm(const Expr &e);
    bool isAtomic(const Expr &e, Ctx ctx);
    QString operand(const Expr &e, Ctx ctx);
    QString expr(const Expr &e, Ctx ctx);
    QString booleanText(const Expr &e);
    QString comparisonOperand(const Expr &e);
    QString comparisonText(const Expr &e);
    void flatten(const Expr &e, const QString &op, QStringList &parts);
    QString logicalText(const Expr &e);
    QString inText(const Expr &e);
    QString valueText(const Expr &e);
    QString columnText(const Expr &e);
    void collectConcat(const Expr &e, QStringList &parts);
    QString arithmeticText(const Expr &e);
    void checkArguments(const Expr &e, int minArgs, int maxArgs) const;
    QString argumentList(const Expr &e, std::size_t from = 0);
    QString callText(const Expr &e);
    static std::optional<QString> foldedDate(const Expr &e, const QString &name);

    QueryText m_queryText;
    const std::vector<SelectItem> *m_scope = nullptr;
    int m_currentItem = -1;
    std::vector<int> m_expanding;
    std::unordered_map<const std::vector<SelectItem> *, QHash<QString, QList<int>>> m_aliases;
    qsizetype m_work = 0;
    qsizetype m_workLimit;
};

} // namespace db::sqldialect
