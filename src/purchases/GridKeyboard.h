#pragma once
// Tab moves from cell to cell of the rates grid, but past its last cell (Shift+Tab: before its first)
// the keyboard goes on to the window's next (previous) control instead of round the grid again, also
// from a cell being typed in, which then keeps what was typed.
#include <QObject>

class QTableView;
class QWidget;

namespace purchases {

class TabOutOfGrid : public QObject {
public:
    // Lives as long as the grid.
    explicit TabOutOfGrid(QTableView *grid);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The current cell is the last shown one (forward) or the first (backward).
    bool atEdge(bool forward) const;
    QWidget *neighbourOutside(bool forward) const;

    QTableView *m_grid;
};

} // namespace purchases
