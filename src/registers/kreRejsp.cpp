/*
 * Adds the sales part to the common register wizard: a page of document kinds and a page of VAT
 * settings. The constructor builds both and then calls finishPages; from there on RegisterWizard
 * reaches this class through its overrides, which check a page, name the control to focus,
 * describe the choices and deliver the values of the new register. The summary and the stored
 * values are read from the same controls at the moment of the call, so no separate copy of the
 * answers has to be kept in step.
 */
#include "registers/kreRejsp.h"

#include "connection/UserModal.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/OrvListCheck.h"
#include "platform/ui/Ui.h"
#include "registers/DocumentKinds.h"
#include "registers/RegisterWidgets.h"
#include "registers/SalesVatBoxes.h"
#include "shell/mdiMenu.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace registers {

namespace {

// Filled by position with eight strings, so a swapped pair would still compile and only show up as
// a wrong text in the wizard.
RegisterWizard::Texts salesTexts()
{
    return {
        QStringLiteral("Kreator rejestru sprzedaży"),
        QStringLiteral("Wprowadź nazwę nowego rejestru dokumentów sprzedaży. Kliknij Dalej > aby przejść do następnej "
                       "planszy."),
        QStringLiteral(
            "Ten kreator pomoże Ci utworzyć nowy rejestr sprzedaży. Wprowadź nazwę rejestru. Kliknij Dalej > "
            "aby przejść do następnej planszy."),
        QStringLiteral("Sprawdź ustawione parametry kreatora. Kliknij Usuń aby usunąć rejestr dokumentów sprzedaży."),
        QStringLiteral("Sprawdź ustawione parametry kreatora. Kliknij Utwórz aby utworzyć nowy rejestr sprzedaży."),
        QStringLiteral("Aby zmienić parametry rejestru wybierz z menu Narzędzia polecenie Parametry rejestru... Aby "
                       "usunąć rejestr wybierz ponownie kreator rejestrów sprzedaży."),
        QStringLiteral("UsunSpRejestr"),
        QStringLiteral("Nazwa nowego rejestru np. Dokumenty VAT, Korekty."),
    };
}

} // namespace

// The pages are built here because they set members of this class, whose nullptr initialisers run
// after the base constructor and would wipe anything set earlier. finishPages comes after the last
// addSidePage.
kreRejsp::kreRejsp(QWidget *parent) : RegisterWizard(RegisterSide::Sales, salesTexts(), parent)
{
    setObjectName(QStringLiteral("kreRejsp"));
    addSidePage(QStringLiteral("Dokumenty"), kindsPage(),
                QStringLiteral("Zaznacz dokumenty, które będzie zawierał rejestr. Kliknij Dalej > aby przejść do "
                               "następnej planszy."));
    addSidePage(
        QStringLiteral("VAT"), vatPage(),
        QStringLiteral("Określ sposób obliczania podatku VAT. Kliknij Dalej > aby przejść do następnej planszy."));
    finishPages();
    ui::hourglass(false);
}

QWidget *kreRejsp::kindsPage()
{
    auto *panel = named<QWidget>("pboxDokumenty", this);
    lstDokumenty = named<controls::OrvListCheck>("lstDokumenty", panel);
    // The code is the entry's key and the name its visible text; Value later gives back the codes
    // of the ticked entries, which is what gets checked and stored.
    for (const QString &code : issuedSalesKindCodes())
        lstDokumenty->AddEntry(code, DokumentNazwa(code));
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(controls::labelFor(QStringLiteral("Zaznacz dokumenty występujące w rejestrze"), lstDokumenty));
    layout->addWidget(lstDokumenty, 1);
    layout->addWidget(new QLabel(QStringLiteral("Faktura Pro-Forma musi być w oddzielnym rejestrze."), panel));
    return panel;
}

