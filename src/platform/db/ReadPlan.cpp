#include "platform/db/ReadPlan.h"

#include "platform/db/Metadata.h"

#include <sqlite3.h>

#include <algorithm>

namespace db::detail {

namespace {

QStringList foldedNames(const ReadShape &shape)
{
    QStringList names;
    for (const ReadShape::Table &table : shape.tables)
        names << table.name.toCaseFolded();
    return names;
}

// Whether a join on exactly these fields gives each row of the tables before at most one row of
// this one: a unique index of its own fields lies within them.
bool joinsToOne(Metadata &metadata, const ReadShape::Table &table)
{
    const std::optional<TableDef> def = metadata.table(table.name);
    if (!def || table.joinedOn.isEmpty())
        return false;
    return std::any_of(def->indexes.begin(), def->indexes.end(), [&](const IndexDef &index) {
        return (index.primary || index.unique) && !index.fields.isEmpty() &&
               std::all_of(index.fields.begin(), index.fields.end(), [&](const QString &field) {
                   return def->field(field) && table.joinedOn.contains(field, Qt::CaseInsensitive);
               });
    });
}

// The hidden columns named in `columns` (0-based among them), as a select list.
QString rowidList(const std::vector<int> &columns)
{
    QStringList names;
    for (const int column : columns)
        names << ReadShape::rowidColumn(column + 1);
    return names.join(QStringLiteral(", "));
}

QString pageOf(const QString &unordered)
{
    QStringList marks;
    for (int i = 0; i < ReadPlan::kPageRows; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("SELECT * FROM (%1) WHERE %2 IN (%3)")
        .arg(unordered, ReadShape::rowidColumn(1), marks.join(QStringLiteral(", ")));
}

// The query's order, or its reverse; none where it has none. Rows tied in it come in the engine's
// order, which the reverse need not reverse.
QString orderOf(const ReadShape &shape, bool reversed)
{
    QStringList terms;
    for (const ReadShape::OrderTerm &term : shape.order)
        terms << term.expression + (term.descending != reversed ? QStringLiteral(" DESC") : QString());
    return terms.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
}

} // namespace

std::optional<int> ReadPlan::rowidColumn(const QString &table) const
{
    if (rowidTables.count(table) != 1)
        return std::nullopt;
    return columns + static_cast<int>(rowidTables.indexOf(table));
}

ReadPlan ReadPlan::of(const Translation &translation, Use use, int columns, Metadata &metadata)
{
    const ReadShape &shape = translation.shape;
    ReadPlan plan;
    plan.columns = columns;
    plan.sql = translation.sql;
    if (use == Use::Read || shape.tables.isEmpty())
        return plan;
    plan.sql = shape.withRowids;
    plan.rowidTables = foldedNames(shape);
    if (use != Use::List || !shape.keyed())
        return plan;
    // A row is told apart by the first table's rowid and those of the tables that may give it more
    // than one row; a table joined to one row (a contractor's group) changes none of its keys when
    // the join's field changes.
    plan.keyColumns = {0};
    for (int table = 1; table < static_cast<int>(shape.tables.size()); ++table)
        if (!joinsToOne(metadata, shape.tables[table]))
            plan.keyColumns.push_back(table);
    plan.keyWidth = static_cast<int>(plan.keyColumns.size());
    const QString ordered = shape.listSelect + orderOf(shape, false);
    plan.keys = QStringLiteral("SELECT %1 FROM (%2)").arg(rowidList(plan.keyColumns), ordered);
    plan.firstRows = ordered + QStringLiteral(" LIMIT %1").arg(kPageRows + 1);
    if (!shape.order.isEmpty())
        plan.lastRows = shape.listSelect + orderOf(shape, true) + QStringLiteral(" LIMIT %1").arg(kPageRows);
    plan.page = pageOf(shape.unorderedWithRowids);
    plan.rows = shape.listSelect;
    plan.rowsInOrder = ordered;
    return plan;
}

bool ReadPlan::engineSortsEveryRow(sqlite3 *handle, const QString &sql)
{
    // The plan's own words for a sort of every row; a sort of the rows an index gives in part reads
    // "... RIGHT PART OF ORDER BY" or "... LAST TERM(S) OF ORDER BY" and reads the rows a block at a time.
    const QByteArray explain = "EXPLAIN QUERY PLAN " + sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(handle, explain.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return false;
    }
    bool sorts = false;
    while (!sorts && sqlite3_step(stmt) == SQLITE_ROW)
        sorts =
            qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 3)), "USE TEMP B-TREE FOR ORDER BY") == 0;
    sqlite3_finalize(stmt);
    return sorts;
}

} // namespace db::detail
