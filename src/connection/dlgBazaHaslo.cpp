/*
 * Runs the password dialog in its two modes and the question for a database's password. NoweHaslo
 * picks the mode, okClicked checks the input by that mode, and the outcome is left in Zapisz and
 * txtHaslo for the caller to read once the dialog has closed. askDatabasePassword wraps the ask
 * mode: it either goes through ui::inputBox while a script answers, or builds the dialog with
 * databasePasswordDialog, runs it and turns Zapisz and the text into an optional.
 */
#include "connection/dlgBazaHaslo.h"

#include "connection/DialogParts.h"

#include "platform/controls/Placement.h"
#include "platform/controls/TextFit.h"
#include "platform/ui/Script.h"
#include "platform/ui/Ui.h"
#include "shell/mdiMenu.h"
#include "platform/controls/Named.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace connection {

namespace {

// The most characters a user can type into either field; preset text may be longer.
constexpr int kTypedLength = 14;

const QString kEmptyAsked = QStringLiteral("Wprowadź haslo dostępu do bazy lub naciśnij Anuluj.");

// Typing stops at the limit, but text a caller presets keeps its length and may still be
// shortened: a user's change is taken back only when it makes the text longer than both the limit
// and what the field held before. (A length limit of the field itself would cut preset text.)
void limitTyping(QLineEdit *edit, int limit)
{
    // Shared by both handlers and freed with their connections. It starts empty, which matches a
    // field that has no text yet.
    auto held = std::make_shared<QString>();
    // QLineEdit emits textEdited before textChanged, so the handler below still finds the previous
    // text in held. Reading edit->text() instead of the signal's argument matters after a change
    // was taken back, when the argument is the refused text.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, held] { *held = edit->text(); });
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, held, limit](const QString &text) {
        // With 14 characters held, typing one more gives 15 and is undone. A preset text of 20 may
        // shrink to 19. Pasting 8 characters after 10 gives 18, and the whole paste is undone, not
        // just its excess.
        if (text.size() <= limit || text.size() <= held->size())
            return;
        // Steps back by the number of added characters: a cursor at 15 after one refused character
        // returns to 14. It has to be computed before setText, which moves the cursor to the end.
        const int cursor = edit->cursorPosition() - int(text.size() - held->size());
        edit->setText(*held);
        edit->setCursorPosition(cursor);
    });
}

QLineEdit *passwordField(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setEchoMode(QLineEdit::Password);
    limitTyping(edit, kTypedLength);
    return edit;
}

} // namespace

dlgBazaHaslo::dlgBazaHaslo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgBazaHaslo"));
    setWindowTitle(QStringLiteral("Nowe hasło"));
    setFixedDialogFrame(this);
    setModal(true);

    txtOpis = passwordField("txtOpis", this);
    txtHaslo = passwordField("txtHaslo", this);
    labOpis = controls::namedLabel("labOpis", QStringLiteral("Wprowadź"), this);
    labHaslo = controls::namedLabel("labHaslo", QStringLiteral("Potwierdź"), this);
    labOpis->setBuddy(txtOpis);
    labHaslo->setBuddy(txtHaslo);
    cmdOK = controls::named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdAnuluj = controls::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("cmdAnuluj"));
    cmdOK->setDefault(true);

    auto *fields = new QGridLayout;
    fields->addWidget(labOpis, 0, 0);
    fields->addWidget(txtOpis, 0, 1);
    fields->addWidget(labHaslo, 1, 0);
    fields->addWidget(txtHaslo, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdAnuluj);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &dlgBazaHaslo::okClicked);
    connect(cmdAnuluj, &QPushButton::clicked, this, &dlgBazaHaslo::reject);
}

// Call it once for a dialog and before showing it: the ask mode disables the upper field and makes
// its text readable, and a later call with true does not undo that.
void dlgBazaHaslo::NoweHaslo(bool opcja_nowe)
{
    newMode_ = opcja_nowe;
    if (opcja_nowe) {
        setWindowTitle(QStringLiteral("Wprowadź hasło bazy"));
        cmdOK->setText(QStringLiteral("Zapisz"));
    } else {
        txtOpis->setEnabled(false);
        txtOpis->setEchoMode(QLineEdit::Normal);
        setWindowTitle(QStringLiteral("Podaj hasło"));
        labOpis->setText(QStringLiteral("Baza"));
        labHaslo->setText(QStringLiteral("Haslo"));
    }
    ui::hourglass(false);
}

void dlgBazaHaslo::okClicked()
{
    // Two empty fields are equal, so the new-password mode accepts an empty password; the ask mode
    // refuses one below.
    if (newMode_ && txtOpis->text() != txtHaslo->text()) {
        ui::message(this,
                    QStringLiteral("Hasła wprowadzone w polach: 'Wprowadź' i 'Potwierdź' muszą być identyczne. Popraw "
                                   "hasło i spróbuj ponownie."),
                    ui::Icon::Exclamation, QStringLiteral("Hasło"));
        txtHaslo->setFocus();
        txtHaslo->selectAll();
        return;
    }
    if (!newMode_ && txtHaslo->text().isEmpty()) {
        ui::message(this, kEmptyAsked, ui::Icon::Information, QStringLiteral("Hasło bazy"));
        return;
    }
    // Set before accept(), so that whoever reacts to the closing already finds the result.
    Zapisz = true;
    accept();
}

void dlgBazaHaslo::reject()
{
    // Clearing the field means a caller that reads txtHaslo after a cancel gets an empty text
    // instead of a half-typed password.
    txtHaslo->clear();
    Zapisz = false;
    QDialog::reject();
}

std::optional<QString> askDatabasePassword(const QString &databaseName)
{
    QWidget *owner = shell::mdiMenu::instance();
    if (ui::Script::active()) {
        for (;;) {
            const std::optional<QString> typed = ui::inputBox(owner, databaseName, QStringLiteral("Podaj hasło"));
            // A cancel and a non-empty text both end the loop; an empty text brings the hint and
            // the question again, just as okClicked keeps the dialog open.
            if (!typed || !typed->isEmpty())
                return typed;
            ui::message(owner, kEmptyAsked, ui::Icon::Information, QStringLiteral("Hasło bazy"));
        }
    }
    // The dialog also has owner as its Qt parent. The unique_ptr deletes it first, at the end of
    // this function, which takes it off the parent's list of children.
    const std::unique_ptr<dlgBazaHaslo> dialog = databasePasswordDialog(databaseName, owner);
    dialog->exec();
    if (!dialog->Zapisz)
        return std::nullopt;
    return dialog->txtHaslo->text();
}

std::unique_ptr<dlgBazaHaslo> databasePasswordDialog(const QString &databaseName, QWidget *owner)
{
    auto dialog = std::make_unique<dlgBazaHaslo>(owner);
    dialog->NoweHaslo(false);
    dialog->txtOpis->setText(databaseName);
    // The order counts: the name must be set before the field is widened to it, and the layout
    // must run on the widened field before the window can be centred by its final size.
    controls::widenToText(dialog->txtOpis);
    // The window's size is fixed by its layout: known once the layout has run.
    dialog->layout()->activate();
    controls::centreOver(dialog.get(), owner);
    return dialog;
}

} // namespace connection
