#pragma once
// The password prompt of the login: the chosen user's symbol and name, the
// password box, and "Zmień" for changing one's own password. It checks the
// typed text against the user's stored hash; until a user who may work with
// the program has been read, it refuses every password.
#include "platform/db/Database.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace connection {

class dlgUserHaslo : public QDialog {
    Q_OBJECT
public:
    explicit dlgUserHaslo(QWidget *parent = nullptr);

    void BazaHasla(const db::Database &database);
    // Puts the symbol into the symbol box; a symbol other than the shown one is read anew.
    void setSymbol(const QString &symbol);
    // The level read with the user.
    QString Poziom() const { return poziom_; }
    // "Ok" after an accepted password, "Anuluj" after a cancel, "Zmien" while a change runs.
    QString Tag() const;

    QLineEdit *txtIndoso = nullptr;
    QLineEdit *txtNazwisko = nullptr;
    QLineEdit *txtHaslo = nullptr;
    QPushButton *cmdZmien = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnuluj = nullptr;

    void cmdOK_Click();
    void cmdZmien_Click();
    void reject() override; // "Anuluj", Esc and the close box

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Odczyt();
    bool typedIsStored() const;
    void refuse(const QString &text, const QString &title = {});
    void report(const QString &event);

    db::Database database_;
    // The user's stored hash, empty for no password; nothing until a user
    // who may log in has been read.
    std::optional<QString> stored_;
    QString poziom_;
};

} // namespace connection
