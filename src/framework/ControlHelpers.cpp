/*
 * Sorts widgets into kinds and lets the kind decide how each is emptied, flagged and tracked. The
 * form-wide functions share controlsOf, which picks out the window's own controls, and then hand
 * each one to clear, setDataChanged or dataChanged. FormDataChangedSet resets the flags that
 * FormDataChanged later reads; a standard control notices edits only once trackDataChanged has
 * hooked its signals. The second half serves dictionaries: a table of factories keyed by name
 * makes their windows, SlownikShow runs one in a nested event loop, and ComboRefreshBySlownik
 * makes the lists in open windows query again.
 */
#include "framework/ControlHelpers.h"

#include "platform/controls/ListControls.h"
#include "platform/controls/OrvGrid.h"
#include "platform/controls/OrvListCheck.h"
#include "platform/controls/OrvParam.h"
#include "platform/controls/ValueBoxes.h"
#include "shell/ErrorReport.h"
#include "shell/SkipFailure.h"
#include "shell/WindowProtocol.h"
#include "shell/Settings.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QEventLoop>
#include <QHash>
#include <QPointer>
#include <QMetaObject>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <functional>
#include <optional>

namespace framework {

namespace {

// On a class that declares no such property Qt adds it at the first setProperty; until then
// reading it gives an invalid QVariant, which counts as false.
const char kDataChanged[] = "DataChanged";

// Other takes whatever no test in kindOf matches, such as labels, push buttons and spin boxes;
// these are neither emptied nor counted nor tracked.
enum class Kind {
    TextBox,
    Combo,
    ListBox,
    RichText,
    CheckBox,
    OrvDate,
    OrvNumber,
    OrvCombo,
    OrvClick,
    OrvList,
    OrvListCheck,
    OrvParam,
    OrvGrid,
    Other
};

// A widget inside a composite control (a combo's edit field, a spin box's text, the button box's
// text, a grid's cell editors) belongs to that control and is no control of its own.
bool isPartOfControl(const QWidget *w, const QWidget *window)
{
    // The climb starts at the parent, not at the widget, so a composite control is not taken for a
    // part of itself.
    for (const QWidget *up = w->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QComboBox *>(up) || qobject_cast<const QAbstractSpinBox *>(up) ||
            qobject_cast<const controls::OrvClick *>(up) || qobject_cast<const QAbstractItemView *>(up) ||
            qobject_cast<const QTextEdit *>(up) || qobject_cast<const QPlainTextEdit *>(up))
            return true;
    }
    return false;
}

// The data-bound kinds first: each of them is also a standard widget underneath.
Kind kindOf(const QWidget *w)
{
    if (qobject_cast<const controls::OrvDate *>(w))
        return Kind::OrvDate;
    if (qobject_cast<const controls::OrvNumber *>(w))
        return Kind::OrvNumber;
    if (qobject_cast<const controls::OrvCombo *>(w))
        return Kind::OrvCombo;
    if (qobject_cast<const controls::OrvClick *>(w))
        return Kind::OrvClick;
    if (qobject_cast<const controls::OrvList *>(w))
        return Kind::OrvList;
    if (qobject_cast<const controls::OrvListCheck *>(w))
        return Kind::OrvListCheck;
    if (qobject_cast<const controls::OrvParam *>(w))
        return Kind::OrvParam;
    if (qobject_cast<const controls::OrvGrid *>(w))
        return Kind::OrvGrid;
    // The plain Qt classes start here. An OrvDate is a QLineEdit too; if it got this far it would
    // pass as a TextBox and trackDataChanged would hook a control that keeps its own flag.
    if (qobject_cast<const QLineEdit *>(w))
        return Kind::TextBox;
    if (qobject_cast<const QComboBox *>(w))
        return Kind::Combo;
    if (qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w))
        return Kind::RichText;
    if (qobject_cast<const QAbstractItemView *>(w))
        return Kind::ListBox;
    if (qobject_cast<const QCheckBox *>(w))
        return Kind::CheckBox;
    return Kind::Other;
}

// Chooses the kinds that the form-wide flags cover. An OrvListCheck has a flag that setDataChanged
// and dataChanged reach for a single control, yet FormDataChangedSet and FormDataChanged pass it
// by.
bool counted(Kind kind)
{
    switch (kind) {
    case Kind::ListBox:
    case Kind::OrvListCheck:
    case Kind::OrvParam:
    case Kind::OrvGrid:
    case Kind::Other:
        return false;
    default:
        return true;
    }
}

