#include "platform/db/ReadPlan.h"

#include "platform/db/Metadata.h"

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

QString rowidList(int count)
{
    QStringList columns;
    for (int i = 1; i <= count; ++i)
        columns << ReadShape::rowidColumn(i);
    return columns.join(QStringLiteral(", "));
}

QString pageOf(const QString &unordered)
{
    QStringList marks;
    for (int i = 0; i < ReadPlan::kPageRows; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("SELECT * FROM (%1) WHERE %2 IN (%3)")
        .arg(unordered, ReadShape::rowidColumn(1), marks.join(QStringLiteral(", ")));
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
    const bool byFirst = std::all_of(shape.tables.begin() + 1, shape.tables.end(),
                                     [&](const ReadShape::Table &table) { return joinsToOne(metadata, table); });
    plan.keyWidth = byFirst ? 1 : static_cast<int>(shape.tables.size());
    plan.keys = QStringLiteral("SELECT %1 FROM (%2)").arg(rowidList(plan.keyWidth), shape.withRowids);
    plan.page = pageOf(shape.unorderedWithRowids);
    return plan;
}

} // namespace db::detail
