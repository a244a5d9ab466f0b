#pragma once
// The sales document editor "Dokument sprzedaży": one document of the current sales register,
// laid out by the register (columns, currency, number, start values) and by the document kind
// (plain, a correction with its lines before the correction, intra-community supply with euro
// prices and totals in the document currency), its lines kept as values (SalesLines.h) that two
// grids show, written through the line dialog, and its totals recomputed after every change of the
// lines.
//
// The state below is what the header, buyer, save and register windows read and write; the line
// grids' columns are found by their captions (SalesLayout.h).
#include "platform/numbers/Currency.h"
#include "registers/AttachmentMenu.h"
#include "sales/DocumentLookups.h"
#include "sales/SalesDocument.h"
#include "sales/SalesLines.h"
#include "shell/WindowProtocol.h"

#include <QDate>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QAction;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace controls {
class FlexGrid;
class OrvCombo;
class OrvDate;
class OrvNumber;
}

namespace takeover {
struct StoredHeader;
}

namespace sales {

class dokFAPOZ;
class VatRates;
struct DueDate;
struct SaveResult;

class dokFADOK : public QWidget,
                 public shell::RegisterWindow,
                 public shell::PickerParent,
                 public registers::AttachmentHolder {
    Q_OBJECT
public:
    explicit dokFADOK(QWidget *parent = nullptr);
    ~dokFADOK() override;

    // ---- Public members -------------------------------------------------------------------------
    // Proposes the number, refills the kinds of the register and lays the window out for the kind.
    void UstawNumer();
    // The six totals from both sets of lines; sumaPoprawna tells whether they could be worked out
    // whole.
    void SumujWartosc();
    void RejestrChange() override;
    void BaseChange() override;
    // Whether the payment form has no due date; par_autorozlicz whether it settles at once.
    bool OdczytBezTerminu(qint32 par_indfpl, bool &par_autorozlicz);
    // Puts the currency's rate into txtKurs when it was stored today.
    void OdczytKursu(const QVariant &waluta);
    // An empty new document keeping both dates, numbered anew.
    void NowyDokument();

    // ---- Buyer and header ------------------------------------------------------------------------
    // Takes the buyer from the recordset's current swkon row.
    void WpiszSWKON(db::Recordset &rst) override;
    // Opens the contractor picker on the current buyer.
    void cmdWpiszKon_Click();
    // Leaving the issue date: a new document's number and delivery date follow it.
    void txtDatawyst_LostFocus();
    // The due date from the issue date and the days (also the days box's Click).
    void cmbDni_Change();
    // The days from a term text typed as a date.
    void cmbTerplat_Change();
    // A term chosen from the list: "[data]" becomes the date it stands for.
    void cmbTerplat_Click(int index);
    void txtKurs_GotFocus();
    void txtKurs_Validate();
    // Prices every line of the document again at the rate in txtKurs, its euro price leading, and
    // totals the document; an open line dialog, holding a line at the old rate, is closed. A line
    // whose VAT symbol the dictionary does not hold, or whose amounts would not fit, keeps its values
    // (the second is told). False, with every line as it was, when the rates could not be read
    // (reported).
    bool PrzeliczKurs();
    // The take-over menu: items shown and enabled for the kind and the programs present.
    void UstawMenuWczytaj();
    void cmdWczytaj_Click();
    void cmdWczytMenu_Click();
    // May the editor close? Asks about a changed document with lines and saves on Yes.
    bool QueryUnload();
    // The document as it stands counts as unchanged: its lines and every box the user typed into.
    void markUnchanged();
    // Whether the lines, the picked buyer or attachments, or any box the user typed into changed.
    bool changed();

    // ---- Look-ups for lines taken over (failures reported under the caption) -----------------------
    QString NazwaProduktu(qint32 par_indpro, QString &par_symbol, QString &par_indjed, num::Currency &par_cenasp,
                          num::Currency &par_cenabr);
    void StawkaProduktu(qint32 par_indpro, QString &par_indvat, float &par_wartvat);
    float WartoscStawkiVAT(const QString &par_indvat);
    void KlasyfikacjaProduktu(qint32 par_indpro, QString &par_indksp, QString &par_symksp, QString &par_indwks);
    // Reports nothing: the save reports Nieznane and refuses, a take-over reads it as Nie.
    Korekta BylKorygowany(qint32 par_indrsp, const QString &par_inddok, const QString &par_numer, QString &par_zrodok,
                          QString &par_zronum);
    // Removes the pro forma inside the save's transaction; a failure is reported and the save goes on.
    void UsunProForme(qint32 indrsp, const QString &inddok, const QString &numer);

    // ---- Attachments ---------------------------------------------------------------------------------
    void ZrodloNowy() override;
    void ZrodloUsun() override;
    void ZrodloPlik() override;
    QTreeWidget *zrodloList() override { return lstZrodlo; }
    void ZrodloOtworz();
    void cmdSkanerDodaj_Click();
    // The right button over the list pops up the main window's attachment menu.
    void lstZrodlo_MouseDown(Qt::MouseButton button, const QPoint &at);

    // ---- A saved document taken back for changing (EditorReopen.cpp) --------------------------------
    // Fills the editor with the stored document: the header as stored, the buyer from the
    // contractor's row as it is now, the lines with their stored values and numbers, the attachments;
    // the editor then changes that document ("Popraw") and counts as unchanged. A failure is reported
    // and leaves an empty new document.
    void PoprawFADOK(db::Recordset &rstDok, db::Recordset &rstPoz);
    // Puts stored lines into the grids: "Popraw" the document's own lines, "Wpisz" another document's
    // lines as the start of this one. Values are worked out again when the lines come from a register
    // with other VAT rules (wczyt_podstawa, wczyt_sposob) than the current one.
    void WpiszFAPOZ(const QString &opcja, db::Recordset &rstPoz, const QString &wczyt_podstawa,
                    const QString &wczyt_sposob);

    // ---- Another sales document taken over (EditorTakeOver.cpp) -------------------------------------
    // "dokument": a new document from the source's buyer, header fields and lines, or for a
    // correction the source as its corrected document, locked; "pozycje": the lines only. False,
    // with the editor untouched, when the source was corrected already, does not suit the
    // correction's kind, or the user declined lines of other VAT rules.
    bool WpiszFADOK(db::Recordset &rstDok, db::Recordset &rstPoz, const QString &opcja) override;

    // ---- An order of the orders program taken over (OrderTakeOver.cpp) ------------------------------
    // "dokument": a new document for the order's buyer with its lines; "pozycje": its lines only.
    // Either way the order is remembered for the save's invoice link and named as the basis. False,
    // with the editor untouched, when the user declined an order invoiced already or lines of other
    // VAT rules. A line that could not be taken is reported; the lines before it stay.
    bool WpiszZMDOK(db::Recordset &rstDok, db::Recordset &rstPoz, const QString &opcja) override;
    // Replaces both grids' lines by the order's lines, their prices converted from the source's VAT
    // basis (wczyt_podstawa, "NETTO" net, else gross) and their values by the current register's.
    // Throws after the lines before a failing one are in and totalled.
    void WpiszZMPOZ(db::Recordset &rstPoz, const QString &wczyt_podstawa);

    // ---- A warehouse document or a transport order taken over (WarehouseTakeOver.cpp,
    // TransportTakeOver.cpp) ----------------------------------------------------------------------
    // "dokument": a new document for the source's contractor; "pozycje": the lines only. A failure
    // on the way is reported, keeps what was taken and marks the document changed.
    bool WpiszMGDOK(db::Recordset &rstDok, db::Recordset &rstPoz, const QString &opcja) override;
    // Both grids emptied and filled with the warehouse lines, in their order.
    void WpiszMGPOZ(db::Recordset &rstPoz);
    // False, with the editor untouched, when the user declines an order that names an invoice.
    bool WpiszTRDOK(db::Recordset &rstDok, db::Recordset &rstPoz, const QString &opcja) override;
    // The places and dates of a transport order as one text (empty when it has none).
    QString MiejscaZaladunku(qint32 par_indrtr, const QString &par_numer);

    // ---- Saving ------------------------------------------------------------------------------------
    // Checks and stores the document; true when it was stored (the editor then holds a new one).
    bool ZapiszDokument();
    // Saves and closes the editor when the document was stored.
    void cmdZapisz_Click();
    // The document as the controls and the state hold it now.
    SalesDocument dokument() const;

    // ---- Lines --------------------------------------------------------------------------------------
    const SalesLines &lines(LineSet set) const;
    // The lines in place of those of the set, shown with the last one current; lines put in are a
    // change of the document.
    void setLines(LineSet set, SalesLines lines);
    // A new line after the last one of the document (for a correction also after the last one
    // before it, as its pair), numbered by its row and shown current: a change of the document.
    void addLine(const SalesLine &line);
    // The line back in its place in the set; only a line that changes is a change of the document.
    void writeLine(LineSet set, std::size_t index, const SalesLine &line);
    // The set of lines the tab shown holds.
    LineSet shownSet() const;
    // The index of the set's current line; none while no line is current.
    std::optional<std::size_t> currentLine(LineSet set) const;
    controls::FlexGrid &gridOf(LineSet set) const;

    // ---- Line commands ---------------------------------------------------------------------------
    void cmdPozNowa_Click();
    void cmdPozPopraw_Click();
    void cmdPozUsun_Click();
    void gridPoz_Click();
    void gridKor_Click();
    void tabPoz_Click();
    // Shows the set's current line in the line dialog, with the dialog's buttons as the line allows.
    void WpiszPozycjeOkno(dokFAPOZ &dialog, LineSet set);
    // Removes the set's current line and numbers the lines after it again.
    void UsunWiersz(LineSet set);
    static void SynchronizujSiatki(controls::FlexGrid &target, controls::FlexGrid &source);
    // The open line dialog, or null.
    dokFAPOZ *lineDialog() const;

    // The window's height in twips as the kind wants it (6405, or 6840 with the currency totals).
    int heightTwips() const { return m_heightTwips; }

    // ---- Editor state ------------------------------------------------------------------------------
    qint32 konIndkon = 0;
    QString konNazkon;
    QString konAdrkon;
    QString konIdekon;
    quint8 konPoziom = 0;
    QDate terData;
    qint32 korIndrsp = 0;
    QString popNumer;
    num::Currency popZaplacono;
    qint32 zroIndrsp = 0;
    QString zroInddok;
    QString zroNumer;
    qint32 zamIndrzm = 0;
    QString zamNumer;
    qint32 traIndrtr = 0;
    QString traNumer;
    bool startBlok = false;
    bool zmiana = false;
    QVariant kursPoprzedni;
    QPointer<QWidget> KarParent;
    // The last totals were worked out whole (no rate code missing, every cell a number); the save
    // refuses a document whose totals are not.
    bool sumaPoprawna = true;

    // ---- Controls ------------------------------------------------------------------------------------
    controls::OrvCombo *cmbDok = nullptr;
    QLineEdit *txtNumer = nullptr;
    controls::OrvDate *txtDatawyst = nullptr;
    QLabel *labDatasprz = nullptr;
    controls::OrvDate *txtDatasprz = nullptr;
    QPlainTextEdit *txtNazkon = nullptr;
    QToolButton *cmdWpiszKon = nullptr;
    QLabel *labUprawniony = nullptr;
    QComboBox *cmbUprawniony = nullptr;
    QLabel *labWydane = nullptr;
    QLineEdit *txtWydane = nullptr;
    QLabel *labPodstawa = nullptr;
    QLineEdit *txtPodstawa = nullptr;
    QLabel *labDokKor = nullptr;
    controls::OrvCombo *cmbDokKor = nullptr;
    QLabel *labNumerKor = nullptr;
    QLineEdit *txtKorNumer = nullptr;
    QLabel *labDatawystKor = nullptr;
    controls::OrvDate *txtKorDatawyst = nullptr;
    controls::OrvCombo *cmbIndfpl = nullptr;
    QComboBox *cmbDni = nullptr;
    QComboBox *cmbTerplat = nullptr;
    controls::OrvCombo *cmbIndrch = nullptr;
    controls::OrvCombo *cmbIndsds = nullptr;
    controls::OrvCombo *cmbIndwal = nullptr;
    QLabel *labKurs = nullptr;
    controls::OrvNumber *txtKurs = nullptr;
    controls::OrvNumber *txtRazNetto = nullptr;
    controls::OrvNumber *txtRazVAT = nullptr;
    controls::OrvNumber *txtRazBrutto = nullptr;
    controls::OrvNumber *txtRazNettoWal = nullptr;
    controls::OrvNumber *txtRazVATWal = nullptr;
    controls::OrvNumber *txtRazBruttoWal = nullptr;
    QLineEdit *txtPLN = nullptr;
    QTabWidget *tabPoz = nullptr;
    controls::FlexGrid *gridPoz = nullptr;
    controls::FlexGrid *gridKor = nullptr;
    QPlainTextEdit *txtUwagi = nullptr;
    QTreeWidget *lstZrodlo = nullptr;
    QCheckBox *cbAutoKP = nullptr;
    QCheckBox *cbDrukuj = nullptr;
    QPushButton *cmdPozNowa = nullptr;
    QPushButton *cmdPozPopraw = nullptr;
    QPushButton *cmdPozUsun = nullptr;
    QPushButton *cmdWczytaj = nullptr;
    QToolButton *cmdWczytMenu = nullptr;
    QMenu *mnuDokWczytaj = nullptr;
    QAction *mnuDokFaktura = nullptr;
    QAction *mnuDokMagazyn = nullptr;
    QAction *mnuDokZamow = nullptr;
    QAction *mnuDokZlectran = nullptr;
    QPushButton *cmdZapisz = nullptr;
    QPushButton *cmdZamknij = nullptr;
    QPushButton *cmdZrodloDodaj = nullptr;
    QPushButton *cmdZrodloPodglad = nullptr;
    QPushButton *cmdSkanerDodaj = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    QWidget *headerPart();
    QWidget *linesTab(controls::FlexGrid *&grid, const char *name, const QString &description);
    QWidget *notesTab();
    QWidget *attachmentsTab();
    QWidget *totalsPart();
    void Load();
    void UstawRejestr();
    void OdczytStartRejestru();
    void UstawRodzajDokumentu(const QString &kind);
    void fillCorrectedKinds(const QString &kind);
    void cmbDok_ValueChanged();
    void cmbDok_ListRequest();
    void cmbIndwal_ValueChanged();
    void cmbIndfpl_ValueChanged();
    void refillKinds();
    void showCurrencyTotals(bool shown);
    void setHeightTwips(int twips);
    // The height the kind wants, never less than the layout needs.
    int kindHeight() const;
    // The width at which the lines grid shows each line whole up to its values.
    int linesWidth() const;
    // The window at that size as far as the screen it is on allows, frame included, and moved to lie
    // within it.
    void fitOnScreen(QSize wanted);
    // Opened, or filled with a saved document: as wide as its lines want.
    void fitToLines();
    void placeLineDialog(QWidget &dialog) const;
    void gridClick(LineSet set);
    void watchHeader();
    void OsobyKontrahenta(qint32 indkon);
    void applyDueDate(const DueDate &dueDate);
    DueDate dueDateShown() const;
    void openDocumentPicker(const QString &name);
    void insertKey(QObject *combo);
    // The rate check of "&Nowa" and "&Popraw"; false when it refused.
    bool kursPodany();
    // Save (and so Ctrl+Enter) for a user who may change the register; "&Auto KP" and "&Drukuj"
    // while their services are there.
    void ustawZapis();
    void applySaveResult(const SaveResult &result);
    // Shows the set's lines in its grid.
    void showLines(LineSet set);
    SalesLines &linesOf(LineSet set);
    // The current line of the set made the grid's current row, scrolled so the last line shows.
    void showCurrent(LineSet set, std::size_t index);
    // The VAT rates; none, reported under the routine's name, when they cannot be read.
    std::optional<VatRates> vatRatesRead(const QString &routine);
    void focusOn(Focus field);
    void takeHeader(const takeover::StoredHeader &doc);
    // A whole document taken over: the editor becomes a new document that keeps the kind and the
    // currency it had (a kind that is not there: the register's invoice kind).
    void startTakenDocument();
    // The currency the source names, where the register lets the document choose; otherwise the
    // document keeps its own.
    void takeCurrency(const QVariant &named);
    QString kind() const;
    bool corrected() const;

    SalesLines m_lines;       // gridPoz
    SalesLines m_linesBefore; // gridKor
    QGridLayout *m_totals = nullptr;
    int m_heightTwips = 0;
    bool m_opened = false;      // shown once: sized for its lines
    bool m_dueDateBusy = false; // the days and the term text set each other once per change
    QPointer<QWidget> m_dictionary;
};

inline const QString kBeforeCorrectionTab = QStringLiteral("Było przed korektą ");

} // namespace sales
