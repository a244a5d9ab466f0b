/*
 * Answers what fields, indexes and delete rules a table has, and writes such definitions into
 * tables of the database itself. A lookup goes from the cache to load, which reads the vd_ tables,
 * or asks SQLite for its own description where they hold nothing on the table. The cache holds
 * good for one schema version: refresh empties it when the file's number has moved, and invalidate
 * empties it outright. Writing goes through store and remove, which change plain rows and so must
 * drop the cache themselves.
 */
#include "platform/db/Metadata.h"

#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Statement.h"
#include "platform/db/Values.h"

#include <sqlite3.h>

namespace db::detail {

namespace {

const QString kSource = kSourceTableDef;

// Hands fn the statement itself, standing on the current row: fn must copy out what it keeps,
// since the next step replaces the columns.
template <typename RowFn>
void forEachRow(sqlite3 *db, const QString &sql, const QVariantList &params, RowFn &&fn)
{
    Statement stmt = prepareRaw(db, sql, kSource);
    stmt.bindAll(params);
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        fn(stmt);
    // The loop ends on anything but a row, so an error halfway is told from the normal end only
    // here; fn has by then seen the rows before it.
    if (rc != SQLITE_DONE)
        raiseSqlite(db, rc, kSource, sql);
}

// Steps once only, which is enough for the INSERT and DELETE statements given to it; a returned
// row also counts as success.
void execWith(sqlite3 *db, const QString &sql, const QVariantList &params)
{
    Statement stmt = prepareRaw(db, sql, kSource);
    stmt.bindAll(params);
    const int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        raiseSqlite(db, rc, kSource, sql);
}

// Joins an index's field names in one column: fields A and B are stored as "A;B" and split back by
// load. A field name holding a semicolon would come back as two.
const QString kIndexSeparator = QStringLiteral(";");

} // namespace

// Needed after writes to the vd_ tables, because changed rows leave SQLite's schema version as it
// was and refresh would see no difference. The version of -1 makes the next table() call ask
// again. The generation rises here and once more in that refresh, as the file's number then
// differs from -1.
void Metadata::invalidate()
{
    m_cache.clear();
    m_schemaVersion = -1;
    m_versionQuery.reset(nullptr);
    ++m_generation;
}

void Metadata::refresh()
{
    const QString sql = QStringLiteral("PRAGMA schema_version");
    // The statement is prepared once and kept between calls, since the question is always the
    // same.
    if (!m_versionQuery)
        m_versionQuery = prepareRaw(m_connection.handle(), sql, kSource);
    sqlite3_stmt *stmt = m_versionQuery.get();
    const int rc = sqlite3_step(stmt);
    // The failed statement is moved out of the member, so the next refresh starts with a newly
    // prepared one.
    if (rc != SQLITE_ROW) {
        const Statement failed = std::move(m_versionQuery); // let go of only after the error is read
        raiseSqlite(m_connection.handle(), rc, kSource, sql);
    }
    const qint64 version = sqlite3_column_int64(stmt, 0);
    // The version is read before this reset. Without the reset the statement would stay in the
    // middle of its read and keep its hold on the file.
    sqlite3_reset(stmt);
    if (version != m_schemaVersion) {
        m_cache.clear();
        m_schemaVersion = version;
        ++m_generation;
    }
}

std::optional<TableDef> Metadata::table(const QString &name)
{
    // Only an unknown version is asked for here. With a known one the cache answers as it stands,
    // and a schema changed since is noticed at the next refresh or invalidate.
    if (m_schemaVersion < 0)
        refresh();
    const QString key = foldName(name);
    auto it = m_cache.constFind(key);
    if (it != m_cache.constEnd())
        return *it;
    std::optional<TableDef> def = load(name);
    // A table that was not found is cached too, as an empty optional, so repeated questions about
    // it do not go to the file.
    m_cache.insert(key, def);
    return def;
}

// The pointer comes from the cached definition: do not keep it across refresh, invalidate, store
// or remove, which may empty the cache. Null stands for an unknown table as well as an unknown
// field.
const FieldDef *Metadata::field(const QString &table, const QString &field)
{
    const QString key = foldName(table);
    if (!m_cache.contains(key))
        this->table(table);
    const std::optional<TableDef> &def = m_cache[key];
    return def ? def->field(field) : nullptr;
}

QString Metadata::label(const QString &table, const QString &field)
{
    const FieldDef *f = this->field(table, field);
    if (f && !f->validationText.isEmpty())
        return f->validationText;
    // The field() call above has already put an entry for this table in the cache, if only an
    // empty one. Names found are given as stored, others as the caller wrote them: an unknown
    // table abc with field x gives "abc.x".
    const std::optional<TableDef> &def = m_cache[foldName(table)];
    return (def ? def->name : table) + u'.' + (f ? f->name : field);
}

// Asks the file each time, past the cache, so a table created a moment ago on this connection is
// seen.
bool Metadata::exists(const QString &table)
{
    return queryValue(
               m_connection.handle(),
               QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE"),
               {table}, kSource)
        .isValid();
}

QStringList Metadata::tableNames()
{
    // The layer's own three tables are left out, as is any name beginning with "sqlite".
    QStringList names;
    forEachRow(m_connection.handle(),
               QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                              "AND name NOT IN (?1, ?2, ?3) ORDER BY name COLLATE NOCASE"),
               {kFieldsTable, kIndexesTable, kDeleteRulesTable},
               [&](const Statement &row) { names << row.column(0).toString(); });
    return names;
}

