/*
 * Adds the purchase part to the common register wizard: pages for document kinds, for currency and
 * options, and for the starting values of new documents. The choices form a chain: the register
 * kind decides which document kinds are listed (kindChanged), and the ticked ones decide which can
 * be the starting document (ticksChanged). RegisterWizard reaches this class through the
 * overrides, which check a page, describe the choices and deliver the values to store. When there
 * is no currency to choose, checkSidePage leads the user to the currency dictionary and
 * enterCurrencies brings the new entry back into the box.
 */
#include "registers/kreRejzak.h"

#include "connection/Connection.h"
#include "connection/UserModal.h"
#include "dictionaries/Install.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/OrvListCheck.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/ui/Ui.h"
#include "registers/DocumentKinds.h"
#include "registers/RegisterWidgets.h"
#include "registers/dlgParRejZak.h"
#include "shell/ErrorReport.h"
#include "shell/SkipFailure.h"
#include "shell/mdiMenu.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace registers {

namespace {

// The strings are matched to the fields of Texts by position, so their order must follow that
// type.
RegisterWizard::Texts purchaseTexts()
{
    return {
        QStringLiteral("Kreator rejestru dokumentów zakupu"),
        QStringLiteral("Wprowadź nazwę nowego rejestru dokumentu zakupu. Kliknij Dalej > aby przejść do następnej "
                       "planszy."),
        QStringLiteral(
            "Ten kreator pomoże Ci utworzyć nowy rejestr dokumentów zakupu. Wprowadź nazwę rejestru. Kliknij "
            "Dalej > aby przejść do następnej planszy."),
        QStringLiteral("Sprawdź ustawione parametry kreatora. Kliknij Usuń aby usunąć rejestr dokumentów zakupu."),
        QStringLiteral("Sprawdź ustawione parametry kreatora. Kliknij Utwórz aby utworzyć nowy rejestr dokumentów "
                       "zakupu."),
        QStringLiteral("Aby zmienić parametry rejestru wybierz z menu Narzędzia polecenie Parametry rejestru... Aby "
                       "usunąć rejestr wybierz z menu Narzędzia polecenie Kreator rejestrów zakupów..."),
        QStringLiteral("UsunRejestr"),
        QStringLiteral("Nazwa nowego rejestru np. Dokumenty VAT, Rachunki."),
    };
}

} // namespace

// The order matters: the pages create the controls, then the controls get their database, then
// they are filled, and the signals are connected last. Since no handler is connected during the
// first fill, kindChanged and ticksChanged are called by hand.
kreRejzak::kreRejzak(QWidget *parent) : RegisterWizard(RegisterSide::Purchase, purchaseTexts(), parent)
{
    setObjectName(QStringLiteral("kreRejzak"));
    addSidePage(QStringLiteral("Dokumenty"), kindsPage(),
                QStringLiteral("Zaznacz dokumenty, które będzie zawierał rejestr. Kliknij Dalej > aby przejść do "
                               "następnej planszy."));
    addSidePage(QStringLiteral("Rodzaj"), kindPage(),
                QStringLiteral("Wybierz walutę, określ rodzaj rejestru. Kliknij Dalej > aby przejść do następnej "
                               "planszy."),
                QStringLiteral("Określ rodzaj rejestru. Kliknij Dalej > aby przejść do następnej planszy."));
    addSidePage(QStringLiteral("Poczatkowe"), startPage(),
                QStringLiteral("Określ ustawienia początkowe dokumentu. Kliknij Dalej > aby przejść do następnej "
                               "planszy."));
    finishPages();

    const db::Database database = connection::BaseCurrent();
    lstDokumenty->setDatabase(database);
    cmbWaluta->setDatabase(database);
    cmbIndfpl->setDatabase(database);
    // A failed load is reported and the wizard still opens with what was filled so far; the steps
    // after the failing one are skipped.
    try {
        cmbWaluta->Refresh();
        // The boxes allow no empty choice. The currency proposed is the home one, the register most
        // users keep, whatever other currencies sort before it; without it the first listed.
        cmbWaluta->setValue(QStringLiteral("PLN"));
        // A null value here means the home currency is not listed. Index -1 leaves the box without
        // a choice when there are no currencies, the state checkSidePage looks for on the "Rodzaj"
        // page.
        if (cmbWaluta->Value().isNull())
            cmbWaluta->setListIndex(cmbWaluta->ListCount() > 0 ? 0 : -1);
        cmbRodzaj->setBlockClick(true);
        cmbRodzaj->Refresh();
        // Index 0 is "V", the VAT register, the first entry of the list set in kindsPage.
        cmbRodzaj->setListIndex(0);
        cmbRodzaj->setBlockClick(false);
        // The kinds listed follow the kind shown, so a register never admits kinds of another kind.
        kindChanged();
        cmbIndfpl->Refresh();
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":Load"));
    }
    // Outside the try block, so the starting document box is prepared even when loading failed.
    ticksChanged();
    connect(cmbRodzaj, &controls::OrvCombo::ValueChanged, this, &kreRejzak::kindChanged);
    connect(lstDokumenty, &controls::OrvListCheck::ValueChanged, this, &kreRejzak::ticksChanged);
    connect(cmdDokumenty, &QPushButton::clicked, this,
            [this] { dictionaries::showModally(QStringLiteral("sloSWDZA"), this); });
    ui::hourglass(false);
}

