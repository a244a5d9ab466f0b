/*
 * Creates, alters and drops tables while keeping three things in step: the SQLite schema, the
 * stored TableDef and the triggers generated from it. The public operations that change a table
 * first require a writable connection, then check a definition, call drainAll and do their work
 * inside connection.atomically. What SQLite can alter in place is altered there; a new key, a new
 * counter or a changed default goes through rebuild, which copies the rows into a new table. Edits
 * are made on a copy of the definition, so the old and new forms are both at hand.
 */
#include "platform/db/Structure.h"

#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"
#include "platform/sqlfunctions/Functions.h"
#include "platform/db/Statement.h"
#include "platform/db/Triggers.h"
#include "platform/db/Values.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <QSet>

namespace db::detail {

namespace {

const QString kSource = kSourceTableDef;

[[noreturn]] void invalid(const QString &table, const QString &why)
{
    throw DbError(err::InvalidArgument, QStringLiteral("Nieprawidłowa definicja tabeli '%1': %2.").arg(table, why),
                  kSource);
}

// Gives null when there is no counter. The pointer leads into def.fields, so def must outlive it
// and its fields must not be changed meanwhile.
const FieldDef *counterOf(const TableDef &def)
{
    for (const FieldDef &f : def.fields)
        if (f.type == FieldType::Counter)
            return &f;
    return nullptr;
}

// An index entry that is a function of fields rather than a field: SQLite itself checks the
// fields it names when the index is made.
bool isIndexExpression(const QString &entry)
{
    // This is a test of the text alone: Left(Kod, 3) passes, while Kod + 1 does not because it
    // lacks the closing bracket at the end.
    return entry.contains(u'(') && entry.endsWith(u')');
}

void validateIndexes(const TableDef &def)
{
    QSet<QString> names;
    int primaries = 0;
    for (const IndexDef &index : def.indexes) {
        if (index.name.trimmed().isEmpty() || index.fields.isEmpty())
            invalid(def.name, QStringLiteral("indeks bez nazwy lub bez pól"));
        // Names are compared folded, so two that differ only in what foldName evens out count as
        // the same index.
        if (names.contains(foldName(index.name)))
            invalid(def.name, QStringLiteral("powtórzona nazwa indeksu %1").arg(index.name));
        names.insert(foldName(index.name));
        primaries += index.primary ? 1 : 0;
        // A primary key must name real fields, since createTableSql writes its entries as quoted
        // column names. Other indexes may also hold expressions, which indexTerm translates.
        for (const QString &field : index.fields)
            if (!def.field(field) && (index.primary || !isIndexExpression(field)))
                invalid(def.name, QStringLiteral("indeks %1 wskazuje nieistniejące pole %2").arg(index.name, field));
    }
    if (primaries > 1)
        invalid(def.name, QStringLiteral("więcej niż jeden klucz podstawowy"));
}

void validate(const TableDef &def)
{
    if (def.name.trimmed().isEmpty())
        invalid(def.name, QStringLiteral("brak nazwy tabeli"));
    // The vd_ prefix is kept for the tables made here, such as vd_rebuild_ plus the table's name,
    // and SQLite itself refuses names that begin with sqlite_.
    if (def.name.startsWith(QStringLiteral("vd_"), Qt::CaseInsensitive) ||
        def.name.startsWith(QStringLiteral("sqlite"), Qt::CaseInsensitive))
        invalid(def.name, QStringLiteral("nazwa zastrzeżona"));
    if (def.fields.isEmpty())
        invalid(def.name, QStringLiteral("tabela bez pól"));
    QSet<QString> names;
    int counters = 0;
    for (const FieldDef &f : def.fields) {
        if (f.name.trimmed().isEmpty())
            invalid(def.name, QStringLiteral("pole bez nazwy"));
        if (names.contains(foldName(f.name)))
            invalid(def.name, QStringLiteral("powtórzona nazwa pola %1").arg(f.name));
        names.insert(foldName(f.name));
        counters += f.type == FieldType::Counter ? 1 : 0;
    }
    // A counter is declared as the PRIMARY KEY AUTOINCREMENT column, and SQLite allows one primary
    // key per table.
    if (counters > 1)
        invalid(def.name, QStringLiteral("więcej niż jedno pole typu licznik"));
    validateIndexes(def);
}

// The rules' tables and fields exist: a rule naming none could never be kept.
void validateRules(Connection &connection, const TableDef &def)
{
    for (const DeleteRule &rule : def.deleteRules) {
        if (!def.field(rule.parentField))
            invalid(def.name, QStringLiteral("reguła usuwania wskazuje nieistniejące pole %1").arg(rule.parentField));
        // A rule may point back at its own table. Then the definition in hand is used, because the
        // metadata does not yet know a table that is still being created.
        const std::optional<TableDef> child = foldName(rule.childTable) == foldName(def.name)
                                                  ? std::optional<TableDef>(def)
                                                  : connection.metadata().table(rule.childTable);
        if (!child || !child->field(rule.childField))
            invalid(def.name, QStringLiteral("reguła usuwania wskazuje nieistniejące pole %1.%2")
                                  .arg(rule.childTable, rule.childField));
    }
}

} // namespace

// A Jet default ("0", "'PLN'", "-1", "Date()") as a SQLite DEFAULT.
QString defaultExpressionSql(Connection &connection, const TableDef &def, const QString &jet)
{
    // A decimal comma is accepted as well as a point: 1,5 becomes 1.5, which SQLite would
    // otherwise read as two items.
    static const QRegularExpression number(QStringLiteral("^[+-]?\\d+([.,]\\d+)?$"));
    const QString text = jet.trimmed();
    // An empty result tells columnSql to write no DEFAULT clause at all.
    if (text.isEmpty())
        return {};
    if (number.match(text).hasMatch())
        return QString(text).replace(u',', u'.');
    if (text.size() >= 2 && text.startsWith(u'\'') && text.endsWith(u'\''))
        return text;
    // Double quotes mean a name in SQLite, so the text is unwrapped and quoted again: "a""b"
    // becomes 'a"b'.
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        return quoteText(text.mid(1, text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")));
    const QString word = text.toLower();
    // Booleans are kept as -1 and 0, so the default has to match what is written for a true value.
    if (word == u"true" || word == u"yes")
        return QStringLiteral("-1");
    if (word == u"false" || word == u"no")
        return QStringLiteral("0");
    if (word == u"null")
        return QStringLiteral("NULL");
    // Any other default is an expression. The translator is given a whole query, so the expression
    // is wrapped in a SELECT, and the alias vd_default marks where it ends.
    const QString translated =
        connection.translate(QStringLiteral("SELECT ") + text + QStringLiteral(" AS vd_default")).trimmed();
    // The capture is greedy and runs to the last alias, so an AS inside the expression does not
    // cut it short. The alias may come back quoted.
    static const QRegularExpression select(QStringLiteral("^SELECT\\s+(.+)\\s+AS\\s+\"?vd_default\"?$"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    const auto m = select.match(translated);
    if (!m.hasMatch())
        invalid(def.name, QStringLiteral("nieprawidłowa wartość domyślna %1").arg(jet));
    // SQLite accepts an expression as a DEFAULT only in parentheses. isLiteralDefault has to tell
    // these apart from the plain forms returned above.
    return u'(' + m.captured(1) + u')';
}

namespace {

// Tells addField whether ALTER TABLE can take this default. An empty one counts as literal. A text
// with a doubled quote, such as 'it''s', does not match and takes the slower rebuild, which gives
// the same column. A pattern added here must be one that defaultExpressionSql returns without
// parentheses.
bool isLiteralDefault(const QString &jet)
{
    static const QRegularExpression literal(
        QStringLiteral("^\\s*([+-]?\\d+([.,]\\d+)?|'[^']*'|\"[^\"]*\"|true|false|yes|no|null)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return literal.match(jet).hasMatch();
}

// The required, allowZeroLength and validationText settings leave no trace in the column's SQL,
// which is why alterField can change them without making the table anew.
QString columnSql(Connection &connection, const TableDef &def, const FieldDef &f)
{
    QString sql = quoteName(f.name) + u' ' + declarationOf(f.type, f.size);
    if (f.type == FieldType::Counter)
        sql += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    // The collation belongs to the column, so comparisons and indexes on it use it without naming
    // it.
    if (isTextType(f.type))
        sql += QStringLiteral(" COLLATE ") + QString::fromLatin1(kTextCollation);
    if (const QString d = defaultExpressionSql(connection, def, f.defaultValue); !d.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + d;
    return sql;
}

QString fieldList(const QStringList &fields)
{
    QStringList quoted;
    for (const QString &f : fields)
        quoted << quoteName(f);
    return quoted.join(QStringLiteral(", "));
}

// The key is the table's own when there is no counter; with a counter (which
// must be SQLite's row key) any other key becomes a unique index.
bool keyInTable(const TableDef &def, const IndexDef &index)
{
    if (!index.primary)
        return false;
    // With a counter ID, a key on ID alone is already the row key and needs no index, while a key
    // on ID and Rok gives false and is made as a unique index.
    const FieldDef *counter = counterOf(def);
    return !counter ||
           (index.fields.size() == 1 && index.fields.first().compare(counter->name, Qt::CaseInsensitive) == 0);
}

// An index entry as SQLite's index term: a field by its quoted name, an expression translated as
// the queries that should find it are.
QString indexTerm(Connection &connection, const TableDef &def, const QString &entry)
{
    // Fields are looked up first, so a field whose name happens to look like a function call is
    // still treated as a field.
    if (def.field(entry))
        return quoteName(entry);
    // The FROM clause lets the expression's field names be read against this table. Only the part
    // between SELECT and the alias vd_term is kept.
    const QString translated =
        connection.translate(QStringLiteral("SELECT ") + entry + QStringLiteral(" AS vd_term FROM ") + def.name)
            .trimmed();
    static const QRegularExpression select(QStringLiteral("^SELECT\\s+(.+)\\s+AS\\s+\"?vd_term\"?\\s+FROM\\s+.+$"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    const auto m = select.match(translated);
    if (!m.hasMatch())
        invalid(def.name, QStringLiteral("nieprawidłowe wyrażenie indeksu %1").arg(entry));
    return m.captured(1);
}

QStringList indexStatements(Connection &connection, const TableDef &def)
{
    QStringList statements;
    for (const IndexDef &index : def.indexes) {
        if (keyInTable(def, index))
            continue;
        QStringList terms;
        for (const QString &entry : index.fields)
            terms << indexTerm(connection, def, entry);
        // SQLite keeps index names in one space for the whole database, so the table's name is put
        // in front: index Numer on Faktury becomes "Faktury.Numer". createIndex builds the same
        // name when it drops an index, so both must change together.
        statements << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(index.unique || index.primary ? QStringLiteral("UNIQUE ") : QString(),
                               quoteName(def.name + u'.' + index.name), quoteName(def.name),
                               terms.join(QStringLiteral(", ")));
    }
    return statements;
}

void exec(Connection &connection, const QString &sql)
{
    execRaw(connection.handle(), sql, kSource);
}

// The old triggers go first because the new ones may bear the same names. The definition passed
// must be the complete new one, as everything is generated from it.
void regenerateTriggers(Connection &connection, const TableDef &def)
{
    dropTriggers(connection.handle(), def.name);
    for (const QString &sql : triggerStatements(def))
        exec(connection, sql);
}

// Indexes, metadata and triggers of a table whose columns exist.
void finish(Connection &connection, const TableDef &def)
{
    // In a rebuild these index names are free only because dropping the old table removed its
    // indexes too.
    for (const QString &sql : indexStatements(connection, def))
        exec(connection, sql);
    connection.metadata().store(def);
    regenerateTriggers(connection, def);
}

TableDef existing(Connection &connection, const QString &table)
{
    // The metadata is refreshed before the lookup, so an edit does not begin from a definition
    // loaded earlier. The caller gets a copy to change as it likes.
    connection.metadata().refresh();
    const std::optional<TableDef> def = connection.metadata().table(table);
    if (!def)
        raise(err::NoSuchObject, kSource, table);
    return *def;
}

QVariant sequenceOf(Connection &connection, const QString &table)
{
    // SQLite makes sqlite_sequence only when the first AUTOINCREMENT table is created, and a query
    // on a table that does not exist would raise an error.
    if (!connection.metadata().exists(QStringLiteral("sqlite_sequence")))
        return QVariant();
    return queryValue(connection.handle(), QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?1"), {table},
                      kSource);
}

void restoreSequence(Connection &connection, const QString &table, const QVariant &seq)
{
    // An invalid value means the old table had no entry, as when it had no counter, so there is
    // nothing to carry over.
    if (!seq.isValid() || !connection.metadata().exists(QStringLiteral("sqlite_sequence")))
        return;
    // The copied rows have already set a sequence, but only up to the highest number still
    // present. If numbers up to 12 were given out and 7 is the highest left, max keeps 12, and the
    // next row gets 13 rather than a number used before.
    Statement update = prepareRaw(
        connection.handle(), QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?1) WHERE name = ?2"), kSource);
    update.bindAll({seq, table});
    sqlite3_step(update.get());
    // No row changed means the table has no entry under this name yet, so one is added with the
    // old number.
    if (sqlite3_changes(connection.handle()) == 0) {
        Statement insert = prepareRaw(
            connection.handle(), QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?2, ?1)"), kSource);
        insert.bindAll({seq, table});
        sqlite3_step(insert.get());
    }
}

// SQLite cannot change a key or an expression default in place: the table is
// made anew under a temporary name, filled, and put in the old one's place.
void rebuild(Connection &connection, const TableDef &before, const TableDef &after)
{
    // Only the SQL uses the temporary name; the definition keeps the real one throughout.
    const QString temporary = QStringLiteral("vd_rebuild_") + after.name;
    exec(connection, createTableSql(connection, after, temporary));
    QStringList targets;
    QStringList sources;
    // Fields found in both definitions are copied by name. A new ordinary field is left out of
    // both lists, so the existing rows get its DEFAULT.
    for (const FieldDef &f : after.fields) {
        if (before.field(f.name)) {
            targets << f.name;
            sources << quoteName(f.name);
        } else if (f.type == FieldType::Counter) {
            // A new counter takes the old table's rowid, which is unique and never null. Adding ID
            // to a table with Nazwa copies Nazwa and rowid into Nazwa and ID.
            targets << f.name;
            sources << QStringLiteral("rowid");
        }
    }
    exec(connection, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                         .arg(quoteName(temporary), fieldList(targets), sources.join(QStringLiteral(", ")),
                              quoteName(before.name)));
    // This has to be read before the DROP, which also deletes the table's row in sqlite_sequence.
    const QVariant seq = sequenceOf(connection, before.name);
    exec(connection, QStringLiteral("DROP TABLE %1").arg(quoteName(before.name)));
    // Triggers and views elsewhere may still name the table just dropped. In legacy mode the
    // rename neither checks nor rewrites them, so they fit again once the new table bears the old
    // name. The setting is turned back off straight after.
    exec(connection, QStringLiteral("PRAGMA legacy_alter_table = ON"));
    exec(connection, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteName(temporary), quoteName(after.name)));
    exec(connection, QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    restoreSequence(connection, after.name, seq);
    // The old table's indexes and triggers went with it, so all of them are made again from the
    // new definition.
    finish(connection, after);
}

void requireWritable(Connection &connection)
{
    if (connection.readOnly())
        raise(err::CannotUpdate, kSource);
}

} // namespace

// The table's name is passed apart from the definition so that rebuild can create the same columns
// under a temporary name.
QString createTableSql(Connection &connection, const TableDef &def, const QString &name)
{
    QStringList columns;
    for (const FieldDef &f : def.fields)
        columns << columnSql(connection, def, f);
    // With a counter the key is already in its column, and a second PRIMARY KEY would be an error.
    // A different key then comes from indexStatements as a unique index.
    const IndexDef *pk = def.primaryKey();
    if (pk && !counterOf(def))
        columns << QStringLiteral("PRIMARY KEY (%1)").arg(fieldList(pk->fields));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(name), columns.join(QStringLiteral(", ")));
}

void createTable(Connection &connection, const TableDef &def)
{
    requireWritable(connection);
    // The definition is checked in full before the database is touched, so a bad name or rule
    // fails without any SQL having run.
    validate(def);
    validateRules(connection, def);
    if (connection.metadata().exists(def.name))
        raise(err::TableExists, kSource, def.name);
    connection.drainAll();
    connection.atomically([&] {
        exec(connection, createTableSql(connection, def, def.name));
        finish(connection, def);
    });
}

void dropTable(Connection &connection, const QString &table)
{
    requireWritable(connection);
    const TableDef def = existing(connection, table);
    connection.drainAll();
    connection.atomically([&] {
        exec(connection, QStringLiteral("DROP TABLE %1").arg(quoteName(def.name)));
        // The table's own definition is removed before its parents are asked for. A table with a
        // rule on itself could otherwise be listed as its own parent and be given triggers when it
        // no longer exists.
        connection.metadata().remove(def.name);
        // The rules of other tables that named it go with it, or their deletes would fail.
        for (const QString &parent : connection.metadata().parentsOf(def.name)) {
            TableDef kept = existing(connection, parent);
            // Only the rules that name the dropped table go; the parent's other rules stay and are
            // built into its new triggers.
            kept.deleteRules.removeIf(
                [&](const DeleteRule &rule) { return foldName(rule.childTable) == foldName(def.name); });
            connection.metadata().store(kept);
            regenerateTriggers(connection, kept);
        }
    });
}

void setDeleteRules(Connection &connection, const QString &table, const QList<DeleteRule> &rules)
{
    requireWritable(connection);
    TableDef after = existing(connection, table);
    // The given list replaces the old one whole, so an empty list removes every rule. Rules live
    // in the stored definition and the triggers, and the table itself is not altered.
    after.deleteRules = rules;
    validateRules(connection, after);
    connection.drainAll();
    connection.atomically([&] {
        connection.metadata().store(after);
        regenerateTriggers(connection, after);
    });
}

namespace {

// The table's enforcing triggers as the file keeps them, in name order.
QStringList storedTriggers(Connection &connection, const QString &table)
{
    Statement query = prepareRaw(connection.handle(),
                                 QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' "
                                                "AND tbl_name = ?1 COLLATE NOCASE ORDER BY name"),
                                 kSource);
    query.bindAll({table});
    // Only triggers named after the table with .vd_ following are compared, so one with another
    // kind of name does not count as a difference.
    const QString own = table + QStringLiteral(".vd_");
    QStringList statements;
    while (sqlite3_step(query.get()) == SQLITE_ROW)
        if (query.column(0).toString().startsWith(own, Qt::CaseInsensitive))
            statements << query.column(1).toString();
    return statements;
}

} // namespace

// A file made by an earlier version keeps the text its triggers had then (longer to parse on every
// connection, or missing a later check); the table's definition gives them anew.
bool renewTriggers(Connection &connection, const QString &table)
{
    // A read-only connection raises the error even when the triggers turn out to be up to date.
    requireWritable(connection);
    const TableDef def = existing(connection, table);
    QStringList wanted = triggerStatements(def);
    // Both lists are sorted the same way, so only the text of the triggers matters and not the
    // order in which they were generated or stored.
    wanted.sort(Qt::CaseInsensitive);
    QStringList stored = storedTriggers(connection, def.name);
    stored.sort(Qt::CaseInsensitive);
    // Equal lists return false with nothing written; true means that the triggers were made anew.
    if (stored == wanted)
        return false;
    connection.drainAll();
    connection.atomically([&] { regenerateTriggers(connection, def); });
    return true;
}

void addField(Connection &connection, const QString &table, const FieldDef &field)
{
    requireWritable(connection);
    const TableDef before = existing(connection, table);
    TableDef after = before;
    after.fields << field;
    validate(after);
    connection.drainAll();
    connection.atomically([&] {
        // ALTER TABLE ADD COLUMN takes neither a primary key nor a default in parentheses. A field
        // with the default 0 is added in place, while a counter or a default of Date() needs the
        // rebuild.
        if (field.type == FieldType::Counter || !isLiteralDefault(field.defaultValue)) {
            rebuild(connection, before, after);
            return;
        }
        exec(connection, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                             .arg(quoteName(before.name), columnSql(connection, after, field)));
        connection.metadata().store(after);
        regenerateTriggers(connection, after);
    });
}

void createIndex(Connection &connection, const QString &table, const IndexDef &index)
{
    requireWritable(connection);
    const TableDef before = existing(connection, table);
    TableDef after = before;
    // A new primary key replaces the present one whatever its name. Any other index replaces the
    // ordinary one of the same name; if the primary key has that name, nothing is removed and
    // validate refuses the repeated name.
    const auto replaced = [&](const IndexDef &i) {
        return index.primary ? i.primary : !i.primary && i.name.compare(index.name, Qt::CaseInsensitive) == 0;
    };
    const bool renewed = after.indexes.removeIf(replaced) > 0 && !index.primary;
    after.indexes << index;
    validate(after);
    connection.drainAll();
    connection.atomically([&] {
        // SQLite cannot change the key of an existing table. The rebuild makes all the indexes
        // again, so none has to be dropped by hand here.
        if (index.primary) {
            rebuild(connection, before, after);
            return;
        }
        if (renewed)
            exec(connection, QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoteName(before.name + u'.' + index.name)));
        // The other indexes already exist and creating them again would fail, so the statements
        // come from a copy that holds only this one. The copy keeps the fields, which indexTerm
        // needs to tell a name from an expression.
        TableDef single = after;
        single.indexes = {index};
        for (const QString &sql : indexStatements(connection, single))
            exec(connection, sql);
        connection.metadata().store(after);
    });
}

void alterField(Connection &connection, const QString &table, const FieldDef &field)
{
    requireWritable(connection);
    const TableDef before = existing(connection, table);
    // This points into before, which stays unchanged, so it still gives the old settings after the
    // copy has been edited.
    const FieldDef *current = before.field(field.name);
    if (!current)
        raise(err::ItemNotFound, kSource, field.name);
    if (current->type != field.type)
        invalid(before.name, QStringLiteral("nie można zmienić typu pola %1").arg(field.name));
    TableDef after = before;
    // Only these settings are taken over; the name keeps its stored spelling and the type cannot
    // change.
    for (FieldDef &f : after.fields)
        if (f.name.compare(field.name, Qt::CaseInsensitive) == 0) {
            f.required = field.required;
            f.allowZeroLength = field.allowZeroLength;
            f.validationText = field.validationText;
            f.size = field.size;
            f.defaultValue = field.defaultValue;
        }
    // The default is part of the column's declaration, so a new one needs a rebuild. Spaces around
    // it do not count: " 0 " against "0" is no change.
    const bool newDefault = current->defaultValue.trimmed() != field.defaultValue.trimmed();
    connection.drainAll();
    connection.atomically([&] {
        if (newDefault) {
            rebuild(connection, before, after);
            return;
        }
        connection.metadata().store(after);
        regenerateTriggers(connection, after);
    });
}

} // namespace db::detail
