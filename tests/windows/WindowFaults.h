#pragma once
// What the walk finds wrong in a shown window: a caption other than the given one; a label, button,
// check box, option button, group box caption, drop-down entry, tab or header section whose text
// does not show whole; a control announced by its control name though it shows a text; an input
// control that screen readers announce by nothing; a menu item announced with an accelerator mark;
// a caption or value of the program's own grids cut by its column; the text a combo box holds cut.
#include <QStringList>

class QWidget;

namespace walk {

QStringList windowFaults(QWidget &window, const QString &caption);

} // namespace walk
