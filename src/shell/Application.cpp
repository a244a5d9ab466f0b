#include "shell/Application.h"

#include <QMdiSubWindow>
#include <QMetaObject>
#include <QThread>
#include <QWidget>

namespace shell {

namespace {

// The window the user knows the widget by: the child of the main window's area that holds it, or
// the window of its own it stands in.
const QWidget *windowOf(const QWidget *widget)
{
    for (const QWidget *each = widget; each; each = each->parentWidget())
        if (each->isWindow() || qobject_cast<const QMdiSubWindow *>(each->parentWidget()))
            return each;
    return widget;
}

QString nameOf(const QObject *object)
{
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const ErrInfo error = currentError();
        const QString place = eventPlace(receiver);
        if (QThread::currentThread() == thread())
            reportFailure(error, place);
        else // the reporter's box belongs to the windows' thread
            QMetaObject::invokeMethod(
                this, [this, error, place] { reportFailure(error, place); }, Qt::QueuedConnection);
        // Dealt with: nothing further acts on an event whose handler broke off.
        return true;
    }
}

void Application::reportFailure(const ErrInfo &error, const QString &place)
{
    ErrorReport(error, place);
}

QString eventPlace(const QObject *receiver)
{
    if (!receiver)
        return {};
    for (const QObject *each = receiver; each; each = each->parent()) {
        if (const auto *widget = qobject_cast<const QWidget *>(each)) {
            const QWidget *window = windowOf(widget);
            const QString caption = window->windowTitle().isEmpty() ? nameOf(window) : window->windowTitle();
            return window == receiver ? caption : caption + QLatin1Char(':') + nameOf(receiver);
        }
    }
    return nameOf(receiver);
}

} // namespace shell