QWidget *kreRejzak::kindsPage()
{
    auto *panel = named<QWidget>("pboxDokumenty", this);
    cmbRodzaj = named<controls::OrvCombo>("cmbRodzaj", panel);
    // The letters are the keys: kindChanged uses them to find the kinds to list, and
    // newRegisterFields stores them as "rodzaj". The texts after the semicolons are for display.
    cmbRodzaj->setSql(QStringLiteral("LIST V;Rejestr dokumentów VAT|R;Rejestr rachunków|O;Ogólny rejestr uproszczony"));
    lstDokumenty = named<controls::OrvListCheck>("lstDokumenty", panel);
    lstDokumenty->setSlownik(QStringLiteral("SWDZA"));
    cmdDokumenty = named<QPushButton>("cmdDokumenty", panel);
    cmdDokumenty->setText(QStringLiteral("Definiuj dokumenty..."));
    // A push button in a dialog is auto-default unless told otherwise, and Enter could then open
    // the dictionary when the user means to go on.
    cmdDokumenty->setAutoDefault(false);
    cbRoboczy = captioned<QCheckBox>("cbRoboczy", QStringLiteral("Rejestr roboczy"), panel);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(controls::labelFor(QStringLiteral("Rodzaj rejestru"), cmbRodzaj));
    layout->addWidget(cmbRodzaj);
    layout->addWidget(controls::labelFor(QStringLiteral("Zaznacz dokumenty występujące w rejestrze"), lstDokumenty));
    layout->addWidget(lstDokumenty, 1);
    layout->addWidget(cmdDokumenty);
    layout->addWidget(cbRoboczy);
    return panel;
}

QWidget *kreRejzak::kindPage()
{
    auto *panel = named<QWidget>("pboxRodzaj", this);
    cmbWaluta = named<controls::OrvCombo>("cmbWaluta", panel);
    // The same column serves as key and text, so the value stored is the code the user sees. Its
    // sort order also decides which currency enterCurrencies picks when several are new.
    cmbWaluta->setSql(QStringLiteral("SELECT indwal, indwal FROM swwal ORDER BY indwal"));
    cmbWaluta->setSlownik(QStringLiteral("SWWAL"));
    cbStawkiVAT =
        captioned<QCheckBox>("cbStawkiVAT", QStringLiteral("Rejestracja wartości dokumentów wg stawek VAT"), panel);
    cbTermin = captioned<QCheckBox>("cbTermin", QStringLiteral("Rejestracja sposobu i terminu płatności"), panel);
    cbWyroznik = captioned<QCheckBox>("cbWyroznik", QStringLiteral("Oznaczanie dokumentów wyróżnikiem #1"), panel);
    cbWyroznik2 = captioned<QCheckBox>("cbWyroznik2", QStringLiteral("Oznaczanie dokumentów wyróżnikiem #2"), panel);
    cbZatwierdzanie = captioned<QCheckBox>("cbZatwierdzanie", QStringLiteral("Zatwierdzanie dokumentów"), panel);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(controls::labelFor(QStringLiteral("Rejestr prowadzony w walucie:"), cmbWaluta));
    layout->addWidget(cmbWaluta);
    for (QCheckBox *box : {cbStawkiVAT, cbTermin, cbWyroznik, cbWyroznik2, cbZatwierdzanie})
        layout->addWidget(box);
    layout->addStretch();
    return panel;
}

