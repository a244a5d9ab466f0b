#include "framework/LogoFile.h"

#include "platform/db/Database.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <exception>

namespace framework {

namespace {

void reportFileError(const QString &procedure, const QString &description)
{
    shell::ErrorReport(shell::programError(shell::progerr::FileAccess, description), procedure);
}

// The logo file of the last call; a new one replaces it, and the end of the program removes it.
class LastLogo {
public:
    ~LastLogo() { forget(); }
    void replace(const QString &path)
    {
        forget();
        m_path = path;
    }

private:
    void forget()
    {
        if (!m_path.isEmpty())
            QFile::remove(m_path);
        m_path.clear();
    }
    QString m_path;
};

LastLogo &lastLogo()
{
    static LastLogo last;
    return last;
}

// A new file that no one else can have made or read (its name is unique and it is created
// exclusively, owner-only), holding the bytes; "" when it cannot be written.
QString writePrivateFile(const QByteArray &bytes)
{
    QTemporaryFile file(shell::workFolder() + QStringLiteral("/~logo-XXXXXX.tmp"));
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.remove();
        return {};
    }
    file.close();
    return QFileInfo(file.fileName()).absoluteFilePath();
}

} // namespace

bool CreateFolderAll(const QString &path)
{
    // A path that names no root here (a drive letter of another system) has no existing folder
    // to start from; it would otherwise be made below whatever the current folder is.
    const QString target = QDir::cleanPath(shell::nativeFolder(path));
    if (target.isEmpty() || QDir::isRelativePath(target))
        return false;
    QStringList missing;
    for (QString folder = target; !QFileInfo(folder).isDir();) {
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).path();
        if (parent.isEmpty() || parent == folder)
            return false;
        folder = parent;
    }
    for (const QString &folder : missing) {
        if (!QDir().mkdir(folder)) {
            reportFileError(QStringLiteral("CreateFolderAll"), QStringLiteral("Nie można utworzyć folderu: ") + folder);
            return false;
        }
    }
    return QFileInfo(target).isDir();
}

void LogoRead(db::Database &database, QString &fileName)
{
    QByteArray stored;
    try {
        db::Recordset rows =
            database.openRecordset(QStringLiteral("SELECT logo FROM dbfir"), db::RecordsetType::Snapshot);
        if (rows.eof())
            return;
        stored = rows.value(0).toByteArray();
        rows.close();
    } catch (const std::exception &) {
        fileName.clear();
        shell::ErrorReport(QStringLiteral("LogoRead"));
        return;
    }
    // The writer pads the picture with one byte more than it has.
    const qsizetype size = stored.size() - 1;
    if (size <= 0)
        return;
    const QString written = writePrivateFile(stored.left(size));
    if (written.isEmpty()) {
        fileName.clear();
        reportFileError(QStringLiteral("LogoRead"),
                        QStringLiteral("Nie można zapisać pliku logo w folderze: ") + shell::workFolder());
        return;
    }
    lastLogo().replace(written);
    fileName = written;
}

QString pictureFileFilter()
{
    return QStringLiteral("Pliki grafiki (*.png;*.bmp;*.ico;*.wmf;*.jpg;*.jpeg;*.gif)|"
                          "*.png;*.bmp;*.ico;*.wmf;*.jpg;*.jpeg;*.gif|Wszystkie pliki (*.*)|*.*");
}

} // namespace framework
