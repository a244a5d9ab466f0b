/*
 * Builds the contractor card and moves its values between the boxes and the database. A change in
 * txtIndkon runs keyChanged() and, unless the change is quiet, KarOdczyt(), which fills the boxes
 * and the persons list and then clears the change marks. Saving runs the other way: typed()
 * collects the boxes, saveContractor() stores them, and only then does ZapiszPrzed() store the
 * person in the frame under the contractor's key. The text boxes are shared through m_boxes by
 * column name, and the change marks decide whether leaving the card asks a question.
 */
#include "masterdata/dokSWKON.h"

#include "connection/Connection.h"
#include "connection/DialogParts.h"
#include "connection/Login.h"
#include "connection/Rights.h"
#include "framework/ComboPopulate.h"
#include "framework/ControlHelpers.h"
#include "framework/NumberBoxes.h"
#include "framework/RecordHelpers.h"
#include "masterdata/CardBoxes.h"
#include "masterdata/Contractors.h"
#include "masterdata/Links.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/SkipFailure.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace masterdata {

namespace {

// The two frame titles are also the state of the persons frame: newPerson() compares the title
// with kNewPerson and nothing else records it. They must stay different, and a changed title
// changes what saving and deleting do.
const QString kShowingPerson = QStringLiteral("Dane przedstawiciela");
const QString kNewPerson = QStringLiteral("Nowy wpis");
// Contractor and person both have a "Telefon" and an "Email" column. The prefix keeps them apart
// in m_boxes: "Telefon" is the contractor's box, "PTelefon" the person's.
const QString kPersonPrefix = QStringLiteral("P");

db::Database &base()
{
    return connection::BaseCurrent();
}

QString userId()
{
    return connection::currentUser().UserId;
}

} // namespace

dokSWKON::dokSWKON(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dokSWKON"));
    setWindowTitle(QStringLiteral("Kontrahent"));
    connection::setFixedDialogFrame(this);
    // build() has to come first: load() fills the widgets made there, and its last step writes the
    // key box, whose signal build() connects.
    build();
    load();
}

void dokSWKON::build()
{
    // The four tab methods create the widgets and enter them in m_boxes. They must run before the
    // connections and event filters below, which use those pointers.
    tabSWKON = controls::named<QTabWidget>("tabSWKON", this);
    tabSWKON->addTab(nameTab(), QStringLiteral("Naz&wa"));
    tabSWKON->addTab(contactTab(), QStringLiteral("&Kontakt"));
    tabSWKON->addTab(bankTab(), QStringLiteral("&Bank - Sprzedaż"));
    tabSWKON->addTab(notesTab(), QStringLiteral("N&otatki"));

    const TabbedFoot foot = layTabbedCard(
        this, tabSWKON, [this] { cmdZapisz_Click(); }, [this] { cmdAnuluj_Click(); });
    // The active check box sits in the foot, outside the tabs, so it has no entry in m_boxes;
    // typed() and show() handle it by itself.
    cbAktywny = foot.cbAktywny;
    cmdZapisz = foot.buttons.cmdZapisz;
    cmdAnuluj = foot.buttons.cmdAnuluj;
    // The key reader needs its box before the first text change, because keyChanged() asks m_key
    // for the value.
    m_key.box = txtIndkon;
    connect(txtIndkon, &QLineEdit::textChanged, this, &dokSWKON::keyChanged);
    // The name box is watched for losing focus, the three combos for the Insert key; eventFilter()
    // handles both.
    txtNazwa->installEventFilter(this);
    for (QWidget *combo :
         {static_cast<QWidget *>(cmbGrupa), static_cast<QWidget *>(cmbForma), static_cast<QWidget *>(cmbTerDni)})
        combo->installEventFilter(this);
    connect(txtWww, &controls::OrvClick::ButtonClick, this, [this] { openWebPage(txtWww->Text()); });
    connect(txtEmail, &controls::OrvClick::ButtonClick, this, [this] { startMail(txtEmail->Text()); });
    connect(txtPEmail, &controls::OrvClick::ButtonClick, this, [this] { startMail(txtPEmail->Text()); });
    // Choosing a person in the list fills the frame. Code that refreshes the list with clicks
    // blocked calls showCurrentPerson() itself afterwards.
    connect(lstSWPKO, &controls::OrvList::ValueChanged, this, &dokSWKON::showCurrentPerson);
    connect(cmdPNowy, &QPushButton::clicked, this, &dokSWKON::cmdPNowy_Click);
    connect(cmdPUsun, &QPushButton::clicked, this, &dokSWKON::UsunPrzed);
}

