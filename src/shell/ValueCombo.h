#pragma once
// The main window's context boxes: a drop-down list whose items each carry a value (a key, a file
// path, a period) besides the text shown. valueChanged is raised only when the user picks an item,
// never when the program selects one. The box is never narrower than its longest entry.
#include "platform/db/Database.h"

#include <QComboBox>
#include <QVariant>

namespace shell {

class ValueCombo : public QComboBox {
    Q_OBJECT
public:
    explicit ValueCombo(const QString &name, QWidget *parent = nullptr);

    // An item of empty text and no value at the top, so that the user can choose nothing.
    void setAllowEmpty(bool allow) { allowEmpty_ = allow; }

    // The chosen item's value; null when nothing (or the empty item) is chosen.
    QVariant value() const;
    // Chooses the first item whose value reads as the same text; none: nothing chosen.
    void setValue(const QVariant &value);
    void addEntry(const QVariant &value, const QString &text);
    // Refills the list from a query: the first column is the value, the second the text.
    void fill(db::Database &database, const QString &sql);
    void clearEntries();

    QSize minimumSizeHint() const override;

signals:
    void valueChanged();

private:
    bool allowEmpty_ = false;
};

} // namespace shell
