/*
 * Edits the database's users on one tab and their rights in this program on the other. On the
 * first tab edits wait in the form until DodajUzytBazy saves them, and two controls hold the
 * state: cmdDodaj is enabled while there are unsaved changes, and txtIndoso is enabled while a new
 * user is being entered. OdczytUzytBazy resets both by reloading the selected user. The second tab
 * has no save button: adding, removing, a new level and the own-documents tick are each stored at
 * once. After a change in the database the lists are filled again from it.
 */
#include "connection/dlgBazaUzyt.h"
#include "connection/DialogParts.h"

#include "connection/Rights.h"
#include "connection/RightsPar.h"
#include "connection/UserListBox.h"
#include "connection/UserModal.h"
#include "connection/Users.h"
#include "connection/dlgBazaDostep.h"

#include "platform/controls/Named.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/SkipFailure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

using shell::skipFailure;

namespace connection {

namespace {

// Every control here shows a caption or has a label, which is what it is known by.
template <typename Widget>
Widget *named(Widget *widget, const char *name)
{
    // Returns the widget in its own type, so a control can be created, named and assigned in one
    // expression.
    return controls::named(widget, QString::fromLatin1(name));
}

QLineEdit *textBox(const char *name, int length, QWidget *parent)
{
    auto *edit = named(new QLineEdit(parent), name);
    // The limit holds for text set by code as well as for typing: with length 2, setting "ABC"
    // leaves "AB".
    edit->setMaxLength(length);
    return edit;
}

QLabel *label(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *result = new QLabel(text, parent);
    result->setBuddy(buddy);
    return result;
}

// The mark of an administrator in the list entries, searched for by selectedProgramUserIsAdmin.
const QString AdminMark = QStringLiteral("(A)");

} // namespace

// Both tabs must be built before connectChanges, which connects their controls. The lists are
// filled after that with loading_ set, so the user list's keyChanged does not start a read; the
// reads are called explicitly instead, which also puts the controls in order when a list is empty.
dlgBazaUzyt::dlgBazaUzyt(const db::Database &database, QWidget *parent) : QDialog(parent), database_(database)
{
    setObjectName(QStringLiteral("dlgBazaUzyt"));
    setWindowTitle(QStringLiteral("Użytkownicy"));
    setFixedDialogFrame(this);

    tabs = new QTabWidget(this);
    controls::keepTabsWhole(tabs);
    tabs->addTab(buildDatabaseTab(), QStringLiteral("Użytkownicy &bazy"));
    tabs->addTab(buildProgramTab(), QStringLiteral("Użytkownicy &programu"));
    cmdZamknij = dialogButton("cmdZamknij", QStringLiteral("OK"), this);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdZamknij);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connectChanges();

    loading_ = true;
    // Clears the flag on every way out of the constructor body, an exception included.
    const auto loaded = qScopeGuard([this] { loading_ = false; });
    skipFailure([this] { hasDepartment_ = UsersHaveDepartment(database_); });
    fillDatabaseUsers();
    if (lstUzytBazy->topLevelItemCount() > 0)
        lstUzytBazy->setCurrentItem(lstUzytBazy->topLevelItem(0));
    OdczytUzytBazy();
    fillDepartments();
    // The levels have to be in the combo box before a program user is selected, because
    // OdczytUzytProg finds his level by the item data.
    for (const RightsLevel &level : RightsLevels())
        cmbUpraw->addItem(level.caption, level.level);
    fillProgramTab();
    if (lstUzytProg->topLevelItemCount() > 0)
        lstUzytProg->setCurrentItem(lstUzytProg->topLevelItem(0));
    OdczytUzytProg();
}

