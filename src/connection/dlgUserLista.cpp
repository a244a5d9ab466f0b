/*
 * Lists the program's users and logs in the one chosen through a password prompt that it creates
 * on first need. Each showing refills the list; "OK" or activating an entry passes the database
 * and symbol to the prompt and waits for its tag. Only the tag "Ok" copies the results out and
 * closes this window; otherwise the list is filled again and stays open.
 */
#include "connection/dlgUserLista.h"
#include "connection/DialogParts.h"

#include "connection/Login.h"
#include "connection/UserListBox.h"
#include "connection/UserModal.h"
#include "connection/Users.h"
#include "connection/dlgUserHaslo.h"

#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/Twips.h"
#include "shell/WindowProtocol.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace connection {

dlgUserLista::dlgUserLista(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgUserLista"));
    setWindowTitle(QStringLiteral("Logowanie do bazy"));
    setFixedDialogFrame(this);

    lstUzyt = new UserListBox(QStringLiteral("lstUzyt"), this);
    lstUzyt->setMinimumSize(320, 200);
    cmdOk = dialogButton("cmdOk", QStringLiteral("OK"), this);
    cmdAnuluj = dialogButton("cmdAnuluj", QStringLiteral("Anuluj"), this);
    cmdOk->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdAnuluj);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstUzyt);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOk, &QPushButton::clicked, this, &dlgUserLista::cmdOk_Click);
    connect(lstUzyt, &UserListBox::entryActivated, this, &dlgUserLista::cmdOk_Click);
    connect(cmdAnuluj, &QPushButton::clicked, this, &dlgUserLista::reject);
}

dlgUserLista::~dlgUserLista() = default;

void dlgUserLista::BazaListy(const db::Database &database)
{
    // "Baza.mdb" gives the caption "Logowanie do: Baza"; the last four characters are cut whatever
    // they are.
    database_ = database;
    // The file's name without its ".mdb".
    setWindowTitle(QStringLiteral("Logowanie do: ") + QFileInfo(database.name()).fileName().chopped(4));
}

QString dlgUserLista::Tag() const
{
    return shell::windowTag(this);
}

void dlgUserLista::Wypelnij()
{
    try {
        lstUzyt->setEntries(ProgramUsers(database_));
    } catch (...) {
        shell::ErrorReport(windowTitle() + QStringLiteral(":Wypelnij"));
    }
    // Runs after a failed read too, as does switching off the hourglass.
    lstUzyt->setKey(indoso_);
    ui::hourglass(false);
}

void dlgUserLista::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Wypelnij();
}

void dlgUserLista::placePrompt()
{
    const QRect frame = frameGeometry();
    const QSize prompt = prompt_->frameGeometry().size();
    // Dividing by 1.1 puts the prompt near the bottom of this window: with a frame 400 high and a
    // prompt 200 high the offset is int(200 / 1.1) = 181, leaving 19 pixels below it.
    prompt_->move(frame.left() + shell::twipsToPixels(1000),
                  frame.top() + int((frame.height() - prompt.height()) / 1.1));
}

void dlgUserLista::cmdOk_Click()
{
    const QString symbol = lstUzyt->key();
    if (symbol.isEmpty())
        return;
    {
        ui::HourglassGuard busy;
        if (!prompt_)
            prompt_ = new dlgUserHaslo(this);
        // Order matters: the database must be set before setSymbol reads from it, and the size
        // adjusted before placePrompt measures the height.
        prompt_->BazaHasla(database_);
        prompt_->adjustSize();
        placePrompt();
        prompt_->setSymbol(symbol);
    }
    showModal(*prompt_);
    if (prompt_->Tag() != QLatin1String("Ok")) {
        Wypelnij();
        return;
    }
    shell::setWindowTag(this, QStringLiteral("Ok"));
    // The symbol was taken before the prompt opened; the remembered user changes only here, after
    // an accepted password.
    indoso_ = symbol;
    nazwiskoImie_ = prompt_->txtNazwisko->text();
    poziom_ = prompt_->Poziom();
    // Name, level and password are copied out before the prompt that holds them is deleted.
    LoginHaslo() = prompt_->txtHaslo->text();
    delete prompt_;
    // Nulled so that a further login builds a new prompt, with an empty password box and no "Ok"
    // tag left over.
    prompt_ = nullptr;
    accept();
}

void dlgUserLista::reject()
{
    shell::setWindowTag(this, QStringLiteral("Anuluj"));
    QDialog::reject();
}

} // namespace connection
