/*
 * Runs a dialog of stacked pages that creates a register, deletes one, or hands one over to the
 * parameter dialog. The constructor builds the shared pages; the derived wizard then adds its own
 * with addSidePage() and must finish with finishPages(), which completes the creation order, fills
 * the lists and enters the first page. From there the name in page_ steers everything: the next
 * button runs checkPage(), then either carries out the work or calls enter() for the following
 * page, and the back button goes the other way without checks. Creating and deleting happen only
 * from their summary pages, and success leads to the end page.
 */
#include "registers/RegisterWizard.h"

#include "connection/Connection.h"
#include "dictionaries/ChangeRights.h"
#include "framework/WindowManagement.h"
#include "platform/controls/FixedFrame.h"
#include "platform/controls/ListControls.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "registers/NumberFormatFrame.h"
#include "registers/Numbering.h"
#include "registers/RegisterParameters.h"
#include "registers/RegisterWidgets.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "shell/SkipFailure.h"
#include "shell/WindowProtocol.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace registers {

namespace {

// These texts are UTF-8 bytes in plain char arrays, so they have to go through QString::fromUtf8
// before they are shown, or the Polish letters depend on how the conversion is done.
const char openingTitle[] = "Ten kreator pomoże Ci utworzyć nowy rejestr, modyfikować parametry istniejącego rejestru "
                            "lub usunąć rejestr. Kliknij Dalej > aby przejść do następnej planszy.";
const char modifyTitle[] =
    "Wybierz rejestr, którego parametry chcesz zmienić. Kliknij Dalej > aby przejść do następnej planszy.";
const char deleteTitle[] =
    "Wybierz rejestr, który zostanie usunięty. Kliknij Dalej > aby przejść do następnej planszy.";
const char continuityTitle[] =
    "Określ ciągłość numeracji dokumentów w rejestrze. Kliknij Dalej > aby przejść do następnej planszy.";
const char formTitle[] = "Określ budowę numeru dokumentu. Kliknij Dalej > aby przejść do następnej planszy.";
const char chooseRegister[] = "Wybierz rejestr i spróbuj ponownie.";

} // namespace

// Does not enter a page yet. The derived part of the object does not exist at this point, so its
// pages are missing and a virtual call such as focusOf() would not reach its override;
// finishPages() does the rest later.
RegisterWizard::RegisterWizard(RegisterSide side, const Texts &texts, QWidget *parent)
    : QDialog(parent), side_(side), texts_(texts)
{
    setWindowTitle(texts.caption);
    controls::setFixedDialogFrame(this);

    labTytul = named<QLabel>("labTytul", this);
    labTytul->setWordWrap(true);
    pages_ = new QStackedWidget(this);
    cmdWstecz = captioned<QPushButton>("cmdWstecz", QStringLiteral("< &Wstecz"), this);
    cmdDalej = captioned<QPushButton>("cmdDalej", QStringLiteral("Dalej >"), this);
    cmdAnuluj = captioned<QPushButton>("cmdAnuluj", QStringLiteral("Anuluj"), this);
    // captioned() switches autoDefault off for all three buttons, so this one alone answers Enter,
    // also while the focus is on another of them.
    cmdDalej->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdWstecz);
    buttons->addWidget(cmdDalej);
    buttons->addWidget(cmdAnuluj);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(labTytul);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);

    connect(cmdDalej, &QPushButton::clicked, this, &RegisterWizard::cmdDalej_Click);
    connect(cmdWstecz, &QPushButton::clicked, this, &RegisterWizard::cmdWstecz_Click);
    connect(cmdAnuluj, &QPushButton::clicked, this, &RegisterWizard::cmdAnuluj_Click);

    addPage(QStringLiteral("Start"), startPage(), QString::fromUtf8(openingTitle));
    addPage(QStringLiteral("Nowy"), newPage(), texts.newTitle, texts.backToNewTitle);
    addPage(QStringLiteral("Modyfikuj"),
            choicePage(QStringLiteral("Modyfikuj parametry rejestru"), cmbRejestrMod, "cmbRejestrMod",
                       QStringLiteral("Okno modyfikowania parametrów aktywnego rejestru dostępne jest po wybraniu "
                                      "polecenia >Parametry rejestru< z menu <Narzędzia<.")),
            QString::fromUtf8(modifyTitle));
    addPage(QStringLiteral("Usun"),
            choicePage(QStringLiteral("Usuń rejestr"), cmbRejestrUsun, "cmbRejestrUsun",
                       QStringLiteral("Usunięcie rejestru spowoduje usunięcie wszystkich dokumentów znajdujących się w "
                                      "rejestrze. Operacja jest nieodwracalna.")),
            QString::fromUtf8(deleteTitle));
    // One panel serves both summaries. It is registered under two names with different titles, and
    // enter() writes the matching text into txtParam each time.
    QWidget *summary = summaryPage();
    addPage(QStringLiteral("Sprawdz"), summary, texts.createCheckTitle);
    addPage(QStringLiteral("SprawdzUsun"), summary, texts.deleteCheckTitle);
    addPage(QStringLiteral("Koniec"), endPage(), QStringLiteral("Kliknij Zamknij aby zakończyć pracę kreatora."));
    // Only the pages of the creation path go into creation_, in the order they are walked.
    // Modifying and deleting have fixed steps written out in the click handlers.
    creation_ << QStringLiteral("Nowy");
}