// Builds the page with the user list on the left and the form on the right. The pages are created
// without a parent, since addTab hands them to their tab widget.
QWidget *dlgBazaUzyt::buildDatabaseTab()
{
    auto *page = new QWidget;
    lstUzytBazy = new UserListBox(QStringLiteral("lstUzytBazy"), page);
    lstUzytBazy->setMinimumSize(260, 240);

    auto *general = new QWidget;
    // Besides holding the symbol, this field's enabled state is the new-user mode, so nothing else
    // should enable or disable it.
    txtIndoso = textBox("txtIndoso", 2, general);
    cbAktywny = named(new QCheckBox(QStringLiteral("Aktywny"), general), "cbAktywny");
    txtImie = textBox("txtImie", 30, general);
    txtNazwisko = textBox("txtNazwisko", 20, general);
    cmbIndkom = named(new QComboBox(general), "cmbIndkom");
    labIndkom = label(QStringLiteral("Dział firmy"), cmbIndkom, general);
    labIndkom->setObjectName(QStringLiteral("labIndkom"));
    cbAdmin = named(new QCheckBox(QStringLiteral("Administrator"), general), "cbAdmin");
    cmdHaslo = dialogButton("cmdHaslo", QStringLiteral("&Hasło"), general);
    auto *generalGrid = new QGridLayout(general);
    generalGrid->addWidget(label(QStringLiteral("&Symbol"), txtIndoso, general), 0, 0);
    generalGrid->addWidget(txtIndoso, 0, 1);
    generalGrid->addWidget(cbAktywny, 0, 2);
    generalGrid->addWidget(label(QStringLiteral("Imię"), txtImie, general), 1, 0);
    generalGrid->addWidget(txtImie, 1, 1, 1, 2);
    generalGrid->addWidget(label(QStringLiteral("Nazwisko"), txtNazwisko, general), 2, 0);
    generalGrid->addWidget(txtNazwisko, 2, 1, 1, 2);
    generalGrid->addWidget(labIndkom, 3, 0);
    generalGrid->addWidget(cmbIndkom, 3, 1, 1, 2);
    generalGrid->addWidget(cbAdmin, 4, 1);
    generalGrid->addWidget(cmdHaslo, 4, 2);

    auto *contact = new QWidget;
    txtTelefon = textBox("txtTelefon", 50, contact);
    txtEmail = textBox("txtEmail", 50, contact);
    auto *contactGrid = new QGridLayout(contact);
    contactGrid->addWidget(label(QStringLiteral("&Telefon"), txtTelefon, contact), 0, 0);
    contactGrid->addWidget(txtTelefon, 1, 0);
    contactGrid->addWidget(label(QStringLiteral("Adres poczty internetowej (E-Mail)"), txtEmail, contact), 2, 0);
    contactGrid->addWidget(txtEmail, 3, 0);
    contactGrid->setRowStretch(4, 1);

    auto *inner = new QTabWidget(page);
    controls::keepTabsWhole(inner);
    inner->addTab(general, QStringLiteral("&Ogólne"));
    inner->addTab(contact, QStringLiteral("&Kontakt"));
    cmdNowy = dialogButton("cmdNowy", QStringLiteral("&Nowy"), page);
    cmdUsun = dialogButton("cmdUsun", QStringLiteral("&Usuń"), page);
    cmdDodaj = dialogButton("cmdDodaj", QStringLiteral("&Zapisz"), page);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdNowy);
    buttons->addWidget(cmdUsun);
    buttons->addWidget(cmdDodaj);
    auto *right = new QVBoxLayout;
    right->addWidget(inner);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(lstUzytBazy);
    layout->addLayout(right);
    return page;
}

QWidget *dlgBazaUzyt::buildProgramTab()
{
    auto *page = new QWidget;
    lstUzytBazy2 = new UserListBox(QStringLiteral("lstUzytBazy2"), page);
    lstUzytProg = new UserListBox(QStringLiteral("lstUzytProg"), page);
    cmdWpiszUrz = dialogButton("cmdWpiszUrz", QStringLiteral("->"), page);
    cmdUsunUrz = dialogButton("cmdUsunUrz", QStringLiteral("<-"), page);
    cmbUpraw = named(new QComboBox(page), "cmbUpraw");
    cbWlasne = named(new QCheckBox(QStringLiteral("Edycja tylko własnych dokumentów"), page), "cbWlasne");
    cmdRejestry = dialogButton("cmdRejestry", QStringLiteral("Dostęp do rejestrów"), page);

    auto *arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(cmdWpiszUrz);
    arrows->addWidget(cmdUsunUrz);
    arrows->addStretch();
    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Użytkownicy bazy"), page), 0, 0);
    lists->addWidget(lstUzytBazy2, 1, 0);
    lists->addLayout(arrows, 1, 1);
    lists->addWidget(new QLabel(QStringLiteral("Użytkownicy programu"), page), 0, 2);
    lists->addWidget(lstUzytProg, 1, 2);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(lists);
    layout->addWidget(label(QStringLiteral("Uprawnienia użytkownika programu"), cmbUpraw, page));
    layout->addWidget(cmbUpraw);
    layout->addWidget(cbWlasne);
    layout->addWidget(cmdRejestry, 0, Qt::AlignLeft);
    return page;
}