QWidget *dokSWKON::nameTab()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    txtIndkon = lineBox("txtIndkon", 0);
    txtIndkon->setReadOnly(true);
    txtSymbol = lineBox("txtSymbol", 20);
    cmbGrupa =
        listBox("cmbGrupa", QStringLiteral("SELECT Indgko, Nazwa FROM swgko ORDER BY Nazwa"), QStringLiteral("SWGKO"));
    txtNazwa = notesBox("txtNazwa");
    cmbSymIde = controls::named<controls::OrvCombo>("cmbSymIde", nullptr);
    m_boxes.insert(QStringLiteral("Symbol"), txtSymbol);
    m_boxes.insert(QStringLiteral("Nazwa"), txtNazwa);
    addRow(form, QStringLiteral("Numer"), txtIndkon);
    addRow(form, QStringLiteral("Sy&mbol"), txtSymbol);
    addRow(form, QStringLiteral("Grupa"), cmbGrupa);
    addRow(form, QStringLiteral("Nazwa"), txtNazwa);
    // One row makes one box: it is stored in m_boxes under the column name, so the spelling must
    // match the columns that typed() and show() go through. The labels hold Polish letters and are
    // read as UTF-8; the column names are plain ASCII.
    const struct {
        const char *column;
        const char *name;
        int length;
        const char *label;
    } texts[] = {
        {"Skrot", "txtSkrot", 60, "Skrót nazwy (przelew bankowy)"},
        {"NumIde", "txtNumIde", 20, "Nr identyfikacyjny"},
        {"Kod", "txtKod", 10, "Kod pocztowy"},
        {"Miejscowosc", "txtMiejscowosc", 40, "Miejscowość"},
        {"Ulica", "txtUlica", 40, "Ulica"},
        {"Nrdomu", "txtNrdomu", 15, "Nr domu, lokalu"},
    };
    for (const auto &text : texts) {
        QLineEdit *box = lineBox(text.name, text.length);
        m_boxes.insert(QString::fromLatin1(text.column), box);
        // The combo with the kind of identifier has to stand directly above its number, so its row
        // is slipped in when the loop reaches NumIde.
        if (QLatin1String(text.column) == QLatin1String("NumIde"))
            addRow(form, QStringLiteral("Identyfikator"), cmbSymIde);
        addRow(form, QString::fromUtf8(text.label), box);
    }
    // These casts rely on the loop above having put line edits under both names. A renamed column
    // would give a null pointer here, and eventFilter() uses txtSkrot without a test.
    txtSkrot = static_cast<QLineEdit *>(m_boxes.value(QStringLiteral("Skrot")));
    txtNumIde = static_cast<QLineEdit *>(m_boxes.value(QStringLiteral("NumIde")));
    return page;
}