void RegisterWizard::addPage(const QString &name, QWidget *panel, const QString &title, const QString &backTitle)
{
    // A panel registered under a second name must not be added to the stack again; only a new
    // entry in pageOf_ is made for it.
    if (pages_->indexOf(panel) < 0)
        pages_->addWidget(panel);
    // Without a title of its own for the way back, a page shows the same title in both directions.
    pageOf_.insert(name, {panel, title, backTitle.isEmpty() ? title : backTitle});
}

void RegisterWizard::addSidePage(const QString &name, QWidget *panel, const QString &title, const QString &backTitle)
{
    addPage(name, panel, title, backTitle);
    creation_ << name;
}

void RegisterWizard::finishPages()
{
    // The numbering pages stand where each side's creation needs them: after the side's first page
    // for sales, after its second for purchases, and the summary closes the creation.
    const int numbering = side_ == RegisterSide::Sales ? 2 : 3;
    addPage(QStringLiteral("NumCiaglosc"), continuityPage(), QString::fromUtf8(continuityTitle));
    addPage(QStringLiteral("NumSklad"), formPage(), QString::fromUtf8(formTitle));
    // With one side page, the sales order becomes "Nowy", side page, "NumCiaglosc", "NumSklad",
    // "Sprawdz". The position must not lie beyond the end of the list, so a sales wizard has to
    // add at least one side page before this call and a purchase wizard at least two.
    creation_.insert(numbering, QStringLiteral("NumCiaglosc"));
    creation_.insert(numbering + 1, QStringLiteral("NumSklad"));
    creation_ << QStringLiteral("Sprawdz");

    // A user never sees, nor deletes, a register excluded for him.
    const db::Database database = connection::BaseCurrent();
    lstRejestry->setDatabase(database);
    for (controls::OrvCombo *combo : {cmbRejestrMod, cmbRejestrUsun}) {
        combo->setDatabase(database);
        combo->setNullEntry(QStringLiteral("(brak)"));
    }
    // A failure while filling is reported and the wizard still opens on its first page. The lists
    // are filled in sequence, so those after the failing one are left unfilled.
    try {
        fillRegisterList(lstRejestry, side_);
        fillRegisterList(cmbRejestrMod, side_);
        fillRegisterList(cmbRejestrUsun, side_);
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":Load"));
    }
    enter(QStringLiteral("Start"), true);
}

QWidget *RegisterWizard::startPage()
{
    auto *panel = named<QWidget>("pboxStart", this);
    opNowy = named<QRadioButton>("opNowy", panel);
    opNowy->setText(QStringLiteral("Utworzyć &nowy rejestr"));
    opModyfikuj = named<QRadioButton>("opModyfikuj", panel);
    opModyfikuj->setText(QStringLiteral("&Modyfikować parametry rejestru"));
    opUsun = named<QRadioButton>("opUsun", panel);
    opUsun->setText(QStringLiteral("&Usunąć rejestr"));
    // The three buttons share a parent and so exclude one another. With one checked from the start
    // there is always a choice, which cmdDalej_Click() relies on: it takes "neither of the first
    // two" to mean deletion.
    opNowy->setChecked(true);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(note(QStringLiteral("Wybierz co chcesz zrobić?"), panel));
    layout->addWidget(opNowy);
    layout->addWidget(opModyfikuj);
    layout->addWidget(opUsun);
    layout->addStretch();
    return panel;
}

