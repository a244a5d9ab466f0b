#pragma once
// A parameter grid: one row per parameter, its caption on the left and an editor of the row's kind
// on the right: "COMBO" (a list of choices), "DATE", "NUMBER", "TEXT" or "CLICK" (a text with a
// button whose handler writes the value and its text). The value of a row is the key of its
// chosen entry, the date, the number, the text or the key written into it; Null when there is none.
#include "platform/controls/ListControls.h"

#include <QTableWidget>

namespace controls {

class OrvParam : public QTableWidget {
    Q_OBJECT
public:
    explicit OrvParam(QWidget *parent = nullptr);

    void setDatabase(const db::Database &database) { m_database = database; }
    QString Slownik() const { return m_slownik; }
    void setSlownik(const QString &name) { m_slownik = name; }
    void setTitles(const QString &captionTitle, const QString &valueTitle);

    // Appends a row showing `caption` and an editor of kind `editor` holding `startValue`
    // (nothing when it is Null). A "COMBO" offers the items of `listSource` (SQL text, or a
    // "LIST " list), headed by `allValuesText` with the value Null when that text is not empty;
    // `dataType` "NUMBER" reads its keys as numbers. `gridInt`, `gridSingle1`, `gridSingle2` are
    // kept with the row; `field` too.
    void AddParam(const QString &caption, const QString &key, const QString &editor, const QVariant &startValue,
                  const QString &dataType, qint16 gridInt, const QString &field, const QString &listSource,
                  const QString &allValuesText = {}, float gridSingle1 = 0, float gridSingle2 = 0);
    // A "COMBO" row with the list and its empty choice only.
    void AddParam(const QString &caption, const QString &key, const QString &editor, const QVariant &startValue,
                  const QString &dataType, const QString &listSource, const QString &nullEntry = {})
    {
        AddParam(caption, key, editor, startValue, dataType, 0, {}, listSource, nullEntry);
    }
    // No rows left.
    void clearParams();
    int paramCount() const { return rowCount(); }

    // The current row, counted from 1 as the program does; 0 for none.
    int Row() const { return currentRow() + 1; }
    void setRow(int row);
    // Of the current row.
    QString Key() const;
    QString Caption() const;
    QString Editor() const;
    QVariant Value() const;
    QString Text() const; // as the cell shows it
    void setValue(const QVariant &value);
    // Writes both, as the button handler of a "CLICK" row does: the key and the text shown for it.
    void setValueText(const QVariant &value, const QString &text);
    QVariant valueOf(const QString &key) const;
    qint16 gridIntOf(int row) const { return m_rows.value(row - 1).gridInt; }
    // Queries the lists of every row again, keeping their values.
    void CmbRefresh();

signals:
    void ValueChanged(int row);
    // The button of a "CLICK" row was pressed; that row is then the current one.
    void ButtonClick(int row);

private:
    struct RowInfo {
        QString key;
        QString editor;
        QString dataType;
        QString field;
        qint16 gridInt = 0;
        float gridSingle1 = 0;
        float gridSingle2 = 0;
    };

    QWidget *makeEditor(const RowInfo &info, const QString &listSource, const QString &allValuesText);
    void announceChanges(QWidget *editor);
    int rowOfEditor(const QWidget *editor) const;
    QVariant valueAt(int index) const;
    QString textAt(int index) const;
    void setValueAt(int index, const QVariant &value);
    int rowOf(const QString &key) const;

    db::Database m_database;
    QString m_slownik;
    QList<RowInfo> m_rows;
};

} // namespace controls
