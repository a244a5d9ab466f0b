#pragma once
// How the sales editor lays itself out: the nineteen columns of its two line grids, the price and
// value columns a register shows, and the controls each document kind shows. Plain tables and
// rules; the editor only applies them to its widgets.
#include <QRect>
#include <QString>

#include <array>

namespace controls {
class FlexGrid;
}

namespace sales {

// The captions of the line grids' columns; a column is always found by its caption.
namespace kol {
inline const QString Lp = QStringLiteral("L.p.");
inline const QString Indpro = QStringLiteral("Indpro");
inline const QString Symbol = QStringLiteral("Symbol");
inline const QString Nazwa = QStringLiteral("Nazwa towaru, usługi");
inline const QString Ilosc = QStringLiteral("Ilość");
inline const QString Jm = QStringLiteral("J.m.");
inline const QString CenaNetto = QStringLiteral("Cena netto");
inline const QString CenaBrutto = QStringLiteral("Cena brutto");
inline const QString CenaEuro = QStringLiteral("Cena euro");
inline const QString StVat = QStringLiteral("St.VAT");
inline const QString WartNetto = QStringLiteral("Wartość netto");
inline const QString KwotaVat = QStringLiteral("Kwota VAT");
inline const QString WartBrutto = QStringLiteral("Wartość brutto");
inline const QString Klasyfikacja = QStringLiteral("Klasyfikacja");
inline const QString NrStat = QStringLiteral("Nr statystyczny");
inline const QString Wyroznik = QStringLiteral("Wyróżnik");
inline const QString NettoWal = QStringLiteral("Netto waluta");
inline const QString VatWal = QStringLiteral("VAT waluta");
inline const QString BruttoWal = QStringLiteral("Brutto waluta");
} // namespace kol

// How sales lines show their amounts (the line dialog's boxes and so the editor's grids, the lines
// of the registers): a price to four decimals where it has them, a value to the grosz, both in
// groups of thousands as every list of the program shows money.
inline const QString kLinePriceMask = QStringLiteral("#,##0.00##");
inline const QString kLineValueMask = QStringLiteral("#,##0.00");

struct ColumnSpec {
    QString caption;
    int width;     // twips; 0 hides the column
    int alignment; // 1 left, 4 centred, 7 right
};

// The columns in their creation order.
const std::array<ColumnSpec, 19> &lineColumns();
// Creates the columns of one line grid in that order (each caption in the first empty header cell).
void UstawKolumny(controls::FlexGrid &grid);

// "BRUTTO" prices are gross, anything else net.
bool grossBasis(const QString &podstawaVAT);
// The line dialog and the totals: "POZYCJA" exactly is VAT per line, anything else VAT per rate.
bool vatPerLine(const QString &sposobVAT);

// The price and value columns of a register (widths in twips) and where "Wartość brutto" stands.
struct RegisterColumns {
    int cenaNetto;
    int cenaBrutto;
    int wartNetto;
    int kwotaVat;
    int wartBrutto;
    int bruttoPosition;
};
// By the register's basis and method; the grid layout counts only "STOPKA" as VAT on the totals.
RegisterColumns registerColumns(const QString &podstawaVAT, const QString &sposobVAT);
void applyRegisterColumns(controls::FlexGrid &grid, const RegisterColumns &columns);

// Document kinds: "KF..." corrects a document; "FWDT" and "KFWDT" carry euro prices and a rate; a
// kind containing "WDT" shows its totals in the document currency too.
bool isCorrection(const QString &kind);
bool isEuroKind(const QString &kind);
bool hasCurrencyTotals(const QString &kind);
// The kind a correction corrects: the code without its first letter ("KFVAT" gives "FVAT").
QString correctedKind(const QString &kind);
// The register's invoice kind: the first of its kinds (";"-separated) that is neither a correction
// nor a pro forma ("FPRO"); empty when it has none.
QString invoiceKind(const QString &registerKinds);

// What the editor shows for a kind.
struct KindLayout {
    QString firstTab;    // caption of tab 0
    bool correction;     // tab 1 and the corrected-document fields shown, "Na podstawie" hidden
    bool euro;           // the rate shown always and "Cena euro" 1000 twips wide (else 0)
    bool currencyTotals; // the row of totals in the document currency and "PLN"
    int heightTwips;     // the window's height
};
KindLayout kindLayout(const QString &kind);

inline constexpr int kEditorHeight = 6405;
inline constexpr int kEditorHeightWithCurrency = 6840;
inline constexpr int kEuroColumnWidth = 1000;

// The home currency: "PLN" exactly, or a code that reads "ZŁ" in capitals.
bool homeCurrency(const QString &code);

// Where a window of the wanted size stands on a screen's free area, with the frame the window
// manager puts round it: its size no larger than the area less the frame, the frame moved from
// where it stands (frameTopLeft) as little as lets it lie within the area. Gives the frame's top
// left corner and the window's own size.
QRect placeOnScreen(QPoint frameTopLeft, QSize wanted, QSize frame, const QRect &area);

} // namespace sales