void dlgBazaUzyt::connectChanges()
{
    // textEdited, clicked and activated come from the user and not from setText, setChecked or
    // setCurrentIndex. That is why loading a user into the form does not count as a change.
    for (QLineEdit *edit : {txtIndoso, txtImie, txtNazwisko, txtTelefon, txtEmail})
        connect(edit, &QLineEdit::textEdited, this, &dlgBazaUzyt::markChanged);
    for (QCheckBox *box : {cbAktywny, cbAdmin})
        connect(box, &QCheckBox::clicked, this, &dlgBazaUzyt::markChanged);
    connect(cmbIndkom, &QComboBox::activated, this, &dlgBazaUzyt::markChanged);

    connect(lstUzytBazy, &UserListBox::keyChanged, this, [this] {
        if (!loading_)
            OdczytUzytBazy();
    });
    connect(cmdNowy, &QPushButton::clicked, this, &dlgBazaUzyt::cmdNowy_Click);
    connect(cmdDodaj, &QPushButton::clicked, this, &dlgBazaUzyt::DodajUzytBazy);
    connect(cmdUsun, &QPushButton::clicked, this, &dlgBazaUzyt::UsunUzytBazy);
    connect(cmdHaslo, &QPushButton::clicked, this, &dlgBazaUzyt::cmdHaslo_Click);

    connect(lstUzytProg, &UserListBox::keyChanged, this, &dlgBazaUzyt::OdczytUzytProg);
    // Activating an entry does what the arrow button does, so it has to respect the same disabled
    // state.
    connect(lstUzytProg, &UserListBox::entryActivated, this, [this] {
        if (cmdUsunUrz->isEnabled())
            UsunUzytProg();
    });
    connect(lstUzytBazy2, &UserListBox::entryActivated, this, &dlgBazaUzyt::WpiszUzytProg);
    connect(cmdWpiszUrz, &QPushButton::clicked, this, &dlgBazaUzyt::WpiszUzytProg);
    connect(cmdUsunUrz, &QPushButton::clicked, this, &dlgBazaUzyt::UsunUzytProg);
    connect(cmbUpraw, &QComboBox::activated, this, &dlgBazaUzyt::ZapiszUpraw);
    // toggled also fires when code changes the tick, so the "no" that UstawWlasne forces on a
    // level without editing is stored too. When OdczytUzytProg changes the tick, the value just
    // read is written back.
    connect(cbWlasne, &QCheckBox::toggled, this, &dlgBazaUzyt::storeOwnDocuments);
    connect(cmdRejestry, &QPushButton::clicked, this, &dlgBazaUzyt::cmdRejestry_Click);
    connect(cmdZamknij, &QPushButton::clicked, this, &dlgBazaUzyt::cmdZamknij_Click);
}

// Its callers are all in catch blocks, so the exception is still being handled while ErrorReport
// runs.
void dlgBazaUzyt::report(const QString &operation)
{
    shell::ErrorReport(windowTitle() + QLatin1Char(':') + operation);
}

// ---- Database users ------------------------------------------------------------------------------

void dlgBazaUzyt::fillDatabaseUsers()
{
    // Failures are reported here and not passed on, so a save that has succeeded still counts as
    // one when only the refresh fails.
    try {
        lstUzytBazy->setEntries(DatabaseUsers(database_));
    } catch (...) {
        report(QStringLiteral("OdczytUzytBazy"));
    }
}

void dlgBazaUzyt::fillDepartments()
{
    labIndkom->setVisible(hasDepartment_);
    cmbIndkom->setVisible(hasDepartment_);
    cmbIndkom->clear();
    // Added before the query, so it is entry 0 and remains even when the departments cannot be
    // read.
    cmbIndkom->addItem(QStringLiteral("(brak)"), QVariant());
    skipFailure([this] {
        db::Recordset rows = database_.openRecordset(QStringLiteral("SELECT indkom, nazwa FROM swkom ORDER BY nazwa"),
                                                     db::RecordsetType::Snapshot);
        for (; !rows.eof(); rows.moveNext())
            cmbIndkom->addItem(rows.value(1).toString(), rows.value(0));
    });
}

