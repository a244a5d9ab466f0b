#pragma once
// What the master-data pickers (contractors, products, classification symbols) share on top of the
// framework's picker: the buttons of the bar's last band, the quick-filter bar itself, the opening
// that follows the user's rights, and the width the button band asks for.
#include "framework/PickerWindowBase.h"

class QPushButton;

namespace masterdata {

class FilterBands;

class MasterPicker : public framework::PickerWindowBase {
    Q_OBJECT
public:
    // Rights, the bar's list and the rows of the database, in the picker's place.
    void openOn(const db::Database &database);
    void BaseChange() override;

    FilterBands *bands() const { return m_filterBands; }
    QPushButton *cmdWybierz = nullptr;
    QPushButton *cmdNowy = nullptr;
    QPushButton *cmdPopraw = nullptr;
    QPushButton *cmdWpisz = nullptr;
    QPushButton *cmdZamknij = nullptr;

protected:
    MasterPicker(Setup setup, Picking picking, QWidget *parent);

    // The buttons in their band's order, for the bar's last band.
    QList<QPushButton *> bandButtons() const;
    // The bar the window made with bandButtons(), above the grid.
    void setFilterBands(FilterBands *bands);
    bool editingAllowed() const override;
    int buttonBandTwips() const override;

private:
    FilterBands *m_filterBands = nullptr;
};

} // namespace masterdata
