/*
 * Runs the parameter dialog of one register, for sales and purchases alike. The base constructor
 * makes the name box and the buttons, the derived dialog adds its tabs, and finishLayout then
 * connects the signals and fills the lists. An opener sets the key and calls RejestrChange, which
 * reads the row into the controls and has them locked when the register holds documents. Zapisz
 * goes the other way: checks, one row written in place, then the refresh of the lists and of the
 * current register. The flag reading_ keeps the loading from passing for an edit.
 */
#include "registers/RegisterParameters.h"

#include "connection/Connection.h"
#include "connection/UserModal.h"
#include "dictionaries/ChangeRights.h"
#include "framework/ControlHelpers.h"
#include "framework/NumberBoxes.h"
#include "framework/RecordHelpers.h"
#include "platform/controls/FixedFrame.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/OrvListCheck.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/db/Recordset.h"
#include "platform/dberror/DbError.h"
#include "platform/ui/Ui.h"
#include "registers/NumberFormatFrame.h"
#include "registers/Numbering.h"
#include "registers/RegisterMaintenance.h"
#include "registers/RegisterWidgets.h"
#include "registers/dlgParRejSp.h"
#include "registers/dlgParRejZak.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "shell/mdiMenu.h"
#include "shell/SkipFailure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

using shell::skipFailure;

