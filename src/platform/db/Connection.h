#pragma once
// The state behind a Database handle: the SQLite connection, the translation
// cache, the recordsets reading from it, the transaction level and the
// metadata cache.
#include "platform/db/Database.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/KeyReader.h"
#include "platform/db/Metadata.h"
#include "platform/db/RecordsetImpl.h"
#include "platform/db/Statement.h"
#include "platform/sqldialect/Translation.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace db::detail {

// What a statement reads and writes, learnt while it is prepared.
struct StatementTables {
    QSet<QString> read; // folded table names
    QSet<QString> written;
    bool schemaChange = false;
};

class Connection;
class RowSource;

// Ends every read of every connection of the process: what the program does before it waits for the
// user (the event loop about to wait, a box coming up).
void endAllReads() noexcept;
// How many times the program has been about to wait for the user so far (endAllReads).
quint64 waitsForUser() noexcept;
// A statement of the connection that meets another's lock on the file waits for it, up to the busy
// time, then fails (3261); after a moment it tells the wait notice (Database.h's setWaitNotice).
void waitWhenBusy(sqlite3 *db);
// Tries `done` again and again, as a statement waits for the file, until it holds (true) or the busy
// time is over (false).
bool waitUntil(const std::function<bool()> &done);
void setWaitNotice(std::function<void(const QString &text)> notice);

// A prepared statement borrowed from the connection's cache: the program runs
// the same statements again and again (with other parameters), and preparing
// one with its table's triggers costs far more than running it.
class StatementLease {
public:
    struct Slot; // the cache's place for the statement, while it lasts

    StatementLease(Connection &connection, Slot *slot, quint64 epoch, Statement stmt, StatementTables tables);
    ~StatementLease();
    StatementLease(const StatementLease &) = delete;
    StatementLease &operator=(const StatementLease &) = delete;

    Statement &statement() { return m_stmt; }
    sqlite3_stmt *get() const { return m_stmt.get(); }
    const StatementTables &tables() const { return m_tables; }

private:
    Connection &m_connection;
    Slot *m_slot;    // none: a statement of its own, finalized after use
    quint64 m_epoch; // of the cache when the slot was handed out
    Statement m_stmt;
    StatementTables m_tables;
};

struct StatementLease::Slot {
    Statement stmt; // empty while lent
    StatementTables tables;
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // Opening.cpp
    static std::shared_ptr<Connection> open(const QString &path, const OpenOptions &options);
    // A new file; `bare` leaves out the layer's metadata tables (for a file
    // that is filled from another one's schema).
    static std::shared_ptr<Connection> create(const QString &path, const QString &password, bool bare = false);
    // Workspace::handOver; none: closes the one waiting.
    static void handOver(std::shared_ptr<Connection> connection);

    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    sqlite3 *handle() const { return m_db; }
    bool isOpen() const { return m_db != nullptr; }
    const QString &path() const { return m_path; }
    bool readOnly() const { return m_readOnly; }
    bool exclusive() const { return m_exclusive; }
    const QString &password() const { return m_password; }
    void setPassword(const QString &password) { m_password = password; }
    void close();
    // Puts `work`, a complete copy of the file under `password`, in the file's
    // place and goes on with it; the connection must be exclusive. On failure
    // before the swap, the connection goes on with the old file.
    void replaceFile(const QString &work, const QString &password);
    // The same with `work` put at `target` (an existing one only with
    // `replace`); the connection goes on with the file there and the file it
    // had loses its name with its companions.
    void moveFile(const QString &work, const QString &target, bool replace);
    // The file itself takes the name `target` in one rename (an existing one
    // only with `replace`), on the same file system; the connection goes on
    // with it there. Interrupted at any moment, the file has one of the two
    // names. On failure the connection goes on under the old name.
    void renameFile(const QString &target, bool replace);

    // The program's SQL text as SQLite runs it, with the shape of a SELECT; translations are cached.
    const Translation &translation(const QString &jetSql);
    QString translate(const QString &jetSql) { return translation(jetSql).sql; }
    // Prepares SQLite text (one statement), noting the tables it touches.
    Statement prepare(const QString &sql, StatementTables *tables, const QString &source);
    // The same, from the cache of statements; give it back by letting it go.
    StatementLease lease(const QString &sql, const QString &source);
    void giveBack(StatementLease::Slot *slot, quint64 epoch, Statement stmt);
    // Recordsets' statements kept between uses, under a key of the recordset's
    // choosing; none when the table definitions changed since it was kept.
    std::optional<PreparedQuery> takeQuery(const QString &key);
    void keepQuery(const QString &key, PreparedQuery query);
    [[noreturn]] void fail(int rc, const QString &source, const QString &sql = {});
    FieldLabel fieldLabel();

