/*
 * Builds the print preview dialog and turns its toolbar actions into calls on the report viewer.
 * Each paging or zoom action carries a text tag; a click passes that tag to buttonClick, which
 * drives the viewer, waits until it is idle and then copies its page number into the page box. The
 * two typed boxes have handlers of their own, which ignore unusable text. Printing only collects
 * the choices of the system dialog and passes them to the callback given to setPrintShown. The
 * first show event sizes the window to the page, so the report should be in the viewer by then.
 */
#include "reports/rapView.h"

#include "platform/controls/Accessibility.h"
#include "platform/controls/Named.h"
#include "platform/controls/Twips.h"
#include "platform/controls/ToolPictures.h"
#include "platform/reporting/ReportViewer.h"
#include "platform/ui/Ui.h"
#include "shell/MenuCommands.h"
#include "shell/SkipFailure.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace reports {

namespace {

// The tag serves twice: as the action's data, by which clicks and button() recognise it, and after
// "but" as its object name, so "Print" becomes "butPrint".
struct ButtonDef {
    const char *tag;
    const char *tooltip;
    QStyle::StandardPixmap picture;
};

QToolBar *toolbar(QWidget *parent, const char *name, std::initializer_list<ButtonDef> buttons)
{
    auto *bar = controls::named<QToolBar>(name, parent);
    for (const ButtonDef &def : buttons) {
        QAction *action = bar->addAction(controls::toolPicture(def.picture, parent), QString::fromUtf8(def.tooltip));
        action->setObjectName(QStringLiteral("but") + QString::fromLatin1(def.tag));
        action->setData(QString::fromLatin1(def.tag));
        action->setToolTip(QString::fromUtf8(def.tooltip));
    }
    return bar;
}

// A number typed in a box: the value when the whole text is one, nullopt otherwise.
std::optional<double> typedNumber(const QString &text)
{
    bool ok = false;
    // Works on a copy because replace() changes the string in place. "1,5" and " 1.5 " both give
    // 1.5, while an empty text or "12a" gives nullopt.
    const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// The drawing held back and the hourglass shown while one action runs.
class Working {
public:
    // Tied to a scope, so every way out of the action, an early return or an exception included,
    // restores the cursor and the drawing.
    explicit Working(QWidget &window) : m_window(window)
    {
        m_window.setUpdatesEnabled(false);
        ui::hourglass(true);
    }
    ~Working()
    {
        ui::hourglass(false);
        m_window.setUpdatesEnabled(true);
    }
    Working(const Working &) = delete;
    Working &operator=(const Working &) = delete;

private:
    QWidget &m_window;
};

void waitWhileBusy(const reporting::ReportViewer &viewer)
{
    // Events keep being delivered during the wait, in rounds of at most 50 ms, so other handlers
    // of this window can run before the call returns.
    while (viewer.IsBusy())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

// Both paging bars must exist before the first button() call, since that walks the actions of
// both.
rapView::rapView(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("rapView"));
    setWindowTitle(QStringLiteral("Podgląd wydruku"));
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setSizeGripEnabled(true);

    coolMenu = controls::named<QWidget>("coolMenu", this);
    butLeft = toolbar(
        coolMenu, "butLeft",
        {{"Print", "Drukuj...", QStyle::SP_FileDialogContentsView}, // the picture of the main toolbar's "Drukuj..."
         {"Eksport", "Zapisz do pliku...", QStyle::SP_DriveFDIcon},
         {"First", "Pierwsza strona", QStyle::SP_MediaSkipBackward},
         {"Prev", "Poprzednia strona", QStyle::SP_MediaSeekBackward}});
    txtStrona = controls::named<QLineEdit>("txtStrona", coolMenu);
    txtStrona->setText(QStringLiteral("1"));
    txtStrona->setMaximumWidth(controls::twipsToPixels(700));
    controls::describe(txtStrona, QStringLiteral("Strona"));
    butRight = toolbar(coolMenu, "butRight",
                       {{"Next", "Następna strona", QStyle::SP_MediaSeekForward},
                        {"Last", "Ostatnia strona", QStyle::SP_MediaSkipForward},
                        {"Page", "Podgląd całej strony", QStyle::SP_TitleBarNormalButton},
                        {"Width", "Podgląd szerokości strony", QStyle::SP_TitleBarMaxButton}});
    button(QStringLiteral("Page"))->setCheckable(true);
    button(QStringLiteral("Width"))->setCheckable(true);
    cmbZoom = controls::named<QComboBox>("cmbZoom", coolMenu);
    cmbZoom->setEditable(true);
    // A typed zoom such as 120 is applied without being added to the list.
    cmbZoom->setInsertPolicy(QComboBox::NoInsert);
    cmbZoom->addItems({"25", "50", "75", "100", "150", "200", "300", "400"});
    cmbZoom->setCurrentText(QStringLiteral("100"));
    controls::describe(cmbZoom, QStringLiteral("Powiększenie"));
    butZamknij = controls::named<QToolBar>("butZamknij", coolMenu);
    QAction *close = butZamknij->addAction(QStringLiteral("Zamknij"));
    close->setObjectName(QStringLiteral("butZamknijButton"));
    close->setData(QStringLiteral("Zamknij"));

    auto *bar = new QHBoxLayout(coolMenu);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(butLeft);
    bar->addWidget(txtStrona);
    bar->addWidget(butRight);
    bar->addWidget(cmbZoom);
    bar->addWidget(butZamknij);
    bar->addStretch();
    CRView = new reporting::ReportViewer(this);
    controls::describe(CRView, QStringLiteral("Podgląd wydruku"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(coolMenu);
    layout->addWidget(CRView, 1);
    resize(controls::twipsToPixels(11000), controls::twipsToPixels(9000));

    // The close bar is left out of this loop: its action goes straight to close(), so its tag
    // never reaches buttonClick.
    for (QToolBar *paging : {butLeft, butRight})
        connect(paging, &QToolBar::actionTriggered, this,
                [this](QAction *action) { buttonClick(action->data().toString()); });
    connect(close, &QAction::triggered, this, &QWidget::close);
    connect(txtStrona, &QLineEdit::returnPressed, this, &rapView::txtStrona_Enter);
    // The activated signal comes from a user's choice only, so the setCurrentText calls in this
    // class do not lead back into cmbZoom_Choose.
    connect(cmbZoom, &QComboBox::activated, this, [this] { cmbZoom_Choose(); });
    connect(cmbZoom->lineEdit(), &QLineEdit::returnPressed, this, &rapView::cmbZoom_Choose);
    connect(CRView, &reporting::ReportViewer::ZoomChanged, this, [this](int level) {
        // The fits are no percentage: the box stays as their buttons left it.
        if (level > 2)
            cmbZoom->setCurrentText(QString::number(level));
    });
}

// Searches the two paging bars only, so "Zamknij" gives null. Callers here use the result
// unchecked for "Page" and "Width"; renaming those tags means changing the calls too.
QAction *rapView::button(const QString &tag) const
{
    for (QToolBar *bar : {butLeft, butRight})
        for (QAction *action : bar->actions())
            if (action->data().toString() == tag)
                return action;
    return nullptr;
}

void rapView::buttonClick(const QString &tag)
{
    // Handled before Working is created, so the print dialog does not open under an hourglass with
    // this window's drawing stopped.
    if (tag == QLatin1String("Print")) {
        printShown();
        return;
    }
    Working working(*this);
    if (tag == QLatin1String("First"))
        CRView->ShowFirstPage();
    else if (tag == QLatin1String("Prev"))
        CRView->ShowPreviousPage();
    else if (tag == QLatin1String("Next"))
        CRView->ShowNextPage();
    else if (tag == QLatin1String("Last"))
        CRView->ShowLastPage();
    else if (tag == QLatin1String("Page") || tag == QLatin1String("Width")) {
        const bool page = tag == QLatin1String("Page");
        // Both states are set outright because a click toggles a checkable action: a second click
        // on a pressed "Width" would otherwise release it. It also covers calls made without a
        // click, as from fitPageWidth.
        button(QStringLiteral("Page"))->setChecked(page);
        button(QStringLiteral("Width"))->setChecked(!page);
        cmbZoom->setCurrentText(QString());
        CRView->Zoom(page ? 2 : 1);
    }
    // "Eksport" and any other tag: nothing; the export is the print dialog's "...".
    waitWhileBusy(*CRView);
    // Read after the wait, so the box shows the page the viewer really reached.
    showPageNumber();
}

void rapView::showPageNumber()
{
    txtStrona->setText(QString::number(CRView->GetCurrentPageNumber()));
}

void rapView::txtStrona_Enter()
{
    const std::optional<double> page = typedNumber(txtStrona->text());
    // The upper bound keeps the conversion to int below within range. Rejected text stays in the
    // box as typed.
    if (!page || *page <= 0 || *page > std::numeric_limits<int>::max())
        return;
    Working working(*this);
    // For example 2.5 goes to page 2 and 3.5 to page 4.
    CRView->ShowNthPage(int(std::nearbyint(*page))); // the default rounding: a half to the even number
    waitWhileBusy(*CRView);
    showPageNumber();
    // With the text selected, the next number typed replaces this one.
    txtStrona->selectAll();
}

void rapView::cmbZoom_Choose()
{
    const std::optional<double> level = typedNumber(cmbZoom->currentText());
    // Below 1 the whole part would be 0, so 0.5 is refused, while 99.9 passes and zooms to 99.
    if (!level || *level < 1 || *level > 10000)
        return;
    button(QStringLiteral("Page"))->setChecked(false);
    button(QStringLiteral("Width"))->setChecked(false);
    CRView->Zoom(int(*level));
}

// Replaces any earlier callback; with an empty one the "Print" button does nothing.
void rapView::setPrintShown(PrintShown print)
{
    m_printShown = std::move(print);
}

void rapView::printShown()
{
    if (!m_printShown)
        return;
    // The guard also covers the callback, so a failure while printing does not escape into the
    // event handling that delivered the click.
    try {
        QPrinter printer;
        printer.setPrinterName(shell::programPrinter().printerName());
        printer.setFromTo(1, 1);
        ui::PrinterChoice choice;
        choice.pageRange = true;
        choice.minPage = 1;
        choice.maxPage = 9999;
        if (!ui::choosePrinter(this, printer, choice))
            return;
        const bool range = printer.printRange() == QPrinter::PageRange;
        // Pages 2 to 5 in two collated copies arrive as {2, true, 2, 5}; without a chosen range
        // both page values are 0.
        m_printShown(printer.printerName(), {printer.copyCount(), printer.collateCopies(),
                                             range ? printer.fromPage() : 0, range ? printer.toPage() : 0});
    } catch (...) {
        // Printing from the preview skips its failures; the print run has shown its own.
        shell::recordSkipped(std::source_location::current(), "step failed, passed over");
    }
}

void rapView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_fitted)
        return;
    // Set before fitting, because the fit may process events while it waits. Later show events
    // leave the size the user chose.
    m_fitted = true;
    fitPageWidth();
}

void rapView::fitPageWidth()
{
    const QScreen *screen = this->screen();
    const QWidget *page = CRView->widget();
    // The window then keeps its constructor size, and the fit is not tried again.
    if (!screen || !page)
        return;
    const QRect area = screen->availableGeometry();
    // Everything around the page: the window's frame, the bar and the viewer's scroll bars.
    const int around =
        frameGeometry().width() - CRView->viewport()->width() + CRView->verticalScrollBar()->sizeHint().width();
    // With a page of 800 and 60 around it, 860 is wanted; a screen 1920 wide leaves that as it is,
    // one 800 wide cuts it to 800.
    const int wanted = qMin(page->width() + around, area.width());
    // resize() counts without the frame, so the frame's share is taken off: 860 with a frame of 16
    // gives 844. qMax lets the window grow but not shrink.
    resize(qMax(width(), wanted - (frameGeometry().width() - width())),
           qMax(height(), area.height() * 9 / 10 - (frameGeometry().height() - height())));
    // The area's own left and top are added because a second screen need not start at 0.
    move(area.left() + (area.width() - frameGeometry().width()) / 2,
         area.top() + (area.height() - frameGeometry().height()) / 2);
    if (page->width() + around > area.width())
        buttonClick(QStringLiteral("Width"));
}

void rapView::closeEvent(QCloseEvent *event)
{
    // The QPointer is null if the opener has been destroyed meanwhile, and then there is nothing
    // to activate.
    if (oknoParent) {
        oknoParent->activateWindow();
        oknoParent->setFocus();
    }
    oknoParent = nullptr;
    QDialog::closeEvent(event);
}

} // namespace reports