bool Metadata::hasMetadataTables()
{
    // The delete rules table is not required: a file may lack it, and its readers check for it
    // separately.
    return exists(kFieldsTable) && exists(kIndexesTable);
}

std::optional<TableDef> Metadata::load(const QString &name)
{
    const QVariant actual =
        queryValue(m_connection.handle(),
                   QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE"),
                   {name}, kSource);
    // The name is matched without regard to ASCII case, and the spelling in the file is the one
    // used from here on.
    if (!actual.isValid())
        return std::nullopt;
    if (!hasMetadataTables())
        return describeForeign(actual.toString());

    TableDef def;
    def.name = actual.toString();
    forEachRow(m_connection.handle(),
               QStringLiteral("SELECT name, type, size, required, allow_zero_length, validation_text, default_value "
                              "FROM vd_fields WHERE table_name = ?1 COLLATE NOCASE ORDER BY position"),
               {def.name}, [&](const Statement &row) {
                   FieldDef f;
                   f.name = row.column(0).toString();
                   // A type name that is not recognised is read as Text, so the field stays in the
                   // definition.
                   f.type = typeFromName(row.column(1).toString()).value_or(FieldType::Text);
                   f.size = row.column(2).toInt();
                   f.required = row.column(3).toInt() != 0;
                   f.allowZeroLength = row.column(4).toInt() != 0;
                   f.validationText = row.column(5).toString();
                   f.defaultValue = row.column(6).toString();
                   def.fields << f;
               });
    // The vd_ tables exist but have no fields for this table, so it is described from its SQLite
    // declaration instead.
    if (def.fields.isEmpty())
        return describeForeign(def.name);
    // Descending is_primary puts the primary key first in the list of indexes.
    forEachRow(m_connection.handle(),
               QStringLiteral("SELECT name, fields, is_primary, is_unique FROM vd_indexes "
                              "WHERE table_name = ?1 COLLATE NOCASE ORDER BY is_primary DESC, name"),
               {def.name}, [&](const Statement &row) {
                   IndexDef index;
                   index.name = row.column(0).toString();
                   index.fields = row.column(1).toString().split(kIndexSeparator, Qt::SkipEmptyParts);
                   index.primary = row.column(2).toInt() != 0;
                   index.unique = row.column(3).toInt() != 0;
                   def.indexes << index;
               });
    if (exists(kDeleteRulesTable))
        forEachRow(m_connection.handle(),
                   QStringLiteral("SELECT child_table, child_field, parent_field, is_cascade FROM vd_delete_rules "
                                  "WHERE table_name = ?1 COLLATE NOCASE ORDER BY position"),
                   {def.name}, [&](const Statement &row) {
                       def.deleteRules << DeleteRule{row.column(0).toString(), row.column(1).toString(),
                                                     row.column(2).toString(), row.column(3).toInt() != 0};
                   });
    return def;
}

QStringList Metadata::parentsOf(const QString &childTable)
{
    QStringList parents;
    if (!exists(kDeleteRulesTable))
        return parents;
    forEachRow(m_connection.handle(),
               QStringLiteral("SELECT DISTINCT table_name FROM vd_delete_rules WHERE child_table = ?1 COLLATE NOCASE"),
               {childTable}, [&](const Statement &row) { parents << row.column(0).toString(); });
    return parents;
}

