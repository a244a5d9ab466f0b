/*
 * Shows the company's data on five tabs and gathers it again for saving. The table from
 * companyFields() drives both directions: it names the control of each field, so showData and
 * gather walk the same rows and find most controls by object name. The constructor builds the
 * tabs, connects the change signals, settles whether editing is allowed and only then reads the
 * database under a Reading guard. Logo buttons merely set a pending action in logoPlik_ and the
 * picture on show; Zapisz passes both on together with the gathered data and the signature.
 */
#include "admin/dlgBazaFirma.h"

#include "admin/CompanyData.h"
#include "connection/Connection.h"
#include "connection/Rights.h"
#include "connection/UserModal.h"
#include "framework/ControlHelpers.h"
#include "framework/LogoFile.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/os/FileCopy.h"
#include "platform/ui/Ui.h"
#include "shell/Settings.h"
#include "shell/SkipFailure.h"
#include "shell/mdiMenu.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

namespace admin {

namespace {

using controls::named;

const QString kCaption = QStringLiteral("Dane firmy");

// The length a multi-line text has when stored, each line break taking CR and LF.
int storedLength(const QString &shown)
{
    // The box holds a line break as a single "\n", so each one is counted once more: "AB\nCD" has
    // size 5 and a stored length of 6.
    return int(shown.size() + shown.count(QLatin1Char('\n')));
}

QLabel *note(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The steps depend on their order. The tabs must exist before findChildren and the connections can
// reach their controls, and the right to edit must be known before the buttons are set.
dlgBazaFirma::dlgBazaFirma(QWidget *parent) : SettingsDialog("dlgBazaFirma", kCaption, "cmdZapisz", parent)
{
    tabDane = named<QTabWidget>("tabDane", this);
    // UstawPodatnika renames the address tab by its index 1, so a tab inserted before it would get
    // the wrong title.
    tabDane->addTab(identificationTab(), QStringLiteral("Dane &identyfikacyjne"));
    tabDane->addTab(addressTab(), QStringLiteral("A&dres"));
    tabDane->addTab(contactTab(), QStringLiteral("&Kontakt"));
    tabDane->addTab(headerTab(), QStringLiteral("&Nagłówek, logo"));
    tabDane->addTab(otherTab(), QStringLiteral("&Inne"));
    finishLayout(tabDane);

    // Every edit marks the dialog changed, the three boxes the first design passed over included.
    for (QLineEdit *line : tabDane->findChildren<QLineEdit *>())
        if (!qobject_cast<controls::OrvDate *>(line) && !qobject_cast<QComboBox *>(line->parentWidget()))
            connect(line, &QLineEdit::textEdited, this, &dlgBazaFirma::markChanged);
    // linesBox has already connected its cut to the same signal. Qt runs slots in the order of
    // connection, so markChanged sees the shortened text.
    for (QPlainTextEdit *lines : {txtNazwa, txtSygnatura})
        connect(lines, &QPlainTextEdit::textChanged, this, &dlgBazaFirma::markChanged);
    // The loop above leaves out the date box and the line edits inside combo boxes, because these
    // controls report a change through their own ValueChanged.
    connect(txtDataur, &controls::OrvDate::ValueChanged, this, &dlgBazaFirma::markChanged);
    for (controls::OrvCombo *combo : {cmbDokRodzaj, cmbIndusk})
        connect(combo, &controls::OrvCombo::ValueChanged, this, &dlgBazaFirma::markChanged);
    // setChecked does not emit clicked, so showing data never comes through here. That is why
    // OdczytFirmy calls UstawPodatnika itself.
    for (QRadioButton *option : {obFirma, obOsoba})
        connect(option, &QRadioButton::clicked, this, [this] {
            UstawPodatnika();
            markChanged();
        });
    connect(cmdLogo, &QPushButton::clicked, this, &dlgBazaFirma::WczytajLogo);
    connect(cmdLogoUsun, &QPushButton::clicked, this, &dlgBazaFirma::UsunLogo_Click);

    // A database opened read-only counts as view only, as the user's rights do.
    setChangesAllowed(!connection::UprReadOnly() && !connection::BaseReadOnlyOpen());
    // cmdZastosuj needs no place in this list: the base class creates it disabled, and markChanged
    // leaves it so while changes are not allowed.
    for (QPushButton *button : {cmdLogo, cmdLogoUsun, cmdOk})
        button->setEnabled(changesAllowed());

    {
        // setPlainText emits textChanged for the program's own filling too. Without this guard the
        // dialog would open with "&Zastosuj" enabled although nobody had edited anything.
        Reading reading(*this);
        db::Database &database = connection::BaseCurrent();
        cmbIndusk->setDatabase(database);
        // A database without the tax offices of the suite leaves the list with "(brak)" only.
        shell::skipFailure([&] { cmbIndusk->Refresh(); });
        cmbDokRodzaj->clear();
        cmbDokRodzaj->setNullEntry(QStringLiteral("(brak)"));
        cmbDokRodzaj->AddEntry(QStringLiteral("Dowód"), QStringLiteral("Dowód osobisty"));
        cmbDokRodzaj->AddEntry(QStringLiteral("Paszport"), QStringLiteral("Paszport"));
        OdczytFirmy();
        OdczytPar();
    }
    // Ends the hourglass that DaneFirmyPokaz turns on before it constructs the dialog.
    ui::hourglass(false);
}

// The length limit comes from the companyFields() row with the same control name; a name without a
// row keeps the default limit of QLineEdit. The name also becomes the object name that textBox
// searches for, so the table, the tab code and the lookups must spell it alike.
QLineEdit *dlgBazaFirma::box(const char *controlName, QWidget *parent)
{
    auto *line = named<QLineEdit>(controlName, parent);
    for (const CompanyField &f : companyFields())
        if (qstrcmp(f.control, controlName) == 0)
            line->setMaxLength(f.maxLength);
    return line;
}

// Makes a multi-line box whose keys pass through eventFilter and whose text is held to maxLength,
// measured as stored. QPlainTextEdit has no length limit of its own, so the text is checked after
// each change, which covers pasted text as well.
QPlainTextEdit *dlgBazaFirma::linesBox(const char *controlName, int maxLength, QWidget *parent)
{
    auto *lines = named<QPlainTextEdit>(controlName, parent);
    lines->installEventFilter(this);
    // The box takes no more than its field stores.
    connect(lines, &QPlainTextEdit::textChanged, lines, [lines, maxLength] {
        const QString text = lines->toPlainText();
        if (storedLength(text) <= maxLength)
            return;
        // Characters go from the end, wherever the new ones were typed. With a limit of 255, a
        // text of size 255 holding one break measures 256 and loses one character. If the
        // character removed is itself a break, the measure falls by two.
        QString cut = text;
        while (storedLength(cut) > maxLength)
            cut.chop(1);
        // Without the blocker setPlainText would emit textChanged and enter this slot again. The
        // signal already being delivered still reaches markChanged.
        const QSignalBlocker quiet(lines);
        lines->setPlainText(cut);
        // setPlainText leaves the cursor at the start, where the next typed character would
        // otherwise land.
        lines->moveCursor(QTextCursor::End);
    });
    return lines;
}

// Searches the whole dialog by object name, whichever tab holds the box. The result is null when
// no line edit has that name, as for the multi-line txtNazwa.
QLineEdit *dlgBazaFirma::textBox(const QString &controlName) const
{
    return findChild<QLineEdit *>(controlName);
}

QWidget *dlgBazaFirma::identificationTab()
{
    auto *tab = new QWidget(this);
    // Both options have the same parent, which makes Qt treat them as exclusive. showData relies
    // on this: it checks one and the other clears itself.
    obFirma = named<QRadioButton>("obFirma", tab);
    obFirma->setText(QStringLiteral("Płatnik nie będący osobą &fizyczną"));
    obFirma->setChecked(true);
    obOsoba = named<QRadioButton>("obOsoba", tab);
    obOsoba->setText(QStringLiteral("&Osoba fizyczna"));
    auto *options = new QVBoxLayout;
    options->addWidget(obFirma);
    options->addWidget(obOsoba);
    options->addStretch();
    auto *numbers = new QVBoxLayout;
    numbers->addLayout(labelledRow(
        tab, {{QStringLiteral("NIP"), box("txtNIP", tab)}, {QStringLiteral("NIP unijny"), box("txtNIPU", tab)}}));
    numbers->addLayout(labelledRow(tab, {{QStringLiteral("Regon"), box("txtRegon", tab)}}));
    auto *top = new QHBoxLayout;
    top->addLayout(options, 1);
    top->addLayout(numbers, 1);

    txtNazwa = linesBox("txtNazwa", 255, tab);
    // Room for two lines: their spacing, the frame above and below, and the document margin on
    // both sides. With a spacing of 16, a frame of 1 and a margin of 4 this gives 32 + 2 + 8 = 42
    // pixels.
    txtNazwa->setFixedHeight(txtNazwa->fontMetrics().lineSpacing() * 2 + 2 * txtNazwa->frameWidth() +
                             int(txtNazwa->document()->documentMargin() * 2));
    labNazwa = named<QLabel>("labNazwa", tab);
    labNazwa->setText(QStringLiteral("&Pełna nazwa firmy"));
    labNazwa->setBuddy(txtNazwa);
    txtDataur = named<controls::OrvDate>("txtDataur", tab);
    cmbDokRodzaj = named<controls::OrvCombo>("cmbDokRodzaj", tab);

    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(top);
    layout->addWidget(labNazwa);
    layout->addWidget(txtNazwa);
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Nazwa &skrócona"), box("txtSkrot", tab)}}));
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Data urodzenia"), txtDataur},
                                        {QStringLiteral("PESEL"), box("txtPESEL", tab)},
                                        {QStringLiteral("Rodzaj dokumentu"), cmbDokRodzaj},
                                        {QStringLiteral("Seria i numer"), box("txtDokNumer", tab)}}));
    layout->addStretch();
    return tab;
}

