#pragma once
// "Bilans sprzedaż - zakupy": the sales and purchase totals of a range of months with their
// breakdown by the chosen grouping and, for the kinds "B" and "V", the balance of the two. One
// query feeds the read-only grid; the window offers no filter, no sums and no editing.
#include "analyses/Balance.h"
#include "platform/controls/DataGrid.h"
#include "shell/WindowProtocol.h"

#include <QWidget>

class QPushButton;

namespace controls {
class OrvCombo;
}
namespace shell {
class BandBar;
}

namespace analyses {

class ActivationWatch;

class karSPBIL : public QWidget, public shell::RegisterWindow {
    Q_OBJECT
public:
    // The caption from the first built balance on, and the name its settings are kept under.
    static const QString kCaption;

    explicit karSPBIL(QWidget *parent = nullptr);
    ~karSPBIL() override;

    // The opening steps on the database: widths, sort text, lists, month range, the first balance.
    void open(const db::Database &database);

    QString RegSection() const override { return kCaption; }
    // "Za okres: " and the two months' texts; empty after a refresh that built nothing.
    QString FiltrOpis() const override { return m_filtrOpis; }
    controls::DataGrid *grid() override { return &gridSPBIL; }
    controls::DataControl *DataSource() override { return &dataSPBIL; }
    void KarSaveParam(const QString &opcja) override;
    void KarRefresh(bool UseFilter, const QString &Query = {}, const QString &QueryHaving = {},
                    const QString &opisFiltr = {}, const QString &nazwaFiltr = {}) override;
    void BaseChange() override;
    void MonthChange() override;
    void GridRefresh() override;

    // The boxes as the query reads them.
    BalanceChoice choice() const;
    // What the printout heads its rows with: "Rodzaj: " kind " wg: " grouping.
    QString printHeading() const;
    const QString &sortText() const { return m_sortText; }
    // A click on the header of the column at position 1 to 7.
    void headerClicked(int position);

    shell::BandBar *coolSPBIL = nullptr;
    controls::OrvCombo *cmbRodzaj = nullptr;
    controls::OrvCombo *cmbGrupa = nullptr;
    controls::OrvCombo *cmbMiesod = nullptr;
    controls::OrvCombo *cmbMiesdo = nullptr;
    QPushButton *cmdWybierz = nullptr;
    QPushButton *cmdZamknij = nullptr;

private:
    void buildBands();
    void UstawGrupy();
    void UstawOkres();
    void ZaznaczSumy();
    // Runs the record source, keeping the user's widths and the first visible column.
    void showRows(const QString &source);
    void applyDesignedWidths();
    static void followActivation(bool active);

    controls::DataControl dataSPBIL;
    controls::DataGrid gridSPBIL;
    QString m_sortText = QStringLiteral("1");
    QString m_filtrOpis;
    ActivationWatch *m_activation = nullptr;
};

} // namespace analyses
