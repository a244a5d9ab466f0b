#pragma once
// A grid of text cells that the program fills itself. Row 0 is the header row and holds the
// column captions; rows 1 to the last are data rows. Widths are in twips (0 hides the column);
// alignments are 1 left, 4 centred, 7 right.
#include <QTableWidget>

namespace controls {

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget *parent = nullptr);

    int Rows() const { return rowCount(); }
    void setRows(int rows);
    int Cols() const { return columnCount(); }
    void setCols(int cols);
    // The current row (the header row 0 counts), -1 for none.
    int Row() const { return currentRow(); }
    void setRow(int row);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // The texts into the row's cells from column `firstCol` on (those beyond the last column left
    // out), told to the view and to screen readers once for the row: a grid filled row by row costs
    // no work per cell there.
    void setRowTexts(int row, int firstCol, const QStringList &texts);

    int ColWidth(int col) const;          // twips
    void setColWidth(int col, int twips); // 0 hides the column
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    // Moves the column to the position, shifting the columns between.
    void setColPosition(int col, int position);
    // The first row shown at the top (as far as the rows below it fill the view).
    int TopRow() const;
    void setTopRow(int row);
    // Selects the current row from column `fromCol` to column `toCol`.
    void selectRowRange(int row, int fromCol, int toCol);
    // A shown column is never narrower than the texts it holds (its caption too): the designed width
    // is the least. A grid whose columns must stand exactly under another's turns this off.
    void setKeepTextWhole(bool keep) { m_keepTextWhole = keep; }
    // The width (pixels) the cell's text needs to show whole; for the header row kept in view, what
    // its caption needs in the header.
    int textWidth(int row, int col) const;
    // Row 0 stays in view whatever the grid scrolls to: its captions are shown as the grid's column
    // header, the row itself is not drawn. It is still row 0 to everything that reads or writes it.
    void setFixedHeaderRow(bool fixed);
    bool fixedHeaderRow() const { return m_fixedHeaderRow; }

private:
    void widenTo(int col, int pixels);
    // The header section of the column shows the caption of row 0.
    void showCaption(int col);
    bool m_keepTextWhole = true;
    bool m_fixedHeaderRow = false;
    QList<int> m_alignments;
    QList<int> m_widths;
};

} // namespace controls
