#pragma once
// The sales document picker "Wczytaj z dokumentu sprzedaży": the saved documents of one sales
// register with their lines below, filtered by kind, contractor, number and issue date, handed to
// the editor that opened it whole ("dokument") or as lines only ("pozycje"). The editor decides
// what it takes; the picker hides after a take-over and keeps its filters and row for the next one.
#include "framework/PickerWindowBase.h"
#include "takeover/DocumentPicker.h"

class QLineEdit;
class QPushButton;
class QSplitter;

namespace controls {
class OrvCombo;
class OrvDate;
class DataControl;
class DataGrid;
}

namespace takeover {

class dajFADOK : public framework::PickerWindowBase {
    Q_OBJECT
public:
    explicit dajFADOK(QWidget *parent = nullptr);

    // Made and loaded on the open database, not yet shown.
    static dajFADOK *make();

    // Binds the boxes and grids to the database and places the window; runs no query: the
    // register box's first value does.
    void openOn(const db::Database &database);
    void BaseChange() override;
    void KarRefresh(bool UseFilter, const QString &Query = {}, const QString &QueryHaving = {},
                    const QString &opisFiltr = {}, const QString &nazwaFiltr = {}) override;
    void GridRefresh() override;

    // Hands the current document to oknoParent: "dokument" or "pozycje".
    void WpiszDokument(const QString &opcja);
    void KolumnyVAT();
    void RodzajeOdswiez();
    void PozRefresh();
    PickerFilter filter() const;

    controls::OrvCombo *cmbRejestr = nullptr;
    controls::OrvCombo *cmbDokum = nullptr;
    QLineEdit *txtNazwa = nullptr;
    QLineEdit *txtNumer = nullptr;
    controls::OrvDate *txtDatawyst = nullptr;
    QPushButton *cmdWybierz = nullptr;
    QPushButton *cmdWpisz = nullptr;
    QPushButton *cmdZamknij = nullptr;
    controls::DataControl *dataFAPOZ = nullptr;
    controls::DataGrid *gridFAPOZ = nullptr;

protected:
    QString quickFilter() const override;
    bool handOver(const QVariant &key) override;
    int buttonBandTwips() const override;
    int narrowWidthTwips() const override;

private:
    void registerChanged();
    void filterChanged();
    QVariant currentValue(const QString &field);
    qint32 registerKey() const;

    QSplitter *m_panes = nullptr;
    QString m_opcja = QStringLiteral("dokument");
};

} // namespace takeover
