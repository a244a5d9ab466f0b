/*
 * Closes and reopens accounting months of sales or purchase documents, one month at a time.
 * Odswiez is the hub: it points both lists at the table of the chosen side, refills them and lets
 * takeMonth store the month each button will act on in toClose_ and toReopen_. change hands the
 * stored month to setMonthClosed, refills the lists so that the next click finds the next month,
 * and then calls the shell's change notice for that side.
 */
#include "registers/dlgZamMies.h"

#include "connection/Connection.h"
#include "connection/UserModal.h"
#include "dictionaries/ChangeRights.h"
#include "platform/controls/FixedFrame.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/ListControls.h"
#include "platform/ui/Ui.h"
#include "registers/RegisterWidgets.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "shell/mdiMenu.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace registers {

dlgZamMies::dlgZamMies(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgZamMies"));
    setWindowTitle(QStringLiteral("Zamknięcie miesiąca"));
    controls::setFixedDialogFrame(this);

    cmbRejestry = named<controls::OrvCombo>("cmbRejestry", this);
    lstOtwMies = named<controls::OrvList>("lstOtwMies", this);
    lstZamMies = named<controls::OrvList>("lstZamMies", this);
    cmdZamknij = captioned<QPushButton>("cmdZamknij", QStringLiteral("&Zamknij"), this);
    cmdOtworz = captioned<QPushButton>("cmdOtworz", QStringLiteral("&Otwórz"), this);
    cmdOk = captioned<QPushButton>("cmdOk", QStringLiteral("OK"), this);
    cmdOk->setDefault(true);

    auto *side = new QHBoxLayout;
    side->addWidget(controls::labelFor(QStringLiteral("Grupa rejestrów"), cmbRejestry));
    side->addWidget(cmbRejestry, 1);
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(cmdZamknij);
    middle->addWidget(cmdOtworz);
    middle->addWidget(
        note(QStringLiteral("W nawiasach [...] wyświetlana jest liczba dokumentów. Okresy nie zawierające "
                            "dokumentów nie są wyświetlane."),
             this));
    middle->addStretch();
    auto *lists = new QGridLayout;
    lists->addWidget(controls::labelFor(QStringLiteral("Otwarte okresy obliczeniowe"), lstOtwMies), 0, 0);
    lists->addWidget(controls::labelFor(QStringLiteral("Zamknięte okresy obliczeniowe"), lstZamMies), 0, 2);
    lists->addWidget(lstOtwMies, 1, 0);
    lists->addLayout(middle, 1, 1);
    lists->addWidget(lstZamMies, 1, 2);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(note(QStringLiteral("Zamknięcie okresu obliczeniowego zabezpiecza dokumenty przed modyfikacją. "
                                          "Okresy muszą być zamykane i otwierane chronologicznie."),
                           this),
                      1);
    bottom->addWidget(cmdOk);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(side);
    layout->addLayout(lists);
    layout->addLayout(bottom);

    // Esc closes the dialog as its close box does: a key that reopened a month without a question
    // would undo a closing by accident.
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdZamknij, &QPushButton::clicked, this, [this] {
        if (Zamknij())
            Odswiez();
    });
    connect(cmdOtworz, &QPushButton::clicked, this, [this] {
        if (Otworz())
            Odswiez();
    });
    connect(cmbRejestry, &controls::OrvCombo::ValueChanged, this, &dlgZamMies::Odswiez);

    // The lists get a database and a query before their first refill. The "fadok" queries are
    // starting values, replaced in Odswiez once closingTable gives a table for the chosen side.
    const db::Database database = connection::BaseCurrent();
    lstOtwMies->setDatabase(database);
    lstZamMies->setDatabase(database);
    lstOtwMies->setSql(openMonthsSql(QStringLiteral("fadok")));
    lstZamMies->setSql(closedMonthsSql(QStringLiteral("fadok")));
    {
        // ValueChanged is already connected to Odswiez here. Clicks are blocked while the box is
        // filled and set to "S", which leaves the first refill to the explicit call below.
        cmbRejestry->setBlockClick(true);
        cmbRejestry->setSql(QStringLiteral("LIST S;Dokumentów sprzedaży|Z;Dokumentów zakupu"));
        cmbRejestry->Refresh();
        cmbRejestry->setValue(QStringLiteral("S"));
        cmbRejestry->setBlockClick(false);
    }
    Odswiez();
    // Ends the busy cursor that ZamkniecieMiesiacaPokaz switched on before building the dialog.
    ui::hourglass(false);
}

// Meant to run right after a refill: it stores the list's current entry as the month to act on. No
// signal of the lists is connected to it, so a row selected later changes neither the month nor
// the caption.
void dlgZamMies::takeMonth(controls::OrvList *list, QPushButton *button, MonthOfYear &month, bool close)
{
    const QString period = list->ListIndex() >= 0 ? list->Value().toString() : QString();
    // Reset first, so an empty list does not leave the month of the previous side behind.
    month = MonthOfYear{};
    if (!period.isEmpty())
        shell::OkresSplit(period, month.month, month.year);
    const bool allowed = dictionaries::changesAllowed(false);
    // With a month, the caption names it and the arrow points to the list it will move to: right
    // when closing, left when reopening.
    if (period.isEmpty())
        button->setText(close ? QStringLiteral("&Zamknij") : QStringLiteral("&Otwórz"));
    else
        button->setText(close ? "&Zamknij " + period + " ->" : "<- &Otwórz " + period);
    button->setEnabled(!period.isEmpty() && allowed);
}

void dlgZamMies::Odswiez()
{
    try {
        const QString table = closingTable(cmbRejestry->Value().toString());
        // Without a table for the side, both lists keep the queries they had.
        if (!table.isEmpty()) {
            lstOtwMies->setSql(openMonthsSql(table));
            lstZamMies->setSql(closedMonthsSql(table));
        }
        lstOtwMies->Refresh();
        lstZamMies->Refresh();
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":Odswiez"));
    }
    // Outside the try block, so captions, button states and stored months follow the lists even
    // after a failed refill.
    takeMonth(lstOtwMies, cmdZamknij, toClose_, true);
    takeMonth(lstZamMies, cmdOtworz, toReopen_, false);
}

bool dlgZamMies::Zamknij()
{
    return change(true);
}

bool dlgZamMies::Otworz()
{
    return change(false);
}

// Does the work of both public methods. The right to change data is checked again because they can
// be called without the buttons, whose enabled state dates from the last refill.
bool dlgZamMies::change(bool close)
{
    if (!dictionaries::changesAllowedOrTell(this, false))
        return false;
    const QString side = cmbRejestry->Value().toString();
    try {
        ui::HourglassGuard busy;
        setMonthClosed(connection::BaseCurrent(), side, close ? toClose_ : toReopen_, close);
        // Odswiez catches its own errors, so a failed refill does not turn a month already changed
        // into a false result.
        Odswiez();
    } catch (...) {
        shell::ErrorReport(windowTitle() + (close ? QStringLiteral(":Zamknij") : QStringLiteral(":Otworz")));
        return false;
    }
    // Reached only after success. Anything but "S" counts as purchases, which fits the two entries
    // of the combo.
    if (side == QLatin1String("S"))
        shell::SpRejestrZmiana();
    else
        shell::ZakRejestrZmiana();
    return true;
}

void ZamkniecieMiesiacaPokaz()
{
    ui::hourglass(true);
    dlgZamMies dialog(shell::mdiMenu::instance());
    connection::showModal(dialog);
}

} // namespace registers
