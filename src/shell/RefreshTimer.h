#pragma once
// The automatic refresh of the register windows. The main window's timer ticks once a minute while
// armed; every tick goes to tick(), which a test calls directly instead of waiting.
//
// The rule of a tick, with N the setting "Auto Refresh" read again as a number: with N not above 0,
// or the main window minimised, the count starts again; while the count is below N it grows by one;
// once it has reached N, the registers ("kar" windows) are refreshed with their filters, provided the
// window the user works in is one of them, and the count starts again. A failure stops the timer.
#include <QObject>
#include <QString>

class QTimer;

namespace shell {

class mdiMenu;

class RefreshTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervalMs = 60'000;

    explicit RefreshTimer(mdiMenu &window);

    // Arms the timer for minutes > 0 and starts the count again; stops it otherwise (the count
    // stays).
    void set(int minutes);
    // One tick.
    void tick();

    bool armed() const;
    qint16 count() const { return TimerLicznik; }
    QTimer *timer() const { return timer_; }

private:
    void refreshRegisters();

    mdiMenu &window_;
    QTimer *timer_;
    qint16 TimerLicznik = 0;
};

// "Auto Refresh" as a number: a fraction stays a fraction, text that is no number counts as 0.
double autoRefreshMinutes(const QString &text);

// Held while a register walks its rows with events running (copying rows to the clipboard): a tick
// due meanwhile refreshes nothing, so no query is run again under the walk; the next free tick
// makes the refresh up.
class RefreshHold {
public:
    RefreshHold();
    ~RefreshHold();
    RefreshHold(const RefreshHold &) = delete;
    RefreshHold &operator=(const RefreshHold &) = delete;
    static bool held();
};

// Arms or stops the main window's timer.
void TimerSet(int minutes);
// The timer's tick.
void TimerRefresh();
// Calls GridRefresh on every open register and picker.
void GridRefreshAll();

} // namespace shell