QWidget *RegisterWizard::newPage()
{
    auto *panel = named<QWidget>("pboxNowy", this);
    txtNazwa = named<QLineEdit>("txtNazwa", panel);
    txtNazwa->setMaxLength(20);
    lstRejestry = named<controls::OrvList>("lstRejestry", panel);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(noteFor(texts_.newNameLabel, txtNazwa));
    layout->addWidget(txtNazwa);
    layout->addWidget(noteFor(QStringLiteral("Rejestry istniejące w bazie"), lstRejestry));
    layout->addWidget(lstRejestry, 1);
    return panel;
}

QWidget *RegisterWizard::continuityPage()
{
    auto *panel = named<QWidget>("pboxNumCiaglosc", this);
    // The group box is the parent of the two option buttons, which keeps them a group of their
    // own. Monthly numbering starts again at 1 with each month, yearly numbering runs on: after
    // two documents in January, the first of February is 1/02 or 3/02.
    auto *frame = new QGroupBox(QStringLiteral("Ciągłość numeracji"), panel);
    obNumMiesieczna = named<QRadioButton>("obNumMiesieczna", frame);
    obNumMiesieczna->setText(QStringLiteral("Miesięczna    1/01, 2/01, 1/02, 2/02, ..."));
    obNumRoczna = named<QRadioButton>("obNumRoczna", frame);
    obNumRoczna->setText(QStringLiteral("Roczna         1/01, 2/01, 3/02, 4/02, ..."));
    obNumRoczna->setChecked(true);
    auto *options = new QVBoxLayout(frame);
    options->addWidget(obNumMiesieczna);
    options->addWidget(obNumRoczna);
    cbNumAuto = named<QCheckBox>("cbNumAuto", panel);
    cbNumAuto->setText(QStringLiteral("Numeruj automatycznie"));
    cbNumAuto->setChecked(true);
    cbNumEdycja = named<QCheckBox>("cbNumEdycja", panel);
    cbNumEdycja->setText(QStringLiteral("Zezwól na zmianę numeru przez użytkownika"));
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(frame);
    layout->addWidget(cbNumAuto);
    layout->addWidget(cbNumEdycja);
    layout->addWidget(note(QStringLiteral("- brak kontroli ciągłości numeracji dokumentów"), panel));
    layout->addStretch();
    return panel;
}

QWidget *RegisterWizard::formPage()
{
    auto *panel = named<QWidget>("pboxNumSklad", this);
    fraSposob = new NumberFormatFrame(panel, true);
    fraSposob->setObjectName(QStringLiteral("fraSposob"));
    // The number controls belong to the frame. These members are only shortcuts to them, so the
    // summary, the checks and the derived wizard can reach them without going through fraSposob.
    cmbNumS1 = fraSposob->cmbNumS1;
    cmbNumS2 = fraSposob->cmbNumS2;
    cmbNumS3 = fraSposob->cmbNumS3;
    txtNumPo = fraSposob->txtNumPo;
    labPrzykNum = named<QLabel>("labPrzykNum", panel);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(fraSposob);
    layout->addWidget(labPrzykNum);
    layout->addStretch();
    // The continuity buttons also affect the example but are not connected here. They sit on the
    // page before, and enter() redraws the example whenever this page is reached going forward.
    connect(cmbNumS2, &controls::OrvCombo::ValueChanged, this, &RegisterWizard::PrzykladNumeracji);
    connect(cmbNumS3, &controls::OrvCombo::ValueChanged, this, &RegisterWizard::PrzykladNumeracji);
    connect(txtNumPo, &QLineEdit::textChanged, this, &RegisterWizard::PrzykladNumeracji);
    return panel;
}

