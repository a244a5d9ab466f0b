/*
 * Shows a recordset as a table model whose row count, m_rows, may lag behind the rows the
 * recordset knows. An ordinary recordset grows in batches through canFetchMore() and fetchMore();
 * one whose length is still pending shows the rows known so far and is corrected by followRows()
 * once the length is learnt. Both paths announce each insertion or removal to the views around the
 * change of m_rows. For display, data() passes a value through formattedText(), which picks a
 * number, date or text formatter from the column's format and falls back to displayText().
 */
#include "platform/controls/RecordsetModel.h"

#include "platform/controls/NumberFormat.h"
#include "platform/sqlfunctions/Format.h"
#include "platform/numbers/Currency.h"
#include "platform/numbers/DayNumber.h"

#include <QDateTime>
#include <QPointer>

#include <algorithm>
#include <limits>

namespace controls {

RecordsetModel::RecordsetModel(QObject *parent) : QAbstractTableModel(parent) {}

void RecordsetModel::setRecordset(const db::Recordset &recordset)
{
    beginResetModel();
    m_recordset = recordset;
    // Numbers the recordset now shown, so a callback still waiting on an earlier one finds a
    // different number and does nothing.
    ++m_shown;
    // A list shows every row it knows (Database::openList); another recordset shows its rows in
    // batches as the view asks for them.
    const bool list = m_recordset.isOpen() && (m_recordset.allFetched() || m_recordset.lengthPending());
    m_rows = list ? rowsKnown() : 0;
    m_columns = m_recordset.isOpen() ? m_recordset.fieldCount() : 0;
    // Captions start again from the field names, so setCaption() has to follow this call; formats
    // stay with their column numbers.
    m_captions = m_recordset.isOpen() ? m_recordset.fieldNames() : QStringList();
    endResetModel();
    if (canFetchMore())
        fetchMore();
    // The guarded pointer covers a model destroyed before the rows have all been read.
    if (m_recordset.isOpen() && m_recordset.lengthPending())
        m_recordset.whenAllFetched([model = QPointer<RecordsetModel>(this), shown = m_shown](qint64 at, qint64) {
            if (model && model->m_shown == shown)
                model->followRows(at);
        });
}

void RecordsetModel::setCaption(int column, const QString &caption)
{
    if (column < 0 || column >= m_captions.size())
        return;
    m_captions[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void RecordsetModel::setFormat(int column, const QString &format)
{
    if (format.isEmpty())
        m_formats.remove(column);
    else
        m_formats.insert(column, format);
    // A format may be set before there are rows; without them there is no valid index range to
    // announce.
    if (column >= 0 && column < m_columns && m_rows > 0)
        emit dataChanged(index(0, column), index(m_rows - 1, column), {Qt::DisplayRole});
}

QString RecordsetModel::caption(int column) const
{
    return m_captions.value(column);
}

QVariant RecordsetModel::valueAt(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return {};
    // Bounded by the rows shown, not by the rows the recordset knows, so a row not yet announced
    // to the views reads as an empty value.
    return m_recordset.valueAt(row, column);
}

bool RecordsetModel::isDeleted(int row) const
{
    return row >= 0 && row < m_rows && m_recordset.isDeleted(row);
}

int RecordsetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int RecordsetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant RecordsetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // A deleted row shows the mark in each of its columns; the edit role still asks the recordset
    // for the value.
    if (role == Qt::DisplayRole && isDeleted(index.row()))
        return QString::fromUtf8(kDeletedMark);
    if (role == Qt::DisplayRole)
        return formattedText(valueAt(index.row(), index.column()), format(index.column()));
    if (role == Qt::EditRole)
        return valueAt(index.row(), index.column());
    return {};
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return caption(section);
    return section + 1;
}

int RecordsetModel::rowsKnown() const
{
    db::Recordset rows = m_recordset; // a handle: reading ahead is no change of the model
    // Asking for 0 rows gives the count already known; it is capped because Qt counts rows in int.
    return int(qMin<qint64>(rows.fetch(0), std::numeric_limits<int>::max()));
}

// While the length is pending the answer is no: those rows are added by followRows(), and a batch
// inserted by the view as well would compete with it.
bool RecordsetModel::canFetchMore(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_recordset.isOpen() || m_recordset.lengthPending())
        return false;
    db::Recordset rows = m_recordset; // a handle: reading ahead is no change of the model
    return !rows.allFetched() || rows.fetch(0) > m_rows;
}

void RecordsetModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !m_recordset.isOpen() || m_recordset.lengthPending())
        return;
    db::Recordset rows = m_recordset;
    const int available = int(rows.fetch(qint64(m_rows) + m_batch));
    // Rows all known are all shown: the scroll bar tells the whole length.
    const int upTo = rows.allFetched() ? available : qMin(available, m_rows + m_batch);
    // Qt must not be told of an empty insertion, whose last row would lie before its first.
    if (upTo <= m_rows)
        return;
    beginInsertRows({}, m_rows, upTo - 1);
    m_rows = upTo;
    endInsertRows();
}

