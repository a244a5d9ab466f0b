#pragma once
// The purchase document editor "Dokument zakupu": one purchase document of the current purchase
// register, new or loaded for correction. It lays itself out for the register (caption by kind,
// blocks and height by payment terms, values per VAT rate and markers), proposes the number,
// applies the register's start values, computes VAT, gross and totals as the user types, takes the
// supplier from the contractor picker, follows the dates, keeps attached files and scans, stamps
// approvals and asks before a changed document is closed.
//
// The mode is carried twice: the Tag ("Nowy" or "Popraw") decides only whether the editor closes
// after a save; the caption's mode word ("[Nowy]" or "[Poprawa]") decides the number proposal, the
// date defaults and whether the save writes a new document.
//
// Storing the document is the save's (ZapiszDokument): it runs the field checks here and hands
// over to the saver installed by the purchase registers (setSaver), which runs the transaction with
// the stored-document checks.
#include "purchases/DocumentChecks.h"
#include "purchases/EditorData.h"
#include "purchases/EditorLayout.h"
#include "purchases/RateGrid.h"
#include "registers/AttachmentMenu.h"
#include "shell/PrgStan.h"
#include "shell/WindowProtocol.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace controls {
class OrvCombo;
class OrvDate;
class OrvGrid;
class OrvNumber;
}

