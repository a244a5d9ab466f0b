#pragma once
// Writing rows of one table, for the saves that store documents, their lines, master data and
// imported rows.
//
// The table's columns come from the program's own schema definitions, looked up by name once; a
// row holds its values by column, each converted by its column's type as a recordset converts it.
// Each set of written columns has its statement built once per writer. A column a row does not
// write takes the table's default, as in a new record.
//
// The database's triggers already enforce the table's definition on every write, so nothing is
// checked before the statement runs. Only when the database refuses a row is the record check run
// over it (the unwritten columns holding their defaults): a required field left empty or an empty
// text where none is allowed is then told to the user with the check's message and the row is not
// written, as the record check does; any other refusal is the engine's error.
#include "platform/db/Database.h"
#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

namespace framework {

class RowWriter {
public:
    // The table must be one the schema defines (else db::DbError 3078).
    RowWriter(db::Database &database, const QString &table);

    // The values of one row, by column; none written at first.
    class Row {
    public:
        // An unknown column throws db::DbError 3265.
        void setValue(const QString &column, const QVariant &value);
        void setValue(int column, const QVariant &value);
        // The value set for the column; Null when none was.
        QVariant value(const QString &column) const;

    private:
        friend class RowWriter;
        explicit Row(const RowWriter &writer);
        const RowWriter *m_writer;
        std::vector<QVariant> m_values;
        std::vector<bool> m_written;
    };

    Row newRow() const { return Row(*this); }
    // The index of a column (letter case aside); an unknown one throws db::DbError 3265.
    int column(const QString &name) const;

    // Adds the row. False when the record check refused it (the user has been told); other
    // failures throw db::DbError.
    bool insert(const Row &row);
    // Writes the row's other columns into the stored row whose key columns hold the row's values
    // for them. False as for insert; no such row throws db::DbError 3021.
    bool update(const Row &row, const QStringList &keyColumns);
    // The counter the database gave the row added last (0 for a table without one).
    qint64 insertedKey();

private:
    struct Columns; // the table's columns as the schema defines them, shared by every writer of it
    // A statement's shape: per column, not written, written, or (an update's) key.
    enum Use : char { Unwritten, Written, Key };
    struct Statement {
        QString sql;
        std::vector<int> parameters; // the column of each "?", in order
    };

    const Statement &statement(const std::vector<Use> &shape, bool update);
    std::vector<Use> shapeOf(const Row &row) const;
    static std::shared_ptr<const Columns> columnsOf(const QString &table);
    bool write(const Row &row, const Statement &statement, const QStringList &keyColumns);
    bool toldRefusal(const Row &row, const QStringList &keyColumns) const;

    db::Database &m_database;
    std::shared_ptr<const Columns> m_columns;
    std::map<std::vector<Use>, Statement> m_inserts;
    std::map<std::vector<Use>, Statement> m_updates;
};

} // namespace framework