// The kind has to come from kindOf for this same widget, because the static_casts below rely on it
// unchecked. Kinds without a case, OrvList among them, keep their content.
void clear(QWidget *w, Kind kind)
{
    switch (kind) {
    case Kind::TextBox:
    case Kind::OrvDate:
        static_cast<QLineEdit *>(w)->clear();
        break;
    case Kind::OrvNumber:
        static_cast<controls::OrvNumber *>(w)->setValue(QVariant());
        break;
    case Kind::OrvCombo:
        static_cast<controls::OrvCombo *>(w)->setValue(QVariant());
        break;
    case Kind::OrvClick: {
        auto *click = static_cast<controls::OrvClick *>(w);
        // Value and shown text are set separately, so both have to be emptied.
        click->setValue(QVariant());
        click->setText(QString());
        break;
    }
    case Kind::Combo: {
        auto *combo = static_cast<QComboBox *>(w);
        combo->setCurrentIndex(-1);
        // An editable combo can hold typed text that matches no item, so the edit field is emptied
        // as well as the index.
        if (combo->isEditable())
            combo->setEditText(QString());
        break;
    }
    case Kind::ListBox:
        // Drops the selection and the current index; the items themselves stay in the list.
        if (auto *view = static_cast<QAbstractItemView *>(w); view->selectionModel())
            view->selectionModel()->clear();
        break;
    case Kind::RichText:
        if (auto *text = qobject_cast<QTextEdit *>(w))
            text->clear();
        else
            static_cast<QPlainTextEdit *>(w)->clear();
        break;
    case Kind::CheckBox:
        static_cast<QCheckBox *>(w)->setCheckState(Qt::Unchecked);
        break;
    default:
        break;
    }
}

// Whether the control lies in a window of its own that the window merely owns (a picker or a
// dialog opened for it), whose boxes are not the window's.
bool inOwnedWindow(const QWidget *control, const QWidget *window)
{
    // findChildren follows parent links across window borders, so a dialog parented to this window
    // turns up with all its boxes. Starting at the control itself also drops the dialog widget,
    // not just what lies in it.
    for (const QWidget *w = control; w && w != window; w = w->parentWidget())
        if (w->isWindow())
            return true;
    return false;
}

// The window's controls in creation order, the parts of composite controls and the controls of
// the windows it owns left out.
QList<QWidget *> controlsOf(QWidget *window)
{
    QList<QWidget *> found;
    // A null window gives an empty list, so the form functions do nothing for it and
    // FormDataChanged answers false.
    if (!window)
        return found;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (!isPartOfControl(w, window) && !inOwnedWindow(w, window))
            found.append(w);
    return found;
}

// Answers whether the control was of this type, which lets setDataChanged stop at the first match.
template <typename Control>
bool setBound(QWidget *control, bool changed)
{
    if (auto *bound = qobject_cast<Control *>(control)) {
        bound->setDataChanged(changed);
        return true;
    }
    return false;
}

// An empty result means the control is of another type, which must stay distinct from a flag that
// is off.
template <typename Control>
std::optional<bool> boundChanged(const QWidget *control)
{
    if (auto *bound = qobject_cast<const Control *>(control))
        return bound->DataChanged();
    return std::nullopt;
}

QColor systemColour(int index)
{
    const QPalette palette = QApplication::palette();
    switch (index) {
    case 0x05:
        return palette.color(QPalette::Base); // window
    case 0x08:
        return palette.color(QPalette::Text); // window text
    case 0x0F:
        return palette.color(QPalette::Button); // button face
    case 0x18:
        return palette.color(QPalette::ToolTipBase); // tooltip background
    default:
        return palette.color(QPalette::Window);
    }
}

// Changes the Tab bit alone: a StrongFocus control goes from 11 to 10 when switched off and back
// to 11 when switched on.
void setTabStop(QWidget *control, bool on)
{
    const Qt::FocusPolicy policy = control->focusPolicy();
    if (policy == Qt::NoFocus)
        return; // a control that never takes the focus has no tab stop
    control->setFocusPolicy(on ? Qt::FocusPolicy(policy | Qt::TabFocus) : Qt::FocusPolicy(policy & ~Qt::TabFocus));
}

} // namespace

