#include "payments/PaymentDialog.h"

#include "connection/Rights.h"
#include "framework/ControlHelpers.h"
#include "framework/NumberBoxes.h"
#include "framework/WindowManagement.h"
#include "platform/controls/FixedFrame.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/Named.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/sqlfunctions/Dates.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/WindowProtocol.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace payments {

PaymentDialog::PaymentDialog(const QString &name, const QString &caption, const QString &settleCaption,
                             const QString &registerTable, qint32 registerKey, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    controls::setFixedDialogFrame(this);
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_form = new QGridLayout;
    cbZaplacono = controls::named(new QCheckBox(settleCaption, this), QStringLiteral("cbZapłacono"));
    cmdZapisz = controls::pushButton(this, QStringLiteral("cmdZapisz"), QStringLiteral("OK"));
    cmdAnuluj = controls::pushButton(this, QStringLiteral("cmdAnuluj"), QStringLiteral("Anuluj"));
    cmdZapisz->setDefault(true);

    // A press released off the box does not toggle it, but the rule runs again for the state it has.
    connect(cbZaplacono, &QCheckBox::released, this, [this] { settleRule(cbZaplacono->isChecked()); });
    // Every change the user makes, by mouse, keyboard or a screen reader's toggle; the dialog's own
    // settings of the box are made with its signals blocked.
    connect(cbZaplacono, &QCheckBox::toggled, this, [this](bool checked) { settleRule(checked); });
    connect(cmdZapisz, &QPushButton::clicked, this, &PaymentDialog::cmdZapisz_Click);
    connect(cmdAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &PaymentDialog::cmdZapisz_Click);
    }

    m_viewOnly = connection::UprReadOnly(registerTable, registerKey);
    if (m_viewOnly)
        cmdZapisz->setEnabled(false);
}

void PaymentDialog::addRow(const QString &label, QWidget *control)
{
    const int row = m_form->rowCount();
    m_labels.insert(control, controls::withoutAccelerators(label));
    m_form->addWidget(controls::labelFor(label, control), row, 0);
    m_form->addWidget(control, row, 1);
}

void PaymentDialog::finishLayout()
{
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cbZaplacono);
    buttons->addStretch();
    buttons->addWidget(cmdZapisz);
    buttons->addWidget(cmdAnuluj);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addLayout(buttons);
}

void PaymentDialog::readOnly(QWidget *control)
{
    framework::ControlEnable(control, false);
}

void PaymentDialog::cmdZapisz_Click()
{
    if (m_viewOnly || !datesReadable() || !framework::numbersReadable(this))
        return;
    try {
        if (!save())
            return;
        refreshRegister();
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":Zapisz"));
        return;
    }
    accept();
}

bool PaymentDialog::datesReadable()
{
    for (controls::OrvDate *box : findChildren<controls::OrvDate *>()) {
        if (!box->isEnabled() || !box->unreadable())
            continue;
        ui::message(this,
                    QStringLiteral("W polu %1 wpisano \"%2\", co nie jest datą. Wpisz datę w postaci dd.mm.rrrr "
                                   "albo pozostaw pole puste.")
                        .arg(m_labels.value(box), box->text().trimmed()),
                    ui::Icon::Exclamation);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return false;
    }
    return true;
}

void PaymentDialog::refreshRow(const QString &windowName, const QString &number, const QDate &date)
{
    QWidget *window = nullptr;
    if (!framework::FormIsLoaded(windowName, window))
        return;
    if (auto *registerWindow = dynamic_cast<shell::RegisterWindow *>(window))
        registerWindow->KarRefreshRow(QStringLiteral("popraw"), number, date);
}

controls::OrvNumber *PaymentDialog::moneyBox(const char *name)
{
    auto *box = controls::named<controls::OrvNumber>(name, this);
    box->setMask(QStringLiteral("#,##0.00"));
    return box;
}

Money PaymentDialog::moneyOf(const controls::OrvNumber *box)
{
    // A text that is no amount (a number too large for one among them) has no value: OK names it.
    const QVariant value = box->Value();
    if (value.isNull())
        return std::nullopt;
    return num::Currency::fromDouble(value.toDouble());
}

void PaymentDialog::setMoney(controls::OrvNumber *box, const Money &amount)
{
    // What the user typed that is no amount stays for OK to name; a rule never writes over it.
    if (box->fault() != controls::NumberFault::None)
        return;
    const QSignalBlocker quiet(box);
    box->setValue(amount ? QVariant(amount->toDouble()) : QVariant());
}

Day PaymentDialog::dayOf(const controls::OrvDate *box)
{
    const QVariant value = box->Value();
    if (value.isNull())
        return std::nullopt;
    return value.toDate();
}

void PaymentDialog::setDay(controls::OrvDate *box, const Day &day)
{
    // A date being typed, or a text that is no date (which OK names), keeps what the user typed.
    if ((box->hasFocus() || box->unreadable()) && dayOf(box) == day)
        return;
    const QSignalBlocker quiet(box);
    box->setValue(day ? QVariant(*day) : QVariant());
}

QDate PaymentDialog::today()
{
    return db::sqlfunctions::localNow().date();
}

} // namespace payments
