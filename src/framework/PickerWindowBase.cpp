/*
 * Shares the life of a picker window: it is placed beside the main window, loaded, shown for an
 * opener, and hands its current row over. The static open finds or makes the window and sets
 * oknoParent, which the later hand-over and closeEvent both depend on. A click on the hand-over
 * command goes through cmdWpisz_Click to the virtual handOver, which reads the row afresh and
 * passes it to deliver. Hiding keeps the window for the next open, while closing destroys it.
 */
#include "framework/PickerWindowBase.h"

#include "framework/WindowManagement.h"
#include "platform/controls/Placement.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "shell/DatabaseLink.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"
#include "shell/SkipFailure.h"
#include "shell/Twips.h"
#include "shell/mdiMenu.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShortcut>

#include <cmath>

namespace framework {

namespace {

int scaled(double factor, int twips)
{
    return int(std::lround(factor * twips));
}

QRect toTwips(const QRect &pixels)
{
    return {shell::pixelsToTwips(pixels.x()), shell::pixelsToTwips(pixels.y()), shell::pixelsToTwips(pixels.width()),
            shell::pixelsToTwips(pixels.height())};
}

void shortcut(QWidget *window, const QKeySequence &keys, const std::function<void()> &action)
{
    auto *key = new QShortcut(keys, window);
    // The keys work while the focus is in this window or one of its children, so the owner
    // window's own keys stay untouched.
    key->setContext(Qt::WidgetWithChildrenShortcut);
    key->setAutoRepeat(false); // once per key press
    QObject::connect(key, &QShortcut::activated, window, action);
}

} // namespace

// With a main window at x 0, y 0, 20000 wide and 10000 high, no saved width and a band of 6000,
// 0.4 of the width is 8000, so the picker gets 10000 and stands at left 20000 - 10000 - 500 =
// 9500, top 500, height 9000. With a band of 9000 and no narrow width it gets 9000 and stands at
// left 10550.
QRect pickerPlacement(const QRect &mainTwips, int savedWidthTwips, int buttonBandTwips, int narrowTwips)
{
    int width = savedWidthTwips;
    if (width <= 0)
        width = 0.4 * mainTwips.width() >= buttonBandTwips ? mainTwips.width() / 2
                                                           : (narrowTwips > 0 ? narrowTwips : buttonBandTwips);
    const int left = mainTwips.x() + mainTwips.width() - width - scaled(0.05, width);
    return {left, mainTwips.y() + scaled(0.05, mainTwips.height()), width, scaled(0.9, mainTwips.height())};
}

PickerWindowBase::PickerWindowBase(Setup setup, Picking picking, QWidget *parent)
    : RegisterWindowBase(
          [&] {
              // The flag has to be set before the base constructor receives the setup, hence the
              // lambda inside the initializer.
              setup.picker = true;
              return std::move(setup);
          }(),
          parent),
      m_picking(std::move(picking))
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // close() therefore destroys the window with its filters and order; only hide() keeps them.
    setAttribute(Qt::WA_DeleteOnClose);
    shortcut(this, QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { cmdWpisz_Click(); });
    shortcut(this, QKeySequence(Qt::CTRL | Qt::Key_Enter), [this] { cmdWpisz_Click(); });
    shortcut(this, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Down),
             [this] { grid()->setFocus(Qt::ShortcutFocusReason); });
}

PickerWindowBase::~PickerWindowBase() = default;

void PickerWindowBase::place()
{
    shell::mdiMenu *main = shell::mdiMenu::instance();
    if (!main)
        return;
    const qint64 saved =
        m_picking.widthKey.isEmpty()
            ? 0
            : shell::settingNumber(shell::RegProgStringRead(m_picking.widthKey, QStringLiteral("0")), 0);
    // The stored number is held between 0 and 2^24 before it is narrowed to int, so a negative one
    // becomes 0 and pickerPlacement picks the width itself.
    const QRect twips = pickerPlacement(toTwips(main->frameGeometry()), int(qBound(qint64(0), saved, qint64(1) << 24)),
                                        buttonBandTwips(), narrowWidthTwips());
    resize(shell::twipsToPixels(twips.width()), shell::twipsToPixels(twips.height()));
    move(shell::twipsToPixels(twips.x()), shell::twipsToPixels(twips.y()));
    // A picker whose bars need more than that width would run past the screen's edge: it is moved
    // in, as little as it takes.
    controls::keepOnScreen(this);
}

