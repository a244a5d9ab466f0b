/*
 * Joins the Qt combo box and list widget to ListBinding: the widgets' index signals go to
 * userChose, and the binding fills and positions the widgets through showItems and showIndex.
 */
#include "platform/controls/ListControls.h"

namespace controls {

OrvCombo::OrvCombo(QWidget *parent) : QComboBox(parent), ListBinding(false)
{
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) { userChose(index); });
}

QSize OrvCombo::minimumSizeHint() const
{
    QSize hint = QComboBox::minimumSizeHint();
    if (sizeAdjustPolicy() == QComboBox::AdjustToContents)
        hint.setWidth(qMax(hint.width(), sizeHint().width()));
    return hint;
}

void OrvCombo::showItems(const QStringList &texts)
{
    // The class name is needed: plain clear() is ListBinding's, which would come back here through
    // fill. Filling an empty combo also makes its first entry current, a signal userChose ignores
    // during the fill.
    QComboBox::clear();
    addItems(texts);
}

void OrvCombo::showIndex(int index)
{
    setCurrentIndex(index);
}

OrvList::OrvList(QWidget *parent) : QListWidget(parent), ListBinding(true)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) { userChose(row); });
}

void OrvList::showItems(const QStringList &texts)
{
    QListWidget::clear();
    addItems(texts);
    // An entry set out in columns by tabs is read aloud with a pause between its columns.
    for (int row = 0; row < count(); ++row) {
        if (texts.at(row).contains(u'\t'))
            item(row)->setData(Qt::AccessibleTextRole,
                               texts.at(row).split(u'\t', Qt::SkipEmptyParts).join(QStringLiteral(", ")));
    }
}

void OrvList::showIndex(int index)
{
    setCurrentRow(index);
    // Taking away the current row need not take away the highlight, so that is cleared separately.
    if (index < 0)
        clearSelection();
}

} // namespace controls
