#pragma once
// What the master-data registers (contractors, products, classification symbols) share on top of
// the framework's register: the buttons of the bar's last band, the quick-filter bar itself, the
// opening that follows the user's rights, and the editing the card is allowed.
#include "framework/RegisterWindowBase.h"

class QPushButton;

namespace masterdata {

class FilterBands;

class MasterRegister : public framework::RegisterWindowBase {
    Q_OBJECT
public:
    // Rights, the bar's list and the rows of the database.
    void open(const db::Database &database);
    void BaseChange() override;

    FilterBands *bands() const { return m_filterBands; }
    QPushButton *cmdWybierz = nullptr;
    QPushButton *cmdNowy = nullptr;
    QPushButton *cmdPopraw = nullptr;
    QPushButton *cmdUsun = nullptr;
    QPushButton *cmdZamknij = nullptr;

protected:
    MasterRegister(Setup setup, QWidget *parent);

    // The buttons in their band's order, for the bar's last band.
    QList<QPushButton *> bandButtons() const;
    // The bar the window made with bandButtons(), above the grid.
    void setFilterBands(FilterBands *bands);
    bool editingAllowed() const override;

private:
    FilterBands *m_filterBands = nullptr;
};

} // namespace masterdata
