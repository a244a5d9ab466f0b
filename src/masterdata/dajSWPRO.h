#pragma once
// The product picker "Wpisz produkt": every product whose group exists, active or not, with the
// quick filters, handed one at a time to the window that opened it (its WpiszSWPRO receives the
// whole swpro row), which may also add or correct a product in the editor it shares with the
// register. The picker keeps no width: each load takes its share of the main window.
//
// How a window takes a product:
//     dajSWPRO *picker = dajSWPRO::open(this); // loaded once, shown for this window
//     picker->KarSetRow(lineProductKey);       // optional: stand on the line's product
// and the opener, a shell::PickerParent, gets WpiszSWPRO(rst) with the chosen row; the picker hides.
#include "masterdata/MasterPicker.h"

namespace masterdata {

class dajSWPRO : public MasterPicker {
    Q_OBJECT
public:
    explicit dajSWPRO(QWidget *parent = nullptr);

    // The picker shown for the opener, made and loaded on the first call.
    static dajSWPRO *open(QWidget *opener);

protected:
    QString quickFilter() const override;
    QWidget *createCard() override;
    void prepareNewCard(QWidget *newCard) override;
    void deliver(shell::PickerParent &receiver, db::Recordset &row) override;
};

} // namespace masterdata
