/*
 * Finds windows by name, raises, minimises or closes them, and drives the main window's progress
 * bar. KarShow raises an open window or creates it, then has FormMinimizeOthers clear the rest
 * away. The progress functions share one counter, so ProgressStart comes before the steps and two
 * runs cannot overlap.
 */
#include "framework/WindowManagement.h"

#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/mdiMenu.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>

namespace framework {

namespace {

qint16 licznik = 0;

// An MDI area's sub-window is the parent of the widget it holds; for any other window the cast
// gives null.
QMdiSubWindow *subWindowOf(QWidget *window)
{
    return window ? qobject_cast<QMdiSubWindow *>(window->parentWidget()) : nullptr;
}

bool isChild(QWidget *window)
{
    return !window->isWindow();
}

bool hasBorder(const QWidget *window)
{
    return !(window->windowFlags() & Qt::FramelessWindowHint);
}

void closeWindow(QWidget *window)
{
    if (QMdiSubWindow *sub = subWindowOf(window))
        sub->close();
    else
        window->close();
}

// Closing a window can delete it or others, and a QPointer then turns null where a plain pointer
// would dangle.
QList<QPointer<QWidget>> guarded(const QList<QWidget *> &windows)
{
    QList<QPointer<QWidget>> result;
    for (QWidget *w : windows)
        result.append(w);
    return result;
}

QProgressBar *probar()
{
    shell::mdiMenu *main = shell::mdiMenu::instance();
    return main ? main->Probar() : nullptr;
}

} // namespace

// `window` is written only on success; otherwise the caller's value stands.
bool FormIsLoaded(const QString &name, QWidget *&window)
{
    QWidget *found = shell::findWindow(name);
    if (!found)
        return false;
    window = found;
    return true;
}

QWidget *KarShow(const QString &name, const std::function<QWidget *()> &create)
{
    ui::HourglassGuard hourglass;
    QWidget *window = nullptr;
    if (FormIsLoaded(name, window)) {
        QWidget *frame = subWindowOf(window) ? static_cast<QWidget *>(subWindowOf(window)) : window;
        // Painting stays off until the raise, any maximising and the pending events are done, so
        // the steps in between do not flicker.
        frame->setUpdatesEnabled(false);
        frame->raise(); // to the front only: activating would restore a minimised register
        // Over a maximised window it takes that window's place, maximised and active, so the main
        // caption names it.
        QMdiSubWindow *sub = subWindowOf(window);
        QMdiSubWindow *active = sub && sub->mdiArea() ? sub->mdiArea()->activeSubWindow() : nullptr;
        if (active && active != sub && active->isMaximized() && !sub->isMinimized()) {
            sub->showMaximized();
            sub->mdiArea()->setActiveSubWindow(sub);
        }
        QApplication::processEvents();
        frame->setUpdatesEnabled(true);
    } else if (shell::mdiMenu *main = shell::mdiMenu::instance(); main && create) {
        window = create();
        QMdiSubWindow *sub = main->addChild(window);
        QApplication::processEvents();
        sub->showMaximized();
        QApplication::processEvents();
    }
    // Windows inside the MDI area are skipped as children, so a register just shown there is not
    // minimised again.
    FormMinimizeOthers(nullptr);
    return window;
}

void FormMinimizeOthers(QWidget *keep)
{
    QWidget *find = nullptr;
    if (FormIsLoaded(QStringLiteral("dlgZnajdz"), find))
        closeWindow(find);
    const QString kept = keep ? shell::windowName(keep) : QString();
    for (const QPointer<QWidget> &w : guarded(shell::openWindows())) {
        // Compared by name, so every open window sharing the kept one's name is spared.
        if (!w || isChild(w) || (keep && shell::windowName(w) == kept))
            continue;
        if (shell::windowName(w).startsWith(QLatin1String("dlgPar")))
            closeWindow(w);
        // A hidden window (a card after its save) stays hidden: minimising would show it with what
        // it held last, and a window owned by the main window shown iconic takes the main window
        // down with it under some window managers.
        else if (w->isVisible() && (keep || hasBorder(w)))
            w->showMinimized();
    }
}

bool FormCloseAll(QWidget *keep)
{
    try {
        const QString kept = keep ? shell::windowName(keep) : QString();
        for (const QPointer<QWidget> &w : guarded(shell::openWindows()))
            if (w && !(keep && shell::windowName(w) == kept))
                closeWindow(w);
        // True means that no exception was thrown; a window may still have refused to close.
        return true;
    } catch (...) {
        shell::ErrorReport(QStringLiteral("FormCloseAll"));
        return false;
    }
}

void ProgressStart(qint16 minimum, qint16 maximum)
{
    // Set before looking for the bar, so counting works without a main window.
    licznik = minimum;
    QProgressBar *bar = probar();
    if (!bar)
        return;
    // From a bar at 0 to 100, a start with 1 and 20 sets minimum 1, value 1, then maximum 20. A
    // minimum not below the old maximum is not applied.
    if (minimum < bar->maximum())
        bar->setMinimum(minimum);
    bar->setValue(bar->minimum());
    if (maximum > bar->minimum()) // the bar refuses a maximum not above its minimum
        bar->setMaximum(maximum);
}

void ProgressStep()
{
    // Shows the count before raising it: in a run from 1 to 20 the first step shows 1 and the
    // twentieth 20. Further steps are counted but not shown.
    if (QProgressBar *bar = probar(); bar && licznik >= bar->minimum() && licznik <= bar->maximum())
        bar->setValue(licznik);
    ++licznik;
}

void ProgressReset()
{
    if (QProgressBar *bar = probar()) {
        // Without a bar the counter keeps its value.
        licznik = qint16(bar->minimum());
        bar->setValue(bar->minimum());
    }
}

qint16 ProgressLicznik()
{
    return licznik;
}

} // namespace framework
