/*
 * Builds a toolbar icon from the 16 and 32 pixel files of Qt's common style, and falls back to the
 * style's standard icon where those files can't serve. The table maps a picture to its file stem,
 * and the 16 pixel file decides whether the short way is taken.
 */
#include "platform/controls/ToolPictures.h"

#include <QFile>
#include <QHash>
#include <QWidget>

namespace controls {

namespace {

// The file each picture is drawn from, as the common style names them ("<stem>-<size>.png").
const QHash<int, QString> &pictureFiles()
{
    // Built at the first call and kept. A picture missing here still gets the style's icon, as
    // does one whose stem matches no file.
    static const QHash<int, QString> files = {
        {QStyle::SP_FileDialogDetailedView, "viewdetailed"},
        {QStyle::SP_FileDialogListView, "viewlist"},
        {QStyle::SP_FileDialogContentsView, "filecontents"},
        {QStyle::SP_FileDialogInfoView, "fileinfo"},
        {QStyle::SP_FileDialogNewFolder, "newdirectory"},
        {QStyle::SP_DirHomeIcon, "dirclosed"},
        {QStyle::SP_DriveHDIcon, "harddrive"},
        {QStyle::SP_DriveFDIcon, "floppy"},
        {QStyle::SP_ComputerIcon, "computer"},
        {QStyle::SP_FileIcon, "file"},
        {QStyle::SP_MediaSkipBackward, "media-skip-backward"},
        {QStyle::SP_MediaSeekBackward, "media-seek-backward"},
        {QStyle::SP_MediaSeekForward, "media-seek-forward"},
        {QStyle::SP_MediaSkipForward, "media-skip-forward"},
    };
    return files;
}

QString pictureFile(const QString &stem, int size)
{
    return QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(stem).arg(size);
}

} // namespace

QIcon toolPicture(QStyle::StandardPixmap picture, const QWidget *widget)
{
    // Without a widget there is no style to ask: the files still serve, but the fallback is then
    // an empty icon.
    QStyle *style = widget ? widget->style() : nullptr;
    const auto stem = pictureFiles().constFind(picture);
    // Under a desktop's icon theme the style shows the theme's pictures, which load as drawn.
    if (!QIcon::themeName().isEmpty() || stem == pictureFiles().cend() || !QFile::exists(pictureFile(*stem, 16)))
        return style ? style->standardIcon(picture, nullptr, widget) : QIcon();
    QIcon icon;
    // The 16 pixel file is known to exist by now; the 32 pixel one may be absent and is then left
    // out.
    for (const int size : {16, 32})
        if (QFile::exists(pictureFile(*stem, size)))
            icon.addFile(pictureFile(*stem, size), QSize(size, size));
    return icon;
}

} // namespace controls