QWidget *dokSWKON::contactTab()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout;
    QLineEdit *phone = lineBox("txtTelefon", 150);
    QLineEdit *fax = lineBox("txtFaks", 50);
    txtWww = clickBox("txtWww", QStringLiteral("Otwórz stronę..."));
    txtEmail = clickBox("txtEmail", QStringLiteral("Wyślij..."));
    m_boxes.insert(QStringLiteral("Telefon"), phone);
    m_boxes.insert(QStringLiteral("Faks"), fax);
    m_boxes.insert(QStringLiteral("Www"), txtWww);
    m_boxes.insert(QStringLiteral("Email"), txtEmail);
    addRow(form, QStringLiteral("T&elefon"), phone);
    addRow(form, QStringLiteral("Faks"), fax);
    addRow(form, QStringLiteral("Adres internetowy (http://...)"), txtWww);
    addRow(form, QStringLiteral("Adres poczty elektronicznej firmy"), txtEmail);

    auto *persons =
        controls::named(new QGroupBox(QStringLiteral("&Przedstawiciele")), QStringLiteral("fraPrzedstawiciele"));
    lstSWPKO = controls::named<controls::OrvList>("lstSWPKO", persons);
    controls::describe(lstSWPKO, QStringLiteral("Przedstawiciele"));
    cmdPNowy = controls::pushButton(persons, QStringLiteral("cmdPNowy"), QStringLiteral("&Nowy"));
    cmdPUsun = controls::pushButton(persons, QStringLiteral("cmdPUsun"), QStringLiteral("&Usuń"));
    fraPrzed = controls::named(new QGroupBox(kShowingPerson, persons), QStringLiteral("fraPrzed"));
    auto *personForm = new QFormLayout(fraPrzed);
    // Same pattern as on the name tab, but the keys get the "P" prefix. setPersonBoxes() and
    // personTyped() look the boxes up by that prefix plus the names from personColumns().
    const struct {
        const char *column;
        const char *name;
        const char *label;
    } fields[] = {
        {"Imie", "txtPImie", "&Imię"},
        {"Nazwisko", "txtPNazwisko", "Nazwisko"},
        {"Stanowisko", "txtPStanowisko", "Tytuł/Stanowisko"},
        {"Telefon", "txtPTelefon", "Telefon"},
    };
    for (const auto &field : fields) {
        QLineEdit *box = lineBox(field.name, 0);
        m_boxes.insert(kPersonPrefix + QLatin1String(field.column), box);
        addRow(personForm, QString::fromUtf8(field.label), box);
    }
    txtPEmail = clickBox("txtPEmail", QStringLiteral("Wyślij..."));
    m_boxes.insert(kPersonPrefix + QStringLiteral("Email"), txtPEmail);
    addRow(personForm, QStringLiteral("Adres poczty elektronicznej (E-Mail)"), txtPEmail);

    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(cmdPNowy);
    listButtons->addWidget(cmdPUsun);
    auto *listSide = new QVBoxLayout;
    listSide->addWidget(lstSWPKO);
    listSide->addLayout(listButtons);
    auto *personsLayout = new QHBoxLayout(persons);
    personsLayout->addLayout(listSide);
    personsLayout->addWidget(fraPrzed);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(persons);
    return page;
}

QWidget *dokSWKON::bankTab()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    QLineEdit *bank = lineBox("txtBank", 60);
    m_boxes.insert(QStringLiteral("Bank"), bank);
    addRow(form, QStringLiteral("Nazwa &banku"), bank);
    auto *account = new QHBoxLayout;
    const struct {
        const char *column;
        const char *name;
        int length;
    } parts[] = {{"RachLk", "txtRachLk", 2}, {"RachBank", "txtRachBank", 8}, {"Rachunek", "txtRachunek", 60}};
    // The account number is three boxes in one row. Lengths 2 and 8 get stretch 1 and length 60
    // gets stretch 4, so the last part takes about four sixths of the spare width. The row has a
    // single label made for the first box, hence the description set on each part.
    for (const auto &part : parts) {
        QLineEdit *box = lineBox(part.name, part.length);
        controls::describe(box, QStringLiteral("Numer rachunku bankowego"));
        m_boxes.insert(QString::fromLatin1(part.column), box);
        account->addWidget(box, part.length > 8 ? 4 : 1);
    }
    form->addRow(labelFor(QStringLiteral("Numer rachunku bankowego"), m_boxes.value(QStringLiteral("RachLk"))),
                 account);
    cmbForma =
        listBox("cmbForma", QStringLiteral("SELECT Indfpl, Nazwa FROM swfpl ORDER BY Nazwa"), QStringLiteral("SWFPL"));
    addRow(form, QStringLiteral("Forma płatności"), cmbForma);
    cmbTerDni = controls::named<QComboBox>("cmbTerDni", nullptr);
    cmbTerDni->setEditable(true);
    // The days of a payment term: a number box of the column's range.
    framework::numberCombo(cmbTerDni, framework::fieldBounds(db::FieldType::Integer));
    // Text typed by the user is not added to the list, which holds just the terms read by
    // refillDays().
    cmbTerDni->setInsertPolicy(QComboBox::NoInsert);
    framework::trackDataChanged(cmbTerDni);
    addRow(form, QStringLiteral("Termin"), cmbTerDni);
    // The entries are suggestions: the box is editable and typed() takes its current text, so any
    // other wording is saved as typed. "[data]" is also the text a cleared new card starts with.
    cmbTerPlat = controls::named<QComboBox>("cmbTerPlat", nullptr);
    cmbTerPlat->setEditable(true);
    cmbTerPlat->setInsertPolicy(QComboBox::NoInsert);
    cmbTerPlat->addItems({QStringLiteral("[data]"), QStringLiteral("od daty otrzymania faktury"),
                          QStringLiteral("od daty dostarczenia towaru"), QStringLiteral("od daty wykonania usługi")});
    framework::trackDataChanged(cmbTerPlat);
    addRow(form, QStringLiteral("Sposób określania terminu"), cmbTerPlat);
    cmbPoziom = controls::named<controls::OrvCombo>("cmbPoziom", nullptr);
    addRow(form, QStringLiteral("Poziom cen sprzedaży"), cmbPoziom);
    QLineEdit *number = lineBox("txtNumZew", 20);
    m_boxes.insert(QStringLiteral("NumZew"), number);
    addRow(form, QStringLiteral("Numer (oznaczenie) firmy u kontrahenta"), number);
    return page;
}

