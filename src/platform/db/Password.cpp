#include "platform/db/Password.h"

#include "platform/db/Cipher.h"
#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Journal.h"
#include "platform/sqlfunctions/Functions.h"
#include "platform/db/Statement.h"
#include "platform/db/WholeFile.h"

#include <sqlite3.h>

#include <QFile>

namespace db::detail {

namespace {

const QString &kSource = kSourceDatabase;

// The copy comes out under the source's key and without a write-ahead log; it is re-encrypted in
// place and given the journal the file runs with (the journal is the file's), which is safe while it
// is nobody's database yet.
void settleCopy(const QString &work, const QString &oldPassword, const QString &newPassword, Journal journal)
{
    sqlite3 *raw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(work).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(raw);
        raise(err::FileAccessDenied, kSource, work);
    }
    try {
        sqlite3_extended_result_codes(raw, 1);
        // Changing the cipher may rebuild the file, and with it the indexes
        // on texts in the Polish order.
        registerJetFunctions(raw);
        if (!oldPassword.isEmpty())
            applyKey(raw, oldPassword);
        if (newPassword != oldPassword) {
            // The cipher cannot rewrite a file in WAL mode.
            execRaw(raw, QStringLiteral("PRAGMA journal_mode = DELETE"), kSource);
            if (const int rc = rekey(raw, newPassword); rc != SQLITE_OK)
                raiseSqlite(raw, rc, kSource);
        }
        if (journal == Journal::WriteAheadLog)
            execRaw(raw, QStringLiteral("PRAGMA journal_mode = WAL"), kSource);
    } catch (...) {
        sqlite3_close_v2(raw);
        throw;
    }
    if (sqlite3_close_v2(raw) != SQLITE_OK)
        raise(err::DiskIoError, kSource);
}

// A connection kept from writing writes no file of its own either; the copy
// is not its file, so it is let write that one.
class WritingAllowed {
public:
    explicit WritingAllowed(sqlite3 *db)
        : m_db(db), m_queryOnly(queryValue(db, QStringLiteral("PRAGMA query_only"), {}, kSource).toInt() != 0)
    {
        if (m_queryOnly)
            execRaw(m_db, QStringLiteral("PRAGMA query_only = 0"), kSource);
    }
    ~WritingAllowed()
    {
        if (m_queryOnly)
            sqlite3_exec(m_db, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
    }
    WritingAllowed(const WritingAllowed &) = delete;
    WritingAllowed &operator=(const WritingAllowed &) = delete;

private:
    sqlite3 *m_db;
    bool m_queryOnly;
};

void copyInto(sqlite3 *db, const QString &work)
{
    WritingAllowed allowed(db);
    Statement vacuum = prepareRaw(db, QStringLiteral("VACUUM INTO ?1"), kSource);
    vacuum.bind(1, work);
    if (const int rc = sqlite3_step(vacuum.get()); rc != SQLITE_DONE)
        raiseSqlite(db, rc, kSource);
}

} // namespace

void writeCopy(Connection &from, const QString &work, const QString &password)
{
    createEmpty(work, from.path());
    try {
        copyInto(from.handle(), work);
        // Only another password, or a file that runs in its log, needs the copy opened again.
        const Journal journal = runningJournal(from.handle());
        if (password != from.password() || journal == Journal::WriteAheadLog)
            settleCopy(work, from.password(), password, journal);
    } catch (...) {
        removeWithCompanions(work);
        throw;
    }
}

void backupInto(Connection &from, const QString &work)
{
    createEmpty(work, from.path());
    sqlite3 *target = nullptr;
    const auto fail = [&](int rc, sqlite3 *on) {
        DbError error = mapSqliteError(rc, QString::fromUtf8(sqlite3_errmsg(on)), kSource, {}, {}, work);
        sqlite3_close_v2(target);
        removeWithCompanions(work);
        throw error;
    };
    if (const int rc = sqlite3_open_v2(QFile::encodeName(work).constData(), &target, SQLITE_OPEN_READWRITE, nullptr);
        rc != SQLITE_OK)
        fail(rc, target);
    sqlite3_extended_result_codes(target, 1);
    try {
        // The copy's pages are written as the source's are read: encrypted
        // under the same key, so the cipher and password carry over.
        if (!from.password().isEmpty())
            applyKey(target, from.password());
        // The copy is nobody's file until it takes its name, and it is synced
        // as a whole then: no journal, no syncing on the way.
        execRaw(target, QStringLiteral("PRAGMA journal_mode = OFF"), kSource);
        execRaw(target, QStringLiteral("PRAGMA synchronous = OFF"), kSource);
    } catch (...) {
        sqlite3_close_v2(target);
        removeWithCompanions(work);
        throw;
    }
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", from.handle(), "main");
    if (!backup)
        fail(sqlite3_extended_errcode(target), target);
    // One step: every page is read in one read transaction, so the copy is
    // the file as it stood at one moment, whatever others write meanwhile.
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        fail(stepped, stepped == SQLITE_BUSY || stepped == SQLITE_LOCKED ? from.handle() : target);
    if (finished != SQLITE_OK)
        fail(finished, target);
    if (sqlite3_close_v2(target) != SQLITE_OK) {
        removeWithCompanions(work);
        raise(err::DiskIoError, kSource);
    }
}

void foldLog(Connection &connection)
{
    execRaw(connection.handle(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), kSource);
}

void rewrite(Connection &connection, const QString &password)
{
    // Every page is read anew: no statement may still be reading.
    connection.drainAll();
    const QString work = workName(connection.path(), QStringLiteral("nowa"));
    writeCopy(connection, work, password);
    try {
        connection.replaceFile(work, password);
    } catch (...) {
        removeWithCompanions(work);
        throw;
    }
}

void requireWholeFileChange(Connection &connection)
{
    if (!connection.exclusive())
        raise(err::PasswordNeedsExclusive, kSource);
    if (connection.readOnly())
        raise(err::CannotUpdate, kSource);
    if (connection.level() > 0)
        raise(err::InvalidOperation, kSource);
}

void changePassword(Connection &connection, const QString &oldPassword, const QString &newPassword)
{
    if (!connection.exclusive())
        raise(err::PasswordNeedsExclusive, kSource);
    if (connection.readOnly())
        raise(err::CannotUpdate, kSource);
    if (oldPassword != connection.password())
        raise(err::NotValidPassword, kSource);
    requireWholeFileChange(connection);
    rewrite(connection, newPassword);
}

} // namespace db::detail
