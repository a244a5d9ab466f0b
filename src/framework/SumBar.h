#pragma once
// The sum bar under a document register's grid: one row of cells that stand under the grid's
// columns and hold the totals of every row of the window's current query, each formatted like the
// column above it. The totals come from one aggregate query run by the engine, never from the rows
// the grid has read.
#include <QString>
#include <QWidget>

class QFrame;
class QScrollBar;

namespace controls {
class DataGrid;
class FlexGrid;
}
namespace db {
class Database;
}

namespace framework {

// The panel ("pboxSuma") docked under the grid, hidden until shown: the sum grid ("gridSuma"),
// whose column 0 is a margin as wide as the grid's row selectors and whose column i+1 stands under
// the grid's column i; a vertical scroll bar ("scrSuma") that only keeps the place of the grid's
// own; a line along the top ("lineSuma"). While the bar is shown the sum grid scrolls sideways for
// both. Most windows never show their sums, so the parts are made when first asked for.
class SumBar : public QWidget {
    Q_OBJECT
public:
    explicit SumBar(controls::DataGrid &grid, QWidget *parent = nullptr);

    controls::FlexGrid &sums();
    controls::DataGrid &registerGrid() const { return m_grid; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeParts();

    controls::DataGrid &m_grid;
    controls::FlexGrid *m_sums = nullptr;
    QScrollBar *m_scroll = nullptr;
    QFrame *m_line = nullptr;
};

// Builds the bar under the grid and shows it, or hides it. A failure is reported as
// "GridSumActivate" and leaves the bar hidden, never half built.
void GridSumActivate(bool show, SumBar &bar, int leftMargin = 30);
// Follows a new width of the grid's column.
void GridSumResize(int column, SumBar &bar);
// The panel's height: 260 twips when every column fits beside the sum grid's width less 270
// twips (both grids then scrolled to their first column), else 490, room for a scroll bar.
void GridSumHight(SumBar &bar);
// Runs the totals query and writes its one row under the grid's columns, field i under column i in
// that column's display format; no row empties the cells, Null leaves its cell empty.
void GridSumExecute(const QString &sql, db::Database &database, SumBar &bar);

// The Sum command's check marks and button from the active window: with a register window active,
// checked and pressed exactly while its sum bar shows; a register without one disables the button.
void KarSumujRefresh();

} // namespace framework
