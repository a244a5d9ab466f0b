#pragma once
// The login window: the users who may work with this program in the database,
// and the password prompt for the one chosen.
#include "platform/db/Database.h"

#include <QDialog>

class QPushButton;

namespace connection {

class UserListBox;
class dlgUserHaslo;

class dlgUserLista : public QDialog {
    Q_OBJECT
public:
    explicit dlgUserLista(QWidget *parent = nullptr);
    ~dlgUserLista() override;

    // The database to log into; the caption names its file.
    void BazaListy(const db::Database &database);
    // Before showing: the user to choose. After a login: the user who logged in.
    QString Indoso() const { return indoso_; }
    void setIndoso(const QString &symbol) { indoso_ = symbol; }
    // After a login: his surname and first name, and his level.
    QString NazwiskoImie() const { return nazwiskoImie_; }
    QString Poziom() const { return poziom_; }
    // "Ok" after a login, "Anuluj" after a cancel.
    QString Tag() const;

    UserListBox *lstUzyt = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdAnuluj = nullptr;
    // The password prompt, once "OK" has loaded it (it stays loaded after a cancel).
    dlgUserHaslo *prompt() const { return prompt_; }

    // Fills the list anew and chooses the remembered user.
    void Wypelnij();
    void cmdOk_Click();
    void reject() override; // "Anuluj", Esc and the close box

protected:
    void showEvent(QShowEvent *event) override;

private:
    void placePrompt();

    db::Database database_;
    QString indoso_;
    QString nazwiskoImie_;
    QString poziom_;
    dlgUserHaslo *prompt_ = nullptr;
};

} // namespace connection
