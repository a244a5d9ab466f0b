/*
 * Builds a two-column table whose right-hand cells are live editor widgets, and reads and writes
 * them through one set of calls whatever their kind. AddParam() keeps a record in m_rows at the
 * same index as the table row, creates the editor, fills it and only then listens to it. Values
 * are not stored here: valueAt(), textAt() and setValueAt() find the widget's class by cast and
 * ask the widget itself. Public row numbers and signals count from 1, while the private index
 * arguments and rowOf() count from 0.
 */
#include "platform/controls/OrvParam.h"

#include "platform/controls/Accessibility.h"
#include "platform/controls/NumberFormat.h"
#include "platform/controls/Twips.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/sqlfunctions/Dates.h"

#include <QHeaderView>
#include <QLineEdit>

namespace controls {

namespace {

bool is(const QString &editor, const char *kind)
{
    return editor.compare(QLatin1String(kind), Qt::CaseInsensitive) == 0;
}

// List keys may arrive as text: with the type "NUMBER" the key "12" becomes the number 12.0, while
// a key that does not read as a number, such as "A1", is returned unchanged.
QVariant typed(const QVariant &key, const QString &dataType)
{
    if (key.isNull() || !is(dataType, "NUMBER"))
        return key;
    bool ok = false;
    const double number = key.toString().toDouble(&ok);
    return ok ? QVariant(number) : key;
}

// A start value may come as text (remembered in the settings): a date in the short form or with
// the year first, a number with either decimal separator.
QVariant asDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate();
    const auto day =
        db::sqlfunctions::parseDateText(value.toString().trimmed(), db::sqlfunctions::DateOrder::DayFirst, false);
    // A text that names no date gives Null, so the row starts empty.
    return day ? QVariant(db::sqlfunctions::dateOf(*day)) : QVariant();
}

// Only text is parsed, and unreadable text gives Null; a value of another type passes through as
// it is.
QVariant asNumber(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        const std::optional<double> number = parseNumber(value.toString());
        return number ? QVariant(*number) : QVariant();
    }
    return value;
}

