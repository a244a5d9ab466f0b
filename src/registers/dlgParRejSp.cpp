/*
 * Shows one sales register's row in tabs of controls and writes the controls back to it. The
 * constructor builds the tabs, loadLists gives the lists their choices, readRow fills the
 * controls, checkSide can refuse the ticked kinds and writeRow stores the result; numbering and
 * the cash link go through methods of the base class. Two controls depend on others: the start
 * currency follows the register currency, and the start kind is chosen among the ticked kinds.
 * readRow therefore sets the leading control first and the dependent one after it.
 */
#include "registers/dlgParRejSp.h"

#include "framework/ComboPopulate.h"
#include "framework/ControlHelpers.h"
#include "framework/NumberBoxes.h"
#include "framework/RecordHelpers.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/OrvListCheck.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "registers/DocumentKinds.h"
#include "registers/NumberFormatFrame.h"
#include "registers/RegisterWidgets.h"
#include "registers/SalesVatBoxes.h"
#include "shell/SkipFailure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace registers {

namespace {

// Shared by the typing handler and readRow, so both cut at the same place. QString counts UTF-16
// units, so a character outside the basic plane takes two of the 255.
const int footerLength = 255;

} // namespace

dlgParRejSp::dlgParRejSp(QWidget *parent)
    : RegisterParameters(RegisterSide::Sales, QStringLiteral("Parametry rejestru sprzedaży"), parent)
{
    // checkSide returns to tab 0 to show the kinds list, so this tab has to be added first.
    tabRej->addTab(kindsTab(), QStringLiteral("Dokumenty"));
    tabRej->addTab(vatTab(), QStringLiteral("VAT"));
    tabRej->addTab(numberingTab(), QStringLiteral("Numeracja"));
    tabRej->addTab(startTab(), QStringLiteral("Ustawienia początkowe"));
    tabRej->addTab(footerTab(), QStringLiteral("Stopka"));
    tabRej->addTab(cashTab(), QStringLiteral("Kasa"));

    // The tab builders above assign these pointers; connecting before them would use null
    // controls.
    connect(cmbIndwal, &controls::OrvCombo::ValueChanged, this, &dlgParRejSp::currencyRule);
    connect(lstDok, &controls::OrvListCheck::ValueChanged, this, &dlgParRejSp::fillStartKinds);
    trackChanges({lstDok, obsprzdata, obsprzmies, cmbPodstawa, cmbSposob, cmbinddok, cmbIndfpl, cmbDni, cmbTerplat,
                  cmbIndrch, txtStopka, cmbIndwal});
    finishLayout();
}

QWidget *dlgParRejSp::kindsTab()
{
    auto *tab = new QWidget(this);
    lstDok = named<controls::OrvListCheck>("lstDok", tab);
    txtOznacz = named<QLineEdit>("txtOznacz", tab);
    txtOznacz->setMaxLength(20);
    cmbIndwal = named<controls::OrvCombo>("cmbIndwal", tab);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(controls::labelFor(QStringLiteral("Dokumenty występujące w rejestrze "), lstDok));
    layout->addWidget(lstDok, 1);
    layout->addWidget(
        controls::labelFor(QStringLiteral("Dodatkowe oznaczenie nazwy dokumentu (np. MF, MP)"), txtOznacz));
    layout->addWidget(txtOznacz);
    layout->addWidget(controls::labelFor(QStringLiteral("Waluta rejestru"), cmbIndwal));
    layout->addWidget(cmbIndwal);
    return tab;
}

QWidget *dlgParRejSp::vatTab()
{
    auto *tab = new QWidget(this);
    const SalesVatBoxes boxes = buildSalesVatBoxes(tab, QStringLiteral("Pełna data -  dzień, miesiąc, rok"),
                                                   QStringLiteral("Tylko miesiąc i rok sprzedaży"));
    cmbPodstawa = boxes.cmbPodstawa;
    cmbSposob = boxes.cmbSposob;
    obsprzdata = boxes.obsprzdata;
    obsprzmies = boxes.obsprzmies;
    return tab;
}

