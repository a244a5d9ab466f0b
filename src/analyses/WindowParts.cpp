/*
 * Provides the working parts of a tool-bar window in an MDI area: bands, list boxes refilled
 * without change events, a watch over activation and a wrapper that reports errors. The watch
 * waits for the window's Show event to find its MDI frame, then filters the frame's state changes
 * down to real changes of m_active. Each such change moves the register commands first and calls
 * the window's callback afterwards.
 */
#include "analyses/WindowParts.h"

#include "analyses/YearlySummary.h"
#include "framework/CommandState.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "shell/BandBar.h"
#include "shell/ErrorReport.h"
#include "shell/Twips.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMetaObject>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace analyses {

QWidget *labelledBand(const QString &name, const QString &caption, QWidget *box)
{
    auto *band = controls::named(new QWidget, name);
    // The lists change with the choices: the box grows with its longest entry.
    if (auto *combo = qobject_cast<QComboBox *>(box))
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The label takes the box's name without its first three letters: "cboRok" gives "labRok". The
    // box must therefore have its name before it comes here.
    auto *label = controls::named(new QLabel(caption, band), QStringLiteral("lab") + box->objectName().mid(3));
    label->setBuddy(box);
    auto *layout = new QVBoxLayout(band);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    layout->addWidget(label);
    layout->addWidget(box);
    return band;
}

QWidget *buttonBand(QWidget *window, QPushButton *&choose, QPushButton *&close)
{
    auto *band = controls::named(new QWidget, QStringLiteral("pboxButtons"));
    choose = controls::pushButton(band, QStringLiteral("cmdWybierz"), QStringLiteral("Wybierz"));
    close = controls::pushButton(band, QStringLiteral("cmdZamknij"), QStringLiteral("Z&amknij"));
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(2, 0, 2, 0);
    row->addWidget(choose);
    row->addWidget(close);
    QObject::connect(close, &QPushButton::clicked, window, [window] {
        // Inside the main window the parent is the MDI frame, and closing the frame closes the
        // window in it; a window standing alone closes itself.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
            frame->close();
        else
            window->close();
    });
    // A child window has no dialog defaults: its own keys stand for them.
    for (auto [key, button] :
         {std::pair{Qt::Key_Return, choose}, std::pair{Qt::Key_Enter, choose}, std::pair{Qt::Key_Escape, close}}) {
        auto *shortcut = new QShortcut(QKeySequence(key), window);
        // The keys work only while the focus is inside this window, so another open window with
        // the same keys does not make them ambiguous.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // click() does nothing on a disabled button, so the keys obey the same state as the mouse.
        QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }
    return band;
}

int bandTwips(QWidget *band)
{
    return shell::pixelsToTwips(band->sizeHint().width());
}

void addListBands(shell::BandBar &bar, std::initializer_list<ListBand> lists)
{
    for (const ListBand &list : lists)
        bar.addBand(labelledBand(QString::fromLatin1(list.band), QString::fromUtf8(list.label), list.box), list.twips,
                    list.twips);
}

void addButtonBand(shell::BandBar &bar, QWidget *buttons, int leastTwips)
{
    const int twips = qMax(leastTwips, bandTwips(buttons));
    bar.addBand(buttons, twips, twips);
}

namespace {

// Keeps the chosen entry when the items still hold it, else chooses the first, all unannounced.
void refreshKeepingChoice(controls::OrvCombo &box)
{
    const QVariant chosen = box.Value();
    // The earlier state is put back at the end, not simply false, so a caller that had already
    // blocked the clicks keeps them blocked.
    const bool blocked = box.BlockClick();
    box.setBlockClick(true);
    try {
        box.Refresh();
        // A box with nothing chosen before also gets its first entry here; an empty list ends at
        // -1, no choice.
        if (box.Value().isNull() || !controls::sameKey(box.Value(), chosen))
            box.setListIndex(box.ListCount() > 0 ? 0 : -1);
    } catch (...) {
        // A failing refresh must not leave the box mute, so the state is restored before the error
        // goes on to the caller.
        box.setBlockClick(blocked);
        throw;
    }
    box.setBlockClick(blocked);
    // Its band may not narrow it below its longest entry.
    box.setMinimumWidth(box.sizeHint().width());
}

} // namespace

