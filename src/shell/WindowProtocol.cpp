/*
 * Finds the program's open windows and passes calls to those that implement RegisterWindow.
 * openWindows gathers them anew on each use, and findWindow, callEach and FormVisibleByName work
 * on that list. A WindowFilter picks windows by name or Tag, callEach makes the calls, and
 * broadcast wraps each call so that one failure does not stop the rest.
 */
#include "shell/WindowProtocol.h"
#include "shell/SkipFailure.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace shell {

namespace {

const char TagProperty[] = "Tag";

QMdiArea *frameArea(QWidget *window)
{
    auto *frame = qobject_cast<QMainWindow *>(window);
    // Only a main window with an MDI area at its centre counts as the frame; another QMainWindow
    // is listed as a window of its own.
    return frame ? qobject_cast<QMdiArea *>(frame->centralWidget()) : nullptr;
}

bool programWindow(const QWidget *window)
{
    return window && !window->objectName().isEmpty() && !qobject_cast<const QMenu *>(window);
}

} // namespace

QString windowName(const QWidget *window)
{
    return window ? window->objectName() : QString();
}

QString windowTag(const QWidget *window)
{
    // A window never given a Tag reads as empty text, so tagsIn takes it only when its list holds
    // an empty string.
    return window ? window->property(TagProperty).toString() : QString();
}

void setWindowTag(QWidget *window, const QString &tag)
{
    window->setProperty(TagProperty, tag);
}

bool nameBeginsWith(const QWidget *window, const QStringList &prefixes)
{
    const QString name = windowName(window);
    for (const QString &prefix : prefixes)
        if (name.startsWith(prefix))
            return true;
    return false;
}

QList<QWidget *> openWindows()
{
    QList<QWidget *> children;
    QList<QWidget *> ownWindows;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (QMdiArea *area = frameArea(top)) {
            for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder))
                if (programWindow(sub->widget()))
                    children.append(sub->widget());
        } else if (programWindow(top)) {
            ownWindows.append(top);
        }
    }
    return children + ownWindows;
}

QWidget *findWindow(const QString &name)
{
    for (QWidget *window : openWindows())
        if (window->objectName() == name)
            return window;
    return nullptr;
}

void callEach(const WindowFilter &filter, const MemberCall &call)
{
    // The list is fixed before the first call, since a call may open or destroy windows: new ones
    // are not called, and the QPointer of a destroyed one turns null, which the cast below passes
    // over.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : openWindows())
        if (filter(window))
            windows.append(window);
    for (const QPointer<QWidget> &window : windows)
        if (auto *member = dynamic_cast<RegisterWindow *>(window.data()))
            call(*member);
}

void broadcast(const WindowFilter &filter, const MemberCall &call)
{
    callEach(filter, [&call](RegisterWindow &window) {
        // The window reports its own failures; the others still get the call.
        shell::skipFailure([&] { call(window); });
    });
}

WindowFilter namePrefixes(const QStringList &prefixes)
{
    // The list is captured by value because the filter may outlive the caller's argument.
    return [prefixes](const QWidget *window) { return nameBeginsWith(window, prefixes); };
}

WindowFilter namesIn(const QStringList &names)
{
    return [names](const QWidget *window) { return names.contains(windowName(window)); };
}

WindowFilter tagsIn(const QStringList &tags)
{
    return [tags](const QWidget *window) { return tags.contains(windowTag(window)); };
}

void FormVisibleByName(const QString &part, bool visible)
{
    for (QWidget *window : openWindows()) {
        if (!window->objectName().contains(part))
            continue;
        // A window inside the frame is shown and hidden with its subwindow.
        auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        (sub ? static_cast<QWidget *>(sub) : window)->setVisible(visible);
    }
}

} // namespace shell
