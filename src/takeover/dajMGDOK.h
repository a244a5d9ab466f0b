#pragma once
// The warehouse document picker "Wczytaj z dokumentu magazynowego": the documents of one
// warehouse of the warehouse program with their lines below, filtered by kind, contractor, number
// and date, handed to the sales document editor whole ("dokument") or as lines only ("pozycje").
// Until a warehouse is chosen it shows every document and every line, unfiltered.
#include "takeover/SiblingPicker.h"
#include "takeover/SiblingQueries.h"

namespace controls {
class OrvDate;
}

namespace takeover {

class dajMGDOK : public SiblingPicker {
    Q_OBJECT
public:
    explicit dajMGDOK(QWidget *parent = nullptr);

    // Made and loaded on the open database, not yet shown.
    static dajMGDOK *make();

    WarehouseFilter filter() const;

    controls::OrvDate *txtData = nullptr;

protected:
    QString quickFilter() const override;
    bool refreshAllowed() const override;
    QString startDocuments() const override;
    QString startLines() const override;
    QString kindsQuery() const override;
    QString linesQuery() override;
    Delivery deliverCurrent(shell::PickerParent &receiver, db::Database &database, const QString &opcja) override;
};

} // namespace takeover
