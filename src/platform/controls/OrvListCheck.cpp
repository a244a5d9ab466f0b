/*
 * Turns the tick boxes of a list into one text of keys, and such a text back into ticks.
 * Rebuilding the list or setting its whole value runs under a signal blocker, after which
 * noteChange() compares the value once and emits ValueChanged() if it differs from the last one
 * seen. A change that arrives through itemChanged also marks the data as changed, unless
 * setTicked() is writing.
 */
#include "platform/controls/OrvListCheck.h"

#include <QSignalBlocker>

namespace controls {

namespace {
constexpr int kKeyRole = Qt::UserRole;
}

OrvListCheck::OrvListCheck(QWidget *parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemChanged, this, [this] {
        if (!m_programWrite)
            m_dataChanged = true;
        noteChange();
    });
}

void OrvListCheck::Refresh()
{
    const QString kept = Value();
    {
        const QSignalBlocker quiet(this);
        QListWidget::clear();
        for (const Item &item : loadItems(m_database, m_sql))
            addItemFor(item, false);
    }
    setValue(kept);
}

void OrvListCheck::clear()
{
    {
        const QSignalBlocker quiet(this);
        QListWidget::clear();
    }
    noteChange();
}

void OrvListCheck::AddEntry(const QVariant &key, const QString &text)
{
    const QSignalBlocker quiet(this);
    addItemFor({key, text}, false);
}

QString OrvListCheck::Value() const
{
    QString keys;
    for (int row = 0; row < count(); ++row) {
        if (isTicked(row))
            keys += item(row)->data(kKeyRole).toString() + m_separator;
    }
    return keys;
}

void OrvListCheck::setValue(const QString &keys)
{
    const QStringList wanted = keys.split(m_separator, Qt::SkipEmptyParts);
    {
        const QSignalBlocker quiet(this);
        for (int row = 0; row < count(); ++row)
            item(row)->setCheckState(wanted.contains(item(row)->data(kKeyRole).toString()) ? Qt::Checked
                                                                                           : Qt::Unchecked);
    }
    // The blocker silences this object's own ValueChanged() too, so its scope has to end before
    // this call.
    noteChange();
}

bool OrvListCheck::isTicked(int row) const
{
    return row >= 0 && row < count() && item(row)->checkState() == Qt::Checked;
}

void OrvListCheck::setTicked(int row, bool ticked)
{
    if (row < 0 || row >= count())
        return;
    // A flag, not a signal blocker: itemChanged must still reach noteChange(), while m_dataChanged
    // stays as it was.
    m_programWrite = true;
    item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    m_programWrite = false;
}

void OrvListCheck::addItemFor(const Item &entry, bool ticked)
{
    auto *row = new QListWidgetItem(entry.text, this);
    row->setData(kKeyRole, entry.key);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void OrvListCheck::noteChange()
{
    const QString value = Value();
    if (value == m_lastValue)
        return;
    // Remembered even when m_blockClick holds the signal back, so that change is not announced
    // later.
    m_lastValue = value;
    if (!m_blockClick)
        emit ValueChanged();
}

} // namespace controls