QWidget *dlgBazaFirma::addressTab()
{
    auto *tab = new QWidget(this);
    cmbIndusk = named<controls::OrvCombo>("cmbIndusk", tab);
    // The list is not read here. The constructor gives the box its database later and then calls
    // Refresh.
    cmbIndusk->setSql(QStringLiteral("SELECT indusk, nazwa FROM swusk ORDER BY nazwa"));
    cmbIndusk->setNullEntry(QStringLiteral("(brak)"));
    cmbIndusk->setSlownik(QStringLiteral("SWUSK"));
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(labelledRow(tab, {{QStringLiteral("K&raj"), box("txtKraj", tab)},
                                        {QStringLiteral("Województwo"), box("txtWojewodztwo", tab)}}));
    layout->addLayout(labelledRow(
        tab, {{QStringLiteral("Gmina"), box("txtGmina", tab)}, {QStringLiteral("Powiat"), box("txtPowiat", tab)}}));
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Ulica"), box("txtUlica", tab)},
                                        {QStringLiteral("Nr domu"), box("txtNrdomu", tab)},
                                        {QStringLiteral("Nr lokalu"), box("txtNrlokalu", tab)}}));
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Kod pocztowy"), box("txtKod", tab)},
                                        {QStringLiteral("Miejscowość"), box("txtMiejscowosc", tab)}}));
    layout->addLayout(labelledRow(
        tab, {{QStringLiteral("Poczta"), box("txtPoczta", tab)}, {QStringLiteral("Urząd skarbowy"), cmbIndusk}}));
    layout->addStretch();
    return tab;
}

