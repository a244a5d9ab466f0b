#pragma once
// The register access editor: for one user, every register of this program
// with his access to it ("Podgląd", "Edycja", "Brak" or left to his level);
// "OK" stores the choices as his register lists.
#include "connection/RightsRegisters.h"

#include "platform/db/Database.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace connection {

class dlgBazaDostep : public QDialog {
    Q_OBJECT
public:
    explicit dlgBazaDostep(const db::Database &database, QWidget *parent = nullptr);

    // The program code, the user's symbol and his entry text in the program
    // users list (symbol, "(A)" for an administrator, a tab, his name).
    void Odczyt(const QString &par_indprg, const QString &par_indoso, const QString &par_nazoso);

    // The rows as shown, with the choices made.
    QList<RegisterAccess> rows() const;
    // Chooses for the row of that table and key ("e", "p", "x" or empty).
    void setChoice(const QString &table, qint32 key, const QString &choice);

    QLabel *labUser = nullptr;
    QLineEdit *txtUser = nullptr;
    QTableWidget *parDostep = nullptr;
    QPushButton *cmbOk = nullptr;
    QPushButton *cbAnuluj = nullptr;

    void cmbOk_Click();

private:
    void addRow(const RegisterAccess &access);

    db::Database database_;
    QString symbol_;
    QList<RegisterAccess> rows_;
};

} // namespace connection
