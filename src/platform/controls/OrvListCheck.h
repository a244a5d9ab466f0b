#pragma once
// A list with a tick box on each entry; its value is the keys of the ticked entries as one text,
// each key followed by the separator character ("A;C;" for A and C ticked).
#include "platform/controls/ChangeMarks.h"
#include "platform/controls/ItemSource.h"

#include <QListWidget>

namespace controls {

class OrvListCheck : public QListWidget, public ChangeMarks {
    Q_OBJECT
public:
    explicit OrvListCheck(QWidget *parent = nullptr);

    void setDatabase(const db::Database &database) { m_database = database; }
    QString sql() const { return m_sql; }
    void setSql(const QString &source) { m_sql = source; }
    QString Slownik() const { return m_slownik; }
    void setSlownik(const QString &name) { m_slownik = name; }
    QChar separator() const { return m_separator; }
    void setSeparator(QChar separator) { m_separator = separator; }

    // Queries the items again; the ticks of keys still present stay.
    void Refresh();
    void clear();
    void AddEntry(const QVariant &key, const QString &text);

    QString Value() const;
    // Ticks exactly the entries whose keys the text names.
    void setValue(const QString &keys);
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);

signals:
    void ValueChanged();

private:
    void addItemFor(const Item &item, bool ticked);
    void noteChange();

    db::Database m_database;
    QString m_sql;
    QString m_slownik;
    QChar m_separator = QLatin1Char(';');
    bool m_programWrite = false;
    QString m_lastValue;
};

} // namespace controls
