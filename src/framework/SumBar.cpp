/*
 * Lays a one-row grid of totals under a register grid and keeps the two aligned in column widths
 * and horizontal position. GridSumActivate builds and shows the row, GridSumExecute fills it from
 * a query, and later width changes arrive through the header's signal in GridSumResize or through
 * resizeEvent. Both of these finish in GridSumHight, which picks the panel's height from the
 * column widths. The parts are created by the first call to sums(), so their pointers are null
 * until then.
 */
#include "framework/SumBar.h"

#include "framework/ControlHelpers.h"
#include "framework/RowCommands.h"
#include "platform/controls/DataGrid.h"
#include "platform/controls/FlexGrid.h"
#include "platform/db/Database.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"
#include "shell/Twips.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"
#include "platform/controls/Accessibility.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>

#include <stdexcept>

namespace framework {

namespace {

constexpr int kLowPanel = 260;  // twips: the sums alone
constexpr int kHighPanel = 490; // twips: the sums and a scroll bar under them
constexpr int kFitMargin = 270; // twips the sum grid keeps beside its columns
constexpr int kInset = 30;      // twips between the panel's edges and the sum grid

// A hidden column counts as zero, so its sum cell collapses and it adds nothing to the width
// GridSumHight compares.
int columnTwips(const controls::DataGrid &grid, int column)
{
    return grid.isColumnHidden(column) ? 0 : shell::pixelsToTwips(grid.columnWidth(column));
}

// The background of fields the user cannot change; a setting that is no number is a fault.
QColor inactiveColour()
{
    const QString setting = shell::settings().KolorTla;
    bool number = false;
    const qint64 value = setting.trimmed().toLongLong(&number);
    // An empty setting fails the conversion too; the exception ends in GridSumActivate, which
    // reports it and hides the bar.
    if (!number)
        throw std::invalid_argument("Kolor tla");
    return value == 1 ? QApplication::palette().color(QPalette::Window) : colourOfNumber(setting);
}

void hideBar(SumBar &bar)
{
    // build() turns the register grid's scroll bar off, so hiding the sums has to hand it back or
    // a wide register would be left without one.
    bar.registerGrid().setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    bar.hide();
}

// The margin column ends where the register grid's columns begin, whatever frame and row selectors
// stand left of them, so that every total stands exactly under its column.
void alignMargin(SumBar &bar)
{
    const QWidget *columns = bar.registerGrid().viewport();
    controls::FlexGrid &sums = bar.sums();
    // Both viewports are measured in global pixels because they have different parents: a grid
    // viewport at x 140 over a sum viewport at x 102 gives a margin of 38. A negative difference
    // becomes 0.
    const int margin = columns->mapToGlobal(QPoint()).x() - sums.viewport()->mapToGlobal(QPoint()).x();
    sums.setColWidth(0, shell::pixelsToTwips(qMax(0, margin)));
}

// A column narrower than its total is widened, with the sum cell under it, so the total reads whole.
void widenForTotals(SumBar &bar)
{
    controls::DataGrid &grid = bar.registerGrid();
    const controls::FlexGrid &sums = bar.sums();
    for (int column = 0; column < grid.horizontalHeader()->count(); ++column) {
        // Only the register column is widened here. While the bar is shown, the header's
        // sectionResized signal runs GridSumResize, which gives the sum cell the same width.
        const int needed = sums.textWidth(0, column + 1);
        if (!grid.isColumnHidden(column) && grid.columnWidth(column) < needed)
            grid.setColumnWidth(column, needed);
    }
}

void build(SumBar &bar, int leftMargin)
{
    controls::DataGrid &grid = bar.registerGrid();
    controls::FlexGrid &sums = bar.sums();
    QPalette palette = sums.palette();
    palette.setColor(QPalette::Base, inactiveColour());
    sums.setPalette(palette);
    sums.move(shell::twipsToPixels(leftMargin), sums.y());
    // The sum grid's scroll bar moves both grids from here on; hideBar reverses this.
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int columns = grid.horizontalHeader()->count();
    sums.setRows(1);
    sums.setCols(columns + 1);
    sums.setRow(0);
    for (int column = 0; column < columns; ++column)
        sums.setColWidth(column + 1, columnTwips(grid, column));
    // Laid out at once, so that the height rule and the margin see the real places.
    bar.show();
    // A layout still pending in any ancestor would move the bar later, and alignMargin would have
    // measured the old position.
    for (QWidget *outer = bar.parentWidget(); outer; outer = outer->parentWidget())
        if (outer->layout())
            outer->layout()->activate();
    alignMargin(bar);
    GridSumHight(bar);
    // The scroll links ignore changes while the bar is not visible, so a register already scrolled
    // sideways needs its position copied once.
    sums.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->value());
}

} // namespace

