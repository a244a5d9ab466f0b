#pragma once
// One line of text asked of the user in the program's own small window, placed where the caller
// wants it.
#include <QString>
#include <QtGlobal>

namespace framework {

// The typed text, or "" when cancelled (an emptied box gives "" as well). left and top place the
// window on the screen, in twips.
QString InputBoxShow(const QString &prompt, const QString &title, const QString &defaultText, qint32 left, qint32 top);

} // namespace framework