QString textOrNothing(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

OrvParam::OrvParam(QWidget *parent) : QTableWidget(0, 2, parent)
{
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    keepCaptionsWhole(horizontalHeader());
}

void OrvParam::setTitles(const QString &captionTitle, const QString &valueTitle)
{
    setHorizontalHeaderLabels({captionTitle, valueTitle});
}

void OrvParam::AddParam(const QString &caption, const QString &key, const QString &editor, const QVariant &startValue,
                        const QString &dataType, qint16 gridInt, const QString &field, const QString &listSource,
                        const QString &allValuesText, float gridSingle1, float gridSingle2)
{
    const RowInfo info{key, editor, dataType, field, gridInt, gridSingle1, gridSingle2};
    const int row = rowCount();
    insertRow(row);
    auto *label = new QTableWidgetItem(caption);
    label->setFlags(label->flags() & ~Qt::ItemIsEditable);
    setItem(row, 0, label);
    // m_rows has to grow together with the table, as the current row's index is used to look up
    // its key, editor kind and data type.
    m_rows.append(info);
    QWidget *cell = makeEditor(info, listSource, allValuesText);
    // Screen readers announce a row's editor by the row's caption.
    auto *click = qobject_cast<OrvClick *>(cell);
    describe(click ? static_cast<QWidget *>(click->editor()) : cell, caption);
    setCellWidget(row, 1, cell);
    setValueAt(row, startValue);
    // Connected after the start value is written, so filling a new row raises no ValueChanged().
    announceChanges(cell);
    // The first row added becomes the current one; later rows leave an existing choice alone.
    if (currentRow() < 0)
        setRow(1);
}

QWidget *OrvParam::makeEditor(const RowInfo &info, const QString &listSource, const QString &allValuesText)
{
    if (is(info.editor, "DATE"))
        return new OrvDate;
    if (is(info.editor, "NUMBER"))
        return new OrvNumber;
    if (is(info.editor, "TEXT"))
        return new QLineEdit;
    if (is(info.editor, "CLICK")) {
        auto *click = new OrvClick;
        connect(click, &OrvClick::ButtonClick, this, [this, click] {
            // The row is looked up at the press, not remembered from creation. It is made current
            // before the signal, so a handler calling Key() or setValueText() works on the row
            // whose button was pressed.
            const int row = rowOfEditor(click);
            setRow(row);
            emit ButtonClick(row);
        });
        return click;
    }
    // "COMBO", and any kind the grid does not know, offers the list.
    auto *combo = new OrvCombo;
    // The list is queried at once, so the database has to be set before the row is added;
    // CmbRefresh() can query it again later.
    combo->setDatabase(m_database);
    combo->setSql(listSource);
    combo->setNullEntry(allValuesText);
    try {
        combo->Refresh();
    } catch (const db::DbError &) {
        // A list the database refuses leaves the row with its all-values entry only; the row stays,
        // so the rows keep their positions.
    }
    return combo;
}

// Forwards the editor's own change signal with its row number. An OrvClick has no branch here: its
// change is announced by setValueText(). QLineEdit is tried last because the date and number boxes
// are line edits too and would otherwise report through textChanged instead of their
// ValueChanged().
void OrvParam::announceChanges(QWidget *editor)
{
    const auto changed = [this, editor] {
        // Row 0 means the editor is not in the table, and then nothing is emitted.
        if (const int row = rowOfEditor(editor))
            emit ValueChanged(row);
    };
    if (auto *combo = qobject_cast<OrvCombo *>(editor))
        connect(combo, &OrvCombo::ValueChanged, this, changed);
    else if (auto *date = qobject_cast<OrvDate *>(editor))
        connect(date, &OrvDate::ValueChanged, this, changed);
    else if (auto *number = qobject_cast<OrvNumber *>(editor))
        connect(number, &OrvNumber::ValueChanged, this, changed);
    else if (auto *text = qobject_cast<QLineEdit *>(editor))
        connect(text, &QLineEdit::textChanged, this, changed);
}

// Counts from 1, so that 0 can stand for "not found" and serve as false in a condition.
int OrvParam::rowOfEditor(const QWidget *editor) const
{
    for (int r = 0; r < rowCount(); ++r) {
        if (cellWidget(r, 1) == editor)
            return r + 1;
    }
    return 0;
}

// The casts run from the special classes to the general one: a date box reaching the QLineEdit
// test would give its text instead of its date. An index without an editor gives Null.
QVariant OrvParam::valueAt(int index) const
{
    QWidget *cell = cellWidget(index, 1);
    if (const auto *combo = qobject_cast<const OrvCombo *>(cell))
        return typed(combo->Value(), m_rows.value(index).dataType);
    if (const auto *date = qobject_cast<const OrvDate *>(cell))
        return date->Value();
    if (const auto *number = qobject_cast<const OrvNumber *>(cell))
        return number->Value();
    if (const auto *click = qobject_cast<const OrvClick *>(cell))
        return click->Value();
    // An empty text counts as no value, so callers get Null and not an empty string.
    if (const auto *text = qobject_cast<const QLineEdit *>(cell))
        return text->text().isEmpty() ? QVariant() : QVariant(text->text());
    return {};
}

QString OrvParam::textAt(int index) const
{
    QWidget *cell = cellWidget(index, 1);
    if (const auto *combo = qobject_cast<const OrvCombo *>(cell))
        return combo->Text();
    if (const auto *click = qobject_cast<const OrvClick *>(cell))
        return click->Text();
    if (const auto *text = qobject_cast<const QLineEdit *>(cell)) // the date and number boxes too
        return text->text();
    return {};
}

// Writes through the editor's own setter, after converting the value to what that editor takes.
// Once announceChanges() has connected the editor, a change signal it raises here is passed on
// like one made by the user.
void OrvParam::setValueAt(int index, const QVariant &value)
{
    QWidget *cell = cellWidget(index, 1);
    if (auto *combo = qobject_cast<OrvCombo *>(cell)) {
        combo->setValue(value);
    } else if (auto *date = qobject_cast<OrvDate *>(cell)) {
        date->setValue(asDate(value));
    } else if (auto *number = qobject_cast<OrvNumber *>(cell)) {
        number->setValue(asNumber(value));
    } else if (auto *click = qobject_cast<OrvClick *>(cell)) {
        click->setValue(value);
    } else if (auto *text = qobject_cast<QLineEdit *>(cell)) {
        text->setText(textOrNothing(value));
    }
}

void OrvParam::clearParams()
{
    // Removing the rows also deletes their editors, which the table owns since setCellWidget();
    // m_rows is emptied with them to keep both in step.
    setRowCount(0);
    m_rows.clear();
}

// A number outside 1 to rowCount() leaves no current row, so Row() is then 0 and Value() is Null.
void OrvParam::setRow(int row)
{
    if (row >= 1 && row <= rowCount())
        setCurrentCell(row - 1, 1);
    else
        setCurrentCell(-1, -1);
}

QString OrvParam::Key() const
{
    // With no current row the index is -1, for which value() returns a default record and so an
    // empty key.
    return m_rows.value(currentRow()).key;
}

QString OrvParam::Caption() const
{
    const QTableWidgetItem *label = currentRow() < 0 ? nullptr : item(currentRow(), 0);
    return label ? label->text() : QString();
}

QString OrvParam::Editor() const
{
    return m_rows.value(currentRow()).editor;
}

QVariant OrvParam::Value() const
{
    return currentRow() < 0 ? QVariant() : valueAt(currentRow());
}

QString OrvParam::Text() const
{
    return currentRow() < 0 ? QString() : textAt(currentRow());
}

void OrvParam::setValue(const QVariant &value)
{
    if (currentRow() >= 0)
        setValueAt(currentRow(), value);
}

void OrvParam::setValueText(const QVariant &value, const QString &text)
{
    const int index = currentRow();
    if (index < 0)
        return;
    if (auto *click = qobject_cast<OrvClick *>(cellWidget(index, 1))) {
        click->setValue(value);
        click->setText(text);
        // Emitted by hand, after both value and text are in place, so a listener reading Value()
        // and Text() sees the new pair.
        emit ValueChanged(index + 1);
    } else {
        setValueAt(index, value); // the other editors show their value themselves
    }
}

// Null may mean an unknown key as well as an empty row. When two rows share a key, the first one
// answers.
QVariant OrvParam::valueOf(const QString &key) const
{
    const int row = rowOf(key);
    return row < 0 ? QVariant() : valueAt(row);
}

void OrvParam::CmbRefresh()
{
    for (int row = 0; row < rowCount(); ++row) {
        if (auto *combo = qobject_cast<OrvCombo *>(cellWidget(row, 1))) {
            // Handed over again because setDatabase() on the grid does not reach combos that
            // already exist.
            combo->setDatabase(m_database);
            combo->Refresh();
        }
    }
}

int OrvParam::rowOf(const QString &key) const
{
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows.at(r).key == key)
            return r;
    }
    return -1;
}

} // namespace controls
