#pragma once
// The style's standard pictures as toolbars show them. The style's own icon decodes every size it
// holds, up to 128 pixels, the moment it is made: nine of them cost a program's start more than its
// whole toolbar. The pictures the program's toolbars use are read here at the sizes a toolbar draws
// (16 pixels, 32 on a screen of doubled density), from the style's own files; under a desktop's icon
// theme, or for a picture without such a file, it is the style's icon.
#include <QIcon>
#include <QStyle>

namespace controls {

QIcon toolPicture(QStyle::StandardPixmap picture, const QWidget *widget);

} // namespace controls
