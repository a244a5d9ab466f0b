/*
 * Lets a window see key presses before its child widgets do: watchKeys installs the filter, and
 * keyPressIn must accept an event before enterWith casts it to a key event.
 */
#include "sales/KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>

namespace sales {

void watchKeys(QWidget *window)
{
    // An application-wide filter receives other windows' events too, hence the window test in
    // keyPressIn.
    qApp->installEventFilter(window);
}

bool keyPressIn(QObject *receiver, QEvent *event, const QWidget *window)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *widget = qobject_cast<const QWidget *>(receiver);
    return widget && widget->window() == window;
}

bool enterWith(QEvent *event, Qt::KeyboardModifier modifier)
{
    const auto *key = static_cast<QKeyEvent *>(event);
    // The keypad's Enter carries KeypadModifier, which is dropped; the rest must match exactly, so
    // Ctrl+Shift+Enter is not Ctrl+Enter.
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && held == modifier;
}

} // namespace sales