QWidget *kreRejzak::startPage()
{
    auto *panel = named<QWidget>("pboxPocz", this);
    cmbInddok = named<controls::OrvCombo>("cmbInddok", panel);
    // No query is set for this box; ticksChanged fills it from the ticked kinds.
    cmbInddok->setSlownik(QStringLiteral("SWDZA"));
    cmbIndfpl = named<controls::OrvCombo>("cmbIndfpl", panel);
    cmbIndfpl->setSql(QStringLiteral("SELECT indfpl, nazwa FROM swfpl ORDER BY nazwa"));
    // Offers a choice of no payment form, so a register does not have to name one.
    cmbIndfpl->setNullEntry(QStringLiteral("(brak)"));
    cmbIndfpl->setSlownik(QStringLiteral("SWFPL"));
    txtStartDotLinie = named<controls::OrvUpDown>("txtStartDotLinie", panel);
    // Accepts 0 to 100 and starts at 10; three digits are just enough to type the upper limit.
    txtStartDotLinie->setMinimum(0);
    txtStartDotLinie->setMax(100);
    txtStartDotLinie->setMaxDigits(3);
    txtStartDotLinie->setValue(10);
    auto *hints = new QHBoxLayout;
    hints->addWidget(controls::labelFor(QStringLiteral("Podpowiedzi w polu Dotyczy "), txtStartDotLinie));
    hints->addWidget(txtStartDotLinie);
    hints->addWidget(new QLabel(QStringLiteral("wierszy"), panel));
    hints->addStretch();
    auto *layout = new QFormLayout(panel);
    layout->addRow(new QLabel(QStringLiteral("Ustawienia początkowe dokumentu"), panel));
    layout->addRow(QStringLiteral("&Dokument"), cmbInddok);
    layout->addRow(QStringLiteral("&Forma płatności"), cmbIndfpl);
    layout->addRow(hints);
    return panel;
}

// Brings everything that depends on the register kind in line with it: the VAT rates box first,
// then the list of document kinds.
void kreRejzak::kindChanged()
{
    const QString kind = cmbRodzaj->Value().toString();
    applyKindToVatBox(kind, cbStawkiVAT);
    const QString source = purchaseKindsSql(kind);
    // With no query for the kind, the old entries have to go, or the user could tick documents
    // that belong to the previous kind.
    if (source.isEmpty())
        lstDokumenty->clear();
    lstDokumenty->setSql(source);
    // Unlike the refills in the constructor and in enterCurrencies, this one goes through
    // skipFailure and does not reach ErrorReport here.
    shell::skipFailure([&] { lstDokumenty->Refresh(); });
}

// Rebuilds the starting document box from the codes ticked now. Its "(brak)" entry stands for no
// starting document, which newRegisterFields turns into a null.
void kreRejzak::ticksChanged()
{
    DokumentyZakComboWypelnij(lstDokumenty->Value(), cmbInddok, QStringLiteral("(brak)"), false);
}

// The other pages have no preferred control and get nullptr.
QWidget *kreRejzak::focusOf(const QString &name) const
{
    return name == QLatin1String("Dokumenty") ? lstDokumenty : nullptr;
}

// True lets the wizard go on. Two things can hold it back: no ticked document, and no currency.
// The starting values are not checked, as they may be left open.
bool kreRejzak::checkSidePage(const QString &name)
{
    if (name == QLatin1String("Dokumenty") && lstDokumenty->Value().isEmpty()) {
        ui::message(
            this,
            QStringLiteral("Zaznacz przynajmniej jeden dokument, który będzie występował w rejestrze. Definicja "
                           "dokumentów - menu Słownik, polecenie Dokumenty zakupu."),
            ui::Icon::Information);
        lstDokumenty->setFocus();
        return false;
    }
    // Refuses the page whatever the answer, even after a currency has been entered, so the user
    // sees the box with its new choice and presses Dalej again.
    if (name == QLatin1String("Rodzaj") && cmbWaluta->Value().isNull()) {
        if (ui::askYesNo(this,
                         QStringLiteral("Wymagane jest wprowadzenie waluty, w której będzie prowadzony rejestr. Waluty "
                                        "nie zostały jeszcze wprowadzone. Chcesz wprowadzić waluty teraz?"),
                         ui::Answer::Yes))
            enterCurrencies();
        return false;
    }
    return true;
}

