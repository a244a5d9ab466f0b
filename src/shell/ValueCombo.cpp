/*
 * Keeps a value behind each text shown and finds items by it. fill runs the query, empties the
 * list through clearEntries and appends each row through addEntry. Only clearEntries adds the
 * empty item, so setAllowEmpty has to come before the filling.
 */
#include "shell/ValueCombo.h"

#include "platform/db/Recordset.h"

namespace shell {

ValueCombo::ValueCombo(const QString &name, QWidget *parent) : QComboBox(parent)
{
    setObjectName(name);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(this, &QComboBox::activated, this, &ValueCombo::valueChanged);
}

QSize ValueCombo::minimumSizeHint() const
{
    // An empty box needs nothing: the band's designed width holds it.
    if (count() == 0)
        return {0, QComboBox::minimumSizeHint().height()};
    return QComboBox::sizeHint();
}

QVariant ValueCombo::value() const
{
    return currentIndex() < 0 ? QVariant() : currentData();
}

void ValueCombo::setValue(const QVariant &value)
{
    const QString wanted = value.toString();
    for (int i = 0; i < count(); ++i) {
        const QVariant data = itemData(i);
        // Compared as text, so the number 5 finds an item holding "5". The empty item's null value
        // never matches here; it is reached by the fallback below.
        if (!data.isNull() && data.toString() == wanted) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentIndex(allowEmpty_ && count() > 0 ? 0 : -1);
}

void ValueCombo::addEntry(const QVariant &value, const QString &text)
{
    addItem(text, value);
}

void ValueCombo::fill(db::Database &database, const QString &sql)
{
    // The query first: a box whose query fails keeps its list.
    db::Recordset rows = database.openRecordset(sql, db::RecordsetType::Snapshot);
    clearEntries();
    for (; !rows.eof(); rows.moveNext())
        addEntry(rows.value(0), rows.value(1).toString());
}

void ValueCombo::clearEntries()
{
    clear();
    if (allowEmpty_)
        addItem(QString(), QVariant());
    // Qt makes the first item added to an empty box current; this undoes it.
    setCurrentIndex(-1);
}

} // namespace shell