// A table made without the layer: its fields as SQLite declares them.
std::optional<TableDef> Metadata::describeForeign(const QString &name)
{
    TableDef def;
    def.name = name;
    IndexDef primary;
    primary.name = QStringLiteral("PrimaryKey");
    primary.primary = true;
    primary.unique = true;
    forEachRow(m_connection.handle(), QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)"),
               {name}, [&](const Statement &row) {
                   FieldDef f;
                   f.name = row.column(0).toString();
                   f.type = typeFromDeclaration(row.column(1).toString()).value_or(FieldType::Text);
                   // Only Text gets a size, the default one; the declared length is not read.
                   f.size = isTextType(f.type) && f.type == FieldType::Text ? defaultSize(f.type) : 0;
                   f.required = row.column(2).toInt() != 0;
                   // SQLite numbers the key's columns from 1 and gives 0 to the others. Of the
                   // indexes only this key is described.
                   if (row.column(3).toInt() > 0)
                       primary.fields << f.name;
                   def.fields << f;
               });
    if (!primary.fields.isEmpty())
        def.indexes << primary;
    return def;
}

void Metadata::ensureTables()
{
    execRaw(m_connection.handle(),
            QStringLiteral("CREATE TABLE IF NOT EXISTS vd_fields ("
                           "table_name TEXT NOT NULL COLLATE NOCASE, position INTEGER NOT NULL, "
                           "name TEXT NOT NULL COLLATE NOCASE, type TEXT NOT NULL, size INTEGER NOT NULL DEFAULT 0, "
                           "required INTEGER NOT NULL DEFAULT 0, allow_zero_length INTEGER NOT NULL DEFAULT 1, "
                           "validation_text TEXT NOT NULL DEFAULT '', default_value TEXT NOT NULL DEFAULT '', "
                           "PRIMARY KEY (table_name, name));"
                           "CREATE TABLE IF NOT EXISTS vd_indexes ("
                           "table_name TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL COLLATE NOCASE, "
                           "fields TEXT NOT NULL, is_primary INTEGER NOT NULL DEFAULT 0, "
                           "is_unique INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (table_name, name));"
                           "CREATE TABLE IF NOT EXISTS vd_delete_rules ("
                           "table_name TEXT NOT NULL COLLATE NOCASE, position INTEGER NOT NULL, "
                           "child_table TEXT NOT NULL COLLATE NOCASE, child_field TEXT NOT NULL COLLATE NOCASE, "
                           "parent_field TEXT NOT NULL COLLATE NOCASE, is_cascade INTEGER NOT NULL DEFAULT 0, "
                           "PRIMARY KEY (table_name, position));"),
            kSource);
}

// Replaces the whole definition. It opens no transaction, so the caller's own decides whether the
// deletes and inserts stand or fall together.
void Metadata::store(const TableDef &def)
{
    // The tables must come first: remove returns early without them, and the inserts need them.
    ensureTables();
    remove(def.name);
    sqlite3 *db = m_connection.handle();
    for (int i = 0; i < def.fields.size(); ++i) {
        const FieldDef &f = def.fields.at(i);
        execWith(db,
                 QStringLiteral("INSERT INTO vd_fields (table_name, position, name, type, size, required, "
                                "allow_zero_length, validation_text, default_value) "
                                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"),
                 {def.name, i, f.name, typeName(f.type), f.size, f.required ? 1 : 0, f.allowZeroLength ? 1 : 0,
                  f.validationText, f.defaultValue});
    }
    // A primary index is stored as unique even where its unique flag is unset.
    for (const IndexDef &index : def.indexes)
        execWith(db,
                 QStringLiteral("INSERT INTO vd_indexes (table_name, name, fields, is_primary, is_unique) "
                                "VALUES (?1, ?2, ?3, ?4, ?5)"),
                 {def.name, index.name, index.fields.join(kIndexSeparator), index.primary ? 1 : 0,
                  index.unique || index.primary ? 1 : 0});
    for (int i = 0; i < def.deleteRules.size(); ++i) {
        const DeleteRule &rule = def.deleteRules.at(i);
        execWith(db,
                 QStringLiteral("INSERT INTO vd_delete_rules (table_name, position, child_table, child_field, "
                                "parent_field, is_cascade) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
                 {def.name, i, rule.childTable, rule.childField, rule.parentField, rule.cascade ? 1 : 0});
    }
    // remove has already dropped the cache, but the rows above were inserted after that.
    invalidate();
}

void Metadata::remove(const QString &table)
{
    if (!hasMetadataTables())
        return;
    // No COLLATE is needed here, since ensureTables declares table_name as NOCASE and the
    // comparison takes that from the column.
    execWith(m_connection.handle(), QStringLiteral("DELETE FROM vd_fields WHERE table_name = ?1"), {table});
    execWith(m_connection.handle(), QStringLiteral("DELETE FROM vd_indexes WHERE table_name = ?1"), {table});
    if (exists(kDeleteRulesTable))
        execWith(m_connection.handle(), QStringLiteral("DELETE FROM vd_delete_rules WHERE table_name = ?1"), {table});
    invalidate();
}

} // namespace db::detail
