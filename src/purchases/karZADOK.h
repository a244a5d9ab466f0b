#pragma once
// The purchase documents' register "Dokumenty zakupu": the documents of the current purchase
// register in the main window's period, narrowed by the quick filters and a saved filter, with the
// register kind's columns, the sum row and, below, the VAT lines of the current document. New and
// Edit open the purchase document editor; Delete removes a document by the register's rules; a
// double click on the payment columns opens the settlement dialog.
#include "framework/RegisterWindowBase.h"
#include "platform/controls/DataGrid.h"
#include "purchases/PurchaseLists.h"

class QLineEdit;
class QPushButton;

namespace controls {
class OrvCombo;
}

namespace purchases {

class karZADOK : public framework::RegisterWindowBase {
    Q_OBJECT
public:
    explicit karZADOK(QWidget *parent = nullptr);

    // Rights, lists, columns and rows of the database, then the one-time currency fill.
    void open(const db::Database &database);

    void cmdNowy_Click() override;
    void cmdPopraw_Click() override;
    void cmdUsun_Click() override;
    void KarSumuj(bool wsk_suma) override;
    void BaseChange() override;
    void RejestrChange() override;
    void MonthChange() override;
    void GridRefresh() override;

    // The columns and the VAT-line pane by the register, then the user's saved layout.
    void KolumnyUstaw();
    // The VAT lines of the current row.
    void PozRefresh();
    bool paneShown() const;
    // The filter as the boxes hold it.
    DocumentFilter filter() const;

    controls::OrvCombo *cmbDokum = nullptr;
    QLineEdit *txtNumdok = nullptr;
    QLineEdit *txtNazwa = nullptr;
    QLineEdit *txtDotyczy = nullptr;
    controls::OrvCombo *cmbForma = nullptr;
    controls::OrvCombo *cmbIndkom = nullptr;
    QPushButton *cmdNowy = nullptr;
    QPushButton *cmdPopraw = nullptr;
    QPushButton *cmdUsun = nullptr;
    QPushButton *cmdWybierz = nullptr;
    QPushButton *cmdZamknij = nullptr;
    controls::DataControl dataZAPOZ;
    controls::DataGrid gridZAPOZ;

protected:
    QString quickFilter() const override;
    QString quickFilterDescription() const override;
    bool editingAllowed() const override;
    void gridDoubleClicked() override;
    void activationChanged(bool active) override;

private:
    void buildBands();
    void setRights(bool registerMissingAllowsNew);
    // "&Popraw" and "&Usuń" act on the current document: enabled while there is one and the user
    // may change the register (as the rights were last read).
    void followRows();
    void bindLists(const db::Database &database);
    // The number of the current row; empty without one.
    QString currentNumber();
    // Asks the delete's questions; true when the user confirmed.
    bool confirmDelete(const QVariantMap &row);
    void AktWalutyUzupelnij();

    bool m_mayEdit = false;
};

} // namespace purchases