QWidget *RegisterWizard::summaryPage()
{
    auto *panel = named<QWidget>("pboxSprawdz", this);
    txtParam = readOnlyText("txtParam", panel);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(noteFor(QStringLiteral("Sprawdź ustawione parametry kreatora"), txtParam));
    layout->addWidget(txtParam, 1);
    return panel;
}

// The combo comes as a reference to the member pointer, so this call is what sets cmbRejestrMod or
// cmbRejestrUsun; finishPages() uses both and must come later. The name of the combo also decides
// the name of the panel.
QWidget *RegisterWizard::choicePage(const QString &caption, controls::OrvCombo *&combo, const char *name,
                                    const QString &noteText)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(name == QLatin1String("cmbRejestrMod") ? QStringLiteral("pboxModyfikuj")
                                                                : QStringLiteral("pboxUsun"));
    combo = named<controls::OrvCombo>(name, panel);
    auto *comboLabel = new QLabel(QStringLiteral("&Rejestr"), panel);
    comboLabel->setBuddy(combo);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(note(caption, panel));
    layout->addWidget(comboLabel);
    layout->addWidget(combo);
    layout->addWidget(note(QStringLiteral("Uwaga!"), panel));
    layout->addWidget(note(noteText, panel));
    layout->addStretch();
    return panel;
}

QWidget *RegisterWizard::endPage()
{
    auto *panel = named<QWidget>("pboxKoniec", this);
    txtKoniec = readOnlyText("txtKoniec", panel);
    controls::describe(txtKoniec, QStringLiteral("Wynik kreatora"));
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(txtKoniec);
    return panel;
}

void RegisterWizard::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // ActivationChange arrives when the window loses activation as well as when it gains it, hence
    // the isActiveWindow() test. The name box counts as visible only while its page is the one
    // shown in the stack.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && txtNazwa->isVisible())
        txtNazwa->setFocus();
}

bool RegisterWizard::finished() const
{
    // Looks at the panel shown and not at page_, because showEnd() leaves page_ at the summary
    // page the work was started from.
    return pages_->currentWidget() == pageOf_.value(QStringLiteral("Koniec")).panel;
}

// Makes the named page current and brings title, buttons, computed texts and focus into line with
// it. The direction matters for the title, the back button and the number example. The name must
// have been registered with addPage(), since an unknown one yields an empty Page with no panel.
void RegisterWizard::enter(const QString &name, bool forward)
{
    const Page target = pageOf_.value(name);
    page_ = name;
    pages_->setCurrentWidget(target.panel);
    labTytul->setText(forward ? target.title : target.backTitle);
    // "Nowy" has a back button when reached from the start page, but not when the user returns to
    // it from a later page.
    const bool first = name == QLatin1String("Start") || (!forward && name == QLatin1String("Nowy"));
    cmdWstecz->setVisible(!first);
    if (name == QLatin1String("Sprawdz"))
        cmdDalej->setText(QStringLiteral("Utwórz"));
    else if (name == QLatin1String("SprawdzUsun"))
        cmdDalej->setText(QStringLiteral("Usuń"));
    else
        cmdDalej->setText(QStringLiteral("Dalej >"));
    if (forward && name == QLatin1String("NumSklad"))
        PrzykladNumeracji();
    // Both summaries are rebuilt on every entry, so changes made after going back are included and
    // the shared text box never keeps the text of the other path.
    if (name == QLatin1String("Sprawdz"))
        OpisParametrow();
    if (name == QLatin1String("SprawdzUsun"))
        OpisUsuniecia();
    // Pages without a control of their own here are left to the derived wizard through focusOf();
    // if that gives nothing, the focus goes to the next button.
    QWidget *focus = name == QLatin1String("Nowy")        ? txtNazwa
                     : name == QLatin1String("Modyfikuj") ? static_cast<QWidget *>(cmbRejestrMod)
                     : name == QLatin1String("Usun")      ? static_cast<QWidget *>(cmbRejestrUsun)
                                                          : focusOf(name);
    (focus ? focus : cmdDalej)->setFocus();
}

