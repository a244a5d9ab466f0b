#pragma once
// The classification symbols' register "Symbole klasyfikacji statystycznych": every symbol of
// every classification with the quick filters and the saved filters, the symbol card for a new or
// the current symbol, and deleting (nothing refers to a symbol row).
#include "framework/RegisterWindowBase.h"

class QPushButton;

namespace masterdata {

class FilterBands;

class karSWKLA : public framework::RegisterWindowBase {
    Q_OBJECT
public:
    explicit karSWKLA(QWidget *parent = nullptr);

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