void RecordsetModel::fetchUntil(int row)
{
    // Row numbers count from 0, so reaching row 99 takes 100 rows.
    if (row >= m_rows && m_recordset.isOpen() && m_recordset.lengthPending())
        db::Recordset(m_recordset).fetch(qint64(row) + 1); // the length learnt: told to followRows()
    while (row >= m_rows && canFetchMore())
        fetchMore();
}

void RecordsetModel::fetchAll()
{
    if (!m_recordset.isOpen())
        return;
    db::Recordset(m_recordset).fetch(std::numeric_limits<int>::max());
    // Shows what the read added. If the callback has already brought the rows in, the counts agree
    // and only a repaint is announced.
    followRows(m_rows);
}

// With the length still pending, asks for the end through readEnd() instead of fetching every row;
// otherwise it does the same as fetchAll().
void RecordsetModel::fetchEnd()
{
    if (!m_recordset.isOpen() || !m_recordset.lengthPending()) {
        fetchAll();
        return;
    }
    db::Recordset(m_recordset).readEnd();
    followRows(m_rows);
}

// Brings m_rows to the known count, placing the difference at row `at`. With 100 rows shown, 130
// known and `at` 40, rows 40 to 69 are inserted.
void RecordsetModel::followRows(qint64 at)
{
    const int known = rowsKnown();
    const int first = int(std::clamp<qint64>(at, 0, m_rows));
    if (known > m_rows) {
        beginInsertRows({}, first, first + known - m_rows - 1);
        m_rows = known;
        endInsertRows();
    } else if (known < m_rows) {
        const int gone = m_rows - known;
        // Keeps the removed range inside the rows shown: going from 100 to 90 rows with `at` 95
        // removes 90 to 99, not 95 to 104.
        const int from = qMin(first, known);
        beginRemoveRows({}, from, from + gone - 1);
        m_rows = known;
        endRemoveRows();
    }
    // The rows shown before may have been read again.
    if (m_rows > 0 && m_columns > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
}

QString displayText(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.canConvert<num::Currency>() && value.typeId() == qMetaTypeId<num::Currency>())
        return value.value<num::Currency>().toString(2);
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime when = value.toDateTime();
        // A time of exactly midnight counts as a date alone: the stroke of midnight on 5 March
        // 2024 shows as 2024-03-05, half past two that afternoon as 2024-03-05 14:30:00.
        return when.time() == QTime(0, 0) ? when.date().toString(QStringLiteral("yyyy-MM-dd"))
                                          : when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("Tak") : QStringLiteral("Nie");
    return value.toString();
}

} // namespace controls

namespace controls {

namespace {

// The whole text has to fit one pattern: "5.3.2024" fails the first and is read by the second,
// while a date followed by a time fits none and gives an invalid date.
QDate dateOfText(const QString &text)
{
    for (const char *pattern : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd"}) {
        const QDate date = QDate::fromString(text, QLatin1String(pattern));
        if (date.isValid())
            return date;
    }
    return {};
}

} // namespace

QString formattedText(const QVariant &value, const QString &format)
{
    if (format.isEmpty() || value.isNull())
        return displayText(value);
    // A format that formatInput() does not recognise is treated as a text format.
    switch (db::sqlfunctions::formatInput(format).value_or(db::sqlfunctions::FormatInput::Text)) {
    case db::sqlfunctions::FormatInput::Number: {
        // Text in a number column is shown as written, even when it consists of digits.
        if (value.typeId() == QMetaType::QString)
            return value.toString();
        // Currency goes to the amount mask as it is, without passing through a double.
        if (isAmountMask(format) && value.typeId() == qMetaTypeId<num::Currency>())
            return formatNumber(value.value<num::Currency>(), format);
        // A true value counts as -1 under a number format, not as 1.
        const double number = value.typeId() == qMetaTypeId<num::Currency>() ? value.value<num::Currency>().toDouble()
                              : value.typeId() == QMetaType::Bool            ? (value.toBool() ? -1.0 : 0.0)
                                                                             : value.toDouble();
        return isAmountMask(format) ? formatNumber(number, format) : db::sqlfunctions::formatNumber(number, format);
    }
    case db::sqlfunctions::FormatInput::Date:
        if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
            return db::sqlfunctions::formatDate(num::toDayNumber(value.toDateTime()), format);
        // A date kept as text (a payment term) is shown as the date it names, or as written when it
        // names none; it is never a day number.
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString().trimmed();
            const QDate date = dateOfText(text);
            return date.isValid() ? db::sqlfunctions::formatDate(num::toDayNumber(date.startOfDay()), format) : text;
        }
        // Any other type is read as a day number, the same scale toDayNumber() gives for real
        // dates.
        return db::sqlfunctions::formatDate(value.toDouble(), format);
    case db::sqlfunctions::FormatInput::Text:
        return db::sqlfunctions::formatText(displayText(value), format);
    }
    return displayText(value);
}

} // namespace controls