    // Recordsets reading from this connection (Rows.h). A procedure's recordset reads its query with
    // one statement as its rows are reached; the statement may stand in the middle of its rows while
    // the program works, and is read to its end (its rows kept) before this connection writes, begins,
    // ends or rolls back a transaction, and before the program waits for the user (endReads()). So a
    // read taken whole shows one state of the file, a loop over rows goes on over the rows as they
    // were whatever it writes, and no read stays open while the program waits: every recordset opened
    // or requeried then shows all that any connection has committed, and the write-ahead log starts
    // anew whenever it has been written back. A list a window shows holds a statement only while it is
    // read through in its order, page after page with no wait between; it stops there (its later
    // pages read anew) at the same moments.
    void attach(RecordsetImpl *recordset);
    void detach(RecordsetImpl *recordset);
    int openRecordsetCount() const { return static_cast<int>(m_recordsets.size()); }
    void readStarted(RowSource *rows);
    void readEnded(RowSource *rows);
    // Ends every open read (RowSource::endRead).
    void endReads() noexcept;
    // The same for every connection of this process to this connection's file.
    void endReadsOfFile() noexcept;
    // Before a statement of this connection writes: every read ended; a change of the schema also
    // reads every recordset's rows whole.
    void beforeWrite(const StatementTables &tables);
    void beforeWrite() { endReads(); }
    // Reads every row of every recordset (the file is about to change under them).
    void drainAll();
    // Statements of this connection in the middle of a read.
    int openReads() const;
    // Reads of the lists shown in windows so far.
    quint64 listReads() const { return m_listReads; }
    void noteListRead() { ++m_listReads; }
    // The engine's work for the recordsets' reads so far: a read's statement adds its counters as it
    // ends (and starts them anew); a list's keys read apart add theirs when the list takes them.
    const EngineWork &engineWork() const { return m_work; }
    void noteWork(sqlite3_stmt *stmt);
    void noteWork(const EngineWork &work);
    // Whether a list opened now reads its keys apart, by keyReader(), while the program goes on: not
    // inside a transaction (whose rows only this connection sees), nor on a file held exclusively,
    // nor without the event loop that tells the list its keys.
    bool readsKeysApart() const;
    // The reader of lists' keys, made when first asked for and kept while the file stays open.
    KeyReader &keyReader();

    // Transactions: level 1 is BEGIN, deeper levels are savepoints.
    void begin();
    void commit();
    void rollback();
    int level() const { return m_level; }
    // Runs `work` inside a savepoint of its own: all of it stays or none.
    template <typename Work>
    void atomically(Work &&work);

    Metadata &metadata() { return m_metadata; }

    // Set while a statement runs whose refused rows are passed over.
    bool lenient() const { return m_lenient; }
    void setLenient(bool lenient) { m_lenient = lenient; }
    int recordsAffected() const { return m_recordsAffected; }
    void setRecordsAffected(int count) { m_recordsAffected = count; }

    // The authorizer's view of the statement being prepared.
    StatementTables *collecting() const { return m_collecting; }

    Connection(sqlite3 *db, const QString &path, const OpenOptions &options, int lockFd);

private:
    void adopt(sqlite3 *db);
    void swapIn(const QString &work, const QString &password, const QString &target, bool replace);
    void releaseHandle(); // closes the SQLite handle; recordsets and the open lock stay
    void installAuthorizer();
    void detachAll();
    void syncLevel();
    void noteWriting();
    ReadingSource readingSource() const; // Opening.cpp
    void exec(const QString &sql);
    void requireOpen() const;

    sqlite3 *m_db = nullptr;
    QString m_path;
    QString m_password;
    bool m_readOnly = false;
    bool m_exclusive = false;
    int m_lockFd = -1;
    int m_level = 0;
    // Whether a transaction of this connection writes the file, for its key reader (KeyReader.h).
    std::shared_ptr<std::atomic<bool>> m_writing = std::make_shared<std::atomic<bool>>(false);
    bool m_lenient = false;
    int m_recordsAffected = 0;
    quint64 m_listReads = 0;
    EngineWork m_work;
    StatementTables *m_collecting = nullptr;
    QHash<QString, Translation> m_translations;
    // Slots stay in place while their statements are lent, so that a lease
    // gives its statement back without looking it up again; the epoch tells a
    // lease whether its slot still exists.
    std::unordered_map<QString, StatementLease::Slot> m_statements;
    quint64 m_statementsEpoch = 0;
    std::unordered_map<QString, PreparedQuery> m_queries;
    QList<RecordsetImpl *> m_recordsets;
    QList<RowSource *> m_reads; // in the middle of their statements
    std::unique_ptr<KeyReader> m_keyReader;
    Metadata m_metadata;
};

template <typename Work>
void Connection::atomically(Work &&work)
{
    exec(QStringLiteral("SAVEPOINT vd_work"));
    try {
        work();
    } catch (...) {
        try {
            exec(QStringLiteral("ROLLBACK TO vd_work"));
            exec(QStringLiteral("RELEASE vd_work"));
        } catch (...) {
            // The work's own failure is the one the caller hears of, rethrown below.
        }
        throw;
    }
    exec(QStringLiteral("RELEASE vd_work"));
}

// Holds a file as an exclusive open of the layer does, without opening it:
// while it lasts every open of the file (here or in another program) is
// refused with 3045, and an open already there refuses the hold with 3045.
class ExclusiveHold {
public:
    explicit ExclusiveHold(const QString &path);
    ~ExclusiveHold();
    ExclusiveHold(const ExclusiveHold &) = delete;
    ExclusiveHold &operator=(const ExclusiveHold &) = delete;

private:
    int m_fd;
};

// Folded table name, the key of table sets and caches.
inline QString foldName(const QString &name)
{
    return name.toCaseFolded();
}

} // namespace db::detail