QWidget *dlgBazaFirma::contactTab()
{
    auto *tab = new QWidget(this);
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(labelledRow(tab, {{QStringLiteral("&Telefon"), box("txtTelefon", tab)}}));
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Faks"), box("txtFaks", tab)}}));
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Strona internetowa firmy (www...)"), box("txtWww", tab)}}));
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Adres poczty elektronicznej firmy"), box("txtEmail", tab)}}));
    layout->addStretch();
    return tab;
}

QWidget *dlgBazaFirma::headerTab()
{
    auto *tab = new QWidget(this);
    picLogo = named<QLabel>("picLogo", tab);
    picLogo->setFrameShape(QFrame::Box);
    // The picture is stretched to the fixed 240 by 120 box, so one that is not 2:1 looks distorted
    // here. The note beside it asks for that shape.
    picLogo->setScaledContents(true);
    picLogo->setFixedSize(240, 120);
    cmdLogo = controls::pushButton(tab, QStringLiteral("cmdLogo"), QStringLiteral("&Wczytaj..."));
    cmdLogoUsun = controls::pushButton(tab, QStringLiteral("cmdLogoUsun"), QStringLiteral("&Usuń"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdLogo);
    buttons->addWidget(cmdLogoUsun);
    buttons->addStretch();
    auto *side = new QVBoxLayout;
    side->addWidget(note(QStringLiteral("Logo firmy. Pliki: *.png, *.bmp, *.wmf, *.jpeg. Dla zachowania kształtu "
                                        "logo powinno być w formacie 2:1 (Szer.:Wys.)."),
                         tab));
    side->addLayout(buttons);
    side->addStretch();
    auto *logo = new QHBoxLayout;
    logo->addWidget(picLogo);
    logo->addLayout(side, 1);

    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Linia &1 (Nazwa firmy)"), box("txtNaglowek1", tab)}}));
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Linia &2 (Adres siedziby)"), box("txtNaglowek2", tab)}}));
    layout->addLayout(labelledRow(tab, {{QStringLiteral("Linia &3 (Telefon, faks, inne)"), box("txtNaglowek3", tab)}}));
    layout->addLayout(logo);
    layout->addStretch();
    return tab;
}

QWidget *dlgBazaFirma::otherTab()
{
    auto *tab = new QWidget(this);
    txtSygnatura = linesBox("txtSygnatura", 255, tab);
    txtSygnatura->setFixedHeight(txtSygnatura->fontMetrics().lineSpacing() * 3 + 2 * txtSygnatura->frameWidth() +
                                 int(txtSygnatura->document()->documentMargin() * 2));
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(
        labelledRow(tab, {{QStringLiteral("&Sygnatura opłaty za przesyłkę - nadruk na kopercie"), txtSygnatura}}));
    // eventFilter is what makes this hint true, since Enter without Ctrl presses "OK" instead of
    // breaking the line.
    layout->addWidget(new QLabel(QStringLiteral("Nowa linia: Ctrl + Enter"), tab));
    layout->addStretch();
    return tab;
}

// In the two multi-line boxes Enter would normally insert a break. Here plain Enter, from the main
// keys or the keypad, clicks cmdOk as it would in a single-line box, and Ctrl + Enter inserts the
// break. The key is consumed even when cmdOk is disabled, so in a view-only dialog plain Enter
// does nothing.
bool dlgBazaFirma::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == txtNazwa || watched == txtSygnatura) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ControlModifier)
                static_cast<QPlainTextEdit *>(watched)->insertPlainText(QStringLiteral("\n"));
            else if (cmdOk->isEnabled())
                cmdOk->click();
            return true;
        }
    }
    return SettingsDialog::eventFilter(watched, event);
}

