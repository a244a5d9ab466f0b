#pragma once
// What the list controls share: the item source, the null entry, the chosen key and the
// value-changed rule. A widget shows the items and reports the user's choice; this class decides
// the value and when the value-changed event is due (whenever the key really changes, by the user
// or by the program, unless BlockClick is set).
#include "platform/controls/ChangeMarks.h"
#include "platform/controls/ItemSource.h"

#include <QStringList>

namespace controls {

class ListBinding : public ChangeMarks {
public:
    virtual ~ListBinding() = default;

    void setDatabase(const db::Database &database) { m_database = database; }
    const db::Database &database() const { return m_database; }

    QString sql() const { return m_sql; }
    void setSql(const QString &source) { m_sql = source; }
    QString Slownik() const { return m_slownik; }
    void setSlownik(const QString &name) { m_slownik = name; }
    QString nullEntry() const { return m_nullEntry; }
    void setNullEntry(const QString &text);

    // Queries the items again; an OrvList then has its first entry current, a combo keeps its
    // value when the new items still hold it.
    void Refresh();
    // The lists an owner grid keeps inside it; for a single list the same as Refresh.
    void CmbRefresh() { Refresh(); }
    // Removes every item (those of the source and those added).
    void clear();
    void AddEntry(const QVariant &key, const QString &text);

    // Null when no entry (or the null entry) is chosen.
    QVariant Value() const;
    // Chooses the entry with this key; Null or an unknown key chooses the null entry or nothing.
    void setValue(const QVariant &key);
    QString Text() const;
    // Chooses the first entry showing exactly this text; none shows it: no entry is chosen.
    void setText(const QString &text);
    // Index among the shown entries, the null entry included; -1 for none.
    int ListIndex() const { return m_index; }
    void setListIndex(int index);
    int ListCount() const { return int(m_items.size()); }
    QVariant itemKey(int index) const { return m_items.value(index).key; }
    QString itemText(int index) const { return m_items.value(index).text; }

protected:
    explicit ListBinding(bool firstCurrentAfterRefresh) : m_firstAfterRefresh(firstCurrentAfterRefresh) {}

    // The widget's side.
    virtual void showItems(const QStringList &texts) = 0;
    virtual void showIndex(int index) = 0;
    virtual void raiseValueChanged() = 0;
    virtual void raiseListRequest() {}

    // The widget reports the user's choice here; ignored while the binding shows its own change.
    void userChose(int index);

private:
    void fill(QList<Item> items, int index);
    void choose(int index, bool byUser);
    int indexOf(const QVariant &key) const;
    int indexOfText(const QString &text) const;

    db::Database m_database;
    QString m_sql;
    QString m_slownik;
    QString m_nullEntry;
    bool m_firstAfterRefresh;
    bool m_showing = false;
    QList<Item> m_items;
    int m_index = -1;
    QVariant m_lastValue;
};

} // namespace controls
