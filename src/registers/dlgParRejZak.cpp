/*
 * Loads, edits and stores the row of one purchase register. The kind of register leads:
 * kindChanged turns it into the query that fills the list of document kinds and into the state of
 * the VAT rates box, and the ticked document kinds in turn decide which start kinds are offered.
 * readRow follows the same chain, from kind to ticks to start kind, because each step needs the
 * choices brought by the step before. beforeWrite prepares the table for an empty currency, and
 * writeRow copies the controls to the row.
 */
#include "registers/dlgParRejZak.h"

#include "connection/Connection.h"
#include "connection/Rights.h"
#include "framework/ControlHelpers.h"
#include "framework/RecordHelpers.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/OrvListCheck.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/db/Recordset.h"
#include "registers/DocumentKinds.h"
#include "registers/NumberFormatFrame.h"
#include "registers/RegisterWidgets.h"
#include "shell/SkipFailure.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace registers {

namespace {

// The letters are what Rodzaj stores and what purchaseKindsSql and applyKindToVatBox compare. A
// letter added here without a branch in both would leave the document list empty and the VAT rates
// box as it was.
const char kindsList[] = "LIST V;Rejestr dokumentów VAT|R;Rejestr rachunków|O;Ogólny rejestr uproszczony";

} // namespace

// The match is exact, so a lower-case "v" counts as no kind too. kindChanged relies on the empty
// result to clear its list.
QString purchaseKindsSql(const QString &kind)
{
    if (kind == QLatin1String("V"))
        return QStringLiteral("SELECT inddok, nazwa FROM swdza WHERE DokVAT = True ORDER BY nazwa");
    if (kind == QLatin1String("R"))
        return QStringLiteral("SELECT inddok, nazwa FROM swdza WHERE DokVAT = False ORDER BY nazwa");
    if (kind == QLatin1String("O"))
        return QStringLiteral("SELECT inddok, nazwa FROM swdza ORDER BY nazwa");
    return {};
}

// Unticking is not undone: going from "V" to "R" and back leaves the box enabled but unticked,
// while "V" to "O" and back keeps the tick. A caller that loads a row must set the stored tick
// after this call.
void applyKindToVatBox(const QString &kind, QCheckBox *box)
{
    if (kind == QLatin1String("V")) {
        framework::ControlEnable(box, true);
    } else if (kind == QLatin1String("R")) {
        box->setChecked(false);
        framework::ControlEnable(box, false);
    } else if (kind == QLatin1String("O")) {
        framework::ControlEnable(box, false);
    }
}

dlgParRejZak::dlgParRejZak(QWidget *parent)
    : RegisterParameters(RegisterSide::Purchase, QStringLiteral("Parametry rejestru zakupów"), parent)
{
    tabRej->addTab(generalTab(), QStringLiteral("Ogólne"));
    tabRej->addTab(numberingTab(), QStringLiteral("Numeracja"));
    tabRej->addTab(startTab(), QStringLiteral("Ustawienia początkowe dokumentu"));
    tabRej->addTab(cashTab(), QStringLiteral("Kasa"));

    connect(cmbRodzaj, &controls::OrvCombo::ValueChanged, this, &dlgParRejZak::kindChanged);
    connect(lstDok, &controls::OrvListCheck::ValueChanged, this, &dlgParRejZak::fillStartKinds);
    trackChanges({lstDok, cmbinddok, cmbIndkom, cmbIndfpl, cmbIndwks, txtStartDotLinie, cmbIndwal, cbStawkiVAT,
                  cbTermin, cbWyroznik, cbZatwierdzanie, cbRoboczy});
    finishLayout();
}

QWidget *dlgParRejZak::generalTab()
{
    auto *tab = new QWidget(this);
    cmbRodzaj = named<controls::OrvCombo>("cmbRodzaj", tab);
    cbRoboczy = captioned<QCheckBox>("cbRoboczy", QStringLiteral("Rejestr roboczy"), tab);
    lstDok = named<controls::OrvListCheck>("lstDok", tab);
    cmbIndwal = named<controls::OrvCombo>("cmbIndwal", tab);
    cbStawkiVAT =
        captioned<QCheckBox>("cbStawkiVAT", QStringLiteral("Rejestracja wartości dokumentu wg stawek VAT"), tab);
    cbTermin =
        captioned<QCheckBox>("cbTermin", QStringLiteral("Rejestracja sposobu i terminu płatności dokumentów"), tab);
    cbWyroznik =
        captioned<QCheckBox>("cbWyroznik", QStringLiteral("Oznaczanie dokumentów wyróżnikiem księgowym #1"), tab);
    cbWyroznik2 =
        captioned<QCheckBox>("cbWyroznik2", QStringLiteral("Oznaczanie dokumentów wyróżnikiem księgowym #2"), tab);
    cbZatwierdzanie = captioned<QCheckBox>("cbZatwierdzanie", QStringLiteral("Zatwierdzanie dokumentów"), tab);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(controls::labelFor(QStringLiteral("Rodzaj rejestru"), cmbRodzaj));
    layout->addWidget(cmbRodzaj);
    layout->addWidget(cbRoboczy);
    layout->addWidget(controls::labelFor(QStringLiteral("Dokumenty występujące w rejestrze "), lstDok));
    layout->addWidget(lstDok, 1);
    layout->addWidget(controls::labelFor(QStringLiteral("Waluta"), cmbIndwal));
    layout->addWidget(cmbIndwal);
    // The three dots in this note are the caption loadLists gives the empty currency, so the two
    // texts have to change together.
    layout->addWidget(new QLabel(
        QStringLiteral("jeżeli Waluta = ...   to będzie można wprowadzać do rejestru dokumenty w różnych walutuch"),
        tab));
    for (QCheckBox *box : {cbStawkiVAT, cbTermin, cbWyroznik, cbWyroznik2, cbZatwierdzanie})
        layout->addWidget(box);
    return tab;
}

