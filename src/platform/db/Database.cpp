/*
 * Runs SQL and whole-file changes through a handle on a shared connection. Most calls go through
 * open(), which raises ObjectClosed when the connection is missing or closed, and then pass to the
 * Connection, its metadata or the functions in detail. execute() does more itself: it translates
 * the text, leases a statement, checks and binds the parameters, steps it and stores the row
 * count. The whole-file changes first call requireWholeFileChange(), prepare any new content under
 * a work name, and drain the open reads before the connection swaps or renames the file.
 */
#include "platform/db/Database.h"

#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Password.h"
#include "platform/db/RecordsetImpl.h"
#include "platform/db/Structure.h"
#include "platform/db/Values.h"
#include "platform/db/WholeFile.h"
#include "platform/os/WorkFiles.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace db {

using namespace detail;

namespace {

// Rows refused by a key are passed over as the triggers pass over the others.
QString skippingRefusedRows(const QString &sql)
{
    // The look-ahead leaves a statement alone that already names its conflict rule, such as INSERT
    // OR REPLACE. DELETE and other statements do not match either and come back unchanged.
    static const QRegularExpression write(QStringLiteral("^(\\s*)(INSERT|UPDATE)\\b(?!\\s+OR\\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString result = sql;
    const auto m = write.match(result);
    // The clause goes right behind the keyword: "INSERT INTO t" becomes "INSERT OR IGNORE INTO t",
    // with any leading blanks kept.
    if (m.hasMatch())
        result.insert(m.capturedEnd(), QStringLiteral(" OR IGNORE"));
    return result;
}

// Holds the connection's lenient setting for one statement. The destructor clears it also when an
// exception leaves the scope, so that a later statement is not run leniently by accident. It sets
// false rather than the earlier value, so scopes must not be nested.
class LenientScope {
public:
    LenientScope(Connection &connection, bool lenient) : m_connection(connection) { m_connection.setLenient(lenient); }
    ~LenientScope() { m_connection.setLenient(false); }

private:
    Connection &m_connection;
};

// Steps until SQLite returns something other than a row, throwing away rows a write may yield (a
// RETURNING clause, for one). The result is SQLITE_DONE on success, otherwise the error code for
// the caller to report.
int stepToEnd(sqlite3_stmt *stmt)
{
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    return rc;
}

} // namespace

Database::Database(std::shared_ptr<Connection> connection) : m_connection(std::move(connection)) {}

Connection &Database::open() const
{
    if (!m_connection || !m_connection->isOpen())
        raise(err::ObjectClosed, kSourceDatabase);
    return *m_connection;
}

bool Database::isOpen() const
{
    return m_connection && m_connection->isOpen();
}

QString Database::name() const
{
    return m_connection ? m_connection->path() : QString();
}

bool Database::isReadOnly() const
{
    return open().readOnly();
}

bool Database::isExclusive() const
{
    return open().exclusive();
}

void Database::close()
{
    if (m_connection)
        m_connection->close();
}

// The order matters: the statement kind and the parameters are checked before beforeWrite() and
// the first step, so a call refused by these checks has changed nothing in the file.
int Database::execute(const QString &sql, const QVariantList &params, OnError onError)
{
    Connection &c = open();
    QString translated = c.translate(sql);
    if (onError == OnError::Skip)
        translated = skippingRefusedRows(translated);
    StatementLease stmt = c.lease(translated, kSourceDatabase);
    // Only a statement that reads and yields columns is refused. One that reads nothing and has no
    // columns, such as BEGIN, counts as read-only for SQLite and still runs.
    const bool writes = !sqlite3_stmt_readonly(stmt.get());
    if (!writes && stmt.statement().columnCount() > 0)
        raise(err::CannotExecuteSelect, kSourceDatabase);
    // SQLite takes an unbound placeholder as Null without complaint, so a short list has to be
    // caught here.
    checkParameterCount(stmt.statement().parameterCount(), params.size(), kSourceDatabase);
    // The list counts from 0 and SQLite's placeholders from 1: params.at(0) fills the first "?".
    for (int i = 0; i < params.size(); ++i)
        stmt.statement().bindValue(i + 1, params.at(i));
    if (writes)
        c.beforeWrite(stmt.tables());

    LenientScope lenient(c, onError == OnError::Skip);
    // On a failure c.fail() gets the translated text, the one SQLite was given, while the lenient
    // setting still holds.
    if (const int rc = stepToEnd(stmt.get()); rc != SQLITE_DONE)
        c.fail(rc, kSourceDatabase, translated);
    // SQLite counts the rows the statement itself changed: rows passed over by OR IGNORE and rows
    // changed by triggers are not in the number.
    c.setRecordsAffected(static_cast<int>(sqlite3_changes64(c.handle())));
    return c.recordsAffected();
}

int Database::recordsAffected() const
{
    return open().recordsAffected();
}

Recordset Database::openRecordset(const QString &source, RecordsetType type, const QVariantList &params)
{
    // Called only for its check: a closed handle raises ObjectClosed before the recordset is
    // built. The recordset gets the shared pointer, not a reference, and so can outlive this
    // handle.
    open();
    return Recordset(RecordsetImpl::open(m_connection, source, type, params, false));
}

Recordset Database::openList(const QString &source, RecordsetType type, const QVariantList &params)
{
    open();
    // The last argument is the one difference from openRecordset(): true asks for a window's list.
    return Recordset(RecordsetImpl::open(m_connection, source, type, params, true));
}

void endReads()
{
    detail::endAllReads();
}

void setWaitNotice(std::function<void(const QString &text)> notice)
{
    detail::setWaitNotice(std::move(notice));
}

int Database::openRecordsetCount() const
{
    return open().openRecordsetCount();
}

int Database::openReads() const
{
    return open().openReads();
}

quint64 Database::listReads() const
{
    return open().listReads();
}

EngineWork Database::engineWork() const
{
    return open().engineWork();
}

void Database::beginTrans()
{
    open().begin();
}

void Database::commitTrans()
{
    open().commit();
}

void Database::rollback()
{
    open().rollback();
}

int Database::transactionLevel() const
{
    // A closed handle answers 0 here instead of raising, unlike the transaction calls above.
    return isOpen() ? m_connection->level() : 0;
}

QStringList Database::tableNames() const
{
    return open().metadata().tableNames();
}

bool Database::hasTable(const QString &table) const
{
    return open().metadata().exists(table);
}

TableDef Database::tableDef(const QString &table) const
{
    Metadata &metadata = open().metadata();
    // The metadata is refreshed before the lookup, so the answer does not rest on what was read
    // earlier. hasTable() and tableNames() make no such call here.
    metadata.refresh();
    const std::optional<TableDef> def = metadata.table(table);
    if (!def)
        raise(err::ItemNotFound, kSourceTableDef, table);
    return *def;
}

void Database::createTable(const TableDef &def)
{
    detail::createTable(open(), def);
}

void Database::dropTable(const QString &table)
{
    detail::dropTable(open(), table);
}

void Database::addField(const QString &table, const FieldDef &field)
{
    detail::addField(open(), table, field);
}

void Database::createIndex(const QString &table, const IndexDef &index)
{
    detail::createIndex(open(), table, index);
}

void Database::alterField(const QString &table, const FieldDef &field)
{
    detail::alterField(open(), table, field);
}

void Database::setDeleteRules(const QString &table, const QList<DeleteRule> &rules)
{
    detail::setDeleteRules(open(), table, rules);
}

bool Database::renewTriggers(const QString &table)
{
    return detail::renewTriggers(open(), table);
}

void Database::setFieldRequired(const QString &table, const QString &field, bool required)
{
    const TableDef def = tableDef(table);
    const FieldDef *f = def.field(field);
    if (!f)
        raise(err::ItemNotFound, kSourceField, field);
    // alterField() takes a whole definition, so the present one is copied and only Required
    // changed; a field built from scratch would lose its size, validation text and other settings.
    FieldDef changed = *f;
    changed.required = required;
    alterField(def.name, changed);
}

void Database::newPassword(const QString &oldPassword, const QString &newPassword)
{
    changePassword(open(), oldPassword, newPassword);
}

void Database::replaceWith(const QString &file, const QString &password)
{
    Connection &c = open();
    requireWholeFileChange(c);
    const QString work = workName(c.path(), QStringLiteral("nowa"));
    {
        OpenOptions readOnly;
        readOnly.password = password;
        readOnly.readOnly = true;
        const auto from = Connection::open(file, readOnly);
        // With equal passwords the content can be taken over as it is; otherwise writeCopy()
        // writes it under this file's password. The block ends before the swap, so this function's
        // hold on the source connection is gone by then.
        if (from->password() == c.password())
            backupInto(*from, work);
        else
            writeCopy(*from, work, c.password());
    }
    c.drainAll();
    try {
        // If the swap fails, the work file and its companions are removed and the same error goes
        // on to the caller.
        c.replaceFile(work, c.password());
    } catch (...) {
        removeWithCompanions(work);
        throw;
    }
}

namespace {

// The error being handled, as the engine's.
DbError currentDbError()
{
    // Rethrows the exception in flight to sort it by type, so it may be called only inside a catch
    // block; elsewhere the bare throw would end the program.
    try {
        throw;
    } catch (const DbError &error) {
        return error;
    } catch (const std::exception &error) {
        return DbError(err::ReservedError, QString::fromLocal8Bit(error.what()), kSourceEngine);
    } catch (...) {
        return DbError(err::ReservedError, errorText(err::ReservedError), kSourceEngine);
    }
}

// Returns 0 when the file cannot be examined. compactInPlace() compares the number before and
// after to learn whether another file now stands under the name.
ino_t inodeOf(const QString &path)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

bool sameFileSystem(const QString &file, const QString &target)
{
    // The target may not exist yet, so its directory is examined instead. If either call fails the
    // answer is false, and moveTo() takes the copying way.
    struct stat from = {}, to = {};
    return ::stat(QFile::encodeName(file).constData(), &from) == 0 &&
           ::stat(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), &to) == 0 &&
           from.st_dev == to.st_dev;
}

} // namespace

void Database::compactInPlace(const QString &keepBefore, const QString &keepAfter,
                              const std::function<void(const QString &compacted)> &check)
{
    Connection &c = open();
    requireWholeFileChange(c);
    c.drainAll();
    // The step is moved on before each stage begins, so the catch block can report the stage that
    // failed.
    CompactionStep step = CompactionStep::KeepBefore;
    const QString work = workName(c.path(), QStringLiteral("kompakt"));
    const ino_t original = inodeOf(c.path());
    bool linked = false;
    try {
        foldLog(c);
        // The file as it was keeps its bytes under a second name: once the
        // compacted file has taken its place, that name alone holds them.
        linked = linkAs(c.path(), keepBefore);
        if (!linked) {
            const QString copy = workName(keepBefore, QStringLiteral("kopia"));
            const os::PendingWorkFile listed(copy);
            copyBytes(c.path(), copy);
            moveIntoPlace(copy, keepBefore, true);
        }
        step = CompactionStep::Compact;
        writeCopy(c, work, c.password());
        if (check)
            check(work);
        // The copy for keepAfter is made before the swap, still under the step Compact: if it
        // fails, the file has not been touched.
        const QString after = workName(keepAfter, QStringLiteral("kopia"));
        const os::PendingWorkFile listedAfter(after);
        copyBytes(work, after);
        moveIntoPlace(after, keepAfter, true, false);
        step = CompactionStep::Replace;
        c.replaceFile(work, c.password());
    } catch (...) {
        const DbError error = currentDbError();
        removeWithCompanions(work);
        // A changed inode means the compacted file already took the name and the failure came
        // later, so the step becomes Reopen. With the same inode the old file is still in place.
        const bool replaced = inodeOf(c.path()) != original;
        if (replaced)
            step = CompactionStep::Reopen;
        // Still in place, the file must not share its bytes with the copy
        // that keeps them.
        if (linked && !replaced) {
            // A hard link shares its bytes with the file, so later writes would change the kept
            // copy too. It is replaced by a real copy; if that fails the name is removed, as no
            // kept copy is better than one that changes.
            const QString copy = workName(keepBefore, QStringLiteral("kopia"));
            const os::PendingWorkFile listed(copy);
            try {
                copyBytes(c.path(), copy);
                moveIntoPlace(copy, keepBefore, true);
            } catch (...) {
                ::unlink(QFile::encodeName(keepBefore).constData());
            }
        }
        throw CompactionError(step, error);
    }
}

void Database::moveTo(const QString &newPath, bool replace)
{
    Connection &c = open();
    requireWholeFileChange(c);
    const QString target = QFileInfo(newPath).absoluteFilePath();
    if (target == c.path())
        return;
    // Held until the function returns, so nobody can open the file being replaced before the new
    // one has its name.
    std::optional<ExclusiveHold> held;
    if (QFileInfo::exists(target)) {
        if (!replace)
            raise(err::DatabaseExists, kSourceDatabase, target);
        held.emplace(target);
    }
    foldLog(c);
    c.drainAll();
    // Companions left from the replaced file would otherwise stand beside a database they do not
    // belong to.
    if (held)
        removeCompanions(target);
    if (sameFileSystem(c.path(), target)) {
        c.renameFile(target, replace);
        return;
    }
    // Another file system takes no rename: the file is copied there under a
    // work name first, which the next open of the copy clears if we stop.
    const QString work = workName(target, QStringLiteral("nowa"));
    // Listed before the first byte is copied, so that an interrupted copy is already known as a
    // work file.
    const os::PendingWorkFile listed(work);
    copyBytes(c.path(), work);
    try {
        c.moveFile(work, target, replace);
    } catch (...) {
        removeWithCompanions(work);
        throw;
    }
}

sqlite3 *Database::handle() const
{
    return m_connection ? m_connection->handle() : nullptr;
}

QString textLiteral(const QString &text)
{
    return detail::quoteText(text);
}

} // namespace db
