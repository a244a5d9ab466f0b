#pragma once
// The editor and the line dialog see every key before their controls do, as their keyboard
// commands work from any field: a window installs itself through watchKeys and asks here whether
// an event is a press of Enter with exactly the given modifier held.
#include <QEvent>
#include <QWidget>

namespace sales {

// Key events of every control of the window reach its eventFilter first.
void watchKeys(QWidget *window);
// The event is a key press meant for a control of the window (or the window itself).
bool keyPressIn(QObject *receiver, QEvent *event, const QWidget *window);
// Enter (either key) with only that modifier held (the keypad's own flag aside).
bool enterWith(QEvent *event, Qt::KeyboardModifier modifier);

} // namespace sales
