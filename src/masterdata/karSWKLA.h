#pragma once
// The classification symbols' register "Symbole klasyfikacji statystycznych": every symbol of
// every classification with the quick filters and the saved filters, the symbol card for a new or
// the current symbol, and deleting (nothing refers to a symbol row).
#include "masterdata/MasterRegister.h"

namespace masterdata {

class karSWKLA : public MasterRegister {
    Q_OBJECT
public:
    explicit karSWKLA(QWidget *parent = nullptr);

    void cmdUsun_Click() override;

protected:
    QString quickFilter() const override;
    QString quickFilterDescription() const override;
    QWidget *createCard() override;
    void prepareNewCard(QWidget *newCard) override;
};

} // namespace masterdata
