/*
 * Asks for one user's password and compares it with a hash held in memory, so a retry needs no new
 * database read. The database is handed over first and then the symbol; setSymbol starts Odczyt,
 * which fills the name, the level and stored_. Both "OK" and "Zmień" go through typedIsStored,
 * which relies on stored_ alone. The outcome goes back to the list window as the window tag,
 * written before the dialog closes.
 */
#include "connection/dlgUserHaslo.h"
#include "connection/DialogParts.h"

#include "connection/PasswordHash.h"
#include "connection/UserModal.h"
#include "connection/Users.h"

#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/WindowProtocol.h"
#include "platform/controls/Accessibility.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace connection {

namespace {

const QString WrongPassword = QStringLiteral("Błędne hasło, brak dostępu.");

QLineEdit *field(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// Disabling stops typing but not setText, so code can still fill the box. The symbol box is also
// where Odczyt and ZapiszHaslo take their key from, so its text must stay as setSymbol wrote it.
QLineEdit *shownField(const char *name, QWidget *parent)
{
    QLineEdit *edit = field(name, parent);
    edit->setEnabled(false);
    QFont bold = edit->font();
    bold.setBold(true);
    edit->setFont(bold);
    return edit;
}

} // namespace

dlgUserHaslo::dlgUserHaslo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgUserHaslo"));
    setWindowTitle(QStringLiteral("Podaj hasło"));
    setFixedDialogFrame(this);

    txtIndoso = shownField("txtIndoso", this);
    txtIndoso->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("WWWW")));
    txtNazwisko = shownField("txtNazwisko", this);
    controls::describe(txtNazwisko, QStringLiteral("Nazwisko i imię")); // no label of its own
    txtHaslo = field("txtHaslo", this);
    txtHaslo->setEchoMode(QLineEdit::Password);
    cmdZmien = dialogButton("cmdZmien", QStringLiteral("Zmień"), this);
    cmdOK = dialogButton("cmdOK", QStringLiteral("OK"), this);
    cmdAnuluj = dialogButton("cmdAnuluj", QStringLiteral("Anuluj"), this);
    cmdOK->setDefault(true);

    auto *userLabel = new QLabel(QStringLiteral("Użytkownik"), this);
    userLabel->setBuddy(txtIndoso);
    auto *passwordLabel = new QLabel(QStringLiteral("Hasło"), this);
    passwordLabel->setBuddy(txtHaslo);
    auto *fields = new QGridLayout;
    fields->addWidget(userLabel, 0, 0);
    fields->addWidget(txtIndoso, 0, 1);
    fields->addWidget(txtNazwisko, 0, 2);
    fields->addWidget(passwordLabel, 1, 0);
    fields->addWidget(txtHaslo, 1, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdZmien);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdAnuluj);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &dlgUserHaslo::cmdOK_Click);
    connect(cmdZmien, &QPushButton::clicked, this, &dlgUserHaslo::cmdZmien_Click);
    connect(cmdAnuluj, &QPushButton::clicked, this, &dlgUserHaslo::reject);
}

// Reads nothing by itself: call it before setSymbol, whose read uses this database.
void dlgUserHaslo::BazaHasla(const db::Database &database)
{
    database_ = database;
}

QString dlgUserHaslo::Tag() const
{
    return shell::windowTag(this);
}

void dlgUserHaslo::setSymbol(const QString &symbol)
{
    // The read is skipped only while a hash is held for this symbol. After a failed or refused
    // read stored_ is empty, so choosing the same user again goes back to the database.
    if (symbol == txtIndoso->text() && stored_)
        return;
    txtIndoso->setText(symbol);
    Odczyt();
}

void dlgUserHaslo::Odczyt()
{
    // Cleared before the read, so the early return below leaves no hash, level or name of the user
    // shown before.
    stored_.reset();
    poziom_.clear();
    txtNazwisko->clear();
    try {
        const std::optional<UserRow> row = ReadUserRow(database_, txtIndoso->text());
        // Deleted or made inactive after the list was filled, or never one of its users.
        if (!row || !OfferedAtLogin(database_, *row)) {
            shell::ErrorReport(
                shell::programError(shell::progerr::InvalidCall, QStringLiteral("Użytkownik ") + txtIndoso->text() +
                                                                     QStringLiteral(" nie może pracować z programem.")),
                windowTitle() + QStringLiteral(":Odczyt"));
            return;
        }
        txtNazwisko->setText(row->nazwisko + QLatin1Char(' ') + row->Imie);
        // The hash is stored last: if reading the level throws, the prompt still holds none and
        // accepts no password.
        poziom_ = ReadUserLevel(database_, row->Indoso);
        stored_ = row->Haslo;
    } catch (...) {
        stored_.reset();
        report(QStringLiteral(":Odczyt"));
    }
}

bool dlgUserHaslo::typedIsStored() const
{
    if (!stored_)
        return false;
    // Where HasloUstawione finds no password set, the typed text is not compared at all; otherwise
    // HasloZgodne decides.
    return !HasloUstawione(*stored_) || HasloZgodne(*stored_, txtHaslo->text());
}

void dlgUserHaslo::refuse(const QString &text, const QString &title)
{
    ui::message(this, text, ui::Icon::Information, title);
    txtHaslo->clear();
    txtHaslo->setFocus();
}

// Called only from catch blocks; the event is appended to the caption, as in "Podaj
// hasło:ZapiszHaslo".
void dlgUserHaslo::report(const QString &event)
{
    shell::ErrorReport(windowTitle() + event);
}

void dlgUserHaslo::cmdOK_Click()
{
    bool accepted = false;
    try {
        ui::HourglassGuard busy;
        accepted = typedIsStored();
    } catch (...) {
        // An error during the check accepts nothing: the dialog stays open with the typed text
        // kept.
        report(QStringLiteral(":HasloOkClick"));
        return;
    }
    if (!accepted) {
        refuse(WrongPassword);
        return;
    }
    // The list window reads the tag once the prompt has closed, so it is set before accept().
    shell::setWindowTag(this, QStringLiteral("Ok"));
    accept();
}

void dlgUserHaslo::cmdZmien_Click()
{
    try {
        bool current = false;
        {
            // This inner block ends the hourglass before the refusal message or the new-password
            // window opens.
            ui::HourglassGuard busy;
            current = typedIsStored();
        }
        if (!current) {
            refuse(QStringLiteral("Aby zmienić hasło należy podać aktualnie obowiązujące hasło."),
                   QStringLiteral("Błędne hasło"));
            return;
        }
        shell::setWindowTag(this, QStringLiteral("Zmien"));
        const std::optional<QString> password = askNewUserPassword(this, txtNazwisko->text());
        if (!password)
            return;
        // A failed save is reported under its own name and leaves the box and stored_ as they
        // were, so the old password still matches in this prompt.
        try {
            ui::HourglassGuard busy;
            ZapiszHaslo(database_, txtIndoso->text(), *password);
        } catch (...) {
            report(QStringLiteral(":ZapiszHaslo"));
            return;
        }
        // The box takes the new password so that "OK" can follow without retyping.
        txtHaslo->setText(*password);
        // Called directly, because setSymbol would skip a symbol already loaded, and "OK" would
        // then compare the new password with the old hash.
        Odczyt();
    } catch (...) {
        report(QStringLiteral(":HasloZmienClick"));
    }
}

void dlgUserHaslo::reject()
{
    shell::setWindowTag(this, QStringLiteral("Anuluj"));
    QDialog::reject();
}

void dlgUserHaslo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Done on each showing, since the list window reuses the same prompt after a cancel.
    txtHaslo->setFocus();
}

} // namespace connection
