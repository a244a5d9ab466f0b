#include "framework/RowCommands.h"

#include "framework/ColumnWidths.h"
#include "framework/RecordHelpers.h"
#include "framework/WindowManagement.h"
#include "platform/controls/DataGrid.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/RefreshTimer.h"
#include "shell/SkipFailure.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QSet>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace framework {

namespace {

// The window the row commands act on, with its grid and data source; null when it has none.
struct Target {
    controls::DataGrid *grid = nullptr;
    controls::DataControl *data = nullptr;
};

Target targetOf(shell::RegisterWindow *window)
{
    if (!window) {
        shell::mdiMenu *main = shell::mdiMenu::instance();
        window = dynamic_cast<shell::RegisterWindow *>(main ? main->activeForm() : nullptr);
    }
    if (!window)
        return {};
    Target target{window->grid(), window->DataSource()};
    return target.grid && target.data ? target : Target{};
}

QString replaced(QString text, const QString &what, const QString &with)
{
    return text.replace(what, with);
}

} // namespace

// ---- Sort order ------------------------------------------------------------------------------------

void GridSortOrder(QString &order, int column, int selStart, int selEnd, int defaultColumn, const QString &defaultOrder,
                   bool ctrlHeld)
{
    if (column != selStart || selStart != selEnd)
        return;
    const QString n = QString::number(column + 1);
    const QString ascDefault = replaced(defaultOrder, QStringLiteral("DESC"), QStringLiteral("ASC"));
    const bool onDefault = column == defaultColumn;
    const QString desc = n + QStringLiteral(" DESC");
    const QString asc = n + QStringLiteral(" ASC");
    if (!ctrlHeld) {
        if ((order.contains(n) || onDefault) && !order.contains(QStringLiteral("DESC")))
            order = onDefault ? defaultOrder : desc;
        else
            order = onDefault ? ascDefault : asc;
    } else if (!onDefault) {
        if (order.contains(desc))
            order.replace(desc, asc);
        else if (order.contains(asc))
            order.replace(asc, desc);
        else
            order += QStringLiteral(", ") + asc;
    } else {
        if (order.contains(defaultOrder))
            order.replace(defaultOrder, ascDefault);
        else if (order.contains(ascDefault))
            order.replace(ascDefault, defaultOrder);
        else
            order += QStringLiteral(", ") + defaultOrder;
    }
}

void GridSortOrder(QString &order, int column, int selStart, int selEnd, int defaultColumn, const QString &defaultOrder)
{
    ui::HourglassGuard hourglass;
    const bool ctrl = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    GridSortOrder(order, column, selStart, selEnd, defaultColumn, defaultOrder, ctrl);
}

namespace {

// The longest order the clicks can build stays far below this (a few characters a column).
constexpr qsizetype MaxOrderLength = 4096;

// Where an order entry that begins at `at` can end: after a default text, or after a column number
// with or without its direction.
QList<qsizetype> entryEnds(QStringView order, qsizetype at, const QStringList &defaults)
{
    QList<qsizetype> ends;
    for (const QString &text : defaults) {
        if (order.mid(at).startsWith(text))
            ends << at + text.size();
    }
    qsizetype digits = 0;
    while (at + digits < order.size() && order[at + digits] >= u'0' && order[at + digits] <= u'9')
        ++digits;
    if (digits == 0 || digits > 3 || order[at] == u'0')
        return ends;
    const qsizetype number = at + digits;
    ends << number;
    for (const QLatin1StringView direction : {QLatin1StringView(" ASC"), QLatin1StringView(" DESC")}) {
        if (order.mid(number).startsWith(direction))
            ends << number + direction.size();
    }
    return ends;
}

} // namespace

bool SortOrderValid(const QString &order, const QString &defaultOrder)
{
    if (order.isEmpty() || order.size() > MaxOrderLength)
        return false;
    QStringList defaults;
    for (const QString &text : {defaultOrder, replaced(defaultOrder, QStringLiteral("DESC"), QStringLiteral("ASC"))}) {
        if (!text.isEmpty() && !defaults.contains(text))
            defaults << text;
    }
    if (defaults.contains(order))
        return true;
    // Entries may overlap (a default "3" is also a column number), so every place an entry can
    // begin is followed, once each.
    const QLatin1StringView separator(", ");
    QList<bool> entryStarts(order.size() + 1, false);
    entryStarts[0] = true;
    for (qsizetype at = 0; at < order.size(); ++at) {
        if (!entryStarts[at])
            continue;
        for (const qsizetype end : entryEnds(order, at, defaults)) {
            if (end == order.size())
                return true;
            if (QStringView(order).mid(end).startsWith(separator))
                entryStarts[end + separator.size()] = true;
        }
    }
    return false;
}

// ---- Marking ------------------------------------------------------------------------------------