SumBar::SumBar(controls::DataGrid &grid, QWidget *parent) : QWidget(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("pboxSuma"));
    // The link exists before the parts do; GridSumResize returns for a hidden bar before it
    // reaches sums(), so resizing columns does not create them.
    connect(m_grid.horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column) { GridSumResize(column, *this); });
    hide();
}

// Later calls return the same grid. The parts are children of the bar and are deleted with it.
controls::FlexGrid &SumBar::sums()
{
    if (m_sums)
        return *m_sums;
    m_sums = new controls::FlexGrid(this);
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_line = new QFrame(this);
    m_sums->setObjectName(QStringLiteral("gridSuma"));
    m_sums->setKeepTextWhole(false); // its columns stand exactly under the register grid's
    controls::describe(m_sums, QStringLiteral("Sumy"));
    m_scroll->setObjectName(QStringLiteral("scrSuma"));
    m_scroll->setMaximum(0);
    m_line->setObjectName(QStringLiteral("lineSuma"));
    m_line->setFrameShape(QFrame::HLine);
    m_line->setLineWidth(2);
    m_sums->setRows(1);
    m_sums->setFrameShape(QFrame::NoFrame);
    m_sums->setFocusPolicy(Qt::NoFocus);
    m_sums->setSelectionMode(QAbstractItemView::NoSelection); // totals, not a chosen row
    // Its columns take the register grid's widths, however narrow, the margin's too.
    m_sums->horizontalHeader()->setMinimumSectionSize(0);
    m_sums->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sums->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // One horizontal position for both grids while the bar shows.
    connect(m_sums->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (isVisible())
            m_grid.horizontalScrollBar()->setValue(value);
    });
    // The two links do not chase each other: a scroll bar emits valueChanged only when its value
    // differs, so the echo ends after one round.
    connect(m_grid.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (isVisible())
            m_sums->horizontalScrollBar()->setValue(value);
    });
    placeParts();
    return *m_sums;
}

// The sum grid takes the width left by the inset and the vertical bar: at 600 pixels, with an
// inset of 2 and a bar of 16, it starts at 2 and is 582 wide, ending where the bar begins.
void SumBar::placeParts()
{
    const int inset = shell::twipsToPixels(kInset);
    const int scrollWidth = m_scroll->sizeHint().width();
    m_sums->setGeometry(inset, inset, qMax(0, width() - scrollWidth - inset), qMax(0, height() - inset));
    // The row is 230 twips high in both panel heights, so the further 230 twips of the high panel
    // go to the scroll bar.
    m_sums->verticalHeader()->setDefaultSectionSize(qMax(1, shell::twipsToPixels(kLowPanel - kInset)));
    m_scroll->setGeometry(width() - scrollWidth, 0, scrollWidth, height());
    m_line->setGeometry(0, 0, width(), 2);
}

void SumBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Tests the pointer instead of calling sums(), which would create the parts for a bar that may
    // never be shown.
    if (!m_sums)
        return;
    placeParts();
    if (isVisible()) {
        alignMargin(*this);
        // This may change the height and so raise another resize event. It settles because the
        // choice depends on widths, not on the height.
        GridSumHight(*this);
    }
}

