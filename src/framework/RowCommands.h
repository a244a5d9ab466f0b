#pragma once
// Marking the rows of a register grid, turning a click on a column header into the window's sort
// order, copying rows to the clipboard as tab-separated text, and the commands' answer to a row
// whose record is gone.
//
// Clipboard text: a caption line (every grid column's caption, hidden ones included, each followed
// by a TAB, then CR LF) and one line per copied row (each value's text followed by a TAB, then CR
// LF). When every row of the recordset is marked, the lines hold every field of the recordset in
// record order; otherwise the marked rows, in the order they were marked, column by column.
//
// A list keeps the place of a row whose record was deleted since the list read it (by another
// workstation), shown as deleted. The commands on the current row refuse it, tell the user and read
// the list again; marking all rows and copying rows leave it out, and a copy tells how many rows it
// left out.
#include <QString>
#include <QVariant>

#include <functional>

namespace controls {
class DataGrid;
}
namespace shell {
class RegisterWindow;
}

namespace framework {

// Changes the sort order text by a click on the header of `column` (from 0). Only a click on one
// header counts (column == selStart == selEnd). A plain click sorts by that column alone, ascending
// first and then toggling; on the default column it toggles between the default order and its
// ascending form. With Ctrl the column joins the order ascending, or its direction toggles inside
// it. Substring tests match letter case exactly, as the stored orders were always written.
void GridSortOrder(QString &order, int column, int selStart, int selEnd, int defaultColumn, const QString &defaultOrder,
                   bool ctrlHeld);
// The same with the Ctrl key read from the keyboard.
void GridSortOrder(QString &order, int column, int selStart, int selEnd, int defaultColumn,
                   const QString &defaultOrder);

// Whether an order text is one that GridSortOrder or the window itself writes: the default order,
// its ascending form, or entries joined by ", ", each a column number (1 to 999) with " ASC",
// " DESC" or nothing, or the default order or its ascending form. A stored order comes from the
// settings file, which anyone can edit, and goes into the window's SQL: nothing else may get there.
bool SortOrderValid(const QString &order, const QString &defaultOrder);

// Selects every row of the window's grid (reading the rows to the end) but those shown as deleted;
// rows marked before stay.
// Without a window: the active one; a window without grid or data source is reported as
// "KarMarkAll".
void KarMarkAll(shell::RegisterWindow *window = nullptr);
// Makes the row at the vertical position current and adds it to the marked rows; outside the rows
// the current row is added.
void GridRowMark(controls::DataGrid &grid, int y);

// The text a value is copied as: text unchanged, Null empty, a yes/no as True or False, anything
// else as the program shows it (decimal comma, short date); then CR LF, LF CR, a full stop before
// CR, and TAB each become one blank.
QString copiedText(const QVariant &value);

// Asked after each copied row of the all-rows road; true when the user pressed Esc.
using EscapeProbe = std::function<bool()>;

// Copies the marked rows (or all rows) of the window's grid to the clipboard; the marks are gone
// afterwards. Every row still in the file marked counts as all rows marked. While all rows are
// copied, Esc asks "Przerwać kopiowanie wierszy?" and Yes keeps what was copied so far. Rows shown
// as deleted are left out and their number told (kLeftOutMessage). Without a window: the active
// one; without a grid nothing happens. The probe is for tests; by default the key is watched while
// events run between batches of rows.
void KarCopyRows(shell::RegisterWindow *window = nullptr, const EscapeProbe &escapePressed = {});
// Told after a copy that left out rows shown as deleted: the text and their number after it.
inline constexpr char kLeftOutMessage[] = "Nie skopiowano wierszy usuniętych na innym stanowisku: ";

// ---- A row whose record is gone ---------------------------------------------------------------

// What the user is told of a record that no longer exists; `record` names it ("Dokument").
QString deletedRowText(const QString &record);
// Whether the window's current row is shown as deleted; false without a current row.
bool currentRowDeleted(shell::RegisterWindow &window);
// Tells the user that the record of the window's current row no longer exists and reads the
// window's list again, its saved filter kept.
void tellDeletedRow(shell::RegisterWindow &window, const QString &record);
// Whether the current row is shown as deleted; if so, told as tellDeletedRow does.
bool refuseDeletedRow(shell::RegisterWindow &window, const QString &record);

// What a register's delete of its current document came to; unless Deleted the database is as it
// was.
enum class DeleteOutcome {
    Deleted,
    Kept, // refused: a month closed meanwhile, the cash routine declined (the user is told)
    Gone, // another workstation deleted the document meanwhile (nothing is told yet)
};

} // namespace framework
