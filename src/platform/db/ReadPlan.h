#pragma once
// How a recordset reads its query, made from what the translator says of the statement's shape
// (Translation.h), never from the statement's text:
// - a recordset of the program's procedures reads the query as written, with the rowid of each table
//   in hidden columns after its own where it may write them (Rows.h: StatementRows);
// - a list a window shows, where its rows have a key, reads the keys of all its rows in the query's
//   order when it opens and its rows a page at a time by key (KeysetRows); a list without a key
//   (grouped, distinct, compound...) is read whole when it opens.
#include "platform/sqldialect/Translation.h"

#include <QString>
#include <QStringList>

#include <optional>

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
    QString keys;     // the key of every row, in the query's order
    QString page;     // the rows of given keys: the query's parameters, then kPageRows first rowids
    int keyWidth = 0; // columns of a key: 1 where the first table's rowid tells the rows apart

    bool keyed() const { return !keys.isEmpty(); }
    int hiddenColumns() const { return static_cast<int>(rowidTables.size()); }
    // The hidden column holding the rowid of `table` (folded), when it stands once in FROM.
    std::optional<int> rowidColumn(const QString &table) const;

    // `columns`: how many the query shows.
    static ReadPlan of(const Translation &translation, Use use, int columns, Metadata &metadata);
};

} // namespace db::detail
