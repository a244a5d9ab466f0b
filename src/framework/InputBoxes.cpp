/*
 * Converts the caller's twips to pixels for the platform's input box and turns its missing result
 * into a null QString.
 */
#include "framework/InputBoxes.h"

#include "platform/ui/Ui.h"
#include "shell/Twips.h"

#include <QPoint>

namespace framework {

QString InputBoxShow(const QString &prompt, const QString &title, const QString &defaultText, qint32 left, qint32 top)
{
    const QPoint place(shell::twipsToPixels(left), shell::twipsToPixels(top));
    return ui::inputBox(nullptr, prompt, title, defaultText, place).value_or(QString());
}

} // namespace framework