void GridSumActivate(bool show, SumBar &bar, int leftMargin)
{
    if (!show) {
        hideBar(bar);
        return;
    }
    try {
        build(bar, leftMargin);
    } catch (...) {
        shell::ErrorReport(QStringLiteral("GridSumActivate"));
        // build() may have shown the bar and switched off the grid's scroll bar before it failed;
        // both are undone here.
        hideBar(bar);
    }
}

void GridSumResize(int column, SumBar &bar)
{
    // isHidden is false when merely an ancestor is hidden, so widths are still followed in a
    // window that is itself out of sight.
    if (bar.isHidden())
        return;
    try {
        bar.sums().setColWidth(column + 1, columnTwips(bar.registerGrid(), column));
        GridSumHight(bar);
    } catch (...) {
        shell::ErrorReport(QStringLiteral("GridSumResize"));
        hideBar(bar);
    }
}

void GridSumHight(SumBar &bar)
{
    controls::DataGrid &grid = bar.registerGrid();
    int total = 0;
    for (int column = 0; column < grid.horizontalHeader()->count(); ++column)
        total += columnTwips(grid, column);
    // The comparison is strict: with a sum grid of 9000 twips, columns totalling 8729 fit, while
    // 8730 already gives the high panel.
    const bool fits = shell::pixelsToTwips(bar.sums().width()) - kFitMargin > total;
    if (fits) {
        // The low panel has no room for a scroll bar, so a leftover offset could not be scrolled
        // back by hand.
        grid.horizontalScrollBar()->setValue(0);
        bar.sums().horizontalScrollBar()->setValue(0);
    }
    bar.setFixedHeight(shell::twipsToPixels(fits ? kLowPanel : kHighPanel));
}

void GridSumExecute(const QString &sql, db::Database &database, SumBar &bar)
{
    controls::FlexGrid &sums = bar.sums();
    controls::DataGrid &grid = bar.registerGrid();
    try {
        db::Recordset totals = database.openRecordset(sql, db::RecordsetType::Snapshot);
        const int fields = totals.fieldCount();
        for (int field = 0; field < fields; ++field) {
            // An empty result still goes through every field with a null value, so totals from an
            // earlier query are overwritten.
            const QVariant value = totals.eof() ? QVariant() : totals.value(field);
            const QString format = grid.columnFormat(field);
            sums.setTextMatrix(0, field + 1,
                               format.isEmpty() ? copiedText(value) : controls::formattedText(value, format));
        }
        // Must follow the loop, since it measures the texts just written.
        widenForTotals(bar);
    } catch (...) {
        shell::ErrorReport(QStringLiteral("GridSumExecute"));
    }
}

void KarSumujRefresh()
{
    shell::mdiMenu *main = shell::mdiMenu::instance();
    if (!main)
        return;
    QWidget *active = main->activeForm();
    // Other windows leave the button and the menu item as they are.
    if (!active || !shell::windowName(active).startsWith(QLatin1String("kar")))
        return;
    const QList<QAction *> buttons = main->toolButtons(QStringLiteral("Sumuj"));
    QAction *button = buttons.isEmpty() ? nullptr : buttons.first();
    const auto *sums = active->findChild<SumBar *>(QStringLiteral("pboxSuma"));
    if (!sums) {
        if (button) {
            button->setChecked(false);
            button->setEnabled(false);
        }
        return;
    }
    // Asks whether the bar would show if its window did, so the answer does not depend on the
    // window's ancestors being visible.
    const bool shown = sums->isVisibleTo(active);
    if (QAction *item = main->menuItem(QStringLiteral("mnuKarSumuj")))
        item->setChecked(shown);
    if (button) {
        button->setEnabled(true);
        button->setChecked(shown);
    }
}

} // namespace framework
