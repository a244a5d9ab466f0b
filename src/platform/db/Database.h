#pragma once
// An open database file: SQL execution, recordsets, transactions, the table
// definitions the layer keeps and enforces, and the database password.
//
// A Database is a handle: copies share the one connection, which stays open
// until close() or until the last handle (and the last recordset) goes away.
// All SQL text is the program's Jet dialect; it is translated before SQLite
// sees it. Every method throws DbError with the engine's error numbers.
#include "platform/dberror/DbError.h"
#include "platform/dberror/Errors.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

struct sqlite3;

namespace db {

namespace detail {
class Connection;
}

// What the engine did for the recordsets' reads, by its own statement counters: the same for the same
// file and reads, whatever else the machine does.
struct EngineWork {
    quint64 steps = 0;     // virtual machine steps
    quint64 sorts = 0;     // sorts of rows
    quint64 scanSteps = 0; // steps of a table or index read whole
};

struct OpenOptions {
    QString password;       // empty: a file without password
    bool readOnly = false;  // every write is refused with 3027 (so too where the file may not be written)
    bool exclusive = false; // no other open of the file (ours or another program's) while this one lasts
};

// What execute() does with rows the engine refuses (a duplicate key, a Required
// field left Null, a text too long...).
enum class OnError {
    Fail, // the statement fails as a whole and throws; nothing of it stays
    Skip, // refused rows are passed over silently; the others are written
};

class Database {
public:
    Database() = default; // a handle to nothing: isOpen() is false

    bool isOpen() const;
    QString name() const; // the file path
    bool isReadOnly() const;
    bool isExclusive() const;
    void close(); // closes its recordsets too; harmless when closed

    // Runs one action statement and returns the rows it affected; `params`
    // fill the "?" placeholders in order. A SELECT is refused with 3065.
    int execute(const QString &sql, const QVariantList &params = {}, OnError onError = OnError::Fail);
    int execute(const QString &sql, OnError onError) { return execute(sql, {}, onError); }
    int recordsAffected() const; // of the last execute()

    // `source` is a SELECT statement or a table name. Opened or requeried
    // outside a transaction, the recordset shows all that any program has
    // committed; inside one, the transaction's own rows too. It reads its query
    // with one statement as its rows are reached, and reads it to its end before
    // this database writes and before the program waits for the user: its rows
    // show one state of the file (Connection.h).
    Recordset openRecordset(const QString &source, RecordsetType type = RecordsetType::Dynaset,
                            const QVariantList &params = {});
    // The rows a window shows. Where its rows have a key, its first page is read now and the keys of
    // all of them apart, while the program goes on (inside a transaction, on a file held exclusively,
    // without an event loop, or where the engine sorts every row for the order: now), so that the
    // list learns its length (Recordset::lengthPending);
    // its rows are read a page at a time where the window stands, as the file is then (Rows.h:
    // KeysetRows). Rows without a key are read whole now. No save reads it.
    Recordset openList(const QString &source, RecordsetType type = RecordsetType::Snapshot,
                       const QVariantList &params = {});
    int openRecordsetCount() const;
    // Statements in the middle of a read of the file (shown to tests): none once the program
    // waits for the user (endReads()).
    int openReads() const;
    // How often the lists shown in windows have read the file (opened, a page read): a save reads
    // none of them (shown to tests and benchmarks).
    quint64 listReads() const;
    EngineWork engineWork() const;

    // Transactions nest: a begin inside a begin opens a savepoint, whose
    // rollback leaves the outer transaction going.
    void beginTrans();
    void commitTrans();
    void rollback();
    int transactionLevel() const;