void PickerWindowBase::loadPicker(const db::Database &database)
{
    place();
    load(database);
}

void PickerWindowBase::KarSaveParam(const QString &opcja)
{
    RegisterWindowBase::KarSaveParam(opcja);
    if (m_picking.widthKey.isEmpty())
        return;
    // Any option other than "1" stores "0", which place() reads as no saved width.
    const bool keep = opcja == QLatin1String("1");
    shell::RegProgStringSave(m_picking.widthKey, keep ? QString::number(shell::pixelsToTwips(frameGeometry().width()))
                                                      : QStringLiteral("0"));
}

void PickerWindowBase::BaseChange()
{
    place();
    RegisterWindowBase::BaseChange();
}

// An exception in the hand-over is reported and leaves both the picker and the find dialog open.
// When handOver returns false the picker stays, but the find dialog is still closed.
void PickerWindowBase::cmdWpisz_Click()
{
    if (refuseDeletedRow())
        return;
    const QVariant key = currentKey();
    if (!key.isValid())
        return;
    bool hides = false;
    try {
        hides = handOver(key);
    } catch (const std::exception &error) {
        shell::ErrorReport(shell::errInfo(error), windowTitle() + QStringLiteral(":cmdWpisz"));
        return;
    }
    if (hides)
        hide();
    if (QWidget *find = shell::findWindow(QStringLiteral("dlgZnajdz")))
        find->close();
}

bool PickerWindowBase::handOver(const QVariant &key)
{
    db::Database base = DataSource()->database();
    // The table and key names come from the setup and become part of the SQL text; the key value
    // is bound as a parameter.
    db::Recordset row =
        base.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(setup().table, setup().keyField),
                           db::RecordsetType::Snapshot, {key});
    // A row deleted since the list read it hands nothing over: the user is told and chooses again.
    if (row.eof()) {
        row.close();
        tellRecordGone();
        return false;
    }
    // Without an opener, or with one that is no PickerParent, the cast gives null: nothing is
    // delivered, yet the result is still true and the picker hides.
    if (auto *receiver = dynamic_cast<shell::PickerParent *>(oknoParent.data()))
        deliver(*receiver, row);
    row.close();
    return true;
}

bool PickerWindowBase::gridKey(QKeyEvent *event)
{
    (void)event; // the picker's keys are the window's
    return false;
}

void PickerWindowBase::keyPressEvent(QKeyEvent *event)
{
    // Only Esc without modifiers closes; the return keeps the base class from handling a key of a
    // window that is closing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    RegisterWindowBase::keyPressEvent(event);
}

void PickerWindowBase::closeEvent(QCloseEvent *event)
{
    // Each step goes on whatever the one before did.
    shell::skipFailure([&] { unloadCard(); });
    if (QWidget *find = shell::findWindow(QStringLiteral("dlgZnajdz")))
        find->close();
    if (oknoParent) {
        oknoParent->activateWindow();
        oknoParent->setFocus(Qt::OtherFocusReason);
    }
    RegisterWindowBase::closeEvent(event);
}

PickerWindowBase *PickerWindowBase::open(const QString &name, QWidget *opener,
                                         const std::function<PickerWindowBase *()> &make)
{
    ui::HourglassGuard hourglass;
    QWidget *loaded = nullptr;
    // A loaded window of that name that is no PickerWindowBase counts as not loaded, so the maker
    // runs.
    auto *picker = FormIsLoaded(name, loaded) ? qobject_cast<PickerWindowBase *>(loaded) : nullptr;
    if (!picker)
        picker = make();
    if (!picker)
        return nullptr;
    picker->oknoParent = opener;
    QWidget *owner = opener ? opener->window() : shell::mdiMenu::instance();
    if (picker->parentWidget() != owner) {
        // setParent hides a widget and resets its position, so the place is saved and put back,
        // the window flags are passed again to keep it a top-level window, and showNormal has to
        // come afterwards.
        const QPoint where = picker->pos();
        picker->setParent(owner, picker->windowFlags());
        picker->move(where);
    }
    controls::keepOnScreen(picker);
    picker->showNormal();
    picker->raise();
    picker->activateWindow();
    return picker;
}

} // namespace framework
