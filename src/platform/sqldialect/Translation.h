#pragma once
// Translation of the program's SQL text (the Jet dialect it has always been
// written in) into SQL that SQLite runs with the same rows and column names.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace db {

// What the read layer needs to know of a SELECT to read its rows again by key. The rowid of each
// table of FROM stands in hidden columns named rowidColumn(1..n) after the query's own columns.
struct ReadShape {
    struct Table {
        QString name;
        // This table's fields that its join equates with values of the tables before it (so that an
        // index of exactly these fields gives each row at most one of its rows); empty for the first.
        QStringList joinedOn;
    };
    // FROM's tables, in order; empty where FROM holds anything else, or the query groups, is distinct,
    // compound or an aggregate: such rows have no rowid.
    QList<Table> tables;
    // The statement with the hidden rowid columns; empty without tables.
    QString withRowids;
    // The same without ORDER BY, for reading given rows again by the first table's rowids, which the
    // engine then reads by no index of that table (its parameters are the statement's own, in the same
    // places). Empty where the rows have no key a list can keep: TOP, a RIGHT JOIN, a parameter in
    // ORDER BY.
    QString unorderedWithRowids;

    bool keyed() const { return !unorderedWithRowids.isEmpty(); }
    static QString rowidColumn(int table) { return QStringLiteral("vd_r%1").arg(table); }
};

struct Translation {
    QString sql;
    ReadShape shape; // for a SELECT
};

// Pure text-to-text; throws DbError with the engine's syntax error numbers for
// text it cannot parse. Results are cached by the caller.
Translation translateStatement(QStringView programSql);
// The SQLite text alone, where no read needs the shape.
QString translateSql(QStringView programSql);

} // namespace db
