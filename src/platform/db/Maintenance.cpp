#include "platform/db/Maintenance.h"

#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Password.h"
#include "platform/db/Salvage.h"
#include "platform/db/Statement.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace db {

using namespace detail;

namespace {

const QString &kSource = kSourceEngine;
const QStringList kCompanions = {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};

void removeWithCompanions(const QString &path)
{
    QFile::remove(path);
    for (const QString &suffix : kCompanions)
        QFile::remove(path + suffix);
}

// A file's write-ahead log must never meet another file under its name.
void moveWithCompanions(const QString &from, const QString &to)
{
    removeWithCompanions(to);
    if (!QFile::rename(from, to))
        raise(err::FileAccessDenied, kSource, from);
    for (const QString &suffix : kCompanions)
        if (QFile::exists(from + suffix))
            QFile::rename(from + suffix, to + suffix);
}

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

} // namespace

void compactDatabase(const QString &source, const QString &destination, const CompactOptions &options)
{
    const QString target = QFileInfo(destination).absoluteFilePath();
    if (QFileInfo::exists(target))
        raise(err::DatabaseExists, kSource, target);
    OpenOptions readOnly;
    readOnly.password = options.sourcePassword;
    readOnly.readOnly = true;
    QString password;
    try {
        {
            auto from = Connection::open(source, readOnly);
            password = from->password(); // empty for a file without one, whatever was given
            // The copy takes the source's cipher and key.
            Statement vacuum = prepareRaw(from->handle(), QStringLiteral("VACUUM INTO ?1"), kSource);
            vacuum.bind(1, target);
            if (const int rc = sqlite3_step(vacuum.get()); rc != SQLITE_DONE)
                raiseSqlite(from->handle(), rc, kSource);
        }
        if (options.newPassword && *options.newPassword != password) {
            OpenOptions exclusive;
            exclusive.password = password;
            exclusive.exclusive = true;
            auto to = Connection::open(target, exclusive);
            changePassword(*to, password, *options.newPassword);
        }
    } catch (...) {
        removeWithCompanions(target);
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
        execRaw(connection->handle(), QStringLiteral("VACUUM"), kSource);
        return {};
    }
    const QString file = connection->path();
    const QString rebuilt = file + QStringLiteral(".naprawa");
    removeWithCompanions(rebuilt);
    try {
        salvage(*connection, rebuilt);
    } catch (...) {
        removeWithCompanions(rebuilt);
        throw;
    }
    connection->close();
    const QString damaged = damagedName(file);
    moveWithCompanions(file, damaged);
    moveWithCompanions(rebuilt, file);
    return damaged;
}

} // namespace db