    // Table definitions, kept as the layer's own metadata in the file.
    QStringList tableNames() const; // user tables only, in name order
    bool hasTable(const QString &table) const;
    TableDef tableDef(const QString &table) const; // unknown table: 3265
    void createTable(const TableDef &def);
    void dropTable(const QString &table);
    void addField(const QString &table, const FieldDef &field);
    // An index of the same name (for a primary key: the primary key) is replaced.
    void createIndex(const QString &table, const IndexDef &index);
    // Changes Required, AllowZeroLength, validation text or size of an existing
    // field (type, name and default stay); enforced from the next write on.
    void alterField(const QString &table, const FieldDef &field);
    void setFieldRequired(const QString &table, const QString &field, bool required);
    // Replaces the delete rules of a table (TableDef::deleteRules); enforced on
    // every delete from then on, however it is issued.
    void setDeleteRules(const QString &table, const QList<DeleteRule> &rules);
    // Writes the table's enforcing triggers anew when the file keeps another text of them (one an
    // earlier version wrote); true when it did. They make the checks the definition asks for.
    bool renewTriggers(const QString &table);

    // The database password; the file must be open exclusively (3621). An
    // empty new password stores the file unencrypted. A wrong old one: 3031.
    // The file is written anew beside the old one and takes its place in one
    // step: interrupted at any moment, it opens with the old password or the
    // new one. The handle goes on with the new file.
    void newPassword(const QString &oldPassword, const QString &newPassword);

    // Whole-file changes on a file held exclusively (3621 otherwise), each
    // made as newPassword makes its file: interrupted at any moment, the file
    // is the old one or the new one. The handle goes on with the new file.
    //
    // The database file `file` (opened with `password`) takes this file's
    // place, under this file's password: a file of another password is
    // encrypted anew.
    void replaceWith(const QString &file, const QString &password);
    // Compacts the file in its place. The file as it was is kept under
    // `keepBefore` and the compacted file under `keepAfter` (each replacing
    // what that name held); `check` is given the compacted file before it
    // takes the place, and stops the change by throwing. A failure is a
    // CompactionError naming the step; the file is then as it was, except
    // after the step Reopen.
    void compactInPlace(const QString &keepBefore, const QString &keepAfter,
                        const std::function<void(const QString &compacted)> &check = {});
    // The file takes the name `newPath` (over an existing file only with
    // `replace`, 3204 else; that file is held exclusively meanwhile, 3045
    // when it is open anywhere). On one file system it is renamed in one
    // step, so that interrupted at any moment it has exactly one of the two
    // names; onto another a copy is written there and renamed into place,
    // then the old name goes with its companions.
    void moveTo(const QString &newPath, bool replace);

    // The raw SQLite connection, for measurements against the layer.
    sqlite3 *handle() const;

    // Internal: the shared connection behind the handle.
    explicit Database(std::shared_ptr<detail::Connection> connection);
    const std::shared_ptr<detail::Connection> &connection() const { return m_connection; }

private:
    detail::Connection &open() const; // throws 3420 when closed

    std::shared_ptr<detail::Connection> m_connection;
};

// The steps of compactInPlace.
enum class CompactionStep {
    KeepBefore, // the file as it was could not be kept
    Compact,    // the compacted file could not be written, or its check refused it
    Replace,    // it could not take the file's place; the file is as it was
    Reopen,     // it took the place but does not open there: the file kept before must come back
};

class CompactionError : public DbError {
public:
    CompactionError(CompactionStep step, const DbError &error)
        : DbError(error.number(), error.description(), error.source()), m_step(step)
    {
    }
    CompactionStep step() const { return m_step; }

private:
    CompactionStep m_step;
};

// What the program does before it waits for the user (the event loop does it before it waits, the
// ui layer before a box): every read of every open database is read to its end, so none stays open.
void endReads();

// Told when a statement has waited a moment for a file another connection holds (another
// workstation's save or read), with the Polish text that says so, and with an empty text once the
// program is idle again; none: nobody is told.
void setWaitNotice(std::function<void(const QString &text)> notice);

// A text as a literal of the program's SQL: in apostrophes, its own apostrophes doubled, so that
// whatever it holds it stays one text. (Bound parameters serve wherever a statement takes them.)
QString textLiteral(const QString &text);

} // namespace db
