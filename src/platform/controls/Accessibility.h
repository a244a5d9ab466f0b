#pragma once
// What screen readers hear. A control that shows a text is announced by that text (accelerator
// marks taken out); a control without one by the label standing beside it (its buddy) or by a short
// Polish description. The control name ("txtNazwa") stays the object name, which accessibility tools
// read as the control's id.
#include <QString>

class QAbstractScrollArea;
class QLabel;
class QWidget;

namespace controls {

// The text as shown: every accelerator mark "&" taken out, "&&" read as one "&".
QString withoutAccelerators(const QString &text);

// A label standing beside (or above) the control, in the control's parent: screen readers announce
// the control by it, and its accelerator moves the focus to the control.
QLabel *labelFor(const QString &text, QWidget *control);

// A short description for a control that has neither a text nor a label beside it.
void describe(QWidget *control, const QString &description);

// The scroll bars of a box stand in containers of their own, which a screen reader meets as nameless
// fillers: the containers and the bars are named as the box's ("Uwagi: przewijanie").
void describeScrollBars(QAbstractScrollArea *box, const QString &boxName);

// A container that groups controls (a band of a filter bar, a row of buttons) is announced as a
// group by that name, where the toolkit would present a nameless filler. Needs the window roles.
void group(QWidget *container, const QString &name);

// Menu items are announced by their text with every accelerator mark taken out (the toolkit's own
// announcement keeps all but the first). Installed once by the main window; calling it again does
// nothing.
void installMenuItemNames();

// Combo boxes are announced by their label or description, as other boxes are, and their choice or
// typed text as their value (the toolkit names them by the choice). Installed once by the main
// window; calling it again does nothing.
void installComboNames();

// Editors, pickers and the other windows of the program's own are announced with the role of a
// window and their caption as their name, whatever the caption becomes; containers made groups as
// groups. Installed once by the main window; calling it again does nothing.
void installWindowRoles();

} // namespace controls
