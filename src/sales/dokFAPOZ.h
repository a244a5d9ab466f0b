#pragma once
// The line dialog "Pozycja dokumentu": one line of the document open in the sales editor, its
// product taken from the product picker, priced by the document's price level, its values kept
// computed by the register's VAT basis and method, checked and written into one of the editor's
// line grids. It stays open for the next line until closed.
//
// Pickers it opens by name: "dajSWPRO" (KarSetRow with the line's product, then WpiszSWPRO here)
// and "dajSWKLA" (StartIndksp with the classification kind, then WpiszSWKLA here).
#include "sales/LineValues.h"
#include "shell/WindowProtocol.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace controls {
class FlexGrid;
class OrvClick;
class OrvCombo;
class OrvNumber;
}

namespace sales {

class dokFADOK;

class dokFAPOZ : public QDialog, public shell::RegisterWindow, public shell::PickerParent {
    Q_OBJECT
public:
    // Loads the dialog for the editor that opens it (its kind and register decide the layout).
    explicit dokFAPOZ(dokFADOK *editor);
    ~dokFAPOZ() override;

    void cmdNowa_Click();
    // Checks the line and writes it into the editor; false when a check refused it. A changed line
    // goes back into the grid of the tab shown, a new one into gridPoz (and for a correction also
    // into gridKor).
    bool WpiszPozycje();
    void WpiszSWPRO(db::Recordset &rst) override;
    void RejestrChange() override;
    void ObliczWartosc();
    void OdczytCen(qint32 parIndpro);
    void UstawPoziom();
    void WpiszSWKLA(db::Recordset &rst) override;
    void BaseChange() override;

    QPointer<dokFADOK> DokParent;
    qint32 pozIndpro = 0;
    quint8 parPozCen = 0;
    float parKurs = 0;
    QString parWaluta;

    QLineEdit *txtPozycja = nullptr;
    QLineEdit *txtSymbol = nullptr;
    controls::OrvCombo *cmbIndwks = nullptr;
    QPlainTextEdit *txtNazPro = nullptr;
    QToolButton *cmdWpiszPro = nullptr;
    controls::OrvNumber *txtIlosc = nullptr;
    controls::OrvCombo *cmbIndjed = nullptr;
    QLabel *labCena = nullptr;
    controls::OrvNumber *txtCenanet = nullptr;
    controls::OrvNumber *txtCenabr = nullptr;
    QLabel *labStawka = nullptr;
    controls::OrvCombo *cmbindvat = nullptr;
    controls::OrvNumber *txtCenawal = nullptr;
    controls::OrvCombo *cmbPoziom = nullptr;
    controls::OrvNumber *txtWartNetto = nullptr;
    controls::OrvNumber *txtWartVAT = nullptr;
    controls::OrvNumber *txtWartBrutto = nullptr;
    controls::OrvCombo *cmbIndksp = nullptr;
    controls::OrvClick *txtSymksp = nullptr;
    controls::OrvNumber *txtWartNettoWal = nullptr;
    controls::OrvNumber *txtWartVATWal = nullptr;
    controls::OrvNumber *txtWartBruttoWal = nullptr;
    QPushButton *cmdZamknij = nullptr;
    QPushButton *cmdNowa = nullptr;
    QPushButton *cmdDodaj = nullptr;

protected:
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void load();
    void UstawPodstawe();
    void cmdWpiszPro_Click();
    void txtSymksp_ButtonClick();
    void CenaPoziomu(const QVariant &level);
    void cmbPoziom_ValueChanged();
    void txtCenanet_ValueChanged();
    void txtCenabr_ValueChanged();
    void txtCenawal_ValueChanged();
    void selectZeroRate();
    // The first check the line fails, told to the user with its focus; false when one fails.
    bool checkLine();
    void WypelnijWiersz(controls::FlexGrid &grid, qint32 wiersz);
    void clearLine();

    QString kind() const;
    VatRules rules() const;
    Amount rate() const;
    Amount exchangeRate() const;
    controls::OrvNumber *basisPrice() const;

    ProductPrices m_prices; // pozCenanet, pozCenabr, pozCenanet1..3
    bool m_quiet = false;   // while the dialog clears itself, its boxes' reactions wait
    QPointer<QWidget> m_dictionary;
};

// A line whose values would not fit their boxes.
inline const QString kLineTooLarge =
    QStringLiteral("Przekroczony został zakres maksymalnej wielkości pola. Zmniejsz wartość pola Ilość lub Cena i "
                   "spróbuj ponownie.");

// The number box's amount: empty, "#" an overflow, else the exact number its text shows.
Amount boxAmount(const controls::OrvNumber &box);
void showAmount(controls::OrvNumber &box, const Amount &amount);

} // namespace sales