namespace {

// Marks the first `count` rows but those shown as deleted, a run of rows at a time.
void markRowsInFile(controls::DataGrid &grid, const db::Recordset &rows, int count)
{
    if (!rows.isOpen()) {
        grid.addSelBookmarks(0, count - 1);
        return;
    }
    int runStart = -1;
    for (int row = 0; row <= count; ++row) {
        const bool marked = row < count && !rows.isDeleted(row);
        if (marked && runStart < 0)
            runStart = row;
        if (!marked && runStart >= 0) {
            grid.addSelBookmarks(runStart, row - 1);
            runStart = -1;
        }
    }
}

} // namespace

void KarMarkAll(shell::RegisterWindow *window)
{
    const Target target = targetOf(window);
    if (!target.grid) {
        shell::ErrorReport(QStringLiteral("KarMarkAll"));
        return;
    }
    ui::HourglassGuard hourglass;
    StatusText(QStringLiteral("Zaznaczanie wierszy..."));
    controls::DataGrid &grid = *target.grid;
    const int firstRow = grid.FirstRow();
    const int current = grid.Bookmark();
    // what was marked stays marked
    shell::skipFailure([&] {
        // Through to the last record, as a walk over every record would: the recordset then
        // counts them all.
        db::Recordset &rows = target.data->Recordset();
        if (rows.isOpen() && rows.fetch(1) > 0) {
            rows.moveLast();
            if (current >= 0)
                rows.setAbsolutePosition(current);
        }
        target.data->model()->fetchAll();
        markRowsInFile(grid, rows, target.data->model()->rowCount());
        if (current >= 0)
            grid.setBookmark(current);
        if (firstRow >= 0)
            grid.setFirstRow(firstRow);
    });
    StatusText(QString());
}

void GridRowMark(controls::DataGrid &grid, int y)
{
    const int row = grid.rowAt(y);
    if (row >= 0)
        grid.setBookmark(row);
    grid.addSelBookmark(grid.Bookmark());
}

// ---- Copying ------------------------------------------------------------------------------------

QString copiedText(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    switch (value.typeId()) {
    case QMetaType::QString:
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Float:
        return RstToText(value, db::FieldType::Single).toString();
    default:
        return RstToText(value, db::FieldType::Double).toString();
    }
    QString text = value.toString();
    const auto breaksLine = [](QChar c) { return c == u'\r' || c == u'\n' || c == u'\t'; };
    if (std::none_of(text.cbegin(), text.cend(), breaksLine))
        return text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QStringLiteral("\n\r"), QStringLiteral(" "));
    text.replace(QStringLiteral(".\r"), QStringLiteral(" "));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}

namespace {

constexpr int kRowsBetweenEvents = 256;

// While rows are copied the user's keys and clicks are dropped, except Esc, which is noted; events
// run between batches of rows, so the windows stay drawn and the key reaches us. A request to close
// a window is refused meanwhile, and the timed refresh waits, so the rows being walked stay put.
class EscapeWatch : public QObject {
public:
    EscapeWatch() { qApp->installEventFilter(this); }
    ~EscapeWatch() override { qApp->removeEventFilter(this); }

    bool poll()
    {
        if (++m_rows % kRowsBetweenEvents == 0)
            QApplication::processEvents();
        return std::exchange(m_pressed, false);
    }
    // The question box needs the keyboard and the mouse.
    void pause() { qApp->removeEventFilter(this); }
    void resume() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
                m_pressed = true;
            return true;
        case QEvent::Close:
            event->ignore();
            return true;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }

private:
    shell::RefreshHold m_hold;
    qint64 m_rows = 0;
    bool m_pressed = false;
};

qint16 progressMaximum(qint64 count)
{
    return qint16(qMin<qint64>(count, std::numeric_limits<qint16>::max()));
}

void appendCaptionLine(QString &text, const controls::DataGrid &grid)
{
    const controls::RecordsetModel *model = grid.dataControl()->model();
    for (int column = 0; column < model->columnCount(); ++column)
        text += model->caption(column) + QLatin1Char('\t');
    text += QStringLiteral("\r\n");
}

void appendRow(QString &text, const db::Recordset &rows, qint64 position, int fields)
{
    for (int field = 0; field < fields; ++field) {
        // a value that cannot be read leaves its cell empty
        shell::skipFailure([&] { text += copiedText(rows.valueAt(position, field)); });
        text += QLatin1Char('\t');
    }
    text += QStringLiteral("\r\n");
}

bool stopAsked(EscapeWatch *watch)
{
    if (watch)
        watch->pause();
    const bool stop = ui::askYesNo(nullptr, QStringLiteral("Przerwać kopiowanie wierszy?"), ui::Answer::No,
                                   QStringLiteral("kopiowanie wierszy do schowka"));
    if (watch)
        watch->resume();
    return stop;
}

