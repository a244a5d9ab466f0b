#include "shell/mdiMenu.h"

#include "platform/controls/Accessibility.h"
#include "platform/ui/Ui.h"
#include "shell/BandBar.h"
#include "shell/DatabaseLink.h"
#include "shell/InstanceCheck.h"
#include "shell/Main.h"
#include "shell/PrgStan.h"
#include "shell/RefreshTimer.h"
#include "shell/Settings.h"
#include "shell/SkipFailure.h"
#include "shell/Twips.h"
#include "shell/WindowProtocol.h"
#include "shell/frmSplash.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace shell {

namespace {

mdiMenu *theWindow = nullptr;

const char WatchedProperty[] = "vendroCaptionWatched";
constexpr int PanelCount = 7;

// A band's picture box: the caption above the box, the box 30 twips narrower than the band.
QWidget *pictureBox(const QString &name, const QString &labelName, const QString &caption, QWidget *box)
{
    auto *pbox = new QWidget;
    pbox->setObjectName(name);
    auto *label = new QLabel(caption, pbox);
    label->setObjectName(labelName);
    label->setBuddy(box);
    auto *layout = new QVBoxLayout(pbox);
    layout->setContentsMargins(0, 0, twipsToPixels(30), 0);
    layout->setSpacing(0);
    layout->addWidget(label);
    layout->addWidget(box);
    return pbox;
}

// The progress bar as high as the boxes and level with them, at its designed width however wide its
// band is: stretched over the rest of the row it would pass for an empty box.
QWidget *progressBand(QProgressBar *bar, int widthTwips, int height)
{
    auto *band = new QWidget;
    band->setObjectName("pboxProbar");
    bar->setFixedSize(twipsToPixels(widthTwips), height);
    auto *layout = new QVBoxLayout(band);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(bar, 0, Qt::AlignLeft);
    return band;
}

QLabel *panel(int number, const QString &text)
{
    auto *label = new QLabel(text);
    const QString name = "StatusMenuPanel" + QString::number(number);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setContentsMargins(2, 0, 2, 0);
    return label;
}

} // namespace

QString statusDateText(const QDate &date)
{
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    return polish.toString(date, "dddd") + ", " + polish.toString(date, "d MMMM yyyy");
}

mdiMenu::mdiMenu(QWidget *parent) : QMainWindow(parent)
{
    theWindow = this;
    // Every window of the program takes the application's icon where it has none of its own: the
    // frame's, and the register windows', also where the menu bar shows a maximised one's.
    QApplication::setWindowIcon(programIcon());
    setObjectName("mdiMenu");
    setWindowTag(this, "mdi");
    resize(twipsToPixels(9600), twipsToPixels(7200));

    area_ = new QMdiArea(this);
    area_->setObjectName("mdiArea");
    setCentralWidget(area_);
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
        if (sub)
            watchChild(sub);
        updateCaption();
    });

    buildMenus();
    buildToolbar();
    buildBands();
    buildStatusBar();
    refreshTimer_ = new RefreshTimer(*this);

    setWindowTitle(programTitle());
    statusPanel(3)->setText(statusDateText(QDate::currentDate()));
    fitBand1();
    MdiSizeSet(settings().RozmiarMdi);
    BarsSetWidth(*coolMenu_, windowTitle(), 1);
    instanceServer_ = new InstanceServer(programTitle(), this);
    toolMenu_->repaint();
    QApplication::processEvents();
    show();
    // The frame's own size is known once the window is shown: the size is the outer one.
    if (!isMaximized())
        MdiSizeSet(settings().RozmiarMdi);

    if (frmSplash *splash = frmSplash::instance())
        splash->close();
    setStartupPointer(false);
}

mdiMenu::~mdiMenu()
{
    // The child windows go first, while the frame is still whole: left to the base class, they would
    // be destroyed after this destructor, and their closing would reach updateCaption and the event
    // filter of a window that is no longer one.
    disconnect(area_, nullptr, this, nullptr);
    for (QMdiSubWindow *sub : area_->subWindowList()) {
        sub->removeEventFilter(this);
        disconnect(sub, nullptr, this, nullptr);
    }
    delete area_;
    area_ = nullptr;
    if (theWindow == this)
        theWindow = nullptr;
}

mdiMenu *mdiMenu::instance()
{
    return theWindow;
}