// Finds the new currency by comparing the keys listed before and after the dictionary was open.
// With EUR and PLN before and CHF, EUR and PLN after, CHF at index 0 is the first key not seen
// before and gets chosen.
void kreRejzak::enterCurrencies()
{
    // Must be collected before the dictionary opens, as the Refresh below replaces the entries.
    QVariantList before;
    for (int index = 0; index < cmbWaluta->ListCount(); ++index)
        before << cmbWaluta->itemKey(index);
    dictionaries::showModally(QStringLiteral("sloSWWAL"), this);
    // The box shows what the dictionary holds now, the currency just entered chosen.
    try {
        cmbWaluta->Refresh();
    } catch (...) {
        // Without a fresh list there is nothing to compare, so the method stops after the report.
        shell::ErrorReport(windowTitle() + QStringLiteral(":Waluty"));
        return;
    }
    for (int index = 0; index < cmbWaluta->ListCount(); ++index) {
        const QVariant key = cmbWaluta->itemKey(index);
        // With an empty list before, the test holds for the first key, so the first currency
        // listed is chosen. When several are new, the first in list order wins.
        if (std::none_of(before.cbegin(), before.cend(),
                         [&](const QVariant &old) { return controls::sameKey(old, key); })) {
            cmbWaluta->setListIndex(index);
            return;
        }
    }
    // Reached when nothing new was found. A choice that survived the refill is kept; the first
    // entry is taken only when there is none.
    if (cmbWaluta->ListIndex() < 0 && cmbWaluta->ListCount() > 0)
        cmbWaluta->setListIndex(0);
}

// The register kind appears as its key, for example "V", and the check boxes as the words yesNo
// gives for them.
QStringList kreRejzak::summaryLines() const
{
    return QStringList{"Nazwa rejestru: " + txtNazwa->text(), "Dokumenty: " + lstDokumenty->Value()} +
           numberingSummary() +
           QStringList{"Rodzaj rejestru: " + cmbRodzaj->Value().toString(),
                       "Stawki VAT: " + yesNo(cbStawkiVAT->isChecked()),
                       "Termin płatności: " + yesNo(cbTermin->isChecked()),
                       "Wstępna dekretacja: " + yesNo(cbWyroznik->isChecked()),
                       "Zatwierdzanie: " + yesNo(cbZatwierdzanie->isChecked())};
}

// Pairs each field name with the value of its control. An empty starting document is turned into a
// null QVariant, so the field is left without a value and does not receive an empty code. The
// combos give their keys, not the texts on screen.
QList<FieldValue> kreRejzak::newRegisterFields() const
{
    return {
        {"nazwa", txtNazwa->text()},
        {"Dokumenty", lstDokumenty->Value()},
        {"NumAuto", cbNumAuto->isChecked()},
        {"rodzaj", cmbRodzaj->Value()},
        {"Roboczy", cbRoboczy->isChecked()},
        {"StartDok", cmbInddok->Value().toString().isEmpty() ? QVariant() : cmbInddok->Value()},
        {"Startfpl", cmbIndfpl->Value()},
        {"StartDotLinie", txtStartDotLinie->Value()},
        {"StawkiVAT", cbStawkiVAT->isChecked()},
        {"termin", cbTermin->isChecked()},
        {"wyroznik", cbWyroznik->isChecked()},
        {"wyroznik2", cbWyroznik2->isChecked()},
        {"Indwal", cmbWaluta->Value()},
        {"Zatwierdzanie", cbZatwierdzanie->isChecked()},
        {"NumSzablon", numberTemplate()},
        {"NumMiesieczna", obNumMiesieczna->isChecked()},
        {"NumEdycja", cbNumEdycja->isChecked()},
    };
}

// The busy cursor covers the building of the pages and the first database reads; the constructor
// switches it off at its end, also after a failed load, because the error is caught there.
void KreatorRejestrowZakupow()
{
    ui::hourglass(true);
    kreRejzak wizard(shell::mdiMenu::instance());
    connection::showModal(wizard);
}

} // namespace registers
