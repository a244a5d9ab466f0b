#include "takeover/PickerParts.h"

#include "platform/controls/DataGrid.h"
#include "platform/controls/Named.h"
#include "platform/controls/Twips.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

namespace takeover {

QWidget *labelledBand(const QString &band, const QString &label, QWidget *box)
{
    auto *content = controls::named(new QWidget, band);
    auto *caption = controls::named(new QLabel(label, content), QStringLiteral("lab") + box->objectName().mid(3));
    caption->setBuddy(box);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    layout->addWidget(caption);
    layout->addWidget(box);
    return content;
}

QWidget *buttonsBand(const QList<QPushButton *> &buttons)
{
    auto *band = controls::named(new QWidget, QStringLiteral("pboxButtons"));
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(2, 0, 2, 0);
    for (QPushButton *button : buttons)
        row->addWidget(button);
    return band;
}

QSplitter *stackGrids(framework::RegisterWindowBase &picker, controls::DataGrid *lines)
{
    auto *layout = static_cast<QVBoxLayout *>(picker.layout());
    auto *panes = controls::named(new QSplitter(Qt::Vertical, &picker), QStringLiteral("CoolOkno"));
    layout->insertWidget(layout->indexOf(picker.grid()), panes, 1);
    panes->addWidget(picker.grid());
    panes->addWidget(lines);
    panes->setStretchFactor(0, 6);
    panes->setStretchFactor(1, 4);
    return panes;
}

void focusKeys(framework::RegisterWindowBase &picker, QWidget *firstBox)
{
    for (const auto &[keys, target] :
         {std::pair{QKeySequence(Qt::ALT | Qt::Key_Right), static_cast<QWidget *>(picker.grid())},
          {QKeySequence(Qt::ALT | Qt::Key_Left), firstBox}}) {
        auto *shortcut = new QShortcut(keys, &picker);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &picker,
                         [target] { target->setFocus(Qt::ShortcutFocusReason); });
    }
}

void restoreLineColumns(controls::DataGrid &grid, const QList<PickerColumn> &columns)
{
    for (int column = 0; column < columns.size(); ++column) {
        const PickerColumn &spec = columns[column];
        grid.setCaption(column, spec.caption);
        grid.setColumnFormat(column, spec.format);
        if (spec.twips > 0 && (grid.columnWidth(column) <= 0 || grid.isColumnHidden(column)))
            controls::setColumnWidthTwips(grid, column, spec.twips);
    }
}

void pendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace takeover
