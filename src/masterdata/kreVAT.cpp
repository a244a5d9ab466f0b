/*
 * Builds a wizard that replaces one VAT rate by another on the products of a group or on all of
 * them. The path is fixed: Start, Grupa, Stawka, Sprawdz, and back the same way. The choices live
 * only in the three list boxes, which summary reads as text and change reads as values. pageDone
 * keeps the user on the rate page until both rates are chosen, and change relies on this, since it
 * does not test them again.
 */
#include "masterdata/kreVAT.h"

#include "connection/Connection.h"
#include "masterdata/BulkChanges.h"
#include "masterdata/ToolCommands.h"
#include "platform/controls/ListControls.h"
#include "platform/ui/Ui.h"
#include "registers/RegisterWidgets.h"
#include "shell/ErrorReport.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace masterdata {

using registers::captioned;
using registers::named;

namespace {

// The column is selected twice to fill the same pair of key and shown text that the group box gets
// from indgpr and nazwa; a rate is its own caption.
const char kRates[] = "SELECT indvat, indvat FROM swvat ORDER BY indvat";

// Adds a labelled rate list to a panel whose layout must be a QVBoxLayout, as the cast is
// unchecked. The box has only its query here; the constructor gives it the database and fills it
// later.
controls::OrvCombo *rateBox(const char *name, const QString &label, QWidget *panel)
{
    auto *combo = named<controls::OrvCombo>(name, panel);
    combo->setSql(QString::fromLatin1(kRates));
    auto *layout = static_cast<QVBoxLayout *>(panel->layout());
    layout->addWidget(controls::labelFor(label, combo));
    layout->addWidget(combo);
    return combo;
}

} // namespace

kreVAT::kreVAT(QWidget *parent) : WizardFrame(QStringLiteral("Kreator zmiany stawek podatku VAT"), parent)
{
    setObjectName(QStringLiteral("kreVAT"));

    QWidget *start = headedPanel("pboxStart", QStringLiteral("Wybierz co chcesz zrobić?"));
    opStawka = captioned<QRadioButton>("opStawka", QStringLiteral("Zmienić stawkę podatku VAT"), start);
    opStawka->setChecked(true);
    static_cast<QVBoxLayout *>(start->layout())->addWidget(opStawka);
    static_cast<QVBoxLayout *>(start->layout())->addStretch();
    addPage(QStringLiteral("Start"), start,
            QStringLiteral("Ten kreator pomoże Ci zmienić stawki podatku VAT. Kliknij Dalej> aby przejść do "
                           "następnej planszy."));

    QWidget *group = headedPanel("pboxGrupa", QStringLiteral("Wybierz grupę produktów"));
    cmbGrupa = named<controls::OrvCombo>("cmbGrupa", group);
    auto *groupLayout = static_cast<QVBoxLayout *>(group->layout());
    groupLayout->addWidget(controls::labelFor(QStringLiteral("&Grupa produktów"), cmbGrupa));
    groupLayout->addWidget(cmbGrupa);
    groupLayout->addWidget(registers::note(QStringLiteral("Uwaga!"), group));
    groupLayout->addWidget(registers::note(
        QStringLiteral("Stawki mogą zostać zmienione dla wybranej grupy produktów lub wszystkich produktów."), group));
    groupLayout->addStretch();
    addPage(QStringLiteral("Grupa"), group,
            QStringLiteral("Wybierz grupę produktów, dla której zmieniona zostanie stawka podatku VAT. Kliknij Dalej> "
                           "aby przejść do następnej planszy."));

    QWidget *rates = headedPanel("pboxStawka", QStringLiteral("Zmiana stawki podatku VAT"));
    cmbindvat = rateBox("cmbindvat", QStringLiteral("Stara stawka"), rates);
    cmbindvat->setSlownik(QStringLiteral("swvat"));
    cmbindvat2 = rateBox("cmbindvat2", QStringLiteral("Nowa stawka"), rates);
    static_cast<QVBoxLayout *>(rates->layout())->addStretch();
    addPage(QStringLiteral("Stawka"), rates,
            QStringLiteral("Ustaw starą i nową stawke podaku VAT. Kliknij Dalej> aby przejść do następnej planszy."));
    finishPages(QStringLiteral("Kliknij Zamknij aby zakończyć pracę kreatora."));

    cmbGrupa->setSql(QStringLiteral("Select indgpr, nazwa FROM swgpr ORDER BY nazwa"));
    cmbGrupa->setSlownik(QStringLiteral("SWGPR"));
    // Only the group box gets a null entry, because no group means all products. In the rate boxes
    // null means that nothing has been chosen yet.
    cmbGrupa->setNullEntry(QStringLiteral("... (wszystkie)"));
    // A failure is reported and the window still opens, but the boxes after the failing one stay
    // unfilled. Without rates to choose, pageDone then stops the wizard at the rate page.
    try {
        for (controls::OrvCombo *combo : {cmbGrupa, cmbindvat, cmbindvat2}) {
            combo->setDatabase(connection::BaseCurrent());
            combo->Refresh();
            // Clears any selection after filling, so both rates have to be picked deliberately and
            // no rate is offered by default.
            combo->setValue(QVariant());
        }
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":Load"));
    }
}