QWidget *dokSWKON::notesTab()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    QPlainTextEdit *notes = notesBox("txtUwagi");
    m_boxes.insert(QStringLiteral("Uwagi"), notes);
    addRow(form, QStringLiteral("No&tatki"), notes);
    return page;
}

void dokSWKON::load()
{
    ui::HourglassGuard hourglass;
    // A read-only user can still open and read the card. The flag is kept because keyChanged()
    // sets cmdPNowy again at each key change and mayLeave() skips its question for such a user.
    m_mayEdit = !connection::UprReadOnly();
    for (QPushButton *button : {cmdZapisz, cmdPNowy, cmdPUsun})
        button->setEnabled(m_mayEdit);
    framework::ControlEnable(txtIndkon, false);
    try {
        cmbSymIde->clear();
        // The entry with the empty key stands for no identifier: selectKind() turns a null kind
        // into empty text and so finds this one at index 0.
        cmbSymIde->AddEntry(QString(), QStringLiteral("(brak)"));
        for (const char *kind : {"NIP", "REGON", "PESEL"})
            cmbSymIde->AddEntry(QString::fromLatin1(kind), QString::fromLatin1(kind));
        for (controls::OrvCombo *combo : {cmbGrupa, cmbForma}) {
            combo->setDatabase(base());
            combo->Refresh();
        }
        cmbPoziom->clear();
        const char *levels[] = {"Bazowy", "Rabat poziom 1", "Rabat poziom 2", "Rabat poziom 3"};
        // The loop index is the stored key: 0 is "Bazowy", 3 is "Rabat poziom 3". Reordering the
        // names would change the meaning of the levels already saved.
        for (int level = 0; level < 4; ++level)
            cmbPoziom->AddEntry(level, QString::fromLatin1(levels[level]));
        lstSWPKO->setDatabase(base());
        refillDays();
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":Form_Load"));
    }
    // Outside the try block, so the card reaches its idle key even when filling a list failed. The
    // text change runs keyChanged(), which also switches cmdPNowy off because the key is not above
    // 0.
    txtIndkon->setText(QStringLiteral("0"));
}

void dokSWKON::refillDays()
{
    // Filling the list may change the edit text, so it is kept and put back. A term typed by hand,
    // say 17 days, survives even if swdni has no such row.
    const QString typed = cmbTerDni->currentText();
    framework::ComboPopulate(base(), *cmbTerDni, QStringLiteral("SELECT inddni FROM swdni ORDER BY inddni"), QString());
    cmbTerDni->setEditText(typed);
}

// ---- Values between the boxes and the row ------------------------------------------------------

