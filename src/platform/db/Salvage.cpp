/*
 * Rebuilds a database into a new file from whatever can still be read of a damaged one. The schema
 * is read first as SQL text and replayed on the new file in stages around the copying of rows:
 * tables and indexes before it, triggers and views after. A failure on a single object or row is
 * mostly passed over so that the rest still comes across, while a source that yields no schema at
 * all raises an error.
 */
#include "platform/db/Salvage.h"

#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Journal.h"
#include "platform/db/Statement.h"

#include <sqlite3.h>

namespace db::detail {

namespace {

const QString &kSource = kSourceEngine;

struct SchemaEntry {
    QString type;
    QString name;
    QString sql;
};

// Reading stops at the first step that gives no row, and a DbError is swallowed, so the entries
// got before it are still returned. An empty list raises instead, which also covers a readable
// file that holds no objects.
QList<SchemaEntry> schemaOf(sqlite3 *db)
{
    QList<SchemaEntry> entries;
    try {
        // Indexes SQLite makes itself for UNIQUE and PRIMARY KEY have null sql and come back with
        // their table. The underscore is escaped because a bare one matches any character in LIKE:
        // a table called sqlitedata would be skipped too.
        Statement stmt = prepareRaw(db,
                                    QStringLiteral("SELECT type, name, sql FROM sqlite_schema WHERE sql IS NOT NULL "
                                                   "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"),
                                    kSource);
        while (sqlite3_step(stmt.get()) == SQLITE_ROW)
            entries.append({stmt.column(0).toString(), stmt.column(1).toString(), stmt.column(2).toString()});
    } catch (const DbError &) {
    }
    if (entries.isEmpty())
        raise(err::CannotOpenDatabase, kSource, QString::fromUtf8(sqlite3_db_filename(db, "main")));
    return entries;
}

void createAll(sqlite3 *db, const QList<SchemaEntry> &entries, const QString &type)
{
    for (const SchemaEntry &entry : entries)
        if (entry.type == type)
            sqlite3_exec(db, entry.sql.toUtf8().constData(), nullptr, nullptr, nullptr); // what fails is left out
}

// Copies the rows that can be read, up to the first that cannot.
void copyRows(sqlite3 *from, sqlite3 *to, const QString &table)
{
    sqlite3_stmt *select = nullptr;
    if (sqlite3_prepare_v2(from, QStringLiteral("SELECT * FROM %1").arg(quoteName(table)).toUtf8().constData(), -1,
                           &select, nullptr) != SQLITE_OK) {
        sqlite3_finalize(select);
        return;
    }
    Statement reader(select);
    const int columns = reader.columnCount();
    // One placeholder per column: three columns give VALUES (?,?,?).
    QStringList marks;
    for (int i = 0; i < columns; ++i)
        marks << QStringLiteral("?");
    // OR IGNORE drops a row that breaks a unique index and goes on, so of two rows with the same
    // key the first one read is kept.
    Statement writer = prepareRaw(
        to, QStringLiteral("INSERT OR IGNORE INTO %1 VALUES (%2)").arg(quoteName(table), marks.join(u',')), kSource);
    while (sqlite3_step(select) == SQLITE_ROW) {
        // Result columns count from 0 and parameters from 1. Binding the value itself keeps its
        // storage class, so blobs, nulls and numbers arrive unconverted.
        for (int i = 0; i < columns; ++i)
            sqlite3_bind_value(writer.get(), i + 1, sqlite3_column_value(select, i));
        sqlite3_step(writer.get());
        // A statement that has been stepped takes no new bindings until it is reset.
        sqlite3_reset(writer.get());
    }
}

void copySequences(sqlite3 *from, sqlite3 *to)
{
    // SQLite creates sqlite_sequence with the first AUTOINCREMENT table and refuses to have it
    // created by hand. Dropping the probe leaves sqlite_sequence in place, so the insert below can
    // be prepared even where no copied table uses AUTOINCREMENT.
    sqlite3_exec(to,
                 "CREATE TABLE IF NOT EXISTS vd_seq_probe (x INTEGER PRIMARY KEY AUTOINCREMENT); "
                 "DROP TABLE vd_seq_probe",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *select = nullptr;
    if (sqlite3_prepare_v2(from, "SELECT name, seq FROM sqlite_sequence", -1, &select, nullptr) != SQLITE_OK) {
        sqlite3_finalize(select);
        return;
    }
    Statement reader(select);
    Statement writer =
        prepareRaw(to, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?1, ?2)"), kSource);
    while (sqlite3_step(select) == SQLITE_ROW) {
        writer.bind(1, reader.column(0));
        writer.bind(2, reader.column(1));
        sqlite3_step(writer.get());
        sqlite3_reset(writer.get());
    }
}

} // namespace

void salvage(Connection &source, const QString &target)
{
    // Read before the target is created, so a source without a readable schema leaves no new file
    // behind.
    const QList<SchemaEntry> entries = schemaOf(source.handle());
    auto rebuilt = Connection::create(target, source.password(), true);
    sqlite3 *to = rebuilt->handle();
    // One transaction around the whole rebuild spares a commit for every row inserted.
    execRaw(to, QStringLiteral("BEGIN"), kSource);
    createAll(to, entries, QStringLiteral("table"));
    // Unique indexes first, so that rows that would break them are left out.
    createAll(to, entries, QStringLiteral("index"));
    for (const SchemaEntry &entry : entries)
        if (entry.type == u"table")
            copyRows(source.handle(), to, entry.name);
    copySequences(source.handle(), to);
    // Created after the rows, since triggers already in place would fire on each copied row and
    // change data a second time.
    createAll(to, entries, QStringLiteral("trigger"));
    createAll(to, entries, QStringLiteral("view"));
    execRaw(to, QStringLiteral("COMMIT"), kSource);
    // Whole by itself, and running with the journal the file ran with: the journal is the file's.
    execRaw(to,
            runningJournal(source.handle()) == Journal::WriteAheadLog ? QStringLiteral("PRAGMA journal_mode = WAL")
                                                                      : QStringLiteral("PRAGMA journal_mode = DELETE"),
            kSource);
    rebuilt->close();
}

} // namespace db::detail
