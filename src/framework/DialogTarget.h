#pragma once
// The window the find and filter dialogs work on: an open picker in sight comes before the
// register window the user is in.
class QWidget;

namespace framework {

// The first open window whose name begins "daj" and which is visible, else the main window's
// active child; null when there is neither.
QWidget *PickerOrActiveWindow();

} // namespace framework
