#pragma once
// The sales lines register "Pozycje dokumentów sprzedaży": every line of the current sales
// register's documents with the document's kind, date and number and the buyer's symbol, seven
// quick filters, the saved filters, header sorting and the sum row. It changes nothing.
#include "framework/RegisterWindowBase.h"
#include "masterdata/QuickFilters.h"

class QLineEdit;
class QPushButton;

namespace controls {
class OrvCombo;
}

namespace sales {

class karFAPOZ : public framework::RegisterWindowBase {
    Q_OBJECT
public:
    explicit karFAPOZ(QWidget *parent = nullptr);

    // The lists, the columns by register and the rows of the database.
    void open(const db::Database &database);

    // A list of lines has no card: New, Edit and Delete do nothing here.
    void cmdNowy_Click() override {}
    void cmdPopraw_Click() override {}
    void BaseChange() override;
    void RejestrChange() override;
    void MonthChange() override;

    controls::OrvCombo *cmbDokum = nullptr;
    QLineEdit *txtNumer = nullptr;
    QLineEdit *txtNazwa = nullptr;
    QLineEdit *txtNazkon = nullptr;
    controls::OrvCombo *cmbIndjed = nullptr;
    controls::OrvCombo *cmbIndvat = nullptr;
    controls::OrvCombo *cmbIndwyr = nullptr;
    QPushButton *cmdWybierz = nullptr;
    QPushButton *cmdZamknij = nullptr;

protected:
    QString quickFilter() const override;
    QString quickFilterDescription() const override;
    bool editingAllowed() const override { return false; }
    // Activated, it brings the sales register box to the front.
    void activationChanged(bool active) override;

private:
    void KarUstawKolumny();
    QList<masterdata::QuickFilter> filters() const;
};

} // namespace sales
