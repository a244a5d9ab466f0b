#pragma once
// What the two analysis windows share: a tool band of a label over its box, the band of the two
// buttons, a list box refilled from a new source, following the window's activation inside the
// main window, and the reporting of a failed operation under the window's caption.
#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>

class QMdiSubWindow;
class QPushButton;
class QWidget;

namespace controls {
class OrvCombo;
}
namespace shell {
class BandBar;
}

namespace analyses {

// A band holding the label above the box it announces (its accelerator moves the focus there).
QWidget *labelledBand(const QString &name, const QString &caption, QWidget *box);
// The band of "Wybierz" (the window's default button: Enter) and "Z&amknij" (Esc), which closes the
// window.
QWidget *buttonBand(QWidget *window, QPushButton *&choose, QPushButton *&close);
// The width in twips a band needs to show its contents whole.
int bandTwips(QWidget *band);

// A list's band of the tool bar: the band's name, the label's caption, the list and the band's
// width in twips.
struct ListBand {
    const char *band;
    const char *label;
    controls::OrvCombo *box;
    int twips;
};
// The labelled lists' bands, each as wide as given.
void addListBands(shell::BandBar &bar, std::initializer_list<ListBand> lists);
// The buttons' band, as wide as its buttons need and at least `leastTwips`.
void addButtonBand(shell::BandBar &bar, QWidget *buttons, int leastTwips);

// A combo box whose items are those of the source: the chosen entry stays when the new items hold
// it, else the first one is chosen; no change event is raised meanwhile.
void reloadList(controls::OrvCombo &box, const QString &source);
// The same for a box that reads the open database.
void reloadFromDatabase(controls::OrvCombo &box);

// Calls `follow` with true when the window becomes the active child of the main window and with
// false when it stops being so or closes. The commands of the main window belong to the active
// child, so this window lets go of them before the next child takes them (the false call comes at
// once, while the frame deactivates it) and takes them after the one before has let go (the true
// call comes once the activation's events have run).
class ActivationWatch : public QObject {
    Q_OBJECT
public:
    ActivationWatch(QWidget &window, std::function<void(bool active)> follow);
    ~ActivationWatch() override;

    bool active() const { return m_active; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stateChanged(Qt::WindowStates before, Qt::WindowStates now);
    void follow(bool active);

    QWidget &m_window;
    std::function<void(bool)> m_follow;
    bool m_watching = false;
    bool m_active = false;
};

// Runs the operation; any failure is reported under the window's caption, ":" and the operation's
// name, a year not chosen as an invalid use of Null (the operation keeps its hourglass in a guard,
// so the pointer is normal again). True when it went through.
bool wentThroughOrReported(const QWidget &window, const char *operation, const std::function<void()> &body);

} // namespace analyses
