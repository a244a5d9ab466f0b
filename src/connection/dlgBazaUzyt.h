#pragma once
// The users dialog of the open database: its users (symbol, name, contact,
// department, active, administrator, password) on the first tab; who works
// with this program, at which level, with the own-documents flag and the
// register access, on the second.
#include "connection/UsersAdmin.h"

#include "platform/db/Database.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace connection {

class UserListBox;

class dlgBazaUzyt : public QDialog {
    Q_OBJECT
public:
    explicit dlgBazaUzyt(const db::Database &database, QWidget *parent = nullptr);

    QTabWidget *tabs = nullptr;
    QPushButton *cmdZamknij = nullptr;

    // Database users.
    UserListBox *lstUzytBazy = nullptr;
    QLineEdit *txtIndoso = nullptr;
    QCheckBox *cbAktywny = nullptr;
    QLineEdit *txtImie = nullptr;
    QLineEdit *txtNazwisko = nullptr;
    QLabel *labIndkom = nullptr;
    QComboBox *cmbIndkom = nullptr;
    QCheckBox *cbAdmin = nullptr;
    QPushButton *cmdHaslo = nullptr;
    QLineEdit *txtTelefon = nullptr;
    QLineEdit *txtEmail = nullptr;
    QPushButton *cmdNowy = nullptr;
    QPushButton *cmdUsun = nullptr;
    QPushButton *cmdDodaj = nullptr;

    // Users of this program.
    UserListBox *lstUzytBazy2 = nullptr;
    QPushButton *cmdWpiszUrz = nullptr;
    QPushButton *cmdUsunUrz = nullptr;
    UserListBox *lstUzytProg = nullptr;
    QComboBox *cmbUpraw = nullptr;
    QCheckBox *cbWlasne = nullptr;
    QPushButton *cmdRejestry = nullptr;

    void OdczytUzytBazy();
    void cmdNowy_Click();
    bool DodajUzytBazy();
    void UsunUzytBazy();
    void cmdHaslo_Click();
    void OdczytUzytProg();
    void WpiszUzytProg();
    void UsunUzytProg();
    void cmdRejestry_Click();
    // The level combo changed by the user: stored at once.
    void ZapiszUpraw();

    // "OK" and the close box: asks about unsaved changes first.
    void cmdZamknij_Click();

    // Esc and the close box: as "OK".
    void reject() override;

private:
    QWidget *buildDatabaseTab();
    QWidget *buildProgramTab();
    void connectChanges();
    void fillDatabaseUsers();
    void fillProgramTab();
    void fillDepartments();
    void markChanged();
    bool newUserMode() const;
    UserForm form() const;
    void UstawWlasne();
    void storeOwnDocuments(bool ticked);
    bool selectedProgramUserIsAdmin() const;
    bool mayClose();
    void report(const QString &operation);
    QString selectedProgramUser() const;

    db::Database database_;
    bool loading_ = false;
    bool hasDepartment_ = true;
};

} // namespace connection
