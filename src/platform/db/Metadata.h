#pragma once
// The table definitions kept in the file itself (tables vd_fields and
// vd_indexes), read through a cache that follows the schema's version.
// Tables the metadata does not describe are described from SQLite's own
// declarations.
#include "platform/db/Statement.h"
#include "platform/db/TableDef.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace db::detail {

class Connection;

inline const QString kFieldsTable = QStringLiteral("vd_fields");
inline const QString kIndexesTable = QStringLiteral("vd_indexes");
inline const QString kDeleteRulesTable = QStringLiteral("vd_delete_rules");

class Metadata {
public:
    explicit Metadata(Connection &connection) : m_connection(connection) {}

    // The definition of a table; none when the file has no such table.
    std::optional<TableDef> table(const QString &name);
    const FieldDef *field(const QString &table, const QString &field);
    // The name a refusal gives the field: its validation text, else table.field.
    QString label(const QString &table, const QString &field);
    QStringList tableNames();
    bool exists(const QString &table);

    // The tables whose delete rules name this one as the table keeping their key.
    QStringList parentsOf(const QString &childTable);

    // Writing (the caller holds a savepoint).
    void ensureTables();
    void store(const TableDef &def);
    void remove(const QString &table);

    // Drops cached definitions when the schema changed since they were read
    // (another connection may have changed it).
    void refresh();
    void invalidate();
    // Changes whenever cached definitions are dropped: what was learnt from
    // them (a recordset's columns) is stale with them.
    quint64 generation() const { return m_generation; }

private:
    std::optional<TableDef> load(const QString &name);
    std::optional<TableDef> describeForeign(const QString &name);
    bool hasMetadataTables();

    Connection &m_connection;
    qint64 m_schemaVersion = -1;
    quint64 m_generation = 0;
    Statement m_versionQuery;                        // asked before every recordset opens: prepared once
    QHash<QString, std::optional<TableDef>> m_cache; // by folded name
};

} // namespace db::detail
