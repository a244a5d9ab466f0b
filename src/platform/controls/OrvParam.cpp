#include "platform/controls/OrvParam.h"

#include "platform/controls/Twips.h"

#include <QHeaderView>

namespace controls {

namespace {

QVariant typed(const QVariant &key, const QString &dataType)
{
    if (key.isNull() || dataType.compare(QLatin1String("NUMBER"), Qt::CaseInsensitive) != 0)
        return key;
    bool ok = false;
    const double number = key.toString().toDouble(&ok);
    return ok ? QVariant(number) : key;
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

void OrvParam::AddParam(const QString &caption, const QString &key, const QString &editor,
                        const QVariant &startValue, const QString &dataType, const QString &listSource,
                        const QString &nullEntry)
{
    const int row = rowCount();
    insertRow(row);
    auto *label = new QTableWidgetItem(caption);
    label->setFlags(label->flags() & ~Qt::ItemIsEditable);
    setItem(row, 0, label);
    m_keys.append(key);
    m_types.append(dataType);
    Q_UNUSED(editor) // every editor the program asks for is a list of choices
    auto *combo = new OrvCombo;
    combo->setDatabase(m_database);
    combo->setSql(listSource);
    combo->setNullEntry(nullEntry);
    combo->Refresh();
    combo->setBlockClick(true);
    combo->setValue(startValue);
    combo->setBlockClick(false);
    connect(combo, &OrvCombo::ValueChanged, this, [this, combo] {
        for (int r = 0; r < rowCount(); ++r) {
            if (cellWidget(r, 1) == combo)
                emit ValueChanged(r + 1);
        }
    });
    setCellWidget(row, 1, combo);
    if (currentRow() < 0)
        setRow(1);
}

void OrvParam::clearParams()
{
    setRowCount(0);
    m_keys.clear();
    m_types.clear();
}

void OrvParam::setRow(int row)
{
    if (row >= 1 && row <= rowCount())
        setCurrentCell(row - 1, 1);
}

QString OrvParam::Key() const
{
    return m_keys.value(currentRow());
}

QVariant OrvParam::Value() const
{
    const OrvCombo *combo = comboAt(currentRow());
    return combo ? typed(combo->Value(), m_types.value(currentRow())) : QVariant();
}

void OrvParam::setValue(const QVariant &value)
{
    if (OrvCombo *combo = comboAt(currentRow()))
        combo->setValue(value);
}

QVariant OrvParam::valueOf(const QString &key) const
{
    const int row = rowOf(key);
    const OrvCombo *combo = comboAt(row);
    return combo ? typed(combo->Value(), m_types.value(row)) : QVariant();
}

void OrvParam::CmbRefresh()
{
    for (int row = 0; row < rowCount(); ++row) {
        if (OrvCombo *combo = comboAt(row)) {
            combo->setDatabase(m_database);
            combo->Refresh();
        }
    }
}

OrvCombo *OrvParam::comboAt(int row) const
{
    return row < 0 ? nullptr : qobject_cast<OrvCombo *>(cellWidget(row, 1));
}

int OrvParam::rowOf(const QString &key) const
{
    return int(m_keys.indexOf(key));
}

} // namespace controls
