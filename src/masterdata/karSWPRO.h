#pragma once
// The products' register "Produkty": every product whose group exists, active or not, with the
// quick filters of the band bar and the saved filters, the product editor for a new or the current
// product, and deleting (the database refuses a product that document lines keep).
#include "masterdata/MasterRegister.h"

namespace masterdata {

class karSWPRO : public MasterRegister {
    Q_OBJECT
public:
    explicit karSWPRO(QWidget *parent = nullptr);

    void cmdUsun_Click() override;

protected:
    QString quickFilter() const override;
    QString quickFilterDescription() const override;
    QWidget *createCard() override;
    void prepareNewCard(QWidget *newCard) override;
};

} // namespace masterdata
