/*
 * Counts one-minute timer ticks and refreshes the registers once the count reaches the interval in
 * the settings, then gives the focus back to the window the user was in. The interval is read
 * again at each tick, so the argument of set() only decides whether the timer runs. Whether a
 * refresh may run also depends on the hold count, which every RefreshHold object shares. TimerSet
 * and TimerRefresh reach the timer through the main window and do nothing when there is none.
 */
#include "shell/RefreshTimer.h"

#include "shell/Settings.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"

#include <QApplication>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace shell {

namespace {

// A count, not a flag, so overlapping holds last until the final one is destroyed.
int holds = 0;

void giveFocusBack(QWidget *window)
{
    // The caller's QPointer arrives here as null when the window was destroyed during the refresh.
    if (!window)
        return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    } else {
        window->activateWindow();
    }
    window->setFocus();
}

} // namespace

double autoRefreshMinutes(const QString &text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    double minutes = QLocale::c().toDouble(trimmed, &ok);
    // The comma is tried as a decimal sign only after the plain reading fails, so "2,5" gives 2.5.
    if (!ok)
        minutes = QLocale::c().toDouble(QString(trimmed).replace(',', '.'), &ok);
    return ok && std::isfinite(minutes) ? minutes : 0;
}

RefreshTimer::RefreshTimer(mdiMenu &window) : QObject(&window), window_(window), timer_(new QTimer(this))
{
    timer_->setObjectName("mdiTimer");
    connect(timer_, &QTimer::timeout, this, &RefreshTimer::tick);
}

void RefreshTimer::set(int minutes)
{
    if (minutes <= 0) {
        timer_->stop();
        return;
    }
    timer_->start(IntervalMs);
    TimerLicznik = 0;
}

bool RefreshTimer::armed() const
{
    return timer_->isActive();
}

void RefreshTimer::tick()
{
    try {
        const double minutes = autoRefreshMinutes(settings().AutoRefreshMin);
        if (!(minutes > 0) || window_.isMinimized()) {
            TimerLicznik = 0;
            return;
        }
        // With 2.5 minutes the count goes 1, 2, 3 and the fourth tick gets past this test.
        if (minutes > TimerLicznik) {
            if (TimerLicznik == std::numeric_limits<qint16>::max())
                throw std::overflow_error("TimerLicznik");
            ++TimerLicznik;
            return;
        }
        // With no window at all there is no register to refresh: the count starts again.
        if (!nameBeginsWith(window_.activeForm(), {"kar"})) {
            TimerLicznik = 0;
            return;
        }
        // The count keeps its value here, so the next tick comes straight back to this point.
        if (RefreshHold::held())
            return;
        refreshRegisters();
    } catch (...) {
        // The exception must not travel on into Qt's event loop, which called this slot.
        timer_->stop();
    }
}

void RefreshTimer::refreshRegisters()
{
    QPointer<QWidget> active = window_.activeForm();
    callEach(namePrefixes({"kar"}), [](RegisterWindow &window) { window.KarRefresh(true); });
    // Events queued by the refresh run first, so they cannot take the focus away after it has been
    // restored.
    QApplication::processEvents();
    giveFocusBack(active);
    TimerLicznik = 0;
}

RefreshHold::RefreshHold()
{
    ++holds;
}

RefreshHold::~RefreshHold()
{
    --holds;
}

bool RefreshHold::held()
{
    return holds > 0;
}

void TimerSet(int minutes)
{
    if (mdiMenu *window = mdiMenu::instance())
        window->refreshTimer().set(minutes);
}

void TimerRefresh()
{
    if (mdiMenu *window = mdiMenu::instance())
        window->refreshTimer().tick();
}

void GridRefreshAll()
{
    broadcast(namePrefixes({"kar", "daj"}), [](RegisterWindow &window) { window.GridRefresh(); });
    QApplication::processEvents();
}

} // namespace shell