QString dokSWKON::textOf(const QString &column) const
{
    // The namespace must be written out: inside the class a bare textOf finds this member and not
    // the free function that reads a widget.
    return masterdata::textOf(m_boxes.value(column));
}

void dokSWKON::setTextOf(const QString &column, const QString &text)
{
    masterdata::setTextOf(m_boxes.value(column), text);
}

QVariantMap dokSWKON::typed() const
{
    // The keys are column names, as in the row that show() takes. An unchosen group comes through
    // as a null value, which KarZapisz() tests before saving. The payment days go out as text, not
    // as a number.
    QVariantMap values;
    for (const QString &column : contractorTextColumns())
        values.insert(column, textOf(column));
    values.insert(QStringLiteral("Aktywny"), cbAktywny->isChecked());
    values.insert(QStringLiteral("Indgko"), cmbGrupa->Value());
    values.insert(QStringLiteral("Poziom"), cmbPoziom->Value());
    values.insert(QStringLiteral("Indfpl"), cmbForma->Value());
    values.insert(QStringLiteral("SymIde"), cmbSymIde->Value());
    values.insert(QStringLiteral("TerDni"), cmbTerDni->currentText());
    values.insert(QStringLiteral("TerPlat"), cmbTerPlat->currentText());
    return values;
}

void dokSWKON::show(const QVariantMap &row)
{
    // A null value and a column absent from the row both become empty text, so a box does not keep
    // the text of the contractor shown before. The method leaves the change marks alone;
    // KarOdczyt() clears them afterwards.
    const auto text = [&](const QString &column) {
        const QVariant value = row.value(column);
        return value.isNull() ? QString() : value.toString();
    };
    setWindowTitle(QStringLiteral("Dane kontrahenta: ") + text(QStringLiteral("Symbol")));
    for (const QString &column : contractorTextColumns())
        setTextOf(column, text(column));
    cbAktywny->setChecked(row.value(QStringLiteral("Aktywny")).toBool());
    cmbGrupa->setValue(row.value(QStringLiteral("Indgko")));
    cmbPoziom->setValue(row.value(QStringLiteral("Poziom")));
    cmbForma->setValue(row.value(QStringLiteral("Indfpl")));
    selectKind(row.value(QStringLiteral("SymIde")));
    cmbTerDni->setEditText(text(QStringLiteral("TerDni")));
    cmbTerPlat->setEditText(text(QStringLiteral("TerPlat")));
}

// The kind as stored may be spelled otherwise ("Nip"): its entry is found all the same, so the
// contractor keeps its kind when saved.
void dokSWKON::selectKind(const QVariant &kind)
{
    // Blanks around the stored kind and its letter case do not count: " regon" is trimmed and
    // matches REGON at index 2. A kind that matches no entry ends at index -1, with nothing
    // chosen.
    const QString wanted = kind.isNull() ? QString() : kind.toString().trimmed();
    for (int i = 0; i < cmbSymIde->ListCount(); ++i)
        if (cmbSymIde->itemKey(i).toString().compare(wanted, Qt::CaseInsensitive) == 0) {
            cmbSymIde->setListIndex(i);
            return;
        }
    cmbSymIde->setListIndex(-1);
}

void dokSWKON::showNothing()
{
    // QLineEdit sends textChanged only when the text really changes. With "0" already in the box,
    // as after a refused save of a new contractor, writing it again would do nothing, so the
    // reading is called directly.
    if (txtIndkon->text() == QLatin1String("0"))
        KarOdczyt(shell::windowTag(this));
    else
        txtIndkon->setText(QStringLiteral("0"));
}

void dokSWKON::keyChanged()
{
    // No person without its contractor's key.
    cmdPNowy->setEnabled(m_mayEdit && m_key.value() > 0);
    // KarZapisz() changes the key quietly, because a reading at that moment would overwrite the
    // boxes being saved. The button above is set before this test, so it follows quiet changes
    // too: cmdPNowy comes on as soon as a first save has written the new key.
    if (!m_key.quiet())
        KarOdczyt(shell::windowTag(this));
}

// ---- Reading and saving ------------------------------------------------------------------------

