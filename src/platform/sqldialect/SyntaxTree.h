#pragma once
// The parsed form of one statement of the program's SQL, as the writer needs it
// to produce the SQLite text.
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace db::sqldialect {

struct Query;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

enum class ExprKind {
    Number, // text: the literal as written
    String, // text: the value
    Null,
    Column,   // names: qualifier(s) and field
    Star,     // * or qualifier.* (names: the qualifier)
    Param,    // text: ? or :name
    Call,     // text: function name as written; args
    Unary,    // text: "-" or "NOT"; args[0]
    Binary,   // text: operator in upper case ("AND", "&", "<>", "MOD"...); args[0], args[1]
    Like,     // args[0] Like args[1]; negated
    IsNull,   // args[0] Is [Not] Null
    In,       // args[0] In (args[1..]) or In (query); negated
    Between,  // args[0] Between args[1] And args[2]; negated
    Exists,   // Exists (query)
    Subquery, // (query) used as a value
};

struct Expr {
    ExprKind kind = ExprKind::Null;
    QString text;
    QStringList names;
    std::vector<ExprPtr> args;
    std::unique_ptr<Query> query;
    bool negated = false;
};

struct TableRef;
using TableRefPtr = std::unique_ptr<TableRef>;

struct TableRef {
    enum class Kind { Table, Join, Derived } kind = Kind::Table;
    QString name;     // Table: the table's name
    QString alias;    // Table and Derived
    QString joinType; // Join: "INNER", "LEFT" or "RIGHT"
    TableRefPtr left, right;
    ExprPtr on;
    std::unique_ptr<Query> query; // Derived
    bool parenthesized = false;
};

struct SelectItem {
    ExprPtr expr;
    QString alias;
    bool hasAlias = false;
};

struct SelectCore {
    enum class Quantifier { None, All, Distinct, DistinctRow } quantifier = Quantifier::None;
    QString top; // the TOP count as written; empty without TOP
    bool topPercent = false;
    std::vector<SelectItem> items;
    std::vector<TableRefPtr> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    std::unique_ptr<Query> nested; // a part written in parentheses: (SELECT ...)
};

struct OrderTerm {
    ExprPtr expr;
    QString direction; // "", "ASC" or "DESC"
};

struct Query {
    std::vector<SelectCore> cores;
    std::vector<bool> unionAll; // one per core after the first
    std::vector<OrderTerm> orderBy;
};

struct Assignment {
    ExprPtr target; // a Column
    ExprPtr value;
};

struct Statement {
    enum class Kind { Select, Insert, Update, Delete } kind = Kind::Select;
    std::unique_ptr<Query> query;  // Select; Insert ... SELECT
    QString table;                 // Insert target
    QStringList columns;           // Insert column list
    std::vector<ExprPtr> values;   // Insert ... VALUES
    std::vector<TableRefPtr> from; // Update and Delete tables
    std::vector<Assignment> sets;  // Update
    ExprPtr where;                 // Update and Delete
    QString deleteTarget;          // Delete t.* : the qualifier
};

} // namespace db::sqldialect
