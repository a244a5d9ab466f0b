#include "platform/os/WorkFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace os {

namespace {

QMutex listLock;
QString listFolder;
int entries = 0;
QSet<QString> ownEntries; // names of the entries this process listed and has not yet done with

// Only a work file's name is ever removed from a list: a hidden name with a purpose after the
// file's own name ("<dir>/.Kopia A.mdb.zapis~"), whatever else a damaged entry may say.
bool isWorkFile(const QString &path)
{
    static const QRegularExpression workName(QStringLiteral("^\\..+\\.[a-z]+~$"));
    const QFileInfo info(path);
    return info.isAbsolute() && workName.match(info.fileName()).hasMatch();
}

void removeWithCompanions(const QString &path)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

// The process that listed an entry, from the entry's name ("<pid>-<n>"); 0 when unreadable.
pid_t listedBy(const QString &entryName)
{
    bool ok = false;
    const qint64 pid = entryName.section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
    return ok && pid > 0 ? pid_t(pid) : 0;
}

// A process of the program still writing the entry's work file. An entry under this process's own
// number that it did not list was left by an earlier process of that number.
bool stillWriting(const QFileInfo &entry)
{
    const pid_t pid = listedBy(entry.fileName());
    if (pid == ::getpid())
        return ownEntries.contains(entry.fileName());
    return pid != 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

void removeAbandoned(const QDir &folder)
{
    const QFileInfoList listed = folder.entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &entry : listed) {
        if (stillWriting(entry))
            continue;
        QFile file(entry.filePath());
        if (file.open(QIODevice::ReadOnly)) {
            const QString work = QString::fromUtf8(file.readAll());
            if (isWorkFile(work))
                removeWithCompanions(work);
        }
        file.close();
        QFile::remove(entry.filePath());
    }
}

} // namespace

void useWorkFileList(const QString &folder)
{
    const QMutexLocker locked(&listLock);
    listFolder.clear();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    removeAbandoned(QDir(folder));
    listFolder = folder;
}

PendingWorkFile::PendingWorkFile(const QString &path)
{
    const QMutexLocker locked(&listLock);
    if (listFolder.isEmpty())
        return;
    const QString entry = QDir(listFolder).filePath(QStringLiteral("%1-%2").arg(::getpid()).arg(++entries));
    QSaveFile file(entry);
    if (file.open(QIODevice::WriteOnly) && file.write(QFileInfo(path).absoluteFilePath().toUtf8()) >= 0 &&
        file.commit()) {
        m_entry = entry;
        ownEntries.insert(QFileInfo(entry).fileName());
    }
}

PendingWorkFile::~PendingWorkFile()
{
    if (m_entry.isEmpty())
        return;
    const QMutexLocker locked(&listLock);
    QFile::remove(m_entry);
    ownEntries.remove(QFileInfo(m_entry).fileName());
}

} // namespace os