void mdiMenu::buildBands()
{
    cmbBaza_ = new ValueCombo("cmbBaza");
    cmbSpRejestr_ = new ValueCombo("cmbSpRejestr");
    cmbZakRejestr_ = new ValueCombo("cmbZakRejestr");
    cmbOkres_ = new ValueCombo("cmbOkres");
    cmbOkres_->setAllowEmpty(true);
    cmbOkres_->clearEntries();

    auto *registers = new QStackedWidget;
    registers->setObjectName("stackRejestr");
    registers->addWidget(cmbSpRejestr_);
    registers->addWidget(cmbZakRejestr_);
    // The label above names the stack; each box says which register it chooses.
    controls::describe(cmbSpRejestr_, "Rejestr sprzedaży");
    controls::describe(cmbZakRejestr_, "Rejestr zakupów");
    registerBoxes_ = registers;

    Probar_ = new QProgressBar;
    Probar_->setObjectName("Probar");
    controls::describe(Probar_, "Postęp");
    Probar_->setTextVisible(false);

    coolMenu_ = new BandBar("coolMenu");
    coolMenu_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    coolMenu_->addBand(toolMenu_, 2805, 2805);
    coolMenu_->addBand(pictureBox("pboxBaza", "labBaza", "Baza", cmbBaza_), 1395, 1695);
    coolMenu_->addBand(pictureBox("pboxDzial", "labRejestr", "Rejestr", registers), 795, 945);
    coolMenu_->addBand(pictureBox("pboxMiesiac", "labMiesiac", "Miesiąc", cmbOkres_), 1005, 1005);
    constexpr int ProgressTwips = 495;
    coolMenu_->addBand(progressBand(Probar_, ProgressTwips, cmbOkres_->sizeHint().height()), ProgressTwips,
                       ProgressTwips);

    QToolBar *holder = addToolBar("coolMenuArea");
    holder->setObjectName("coolMenuArea");
    holder->setMovable(false);
    holder->setFloatable(false);
    holder->toggleViewAction()->setVisible(false);
    holder->addWidget(coolMenu_);

    connect(cmbBaza_, &ValueCombo::valueChanged, this, &mdiMenu::onBazaChanged);
    connect(cmbSpRejestr_, &ValueCombo::valueChanged, this, &mdiMenu::onSpRejestrChanged);
    connect(cmbZakRejestr_, &ValueCombo::valueChanged, this, &mdiMenu::onZakRejestrChanged);
    connect(cmbOkres_, &ValueCombo::valueChanged, this, &mdiMenu::onOkresChanged);
}

void mdiMenu::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName("StatusMenu");
    bar->setSizeGripEnabled(true);
    const QStringList texts = {"", "", "", "FILTR", "CAPS", "NUM", "INS"};
    for (int number = 1; number <= PanelCount; ++number) {
        QLabel *label = panel(number, texts[number - 1]);
        label->installEventFilter(this);
        panels_.append(label);
        if (number == 1)
            bar->addWidget(label, 1);
        else
            bar->addPermanentWidget(label);
    }
    statusPanel(4)->setEnabled(false);
}

void mdiMenu::fitBand1()
{
    // The band may shrink to the first six buttons; the rest then go behind the toolbar's extension.
    toolMenu_->resize(toolMenu_->sizeHint());
    if (QLayout *layout = toolMenu_->layout())
        layout->activate();
    QWidget *seventh = toolMenu_->widgetForAction(toolMenu_->actions().value(6));
    if (seventh && seventh->x() > 0)
        coolMenu_->setBandMinimumWidth(1, pixelsToTwips(seventh->x()));
    // Until the user narrows it, the band shows every button.
    const int whole = pixelsToTwips(toolMenu_->sizeHint().width());
    if (coolMenu_->bandWidth(1) < whole)
        coolMenu_->setBandWidth(1, whole);
}

QLabel *mdiMenu::statusPanel(int number) const
{
    return panels_.value(number - 1);
}

void mdiMenu::StatusText(const QString &text)
{
    statusPanel(1)->setText(text);
}

QWidget *mdiMenu::activeChild() const
{
    QMdiSubWindow *sub = area_ ? area_->currentSubWindow() : nullptr;
    return sub ? sub->widget() : nullptr;
}

QWidget *mdiMenu::activeForm() const
{
    QWidget *top = QApplication::activeWindow();
    if (top && top != this)
        return top;
    return activeChild();
}

QMdiSubWindow *mdiMenu::addChild(QWidget *window)
{
    QMdiSubWindow *sub = area_->addSubWindow(window);
    // The window's own menu (at the left of the menu bar while it is maximised) would bind its
    // "Zamknij" to Ctrl+W over the menu's "Kopiuj wiersze"; the menu's commands close windows.
    for (QAction *action : sub->systemMenu()->actions())
        action->setShortcuts({});
    watchChild(sub);
    return sub;
}

void mdiMenu::watchChild(QMdiSubWindow *sub)
{
    if (sub->property(WatchedProperty).toBool())
        return;
    sub->setProperty(WatchedProperty, true);
    sub->installEventFilter(this);
    connect(sub, &QObject::destroyed, this, &mdiMenu::updateCaption, Qt::QueuedConnection);
}

void mdiMenu::updateCaption()
{
    QMdiSubWindow *sub = area_->currentSubWindow();
    const bool maximised = sub && sub->isVisible() && sub->isMaximized();
    const QString caption = maximised ? programTitle() + " - [" + sub->windowTitle() + "]" : programTitle();
    if (windowTitle() != caption)
        setWindowTitle(caption);
}

void mdiMenu::showRegisterBox(bool purchase)
{
    static_cast<QStackedWidget *>(registerBoxes_)->setCurrentWidget(purchase ? cmbZakRejestr_ : cmbSpRejestr_);
}

