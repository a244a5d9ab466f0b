#pragma once
// The sales documents register "Dokumenty sprzedaży": the current sales register's documents of
// the chosen period with four quick filters, the saved filters, header sorting, the sum row and
// the selected document's lines below; New and Edit open the document editor, Delete removes the
// register's last document. Other windows read its columns by position, so their order is fixed.
#include "framework/RegisterWindowBase.h"
#include "masterdata/QuickFilters.h"

class QLineEdit;
class QPushButton;
class QSplitter;

namespace controls {
class OrvCombo;
}

namespace sales {

class dokFADOK;

class karFADOK : public framework::RegisterWindowBase {
    Q_OBJECT
public:
    explicit karFADOK(QWidget *parent = nullptr);

    // Rights, the lists, the columns by register and the rows of the database.
    void open(const db::Database &database);

    void cmdNowy_Click() override;
    void cmdPopraw_Click() override;
    void cmdUsun_Click() override;
    void KarRefresh(bool UseFilter, const QString &Query = {}, const QString &QueryHaving = {},
                    const QString &opisFiltr = {}, const QString &nazwaFiltr = {}) override;
    using RegisterWindowBase::KarRefreshRow;
    void BaseChange() override;
    void RejestrChange() override;
    void MonthChange() override;
    void GridRefresh() override;

    // Hands the stored document of that number in the current register, its header read, to the
    // editor with its lines.
    static void OtworzDokument(dokFADOK &editor, db::Recordset &header, const QString &numer);
    // The current row's value of a field of the documents query; Null without a current row.
    QVariant currentValue(const QString &field);

    controls::OrvCombo *cmbDokum = nullptr;
    QLineEdit *txtNumer = nullptr;
    QLineEdit *txtNazwa = nullptr;
    controls::OrvCombo *cmbForma = nullptr;
    QPushButton *cmdWybierz = nullptr;
    QPushButton *cmdNowy = nullptr;
    QPushButton *cmdPopraw = nullptr;
    QPushButton *cmdUsun = nullptr;
    QPushButton *cmdZamknij = nullptr;
    controls::DataControl *dataFAPOZ = nullptr;
    controls::DataGrid *gridFAPOZ = nullptr;

protected:
    QString quickFilter() const override;
    QString quickFilterDescription() const override;
    bool editingAllowed() const override;
    void gridDoubleClicked() override;
    bool gridKey(QKeyEvent *event) override;
    // Activated, it brings the sales register box to the front.
    void activationChanged(bool active) override;

private:
    void applyRights(bool offerRegister);
    // "&Popraw" and "&Usuń" act on the current document: enabled while there is one and the user
    // may change the register (as the rights were last read).
    void followRows();
    void KarUstawKolumny();
    void PozRefresh();
    void showLineColumns();
    void fillLists(const db::Database &database);
    QList<masterdata::QuickFilter> filters() const;

    QSplitter *m_panes = nullptr;
    QList<bool> m_lineShown;
    bool m_refreshing = false;
    bool m_mayEdit = false;
};

} // namespace sales
