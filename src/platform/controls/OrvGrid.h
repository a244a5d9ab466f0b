#pragma once
// An editable grid of cells; a column may offer a list of choices (SQL text or "LIST " list), whose
// cells then hold the key of the chosen entry and show its text. The dictionary windows refresh
// those lists through Slownik and CmbRefresh.
//
// The document editors build it from typed columns instead and address it as it was designed:
// row 0 is the head, data rows count from 1, and columns count from 1. The program writes cells
// without any reaction; the user's edits of a cell raise CellChange, so a loaded document never
// recomputes itself.
#include "platform/controls/ItemSource.h"

#include <QColor>
#include <QTableWidget>

#include <optional>

namespace controls {

// A typed column of the grid.
struct GridColumn {
    QString type = QStringLiteral("TEXT"); // "TEXT" or "NUMBER": a number cell takes only a number or nothing
    QString head;
    int widthTwips = 0; // 0: the column is hidden
    Qt::Alignment alignment = Qt::AlignLeft;
    bool readOnly = false;
    QString format;    // the display format a number typed into the cell takes
    QColor background; // invalid: the grid's own
    // The largest number a number cell takes, of either sign (none: any number).
    std::optional<double> largest = std::nullopt;
};

class OrvGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit OrvGrid(QWidget *parent = nullptr);

    void setDatabase(const db::Database &database) { m_database = database; }
    QString Slownik() const { return m_slownik; }
    void setSlownik(const QString &name) { m_slownik = name; }

    // Gives the column a list of choices (an empty source takes it away).
    void setColumnList(int column, const QString &source);
    QList<Item> columnItems(int column) const { return m_lists.value(column); }

    // The cell's value: the key of its entry in a list column, else its text; Null when empty.
    QVariant Value(int row, int column) const;
    void setValue(int row, int column, const QVariant &value);
    // Queries every column list again; cells keep their keys and show the new texts.
    void CmbRefresh();

    // ---- Typed columns, rows from 1, columns from 1 -------------------------------------------
    // No columns and no rows left.
    void ClearGrid();
    // Adds the column after the others; its number.
    int AddColumn(const GridColumn &column);
    GridColumn column(int col) const { return m_columns.value(col - 1); }
    // The rows with the head: data rows are 1 to Rows() - 1.
    int Rows() const { return rowCount() + 1; }
    // Adds data rows until row exists.
    void EnsureRow(int row);
    QString CellText(int row, int col) const;
    // Written by the program: no CellChange. Outside the grid: nothing.
    void setCellText(int row, int col, const QString &text);
    // Whether the user may leave this text in the cell: any text in a text column, a number (within
    // the column's largest) or nothing in a number column.
    bool Accepts(int col, const QString &text) const;
    // The cell where editing goes on.
    void setEditPosition(int row, int col);
    int EditRow() const { return currentRow() + 1; }
    int EditCol() const { return currentColumn() + 1; }

    // The delegate's report of a cell the user edited (Qt's own row and column).
    void userEdited(int qtRow, int qtColumn);

signals:
    // The user changed the cell (row and column counted from 1).
    void CellChange(int row, int column);
    // The user left a text the cell does not accept; the cell keeps what it held.
    void CellRefused(int row, int column, const QString &text);

private:
    QTableWidgetItem *cellItem(int qtRow, int qtColumn);
    void applyColumn(int qtColumn);

    void showCell(int row, int column);
    QString textFor(int column, const QVariant &key) const;

    db::Database m_database;
    QString m_slownik;
    QHash<int, QString> m_sources;
    QHash<int, QList<Item>> m_lists;
    QList<GridColumn> m_columns;
};

} // namespace controls