bool dlgBazaUzyt::newUserMode() const
{
    // isEnabled is also false when a parent widget is disabled, so disabling the page or the
    // dialog would end the new-user mode as far as this test can tell.
    return txtIndoso->isEnabled();
}

void dlgBazaUzyt::markChanged()
{
    cmdDodaj->setEnabled(true);
}

UserForm dlgBazaUzyt::form() const
{
    UserForm user;
    user.Indoso = txtIndoso->text();
    user.nazwisko = txtNazwisko->text();
    user.Imie = txtImie->text();
    user.Telefon = txtTelefon->text();
    user.Email = txtEmail->text();
    user.Aktywny = cbAktywny->isChecked();
    user.Admin = cbAdmin->isChecked();
    const QVariant department = cmbIndkom->currentData();
    // The "(brak)" entry carries a null value and leaves Indkom without one.
    if (!department.isNull())
        user.Indkom = department.toInt();
    return user;
}

// Loads the user selected in the list and drops whatever the form held. This is also how a new
// entry or a refused change is abandoned.
void dlgBazaUzyt::OdczytUzytBazy()
{
    ui::HourglassGuard busy;
    try {
        const std::optional<UserRow> row = ReadUserRow(database_, lstUzytBazy->key());
        // A missing row, as with an empty list, shows a blank form with the delete and password
        // buttons off.
        const UserRow shown = row.value_or(UserRow{});
        txtIndoso->setText(shown.Indoso);
        txtNazwisko->setText(shown.nazwisko);
        txtImie->setText(shown.Imie);
        txtTelefon->setText(shown.Telefon);
        txtEmail->setText(shown.Email);
        cbAktywny->setChecked(shown.Aktywny);
        cbAdmin->setChecked(shown.Admin);
        cmbIndkom->setCurrentIndex(shown.Indkom ? std::max(0, cmbIndkom->findData(*shown.Indkom)) : 0);
        cmdUsun->setEnabled(row.has_value());
        cmdHaslo->setEnabled(row.has_value());
        // Ends the new-user mode: the symbol of an existing user cannot be edited.
        txtIndoso->setEnabled(false);
        cmdDodaj->setEnabled(false);
    } catch (...) {
        cmdDodaj->setEnabled(false);
        report(QStringLiteral("OdczytUzytBazy"));
    }
}

void dlgBazaUzyt::cmdNowy_Click()
{
    // Pending changes are saved first; if that is refused or fails, the form stays as it is for
    // correction. Past this point cmdDodaj is disabled, so an untouched new form does not count as
    // a change.
    if (cmdDodaj->isEnabled() && !DodajUzytBazy())
        return;
    txtIndoso->setEnabled(true);
    for (QLineEdit *edit : {txtIndoso, txtImie, txtNazwisko, txtTelefon, txtEmail})
        edit->clear();
    cmbIndkom->setCurrentIndex(0);
    cbAktywny->setChecked(true);
    cbAdmin->setChecked(false);
    txtIndoso->setFocus();
    // A password is stored for the user selected in the list, and the form no longer shows him.
    cmdHaslo->setEnabled(false);
}

// Saves the form and tells cmdNowy_Click and mayClose whether they may go on. False means that
// nothing more should happen to the form: the change was refused or an error was reported.
bool dlgBazaUzyt::DodajUzytBazy()
{
    ui::HourglassGuard busy;
    try {
        // The mode and the fields are taken before the lists are refilled, since the reload that
        // follows resets both.
        const bool isNew = newUserMode();
        const UserForm user = form();
        const UserSaveResult saved = SaveUser(database_, user, isNew);
        if (saved.outcome == UserSaved::LastAdministrator) {
            ui::message(this, saved.message);
            // Goes back to the stored user, because the refused change cannot be completed by
            // correcting a field. The two refusals below keep the input and only move the focus.
            OdczytUzytBazy();
            return false;
        }
        if (saved.outcome == UserSaved::SymbolTaken) {
            ui::message(this, saved.message, ui::Icon::Exclamation);
            txtIndoso->setFocus();
            txtIndoso->selectAll();
            return false;
        }
        if (saved.outcome == UserSaved::Incomplete) {
            ui::message(this, saved.message, ui::Icon::Information);
            txtImie->setFocus();
            return false;
        }
        fillDatabaseUsers();
        fillProgramTab();
        // Selects the added user so that the reload below shows him; without this the form would
        // go back to the user selected before.
        if (isNew)
            lstUzytBazy->setKey(user.Indoso);
        OdczytUzytBazy();
        return true;
    } catch (...) {
        report(QStringLiteral("DodajUzytBazy"));
        return false;
    }
}

