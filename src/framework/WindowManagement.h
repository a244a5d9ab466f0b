#pragma once
// The set of open windows: finding one by name, opening a register window the one way all of them
// open, minimising or closing the others, and the main window's progress bar.
#include "shell/WindowProtocol.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;

namespace framework {

// The first open window of exactly that name (letter case counts); `window` is left alone when none.
bool FormIsLoaded(const QString &name, QWidget *&window);

// Brings the open register of that name to the front as it is (a minimised one stays minimised);
// else creates it with `create` and opens it maximised inside the main window. Then closes the
// find and parameter dialogs and minimises the other windows of their own. Returns the window.
QWidget *KarShow(const QString &name, const std::function<QWidget *()> &create);

// Closes "dlgZnajdz" and every "dlgPar..." window, and minimises the other windows of their own:
// with no window, those that have a border; with one, all but that one.
void FormMinimizeOthers(QWidget *keep = nullptr);

// Closes every open window but the main window and `keep`; false after a reported failure.
bool FormCloseAll(QWidget *keep = nullptr);

using shell::FormVisibleByName;

// The main window's progress bar: ProgressStep shows the number of steps done before the current one.
void ProgressStart(qint16 minimum, qint16 maximum);
void ProgressStep();
void ProgressReset();
// The next value ProgressStep shows.
qint16 ProgressLicznik();

} // namespace framework