// Whether the marks take in every row still in the file (those shown as deleted aside), as after
// KarMarkAll: the all-rows road.
bool everyRowMarked(const controls::DataGrid &grid, const db::Recordset &rows)
{
    const qint64 count = rows.recordCount();
    if (grid.SelCount() >= count)
        return grid.SelCount() == count;
    const QList<int> marked = grid.SelBookmarks();
    const QSet<int> markedRows(marked.cbegin(), marked.cend());
    for (qint64 row = 0; row < count; ++row)
        if (!markedRows.contains(int(row)) && !rows.isDeleted(row))
            return false;
    return true;
}

// Rows shown as deleted are left out; their number is given back.
qint64 copyAllRows(QString &text, controls::DataGrid &grid, db::Recordset &rows, const EscapeProbe &probe)
{
    const qint64 count = rows.recordCount();
    const int fields = rows.fieldCount();
    std::optional<EscapeWatch> watch;
    if (!probe)
        watch.emplace();
    const EscapeProbe escape = probe ? probe : EscapeProbe([&watch] { return watch->poll(); });
    ProgressStart(0, progressMaximum(count));
    qint64 fetched = 0;
    qint64 leftOut = 0;
    for (qint64 done = 0;;) {
        if (done >= fetched && (fetched = rows.fetch(done + 1024)) <= done)
            break;
        if (rows.isDeleted(done)) {
            ++leftOut;
        } else {
            const qsizetype before = text.size();
            appendRow(text, rows, done, fields);
            if (done == leftOut) // room for every line at once, as long as the first
                text.reserve(text.size() + (text.size() - before) * count * 11 / 10);
        }
        ProgressStep();
        if (escape() && stopAsked(watch ? &*watch : nullptr))
            break;
        ++done;
        if (done % kRowsBetweenEvents == 0 || done == count)
            StatusText(
                QStringLiteral("Kopiowanie wierszy do schowka %1/%2 - naciśnij ESC aby przerwać").arg(done).arg(count));
    }
    grid.clearSelBookmarks();
    return leftOut;
}

qint64 copyMarkedRows(QString &text, controls::DataGrid &grid, db::Recordset &rows)
{
    const QList<int> marked = grid.SelBookmarks();
    const int columns = grid.dataControl()->model()->columnCount();
    ProgressStart(0, progressMaximum(marked.size()));
    qint64 leftOut = 0;
    for (int row : marked) {
        if (rows.isDeleted(row))
            ++leftOut;
        else
            appendRow(text, rows, row, columns);
        ProgressStep();
    }
    grid.clearSelBookmarks();
    return leftOut;
}

} // namespace

void KarCopyRows(shell::RegisterWindow *window, const EscapeProbe &escapePressed)
{
    StatusText(QStringLiteral("Kopiowanie wierszy do schowka...."));
    const Target target = targetOf(window);
    if (!target.grid) {
        StatusText(QString());
        return;
    }
    ui::HourglassGuard hourglass;
    controls::DataGrid &grid = *target.grid;
    db::Recordset &rows = target.data->Recordset();
    QString text;
    qint64 leftOut = 0;
    // what was copied so far goes to the clipboard
    shell::skipFailure([&] {
        appendCaptionLine(text, grid);
        if (rows.isOpen())
            leftOut = everyRowMarked(grid, rows) ? copyAllRows(text, grid, rows, escapePressed)
                                                 : copyMarkedRows(text, grid, rows);
    });
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    ProgressReset();
    StatusText(QString());
    if (leftOut > 0)
        ui::message(nullptr, QString::fromUtf8(kLeftOutMessage) + QString::number(leftOut) + QLatin1Char('.'),
                    ui::Icon::Information, QStringLiteral("kopiowanie wierszy do schowka"));
}

// ---- A row whose record is gone ---------------------------------------------------------------

QString deletedRowText(const QString &record)
{
    return record + QStringLiteral(" już nie istnieje: usunięto go na innym stanowisku.");
}

bool currentRowDeleted(shell::RegisterWindow &window)
{
    controls::DataControl *data = window.DataSource();
    if (!data || data->currentRow() < 0 || !data->Recordset().isOpen())
        return false;
    return data->Recordset().isDeleted(data->currentRow());
}

void tellDeletedRow(shell::RegisterWindow &window, const QString &record)
{
    ui::message(dynamic_cast<QWidget *>(&window),
                deletedRowText(record) + QStringLiteral(" Lista zostanie odświeżona."), ui::Icon::Exclamation);
    window.KarRefresh(true);
}

bool refuseDeletedRow(shell::RegisterWindow &window, const QString &record)
{
    if (!currentRowDeleted(window))
        return false;
    tellDeletedRow(window, record);
    return true;
}

} // namespace framework
