#pragma once
// An editable grid of cells; a column may offer a list of choices (SQL text or "LIST " list), whose
// cells then hold the key of the chosen entry and show its text. The dictionary windows refresh
// those lists through Slownik and CmbRefresh.
#include "platform/controls/ItemSource.h"

#include <QTableWidget>

namespace controls {

class OrvGrid : public QTableWidget
{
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

private:
    void showCell(int row, int column);
    QString textFor(int column, const QVariant &key) const;

    db::Database m_database;
    QString m_slownik;
    QHash<int, QString> m_sources;
    QHash<int, QList<Item>> m_lists;
};

} // namespace controls
