#pragma once
// Where a window appears: centred over its owner's window, or on the screen when it has none shown;
// and never past the edges of the screen's work area.
#include <QRect>
#include <QSize>

class QWidget;

namespace controls {

// Moves the window (at its present size) so it is centred over the owner's window. A maximised owner
// counts as its screen's work area, which it fills even before the window system has placed it.
void centreOver(QWidget *window, const QWidget *owner);

// The frame of a window placed at `frame` moved, as little as it takes, into the work area; a frame
// wider or taller than the area starts at the area's left or top edge.
QRect frameWithin(const QRect &frame, const QRect &area);

// The window manager has framed the window: its frame is known, and is no frame of a window still
// being taken (read, on a busy desktop, as a frame far smaller than the window it stands round).
bool frameKnown(const QWidget &window);

// Moves the top-level window, at the size it will show at (never less than its layout's least
// size), as little as it takes to keep its frame within the work area of its screen; a window
// larger than the area starts at the area's top left. Before the window manager has framed the
// window, its frame is reckoned as the frame of the program's other framed windows, or as a title
// bar and a thin border.
void keepOnScreen(QWidget *window);

// From now on, a window of the program that the window manager has framed and that grows past an
// edge of the work area (an editor laid out anew for another register, a fixed dialog made larger,
// which the window manager may leave where it is), or that is moved with its title bar above the
// work area, is moved in as keepOnScreen moves it. Installed once by the main window; calling it
// again does nothing.
void keepWindowsOnScreen();

} // namespace controls