QWidget *kreRejsp::vatPage()
{
    auto *panel = named<QWidget>("pboxVAT", this);
    const SalesVatBoxes boxes =
        buildSalesVatBoxes(panel, QStringLiteral("Pełna data"), QStringLiteral("Tylko miesiąc i rok"));
    // The helper creates the controls inside the panel; the members only point at them, so the
    // other methods can read the choices without knowing the layout.
    cmbPodstawa = boxes.cmbPodstawa;
    cmbSposob = boxes.cmbSposob;
    obsprzdata = boxes.obsprzdata;
    obsprzmies = boxes.obsprzmies;
    // The boxes allow no empty choice; they show their first entry until the user picks.
    cmbPodstawa->setSql(
        QStringLiteral("LIST NETTO;Netto - od ceny netto produktu|BRUTTO;Brutto - od ceny brutto produktu"));
    cmbSposob->setSql(QStringLiteral("LIST POZYCJA;W pozycji dokumentu|STOPKA;W stopce dokumentu"));
    // The query must be set before Refresh, and the index after it, when there are entries to
    // choose from. Index 0 means NETTO for the first box and POZYCJA for the second.
    for (controls::OrvCombo *combo : {cmbPodstawa, cmbSposob}) {
        combo->Refresh();
        combo->setListIndex(0);
    }
    return panel;
}

// The VAT page has no preferred control, so it gets nullptr.
QWidget *kreRejsp::focusOf(const QString &name) const
{
    return name == QLatin1String("Dokumenty") ? lstDokumenty : nullptr;
}

// True lets the wizard go on. Only the kinds page can refuse; the VAT boxes start with a choice
// and need no test.
bool kreRejsp::checkSidePage(const QString &name)
{
    if (name != QLatin1String("Dokumenty"))
        return true;
    const QString codes = lstDokumenty->Value();
    QString refusal = salesKindsRefusal(codes);
    // Runs after salesKindsRefusal and replaces its answer, so an empty selection gets this
    // wording whatever that function says about it.
    if (codes.isEmpty())
        refusal = QStringLiteral("Zaznacz przynajmniej jeden dokument, który będzie występował w rejestrze.");
    if (refusal.isEmpty())
        return true;
    ui::message(this, refusal, ui::Icon::Information);
    lstDokumenty->setFocus();
    return false;
}

// The basis is shown by its key and the method by its visible text: with the starting choices,
// "NETTO" and "W pozycji dokumentu".
QStringList kreRejsp::summaryLines() const
{
    return QStringList{"Nazwa rejestru: " + txtNazwa->text(), "Dokumenty: " + lstDokumenty->Value()} +
           numberingSummary() +
           QStringList{"Postawa podatku VAT: " + cmbPodstawa->Value().toString(),
                       "Sposób obliczania VAT: " + cmbSposob->Text(),
                       "Format daty sprzedaży: " + (obsprzdata->isChecked() ? QStringLiteral("dzień.miesiąc.rok")
                                                                            : QStringLiteral("miesiąc.rok"))};
}

// Pairs each field name with the control's value. The combos give their keys, such as "NETTO", not
// the texts on screen; "MiesiacVAT" is true when the month and year format is picked. Both
// currency fields are fixed to "PLN", as this wizard has no currency box.
QList<FieldValue> kreRejsp::newRegisterFields() const
{
    return {
        {"nazwa", txtNazwa->text()},
        {"Dokumenty", lstDokumenty->Value()},
        {"NumAuto", cbNumAuto->isChecked()},
        {"NumEdycja", cbNumEdycja->isChecked()},
        {"PodstawaVAT", cmbPodstawa->Value()},
        {"SposobVAT", cmbSposob->Value()},
        {"MiesiacVAT", obsprzmies->isChecked()},
        {"NumSzablon", numberTemplate()},
        {"NumMiesieczna", obNumMiesieczna->isChecked()},
        {"Indwal", QStringLiteral("PLN")},
        {"Startwal", QStringLiteral("PLN")},
    };
}

// The busy cursor covers the building of the pages; the constructor switches it off at its end,
// before the wizard is shown.
void KreatorRejestrowSprzedazy()
{
    ui::hourglass(true);
    kreRejsp wizard(shell::mdiMenu::instance());
    connection::showModal(wizard);
}

} // namespace registers
