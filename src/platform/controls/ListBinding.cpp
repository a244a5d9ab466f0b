/*
 * Keeps a list's items, the chosen index and the last reported key in step with the widget.
 * Changes of content go through fill, which raises no event, and changes of choice go through
 * choose, which compares the new key with the last one to decide about the event. Both set
 * m_showing while they touch the widget, so that its own signals are not taken for a user's
 * choice.
 */
#include "platform/controls/ListBinding.h"

namespace controls {

void ListBinding::setNullEntry(const QString &text)
{
    const QVariant kept = Value();
    QList<Item> items = m_items;
    if (!m_nullEntry.isEmpty() && !items.isEmpty() && items.first().key.isNull())
        items.removeFirst();
    m_nullEntry = text;
    if (!m_nullEntry.isEmpty())
        items.prepend({QVariant(), m_nullEntry});
    // fill drops the choice silently and setValue restores it by key, so no event comes when the
    // key survives, even though its index may have shifted by one.
    fill(items, -1);
    setValue(kept);
}

void ListBinding::Refresh()
{
    // Raised before the load, so a handler can still change the source text used below.
    raiseListRequest();
    const QVariant kept = Value();
    QList<Item> items = loadItems(m_database, m_sql);
    if (!m_nullEntry.isEmpty())
        items.prepend({QVariant(), m_nullEntry});
    fill(items, -1);
    if (m_firstAfterRefresh)
        choose(m_items.isEmpty() ? -1 : 0, false);
    else
        setValue(kept);
}

void ListBinding::clear()
{
    fill({}, -1);
    choose(-1, false);
}

void ListBinding::AddEntry(const QVariant &key, const QString &text)
{
    QList<Item> items = m_items;
    items.append({key, text});
    // Appending moves no earlier entry, so the old index stays valid.
    fill(items, m_index);
}

QVariant ListBinding::Value() const
{
    return m_index < 0 ? QVariant() : m_items.at(m_index).key;
}

void ListBinding::setValue(const QVariant &key)
{
    choose(indexOf(key), false);
}

QString ListBinding::Text() const
{
    return m_index < 0 ? QString() : m_items.at(m_index).text;
}

void ListBinding::setText(const QString &text)
{
    choose(indexOfText(text), false);
}

void ListBinding::setListIndex(int index)
{
    choose(index >= 0 && index < m_items.size() ? index : -1, false);
}

void ListBinding::userChose(int index)
{
    if (!m_showing)
        choose(index, true);
}

void ListBinding::fill(QList<Item> items, int index)
{
    m_items = std::move(items);
    QStringList texts;
    for (const Item &item : m_items)
        texts.append(item.text);
    m_showing = true;
    showItems(texts);
    m_index = index < m_items.size() ? index : -1;
    showIndex(m_index);
    m_showing = false;
}

void ListBinding::choose(int index, bool byUser)
{
    m_index = index;
    m_showing = true;
    showIndex(index);
    m_showing = false;
    const QVariant value = Value();
    if (sameKey(value, m_lastValue))
        return;
    // Stored before the event and also under m_blockClick: a handler that sets the same key again
    // ends at the test above, and a blocked change is not reported later.
    m_lastValue = value;
    if (byUser)
        m_dataChanged = true;
    if (!m_blockClick)
        raiseValueChanged();
}

int ListBinding::indexOf(const QVariant &key) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (sameKey(m_items.at(i).key, key))
            return i;
    }
    return -1;
}

int ListBinding::indexOfText(const QString &text) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).text == text)
            return i;
    }
    return -1;
}

} // namespace controls
