#include "platform/db/Maintenance.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Password.h"
#include "platform/db/Salvage.h"
#include "platform/db/Statement.h"
#include "platform/db/WholeFile.h"
#include "platform/os/WorkFiles.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace db {

using namespace detail;

namespace {

const QString &kSource = kSourceEngine;

bool isSound(Connection &connection)
{
    try {
        Statement check = prepareRaw(connection.handle(), QStringLiteral("PRAGMA integrity_check"), kSource);
        QStringList findings;
        while (sqlite3_step(check.get()) == SQLITE_ROW)
            findings << check.column(0).toString();
        return findings == QStringList{QStringLiteral("ok")};
    } catch (const DbError &) {
        return false;
    }
}

QString damagedName(const QString &file)
{
    const QFileInfo info(file);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(" uszkodzona.") + info.suffix());
}

// The damaged file, with whatever its log still holds, is kept under the other
// name; its log must never meet the rebuilt file that takes its name.
void keepDamaged(const QString &file, const QString &damaged)
{
    const QString wal = QStringLiteral("-wal");
    keepAs(file, damaged);
    removeWithCompanions(damaged + wal); // the previous damaged copy's
    if (QFileInfo::exists(file + wal))
        keepAs(file + wal, damaged + wal);
    ::unlink(QFile::encodeName(file + wal).constData());
    ::unlink(QFile::encodeName(file + QStringLiteral("-shm")).constData());
}

OpenOptions readOnlyOpen(const QString &password)
{
    OpenOptions options;
    options.password = password;
    options.readOnly = true;
    return options;
}

// The connection behind an open handle that reads a settled state: a copy
// taken inside a transaction would carry what it has not committed.
Connection &usable(Database &database)
{
    if (!database.isOpen())
        raise(err::ObjectClosed, kSourceDatabase);
    Connection &connection = *database.connection();
    if (connection.level() > 0)
        raise(err::InvalidOperation, kSource);
    return connection;
}

} // namespace

void compactDatabase(const QString &source, const QString &destination, const CompactOptions &options)
{
    if (QFileInfo::exists(destination))
        raise(err::DatabaseExists, kSource, QFileInfo(destination).absoluteFilePath());
    Database from(Connection::open(source, readOnlyOpen(options.sourcePassword)));
    compactDatabase(from, destination, options);
}

void compactDatabase(Database &source, const QString &destination, const CompactOptions &options)
{
    Connection &from = usable(source);
    const QString target = QFileInfo(destination).absoluteFilePath();
    if (QFileInfo::exists(target))
        raise(err::DatabaseExists, kSource, target);
    const QString work = workName(target, QStringLiteral("kompakt"));
    const os::PendingWorkFile listed(work);
    // Without a new password the copy keeps the source's (none for a file
    // without one, whatever was given).
    writeCopy(from, work, options.newPassword.value_or(from.password()));
    try {
        moveIntoPlace(work, target, false);
    } catch (...) {
        removeWithCompanions(work);
        throw;
    }
}

void copyDatabase(Database &source, const QString &destination)
{
    Connection &from = usable(source);
    const QString target = QFileInfo(destination).absoluteFilePath();
    std::optional<ExclusiveHold> held;
    if (QFileInfo::exists(target)) {
        if (QFileInfo(target).canonicalFilePath() == QFileInfo(from.path()).canonicalFilePath())
            raise(err::FileInUse, kSource, target);
        held.emplace(target);
    }
    const QString work = workName(target, QStringLiteral("zapis"));
    const os::PendingWorkFile listed(work);
    if (from.exclusive() && !from.readOnly()) {
        // Nobody else reads or writes it: the file itself, with its log folded
        // in, is the database as it stands.
        foldLog(from);
        copyBytes(from.path(), work);
    } else {
        backupInto(from, work);
    }
    try {
        // A log left beside the file it replaces must never be read into the
        // copy.
        if (held)
            removeCompanions(target);
        moveIntoPlace(work, target, true);
    } catch (...) {
        removeWithCompanions(work);
        throw;
    }
}

void copyDatabase(const QString &source, const QString &password, const QString &destination)
{
    // A file nobody else has open is held for the moment of the copy and its
    // bytes are copied; one in use elsewhere is read page by page in one
    // read, which lets the others go on.
    std::shared_ptr<Connection> from;
    try {
        OpenOptions exclusive;
        exclusive.password = password;
        exclusive.exclusive = true;
        from = Connection::open(source, exclusive);
    } catch (const DbError &error) {
        if (error.number() != err::FileInUse && error.number() != err::FileAccessDenied)
            throw;
        from = Connection::open(source, readOnlyOpen(password));
    }
    Database held(from);
    copyDatabase(held, destination);
}

QString repairDatabase(const QString &path, const QString &password)
{
    OpenOptions exclusive;
    exclusive.password = password;
    exclusive.exclusive = true;
    auto connection = Connection::open(path, exclusive);
    if (isSound(*connection)) {
        rewrite(*connection, connection->password());
        return {};
    }
    const QString file = connection->path();
    const QString rebuilt = workName(file, QStringLiteral("naprawa"));
    removeWithCompanions(rebuilt);
    try {
        salvage(*connection, rebuilt);
        QFile::setPermissions(rebuilt, QFile::permissions(file));
        connection->close();
        const QString damaged = damagedName(file);
        keepDamaged(file, damaged);
        moveIntoPlace(rebuilt, file, true);
        return damaged;
    } catch (...) {
        removeWithCompanions(rebuilt);
        throw;
    }
}

} // namespace db
