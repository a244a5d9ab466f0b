#pragma once
// What the read layer needs to know of a SELECT to read its rows again by key, written by the
// translator beside the statement's text (StatementWriter). The rowid of each table of FROM stands in
// hidden columns named rowidColumn(1..n) after the query's own columns.
#include <QList>
#include <QString>
#include <QStringList>

namespace db {

struct ReadShape {
    struct Table {
        QString name;
        // This table's fields that its join equates with values of the tables before it (so that an
        // index of exactly these fields gives each row at most one of its rows): the condition of its
        // JOIN, or of WHERE for a table listed after a comma; empty for the first.
        QStringList joinedOn;
    };
    // A term of the query's order, as SQLite text (its collation written in), and its direction.
    struct OrderTerm {
        QString expression;
        bool descending = false;
    };
    // FROM's tables, in order; empty where FROM holds anything else, or the query groups, is distinct,
    // compound or an aggregate: such rows have no rowid.
    QList<Table> tables;
    // The statement with the hidden rowid columns, in its own order; empty without tables.
    QString withRowids;
    // The same without its order, and its order term by term: a list orders it as it reads it
    // (reversed, to read its last rows first). Empty where the rows have no key a list can keep: TOP,
    // a RIGHT JOIN, a parameter in ORDER BY.
    QString listSelect;
    QList<OrderTerm> order;
    // The same again, for reading given rows by the first table's rowids, which the engine then reads
    // by no index of that table (its parameters are the statement's own, in the same places).
    QString unorderedWithRowids;

    bool keyed() const { return !unorderedWithRowids.isEmpty(); }
    static QString rowidColumn(int table) { return QStringLiteral("vd_r%1").arg(table); }
};

} // namespace db
