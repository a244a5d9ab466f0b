#pragma once
// The report identifiers dialog ("Identyfikatory raportów"): the templates of the print dialog with
// the identifier each prints in its text object "rapIdent", kept database-wide in dbpar under the
// template's designer name. "OK" stores every row, "Anuluj" nothing.
#include "platform/db/Database.h"

#include <QDialog>

class QPushButton;

namespace controls {
class OrvList;
class OrvParam;
} // namespace controls

namespace reports {

class rapIdent : public QDialog {
    Q_OBJECT
public:
    explicit rapIdent(db::Database database, QWidget *parent = nullptr);

    // Adds a row for the template: its title and the identifier stored under its designer name
    // (a missing identifier row is inserted empty).
    void OdczytIdent(const QString &nazwa, const QString &symbol);
    // Stores each row's text under its designer name, changed or not, then closes.
    void cmdZapisz_Click();

    controls::OrvParam *gridIdent = nullptr;
    QPushButton *cmdZapisz = nullptr;
    QPushButton *cmdAnuluj = nullptr;

private:
    db::Database m_database;
};

// The print dialog's menu "Identyfikatory raportów...": the dialog filled with every entry of the
// template list (title and designer name), shown modally over `owner`.
void IdentyfikatoryPokaz(const controls::OrvList &templates, QWidget *owner);

} // namespace reports
