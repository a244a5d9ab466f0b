/*
 * Carries out the file system steps of replacing a database file whole, through direct system
 * calls whose errno values become the engine's error numbers. New content is gathered under a work
 * name in the target's own folder, and moveIntoPlace then syncs it, renames it and syncs the
 * folder, in that order. copyBytes fills such a file, while linkAs and keepAs give existing
 * content a second name by the same work-name-then-rename path. A failed step raises or returns
 * false.
 */
#include "platform/db/WholeFile.h"

#include "platform/db/ErrorMap.h"
#include "platform/os/WorkFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db::detail {

namespace {

const QString &kSource = kSourceEngine;
const char *const kCompanions[] = {"-wal", "-shm", "-journal"};

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// Only the number says what failed in the disk errors; the path goes along for an existing target
// and for refused access.
[[noreturn]] void raiseErrno(int error, const QString &path)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        raise(err::DiskFull, kSource);
    case EEXIST:
        raise(err::DatabaseExists, kSource, path);
    case EACCES:
    case EPERM:
    case EROFS:
        raise(err::FileAccessDenied, kSource, path);
    default:
        raise(err::DiskIoError, kSource);
    }
}

// Takes over the descriptor: it is closed whether the sync succeeds or raises.
void syncDescriptor(int fd, const QString &path)
{
    if (::fsync(fd) != 0) {
        // Kept before close, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        raiseErrno(error, path);
    }
    ::close(fd);
}

void syncFolderOf(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    // Done as far as the system lets us: the rename stands all the same.
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool renameWithoutReplacing(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Only these two mean that the flag is unsupported. Any other failure, such as EEXIST, is
    // final, and its errno is left for the caller to raise.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a link cannot replace either.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

} // namespace

QString workName(const QString &file, const QString &tag)
{
    // In the same folder, so that the later rename stays within one file system. For "/data/a.db"
    // and the tag "kopia" this gives "/data/.a.db.kopia~".
    const QFileInfo info(file);
    return info.absoluteDir().filePath(QStringLiteral(".%1.%2~").arg(info.fileName(), tag));
}

void createEmpty(const QString &path, const QString &likeFile)
{
    removeWithCompanions(path);
    struct stat like = {};
    // The mask keeps the permission bits alone: a mode of 0100640 becomes 0640. Without a file to
    // take after, 0644 is used.
    const mode_t mode = ::stat(native(likeFile).constData(), &like) == 0 ? (like.st_mode & 0777) : 0644;
    // O_EXCL fails if something took the name since the removal above. The file stays private to
    // its owner until fchmod, which, unlike the mode given here, is not narrowed by the umask.
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        raiseErrno(errno, path);
    // The new file takes the old one's place, so it takes its permissions too.
    ::fchmod(fd, mode);
    ::close(fd);
}

void removeWithCompanions(const QString &path)
{
    ::unlink(native(path).constData());
    removeCompanions(path);
}

void removeCompanions(const QString &path)
{
    const QByteArray name = native(path);
    for (const char *suffix : kCompanions)
        ::unlink((name + suffix).constData());
}

void syncFile(const QString &path)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        raiseErrno(errno, path);
    syncDescriptor(fd, path);
}

void moveIntoPlace(const QString &from, const QString &to, bool replace, bool durable)
{
    // The content must reach the disk before the name does, else a power cut could leave the new
    // name on incomplete data.
    if (durable)
        syncFile(from);
    const QByteArray source = native(from), target = native(to);
    const bool moved =
        replace ? ::rename(source.constData(), target.constData()) == 0 : renameWithoutReplacing(source, target);
    if (!moved)
        raiseErrno(errno, to);
    if (durable)
        syncFolderOf(to);
}

void copyBytes(const QString &file, const QString &path)
{
    createEmpty(path, file);
    const int in = ::open(native(file).constData(), O_RDONLY | O_CLOEXEC);
    // Not tried when the first open failed, so errno still tells of that one.
    const int out = in < 0 ? -1 : ::open(native(path).constData(), O_WRONLY | O_CLOEXEC);
    int error = in < 0 || out < 0 ? errno : 0;
    // The kernel copies without the bytes passing through here; where it
    // cannot (another file system of old), they are read and written.
    bool kernel = true;
    char buffer[1 << 16];
    while (error == 0) {
        // At most 1 GiB a call, so a larger file takes several rounds. The null offsets make both
        // descriptors advance, and a fallback goes on from where the kernel stopped.
        ssize_t moved = kernel ? ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0) : -1;
        if (moved < 0 && kernel && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
            kernel = false;
            continue;
        }
        if (!kernel) {
            moved = ::read(in, buffer, sizeof buffer);
            // A write may take less than asked: of 65536 bytes read, 40000 may go first and the
            // other 25536 in the next step.
            for (ssize_t written = 0; moved > 0 && written < moved;) {
                const ssize_t step = ::write(out, buffer + written, size_t(moved - written));
                if (step < 0) {
                    moved = -1;
                    break;
                }
                written += step;
            }
        }
        if (moved < 0)
            error = errno;
        else if (moved == 0)
            break;
    }
    if (in >= 0)
        ::close(in);
    // Closing can report a write that failed late; an earlier error keeps precedence.
    if (out >= 0 && ::close(out) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(native(path).constData());
        raiseErrno(error, path);
    }
}

bool linkAs(const QString &file, const QString &name)
{
    const QString work = workName(name, QStringLiteral("kopia"));
    const os::PendingWorkFile listed(work);
    removeWithCompanions(work);
    // A link cannot replace an existing name, so it is made under the work name and then renamed
    // over the target.
    if (::link(native(file).constData(), native(work).constData()) != 0)
        return false;
    try {
        moveIntoPlace(work, name, true, false);
    } catch (...) {
        QFile::remove(work);
        throw;
    }
    return true;
}

void keepAs(const QString &file, const QString &name)
{
    const QString work = workName(name, QStringLiteral("kopia"));
    const os::PendingWorkFile listed(work);
    removeWithCompanions(work);
    // The link shares its bytes with the file, so it keeps the present content only as long as the
    // file is later replaced by a rename and not written in place.
    if (::link(native(file).constData(), native(work).constData()) != 0) {
        if (!QFile::copy(file, work)) {
            QFile::remove(work);
            raise(err::FileAccessDenied, kSource, name);
        }
    }
    try {
        moveIntoPlace(work, name, true);
    } catch (...) {
        QFile::remove(work);
        throw;
    }
}

} // namespace db::detail