void RegisterWizard::showEnd(const QString &text)
{
    pages_->setCurrentWidget(pageOf_.value(QStringLiteral("Koniec")).panel);
    labTytul->setText(pageOf_.value(QStringLiteral("Koniec")).title);
    txtKoniec->setPlainText(text);
    // Only the third button is left, now captioned as closing. It still calls reject(), so the
    // dialog's result is Rejected even after a register was created or deleted; callers cannot
    // read success from it.
    cmdWstecz->hide();
    cmdDalej->hide();
    cmdAnuluj->setText(QStringLiteral("Zamknij"));
}

void RegisterWizard::cmdDalej_Click()
{
    // The methods are public and can be called without the button, so the end page is guarded here
    // too: otherwise page_ would still name the summary and the work would run a second time.
    if (finished() || !checkPage())
        return;
    // Handled before the busy guard is created, because the guard would otherwise last as long as
    // the parameter dialog opened by Modyfikuj().
    if (page_ == QLatin1String("Modyfikuj")) {
        Modyfikuj();
        return;
    }
    ui::HourglassGuard busy;
    if (page_ == QLatin1String("Start")) {
        enter(opNowy->isChecked()        ? QStringLiteral("Nowy")
              : opModyfikuj->isChecked() ? QStringLiteral("Modyfikuj")
                                         : QStringLiteral("Usun"),
              true);
    } else if (page_ == QLatin1String("Usun")) {
        enter(QStringLiteral("SprawdzUsun"), true);
    } else if (page_ == QLatin1String("Sprawdz")) {
        if (Utworz())
            showEnd("Rejestr o nazwie: " + txtNazwa->text() + " został poprawnie utworzony. " + texts_.createdTail);
    } else if (page_ == QLatin1String("SprawdzUsun")) {
        // The name is read before the deletion, so the closing message does not depend on what the
        // combo shows afterwards. The result is put on display first and the lists and windows are
        // refreshed after it.
        const QString name = cmbRejestrUsun->Text();
        if (UsunRejestr()) {
            showEnd("Rejestr o nazwie: " + name + " został poprawnie usunięty. ");
            afterDeletion();
        }
    } else {
        // From "Nowy" at position 0 this enters the page at position 1, and so on up to "Sprawdz",
        // which is last and handled above. A name that is not in the list gives -1 and nothing
        // happens.
        const qsizetype at = creation_.indexOf(page_);
        if (at >= 0 && at + 1 < creation_.size())
            enter(creation_.at(at + 1), true);
    }
}

void RegisterWizard::cmdWstecz_Click()
{
    if (finished())
        return;
    ui::HourglassGuard busy;
    if (page_ == QLatin1String("Nowy") || page_ == QLatin1String("Modyfikuj") || page_ == QLatin1String("Usun")) {
        enter(QStringLiteral("Start"), false);
    } else if (page_ == QLatin1String("SprawdzUsun")) {
        enter(QStringLiteral("Usun"), false);
    } else {
        // No check runs on the way back, so a half-filled page can be left. "Sprawdz" leads back
        // to "NumSklad"; position 0 is "Nowy", which the first branch has already sent to the
        // start page.
        const qsizetype at = creation_.indexOf(page_);
        if (at > 0)
            enter(creation_.at(at - 1), false);
    }
}

void RegisterWizard::cmdAnuluj_Click()
{
    reject();
}

// Decides whether the wizard may leave the current page; a refusal here tells the user why and
// puts the focus on the control concerned.
bool RegisterWizard::checkPage()
{
    if (page_ == QLatin1String("Modyfikuj") && cmbRejestrMod->Value().isNull()) {
        ui::message(this, QString::fromUtf8(chooseRegister), ui::Icon::Information);
        cmbRejestrMod->setFocus();
        return false;
    }
    if (page_ == QLatin1String("Usun"))
        return checkDeletion();
    if (page_ == QLatin1String("Nowy") && txtNazwa->text().isEmpty()) {
        ui::message(this, QStringLiteral("Wprowadź nazwę rejestru i spróbuj ponownie."), ui::Icon::Information);
        txtNazwa->setFocus();
        return false;
    }
    if (page_ == QLatin1String("NumSklad"))
        return checkNumberForm();
    // Reached for shared pages as well, among them "Start", "NumCiaglosc", "Sprawdz" and a "Nowy"
    // page with a name filled in. An override must therefore return true for names it has no check
    // for, or the wizard cannot move on.
    return checkSidePage(page_);
}

