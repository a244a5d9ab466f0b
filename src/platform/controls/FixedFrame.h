#pragma once
// A dialog with a fixed frame: a title bar with its close box only, and one size, its least and
// greatest alike. A window manager offers to resize or maximise a window by the sizes it asks for,
// whatever kind of frame it was made with; only one size keeps it fixed.
class QDialog;

namespace controls {

// The size is the one the dialog has when it is shown (its designed size, or what its layout asks
// for); it grows, and only grows, when its contents come to need more. A dialog that changes its size
// on purpose sets it with QWidget::setFixedSize.
void setFixedDialogFrame(QDialog *dialog);

} // namespace controls