namespace purchases {

class dokZADOK : public QDialog,
                 public shell::RegisterWindow,
                 public shell::PickerParent,
                 public registers::AttachmentHolder {
    Q_OBJECT
public:
    // Made and loaded (Load runs) over the main window.
    explicit dokZADOK(QWidget *parent = nullptr);
    ~dokZADOK() override;

    // The one editor, made and loaded when there is none.
    static dokZADOK *load();
    // The editor when one is loaded.
    static dokZADOK *instance();

    // What storing the document does once the field checks passed: true when it was stored.
    using Saver = std::function<bool(dokZADOK &editor, const FieldChecks &checked)>;
    static void setSaver(Saver saver);

    // ---- Opening, laying out, proposing --------------------------------------------------------
    void Form_Load();
    void UstawRejestr();
    void UstawNumer();
    void NastepnyDokument();
    void PoprawZADOK(db::Recordset &rstDok);
    void WpiszZAPOZ(const QString &opcja, qint32 par_indrza, const QString &par_numer);
    // The rows of the rates grid, as the grid shows them.
    const QList<RateRow> &rates() const { return m_rates; }
    // The layout last applied.
    const EditorLayout &layout() const { return m_layout; }
    // The layout as shown: the rates grid grown to every rate, everything below it moved down.
    const EditorLayout &shownLayout() const { return m_shown; }
    // Where a designed place (twips) stands, stretched to the font (twips).
    QRect scaled(const QRect &twips) const;

    // ---- Saving and closing ---------------------------------------------------------------------
    bool ZapiszDokument();
    // The document as it stands counts as unchanged: its rates and every box the user typed into.
    void markUnchanged();
    // Whether the rates, the supplier, the department or attachments, or any box the user typed
    // into changed: closing then asks.
    bool changed();
    void cmdZapisz_Click();
    void cmdZamknij_Click();
    // The editor's values for the field checks.
    EditorValues values() const;

    // ---- The protocol of the windows --------------------------------------------------------------
    void BaseChange() override;
    void RejestrChange() override;
    void WpiszSWKON(db::Recordset &rst) override;

    // ---- Attachments ------------------------------------------------------------------------------
    QTreeWidget *zrodloList() override;
    void ZrodloNowy() override;
    void ZrodloUsun() override;
    void ZrodloPlik() override;
    void cmdSkanerDodaj_Click();
    void cmdZrodloPodglad_Click();
    // The proposed base name of the next scan.
    QString SkanNazwa() const;

    // The contractor picker, opened for this editor.
    void cmdWpiszKon_Click();
    // Leaving the registration date.
    void txtData_LostFocus();
    // The department rule, run by a department chosen and by the layout.
    void KomorkaZmiana();

    // ---- Editor state -----------------------------------------------------------------------------
    QPointer<QWidget> KarParent;
    shell::NumerSzablonRec DokNumerSzablon;
    QString DokNumerStary;
    Contractor DokKontrahent;
    QString DokAutor;
    num::Currency DokZaplacono;
    QHash<qint32, QString> KomorkiEmail;
    bool DokZmieniony = false;
    bool PozOdPoczatku = false;

    // ---- Controls ---------------------------------------------------------------------------------
    QLineEdit *txtNumer = nullptr;
    controls::OrvDate *txtData = nullptr;
    QComboBox *txtDotyczy = nullptr;
    controls::OrvCombo *cmbInddok = nullptr;
    QLineEdit *txtNumdok = nullptr;
    controls::OrvDate *txtDatawyst = nullptr;
    controls::OrvDate *txtDatasprz = nullptr;
    QPlainTextEdit *txtNazkon = nullptr;
    QToolButton *cmdWpiszKon = nullptr;
    controls::OrvCombo *cmbIndfpl = nullptr;
    QComboBox *cmbDni = nullptr;
    controls::OrvDate *txtTerplat = nullptr;
    controls::OrvGrid *gridPoz = nullptr;
    controls::OrvNumber *txtRazNetto = nullptr;
    controls::OrvNumber *txtRazVAT = nullptr;
    controls::OrvNumber *txtRazBrutto = nullptr;
    controls::OrvCombo *cmbIndwal = nullptr;
    controls::OrvCombo *cmbIndkom = nullptr;
    QTabWidget *tabUwagi = nullptr;
    QPlainTextEdit *txtUwagi = nullptr;
    QTreeWidget *lstZrodlo = nullptr;
    QPushButton *cmdZrodloDodaj = nullptr;
    QPushButton *cmdSkanerDodaj = nullptr;
    QPushButton *cmdZrodloPodglad = nullptr;
    controls::OrvCombo *cmbIndwks = nullptr;
    controls::OrvCombo *cmbIndwks2 = nullptr;
    QPushButton *cmdZamknij = nullptr;
    QPushButton *cmdZapisz = nullptr;
    QCheckBox *cbWymwyj = nullptr;
    QCheckBox *cbMail = nullptr;
    QCheckBox *cbAutoKP = nullptr;
    QCheckBox *cbKsiega = nullptr;
    QCheckBox *cbRejVAT = nullptr;
    controls::OrvCombo *cmbokoVAT = nullptr;
    QLabel *labOkoVAT = nullptr;
    QGroupBox *fraZatwierdzam = nullptr;
    QCheckBox *cbZatwMer = nullptr;
    QLabel *labZatwMer = nullptr;
    QCheckBox *cbZatwZap = nullptr;
    QLabel *labZatwzap = nullptr;

    // The label standing by a control ("labRazNetto" for "txtRazNetto").
    QLabel *labelOf(const QWidget *control) const { return m_labels.value(control); }

    // Ctrl+Enter: the gross total follows net and VAT (except in bills), then the save as by the button.
    void keyboardSave();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildTop();
    void buildPayment();
    void buildGrid();
    void buildTotals();
    void buildNotes();
    void buildMarkers();
    void buildPanel();
    void connectReactions();
    QLabel *addLabel(const QString &text, QWidget *box);

    void PolozenieDomyslne();
    void applyLayout();
    // The blocks and the right panel at their places of the layout given.
    void placeBlocks(const EditorLayout &at);
    void placePanel(const EditorLayout &at);
    // The layout shown, stretched to what the window gained over its opening size.
    EditorLayout stretched() const;
    void placeAt(QWidget *box, int left, int top, int width, int height = 315);
    // The designed places stretched so every text shows whole in this font: across by what the
    // longest caption lacks, down by what the boxes lack; all places keep their order.
    void fitToFont();
    int ratesGridLack() const;
    // The twips by which the window, its frame included, stands taller than its screen (0 when it fits).
    int beyondScreen(const EditorLayout &at) const;
    void placeField(QWidget *box, int left, int labelTop, int fieldTop, int width, int height = 315);
    void showWithLabel(QWidget *box, bool shown);
    void showCurrency();
    void OdczytStartRejestru();
    void rebuildGrid();
    void KomorkiEmailOdczyt();
    void DokumentRodzajOdczyt(const QString &code);

    // Reactions.
    void RejVATClick();
    void DatasprzChange();
    void DatawystChange();
    void IndfplChange();
    void DniChange();
    // The days follow a due date typed or chosen; a due date the days gave leaves their text as
    // typed ("014", "14 dni", or a number beyond what the dates reach, which the save names).
    void TerplatChange();
    void RazemChange();
    void gridCellChange(int row, int column);
    // A text the grid refused: told by the cell's name once the editing is over.
    void gridCellRefused(int row, int column, const QString &text);
    // The rows into the grid, one row or all; the totals from them.
    void showRate(int row);
    void showRates();
    void showRateTotals();
    void gridFocusIn();
    void ZatwClick(QCheckBox *box, QLabel *stamp);
    void insertKey(QObject *watched);
    void showAttachmentMenu(const QPoint &position);

    // Whether the caption holds a new document.
    bool newDocument() const;
    bool correction() const;
    QVariant registrationDate() const;
    void setVatMonthFromIssueDate();
    void setNumerEnabled(bool enabled);
    void clearGridAmounts();
    void loadFields(const StoredPurchase &stored);
    void loadStamp(const QString &stored, QCheckBox *box, QLabel *stamp);
    // Asks about a changed document; true when the window may close.
    bool mayClose();
    void afterClose();

    QList<RateRow> m_rates; // grid rows 1 on
    EditorLayout m_layout;
    EditorLayout m_shown;
    QHash<QWidget *, QRect> m_places; // designed places in twips
    QSize m_opening;                  // pixels, set by the first layout
    QSize m_grown;                    // what the user added to it
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    QHash<const QWidget *, QLabel *> m_labels;
    QFrame *m_line = nullptr;
    bool m_closing = false;
    bool m_loadingGrid = false;
};

} // namespace purchases
