#pragma once
// The sales document picker "Wczytaj z dokumentu sprzedaży": the saved documents of one sales
// register with their lines below, filtered by kind, contractor, number and issue date, handed to
// the editor that opened it whole ("dokument") or as lines only ("pozycje"). The editor decides
// what it takes; the picker hides after a take-over and keeps its filters and row for the next one.
#include "takeover/DocumentPicker.h"
#include "takeover/DocumentPickerBase.h"

namespace controls {
class OrvDate;
}

namespace takeover {

class dajFADOK : public DocumentPickerBase {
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

    void KolumnyVAT();
    void RodzajeOdswiez();
    void PozRefresh() override;
    PickerFilter filter() const;

    controls::OrvDate *txtDatawyst = nullptr;
    controls::DataControl *dataFAPOZ = nullptr;
    controls::DataGrid *gridFAPOZ = nullptr;

protected:
    QString quickFilter() const override;
    Delivery deliverDocument(shell::PickerParent &receiver, db::Database &database, const QVariant &key,
                             const QString &opcja) override;
    int buttonBandTwips() const override;

private:
    void registerChanged();
    void filterChanged();
};

} // namespace takeover
