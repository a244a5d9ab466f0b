// The toolbars' pictures read at the sizes a toolbar draws look as the style's own icons do.
#include "platform/controls/ToolPictures.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QImage drawn(const QIcon &icon, int size)
{
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(ToolPictures, EveryToolbarPictureIsTheStylesOwnAtTheToolbarsSize)
{
    QWidget owner;
    // Every picture the program's toolbars show, and one the style draws itself.
    for (const QStyle::StandardPixmap picture :
         {QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogListView, QStyle::SP_FileDialogContentsView,
          QStyle::SP_FileDialogInfoView, QStyle::SP_FileDialogNewFolder, QStyle::SP_DirHomeIcon, QStyle::SP_DriveHDIcon,
          QStyle::SP_DriveFDIcon, QStyle::SP_ComputerIcon, QStyle::SP_FileIcon, QStyle::SP_MediaSkipBackward,
          QStyle::SP_MediaSeekBackward, QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward,
          QStyle::SP_TitleBarNormalButton}) {
        const QImage own = drawn(owner.style()->standardIcon(picture, nullptr, &owner), 16);
        const QIcon read = controls::toolPicture(picture, &owner);
        ASSERT_FALSE(own.isNull()) << picture;
        EXPECT_EQ(drawn(read, 16), own) << "picture " << picture;
        // Drawn in a disabled button as the style would draw it too.
        EXPECT_EQ(read.pixmap(16, 16, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32),
                  owner.style()
                      ->standardIcon(picture, nullptr, &owner)
                      .pixmap(16, 16, QIcon::Disabled)
                      .toImage()
                      .convertToFormat(QImage::Format_ARGB32))
            << "picture " << picture;
    }
}

} // namespace
