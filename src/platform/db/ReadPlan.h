#pragma once
// How a recordset reads its query, made from what the translator says of the statement's shape
// (platform/sqldialect/ReadShape.h), never from the statement's text:
// - a recordset of the program's procedures reads the query as written, with the rowid of each table
//   in hidden columns after its own where it may write them (Rows.h: StatementRows);
// - a list a window shows, where its rows have a key, reads them by key (Rows.h: KeysetRows): its
//   first page by the query itself (or, where the engine sorts every row, by key after all its keys),
//   its keys in its order, its last page in the reverse order, any
//   page by the keys of its rows, and the rest of its rows, where it is read through, by the query
//   (in its order where an index gives it, else in no order); a list without a key (grouped,
//   distinct, compound...) is read whole when it opens.
// A list's order is the query's own. Rows tied in it come in the engine's order, which statements
// read apart (the first page, the keys, the last page reversed) need not agree on: a page that
// disagrees with the keys is read again by key.
#include "platform/sqldialect/Translation.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct sqlite3;

namespace db::detail {

class Metadata;

struct ReadPlan {
    enum class Use {
        Read,  // a procedure's rows, read-only
        Write, // a procedure's rows it may change
        List,  // a list a window shows
    };
    // Rows a page of a keyed list reads in one statement.
    static constexpr int kPageRows = 100;

    // The statement a recordset reads its rows with (a list with a key: only describes them).
    QString sql;
    int columns = 0;         // the query's own, before the hidden ones
    QStringList rowidTables; // folded table names, one per hidden rowid column
    // A list with a key.
    QString keys;        // the key of every row, in the list's order
    QString firstRows;   // its rows in its order, a page and one more (which tells whether more follow)
    QString lastRows;    // its last page's rows, last first; none for a list without an order
    QString page;        // the rows of given keys: the query's parameters, then kPageRows first rowids
    QString rows;        // every row with its key, in no order (no sort)
    QString rowsInOrder; // the same in its order
    // The hidden rowid columns a key is made of (0-based among them): the first table's, and each
    // other table's that may give a row of the tables before it more than one row.
    std::vector<int> keyColumns;
    int keyWidth = 0; // columns of a key
    // The engine sorts every row of the list to give its order (no index gives it, nor a part of it):
    // its first page costs a read of every row, which gives all its keys for little more.
    bool sortsEveryRow = false;

    bool keyed() const { return !keys.isEmpty(); }
    int hiddenColumns() const { return static_cast<int>(rowidTables.size()); }
    // The hidden column holding the rowid of `table` (folded), when it stands once in FROM.
    std::optional<int> rowidColumn(const QString &table) const;

    // `columns`: how many the query shows.
    static ReadPlan of(const Translation &translation, Use use, int columns, Metadata &metadata);
    // Whether the engine's plan for `sql` sorts every row it reads (its own statements' plans; the
    // connection's `handle` prepares it and nothing runs).
    static bool engineSortsEveryRow(sqlite3 *handle, const QString &sql);
};

} // namespace db::detail
