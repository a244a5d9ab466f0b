/*
 * Chooses, loads and opens a product's picture. choosePicture yields the path to store, and
 * loadPicture and openPicture both turn that path into a real file through pictureFile, so the two
 * agree on which file is meant. An empty stored path means no picture.
 */
#include "masterdata/ProductPicture.h"

#include "framework/LogoFile.h"
#include "platform/os/Desktop.h"
#include "platform/ui/Ui.h"
#include "registers/Attachments.h"
#include "shell/Settings.h"
#include "shell/SkipFailure.h"

#include <QImageReader>

namespace masterdata {

const char PictureCopyQuestion[] =
    "Załączony plik nie znajduje się we wspólnym folderze dokumentów programu. Chcesz przekopiować plik do "
    "wspólnego folderu i ustawić ścieżkę na przekopiowany plik?";

QString pictureFile(const QString &storedPath)
{
    return registers::attachmentFile(storedPath);
}

std::optional<QImage> loadPicture(const QString &storedPath)
{
    if (storedPath.isEmpty())
        return std::nullopt;
    QImageReader reader(pictureFile(storedPath));
    // The format is told from the file's content, so a picture with the wrong extension still
    // loads.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    // A missing file and an unreadable one end alike, as no picture.
    if (image.isNull())
        return std::nullopt;
    return image;
}

QString pictureLoadMessage(const QString &file)
{
    return QStringLiteral("Błąd wczytywania pliku grafiki. Sprawdź czy plik: ") + file +
           QStringLiteral(" istnieje oraz czy masz wymagane uprawnienia dostępu.");
}

std::optional<QString> choosePicture(QWidget *parent)
{
    const QString &folder = shell::settings().FolderDokumenty;
    ui::FileChoice choice;
    choice.title = QStringLiteral("Wskaż plik rysunku");
    // With no documents folder set, the dialog is given no starting folder.
    choice.folder = folder.isEmpty() ? QString() : shell::nativeFolder(folder);
    choice.filter = framework::pictureFileFilter();
    choice.mustExist = true;
    const std::optional<QString> chosen = ui::chooseOpenFile(parent, choice);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return registers::storedPathFor(parent, *chosen, QString::fromUtf8(PictureCopyQuestion));
}

void openPicture(const QString &storedPath)
{
    if (storedPath.isEmpty())
        return;
    // The path is resolved inside the lambda, so a failure there is skipped as well.
    shell::skipFailure([&] { os::desktop().openFile(pictureFile(storedPath)); });
}

} // namespace masterdata
