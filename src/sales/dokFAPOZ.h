#pragma once
// The line dialog "Pozycja dokumentu": one line of the document open in the sales editor, its
// product taken from the product picker, priced by the document's price level, its values kept
// computed by the register's VAT basis and method, checked and written into the editor's lines. It
// stays open for the next line until closed.
//
// Pickers it opens by name: "dajSWPRO" (KarSetRow with the line's product, then WpiszSWPRO here)
// and "dajSWKLA" (StartIndksp with the classification kind, then WpiszSWKLA here).
#include "sales/LineValues.h"
#include "sales/SalesLines.h"
#include "shell/WindowProtocol.h"

#include <QDialog>
#include <QPointer>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace controls {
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
    // A line of the editor to change, shown as it stands (no reaction of the boxes runs); "&Dodaj"
    // then writes it back to its place: the line itself while nothing was typed or chosen since, so
    // a line written back unchanged is no change of the document.
    void showLine(LineSet set, std::size_t index, const SalesLine &line);
    // Checks the line and writes it into the editor; false when a check refused it. A line shown
    // goes back to its place, a new one after the document's last line (for a correction also after
    // the last line before it).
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
    // The line the boxes hold.
    SalesLine lineOfBoxes() const;
    // The unit into its box, also one the units dictionary does not hold.
    void showUnit(const QString &unit);
    void clearLine();

    QString kind() const;
    VatRules rules() const;
    Amount rate() const;
    Amount exchangeRate() const;
    controls::OrvNumber *basisPrice() const;

    // The editor's line shown for changing: where it stands, the line, and the line as the boxes held
    // it when shown.
    struct Shown {
        LineSet set;
        std::size_t index;
        SalesLine line;
        SalesLine inBoxes;
    };
    std::optional<Shown> m_shown;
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
