#include "framework/NumberBoxes.h"

#include "platform/controls/Accessibility.h"
#include "platform/controls/NumberFormat.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace framework {

namespace {

// A bound as the message writes it: a whole number in groups of thousands, an amount with its
// grosze (the largest amount exactly as written, which a double does not hold).
QString boundText(double bound)
{
    if (std::fabs(bound) == kLargestAmount) {
        const num::Currency largest = *num::Currency::parse(u"99999999999999.99");
        return controls::formatNumber(bound < 0 ? -largest : largest, QStringLiteral("#,##0.00"));
    }
    return controls::formatNumber(bound,
                                  bound == std::trunc(bound) ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00##"));
}

} // namespace

QString numberFaultMessage(const QString &boxName, const QString &text, NumberFault fault, double minimum,
                           double maximum)
{
    const bool ownLeast = minimum != -kLargestAmount;
    const bool ownGreatest = maximum != kLargestAmount;
    const QString number =
        fault == NumberFault::NotWhole ? QStringLiteral("liczbę całkowitą") : QStringLiteral("liczbę");
    const QString range =
        ownGreatest && !ownLeast ? QStringLiteral(" Wpisz %1 nie większą niż %2.").arg(number, boundText(maximum))
        : ownLeast && !ownGreatest
            ? QStringLiteral(" Wpisz %1 nie mniejszą niż %2.").arg(number, boundText(minimum))
            : QStringLiteral(" Wpisz %1 od %2 do %3.").arg(number, boundText(minimum), boundText(maximum));
    switch (fault) {
    case NumberFault::NoNumber:
        return QStringLiteral("W polu %1 wpisano \"%2\", co nie jest liczbą. Wpisz liczbę albo pozostaw pole puste.")
            .arg(boxName, text.trimmed());
    case NumberFault::TooLarge:
        return QStringLiteral("W polu %1 wpisano \"%2\": ta liczba jest za duża.").arg(boxName, text.trimmed()) + range;
    case NumberFault::TooSmall:
        return QStringLiteral("W polu %1 wpisano \"%2\": ta liczba jest za mała.").arg(boxName, text.trimmed()) + range;
    case NumberFault::NotWhole:
        return QStringLiteral("W polu %1 wpisano \"%2\", co nie jest liczbą całkowitą.").arg(boxName, text.trimmed()) +
               range;
    case NumberFault::None:
        break;
    }
    return {};
}

QString boxName(const QWidget *box)
{
    // The number box a combo box edits its text in is known by the combo box's name.
    if (auto *combo = qobject_cast<const QComboBox *>(box->parentWidget()); combo && combo->lineEdit() == box)
        box = combo;
    for (const QLabel *label : box->window()->findChildren<QLabel *>())
        if (label->buddy() == box)
            return controls::withoutAccelerators(label->text()).trimmed();
    return box->accessibleName();
}

Bounds fieldBounds(db::FieldType type)
{
    switch (type) {
    case db::FieldType::Byte:
        return {0.0, 255.0, true};
    case db::FieldType::Integer:
        return {-32768.0, 32767.0, true};
    case db::FieldType::Long:
    case db::FieldType::Counter:
        return {-2147483648.0, 2147483647.0, true};
    default:
        return {};
    }
}

controls::OrvNumber *numberCombo(QComboBox *combo, const Bounds &bounds)
{
    auto *box = new controls::OrvNumber(combo);
    box->setMinimum(bounds.minimum);
    box->setMaximum(bounds.maximum);
    box->setWholeNumbers(bounds.whole);
    box->setLeadingNumber(true);
    combo->setLineEdit(box);
    // The combo's own completer would finish a typed 1 as the 14 of its list: the days are what
    // the user typed, the list only offers.
    combo->setCompleter(nullptr);
    return box;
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
        const NumberFault fault = box->fault();
        if (fault == NumberFault::None)
            continue;
        ui::message(window, numberFaultMessage(boxName(box), box->text(), fault, box->minimum(), box->maximum()),
                    ui::Icon::Exclamation);
        showTabsOf(box, window);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return false;
    }
    return true;
}

} // namespace framework
