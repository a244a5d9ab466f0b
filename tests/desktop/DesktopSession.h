#pragma once
// A desktop of the test's own: a virtual X display (1366 x 768, the smallest screen the program is
// made for) with the openbox window manager, started before the Qt application and ended with it,
// and what the window manager says of a window.
#include <QSize>
#include <QStringList>

#include <functional>

class QWidget;

namespace desktop {

// Processes events until the condition holds; false when it did not within the seconds given (a
// bound for a stuck desktop, never a guessed time).
bool waitUntil(const std::function<bool()> &condition, int seconds = 30);

// Activates the top-level window as a user does from a task bar (a window a program merely shows is
// not given the keyboard by the window manager unless the user was working in it), and waits until
// it is the active window; false when it did not become so.
bool activate(QWidget *window);

// The actions the window manager offers for the top-level window ("_NET_WM_ACTION_RESIZE"...), as it
// has set them since the window was mapped; empty until then.
QStringList allowedActions(const QWidget *window);

// The least and the greatest size the window asks of the window manager (invalid where it asks none).
struct SizeHints {
    QSize minimum;
    QSize maximum;
};
SizeHints sizeHints(const QWidget *window);

// Whether the window asks the window manager for a maximise button or function (the Motif hints a
// window manager reads for its buttons); true when it asks for neither set of hints (all of them).
bool asksForMaximise(const QWidget *window);

} // namespace desktop
