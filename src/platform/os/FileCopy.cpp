/*
 * Copies files under two policies and opens regular files for reading. keepAs builds the result
 * under a hidden work name and renames it over the target; copyToFreeName creates a new name,
 * counting upwards while names are taken, and removes a copy that failed midway. Both use one
 * chunked loop, which expects source and target already open.
 */
#include "platform/os/FileCopy.h"
#include "platform/os/WorkFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

namespace {

constexpr int MaxAttempts = 10000;
constexpr qint64 ChunkBytes = 1 << 20;

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Copies what is left of source into target; false on a read or write failure.
bool copyContents(QFile &source, QFile &target, QString *error)
{
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(ChunkBytes);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
            setError(error, source.errorString());
            return false;
        }
        if (target.write(chunk) != chunk.size()) {
            setError(error, target.errorString());
            return false;
        }
    }
    // QFile buffers writes, so a full disk may show up only here.
    if (!target.flush()) {
        setError(error, target.errorString());
        return false;
    }
    return true;
}

} // namespace

bool keepAs(const QString &file, const QString &name)
{
    const QFileInfo target(name);
    // For "umowa.pdf" the work name is ".umowa.pdf.kopia~", in the target's own folder so that the
    // final rename stays within one directory.
    const QString work = target.dir().filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".kopia~"));
    const PendingWorkFile listed(work);
    const QByteArray workName = QFile::encodeName(work);
    // A work file left by an interrupted run would make both link and NewOnly fail.
    QFile::remove(work);
    // A hard link copies nothing but shares its data with the original, so a later write in place
    // shows under both names. Where linking fails, for instance across file systems, the bytes are
    // copied.
    if (::link(QFile::encodeName(file).constData(), workName.constData()) != 0) {
        QFile input(file);
        QFile output(work);
        const bool copied = input.open(QIODevice::ReadOnly) && output.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
                            copyContents(input, output, nullptr);
        output.close();
        if (!copied) {
            QFile::remove(work);
            return false;
        }
    }
    // The rename puts the finished file in place in one step, so a reader of name finds the old
    // content or the whole new one.
    if (std::rename(workName.constData(), QFile::encodeName(name).constData()) != 0) {
        QFile::remove(work);
        return false;
    }
    return true;
}

bool openRegularFile(QFile &file, const QString &path)
{
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here. The type is then
    // checked on the descriptor, so it belongs to the very file that will be read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

QString numberedName(const QString &fileName, int number)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QLatin1Char('_') + QString::number(number);
    // "umowa.pdf" with 2 gives "umowa_2.pdf"; without a dot, or with only a leading one, the
    // number goes last: ".profil" becomes ".profil_2".
    return dot <= 0 ? fileName + suffix : fileName.left(dot) + suffix + fileName.mid(dot);
}

std::optional<QString> copyToFreeName(const QString &source, const QString &folder, const QString &fileName,
                                      QString *error)
{
    QFile input(source);
    if (!QFileInfo(source).isFile()) {
        setError(error, QStringLiteral("Nie znaleziono pliku ") + QDir::toNativeSeparators(source));
        return std::nullopt;
    }
    if (!input.open(QIODevice::ReadOnly)) {
        setError(error, input.errorString());
        return std::nullopt;
    }
    const QDir target(folder);
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        const QString name = attempt == 0 ? fileName : numberedName(fileName, attempt);
        QFile output(target.filePath(name));
        // NewOnly refuses an existing name at the moment of creation, so no other writer's file is
        // ever truncated.
        if (!output.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // exists() follows links and reports a dangling one as missing, though creation
            // refuses its name; isSymLink catches that case.
            if (QFileInfo::exists(output.fileName()) || QFileInfo(output.fileName()).isSymLink())
                continue;
            setError(error, output.errorString());
            return std::nullopt;
        }
        if (!copyContents(input, output, error)) {
            output.remove();
            return std::nullopt;
        }
        return name;
    }
    setError(error, QStringLiteral("Brak wolnej nazwy pliku w folderze ") + QDir::toNativeSeparators(folder));
    return std::nullopt;
}

} // namespace os