bool RegisterWizard::checkDeletion()
{
    if (cmbRejestrUsun->Value().isNull()) {
        ui::message(this, QString::fromUtf8(chooseRegister), ui::Icon::Information);
        cmbRejestrUsun->setFocus();
        return false;
    }
    const RegisterTables &tables = registerTables(side_);
    qint32 documents = 0;
    // The question is asked only when the register is not empty, as the second half of the
    // condition is skipped otherwise. The call also fills in the number of documents, which is
    // kept for the summary once the user has agreed.
    if (!PustaKartoteka(tables.documents, tables.registers, cmbRejestrUsun->Value(), documents) &&
        !ui::askYesNo(this,
                      QStringLiteral("Rejestr zawiera dokumenty. Usunięcie rejestru spowoduje utratę dokumentów "
                                     "należących do usuwanego rejestru. Operacja jest nieodwracalna. Usunąć rejestr "
                                     "wraz z dokumentami?."),
                      ui::Answer::No))
        return false;
    documentsToDelete_ = documents;
    return true;
}

bool RegisterWizard::checkNumberForm()
{
    // The checks below search the texts shown in the combos, not their values. They depend on the
    // captions containing exactly "Miesiąc" and "Rok"; renaming an entry would make a valid number
    // form look incomplete.
    const QString shown = cmbNumS1->Text() + cmbNumS2->Text() + cmbNumS3->Text();
    if (obNumMiesieczna->isChecked() && !shown.contains(QStringLiteral("Miesiąc"))) {
        ui::message(this,
                    QStringLiteral("Jeżeli ustawiłeś numerację miesięczną to jeden ze składników numeru musi zawierać "
                                   "miesiąc. Zmień postać numeru lub ciągłość numeracji i spróbuj ponownie."),
                    ui::Icon::Information);
        cmbNumS2->setFocus();
        return false;
    }
    // A missing year is only a question, unlike a missing month under monthly numbering. Yes means
    // the user wants to change the form and stays on the page; No lets the number pass without a
    // year.
    if (!shown.contains(QStringLiteral("Rok")) &&
        ui::askYesNo(this,
                     QStringLiteral("Numer nie zawiera roku. Jeżeli chcesz przechowywać w bazie dane z wielu lat "
                                    "wymagane jest, aby w numerze dokumentu zawarty był rok. Chcesz zmienić postać "
                                    "numeru?"),
                     ui::Answer::Yes)) {
        cmbNumS2->setFocus();
        return false;
    }
    return true;
}

void RegisterWizard::PrzykladNumeracji()
{
    // The combos' values are joined with nothing added between them, while the free ending gets
    // its slash here: an ending "A" adds "/A", and an empty one adds nothing.
    QString parts = cmbNumS1->Value().toString() + cmbNumS2->Value().toString() + cmbNumS3->Value().toString();
    if (!txtNumPo->text().isEmpty())
        parts += QLatin1Char('/') + txtNumPo->text();
    const QDate today = exampleDate_.isValid() ? exampleDate_ : QDate::currentDate();
    labPrzykNum->setText(exampleNumbers(parts, obNumMiesieczna->isChecked(), today));
}

QString RegisterWizard::yesNo(bool value)
{
    return value ? QStringLiteral("Tak") : QStringLiteral("Nie");
}

QString RegisterWizard::numberTemplate() const
{
    return NumerSzablonZloz(cmbNumS1, cmbNumS2, cmbNumS3, txtNumPo);
}

QStringList RegisterWizard::numberingSummary() const
{
    // The first part always appears as the word "Numer"; the other two are added only when they
    // have a value, but with the text shown. With "Miesiąc" in the second combo, nothing in the
    // third and "A" as the ending, the line reads "Postać numeru: Numer/Miesiąc/A".
    QString form = QStringLiteral("Postać numeru: Numer");
    for (controls::OrvCombo *part : {cmbNumS2, cmbNumS3})
        if (!part->Value().toString().isEmpty())
            form += QLatin1Char('/') + part->Text();
    if (!txtNumPo->text().isEmpty())
        form += QLatin1Char('/') + txtNumPo->text();
    return {
        "Ciągłość numeracji: " + (obNumRoczna->isChecked() ? QStringLiteral("Roczna") : QStringLiteral("Miesięczna")),
        "Numeruj automatycznie: " + yesNo(cbNumAuto->isChecked()),
        "Edycja numeru: " + yesNo(cbNumEdycja->isChecked()),
        form,
    };
}

