#pragma once
// The classification symbol picker "Wpisz symbol klasyfikacji": the symbols of the classification
// its opener gives (StartIndksp; all of them for none), handed one at a time to the opener's
// WpiszSWKLA, which takes the row's Indksp and Symksp. Symbols are also added and corrected in the
// symbol card and deleted here (the grid's popup and the main window's record commands).
//
// How a window takes a symbol:
//     dajSWKLA *picker = dajSWKLA::open(this, cmbKlasyf->Value()); // its classification, Null for all
// and the opener, a shell::PickerParent, gets WpiszSWKLA(rst) with the chosen row; the picker hides.
#include "framework/PickerWindowBase.h"

class QPushButton;

namespace masterdata {

class FilterBands;

class dajSWKLA : public framework::PickerWindowBase {
    Q_OBJECT
public:
    explicit dajSWKLA(QWidget *parent = nullptr);

    // The picker loaded (once), given the classification and shown for the opener.
    static dajSWKLA *open(QWidget *opener, const QVariant &classification);

    void openOn(const db::Database &database);
    void BaseChange() override;
    // The classification list takes the code (Null: every symbol), then the list is read again.
    void StartIndksp(const QVariant &parIndksp) override;
    // A row without a classification is not edited here.
    void cmdPopraw_Click() override;
    void cmdUsun_Click() override;

    FilterBands *bands() const { return m_bands; }
    QPushButton *cmdWybierz = nullptr;
    QPushButton *cmdNowy = nullptr;
    QPushButton *cmdPopraw = nullptr;
    QPushButton *cmdWpisz = nullptr;
    QPushButton *cmdZamknij = nullptr;

protected:
    QString quickFilter() const override;
    QWidget *createCard() override;
    void prepareNewCard(QWidget *newCard) override;
    bool editingAllowed() const override;
    void deliver(shell::PickerParent &receiver, db::Recordset &row) override;
    int buttonBandTwips() const override;

private:
    FilterBands *m_bands = nullptr;
};

} // namespace masterdata