void dlgBazaFirma::OdczytFirmy()
{
    // The qualified name reaches the free function that reads the row; without it the call would
    // find this method.
    showData(admin::OdczytFirmy(connection::BaseCurrent()));
    UstawPodatnika();
    QString logo;
    // The logo read here is only displayed. logoPlik_ stays empty, so a save without a new choice
    // of logo passes no pending action.
    framework::LogoRead(connection::BaseCurrent(), logo);
    showPicture(logo);
}

// Spreads the row over the controls according to each field's control name. The name and the date
// are handled first because they need conversion; other names are tried as a combo box and then as
// a line edit, and a name that matches neither is passed over.
void dlgBazaFirma::showData(const CompanyData &data)
{
    (data.OsobaFizyczna ? obOsoba : obFirma)->setChecked(true);
    for (const CompanyField &f : companyFields()) {
        const QVariant value = data.value(QString::fromLatin1(f.field));
        const QString control = QString::fromLatin1(f.control);
        if (control == QLatin1String("txtNazwa"))
            txtNazwa->setPlainText(shownLines(value.toString()));
        else if (control == QLatin1String("txtDataur"))
            txtDataur->setValue(value.isNull() ? QVariant() : QVariant(value.toDateTime().date()));
        else if (auto *combo = findChild<controls::OrvCombo *>(control))
            combo->setValue(value);
        else if (QLineEdit *line = textBox(control))
            line->setText(value.toString());
    }
}

// The counterpart of showData, with the same order of cases. A control that showData converts must
// be converted back here, as shownLines and storedLines do for the name.
CompanyData dlgBazaFirma::gather() const
{
    CompanyData data;
    data.OsobaFizyczna = obOsoba->isChecked();
    for (const CompanyField &f : companyFields()) {
        const QString control = QString::fromLatin1(f.control);
        // Stays invalid when no control matches; the field is still inserted, so data.values has
        // an entry for each row of the table.
        QVariant value;
        if (control == QLatin1String("txtNazwa"))
            value = storedLines(txtNazwa->toPlainText());
        else if (control == QLatin1String("txtDataur"))
            value = txtDataur->Value();
        else if (auto *combo = findChild<controls::OrvCombo *>(control))
            value = combo->Value();
        else if (QLineEdit *line = textBox(control))
            value = line->text();
        data.values.insert(QString::fromLatin1(f.field), value);
    }
    return data;
}