void RegisterWizard::OpisParametrow()
{
    txtParam->setPlainText(summaryLines().join(QStringLiteral("\r\n")));
}

// Shows the count kept by checkDeletion(), so that check has to run before this page is entered;
// cmdDalej_Click() sees to it by checking "Usun" first.
void RegisterWizard::OpisUsuniecia()
{
    txtParam->setPlainText("Rejestr: " + cmbRejestrUsun->Text() + "\r\nLiczba dokumentów: " +
                           QString::number(documentsToDelete_) + "\r\nOperacja: Usunięcie rejestru.");
}

void RegisterWizard::Modyfikuj()
{
    // The key is read while the wizard is still open. The wizard then closes before the parameter
    // dialog starts, and this is the one path in this class that ends with Accepted.
    const qint32 key = cmbRejestrMod->Value().toInt();
    done(QDialog::Accepted);
    ParametryRejestruModalnie(side_, key);
}

// Returns true only when the register was created. Missing rights, a refusal by createRegister()
// or an exception all give false, and the wizard stays on the summary page, from where the user
// can go back or try again.
bool RegisterWizard::Utworz()
{
    if (!dictionaries::changesAllowedOrTell(this, true))
        return false;
    try {
        ui::HourglassGuard busy;
        if (!createRegister(connection::BaseCurrent(), side_, txtNazwa->text(), newRegisterFields(), this))
            return false;
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":Utwórz"));
        return false;
    }
    // Kept outside the try block, so trouble while refreshing is not reported as a failed
    // creation.
    afterCreation();
    return true;
}

bool RegisterWizard::UsunRejestr()
{
    if (!dictionaries::changesAllowedOrTell(this, true))
        return false;
    try {
        ui::HourglassGuard busy;
        // Replaces the count taken at the check with the one the deletion itself returns.
        // Refreshing is left to the caller, which does it only after a true result.
        documentsToDelete_ =
            deleteRegister(connection::BaseCurrent(), registerTables(side_), cmbRejestrUsun->Value().toInt());
    } catch (...) {
        shell::ErrorReport(windowTitle() + QLatin1Char(':') + texts_.deleteOperation);
        return false;
    }
    return true;
}

void RegisterWizard::afterCreation()
{
    QVariant created;
    // The lists are refilled all the same; only the choice of the new register is lost.
    shell::skipFailure([&] {
        const RegisterTables &tables = registerTables(side_);
        // createRegister() tells only whether it succeeded, so the new key is looked up by name.
        // The name is bound as a parameter; table and key column cannot be bound and come from
        // registerTables(). If no row is found, created stays null.
        db::Recordset row = connection::BaseCurrent().openRecordset("SELECT " + tables.key + " FROM " +
                                                                        tables.registers + " WHERE nazwa = ?",
                                                                    db::RecordsetType::Snapshot, {txtNazwa->text()});
        if (!row.eof())
            created = row.value(0);
    });
    refreshRegisterLists(side_, created);
    if (side_ == RegisterSide::Sales)
        shell::SpRejestrZmiana();
    else
        shell::ZakRejestrZmiana();
}

void RegisterWizard::afterDeletion()
{
    refreshRegisterLists(side_);
    const bool sales = side_ == RegisterSide::Sales;
    if (sales)
        shell::OdczytSpRejestr();
    else
        shell::OdczytZakRejestr();
    // Sales has two kinds of window to refresh and purchases one. Each name is resolved and called
    // separately, in the order listed.
    const QStringList windows = sales ? QStringList{"karFADOK", "karFAPOZ"} : QStringList{"karZADOK"};
    for (const QString &name : windows)
        shell::callEach(shell::namesIn({name}), [](shell::RegisterWindow &window) { window.KarRefresh(false); });
}

} // namespace registers
