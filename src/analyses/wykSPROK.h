#pragma once
// "Zestawienia roczne": one year's sales and purchases month by month, in a grid above and a chart
// below, chosen by kind, grouping, year and the value the chart shows.
#include "analyses/YearlySummary.h"
#include "platform/db/Database.h"
#include "shell/WindowProtocol.h"

#include <QImage>
#include <QWidget>

class QPushButton;
class QSplitter;

namespace controls {
class FlexGrid;
class OrvCombo;
}
namespace shell {
class BandBar;
}

namespace analyses {

class ActivationWatch;
class SummaryChart;

class wykSPROK : public QWidget, public shell::RegisterWindow {
    Q_OBJECT
public:
    static const QString kCaption;

    explicit wykSPROK(QWidget *parent = nullptr);
    ~wykSPROK() override;

    // The loading steps on the database: band widths, grid columns, the four lists, the first
    // computation.
    void open(const db::Database &database);

    QString RegSection() const override { return kCaption; }
    // The kind's and the grouping's texts, as the last computation set them.
    QString FiltrOpis() const override { return m_filtrOpis; }
    void KarRefresh(bool UseFilter, const QString &Query = {}, const QString &QueryHaving = {},
                    const QString &opisFiltr = {}, const QString &nazwaFiltr = {}) override;
    void BaseChange() override;
    void RejestrChange() override;

    // Selects the data cells, the caption row and the first column left out.
    void GridZaznaczAll();
    // Every grid row, the caption row first, on the clipboard as text (see gridCopyText).
    void GridKopiujAll();
    // "Tytuł": no title, or the description as the title.
    void UstawTytul();
    // "Opisy osi": "miesiące" and "zł" on the axes, or none.
    void UstawTytulOsi();
    // "Legenda": the legend shown or hidden.
    void LegendaPrzelacz();
    // "Kopiuj do schowka": the chart as a picture on the clipboard.
    void WykresKopiuj();
    // The chart as the printout of the window shows it; the user's clipboard is left as it is.
    Q_INVOKABLE QImage chartPicture() const;
    // The chart menu's check marks as the chart stands: "Tytuł", "Opisy osi", "Legenda".
    void chartMenuMarks();

    YearlyChoice choice() const;
    // The printout's filter text: "Rok: " and the year box's text.
    QString printFilterText() const;
    controls::FlexGrid &summaryGrid() const { return *gridSPROK; }
    SummaryChart &chartView() const { return *MSChart; }

    shell::BandBar *coolSPROK = nullptr;
    controls::OrvCombo *cmbRodzaj = nullptr;
    controls::OrvCombo *cmbGrupa = nullptr;
    controls::OrvCombo *cmbRok = nullptr;
    controls::OrvCombo *cmbWykres = nullptr;
    QPushButton *cmdWybierz = nullptr;
    QPushButton *cmdZamknij = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildBands();
    void buildColumns();
    void kindChanged();
    void groupingChanged();
    void chartValueChanged();
    // Computes the choice and shows the result; errors go to the caller.
    void compute();
    void showResult(const YearlyResult &result);
    // Hides the series the chart box leaves out: "1" to "3" show one of the three.
    void applyChartValue();
    void showChartMenu(const QPoint &position);
    void showGridMenu(const QPoint &position);
    static void followActivation(bool active);

    QSplitter *CoolOkno = nullptr;
    controls::FlexGrid *gridSPROK = nullptr;
    SummaryChart *MSChart = nullptr;
    db::Database m_database;
    QString m_filtrOpis;
    ActivationWatch *m_activation = nullptr;
};

// The clipboard text of a flexible grid: one line per row from the caption row down, each a TAB and
// the cell's text for every column from the second to the last, ended by CR LF.
QString gridCopyText(const controls::FlexGrid &grid);

} // namespace analyses
