#include "platform/controls/Placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace controls {

namespace {

// The size the window shows at: its own, within what its layout lets it take.
QSize shownSize(const QWidget &window)
{
    QSize size = window.size().expandedTo(window.minimumSize());
    if (const QLayout *layout = window.layout()) {
        switch (layout->sizeConstraint()) {
        case QLayout::SetFixedSize:
            size = layout->totalSizeHint();
            break;
        case QLayout::SetNoConstraint:
        case QLayout::SetMaximumSize:
            break;
        default:
            size = size.expandedTo(layout->totalMinimumSize());
        }
    }
    return size.boundedTo(window.maximumSize());
}

// The window manager's frame round a window of the program in its normal state, as it framed one
// already; a title bar and a thin border until it has.
QMargins frameMargins(const QWidget &window)
{
    if (frameKnown(window))
        return window.windowHandle()->frameMargins();
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != &window && frameKnown(*other) &&
            !(other->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return other->windowHandle()->frameMargins();
    }
    const int border = window.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return {border, window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border};
}

QSize extent(const QMargins &margins)
{
    return {margins.left() + margins.right(), margins.top() + margins.bottom()};
}

// A window of the program's own in its normal state, framed by the window manager.
bool framedWindow(const QWidget &window)
{
    const Qt::WindowType type = window.windowType();
    return window.isWindow() && (type == Qt::Window || type == Qt::Dialog) &&
           !(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) &&
           frameKnown(window);
}

bool titleAboveScreen(const QWidget &window)
{
    const QScreen *screen = window.screen();
    return screen &&
           window.geometry().top() - window.windowHandle()->frameMargins().top() < screen->availableGeometry().top();
}

class OnScreenGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool resized = event->type() == QEvent::Resize;
        if ((!resized && event->type() != QEvent::Move) || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        // A window moved elsewhere is left where it went, but for a title bar above the screen,
        // where nobody can take hold of it (as a busy window manager may place a window).
        if (!framedWindow(*window) || (!resized && !titleAboveScreen(*window)))
            return false;
        // Moved once the resize is over, never in the middle of it.
        QMetaObject::invokeMethod(
            window,
            [window = QPointer<QWidget>(window)] {
                if (window && framedWindow(*window))
                    keepOnScreen(window);
            },
            Qt::QueuedConnection);
        return false;
    }
};

} // namespace

bool frameKnown(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    if (!window.isVisible() || !handle)
        return false;
    const QMargins frame = handle->frameMargins();
    return !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
}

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

QRect frameWithin(const QRect &frame, const QRect &area)
{
    QRect within = frame;
    within.moveRight(qMin(within.right(), area.right()));
    within.moveBottom(qMin(within.bottom(), area.bottom()));
    within.moveTopLeft(QPoint(qMax(within.left(), area.left()), qMax(within.top(), area.top())));
    return within;
}

void keepOnScreen(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    const QMargins frame = frameMargins(*window);
    const QPoint inside(frame.left(), frame.top());
    // A framed window is placed by its inner area and the frame the window manager told: the frame
    // the widget keeps of its own (its pos()) may still be the one read while it was being framed.
    const bool framed = frameKnown(*window);
    const QPoint corner = framed ? window->geometry().topLeft() - inside : window->pos();
    const QRect outer(corner, shownSize(*window) + extent(frame));
    const QScreen *screen = QGuiApplication::screenAt(outer.center());
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QPoint placed = frameWithin(outer, screen->availableGeometry()).topLeft();
    if (placed == corner)
        return;
    if (framed)
        window->setGeometry(QRect(placed + inside, window->size()));
    else
        window->move(placed);
}

void keepWindowsOnScreen()
{
    static QPointer<OnScreenGuard> guard; // gone with the application it watched
    if (guard || !qApp)
        return;
    guard = new OnScreenGuard(qApp);
    qApp->installEventFilter(guard);
}

} // namespace controls