QString kreVAT::nextPage(const QString &page) const
{
    if (page == QLatin1String("Start"))
        return QStringLiteral("Grupa");
    if (page == QLatin1String("Grupa"))
        return QStringLiteral("Stawka");
    return QStringLiteral("Sprawdz");
}

// Mirrors nextPage step by step; a page added to one has to be added to the other.
QString kreVAT::previousPage(const QString &page) const
{
    if (page == QLatin1String("Sprawdz"))
        return QStringLiteral("Stawka");
    if (page == QLatin1String("Stawka"))
        return QStringLiteral("Grupa");
    return QStringLiteral("Start");
}

// Without both rates the change would give products an empty rate.
bool kreVAT::pageDone(const QString &page)
{
    if (page != QLatin1String("Stawka") || (!cmbindvat->Value().isNull() && !cmbindvat2->Value().isNull()))
        return true;
    // One message serves both boxes, and the focus shows which is missing: the old rate if it is
    // empty, otherwise the new one.
    ui::message(this, QStringLiteral("Wybierz starą i nową stawkę podatku VAT i spróbuj ponownie."),
                ui::Icon::Information);
    (cmbindvat->Value().isNull() ? cmbindvat : cmbindvat2)->setFocus();
    return false;
}

// The direction is ignored because, unlike the price wizard, no page has a default to restore on
// the way forward.
QWidget *kreVAT::entered(const QString &page, bool forward)
{
    (void)forward;
    if (page == QLatin1String("Grupa"))
        return cmbGrupa;
    if (page == QLatin1String("Stawka"))
        return cmbindvat;
    return nullptr;
}

QStringList kreVAT::summary() const
{
    return vatChangeSummary(cmbGrupa->Text(), cmbindvat->Text(), cmbindvat2->Text());
}

bool kreVAT::change()
{
    // The group starts as nullopt, meaning every product, and is narrowed only when the box holds
    // a value.
    VatChange change{cmbindvat->Value().toString(), cmbindvat2->Value().toString(), std::nullopt};
    if (const QVariant group = cmbGrupa->Value(); !group.isNull())
        change.productGroup = group.toInt();
    try {
        // No result is examined: the change counts as done unless an exception is thrown.
        changeVatRate(connection::BaseCurrent(), change);
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":ZmienStawkeVAT"));
        return false;
    }
    // Reached only after success, so a failed change leaves the open product list untouched.
    refreshOpenRegister(QStringLiteral("karSWPRO"), true);
    return true;
}

QString kreVAT::endText() const
{
    return QStringLiteral("Operacja zmiany stawki zakończyła się pomyślnie.");
}

} // namespace masterdata
