#pragma once
// The pieces every document picker builds the same way: a labelled box of the filter bar, the
// buttons band, the documents grid above the lines grid, the keys that move between the bar and the
// grid, and the lines grid's captions and formats put back after each query.
#include "framework/RegisterWindowBase.h"

#include <QList>

#include <functional>

class QPushButton;
class QVariant;
class QSplitter;
class QWidget;

namespace controls {
class DataGrid;
class OrvCombo;
}

namespace shell {
class BandBar;
}

namespace db {
class Database;
class Recordset;
}

namespace takeover {

using PickerColumn = framework::RegisterWindowBase::Setup::Column;

// The picker's filter bar, over its grids; screen readers meet it as the group "Filtr".
shell::BandBar *filterBar(const QString &name, QWidget *picker);
// A band's content: the label over its box, met by screen readers as a group named by the label; the label is named
// after the box ("lab" + the box's name without its three-letter prefix) and is its buddy.
QWidget *labelledBand(const QString &band, const QString &label, QWidget *box);
// The "pboxButtons" band with the buttons side by side, the group "Polecenia" to screen readers.
QWidget *buttonsBand(const QList<QPushButton *> &buttons);
// Puts the picker's documents grid over the lines grid, as 6 to 4, in a splitter "CoolOkno" where
// the documents grid stood.
QSplitter *stackGrids(framework::RegisterWindowBase &picker, controls::DataGrid *lines);
// A new query brings the lines grid's header back: each column's caption and format again, and
// the design width for a column that has none or was hidden; hidden columns stay as they were.
void restoreLineColumns(controls::DataGrid &grid, const QList<PickerColumn> &columns);
// The lines grid takes the documents grid's font, in its cells and its header.
void followFont(controls::DataGrid &lines, const controls::DataGrid &documents);
// Lets queued paint and layout events run; the user's input waits.
void pendingEvents();
// A field's text: Null as empty.
QString textOf(const QVariant &value);
// Refills a kind box from that query with its change event held back; the chosen kind stays while
// the new list still offers it, and a list that cannot be read keeps what it got.
void refillKeeping(controls::OrvCombo &box, const QString &sql);

// What became of a document offered to the editor: taken, declined by the editor, or gone from the
// file (another workstation deleted it after the list read it).
enum class Delivery { Taken, Declined, Gone };

// A document and its lines handed to the receiver, both closed after it returns whatever it did;
// a document gone meanwhile (an empty header) is not handed over.
using SnapshotOpener = std::function<db::Recordset()>;
Delivery deliverSnapshots(const SnapshotOpener &openHeader, const SnapshotOpener &openLines,
                          const std::function<bool(db::Recordset &header, db::Recordset &lines)> &receive);
// The same with both read by a query on one key.
Delivery deliverSnapshots(db::Database &database, const QString &headerSql, const QString &linesSql,
                          const QList<QVariant> &key,
                          const std::function<bool(db::Recordset &header, db::Recordset &lines)> &receive);

} // namespace takeover
