/*
 * Writes rows of one table through parameterised INSERT and UPDATE statements, and works out why
 * the database refused a row. A Row collects values by column position; insert and update reduce
 * it to a shape, statement finds or builds the SQL for that shape, and write converts the values,
 * executes and on failure asks refusalOf for a message. Positions come from definitions shared by
 * the writers of a table, so values, shapes and parameters line up by index. When stored rows are
 * to be replaced, keepPlaces has to run before they are deleted, and the inserts that follow use
 * up what it kept.
 */
#include "framework/RowWriter.h"

#include "framework/RecordHelpers.h"
#include "framework/SaveTalk.h"
#include "platform/db/Recordset.h"
#include "platform/db/StoredForm.h"
#include "platform/ui/Ui.h"
#include "schema/Schema.h"

#include <QHash>

#include <algorithm>

#include <stdexcept>

namespace framework {

struct RowWriter::Columns {
    QString table; // as the schema spells it
    // A field's position in this list is its index throughout: in a Row's values and flags, in a
    // shape and in Statement::parameters.
    QList<db::FieldDef> fields;
    QHash<QString, int> byName; // as the schema spells them
    QString counter;            // the counter column, if any

    // The index of a column, letter case aside; an unknown one throws db::DbError 3265.
    int indexOf(const QString &name) const
    {
        // The schema's own spelling is found by hash; only another spelling costs the scan below.
        // The default of -1 marks a miss, since 0 is a valid index.
        const int exact = byName.value(name, -1);
        if (exact >= 0)
            return exact;
        for (int i = 0; i < fields.size(); ++i)
            if (fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        throw db::engineError(db::err::ItemNotFound, name);
    }
};

// Every table of the schema, made once: the definitions do not change while the program runs.
std::shared_ptr<const RowWriter::Columns> RowWriter::columnsOf(const QString &table)
{
    // A static local filled by a lambda: the first call builds the map, and C++ makes other
    // threads arriving meanwhile wait for it.
    static const QHash<QString, std::shared_ptr<const Columns>> tables = [] {
        QHash<QString, std::shared_ptr<const Columns>> made;
        for (const db::TableDef &def : schema::allTables()) {
            auto columns = std::make_shared<Columns>();
            columns->table = def.name;
            columns->fields = def.fields;
            for (int i = 0; i < def.fields.size(); ++i) {
                columns->byName.insert(def.fields.at(i).name, i);
                if (def.fields.at(i).type == db::FieldType::Counter)
                    columns->counter = def.fields.at(i).name;
            }
            // Keyed by the case-folded name, so the lookup below finds a table in whatever letter
            // case the caller uses.
            made.insert(def.name.toCaseFolded(), std::move(columns));
        }
        return made;
    }();
    // An unknown table gives a null pointer, which the constructor turns into an exception.
    return tables.value(table.toCaseFolded());
}

RowWriter::RowWriter(db::Database &database, const QString &table) : m_database(database), m_columns(columnsOf(table))
{
    if (!m_columns)
        throw db::engineError(db::err::NoSuchObject, table);
}

int RowWriter::column(const QString &name) const
{
    return m_columns->indexOf(name);
}

// The sizes are read from the member because the parameter has been moved from by then; this needs
// m_columns to stay declared before the two vectors.
RowWriter::Row::Row(std::shared_ptr<const Columns> columns)
    : m_columns(std::move(columns)), m_values(m_columns->fields.size()), m_written(m_columns->fields.size(), false)
{
}

void RowWriter::Row::setValue(const QString &column, const QVariant &value)
{
    setValue(m_columns->indexOf(column), value);
}

void RowWriter::Row::setValue(int column, const QVariant &value)
{
    if (column < 0 || column >= int(m_values.size()))
        throw db::engineError(db::err::ItemNotFound, QString::number(column));
    m_values[column] = value;
    // The flag, not the value, decides whether the column is in the statement: a Null set here is
    // written as Null, while a column never set is left out.
    m_written[column] = true;
}

QVariant RowWriter::Row::value(const QString &column) const
{
    return value(m_columns->indexOf(column));
}

QVariant RowWriter::Row::value(int column) const
{
    if (column < 0 || column >= int(m_values.size()))
        throw db::engineError(db::err::ItemNotFound, QString::number(column));
    return m_values[column];
}

// Keys are not told apart here: update marks its key columns over this result.
std::vector<RowWriter::Use> RowWriter::shapeOf(const Row &row) const
{
    std::vector<Use> shape(row.m_written.size(), Unwritten);
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (row.m_written[i])
            shape[i] = Written;
    return shape;
}

// The statement of one shape, built once: an insert names the written columns; an update sets
// them and finds the row by its key columns, whose values follow the written ones.
const RowWriter::Statement &RowWriter::statement(const std::vector<Use> &shape, bool update, bool placed)
{
    // Three caches, because one shape gives different SQL for an update, a plain insert and an
    // insert with a row number. std::map keeps its elements in place, so a reference returned
    // earlier stays valid when later shapes are added.
    std::map<std::vector<Use>, Statement> &made = update ? m_updates : placed ? m_placedInserts : m_inserts;
    if (auto found = made.find(shape); found != made.end())
        return found->second;
    Statement statement;
    QStringList written;
    QStringList keys;
    std::vector<int> keyColumns;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const QString &name = m_columns->fields.at(int(i)).name;
        if (shape[i] == Written) {
            written << (update ? name + QStringLiteral(" = ?") : name);
            statement.parameters.push_back(int(i));
        } else if (shape[i] == Key) {
            keys << name + QStringLiteral(" = ?");
            keyColumns.push_back(int(i));
        }
    }
    // Values are bound in the order of the question marks, so the SET columns come first. With
    // columns A, B, C and the shape Written, Key, Written the SQL is UPDATE T SET A = ?, C = ?
    // WHERE B = ? and the parameters are 0, 2, 1. Several keys follow column order, not the order
    // the caller named them in.
    statement.parameters.insert(statement.parameters.end(), keyColumns.begin(), keyColumns.end());
    // The row number has no column index, so it stays out of statement.parameters and write puts
    // its value in front. It does count in written.size(), from which an insert gets its question
    // marks: rowid and two columns make three.
    if (placed)
        written.prepend(QStringLiteral("rowid"));
    const QString list = written.join(QStringLiteral(", "));
    statement.sql = update ? QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                 .arg(m_columns->table, list, keys.join(QStringLiteral(" AND ")))
                           : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(m_columns->table, list,
                                      QStringList(written.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    return made.emplace(shape, std::move(statement)).first->second;
}

bool RowWriter::write(const Row &row, const Statement &statement, const QStringList &keyColumns,
                      std::optional<qint64> place)
{
    // The conversion of the values stands inside the try as well, so a DbError from it is examined
    // like one from the statement.
    try {
        QVariantList parameters;
        parameters.reserve(qsizetype(statement.parameters.size()) + 1);
        if (place)
            parameters << *place;
        for (int column : statement.parameters) {
            const db::FieldDef &field = m_columns->fields.at(column);
            parameters << db::storedForm(row.m_values[column], field.type, field.name);
        }
        m_database.execute(statement.sql, parameters);
        return true;
    } catch (const db::DbError &) {
        // An empty result means the record check found no reason, and the engine's own exception
        // goes on. Each failure replaces m_refusal; a success leaves it as it was.
        m_refusal = refusalOf(row, keyColumns);
        if (!m_refusal.isEmpty())
            return false;
        throw;
    }
}

// A row holds its values by the position of its table's columns: a row of another table would
// put them into columns that happen to stand there.
void RowWriter::checkOwn(const Row &row) const
{
    // Comparing pointers is enough, since columnsOf hands out one object per table however its
    // name was spelled.
    if (row.m_columns != m_columns)
        throw std::invalid_argument("a row of " + row.m_columns->table.toStdString() + " written into " +
                                    m_columns->table.toStdString());
}

bool RowWriter::insert(const Row &row)
{
    checkOwn(row);
    // Comes before the choice of statement, because having a place or not selects between two SQL
    // texts. placeFor also takes a matching place off the list, so call it once per row.
    const std::optional<qint64> place = placeFor(row);
    return write(row, statement(shapeOf(row), false, place.has_value()), {}, place);
}

void RowWriter::keepPlaces(const QString &condition, const QVariantList &params, const QStringList &matched)
{
    m_matched.clear();
    for (const QString &name : matched)
        m_matched.push_back(column(name));
    QString select = QStringLiteral("SELECT rowid");
    for (const int each : m_matched)
        select += QStringLiteral(", ") + m_columns->fields.at(each).name;
    db::Recordset stored = m_database.openRecordset(select + QStringLiteral(" FROM ") + m_columns->table +
                                                        QStringLiteral(" WHERE ") + condition,
                                                    db::RecordsetType::ForwardOnly, params);
    for (; !stored.eof(); stored.moveNext()) {
        QVariantList values;
        for (int i = 0; i < int(m_matched.size()); ++i) {
            const db::FieldDef &field = m_columns->fields.at(m_matched[i]);
            // Result column 0 is the rowid, hence i + 1. The values go through storedForm here and
            // again in placeFor, so both sides of the later comparison have the same form.
            values << db::storedForm(stored.value(i + 1), field.type, field.name);
        }
        const qint64 place = stored.value(0).toLongLong();
        m_places.emplace_back(std::move(values), place);
        m_lastPlace = std::max(m_lastPlace, place);
    }
}

std::optional<qint64> RowWriter::placeFor(const Row &row)
{
    // With nothing kept, or every kept place already taken, the number is left to the engine.
    if (m_places.empty())
        return std::nullopt;
    QVariantList values;
    for (const int each : m_matched) {
        const db::FieldDef &field = m_columns->fields.at(each);
        values << db::storedForm(row.m_values[each], field.type, field.name);
    }
    // The first match in reading order is used up, so two kept rows with equal values serve two
    // inserts. Without matched columns both lists are empty and therefore equal: places 4 and 7 go
    // to the first and the second row inserted.
    for (auto kept = m_places.begin(); kept != m_places.end(); ++kept)
        if (kept->first == values) {
            const qint64 place = kept->second;
            m_places.erase(kept);
            return place;
        }
    // The engine would give the number after its highest, which may be a place still to be taken.
    db::Recordset highest = m_database.openRecordset(QStringLiteral("SELECT Max(rowid) FROM ") + m_columns->table,
                                                     db::RecordsetType::Snapshot);
    // With 4 and 9 kept, their rows deleted and 6 the highest in the table, an unmatched row gets
    // 10 rather than 7. Max over an empty table is Null, which counts as 0.
    return std::max(m_lastPlace, highest.value(0).toLongLong()) + 1;
}

bool RowWriter::update(const Row &row, const QStringList &keyColumns)
{
    checkOwn(row);
    std::vector<Use> shape = shapeOf(row);
    // Overrides Written, so a key column goes into the WHERE part and is not set, though the row
    // holds a value for it.
    for (const QString &key : keyColumns)
        shape[column(key)] = Key;
    if (!write(row, statement(shape, true), keyColumns))
        return false;
    // An UPDATE that matches no row is no error to the engine, so the count has to be looked at.
    if (m_database.recordsAffected() == 0)
        throw db::engineError(db::err::NoCurrentRecord);
    return true;
}

// The record check over the row as the database would have stored it: a new row's unwritten
// columns hold their defaults, a changed row's its stored values.
QString RowWriter::refusalOf(const Row &row, const QStringList &keyColumns) const
{
    QStringList names;
    QVariantList values;
    for (std::size_t i = 0; i < row.m_values.size(); ++i)
        if (row.m_written[i]) {
            names << m_columns->fields.at(int(i)).name;
            values << row.m_values[i];
        }
    // Only update passes key columns; for an insert the written columns are all there is to look
    // at.
    if (!keyColumns.isEmpty()) {
        QStringList conditions;
        QVariantList keys;
        for (const QString &key : keyColumns) {
            conditions << key + QStringLiteral(" = ?");
            keys << row.value(key);
        }
        db::Recordset stored =
            m_database.openRecordset(QStringLiteral("SELECT * FROM ") + m_columns->table + QStringLiteral(" WHERE ") +
                                         conditions.join(QStringLiteral(" AND ")),
                                     db::RecordsetType::Snapshot, keys);
        // Stored values only fill gaps: a column already named from the row keeps its new value.
        // If the keys find no row, the check sees the written columns alone.
        if (!stored.eof())
            for (int i = 0; i < stored.fieldCount(); ++i) {
                const QString name = stored.field(i).name();
                if (!names.contains(name, Qt::CaseInsensitive)) {
                    names << name;
                    values << stored.value(i);
                }
            }
    }
    return RowCheck(m_database.tableDef(m_columns->table), names).refusal(values);
}

// Ask before the next row is added, since the answer is read from the table and not remembered by
// insert.
qint64 RowWriter::insertedKey()
{
    if (m_columns->counter.isEmpty())
        return 0;
    // Counters only grow, and the save's transaction holds the table: the highest is the row added.
    db::Recordset last = m_database.openRecordset(QStringLiteral("SELECT Max(") + m_columns->counter +
                                                      QStringLiteral(") FROM ") + m_columns->table,
                                                  db::RecordsetType::Snapshot);
    return last.eof() ? 0 : last.value(0).toLongLong();
}

void tellRefusal(const QString &message)
{
    // save::tell shows the box at once, or holds it until the transaction ends if this thread's
    // save still has the write lock.
    if (!message.isEmpty())
        save::tell(nullptr, message, ui::Icon::Information);
}

} // namespace framework