QWidget *dlgParRejZak::startTab()
{
    auto *tab = new QWidget(this);
    cmbinddok = named<controls::OrvCombo>("cmbinddok", tab);
    cmbIndkom = named<controls::OrvCombo>("cmbIndkom", tab);
    cmbIndfpl = named<controls::OrvCombo>("cmbIndfpl", tab);
    cmbIndwks = named<controls::OrvCombo>("cmbIndwks", tab);
    cmbStartwal = named<controls::OrvCombo>("cmbStartwal", tab);
    txtStartDotLinie = named<controls::OrvUpDown>("txtStartDotLinie", tab);
    // Three digits match the upper bound of 999, and the lower bound of 0 is also what readRow
    // gets from a null column.
    txtStartDotLinie->setMinimum(0);
    txtStartDotLinie->setMax(999);
    txtStartDotLinie->setMaxDigits(3);
    txtStartDotLinie->setValue(0);
    controls::describe(txtStartDotLinie, QStringLiteral("Liczba podpowiedzi w polu Dotyczy"));
    auto *hints = new QHBoxLayout;
    hints->addWidget(txtStartDotLinie);
    hints->addWidget(new QLabel(QStringLiteral("wierszy"), tab));
    hints->addStretch();
    auto *form = new QFormLayout(tab);
    form->addRow(QStringLiteral("Dokument"), cmbinddok);
    form->addRow(QStringLiteral("Przekazano do"), cmbIndkom);
    form->addRow(QStringLiteral("Sposób zapłaty"), cmbIndfpl);
    form->addRow(QStringLiteral("Wyróżnik księgowy"), cmbIndwks);
    form->addRow(QStringLiteral("Waluta"), cmbStartwal);
    form->addRow(QStringLiteral("Liczba podpowiedzi w polu Dotyczy "), hints);
    return tab;
}

void dlgParRejZak::loadLists()
{
    cmbRodzaj->setBlockClick(true);
    cmbRodzaj->setSql(QString::fromUtf8(kindsList));
    cmbRodzaj->Refresh();
    cmbRodzaj->setBlockClick(false);
    // The list gets just its database and dictionary here; its query depends on the kind and is
    // set by kindChanged.
    lstDok->setDatabase(connection::BaseCurrent());
    lstDok->setSlownik(QStringLiteral("SWDZA"));
    const QString none = QStringLiteral("(brak)");
    const QString currencies = QStringLiteral("SELECT indwal, indwal FROM swwal ORDER BY indwal");
    // The empty choice, shown as the note under the box names it, lets documents take any currency.
    bindCombo(cmbIndwal, currencies, QStringLiteral("SWWAL"), QStringLiteral("..."));
    bindCombo(cmbStartwal, QStringLiteral("SELECT indwal, indwal FROM swwal ORDER by indwal"), QStringLiteral("SWWAL"),
              none);
    bindCombo(cmbIndkom, QStringLiteral("SELECT indkom, nazwa FROM swkom ORDER BY nazwa"), QStringLiteral("SWKOM"),
              none);
    bindCombo(cmbIndfpl, QStringLiteral("SELECT indfpl, nazwa FROM swfpl ORDER by nazwa"), QStringLiteral("SWFPL"),
              none);
    // Offers the marks of the running program alone. The operator & joins code and name for
    // display, so a code 10 named Koszty would read "10 - Koszty", while the plain code stays the
    // key.
    bindCombo(cmbIndwks,
              QStringLiteral("SELECT indwks, indwks & ' - ' & nazwa FROM swwks WHERE Indprg = '") +
                  QString::fromLatin1(connection::ProgramCode) + QStringLiteral("' ORDER BY indwks"),
              QStringLiteral("SWWKS"), none);
}

// Runs when the kind changes and also directly from readRow, so that the document list has its
// entries before its ticks are set.
void dlgParRejZak::kindChanged()
{
    const QString kind = cmbRodzaj->Value().toString();
    applyKindToVatBox(kind, cbStawkiVAT);
    const QString source = purchaseKindsSql(kind);
    // Without a query nothing would replace the entries of the former kind, so they are removed by
    // hand.
    if (source.isEmpty())
        lstDok->clear();
    lstDok->setSql(source);
    // A failed refresh is skipped so that the change is still marked below.
    shell::skipFailure([&] { lstDok->Refresh(); });
    markChanged();
}