namespace registers {

namespace {

// Serves both as the object name and as the name findWindow searches by, so the openers can find
// an open dialog of the side.
QString windowNameOf(RegisterSide side)
{
    return side == RegisterSide::Sales ? QStringLiteral("dlgParRejSp") : QStringLiteral("dlgParRejZak");
}

RegisterParameters *makeDialog(RegisterSide side, QWidget *parent)
{
    if (side == RegisterSide::Sales)
        return new dlgParRejSp(parent);
    return new dlgParRejZak(parent);
}

// A date part cut to the text box's five characters: such a text stays editable on a locked
// register, so the user can mend it.
bool cutDatePart(const QString &text)
{
    return text == QLatin1String("Rok[2") || text == QLatin1String("Rok[4") || text == QStringLiteral("Miesi");
}

const char monthlyNeedsMonth[] = "Jeżeli ustawiona jest miesięczna numeracja dokumentów wymagane jest aby w numerze "
                                 "dokumentu zawarty był numer miesiąca. Zmień sposób numeracji i spróbuj ponownie.";

} // namespace

// The lists are not loaded here: while this constructor runs, a call of loadLists would not reach
// the derived dialog. That part waits for finishLayout.
RegisterParameters::RegisterParameters(RegisterSide side, const QString &caption, QWidget *parent)
    : QDialog(parent), side_(side)
{
    setObjectName(windowNameOf(side));
    setWindowTitle(caption);
    controls::setFixedDialogFrame(this);
    txtNazdzial = named<QLineEdit>("txtNazdzial", this);
    txtNazdzial->setMaxLength(20);
    tabRej = named<QTabWidget>("tabRej", this);
    cmdZapisz = captioned<QPushButton>("cmdZapisz", QStringLiteral("OK"), this);
    cmdZamknij = captioned<QPushButton>("cmdZamknij", QStringLiteral("Anuluj"), this);
    cmdZastosuj = captioned<QPushButton>("cmdZastosuj", QStringLiteral("&Zastosuj"), this);
    cmdZapisz->setDefault(true);
    cmdZastosuj->setEnabled(false);
}

// Sets members that loadShared later uses without a null test, cmbNumS2 and cmbNumS3 among them,
// so this tab must be built before finishLayout runs; the same holds for cashTab and its combos.
QWidget *RegisterParameters::numberingTab()
{
    auto *tab = new QWidget(this);
    cbNumAuto = named<QCheckBox>("cbNumAuto", tab);
    cbNumAuto->setText(QStringLiteral("Numeruj automatycznie"));
    cbNumAuto->setChecked(true);
    cbNumEdycja = named<QCheckBox>("cbNumEdycja", tab);
    cbNumEdycja->setText(QStringLiteral("Zezwól na zmianę numeru przez użytkownika"));
    fraCiaglosc = named<QGroupBox>("fraCiaglosc", tab);
    fraCiaglosc->setTitle(QStringLiteral("Ciągłość numeracji"));
    obNumMiesieczna = named<QRadioButton>("obNumMiesieczna", fraCiaglosc);
    obNumMiesieczna->setText(QStringLiteral("Miesięczna"));
    obNumRoczna = named<QRadioButton>("obNumRoczna", fraCiaglosc);
    obNumRoczna->setText(QStringLiteral("Roczna"));
    // Both buttons have the frame as parent, so Qt lets just one be checked; that is why a single
    // column, NumMiesieczna, is enough to store the choice.
    obNumRoczna->setChecked(true);
    auto *options = new QHBoxLayout(fraCiaglosc);
    options->addWidget(obNumMiesieczna);
    options->addWidget(obNumRoczna);
    fraSposob = new NumberFormatFrame(tab, false);
    fraSposob->setObjectName(QStringLiteral("fraSposob"));
    cmbNumS1 = fraSposob->cmbNumS1;
    cmbNumS2 = fraSposob->cmbNumS2;
    cmbNumS3 = fraSposob->cmbNumS3;
    txtNumPo = fraSposob->txtNumPo;
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(cbNumAuto);
    layout->addWidget(cbNumEdycja);
    layout->addWidget(note(QStringLiteral("- brak kontroli ciągłości numeracji dokumentów"), tab));
    layout->addWidget(fraCiaglosc);
    layout->addWidget(fraSposob);
    layout->addStretch();
    return tab;
}

QWidget *RegisterParameters::cashTab()
{
    auto *tab = new QWidget(this);
    labKasa = named<QLabel>("labKasa", tab);
    labKasa->setWordWrap(true);
    labKasa->setText(QStringLiteral(
        "Program może współpracować z programem kasowym oraz z programem kasowo-bankowym pakietu. Współpraca polega na "
        "automatycznym wystawianiu dokumentu KP do faktur, których sposób zapłaty ma ustawiony parametr "
        "\"Automatycznie rozlicz\" (definiowany w słowniku sposobów zapłaty)."));
    cmbKasaIndrka = named<controls::OrvCombo>("cmbKasaIndrka", tab);
    cmbKasaKPIndopk = named<controls::OrvCombo>("cmbKasaKPIndopk", tab);
    cmbKasaKWIndopk = named<controls::OrvCombo>("cmbKasaKWIndopk", tab);
    cbKasaAutoMod = named<QCheckBox>("cbKasaAutoMod", tab);
    cbKasaAutoMod->setText(QStringLiteral("Zezwól na automatyczną modyfikację dokumentów kasowych"));
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(labKasa);
    layout->addWidget(controls::labelFor(QStringLiteral("Wystawiaj dokumenty KP w rejestrze kasowym:"), cmbKasaIndrka));
    layout->addWidget(cmbKasaIndrka);
    layout->addWidget(controls::labelFor(QStringLiteral("Operacja dla dokumentu KP:"), cmbKasaKPIndopk));
    layout->addWidget(cmbKasaKPIndopk);
    layout->addWidget(controls::labelFor(QStringLiteral("Operacja dla dokumentu KW:"), cmbKasaKWIndopk));
    layout->addWidget(cmbKasaKWIndopk);
    layout->addWidget(cbKasaAutoMod);
    layout->addWidget(note(QStringLiteral("jeżeli zaznaczone, po zmianie wartości faktury program automatycznie (bez "
                                          "potwierdzenia) zmodyfikuje wartość, nieujętego w raporcie kasowym dokumentu "
                                          "kasowego, jeżeli niezaznaczone modyfikowany będzie tylko ostatni dokument."),
                           tab));
    layout->addStretch();
    return tab;
}

void RegisterParameters::finishLayout()
{
    auto *name = new QHBoxLayout;
    auto *nameLabel = new QLabel(QStringLiteral("Nazwa rejestru"), this);
    nameLabel->setBuddy(txtNazdzial);
    name->addWidget(nameLabel);
    name->addWidget(txtNazdzial, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdZapisz);
    buttons->addWidget(cmdZamknij);
    buttons->addWidget(cmdZastosuj);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(name);
    layout->addWidget(tabRej, 1);
    layout->addLayout(buttons);

    connect(cmdZapisz, &QPushButton::clicked, this, &RegisterParameters::cmdZapisz_Click);
    connect(cmdZastosuj, &QPushButton::clicked, this, &RegisterParameters::cmdZastosuj_Click);
    connect(cmdZamknij, &QPushButton::clicked, this, &QDialog::reject);
    // The filter watches the tab bar, not the controls on the tabs, so Ctrl+X in a text box still
    // cuts text.
    tabRej->tabBar()->installEventFilter(this);
    trackChanges({cbNumAuto, cbNumEdycja, obNumMiesieczna, obNumRoczna, cmbNumS2, cmbNumS3, txtNumPo, cmbKasaIndrka,
                  cmbKasaKPIndopk, cmbKasaKWIndopk, cbKasaAutoMod});
    loadShared();
    loadLists();
    // Answers the hourglass(true) that both openers call before making the dialog.
    ui::hourglass(false);
}

void RegisterParameters::bindCombo(controls::OrvCombo *combo, const QString &sql, const QString &dictionary,
                                   const QString &nullEntry)
{
    combo->setDatabase(connection::BaseCurrent());
    combo->setSql(sql);
    combo->setSlownik(dictionary);
    combo->setNullEntry(nullEntry);
    // A database without the cash program's tables leaves its lists empty.
    shell::skipFailure([&] { combo->Refresh(); });
}

void RegisterParameters::loadShared()
{
    const QString none = QStringLiteral("(brak)");
    bindCombo(cmbKasaIndrka, QStringLiteral("SELECT indrka, nazwa FROM swrka ORDER BY nazwa"), {}, none);
    bindCombo(cmbKasaKPIndopk, QStringLiteral("SELECT indopk, nazwa FROM swopk WHERE rodzaj = 'KP'"), {}, none);
    bindCombo(cmbKasaKWIndopk, QStringLiteral("SELECT indopk, nazwa FROM swopk WHERE rodzaj = 'KW'"), {}, none);
    for (controls::OrvCombo *part : {cmbNumS2, cmbNumS3})
        part->setListIndex(-1);
}

// The first matching type decides the signal. A null entry or a control of another type matches
// none and is passed over. The signals clicked and textEdited come from the user alone, while
// textChanged, valueChanged and editTextChanged also follow a value set by the program, which
// markChanged has to filter out.
void RegisterParameters::trackChanges(const QList<QObject *> &list)
{
    for (QObject *control : list) {
        if (auto *combo = qobject_cast<controls::OrvCombo *>(control))
            connect(combo, &controls::OrvCombo::ValueChanged, this, &RegisterParameters::markChanged);
        else if (auto *check = qobject_cast<controls::OrvListCheck *>(control))
            connect(check, &controls::OrvListCheck::ValueChanged, this, &RegisterParameters::markChanged);
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            connect(button, &QAbstractButton::clicked, this, &RegisterParameters::markChanged);
        else if (auto *line = qobject_cast<QLineEdit *>(control))
            connect(line, &QLineEdit::textEdited, this, &RegisterParameters::markChanged);
        else if (auto *text = qobject_cast<QPlainTextEdit *>(control))
            connect(text, &QPlainTextEdit::textChanged, this, &RegisterParameters::markChanged);
        else if (auto *upDown = qobject_cast<controls::OrvUpDown *>(control))
            connect(upDown, &QSpinBox::valueChanged, this, &RegisterParameters::markChanged);
        else if (auto *plain = qobject_cast<QComboBox *>(control)) {
            connect(plain, &QComboBox::activated, this, &RegisterParameters::markChanged);
            connect(plain, &QComboBox::editTextChanged, this, &RegisterParameters::markChanged);
        }
    }
}

void RegisterParameters::markChanged()
{
    if (!reading_)
        cmdZastosuj->setEnabled(true);
}

// Taken from PrgStan at every call; it can differ from numRejestr_, since the modal dialog may be
// opened for another register.
qint32 RegisterParameters::currentKey() const
{
    return side_ == RegisterSide::Sales ? shell::PrgStan().SpRejestr.Indrsp : shell::PrgStan().ZakRejestr.Indrza;
}

QString RegisterParameters::currentName() const
{
    return side_ == RegisterSide::Sales ? shell::PrgStan().SpRejestr.nazwa : shell::PrgStan().ZakRejestr.nazwa;
}

QString RegisterParameters::textOf(const db::Recordset &row, const char *field)
{
    return row.value(QString::fromLatin1(field)).toString();
}

bool RegisterParameters::flagOf(const db::Recordset &row, const char *field)
{
    const QVariant value = row.value(QString::fromLatin1(field));
    // Null gives false; 1 and -1 both give true.
    return !value.isNull() && value.toInt() != 0;
}

// Works on numRejestr_, so setNumRejestr has to come first; the setter alone reads nothing.
void RegisterParameters::RejestrChange()
{
    txtNazdzial->setText(currentName());
    ParametryOdczyt();
}

void RegisterParameters::BaseChange()
{
    // The lists come before the row, so that the keys it holds can be matched with entries of the
    // new database. The old numRejestr_ is replaced, since it belongs to the former database.
    loadShared();
    loadLists();
    numRejestr_ = currentKey();
    RejestrChange();
}

void RegisterParameters::ParametryOdczyt()
{
    const RegisterTables &tables = registerTables(side_);
    reading_ = true;
    // A failure inside is passed over, so the lines below still run: reading_ is lowered again and
    // the locks are set.
    shell::skipFailure([&] {
        db::Recordset row = connection::BaseCurrent().openRecordset("SELECT * FROM " + tables.registers + " WHERE " +
                                                                        tables.key.toLower() + " = " +
                                                                        QString::number(numRejestr_) + " ",
                                                                    db::RecordsetType::Snapshot);
        if (!row.eof())
            readRow(row);
    });
    reading_ = false;
    cmdZastosuj->setEnabled(false);
    qint32 documents = 0;
    const bool empty = PustaKartoteka(tables.documents, tables.registers, numRejestr_, documents);
    setLocked(!empty);
}

void RegisterParameters::lockNumbering(bool locked)
{
    fraCiaglosc->setEnabled(!locked);
    for (QWidget *part : std::initializer_list<QWidget *>{cmbNumS2, cmbNumS3, txtNumPo})
        framework::ControlEnable(part, !locked);
    // Comes after the loop, which would lock the box again. With "Rok[2" left in it, a locked
    // register still has this one box open.
    if (cutDatePart(txtNumPo->text()))
        framework::ControlEnable(txtNumPo, true);
}

// Nothing remembers the lifting: the next ParametryOdczyt calls setLocked again by what the
// register holds.
void RegisterParameters::unlockNumbering()
{
    lockNumbering(false);
}

bool RegisterParameters::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tabRej->tabBar() && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The modifiers must be Ctrl alone, so Ctrl+Shift+X is passed on. The tab is known by its
        // caption, so a new caption has to be entered here as well.
        if (key->key() == Qt::Key_X && key->modifiers() == Qt::ControlModifier &&
            tabRej->tabText(tabRej->currentIndex()) == QLatin1String("Numeracja")) {
            unlockNumbering();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool RegisterParameters::Zapisz()
{
    // A check that fails ends the save before the row is opened. The rights come first, so a user
    // without them is not asked to mend numbers.
    if (!dictionaries::changesAllowedOrTell(this, true) || !framework::numbersReadable(this))
        return false;
    const QString month = QStringLiteral("/Miesiąc");
    // Monthly counters start again at 1, so the first numbers of January and February would be
    // alike without the month. One of the two boxes has to hold exactly "/Miesiąc".
    if (obNumMiesieczna->isChecked() && cmbNumS2->Value().toString() != month &&
        cmbNumS3->Value().toString() != month) {
        ui::message(this, QString::fromUtf8(monthlyNeedsMonth), ui::Icon::Information);
        // The user may be on another tab; the numbering tab, parent of the frame, is brought up
        // before its box gets the focus.
        tabRej->setCurrentWidget(fraSposob->parentWidget());
        cmbNumS2->setFocus();
        return false;
    }
    if (!checkSide())
        return false;
    const RegisterTables &tables = registerTables(side_);
    bool written = false;
    try {
        beforeWrite();
        // Ends with the try block, before a catch part runs, so the messages there appear without
        // this hourglass.
        ui::HourglassGuard busy;
        db::Database &database = connection::BaseCurrent();
        db::Recordset row =
            database.openRecordset("SELECT * FROM " + tables.registers + " WHERE " + tables.key.toLower() + " = " +
                                       QString::number(numRejestr_) + " ",
                                   db::RecordsetType::Dynaset);
        // A row deleted meanwhile leaves written false, and the dialog is not closed.
        if (!row.eof()) {
            row.edit();
            writeRow(row);
            if (framework::RstCheck(database, row, tables.registers.toUpper())) {
                row.update();
                written = true;
            } else {
                // The edit begun above is given up; written stays false, so the caller treats the
                // save as not done.
                row.cancelUpdate();
            }
        }
    } catch (const db::DbError &error) {
        // The register's name is its table's one key beside the number: another register has it.
        if (error.number() != db::err::DuplicateKey) {
            shell::ErrorReport(windowTitle() + QStringLiteral(":Zapisz"));
            return false;
        }
        tellNameTaken(this, txtNazdzial->text());
        txtNazdzial->setFocus(Qt::OtherFocusReason);
        txtNazdzial->selectAll();
        return false;
    } catch (...) {
        // Exceptions must not leave a slot into Qt's event loop, so whatever else was thrown ends
        // here as a report.
        shell::ErrorReport(windowTitle() + QStringLiteral(":Zapisz"));
        return false;
    }
    refreshRegisterLists(side_);
    // Saving register 5 while 3 is current leaves the program's current state as it is; the change
    // has to be taken over only when the saved register is the current one.
    if (numRejestr_ == currentKey()) {
        if (side_ == RegisterSide::Sales)
            shell::SpRejestrZmiana();
        else
            shell::ZakRejestrZmiana();
    }
    return written;
}

void RegisterParameters::cmdZapisz_Click()
{
    if (Zapisz())
        close();
}

void RegisterParameters::cmdZastosuj_Click()
{
    if (Zapisz())
        cmdZastosuj->setEnabled(false);
}

void ParametryRejestruModalnie(RegisterSide side, qint32 key)
{
    ui::hourglass(true);
    // An open dialog of the same name would be a second one for the side. Deleting a null pointer
    // does nothing, so finding none needs no test.
    delete shell::findWindow(windowNameOf(side));
    // Destroyed on return, also when an exception passes; Qt then takes it off the parent's list
    // of children, so it is not deleted twice.
    std::unique_ptr<RegisterParameters> dialog(makeDialog(side, shell::mdiMenu::instance()));
    dialog->setNumRejestr(key);
    dialog->RejestrChange();
    connection::showModal(*dialog);
}

void ParametryRejestruPokaz(RegisterSide side)
{
    ui::HourglassGuard busy;
    auto *dialog = qobject_cast<RegisterParameters *>(shell::findWindow(windowNameOf(side)));
    if (!dialog) {
        ui::hourglass(true);
        dialog = makeDialog(side, shell::mdiMenu::instance());
        // Closing frees this one, as no owning pointer to it is kept here. The modal dialog must
        // not have the attribute: its unique_ptr already deletes it.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    // An open dialog is moved to the current register too and read anew, so entries not yet
    // applied give way to the stored row.
    dialog->setNumRejestr(side == RegisterSide::Sales ? shell::PrgStan().SpRejestr.Indrsp
                                                      : shell::PrgStan().ZakRejestr.Indrza);
    dialog->RejestrChange();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void RegisterParameters::readNumbering(db::Recordset &row)
{
    // Each column is read in a step of its own, so one the table lacks leaves its control as it
    // was and does not stop the rest.
    skipFailure([&] { cbNumAuto->setChecked(flagOf(row, "NumAuto")); });
    skipFailure([&] { cbNumEdycja->setChecked(flagOf(row, "NumEdycja")); });
    skipFailure([&] { fraSposob->setNumberTemplate(textOf(row, "NumSzablon")); });
    // The wanted button is checked rather than the other unchecked, since Qt does not let the
    // checked button of an exclusive group be turned off.
    skipFailure([&] { (flagOf(row, "NumMiesieczna") ? obNumMiesieczna : obNumRoczna)->setChecked(true); });
}

void RegisterParameters::readCashLink(db::Recordset &row)
{
    skipFailure([&] { cmbKasaIndrka->setValue(row.value("KasaIndrka")); });
    skipFailure([&] { cmbKasaKPIndopk->setValue(row.value("KasaKPIndopk")); });
    skipFailure([&] { cmbKasaKWIndopk->setValue(row.value("KasaKWIndopk")); });
    skipFailure([&] { cbKasaAutoMod->setChecked(flagOf(row, "KasaAutoMod")); });
}

// Here no failure is passed over: it reaches the catch parts of Zapisz before row.update(), so a
// row is not stored with part of its columns. The row must already be in edit.
void RegisterParameters::writeNumbering(db::Recordset &row)
{
    row.setValue("NumAuto", cbNumAuto->isChecked());
    row.setValue("NumEdycja", cbNumEdycja->isChecked());
    row.setValue("NumSzablon", fraSposob->numberTemplate());
    row.setValue("NumMiesieczna", obNumMiesieczna->isChecked());
}

// Takes the same four columns that readCashLink reads; a column handled in just one of the two
// would be shown and not kept, or kept and not shown.
void RegisterParameters::writeCashLink(db::Recordset &row)
{
    row.setValue("KasaIndrka", cmbKasaIndrka->Value());
    row.setValue("KasaKPIndopk", cmbKasaKPIndopk->Value());
    row.setValue("KasaKWIndopk", cmbKasaKWIndopk->Value());
    row.setValue("KasaAutoMod", cbKasaAutoMod->isChecked());
}

} // namespace registers
