#pragma once
// How much room a control's own text lacks: the caption of a label, button, check box, option button
// or group box, or the entry a drop-down list shows or holds as typed, against the size the control has or would have.
// Nothing lacks for a control without a text or of another kind; a label that wraps its text can only lack height.
#include <QSize>

class QLineEdit;
class QWidget;

namespace controls {

// What the text lacks at that size (0 where nothing lacks).
QSize textShortfall(const QWidget *control, const QSize &size);
// The same at the control's present size.
QSize textShortfall(const QWidget *control);

// A text box at least as wide as the text it holds now (at most two thirds of its screen).
void widenToText(QLineEdit *edit);

} // namespace controls