void dlgBazaUzyt::UsunUzytBazy()
{
    ui::HourglassGuard busy;
    // While a new user is being entered, deleting means giving up that entry: the selected user is
    // shown again and the database is not touched.
    if (newUserMode()) {
        OdczytUzytBazy();
        return;
    }
    try {
        const QString symbol = lstUzytBazy->key();
        if (symbol.isEmpty())
            return;
        if (!DeleteUser(database_, symbol)) {
            ui::message(this, LastAdminDelete);
            return;
        }
        // Both tabs are refreshed because the deleted user may have been listed on either of them.
        fillDatabaseUsers();
        OdczytUzytBazy();
        fillProgramTab();
        OdczytUzytProg();
    } catch (...) {
        report(QStringLiteral("UsunUzytBazy"));
    }
}

void dlgBazaUzyt::cmdHaslo_Click()
{
    const QString symbol = lstUzytBazy->key();
    // The name only serves the question, so failing to read it leaves it empty and the password
    // can still be set.
    QString name;
    skipFailure([&] {
        if (const std::optional<UserRow> row = ReadUserRow(database_, symbol))
            name = row->nazwisko + QLatin1Char(' ') + row->Imie;
    });
    // The old password is never shown: the administrator only sets a new one.
    const std::optional<QString> password = askNewUserPassword(this, name);
    // The password is stored right away, apart from the form: pending changes stay pending.
    if (!password)
        return;
    try {
        ui::HourglassGuard busy;
        ZapiszHaslo(database_, symbol, *password);
    } catch (...) {
        report(QStringLiteral("ZapiszHaslo"));
    }
}

// ---- Users of this program -----------------------------------------------------------------------

void dlgBazaUzyt::fillProgramTab()
{
    // Two separate calls, so a failure in one list does not keep the other from being filled.
    skipFailure([this] { lstUzytBazy2->setEntries(CandidateUsers(database_)); });
    skipFailure([this] { lstUzytProg->setEntries(ProgramUsers(database_, true)); });
}

QString dlgBazaUzyt::selectedProgramUser() const
{
    return lstUzytProg->key();
}

bool dlgBazaUzyt::selectedProgramUserIsAdmin() const
{
    // Only the part before the tab is searched, so a name that contains "(A)" does not make its
    // user an administrator: "Ab (A)\tName" does, "Ab\tName (A)" does not.
    return lstUzytProg->entryText().section(QLatin1Char('\t'), 0, 0).contains(AdminMark);
}

// Brings the controls below the lists in line with the selected program user. Each step has its
// own skipFailure, so one failed read leaves the others working.
void dlgBazaUzyt::OdczytUzytProg()
{
    ui::HourglassGuard busy;
    const QString symbol = selectedProgramUser();
    const bool chosen = !symbol.isEmpty();
    for (QWidget *control : {static_cast<QWidget *>(cmbUpraw), static_cast<QWidget *>(cbWlasne),
                             static_cast<QWidget *>(cmdRejestry), static_cast<QWidget *>(cmdUsunUrz)})
        control->setEnabled(chosen);
    if (!chosen)
        return;
    // A level the combo box does not offer falls back to the first entry.
    skipFailure([&] { cmbUpraw->setCurrentIndex(std::max(0, cmbUpraw->findData(ReadUserLevel(database_, symbol)))); });
    skipFailure([&] {
        const bool admin = selectedProgramUserIsAdmin();
        // An administrator can be neither removed nor given another level here. Showing the
        // default level stores nothing, as setCurrentIndex does not emit activated.
        cmdUsunUrz->setEnabled(!admin);
        if (admin)
            cmbUpraw->setCurrentIndex(cmbUpraw->findData(QString::fromLatin1(DefaultLevel)));
        cmbUpraw->setEnabled(!admin);
    });
    skipFailure([&] { cbWlasne->setChecked(RightsParRead(database_, OwnDocumentsKey(symbol)) == QLatin1String("1")); });
    // Comes last because it judges the level and the tick set by the steps above.
    skipFailure([&] { UstawWlasne(); });
}

