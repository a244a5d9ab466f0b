#pragma once
// The products' register "Produkty": every product whose group exists, active or not, with the
// quick filters of the band bar and the saved filters, the product editor for a new or the current
// product, and deleting (the database refuses a product that document lines keep).
#include "framework/RegisterWindowBase.h"

class QPushButton;

namespace masterdata {

class FilterBands;

class karSWPRO : public framework::RegisterWindowBase {
    Q_OBJECT
public:
    explicit karSWPRO(QWidget *parent = nullptr);

    // Rights, the group list and the rows of the database.
    void open(const db::Database &database);
    void cmdUsun_Click() override;
    void BaseChange() override;

    FilterBands *bands() const { return m_bands; }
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
    FilterBands *m_bands = nullptr;
};

} // namespace masterdata