void dlgBazaFirma::OdczytPar()
{
    // The signature is read apart from the row and is not part of gather; Zapisz passes its text
    // separately.
    txtSygnatura->setPlainText(OdczytSygnatury(connection::BaseCurrent(), connection::BaseReadOnlyOpen()));
}

// Adapts the dialog to the option checked at the moment, so it must run after the option has
// changed. It touches the tabs and looks up boxes by name, which is why it can run only once the
// tabs are built.
void dlgBazaFirma::UstawPodatnika()
{
    const bool person = obOsoba->isChecked();
    labNazwa->setText(person ? QStringLiteral("Nazwisko, pierwsze imię") : QStringLiteral("Pełna nazwa firmy"));
    tabDane->setTabText(1, person ? QStringLiteral("Adres zamieszkania") : QStringLiteral("Adres siedziby"));
    // These four describe a natural person and are enabled only for one. gather reads them in
    // either case.
    for (QWidget *control : {static_cast<QWidget *>(txtDataur), static_cast<QWidget *>(cmbDokRodzaj),
                             static_cast<QWidget *>(textBox(QStringLiteral("txtDokNumer"))),
                             static_cast<QWidget *>(textBox(QStringLiteral("txtPESEL")))})
        framework::ControlEnable(control, person);
}

void dlgBazaFirma::showPicture(const QString &path)
{
    // Read only from a regular file: a pipe chosen as the logo would keep the dialog waiting.
    QPixmap picture;
    QFile file;
    // The tests run from left to right and stop at the first failure: an empty path opens no file,
    // and only an opened file is decoded. pictureShown_ is therefore true only for a picture that
    // really loaded, and otherwise the box is cleared.
    pictureShown_ = !path.isEmpty() && os::openRegularFile(file, path) && picture.loadFromData(file.readAll());
    if (pictureShown_)
        picLogo->setPixmap(picture);
    else
        picLogo->clear();
}

// Nothing is written to the database here. The choice takes effect when Zapisz passes it on, so
// "Anuluj" drops it.
void dlgBazaFirma::WczytajLogo()
{
    ui::FileChoice choice;
    choice.title = QStringLiteral("Wskaż plik logo ") + shell::programTitle();
    choice.folder = shell::programFolder();
    choice.filter = framework::pictureFileFilter();
    choice.mustExist = true;
    const std::optional<QString> chosen = ui::chooseOpenFile(this, choice);
    if (!chosen || chosen->isEmpty())
        return;
    // Checked before anything changes, so a refused file leaves the shown picture and the pending
    // action as they were.
    if (const QString refusal = logoSizeRefusal(*chosen); !refusal.isEmpty()) {
        ui::message(this, refusal, ui::Icon::Exclamation);
        return;
    }
    showPicture(*chosen);
    if (!pictureShown_)
        ui::message(this, QStringLiteral("Błąd wczytywania grafiki."));
    // The path becomes pending even when the picture did not load; Zapisz hands over pictureShown_
    // beside it, which tells the two cases apart.
    logoPlik_ = *chosen;
    markChanged();
}

void dlgBazaFirma::UsunLogo_Click()
{
    showPicture({});
    // Replaces a file chosen earlier in the same dialog: logoPlik_ holds one action, and the last
    // one counts.
    logoPlik_ = QString::fromLatin1(LogoUsuniety);
    markChanged();
}

bool dlgBazaFirma::Zapisz()
{
    // False here keeps the dialog open, since cmdOk_Click accepts only after a successful save.
    if (viewOnly())
        return false;
    ui::HourglassGuard busy;
    if (!ZapiszDaneFirmy(connection::BaseCurrent(), gather(), txtSygnatura->toPlainText(), logoPlik_, pictureShown_,
                         windowTitle()))
        return false;
    // Reached only after a successful save. A failed one leaves the button as it was, so the user
    // can try again.
    cmdZastosuj->setEnabled(false);
    return true;
}

void DaneFirmyPokaz()
{
    ui::hourglass(true);
    // The dialog lives on the stack, so it is destroyed as soon as showModal returns. Its
    // constructor reads the data and then turns the hourglass off.
    dlgBazaFirma dialog(shell::mdiMenu::instance());
    connection::showModal(dialog);
}

} // namespace admin