// Editing only one's own documents makes sense just for a level whose code contains "E". For any
// other level the tick is removed, which storeOwnDocuments then stores as "0".
void dlgBazaUzyt::UstawWlasne()
{
    const bool mayOwn = cmbUpraw->currentData().toString().contains(QLatin1Char('E'));
    if (!mayOwn)
        cbWlasne->setChecked(false);
    cbWlasne->setEnabled(mayOwn && !selectedProgramUser().isEmpty());
}

void dlgBazaUzyt::storeOwnDocuments(bool ticked)
{
    const QString symbol = selectedProgramUser();
    if (symbol.isEmpty())
        return;
    try {
        RightsParSave(database_, OwnDocumentsKey(symbol), ticked ? QStringLiteral("1") : QStringLiteral("0"));
    } catch (...) {
        report(QStringLiteral("cbWlasne"));
    }
}

void dlgBazaUzyt::ZapiszUpraw()
{
    // Runs before the level is saved, so a tick the new level does not allow is gone first.
    UstawWlasne();
    if (loading_ || selectedProgramUserIsAdmin() || selectedProgramUser().isEmpty())
        return;
    ui::HourglassGuard busy;
    try {
        SetProgramLevel(database_, selectedProgramUser(), cmbUpraw->currentData().toString());
    } catch (...) {
        report(QStringLiteral("ZapiszUpraw"));
    }
}

void dlgBazaUzyt::WpiszUzytProg()
{
    const QString symbol = lstUzytBazy2->key();
    if (symbol.isEmpty())
        return;
    loading_ = true;
    // Resets the flag however the method is left, also after an exception.
    const auto loaded = qScopeGuard([this] { loading_ = false; });
    ui::HourglassGuard busy;
    try {
        AddProgramUser(database_, symbol);
        lstUzytProg->setEntries(ProgramUsers(database_, true));
        // Selects the added user, so the level and the tick below the lists apply to him straight
        // away.
        lstUzytProg->setKey(symbol);
        OdczytUzytProg();
    } catch (...) {
        report(QStringLiteral("WpiszUzytProg"));
    }
}

void dlgBazaUzyt::UsunUzytProg()
{
    const QString symbol = selectedProgramUser();
    // The administrator test belongs here as well as in the button's state, so it holds for each
    // caller.
    if (symbol.isEmpty() || selectedProgramUserIsAdmin())
        return;
    loading_ = true;
    const auto loaded = qScopeGuard([this] { loading_ = false; });
    ui::HourglassGuard busy;
    try {
        RemoveProgramUser(database_, symbol);
        lstUzytProg->setEntries(ProgramUsers(database_, true));
        // With nobody left in the list this disables the controls for rights.
        OdczytUzytProg();
    } catch (...) {
        report(QStringLiteral("UsunUzytProg"));
    }
}

void dlgBazaUzyt::cmdRejestry_Click()
{
    const QString symbol = selectedProgramUser();
    if (symbol.isEmpty())
        return;
    dlgBazaDostep dialog(database_, this);
    // The entry text goes along whole; Odczyt takes the name out of it. The choices are stored by
    // that dialog itself, so nothing is read again afterwards.
    dialog.Odczyt(QString::fromLatin1(ProgramCode), symbol, lstUzytProg->entryText());
    showModal(dialog);
}

// ---- Closing -------------------------------------------------------------------------------------

bool dlgBazaUzyt::mayClose()
{
    // Asks only about the form of the first tab, as the second tab has no pending changes.
    if (!cmdDodaj->isEnabled())
        return true;
    const ui::Answer answer = ui::ask(this, QStringLiteral("Dane zostały zmienione. Zapisać zmiany?"),
                                      ui::Buttons::YesNoCancel, ui::Icon::Question, std::nullopt, windowTitle());
    // Closing goes ahead after "Yes" only when the save succeeds; a refused save ends up below,
    // like "Cancel", and the dialog stays open with the fault still to be corrected.
    if (answer == ui::Answer::Yes && DodajUzytBazy())
        return true;
    if (answer == ui::Answer::No)
        return true;
    showNormal();
    return false;
}

void dlgBazaUzyt::cmdZamknij_Click()
{
    if (mayClose())
        accept();
}

// Esc and the close box arrive here, so they ask the same question as the button.
void dlgBazaUzyt::reject()
{
    if (mayClose())
        QDialog::reject();
}

} // namespace connection
