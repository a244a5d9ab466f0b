#pragma once
// The classification symbol picker "Wpisz symbol klasyfikacji": the symbols of the classification
// its opener gives (StartIndksp; all of them for none), handed one at a time to the opener's
// WpiszSWKLA, which takes the row's Indksp and Symksp. Symbols are also added and corrected in the
// symbol card and deleted here (the grid's popup and the main window's record commands).
//
// How a window takes a symbol:
//     dajSWKLA *picker = dajSWKLA::open(this, cmbKlasyf->Value()); // its classification, Null for all
// and the opener, a shell::PickerParent, gets WpiszSWKLA(rst) with the chosen row; the picker hides.
#include "masterdata/MasterPicker.h"

namespace masterdata {

class dajSWKLA : public MasterPicker {
    Q_OBJECT
public:
    explicit dajSWKLA(QWidget *parent = nullptr);

    // The picker loaded (once), given the classification and shown for the opener.
    static dajSWKLA *open(QWidget *opener, const QVariant &classification);

    // The classification list takes the code (Null: every symbol), then the list is read again.
    void StartIndksp(const QVariant &parIndksp) override;
    // A row without a classification is not edited here.
    void cmdPopraw_Click() override;
    void cmdUsun_Click() override;

protected:
    QString quickFilter() const override;
    QWidget *createCard() override;
    void prepareNewCard(QWidget *newCard) override;
    void deliver(shell::PickerParent &receiver, db::Recordset &row) override;
};

} // namespace masterdata
