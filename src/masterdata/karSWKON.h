#pragma once
// The contractors' register "Kontrahenci": every contractor with its group, the quick filters of
// the band bar and the saved filters, the contractor editor for a new or the current contractor,
// and deleting (the database refuses a contractor that documents keep).
#include "framework/RegisterWindowBase.h"

class QPushButton;

namespace masterdata {

class ContractorBands;

class karSWKON : public framework::RegisterWindowBase {
    Q_OBJECT
public:
    explicit karSWKON(QWidget *parent = nullptr);

    // Rights, the group list and the rows of the database.
    void open(const db::Database &database);
    void cmdUsun_Click() override;
    void BaseChange() override;

    ContractorBands *bands() const { return m_bands; }
    QPushButton *cmdWybierz = nullptr;
    QPushButton *cmdNowy = nullptr;
    QPushButton *cmdPopraw = nullptr;
    QPushButton *cmdUsun = nullptr;
    QPushButton *cmdZamknij = nullptr;

protected:
    QString quickFilter() const override;
    QString quickFilterDescription() const override;
    QWidget *createCard() override;
    void prepareNewCard(QWidget *newCard) override;
    bool editingAllowed() const override;

private:
    ContractorBands *m_bands = nullptr;
};

} // namespace masterdata
