#pragma once
// The order picker "Wczytaj zamówienie": the orders of the orders program sharing the database,
// with their lines below, filtered by register, kind, contractor, number and status, handed to the
// editor that opened it whole ("dokument") or as lines only ("pozycje"). With no register chosen
// it lists the orders of every register the register box offers. The editor decides what it takes;
// the picker hides after a take-over and when its editor closes, and keeps its filters.
#include "takeover/DocumentPickerBase.h"
#include "takeover/OrderPicker.h"
#include "takeover/PickerParts.h"

#include <QMetaObject>
#include <QPointer>

namespace takeover {

class dajZMDOK : public DocumentPickerBase {
    Q_OBJECT
public:
    explicit dajZMDOK(QWidget *parent = nullptr);

    // Made and loaded on the open database, not yet shown.
    static dajZMDOK *make();

    // Binds the boxes and grids to the database, places the window and lists the orders.
    void openOn(const db::Database &database);
    void BaseChange() override;
    void KarRefresh(bool UseFilter, const QString &Query = {}, const QString &QueryHaving = {},
                    const QString &opisFiltr = {}, const QString &nazwaFiltr = {}) override;
    void GridRefresh() override;

    void UkryjStatus() override;
    void UkryjNrFaktury() override;
    void UkryjDotyczy() override;
    // The register box offers only the registers of that kind the user may see; then the register
    // change runs.
    void UstawRodzaj(const QString &parRodzaj) override;

    // The statuses of the chosen register's kind, the value captions by its VAT basis and the
    // invoice number column by the invoicing program's presence.
    void RejestrUstaw();
    void RodzajeOdswiez();
    void PozRefresh() override;
    OrderFilter filter() const;

    controls::OrvCombo *cmbStatus = nullptr;
    controls::DataControl *dataZMPOZ = nullptr;
    controls::DataGrid *gridZMPOZ = nullptr;

protected:
    QString quickFilter() const override;
    Delivery deliverDocument(shell::PickerParent &receiver, db::Database &database, const QVariant &key,
                             const QString &opcja) override;
    int buttonBandTwips() const override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The editor is going away: the picker hides and, when the editor owned it, moves to the main
    // window so that it stays loaded for the next editor.
    void leaveEditor();
    void registerChanged();
    void kindChanged();
    void refillRegisters();
    // The lines grid's captions by the register's basis, its formats and design widths; the
    // product's key, symbol and catalogue number hidden.
    void showLineColumns();

    OrderRegisters m_offered;
    QList<PickerColumn> m_lineColumns;
    QMetaObject::Connection m_editorGone;
    QPointer<QWidget> m_watched;
};

} // namespace takeover