bool mdiMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (qobject_cast<QMdiSubWindow *>(watched)) {
        switch (event->type()) {
        case QEvent::WindowStateChange:
        case QEvent::WindowTitleChange:
        case QEvent::Show:
        case QEvent::Hide:
            // After the subwindow has finished its own handling of the change.
            QTimer::singleShot(0, this, &mdiMenu::updateCaption);
            break;
        default:
            break;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        const int number = int(panels_.indexOf(qobject_cast<QLabel *>(watched))) + 1;
        if (number > 0)
            statusPanelDoubleClicked(number);
    }
    return QMainWindow::eventFilter(watched, event);
}

void mdiMenu::statusPanelDoubleClicked(int number)
{
    if (number == 2)
        runCommand("mnuNarzZmienUzyt");
    else if (number == 4)
        runCommand("mnuKarFiltr");
}

void mdiMenu::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (isMinimized()) {
        ui::HourglassGuard busy;
        FormVisibleByName("daj", false);
        FormVisibleByName("dokFAPOZ", false);
    } else if (isMaximized()) {
        ui::HourglassGuard busy;
        FormVisibleByName("dokFAPOZ", true);
        StatusText(" ");
    }
    // In the normal state the status bar's first panel takes the width the others leave.
}

void mdiMenu::closeEvent(QCloseEvent *event)
{
    area_->closeAllSubWindows();
    const QList<QMdiSubWindow *> left = area_->subWindowList();
    if (std::any_of(left.begin(), left.end(), [](QMdiSubWindow *sub) { return sub->isVisible(); })) {
        // A window inside refused to close (its user cancelled): the program goes on.
        event->ignore();
        return;
    }
    refreshTimer_->set(0);
    ShutDown(*this);
    event->accept();
}

QTimer *mdiMenu::mdiTimer() const
{
    return refreshTimer_->timer();
}

// ---- Boxes -------------------------------------------------------------------------------------

void mdiMenu::onBazaChanged()
{
    BazaZmien(false);
}

void mdiMenu::onSpRejestrChanged()
{
    SpRejestrZmiana();
}

void mdiMenu::onZakRejestrChanged()
{
    ZakRejestrZmiana();
    if (!namesIn({"karZADOK", "karZAPOZ"})(activeForm()))
        runCommand("mnuKarDokZak");
}

void mdiMenu::onOkresChanged()
{
    shell::skipFailure([&] { OkresOdczyt(); });
    broadcast(tagsIn({"kartoteka", "bilans"}), [](RegisterWindow &window) { window.MonthChange(); });
}

void mdiMenu::BazaZmien(bool force)
{
    DatabaseLink &link = databaseLink();
    const QString chosen = cmbBaza_->value().toString();
    if (!link.connected() || chosen.isEmpty())
        return;
    const QString previous = link.currentPath();
    if (!force && chosen == previous)
        return;

    ui::HourglassGuard busy;
    link.disconnect();
    BaseEntry entry = link.entry(cmbBaza_->currentIndex());
    link.connect(chosen, entry.password, entry.readOnly, false);
    if (!link.connected()) {
        cmbBaza_->setValue(previous);
        entry = link.entry(cmbBaza_->currentIndex());
        link.connect(previous, entry.password, entry.readOnly, false);
    }
    ParametryProgramuOdczyt();
    broadcast(namePrefixes({"kar", "slo", "dok", "daj", "wyk", "dlgParRej"}),
              [](RegisterWindow &window) { window.BaseChange(); });
    link.setUser(link.entry(cmbBaza_->currentIndex()).user);
}

void mdiMenu::StartOkno()
{
    try {
        if (!databaseLink().connected())
            return;
        static const QHash<QString, QString> commands = {
            {"Sprzedaz", "mnuKarDokum"},
            {"Zakupy", "mnuKarDokZak"},
            {"Kontrahenci", "mnuSloKontrah"},
            {"Produkty", "mnuSloProdukty"},
        };
        const QString command = commands.value(RegProgStringRead("Okno start", ""));
        if (!command.isEmpty())
            runCommand(command);
    } catch (...) {
        shell::recordSkipped(std::source_location::current(), "step failed, passed over");
    }
}

// ---- Size ----------------------------------------------------------------------------------------

void MdiSizeSet(const QString &size)
{
    mdiMenu *window = mdiMenu::instance();
    if (!window)
        return;
    static const QHash<QString, QSize> normalSizes = {
        {"640x480", {640, 480}},
        {"800x600", {800, 600}},
        {"1024x768", {1024, 768}},
    };
    const Qt::WindowStates others = window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (!normalSizes.contains(size)) {
        window->setWindowState(others | Qt::WindowMaximized);
        return;
    }
    window->setWindowState(others);
    // The sizes are the window's outer size, its frame included.
    const QSize frame = window->isVisible() ? window->frameGeometry().size() - window->size() : QSize();
    window->resize(normalSizes.value(size) - frame);
}

} // namespace shell