void dokSWKON::KarOdczyt(const QString &opcja)
{
    ui::HourglassGuard hourglass;
    try {
        if (opcja != QLatin1String("Nowy")) {
            // An empty key reads nothing in this mode. If no contractor has the key, the boxes
            // keep their content, but the persons are still read for that key.
            if (!txtIndkon->text().isEmpty()) {
                if (const std::optional<QVariantMap> row = readContractor(base(), m_key.value()))
                    show(*row);
                reloadPersons();
                // Needed after reloadPersons(), which blocks the list's clicks while it refreshes;
                // otherwise the frame could go on showing a person of the former contractor.
                showCurrentPerson();
            }
        } else {
            setWindowTitle(QStringLiteral("Nowy kontrahent"));
            // A visible window keeps what it shows as the new contractor's starting values.
            if (!isVisible()) {
                framework::FormClear(this);
                lstSWPKO->clear();
                showCurrentPerson();
                selectKind(QVariant());
                cmbTerPlat->setEditText(QStringLiteral("[data]"));
            }
            // These starting values apply to a visible window as well: whatever the card showed
            // before, a new contractor begins on the first tab, at price level 0 ("Bazowy") and
            // active.
            tabSWKON->setCurrentIndex(0);
            cmbPoziom->setValue(0);
            cbAktywny->setChecked(true);
        }
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":KarOdczyt"));
    }
    // Has to be last, since filling the boxes may itself mark them as changed and mayLeave() would
    // then ask about edits nobody made. It also runs after a reported failure.
    framework::FormDataChangedSet(this, false);
}

QVariant dokSWKON::KarZapisz(QString &opcja)
{
    ui::HourglassGuard hourglass;
    try {
        // A card without a key can only add, whatever mode was passed in. The mode is corrected in
        // the caller's variable, and tellOpener() below gets the corrected one.
        if (m_key.value() <= 0)
            opcja = QStringLiteral("Nowy");
        const bool isNew = opcja == QLatin1String("Nowy");
        const QVariantMap values = typed();
        // The group is required. Either answer ends this attempt: "yes" opens the dictionary of
        // groups, and the user then chooses one and saves again.
        if (values.value(QStringLiteral("Indgko")).isNull()) {
            if (ui::askYesNo(this, QString::fromUtf8(NoGroupQuestion), ui::Answer::Yes))
                openDictionary(this, QStringLiteral("sloSWGKO"));
            return false;
        }
        // The key is dropped before the attempt, so a refused save leaves the card without a key
        // and the next attempt counts as new again.
        if (isNew)
            m_key.setQuietly(QStringLiteral("0"));
        const SaveResult result =
            saveContractor(base(), values, isNew ? 0 : m_key.value(), userId(),
                           [this](const QString &question) { return ui::askYesNo(this, question); });
        if (!result.saved())
            return false;
        if (isNew)
            m_key.setQuietly(QString::number(result.key));
        // The place of this call matters. It needs the key written just above, because a person is
        // not stored while the key is 0, and it must precede the clearing of the change marks,
        // which personTyped() reads. It may also set m_closeAfterSave to false for
        // cmdZapisz_Click().
        ZapiszPrzed();
        // From now on the card edits the saved contractor. If the window stays open, the next save
        // updates that row and does not add a second one.
        shell::setWindowTag(this, QStringLiteral("Popraw"));
        setWindowTitle(QStringLiteral("Dane kontrahenta: ") + txtSymbol->text());
        tellOpener(*this, opcja, result.key);
        framework::FormDataChangedSet(this, false);
        return true;
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":KarZapisz"));
        return false;
    }
}

void dokSWKON::cmdZapisz_Click()
{
    if (!saveInMode(this, *this))
        return;
    // Storing a new or changed person, here or earlier through "&Nowy", turns the flag off, so
    // this Save leaves the window open. The flag is then set again: a second Save with no further
    // person change hides the card.
    if (m_closeAfterSave) {
        hide();
        // Must follow hide(): if the card is still in the mode "Nowy", KarOdczyt() empties the
        // boxes just when the window is not visible.
        showNothing();
    }
    m_closeAfterSave = true;
}

