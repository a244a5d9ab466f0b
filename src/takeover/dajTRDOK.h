#pragma once
// The transport order picker "Wczytaj zlecenie": the orders of one register of the transport
// program with their loading and unloading places below, filtered by kind, contractor, number and
// status, handed to the sales document editor whole ("dokument") or as lines only ("pozycje").
// Only orders whose contractor, payment form, term and status exist are listed.
#include "takeover/SiblingPicker.h"
#include "takeover/SiblingQueries.h"

namespace takeover {

class dajTRDOK : public SiblingPicker {
    Q_OBJECT
public:
    explicit dajTRDOK(QWidget *parent = nullptr);

    // Made and loaded on the open database, not yet shown.
    static dajTRDOK *make();

    TransportFilter filter() const;

    controls::OrvCombo *cmbStatus = nullptr;

protected:
    QString quickFilter() const override;
    void openOwnBoxes(const db::Database &database) override;
    bool refreshAllowed() const override { return true; }
    QString startLines() const override;
    QString kindsQuery() const override;
    QString linesQuery() override;
    Delivery deliverCurrent(shell::PickerParent &receiver, db::Database &database, const QString &opcja) override;
};

} // namespace takeover
