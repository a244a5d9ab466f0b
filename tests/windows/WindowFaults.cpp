/*
 * Inspects a window as it is currently laid out and returns one line of text per fault, so an
 * empty list means that no check objected. windowFaults runs the per-widget checks on the visible
 * widgets of the window, then compares labels with one another and, for a main window, goes
 * through its menus. The checks share nothing but the list they append to. Most depend on
 * visibility and geometry, so the window must be shown and its pending events handled before the
 * call.
 */
#include "WindowFaults.h"

#include "platform/controls/FlexGrid.h"
#include "platform/controls/TextFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QTextEdit>

namespace walk {

namespace {

// An empty result means there is no caption to check. Input boxes give one too, since what they
// hold is a value, and callers use this to skip them.
QString shownText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->pixmap().isNull() ? label->text() : QString();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (const auto *box = qobject_cast<const QGroupBox *>(widget))
        return box->title();
    return {};
}

QString describe(const QWidget *widget)
{
    QString text = shownText(widget);
    if (const auto *box = qobject_cast<const QComboBox *>(widget))
        text = box->currentText();
    return QString::fromLatin1(widget->metaObject()->className()) + " " + widget->objectName() + " \"" + text + "\"";
}

// Asks Qt's accessibility layer, which is what a screen reader hears from. An object without an
// interface gives the same empty string as one without a name.
QString accessibleName(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

// The toolkit's own parts of a control (a spin box's or combo box's text box, a view's viewport).
bool innerPart(const QWidget *widget)
{
    if (widget->objectName().startsWith(QLatin1String("qt_")))
        return true;
    const QWidget *parent = widget->parentWidget();
    // The grandparent test catches widgets placed on a view's viewport, such as cell editors. The
    // cast accepts a null grandparent and yields null.
    return parent && (qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent) ||
                      qobject_cast<const QAbstractItemView *>(parent) ||
                      qobject_cast<const QAbstractItemView *>(parent->parentWidget()));
}

bool inputControl(const QWidget *widget)
{
    // A header is itself a QAbstractItemView, so without this early exit it would be taken for an
    // input control and need a label of its own.
    if (qobject_cast<const QHeaderView *>(widget))
        return false;
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QPlainTextEdit *>(widget) ||
           qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QAbstractItemView *>(widget) ||
           qobject_cast<const QProgressBar *>(widget);
}

void textFaults(const QWidget *widget, QStringList &faults)
{
    // isNull holds only when width and height are both 0, so a shortfall in one direction is
    // enough to be reported.
    const QSize missing = controls::textShortfall(widget);
    if (!missing.isNull())
        faults << describe(widget) + QStringLiteral(" lacks %1 x %2 pixels").arg(missing.width()).arg(missing.height());
    // A text-bearing control reaching past its parent is cut off there (one wholly beyond it is out of
    // view on purpose, until the window grows).
    const QWidget *parent = widget->parentWidget();
    // Here the parent is the scroll area's viewport, whose content may be larger than it because
    // scrolling brings the rest into view.
    const bool scrolled = parent && qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
    if (!shownText(widget).isEmpty() && parent && !widget->isWindow() && !scrolled &&
        parent->rect().intersects(widget->geometry()) && !parent->rect().contains(widget->geometry()))
        faults << describe(widget) + " reaches past its parent";
}

void tabFaults(const QTabBar *bar, QStringList &faults)
{
    for (int tab = 0; tab < bar->count(); ++tab) {
        if (!bar->isTabVisible(tab))
            continue; // hidden on purpose (a tab only some documents show)
        // The whole tab must fit: in a bar 200 pixels wide, a tab at x 180 that is 40 wide is
        // reported although half of it shows. The width test below measures the text without its
        // mnemonic mark.
        if (!bar->rect().contains(bar->tabRect(tab)))
            faults << "tab \"" + bar->tabText(tab) + "\" of " + bar->parentWidget()->objectName() + " is out of sight";
        else if (bar->tabRect(tab).width() < bar->fontMetrics().size(Qt::TextShowMnemonic, bar->tabText(tab)).width())
            faults << "tab \"" + bar->tabText(tab) + "\" is cut";
    }
}

void headerFaults(const QHeaderView *header, QStringList &faults)
{
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
            continue;
        // A size equal to the hint passes; sections of size 0 were skipped above along with the
        // hidden ones.
        if (header->sectionSize(section) < header->sectionSizeHint(section))
            faults << "header section \"" + header->model()->headerData(section, header->orientation()).toString() +
                          "\" of " + header->parentWidget()->objectName() +
                          QStringLiteral(" is %1 pixels wide, needs %2")
                              .arg(header->sectionSize(section))
                              .arg(header->sectionSizeHint(section));
    }
}

