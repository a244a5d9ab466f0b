#include "platform/controls/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace controls {

void centreOver(QWidget *window, const QWidget *owner)
{
    QRect area;
    if (owner && owner->window()->isVisible()) {
        const QWidget *top = owner->window();
        area = top->isMaximized() && top->screen() ? top->screen()->availableGeometry() : top->frameGeometry();
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isValid())
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

} // namespace controls
