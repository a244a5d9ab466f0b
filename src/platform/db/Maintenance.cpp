#include "platform/db/Maintenance.h"

#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Password.h"
#include "platform/db/Salvage.h"
#include "platform/db/Statement.h"
#include "platform/db/WholeFile.h"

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

} // namespace

void compactDatabase(const QString &source, const QString &destination, const CompactOptions &options)
{
    const QString target = QFileInfo(destination).absoluteFilePath();
    if (QFileInfo::exists(target))
        raise(err::DatabaseExists, kSource, target);
    OpenOptions readOnly;
    readOnly.password = options.sourcePassword;
    readOnly.readOnly = true;
    const QString work = workName(target, QStringLiteral("kompakt"));
    {
        auto from = Connection::open(source, readOnly);
        // Without a new password the copy keeps the source's (none for a file
        // without one, whatever was given).
        writeCopy(*from, work, options.newPassword.value_or(from->password()));
    }
    try {
        moveIntoPlace(work, target, false);
    } catch (...) {
        removeWithCompanions(work);
        throw;
    }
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