void dlgParRejZak::fillStartKinds()
{
    DokumentyZakComboWypelnij(lstDok->Value(), cmbinddok, QString(), false);
}

void dlgParRejZak::readRow(db::Recordset &row)
{
    shell::skipFailure([&] { txtNazdzial->setText(textOf(row, "Nazwa")); });
    // The kind comes before the documents: for "R", kindChanged loads the kinds with DokVAT false,
    // and the stored Dokumenty are then ticked among them. The explicit call does not depend on
    // setValue raising a change.
    shell::skipFailure([&] {
        cmbRodzaj->setValue(textOf(row, "Rodzaj"));
        kindChanged();
    });
    shell::skipFailure([&] { cbRoboczy->setChecked(flagOf(row, "Roboczy")); });
    shell::skipFailure([&] {
        lstDok->setValue(textOf(row, "Dokumenty"));
        fillStartKinds();
    });
    // Set after the kind, since kindChanged unticks this box for "R".
    shell::skipFailure([&] { cbStawkiVAT->setChecked(flagOf(row, "StawkiVAT")); });
    shell::skipFailure([&] { cbTermin->setChecked(flagOf(row, "Termin")); });
    shell::skipFailure([&] { cbWyroznik->setChecked(flagOf(row, "Wyroznik")); });
    shell::skipFailure([&] { cbWyroznik2->setChecked(flagOf(row, "Wyroznik2")); });
    shell::skipFailure([&] { cmbIndwal->setValue(textOf(row, "Indwal")); });
    shell::skipFailure([&] { cbZatwierdzanie->setChecked(flagOf(row, "Zatwierdzanie")); });
    readNumbering(row);
    shell::skipFailure([&] { cmbinddok->setValue(textOf(row, "StartDok")); });
    shell::skipFailure([&] { cmbIndfpl->setValue(row.value("Startfpl")); });
    shell::skipFailure([&] { cmbIndkom->setValue(row.value("Startkom")); });
    // Unlike on the sales side, the register currency does not drive the start currency, so the
    // stored value is set without any condition.
    shell::skipFailure([&] { cmbStartwal->setValue(row.value("Startwal")); });
    shell::skipFailure([&] { cmbIndwks->setValue(row.value("Startwks")); });
    shell::skipFailure([&] { txtStartDotLinie->setValue(row.value("StartDotLinie").toInt()); });
    readCashLink(row);
}

// The kind and cbRoboczy follow the lock; the currency is enabled even in a locked register, so it
// can still be changed there.
void dlgParRejZak::setLocked(bool locked)
{
    framework::ControlEnable(cmbRodzaj, !locked);
    framework::ControlEnable(cbRoboczy, !locked);
    framework::ControlEnable(cmbIndwal, true);
    lockNumbering(locked);
}

// Releases the kind together with the numbering; choosing another kind afterwards refills the
// document list through kindChanged.
void dlgParRejZak::unlockNumbering()
{
    RegisterParameters::unlockNumbering();
    framework::ControlEnable(cmbRodzaj, true);
}

// An empty currency, null or empty text, is a valid choice for a register that takes documents in
// several currencies, yet a required column would refuse it. The requirement is therefore lifted
// before writing, on the column Indwal of swrza itself and not for this row alone. With a currency
// chosen the table is left as it is.
void dlgParRejZak::beforeWrite()
{
    if (cmbIndwal->Value().isNull() || cmbIndwal->Value().toString().isEmpty())
        connection::BaseCurrent().setFieldRequired(QStringLiteral("swrza"), QStringLiteral("Indwal"), false);
}

void dlgParRejZak::writeRow(db::Recordset &row)
{
    row.setValue("Nazwa", txtNazdzial->text());
    row.setValue("Rodzaj", cmbRodzaj->Value());
    row.setValue("Roboczy", cbRoboczy->isChecked());
    row.setValue("Dokumenty", lstDok->Value());
    // The tick is stored even while the box is disabled, so a register of kind "O" keeps the one
    // it had.
    row.setValue("StawkiVAT", cbStawkiVAT->isChecked());
    row.setValue("Termin", cbTermin->isChecked());
    row.setValue("Wyroznik", cbWyroznik->isChecked());
    row.setValue("Wyroznik2", cbWyroznik2->isChecked());
    row.setValue("Indwal", framework::TextToRst(cmbIndwal->Value().toString()));
    row.setValue("Zatwierdzanie", cbZatwierdzanie->isChecked());
    writeNumbering(row);
    row.setValue("StartDok", framework::TextToRst(cmbinddok->Value().toString()));
    row.setValue("Startkom", cmbIndkom->Value());
    row.setValue("Startfpl", cmbIndfpl->Value());
    row.setValue("Startwks", cmbIndwks->Value());
    row.setValue("Startwal", cmbStartwal->Value());
    row.setValue("StartDotLinie", txtStartDotLinie->Value());
    writeCashLink(row);
}

} // namespace registers
