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
// text where none is allowed refuses the row with the check's message; any other refusal is the
// engine's error. The writer shows nothing: the caller tells the message (tellRefusal) once its
// transaction has ended, since another workstation's save would wait on the write lock, and fail,
// for as long as the user takes to read it.
#include "platform/db/Database.h"
#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace framework {

class RowWriter {
    struct Columns; // the table's columns as the schema defines them, shared by every writer of it

public:
    // The table must be one the schema defines (else db::DbError 3078).
    RowWriter(db::Database &database, const QString &table);

    // The values of one row of the writer's table, by column; none written at first.
    class Row {
    public:
        // An unknown column throws db::DbError 3265.
        void setValue(const QString &column, const QVariant &value);
        void setValue(int column, const QVariant &value);
        // The value set for the column; Null when none was.
        QVariant value(const QString &column) const;
        QVariant value(int column) const;

    private:
        friend class RowWriter;
        explicit Row(std::shared_ptr<const Columns> columns);
        std::shared_ptr<const Columns> m_columns;
        std::vector<QVariant> m_values;
        std::vector<bool> m_written;
    };

    Row newRow() const { return Row(m_columns); }
    // The index of a column (letter case aside); an unknown one throws db::DbError 3265.
    int column(const QString &name) const;

    // Adds the row. False when the record check refused it (its message is refusal()); other
    // failures throw db::DbError. A row made for another table throws std::invalid_argument.
    bool insert(const Row &row);
    // Writes the row's other columns into the stored row whose key columns hold the row's values
    // for them. False as for insert; no such row throws db::DbError 3021.
    bool update(const Row &row, const QStringList &keyColumns);
    // A save that deletes stored rows to write them anew keeps their places: called before the
    // delete, it takes the engine's row numbers of the rows `condition` finds (its "?" filled by
    // `params`); a row inserted afterwards whose `matched` columns hold the values of one of them
    // takes that one's number, every other row one that none of them has. A list another
    // workstation shows finds such a row again by that number, as it now is, rather than showing
    // it deleted. Only for tables without a counter (whose counter is the row number).
    void keepPlaces(const QString &condition, const QVariantList &params, const QStringList &matched = {});
    // The record check's message refusing the row refused last.
    const QString &refusal() const { return m_refusal; }
    // The counter the database gave the row added last (0 for a table without one).
    qint64 insertedKey();

private:
    // A statement's shape: per column, not written, written, or (an update's) key.
    enum Use : char { Unwritten, Written, Key };
    struct Statement {
        QString sql;
        std::vector<int> parameters; // the column of each "?", in order
    };

    // `placed`: an insert whose first parameter is the row's number.
    const Statement &statement(const std::vector<Use> &shape, bool update, bool placed = false);
    // The number a row inserted now takes: a kept place its matched values name, a new one past
    // every kept place while some wait, or none (the engine's own choice).
    std::optional<qint64> placeFor(const Row &row);
    std::vector<Use> shapeOf(const Row &row) const;
    static std::shared_ptr<const Columns> columnsOf(const QString &table);
    bool write(const Row &row, const Statement &statement, const QStringList &keyColumns,
               std::optional<qint64> place = std::nullopt);
    QString refusalOf(const Row &row, const QStringList &keyColumns) const;
    void checkOwn(const Row &row) const;

    db::Database &m_database;
    std::shared_ptr<const Columns> m_columns;
    std::map<std::vector<Use>, Statement> m_inserts;
    std::map<std::vector<Use>, Statement> m_updates;
    std::map<std::vector<Use>, Statement> m_placedInserts;
    // The places kept by keepPlaces: the matched columns' stored values of each, and its number.
    std::vector<int> m_matched;
    std::vector<std::pair<QVariantList, qint64>> m_places;
    qint64 m_lastPlace = 0; // the highest number kept
    QString m_refusal;
};

// Tells the user the record check's refusal of a row (nothing for ""). Called once the
// transaction the row was to be written in has ended.
void tellRefusal(const QString &message);

} // namespace framework