// The program's own grids: every caption of the header row and every value shows whole.
void cellFaults(const controls::FlexGrid *grid, QStringList &faults)
{
    // Bounds the work on a long grid: rows 0 to 59 are measured, so a value too wide in row 60 or
    // later goes unreported.
    const int rows = qMin(grid->Rows(), 60);
    for (int col = 0; col < grid->Cols(); ++col) {
        if (grid->isColumnHidden(col))
            continue;
        for (int row = 0; row < rows; ++row) {
            if (grid->textWidth(row, col) > grid->columnWidth(col))
                faults << "cell \"" + grid->TextMatrix(row, col) + "\" of " + grid->objectName() +
                              QStringLiteral(" is %1 pixels wide, needs %2")
                                  .arg(grid->columnWidth(col))
                                  .arg(grid->textWidth(row, col));
        }
    }
}

void accessibilityFaults(QWidget *widget, QStringList &faults)
{
    const QString name = accessibleName(widget);
    // Captioned widgets and input controls are separate classes, so a widget gets at most one
    // fault from this function. Parts inside a composite control are exempt below because the
    // outer control carries the name.
    if (!shownText(widget).isEmpty() && name == widget->objectName())
        faults << describe(widget) + " is announced by its control name";
    else if (!shownText(widget).isEmpty() && name.isEmpty())
        faults << describe(widget) + " is announced by nothing";
    if (inputControl(widget) && !innerPart(widget) && (name.isEmpty() || name == widget->objectName()))
        faults << describe(widget) + " has neither a label nor a description: announced as \"" + name + "\"";
}

void menuFaults(const QList<QAction *> &actions, QStringList &faults)
{
    for (QAction *action : actions) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        const QString name = accessibleName(action);
        // A "&" left in the announced name is a mnemonic mark that would be read out: "&Open"
        // should be announced as "Open". Text containing "&&", Qt's spelling of a literal
        // ampersand, is exempt.
        if (name.isEmpty() || (name.contains(u'&') && !action->text().contains(QLatin1String("&&"))))
            faults << "menu item \"" + action->text() + "\" is announced as \"" + name + "\"";
        // Submenus are entered even when their own item was reported; items skipped above are not
        // entered.
        if (QMenu *menu = action->menu())
            menuFaults(menu->actions(), faults);
    }
}

// Captions placed by hand must not cover one another.
void overlapFaults(const QWidget &window, QStringList &faults)
{
    QList<const QLabel *> labels;
    for (const QLabel *label : window.findChildren<QLabel *>())
        if (label->window() == &window && label->isVisible() && !label->text().isEmpty())
            labels << label;
    // Starting j after i takes each pair once. Geometry is relative to the parent, so only
    // siblings can be compared. Whole rectangles count, not just the drawn text: labels covering x
    // 0 to 99 and 100 to 149 pass, but a start at 99 is an overlap.
    for (qsizetype i = 0; i < labels.size(); ++i)
        for (qsizetype j = i + 1; j < labels.size(); ++j)
            if (labels[i]->parentWidget() == labels[j]->parentWidget() &&
                labels[i]->geometry().intersects(labels[j]->geometry()))
                faults << describe(labels[i]) + " overlaps " + describe(labels[j]);
}

} // namespace

QStringList windowFaults(QWidget &window, const QString &caption)
{
    QStringList faults;
    if (window.windowTitle() != caption)
        faults << "caption \"" + window.windowTitle() + "\" instead of \"" + caption + "\"";
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        // A dialog owned by this window is also among its descendants but is a window of its own.
        // Widgets on an unselected tab page are not visible either, so that page must be selected
        // before another call to have it checked.
        if (widget->window() != &window || !widget->isVisible())
            continue;
        textFaults(widget, faults);
        if (const auto *bar = qobject_cast<const QTabBar *>(widget))
            tabFaults(bar, faults);
        if (const auto *header = qobject_cast<const QHeaderView *>(widget))
            headerFaults(header, faults);
        if (const auto *grid = qobject_cast<const controls::FlexGrid *>(widget))
            cellFaults(grid, faults);
        accessibilityFaults(widget, faults);
    }
    overlapFaults(window, faults);
    // menuBar() creates an empty bar where there is none, so the result is not null and a window
    // without menus adds no faults.
    if (auto *main = qobject_cast<QMainWindow *>(&window))
        menuFaults(main->menuBar()->actions(), faults);
    return faults;
}

} // namespace walk