void reloadList(controls::OrvCombo &box, const QString &source)
{
    box.setSql(source);
    refreshKeepingChoice(box);
}

void reloadFromDatabase(controls::OrvCombo &box)
{
    refreshKeepingChoice(box);
}

// The window owns the watch as its QObject parent. The frame is looked up later, because a window
// is usually put into its MDI frame only after it is constructed.
ActivationWatch::ActivationWatch(QWidget &window, std::function<void(bool)> follow)
    : QObject(&window), m_window(window), m_follow(std::move(follow))
{
    window.installEventFilter(this);
}

ActivationWatch::~ActivationWatch()
{
    if (m_active && framework::releaseRegisterCommands(&m_window))
        m_follow(false);
}

bool ActivationWatch::eventFilter(QObject *watched, QEvent *event)
{
    // m_watching keeps a later Show, after a hide for instance, from connecting a second time and
    // doubling the calls.
    if (watched == &m_window && event->type() == QEvent::Show && !m_watching) {
        if (auto *child = qobject_cast<QMdiSubWindow *>(m_window.parentWidget())) {
            m_watching = true;
            connect(child, &QMdiSubWindow::windowStateChanged, this, &ActivationWatch::stateChanged);
            // A frame that was active before the connection sends no further signal for it, so the
            // change is passed on by hand.
            if (child->mdiArea() && child->mdiArea()->activeSubWindow() == child)
                stateChanged({}, Qt::WindowActive);
        }
    }
    // Closing: the commands go before the frame activates the next child.
    if (watched == &m_window && event->type() == QEvent::Close)
        follow(false);
    return QObject::eventFilter(watched, event);
}

void ActivationWatch::stateChanged(Qt::WindowStates before, Qt::WindowStates now)
{
    // The signal also comes when the frame is maximised or minimised; only a change of the active
    // flag counts here.
    const bool was = before.testFlag(Qt::WindowActive);
    const bool is = now.testFlag(Qt::WindowActive);
    if (was == is)
        return;
    if (!is) {
        follow(false);
        return;
    }
    // By the time the queued call runs the window may have lost its activation or been hidden, so
    // both are tested again. With the watch as context, the call is dropped if the watch is gone.
    QMetaObject::invokeMethod(
        this,
        [this] {
            auto *child = qobject_cast<QMdiSubWindow *>(m_window.parentWidget());
            if (child && child->windowState().testFlag(Qt::WindowActive) && m_window.isVisible())
                follow(true);
        },
        Qt::QueuedConnection);
}

void ActivationWatch::follow(bool active)
{
    // Closing an active window can ask for false twice, from the Close event and from the
    // deactivation; the second call stops here.
    if (active == m_active)
        return;
    // Set before the callback runs, so active() already answers with the new state inside it.
    m_active = active;
    if (active)
        framework::takeRegisterCommands(&m_window);
    else if (!framework::releaseRegisterCommands(&m_window))
        return; // another window has them already
    // While the frame itself goes, its menus are no longer there to switch.
    auto *child = qobject_cast<QMdiSubWindow *>(m_window.parentWidget());
    if (!child || child->mdiArea())
        m_follow(active);
}

bool wentThroughOrReported(const QWidget &window, const char *operation, const std::function<void()> &body)
{
    // Read before the operation runs, so the report names the caption the window had at the start
    // even if the operation changes it. Caption "Bilans" and operation "Load" give "Bilans:Load".
    const QString procedure = window.windowTitle() + QLatin1Char(':') + QLatin1String(operation);
    try {
        body();
        return true;
    } catch (const NoYearChosen &error) {
        shell::ErrorReport(shell::programError(shell::progerr::InvalidUseOfNull, QString::fromUtf8(error.what())),
                           procedure);
    } catch (const std::exception &error) {
        shell::ErrorReport(shell::errInfo(error), procedure);
    } catch (...) {
        shell::ErrorReport(procedure);
    }
    return false;
}

} // namespace analyses
