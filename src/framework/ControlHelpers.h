#pragma once
// Switching controls on and off with the program's uniform disabled look, emptying a window's data
// controls, and following the flags their edits set. They walk the window's controls in creation
// order and treat each by its kind; kinds they do not know are left alone.
//
// A control's changed flag is its "DataChanged" property; trackDataChanged makes the user's edits
// of a standard control set it.
#include <QColor>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace framework {

// A colour number as the settings keep it: a system colour (0x80000000 plus the colour's index) or
// 0x00BBGGRR. Nothing when the text is not a number or is 1 (no colour chosen).
QColor colourOfNumber(const QString &number);

// Enabled: Enabled and TabStop back on. Disabled: Enabled and TabStop off and, except for a check
// box, the background of `KolorTla` (the window's own when none) with the window text colour.
void ControlEnable(QWidget *control, bool enabled);
// The same with the colour number given, for callers that hold it.
void ControlEnable(QWidget *control, bool enabled, const QString &kolorTla);

// Text boxes, combos, list boxes and rich text emptied, check boxes unticked.
void FormClear(QWidget *window);
// Sets the flag on every control of the counted kinds.
void FormDataChangedSet(QWidget *window, bool changed);
// True as soon as one control of the counted kinds has its flag set.
bool FormDataChanged(QWidget *window);

// Every list of every open window that lists this dictionary queries its items again (letter case
// of the code ignored); then the active window gets the focus back.
void ComboRefreshBySlownik(const QString &slownik);

// How a dictionary window of that name is made; the dictionaries register theirs.
void setSlownikFactory(const QString &name, std::function<QWidget *()> create);
// Closes an open dictionary window of that name, makes a new one and shows it modally over the
// owner until the user closes it. "sloSWWKS" is first told the program code and its title through
// its invokable UstawProgram(QString pIndprg, QString wTitle). `window` holds it while it is shown.
void SlownikShow(QPointer<QWidget> &window, const QString &name, QWidget *owner, const QString &programCode = {});

// The changed flag of one control, and the user's edits setting it.
void setDataChanged(QWidget *control, bool changed);
bool dataChanged(const QWidget *control);
void trackDataChanged(QWidget *control);

} // namespace framework
