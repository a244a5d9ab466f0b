/*
 * Searches the open windows in the order the shell lists them, so the first match wins; without a
 * main window the fallback is null.
 */
#include "framework/DialogTarget.h"

#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"

#include <QWidget>

namespace framework {

QWidget *PickerOrActiveWindow()
{
    for (QWidget *window : shell::openWindows())
        if (shell::nameBeginsWith(window, {QStringLiteral("daj")}) && window->isVisible())
            return window;
    shell::mdiMenu *main = shell::mdiMenu::instance();
    return main ? main->activeChild() : nullptr;
}

} // namespace framework
