#pragma once
// The contractor picker "Wpisz kontrahenta": the active contractors with the quick filters, handed
// one at a time to the window that opened it (WpiszSWKON), which may also add or correct a
// contractor in the editor it shares with the register.
#include "masterdata/MasterPicker.h"

namespace masterdata {

class ContractorBands;

class dajSWKON : public MasterPicker {
    Q_OBJECT
public:
    explicit dajSWKON(QWidget *parent = nullptr);

    // The picker shown for the opener, made and loaded on the first call.
    static dajSWKON *open(QWidget *opener);

    // When above 0, the group filter takes that group.
    void KarSetGrupa(qint32 par_grupa);

    ContractorBands *bands() const { return m_bands; }

protected:
    QString quickFilter() const override;
    QWidget *createCard() override;
    void prepareNewCard(QWidget *newCard) override;
    void deliver(shell::PickerParent &receiver, db::Recordset &row) override;

private:
    ContractorBands *m_bands = nullptr;
};

} // namespace masterdata
