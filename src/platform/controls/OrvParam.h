#pragma once
// A parameter grid: one row per parameter, its caption on the left and a list of choices on the
// right. The value of a row is the key of its chosen entry, Null when nothing is chosen.
#include "platform/controls/ListControls.h"

#include <QTableWidget>

namespace controls {

class OrvParam : public QTableWidget
{
    Q_OBJECT
public:
    explicit OrvParam(QWidget *parent = nullptr);

    void setDatabase(const db::Database &database) { m_database = database; }
    QString Slownik() const { return m_slownik; }
    void setSlownik(const QString &name) { m_slownik = name; }
    void setTitles(const QString &captionTitle, const QString &valueTitle);

    // Adds a row; `editor` "COMBO" offers the list of `listSource` (SQL text or "LIST " list),
    // with `nullEntry` as its empty choice; `dataType` "NUMBER" reads keys as numbers.
    void AddParam(const QString &caption, const QString &key, const QString &editor, const QVariant &startValue,
                  const QString &dataType, const QString &listSource, const QString &nullEntry = {});
    void clearParams();
    // The current row, counted from 1 as the program does; 0 for none.
    int Row() const { return currentRow() + 1; }
    void setRow(int row);
    QString Key() const;      // of the current row
    QVariant Value() const;   // of the current row
    void setValue(const QVariant &value);
    QVariant valueOf(const QString &key) const;
    // Queries the lists of every row again, keeping their values.
    void CmbRefresh();

signals:
    void ValueChanged(int row);

private:
    OrvCombo *comboAt(int row) const;
    int rowOf(const QString &key) const;

    db::Database m_database;
    QString m_slownik;
    QStringList m_keys;
    QStringList m_types;
};

} // namespace controls
