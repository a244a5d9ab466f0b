/*
 * Builds and arranges the widgets that document pickers have in common, and hands a chosen
 * document to its receiver. The widget helpers keep no state: each works on the controls passed in
 * and relies on Qt parents for ownership. deliverSnapshots reads the header first, opens the lines
 * only when the header has a row, and closes what it opened on each way out.
 */
#include "takeover/PickerParts.h"

#include "platform/controls/Accessibility.h"
#include "platform/controls/DataGrid.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/Twips.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shell/BandBar.h"
#include "shell/SkipFailure.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace takeover {

shell::BandBar *filterBar(const QString &name, QWidget *picker)
{
    auto *bar = new shell::BandBar(name, picker);
    controls::group(bar, QStringLiteral("Filtr"));
    return bar;
}

// The box must already carry its object name, since the label's name is cut from it: "cmbDokum"
// gives "labDokum". Adding the box to the layout makes the new widget its parent.
QWidget *labelledBand(const QString &band, const QString &label, QWidget *box)
{
    auto *content = controls::named(new QWidget, band);
    controls::group(content, controls::withoutAccelerators(label));
    auto *caption = controls::named(new QLabel(label, content), QStringLiteral("lab") + box->objectName().mid(3));
    caption->setBuddy(box);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    layout->addWidget(caption);
    layout->addWidget(box);
    return content;
}

QWidget *buttonsBand(const QList<QPushButton *> &buttons)
{
    auto *band = controls::named(new QWidget, QStringLiteral("pboxButtons"));
    controls::group(band, QStringLiteral("Polecenia"));
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(2, 0, 2, 0);
    for (QPushButton *button : buttons)
        row->addWidget(button);
    return band;
}

QSplitter *stackGrids(framework::RegisterWindowBase &picker, controls::DataGrid *lines)
{
    auto *layout = static_cast<QVBoxLayout *>(picker.layout());
    auto *panes = controls::named(new QSplitter(Qt::Vertical, &picker), QStringLiteral("CoolOkno"));
    // The position is taken while the documents grid is still in the layout. Once the splitter has
    // adopted the grid, indexOf would give -1 and the splitter would land at the end.
    layout->insertWidget(layout->indexOf(picker.grid()), panes, 1);
    panes->addWidget(picker.grid());
    panes->addWidget(lines);
    panes->setStretchFactor(0, 6);
    panes->setStretchFactor(1, 4);
    return panes;
}

void restoreLineColumns(controls::DataGrid &grid, const QList<PickerColumn> &columns)
{
    for (int column = 0; column < columns.size(); ++column) {
        const PickerColumn &spec = columns[column];
        grid.setCaption(column, spec.caption);
        grid.setColumnFormat(column, spec.format);
        // A width the user has set survives a new query; only a column that is hidden or has no
        // width gets the design width back.
        if (spec.twips > 0 && (grid.columnWidth(column) <= 0 || grid.isColumnHidden(column)))
            controls::setColumnWidthTwips(grid, column, spec.twips);
    }
}

void followFont(controls::DataGrid &lines, const controls::DataGrid &documents)
{
    lines.setFont(documents.font());
    lines.horizontalHeader()->setFont(documents.horizontalHeader()->font());
}

// Clicks and keys stay queued, but timers and queued signals can still run their handlers inside
// this call, so callers must have their state in order first.
void pendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

void refillKeeping(controls::OrvCombo &box, const QString &sql)
{
    const QVariant kept = box.Value();
    // The refill and the restored value would otherwise count as changes of the box, and a handler
    // that refills this same box would be called again from within itself. The block is lifted
    // outside skipFailure, so a failed refill does not leave it on.
    box.setBlockClick(true);
    // The list keeps what it got.
    shell::skipFailure([&] {
        box.setSql(sql);
        box.Refresh();
        box.setValue(kept);
    });
    box.setBlockClick(false);
}

Delivery deliverSnapshots(const SnapshotOpener &openHeader, const SnapshotOpener &openLines,
                          const std::function<bool(db::Recordset &header, db::Recordset &lines)> &receive)
{
    db::Recordset header = openHeader();
    // A document deleted meanwhile is not handed over; the picker stays as it is.
    if (header.eof()) {
        header.close();
        return Delivery::Gone;
    }
    db::Recordset lines;
    bool taken = false;
    // A failure while opening the lines or inside the receiver closes both recordsets before it
    // goes on to the caller. The lines may then still be the default, unopened recordset.
    try {
        lines = openLines();
        taken = receive(header, lines);
    } catch (...) {
        lines.close();
        header.close();
        throw;
    }
    lines.close();
    header.close();
    return taken ? Delivery::Taken : Delivery::Declined;
}

Delivery deliverSnapshots(db::Database &database, const QString &headerSql, const QString &linesSql,
                          const QList<QVariant> &key,
                          const std::function<bool(db::Recordset &header, db::Recordset &lines)> &receive)
{
    // Both queries get the same key values, so their placeholders must agree in number and order.
    // The openers hold the database and the key by reference, which works because they are used up
    // before this call returns.
    const auto snapshot = [&](const QString &sql) {
        return [&database, &key, sql] { return database.openRecordset(sql, db::RecordsetType::Snapshot, key); };
    };
    return deliverSnapshots(snapshot(headerSql), snapshot(linesSql), receive);
}

} // namespace takeover
