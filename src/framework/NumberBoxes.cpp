#include "framework/NumberBoxes.h"

#include "platform/controls/Accessibility.h"
#include "platform/controls/NumberFormat.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/ui/Ui.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace framework {

namespace {

// The bound as an exact amount, so it reads as written.
num::Currency largest()
{
    return *num::Currency::parse(u"99999999999999.99");
}

} // namespace

NumberFault numberFault(const QString &text)
{
    if (text.trimmed().isEmpty())
        return NumberFault::None;
    const std::optional<double> number = controls::parseNumber(text);
    if (!number || std::isnan(*number))
        return NumberFault::NoNumber;
    return std::fabs(*number) > kLargestAmount ? NumberFault::TooLarge : NumberFault::None;
}

QString numberFaultMessage(const QString &boxName, const QString &text, NumberFault fault)
{
    switch (fault) {
    case NumberFault::NoNumber:
        return QStringLiteral("W polu %1 wpisano \"%2\", co nie jest liczbą. Wpisz liczbę albo pozostaw pole puste.")
            .arg(boxName, text.trimmed());
    case NumberFault::TooLarge:
        return QStringLiteral("W polu %1 wpisano \"%2\": ta liczba jest za duża. Wpisz liczbę od %3 do %4.")
            .arg(boxName, text.trimmed(), controls::formatNumber(-largest(), QStringLiteral("#,##0.00")),
                 controls::formatNumber(largest(), QStringLiteral("#,##0.00")));
    case NumberFault::None:
        break;
    }
    return {};
}

QString boxName(const QWidget *box)
{
    for (const QLabel *label : box->window()->findChildren<QLabel *>())
        if (label->buddy() == box)
            return controls::withoutAccelerators(label->text()).trimmed();
    return box->accessibleName();
}

namespace {

// A box the program hid itself (or whose part of the window it hid) is none the user types into;
// one on a page of tabs not shown now is.
bool typedInto(const controls::OrvNumber *box, const QWidget *window)
{
    if (!box->isEnabled() || box->isReadOnly())
        return false;
    for (const QWidget *part = box; part && part != window; part = part->parentWidget()) {
        const bool hidden =
            part->testAttribute(Qt::WA_WState_Hidden) && part->testAttribute(Qt::WA_WState_ExplicitShowHide);
        if (hidden && !qobject_cast<const QStackedWidget *>(part->parentWidget()))
            return false;
    }
    return true;
}

// The tabs the box stands on brought to the front.
void showTabsOf(QWidget *box, QWidget *window)
{
    for (QWidget *part = box; part && part != window; part = part->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(part))
            for (int index = 0; index < tabs->count(); ++index)
                if (tabs->widget(index)->isAncestorOf(box))
                    tabs->setCurrentIndex(index);
}

} // namespace

bool numbersReadable(QWidget *window)
{
    // A box the user typed into is named before one a rule of the window wrote into.
    QList<controls::OrvNumber *> boxes = window->findChildren<controls::OrvNumber *>();
    std::stable_partition(boxes.begin(), boxes.end(),
                          [](const controls::OrvNumber *box) { return box->DataChanged(); });
    for (controls::OrvNumber *box : boxes) {
        if (!typedInto(box, window))
            continue;
        const NumberFault fault = numberFault(box->text());
        if (fault == NumberFault::None)
            continue;
        ui::message(window, numberFaultMessage(boxName(box), box->text(), fault), ui::Icon::Exclamation);
        showTabsOf(box, window);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return false;
    }
    return true;
}

} // namespace framework