QColor colourOfNumber(const QString &number)
{
    bool ok = false;
    const qint64 value = number.trimmed().toLongLong(&ok);
    if (!ok || value == 1)
        return {};
    // The text is read in 64 bits because a system colour can be written with or without a sign:
    // 2147483663 and -2147483633 both reduce to 0x8000000F, index 0x0F, the button face. Otherwise
    // red sits in the low byte, so 255 is pure red and 16711680 (0xFF0000) pure blue.
    const quint32 bits = quint32(value);
    if (bits & 0x80000000u)
        return systemColour(int(bits & 0xFF));
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

void ControlEnable(QWidget *control, bool enabled)
{
    ControlEnable(control, enabled, shell::settings().KolorTla);
}

void ControlEnable(QWidget *control, bool enabled, const QString &kolorTla)
{
    if (!control)
        return;
    control->setEnabled(enabled);
    // A check box stops here, so neither its palette nor its focus policy is touched.
    if (qobject_cast<QCheckBox *>(control))
        return;
    if (!enabled) {
        QColor background = colourOfNumber(kolorTla);
        if (!background.isValid())
            background = QApplication::palette().color(QPalette::Window);
        const QColor text = QApplication::palette().color(QPalette::WindowText);
        // Only the Disabled colour group is written. The ordinary colours survive, so enabling the
        // control later needs no undo step.
        QPalette palette = control->palette();
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
            palette.setColor(QPalette::Disabled, role, background);
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            palette.setColor(QPalette::Disabled, role, text);
        control->setPalette(palette);
    }
    setTabStop(control, enabled);
}

void FormClear(QWidget *window)
{
    // An exception ends the walk at that control: the earlier ones are already empty, the later
    // ones keep their content, and the caller gets no exception from the clearing itself.
    try {
        for (QWidget *w : controlsOf(window))
            clear(w, kindOf(w));
    } catch (...) {
        shell::ErrorReport(QStringLiteral("FormClear"));
    }
}

void FormDataChangedSet(QWidget *window, bool changed)
{
    for (QWidget *w : controlsOf(window))
        if (counted(kindOf(w)))
            setDataChanged(w, changed);
}

bool FormDataChanged(QWidget *window)
{
    for (QWidget *w : controlsOf(window))
        if (counted(kindOf(w)) && dataChanged(w))
            return true;
    return false;
}

// Six data-bound classes store the flag themselves. Everything else, OrvParam and OrvGrid
// included, gets the property instead.
void setDataChanged(QWidget *control, bool changed)
{
    if (setBound<controls::OrvNumber>(control, changed) || setBound<controls::OrvDate>(control, changed) ||
        setBound<controls::OrvCombo>(control, changed) || setBound<controls::OrvClick>(control, changed) ||
        setBound<controls::OrvList>(control, changed) || setBound<controls::OrvListCheck>(control, changed))
        return;
    control->setProperty(kDataChanged, changed);
}

// All six probes run while the list is built; the first that holds a value decides, even when that
// value is false. The property is read only when none does.
bool dataChanged(const QWidget *control)
{
    for (const auto &bound : {boundChanged<controls::OrvNumber>(control), boundChanged<controls::OrvDate>(control),
                              boundChanged<controls::OrvCombo>(control), boundChanged<controls::OrvClick>(control),
                              boundChanged<controls::OrvList>(control), boundChanged<controls::OrvListCheck>(control)})
        if (bound)
            return *bound;
    return control->property(kDataChanged).toBool();
}

void trackDataChanged(QWidget *control)
{
    // The control is also the context object of each connection below, so Qt drops the hook with
    // the control and the captured pointer is not used after its end.
    const auto mark = [control] { setDataChanged(control, true); };
    switch (kindOf(control)) {
    case Kind::TextBox:
        QObject::connect(static_cast<QLineEdit *>(control), &QLineEdit::textEdited, control, mark);
        break;
    case Kind::Combo: {
        auto *combo = static_cast<QComboBox *>(control);
        // activated reports the user's choice, not setCurrentIndex, so filling the combo leaves it
        // unflagged. The edit field exists only while the combo is editable, so setEditable has to
        // come before this call if typing is to count.
        QObject::connect(combo, &QComboBox::activated, control, mark);
        if (combo->lineEdit())
            QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, control, mark);
        break;
    }
    case Kind::RichText:
        // Unlike textEdited, textChanged also fires for text set by the program, so filling or
        // clearing a tracked rich text flags it until the flag is reset.
        if (auto *text = qobject_cast<QTextEdit *>(control))
            QObject::connect(text, &QTextEdit::textChanged, control, mark);
        else
            QObject::connect(static_cast<QPlainTextEdit *>(control), &QPlainTextEdit::textChanged, control, mark);
        break;
    case Kind::CheckBox:
        QObject::connect(static_cast<QCheckBox *>(control), &QCheckBox::clicked, control, mark);
        break;
    default:
        break; // the data-bound controls keep their own flags
    }
}

} // namespace framework

