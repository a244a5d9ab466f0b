#pragma once
// The one small dialog that takes a password from the user. New-password mode: the password typed
// twice (a database password, a user's own or one the administrator sets). Ask mode: the password of
// a database file the engine refused to open; the upper field shows the database's name.
//
// Callers preset the fields or the caption, show the dialog modally, and after it is hidden read
// Zapisz and txtHaslo's text.
#include <QDialog>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace connection {

class dlgBazaHaslo : public QDialog {
    Q_OBJECT
public:
    explicit dlgBazaHaslo(QWidget *parent = nullptr);

    // true: new-password mode, false: ask mode (the mode until this is called).
    void NoweHaslo(bool opcja_nowe);
    // Closed with "OK" (or "Zapisz").
    bool Zapisz = false;

    QLineEdit *txtOpis = nullptr;
    QLineEdit *txtHaslo = nullptr;
    QLabel *labOpis = nullptr;
    QLabel *labHaslo = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnuluj = nullptr;

    void reject() override; // Esc and the close box cancel as "Anuluj" does

private:
    void okClicked();

    bool newMode_ = false;
};

// Asks for the password of a database whose opening was refused for a wrong password, owned by
// the main window; databaseName is shown in the upper field. nullopt when cancelled; the answer is
// never empty. While a ui::Script answers for the user, the question goes out as an input box
// through the ui layer (prompt: the database name, title "Podaj hasło").
std::optional<QString> askDatabasePassword(const QString &databaseName);

// The ask-mode dialog of that question, not shown yet: the database's name shown whole, the dialog
// centred over the owner's window (the screen without one).
std::unique_ptr<dlgBazaHaslo> databasePasswordDialog(const QString &databaseName, QWidget *owner);

} // namespace connection