bool dokSWKON::mayLeave()
{
    framework::setDataChanged(lstSWPKO, false); // choosing a person is no change
    // The tests run from left to right, so a read-only user or an unchanged card gets true without
    // a question. The list's own mark has to be cleared first, or merely looking at another person
    // would count as an edit.
    return !m_mayEdit || !framework::FormDataChanged(this) || mayLeaveChanged(this, *this);
}

void dokSWKON::cmdAnuluj_Click()
{
    if (!mayLeave())
        return;
    hide();
    showNothing();
}

void dokSWKON::reject()
{
    // Qt calls reject() for the Escape key. Sending it through Cancel gives the same question and
    // the same return to the idle key; the dialog's own version would just hide the window.
    cmdAnuluj_Click();
}

void dokSWKON::closeEvent(QCloseEvent *event)
{
    // Ignoring the event is what keeps the window open when the user decides to stay.
    if (!m_unloading && !mayLeave()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void dokSWKON::BaseChange()
{
    m_unloading = true;
    unloadCard(this);
}

bool dokSWKON::eventFilter(QObject *watched, QEvent *event)
{
    // A short name is proposed when the user leaves the name box, and just while the short name is
    // empty, so one typed by hand is not replaced. The event is not consumed: it goes on to the
    // base class at the end.
    if (watched == txtNazwa && event->type() == QEvent::FocusOut && txtSkrot->text().isEmpty()) {
        // The short name is one line: the name's line breaks become blanks.
        const QString name = framework::NameText(txtNazwa->toPlainText(), framework::NameLines::One);
        // Cut to what the box can hold: with a limit of 60, a name of 75 characters loses its last
        // 15.
        txtSkrot->setText(name.left(txtSkrot->maxLength()));
        // The text was written by code, not typed, so the mark is set by hand to make the card
        // count as changed.
        framework::setDataChanged(txtSkrot, true);
    }
    // The cast to QKeyEvent is valid only because the event type is tested first. Insert opens the
    // dictionary behind the combo and is consumed; in the name box it is passed on as usual.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert) {
        if (watched == cmbGrupa)
            openDictionary(this, QStringLiteral("sloSWGKO"));
        else if (watched == cmbForma)
            openDictionary(this, QStringLiteral("sloSWFPL"));
        else if (watched == cmbTerDni) {
            openDictionary(this, QStringLiteral("sloSWDNI"));
            // This combo is a plain QComboBox filled by refillDays(), so its list is read again
            // once the dictionary call returns, keeping the text in the box.
            refillDays();
        } else {
            return QDialog::eventFilter(watched, event);
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Contact persons ---------------------------------------------------------------------------

bool dokSWKON::newPerson() const
{
    return fraPrzed->title() == kNewPerson;
}

void dokSWKON::reloadPersons()
{
    // Clicks are blocked so that refreshing does not read persons one after another into the
    // frame. The catch branch lifts the block before passing the error on, and each caller has its
    // own handler that reports it. After success the caller must call showCurrentPerson().
    lstSWPKO->setBlockClick(true);
    lstSWPKO->setSql(personListSql(txtIndkon->text()));
    try {
        lstSWPKO->Refresh();
    } catch (...) {
        lstSWPKO->setBlockClick(false);
        throw;
    }
    lstSWPKO->setBlockClick(false);
}

void dokSWKON::setPersonBoxes(const QVariantMap &values, bool enabled)
{
    for (const QString &column : personColumns()) {
        QWidget *found = m_boxes.value(kPersonPrefix + column);
        // A missing column gives an empty value, so an empty map clears the whole frame.
        // cmdPNowy_Click() uses that with the boxes enabled, showCurrentPerson() with them
        // disabled when there is no person.
        const QVariant value = values.value(column);
        setTextOf(kPersonPrefix + column, value.isNull() ? QString() : value.toString());
        framework::ControlEnable(found, enabled);
        // Cleared after the text is written, so that a mark found later by personTyped() comes
        // from the user's typing and not from this filling.
        framework::setDataChanged(found, false);
    }
}

void dokSWKON::showCurrentPerson()
{
    std::optional<QVariantMap> person;
    // A failed reading is treated like no selection: person stays empty and the boxes end up blank
    // and disabled.
    shell::skipFailure([&] {
        const QVariant key = lstSWPKO->Value();
        if (!key.isNull())
            person = readPerson(base(), key.toInt());
    });
    setPersonBoxes(person.value_or(QVariantMap()), person.has_value());
    // This ends the state of a new entry. Calling the method while newPerson() is true therefore
    // discards what was typed in the frame.
    fraPrzed->setTitle(kShowingPerson);
}

bool dokSWKON::personTyped() const
{
    for (const QString &column : personColumns())
        if (framework::dataChanged(m_boxes.value(kPersonPrefix + column)))
            return true;
    return false;
}

void dokSWKON::cmdPNowy_Click()
{
    // A new entry still in the frame is stored first, because the boxes are emptied just below.
    if (newPerson())
        ZapiszPrzed();
    fraPrzed->setTitle(kNewPerson);
    setPersonBoxes({}, true);
    m_boxes.value(kPersonPrefix + QStringLiteral("Imie"))->setFocus(Qt::OtherFocusReason);
}

void dokSWKON::ZapiszPrzed()
{
    // Taken at the start, since showCurrentPerson() further down resets the title this answer
    // comes from.
    const bool adding = newPerson();
    const QVariant selected = lstSWPKO->Value();
    if (!adding && selected.isNull())
        return;
    // One of the two names is enough to store a person. With both empty the entry is dropped and
    // the frame returns to the person chosen in the list.
    if (textOf(kPersonPrefix + QStringLiteral("Imie")).isEmpty() &&
        textOf(kPersonPrefix + QStringLiteral("Nazwisko")).isEmpty()) {
        showCurrentPerson();
        return;
    }
    // A contractor not yet saved has no key to give: the entry waits for its first save.
    if (m_key.value() <= 0)
        return;
    ui::HourglassGuard hourglass;
    try {
        QVariantMap values;
        for (const QString &column : personColumns())
            values.insert(column, textOf(kPersonPrefix + column));
        // Must be read before reloadPersons() and showCurrentPerson(), because refilling the boxes
        // clears the marks it depends on.
        const bool changed = personTyped();
        // Key 0 asks for a new person, any other key updates that one. A result of 0 means nothing
        // was stored.
        if (storePerson(base(), adding ? 0 : selected.toInt(), m_key.value(), values, userId()) == 0)
            return; // refused: the frame keeps the entry
        // An existing person saved without edits does not keep the window open; a new or edited
        // one does, so the user can see it in the list.
        if (adding || changed)
            m_closeAfterSave = false;
        reloadPersons();
        framework::ComboRefreshBySlownik(QStringLiteral("SWPKO"));
        // The stored person is chosen again by its text, surname first: surname X and first name Y
        // give "X Y". The order must agree with how the list writes its rows. Clicks stay blocked
        // meanwhile, and the single showCurrentPerson() after it fills the frame.
        lstSWPKO->setBlockClick(true);
        lstSWPKO->setText(values.value(QStringLiteral("Nazwisko")).toString() + QLatin1Char(' ') +
                          values.value(QStringLiteral("Imie")).toString());
        lstSWPKO->setBlockClick(false);
        showCurrentPerson();
    } catch (...) {
        // The error may have come between blocking and unblocking, so the block is lifted here as
        // well; otherwise it would outlast the failed save.
        lstSWPKO->setBlockClick(false);
        shell::ErrorReport(windowTitle() + QStringLiteral(":ZapiszPrzed"));
    }
}

void dokSWKON::UsunPrzed()
{
    // A new entry has no row in the database yet, so deleting it just returns the frame to the
    // person chosen in the list.
    if (newPerson()) {
        showCurrentPerson();
        return;
    }
    const QVariant selected = lstSWPKO->Value();
    if (selected.isNull())
        return;
    ui::HourglassGuard hourglass;
    try {
        deletePerson(base(), selected.toInt());
        reloadPersons();
        framework::ComboRefreshBySlownik(QStringLiteral("SWPKO"));
        // Shows whichever person the list has chosen after the refresh, or blank disabled boxes if
        // there is none.
        showCurrentPerson();
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":UsunPrzed"));
    }
}

} // namespace masterdata