QWidget *dlgParRejSp::startTab()
{
    auto *tab = new QWidget(this);
    cmbinddok = named<controls::OrvCombo>("cmbinddok", tab);
    cmbIndfpl = named<controls::OrvCombo>("cmbIndfpl", tab);
    cmbDni = named<QComboBox>("cmbDni", tab);
    cmbDni->setEditable(true);
    // The days of a payment term: a number box of the column's range.
    framework::numberCombo(cmbDni, framework::fieldBounds(db::FieldType::Integer));
    controls::describe(cmbDni, QStringLiteral("Termin płatności w dniach"));
    cmbTerplat = named<QComboBox>("cmbTerplat", tab);
    cmbTerplat->setEditable(true);
    cmbTerplat->addItems({QStringLiteral("[data]"), QStringLiteral("od daty otrzymania faktury")});
    // Adding items to an empty combo makes Qt select the first, so without this reset an untouched
    // box would read "[data]" and that text would be saved.
    cmbTerplat->setCurrentIndex(-1);
    cmbIndrch = named<controls::OrvCombo>("cmbIndrch", tab);
    cmbstartwal = named<controls::OrvCombo>("cmbstartwal", tab);
    cbBlok = named<QCheckBox>("cbBlok", tab);
    cbBlok->setText(QStringLiteral("Blokuj zmianę ustawień płatności przy wprowadzaniu kontrahenta"));
    auto *days = new QHBoxLayout;
    days->addWidget(cmbDni, 1);
    days->addWidget(new QLabel(QStringLiteral("dni"), tab));
    auto *form = new QFormLayout(tab);
    form->addRow(QStringLiteral("Dokument"), cmbinddok);
    form->addRow(QStringLiteral("Sposób zapłaty"), cmbIndfpl);
    form->addRow(QStringLiteral("Termin płatności"), days);
    form->addRow(QStringLiteral("Sposób okreslenia terminu"), cmbTerplat);
    form->addRow(QStringLiteral("Rachunek bankowy"), cmbIndrch);
    form->addRow(QStringLiteral("Waluta"), cmbstartwal);
    form->addRow(cbBlok);
    return tab;
}

QWidget *dlgParRejSp::footerTab()
{
    auto *tab = new QWidget(this);
    txtStopka = named<QPlainTextEdit>("txtStopka", tab);
    // The column holds 255 characters; longer text is cut as it is typed.
    connect(txtStopka, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText raises textChanged again, and the length test ends the recursion: 300
        // pasted characters are cut to 255, and the second pass finds 255 > 255 false. The cut is
        // at the end, so typing into the middle of a full text pushes out its last character.
        const QString text = txtStopka->toPlainText();
        if (text.size() > footerLength)
            txtStopka->setPlainText(text.left(footerLength));
    });
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(controls::labelFor(
        QStringLiteral("Stały tekst drukowany obok stopki dokumentu, np. wezwanie do zapłaty"), txtStopka));
    layout->addWidget(txtStopka, 1);
    auto *note =
        new QLabel(QStringLiteral("Uwaga: Stopki dokumentów definiowane są w słowniku. Nagłówek dokumentu "
                                  "definiowany jest w menu Baza, polecenie Dane firmy, zakładka Nagłówek, logo."),
                   tab);
    note->setWordWrap(true);
    layout->addWidget(note);
    return tab;
}

void dlgParRejSp::RejestrChange()
{
    cmbinddok->clear();
    RegisterParameters::RejestrChange();
}

void dlgParRejSp::loadLists()
{
    lstDok->setBlockClick(true);
    lstDok->clear();
    for (const QString &code : salesKindCodes())
        lstDok->AddEntry(code, DokumentNazwa(code));
    lstDok->setBlockClick(false);
    // Each entry is a stored key and its caption. writeRow saves the keys, and KolumnyVAT compares
    // them exactly: NETTO with STOPKA shows just net price and net value, while NETTO with POZYCJA
    // adds gross value and VAT amount. If NETTO or STOPKA were spelled differently here, the
    // register would count as gross or as per line there.
    for (auto [combo, source] : {std::pair{cmbPodstawa, "LIST NETTO;Netto|BRUTTO;Brutto"},
                                 std::pair{cmbSposob, "LIST POZYCJA;W pozycji dokumentu|STOPKA;W stopce dokumentu"}}) {
        combo->setBlockClick(true);
        combo->setSql(QString::fromUtf8(source));
        combo->Refresh();
        combo->setBlockClick(false);
    }
    const QString currencies = QStringLiteral("SELECT indwal, indwal FROM swwal ORDER BY indwal");
    const QString none = QStringLiteral("(brak)");
    // The register currency may be left empty: the register then has none of its own.
    bindCombo(cmbIndwal, currencies, QStringLiteral("swwal"), none);
    bindCombo(cmbstartwal, currencies, QStringLiteral("swwal"), none);
    bindCombo(cmbIndfpl, QStringLiteral("SELECT indfpl, nazwa FROM swfpl ORDER by nazwa"), QStringLiteral("SWFPL"),
              none);
    bindCombo(cmbIndrch, QStringLiteral("SELECT indrch, nazwa FROM swrch ORDER BY nazwa"), QStringLiteral("SWRCH"),
              none);
    shell::skipFailure([&] {
        framework::ComboPopulate(*cmbDni, QStringLiteral("SELECT inddni FROM swdni ORDER BY inddni"), QString());
    });
}

// A register with its own currency imposes it on new documents: with EUR chosen, the start box is
// set to EUR and disabled. With none, whether null or empty text, the start box is emptied and
// enabled. The start currency is overwritten on each call, so a stored one must be set afterwards.
void dlgParRejSp::currencyRule()
{
    markChanged();
    const QVariant currency = cmbIndwal->Value();
    const bool none = currency.isNull() || currency.toString().isEmpty();
    framework::ControlEnable(cmbstartwal, none);
    cmbstartwal->setValue(none ? QVariant() : currency);
}

