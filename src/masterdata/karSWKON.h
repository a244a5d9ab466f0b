#pragma once
// The contractors' register "Kontrahenci": every contractor with its group, the quick filters of
// the band bar and the saved filters, the contractor editor for a new or the current contractor,
// and deleting (the database refuses a contractor that documents keep).
#include "masterdata/MasterRegister.h"

namespace masterdata {

class ContractorBands;

class karSWKON : public MasterRegister {
    Q_OBJECT
public:
    explicit karSWKON(QWidget *parent = nullptr);

    void cmdUsun_Click() override;

    ContractorBands *bands() const { return m_bands; }

protected:
    QString quickFilter() const override;
    QString quickFilterDescription() const override;
    QWidget *createCard() override;
    void prepareNewCard(QWidget *newCard) override;

private:
    ContractorBands *m_bands = nullptr;
};

} // namespace masterdata
