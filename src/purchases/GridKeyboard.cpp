/*
 * Watches the application's key presses and takes over Tab and Shift+Tab where the grid would
 * otherwise wrap round. eventFilter first rules out other keys and widgets outside the grid, then
 * asks atEdge about the current cell and neighbourOutside for the control to go to. If one of
 * these checks fails it returns false and the key takes its usual course.
 */
#include "purchases/GridKeyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>

namespace purchases {

TabOutOfGrid::TabOutOfGrid(QTableView *grid) : QObject(grid), m_grid(grid)
{
    // The cell's editor takes Tab for itself before any filter of its own sees it.
    qApp->installEventFilter(this);
}

bool TabOutOfGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Qt normally reports Shift+Tab as Key_Backtab; a plain Tab carrying Shift is accepted as the
    // same thing.
    const bool backward =
        key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    if (key->key() != Qt::Key_Tab && !backward)
        return false;
    const auto *widget = qobject_cast<const QWidget *>(watched);
    // The filter sees events for the whole application, so the target must be the grid or
    // something inside it, such as an open cell editor.
    if (!widget || (widget != m_grid && !m_grid->isAncestorOf(widget)) || !atEdge(!backward))
        return false;
    QWidget *neighbour = neighbourOutside(!backward);
    if (!neighbour)
        return false;
    // Passing the Tab reason lets the new control react as to ordinary tabbing; a line edit, for
    // instance, selects its text.
    neighbour->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

bool TabOutOfGrid::atEdge(bool forward) const
{
    const QAbstractItemModel *model = m_grid->model();
    const QModelIndex current = m_grid->currentIndex();
    // Without a current cell, as in an empty grid, Tab leaves in either direction.
    if (!current.isValid())
        return true;
    const int rows = model->rowCount();
    const int columns = model->columnCount();
    const auto shown = [this](int column) { return !m_grid->isColumnHidden(column); };
    if (forward) {
        // Hidden columns at the end do not count: with five columns and the last one hidden,
        // column 3 of the last row is the edge.
        int last = columns - 1;
        while (last > 0 && !shown(last))
            --last;
        return current.row() == rows - 1 && current.column() >= last;
    }
    int first = 0;
    while (first < columns - 1 && !shown(first))
        ++first;
    return current.row() == 0 && current.column() <= first;
}

QWidget *TabOutOfGrid::neighbourOutside(bool forward) const
{
    // The focus chain is a ring, so coming back to the grid means that no other control can take
    // the focus.
    for (QWidget *next = forward ? m_grid->nextInFocusChain() : m_grid->previousInFocusChain(); next != m_grid;
         next = forward ? next->nextInFocusChain() : next->previousInFocusChain())
        if (!m_grid->isAncestorOf(next) && next->window() == m_grid->window() && next->isVisible() &&
            next->isEnabled() && (next->focusPolicy() & Qt::TabFocus))
            return next;
    return nullptr;
}

} // namespace purchases