void dlgParRejSp::fillStartKinds()
{
    DokumentyComboWypelnij(lstDok->Value(), cmbinddok, QString(), false);
}

// The fields are read in separate skipFailure calls, so a column that fails does not keep the ones
// after it from being read.
void dlgParRejSp::readRow(db::Recordset &row)
{
    shell::skipFailure([&] { txtNazdzial->setText(textOf(row, "Nazwa")); });
    shell::skipFailure([&] { cmbPodstawa->setValue(textOf(row, "PodstawaVAT")); });
    shell::skipFailure([&] { cmbSposob->setValue(textOf(row, "SposobVAT")); });
    shell::skipFailure([&] {
        lstDok->setBlockClick(true);
        lstDok->setValue(textOf(row, "Dokumenty"));
        lstDok->setBlockClick(false);
    });
    shell::skipFailure([&] { txtOznacz->setText(textOf(row, "Oznaczenie")); });
    shell::skipFailure([&] { (flagOf(row, "MiesiacVAT") ? obsprzmies : obsprzdata)->setChecked(true); });
    shell::skipFailure([&] {
        cmbIndwal->setValue(textOf(row, "Indwal"));
        currencyRule();
    });
    // Runs after currencyRule, which has just overwritten the box. A stored USD replaces the blank
    // left for a register without a currency; an empty Startwal is not applied, so the register's
    // own currency stays in the box.
    shell::skipFailure([&] {
        const QString start = textOf(row, "Startwal");
        if (!start.isEmpty())
            cmbstartwal->setValue(start);
    });
    readNumbering(row);
    // The choices are rebuilt from the ticks set above before StartDok is selected among them; the
    // call is explicit because the ticks were set with clicks blocked.
    shell::skipFailure([&] {
        fillStartKinds();
        cmbinddok->setValue(textOf(row, "StartDok"));
    });
    shell::skipFailure([&] { cmbIndfpl->setValue(row.value("Startfpl")); });
    shell::skipFailure([&] { cmbDni->setEditText(textOf(row, "Startdni")); });
    shell::skipFailure([&] { cmbTerplat->setEditText(textOf(row, "Startter")); });
    shell::skipFailure([&] { cmbIndrch->setValue(row.value("Startrch")); });
    shell::skipFailure([&] { cbBlok->setChecked(flagOf(row, "Startblok")); });
    shell::skipFailure([&] { txtStopka->setPlainText(textOf(row, "Stopka").left(footerLength)); });
    readCashLink(row);
}

// Of the controls built here, the lock covers the VAT basis and the VAT method; the rest of it is
// the numbering. What is disabled here is released again in unlockNumbering.
void dlgParRejSp::setLocked(bool locked)
{
    framework::ControlEnable(cmbPodstawa, !locked);
    framework::ControlEnable(cmbSposob, !locked);
    lockNumbering(locked);
}

void dlgParRejSp::unlockNumbering()
{
    RegisterParameters::unlockNumbering();
    framework::ControlEnable(cmbPodstawa, true);
    framework::ControlEnable(cmbSposob, true);
}

// An empty refusal means that the kinds are accepted. Otherwise the kinds tab is brought forward
// before the list gets the focus, so that the user lands on the control to correct.
bool dlgParRejSp::checkSide()
{
    const QString refusal = salesKindsRefusal(lstDok->Value());
    if (refusal.isEmpty())
        return true;
    ui::message(this, refusal, ui::Icon::Information);
    tabRej->setCurrentIndex(0);
    lstDok->setFocus();
    return false;
}

void dlgParRejSp::writeRow(db::Recordset &row)
{
    row.setValue("Nazwa", txtNazdzial->text());
    row.setValue("Dokumenty", lstDok->Value());
    row.setValue("PodstawaVAT", cmbPodstawa->Value());
    row.setValue("SposobVAT", cmbSposob->Value());
    // One flag stands for the pair of buttons: true for month and year, false for the full date,
    // as readRow expects.
    row.setValue("MiesiacVAT", obsprzmies->isChecked());
    row.setValue("Indwal", framework::TextToRst(cmbIndwal->Value().toString()));
    writeNumbering(row);
    row.setValue("StartDok", framework::TextToRst(cmbinddok->Value().toString()));
    row.setValue("Startfpl", cmbIndfpl->Value());
    // Both boxes are editable, so their text is stored rather than a list position, and a typed
    // entry is saved like a picked one.
    row.setValue("Startdni", framework::TextToRst(cmbDni->currentText()));
    row.setValue("Startter", framework::TextToRst(cmbTerplat->currentText()));
    row.setValue("Startrch", cmbIndrch->Value());
    row.setValue("Startblok", cbBlok->isChecked());
    // The box may be disabled by now, but its value is stored all the same: a register just
    // switched to EUR also saves EUR as its start currency, put there by currencyRule.
    row.setValue("Startwal", cmbstartwal->Value());
    row.setValue("Stopka", framework::TextToRst(txtStopka->toPlainText()));
    row.setValue("Oznaczenie", txtOznacz->text());
    writeCashLink(row);
}

} // namespace registers
