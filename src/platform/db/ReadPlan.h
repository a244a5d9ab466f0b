#pragma once
// How a recordset reads its query in short reads. No read of the file stays open between two calls
// of a recordset: each read ends before the call returns, so the file can be written and its log
// started anew at any moment, and the next read shows every commit made meanwhile. A list that has
// shown part of its rows reads on with a new statement that begins where it stands:
// - Keyed: the query is ordered wholly - by its own order, then by the rowid of each of its tables,
//   which no two rows of a join share (or first by the primary key of its first table, where an
//   index of that key gives the order) - and a later read asks for the rows after the last row's
//   key, which an index of the order finds without reading the rows before.
// - Skipping: a grouped, distinct, compound or limited query, or one over a view or a subquery, has
//   no such key: a later read runs it again and passes over the rows read before.
// Either way the rows a list has shown stay as they were read; the rows after them are read as the
// file is when they are reached.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace db::detail {

class ReadPlan {
public:
    enum class Mode { Keyed, Skipping };
    struct Key {
        int column = 0;          // in the rows of the plan's statements
        bool descending = false; // Nulls come first ascending, last descending
        QString collation;       // given in the query; empty: the column's own
    };

    // The primary key's fields of a table (folded name); none where it has none.
    using TableKey = std::function<QStringList(const QString &table)>;
    // The plan of a query (SQLite text) whose statement shows `columns` named `names`; with
    // `tableKey`, its order ends with the first table's primary key before the rowids.
    static ReadPlan of(const QString &sql, const QStringList &names, const TableKey &tableKey = {});
    // Reading the query as written, passing over rows read before.
    static ReadPlan skipping(const QString &sql, int columns);

    Mode mode() const { return m_mode; }
    // Keyed and ordered by the first table's primary key before the rowids.
    bool byTableKey() const { return m_byTableKey; }
    // The statement of the first read: the query's columns first, then the hidden ones.
    const QString &sql() const { return m_sql; }
    int columns() const { return m_columns; }
    int hiddenColumns() const { return m_hidden; }
    // The hidden column holding the rowid of `table` (folded name), when it stands once in FROM.
    std::optional<int> rowidColumn(const QString &table) const;
    const QList<Key> &keys() const { return m_keys; }

    // Keyed: the statement of a read beginning after a row whose key values are Null where `nulls`
    // says. Its parameters are the query's `parameters`, then the key values that are not Null at
    // parameters + 1 + their place among the keys (keyParameter). Where the first key descends, the
    // rows whose first key is Null are not among them: nullTail() reads those.
    QString after(const QList<bool> &nulls, int parameters) const;
    static int keyParameter(int parameters, int key) { return parameters + 1 + key; }
    // Keyed with a first key descending: the rows whose first key is Null, which come last.
    QString nullTail() const;

private:
    QString keyName(int key) const;
    QString orderList() const;
    QString filtered(const QString &where) const;

    Mode m_mode = Mode::Skipping;
    bool m_byTableKey = false;
    QString m_sql;
    QString m_head; // Keyed: the query as a named table, for the statements that filter it
    int m_columns = 0;
    int m_hidden = 0;
    QStringList m_rowidTables; // folded, one per rowid column (hidden columns first)
    QList<Key> m_keys;
};

} // namespace db::detail
