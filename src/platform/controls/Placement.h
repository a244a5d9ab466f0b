#pragma once
// Where a dialog appears: centred over its owner's window, or on the screen when it has none shown.
class QWidget;

namespace controls {

// Moves the window (at its present size) so it is centred over the owner's window. A maximised owner
// counts as its screen's work area, which it fills even before the window system has placed it.
void centreOver(QWidget *window, const QWidget *owner);

} // namespace controls
