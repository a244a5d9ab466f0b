#pragma once
// The sales document editor "Dokument sprzedaży": one document of the current sales register,
// laid out by the register (columns, currency, number, start values) and by the document kind
// (plain, a correction with its lines before the correction, intra-community supply with euro
// prices and totals in the document currency), its lines kept in two grids through the line
// dialog and its totals recomputed after every change of the lines.
//
// The state below is what the header, buyer, save and register windows read and write; the line
// grids' columns are found by their captions (SalesLayout.h).
#include "platform/numbers/Currency.h"
#include "sales/SalesDocument.h"
#include "shell/WindowProtocol.h"

#include <QDate>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace controls {
class FlexGrid;
class OrvCombo;
class OrvDate;
class OrvNumber;
}

namespace sales {

class dokFAPOZ;
struct SaveResult;

class dokFADOK : public QWidget, public shell::RegisterWindow {
    Q_OBJECT
public:
    explicit dokFADOK(QWidget *parent = nullptr);
    ~dokFADOK() override;

    // ---- Public members -------------------------------------------------------------------------
    // Proposes the number, refills the kinds of the register and lays the window out for the kind.
    void UstawNumer();
    // Makes the row for a line current: the line's own row when txtPoz holds its number, else a new
    // last row (the first row while the grid holds no line); wiersz is that row plus one.
    void WstawWiersz(controls::FlexGrid &grid, const QString &txtPoz, qint32 &wiersz);
    // The six totals from both grids; sumaPoprawna tells whether they could be worked out whole.
    void SumujWartosc();
    void RejestrChange() override;
    void BaseChange() override;
    // Whether the payment form has no due date; par_autorozlicz whether it settles at once.
    bool OdczytBezTerminu(qint32 par_indfpl, bool &par_autorozlicz);
    // Puts the currency's rate into txtKurs when it was stored today.
    void OdczytKursu(const QVariant &waluta);
    // An empty new document keeping both dates, numbered anew.
    void NowyDokument();

    // ---- Saving ------------------------------------------------------------------------------------
    // Checks and stores the document; true when it was stored (the editor then holds a new one).
    bool ZapiszDokument();
    // Saves and closes the editor when the document was stored.
    void cmdZapisz_Click();
    // The document as the controls and the state hold it now.
    SalesDocument dokument() const;

    // ---- Line commands ---------------------------------------------------------------------------
    void cmdPozNowa_Click();
    void cmdPozPopraw_Click();
    void cmdPozUsun_Click();
    void gridPoz_Click();
    void gridKor_Click();
    void tabPoz_Click();
    void WpiszPozycjeOkno(dokFAPOZ &dialog, controls::FlexGrid &grid);
    void UsunWiersz(controls::FlexGrid &grid);
    static void NumerujWiersze(controls::FlexGrid &grid);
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
    QPushButton *cmdZapisz = nullptr;
    QPushButton *cmdZamknij = nullptr;
    QPushButton *cmdZrodloDodaj = nullptr;
    QPushButton *cmdZrodloPodglad = nullptr;
    QPushButton *cmdSkanerDodaj = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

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
    void gridClick(controls::FlexGrid &grid);
    // The rate check of "&Nowa" and "&Popraw"; false when it refused.
    bool kursPodany();
    // Save (and so Ctrl+Enter) for a user who may change the register; "&Auto KP" and "&Drukuj"
    // while their services are there.
    void ustawZapis();
    void applySaveResult(const SaveResult &result);
    void focusOn(Focus field);
    QString kind() const;
    bool corrected() const;

    QGridLayout *m_totals = nullptr;
    int m_heightTwips = 0;
};

inline const QString kBeforeCorrectionTab = QStringLiteral("Było przed korektą ");

} // namespace sales