namespace framework {

namespace {

// The refresh is called on the control itself: a pointer to a member of the controls' shared base
// class would reach that base at an offset, which is undefined behaviour once converted.
template <typename Control, typename Refresh>
void refreshIf(QWidget *w, const QString &code, Refresh refresh)
{
    // A widget of another type or with another dictionary is passed over, so the caller can try
    // each type in turn on the same widget.
    if (auto *control = qobject_cast<Control *>(w);
        control && control->Slownik().compare(code, Qt::CaseInsensitive) == 0)
        refresh(*control);
}

// Built on first use, so factories can be registered during static initialisation, whatever its
// order.
QHash<QString, std::function<QWidget *()>> &slownikFactories()
{
    static QHash<QString, std::function<QWidget *()>> factories;
    return factories;
}

// Runs the window's own loop until it is closed, hidden or destroyed.
void runModal(QWidget *window, QWidget *owner)
{
    // setParent replaces the window flags, so the present ones are handed back with Dialog added.
    // The owner now deletes the window if it goes first, which is one reason for the guard.
    window->setParent(owner, window->windowFlags() | Qt::Dialog);
    window->setWindowModality(Qt::ApplicationModal);
    QPointer<QWidget> guard = window;
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Hide is watched besides Close because a window can be put away with hide() and get no close
    // event. Returning false lets the window handle the event as usual.
    struct HideWatch : QObject {
        QEventLoop *loop;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Hide || event->type() == QEvent::Close)
                loop->quit();
            return false;
        }
    } watch;
    watch.loop = &loop;
    window->installEventFilter(&watch);
    window->show();
    // Events are still dispatched while this blocks, so the window may be deleted meanwhile, for
    // example through WA_DeleteOnClose; guard is then null.
    loop.exec();
    if (guard)
        guard->removeEventFilter(&watch);
}

} // namespace

void ComboRefreshBySlownik(const QString &slownik)
{
    // A QPointer, because refreshing and the events processed below may destroy the window before
    // it is activated again.
    QPointer<QWidget> active = QApplication::activeWindow();
    // A failure ends the whole round and the lists not yet reached keep their old items, but the
    // active window still gets the focus back.
    try {
        for (QWidget *window : shell::openWindows()) {
            for (QWidget *w : window->findChildren<QWidget *>()) {
                const auto list = [](auto &control) { control.Refresh(); };
                const auto owned = [](auto &control) { control.CmbRefresh(); };
                refreshIf<controls::OrvList>(w, slownik, list);
                refreshIf<controls::OrvCombo>(w, slownik, list);
                refreshIf<controls::OrvListCheck>(w, slownik, list);
                refreshIf<controls::OrvParam>(w, slownik, owned);
                refreshIf<controls::OrvGrid>(w, slownik, owned);
            }
        }
    } catch (...) {
        shell::ErrorReport(QStringLiteral("ComboRefreshBySlownik"));
    }
    // The dictionary-changed hook of the registers does nothing in this program.
    QApplication::processEvents();
    if (active)
        active->activateWindow();
}

// Registering a name again replaces its factory and an empty function removes it. Names must match
// in letter case, unlike the codes in ComboRefreshBySlownik.
void setSlownikFactory(const QString &name, std::function<QWidget *()> create)
{
    if (create)
        slownikFactories().insert(name, std::move(create));
    else
        slownikFactories().remove(name);
}

void SlownikShow(QPointer<QWidget> &window, const QString &name, QWidget *owner, const QString &programCode)
{
    try {
        if (QWidget *open = shell::findWindow(name))
            open->close();
        // A closed window may still be found while hidden, so being visible is what marks a
        // refusal.
        if (shell::findWindow(name) && shell::findWindow(name)->isVisible()) {
            window = nullptr;
            return; // it refused to close
        }
        const auto create = slownikFactories().value(name);
        window = create ? create() : nullptr;
        if (!window)
            return;
        window->setObjectName(name);
        // Invoked by name because only QWidget is known here, and before the window is shown, so
        // that it opens with the program already set.
        if (name == QLatin1String("sloSWWKS"))
            QMetaObject::invokeMethod(window, "UstawProgram", Q_ARG(QString, programCode),
                                      Q_ARG(QString, QStringLiteral("Wyróżniki księgowe")));
        runModal(window, owner);
        // Null when the window was deleted during the loop. deleteLater lets any of its handlers
        // still on the stack finish first.
        if (window) {
            window->setWindowState(Qt::WindowNoState);
            window->deleteLater();
        }
    } catch (...) {
        shell::recordSkipped(std::source_location::current(), "step failed, passed over");
    }
    // The early returns leave the caller's pointer null as well, so it does not outlast the modal
    // run.
    window = nullptr;
}

} // namespace framework
