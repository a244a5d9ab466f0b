#pragma once
// The program state of the open database: the current sales and purchase registers, the period of
// the main window, the month format and which programs of the suite share the database. Loaded after
// every connection and on every change of the register and period boxes; read everywhere.
//
// The registers subsystem owns these rules; what is here is what the main window needs of them:
// the boxes filled and selected, the register rows copied, the period parsed.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace shell {

// The cash register a document register writes its cash documents into.
struct RegisterCashLink {
    qint32 KasaIndrka = 0; // 0: none
    qint32 KasaKPIndopk = 0;
    qint32 KasaKWIndopk = 0;
    bool KasaAutoMod = false;
    QString KasaWaluta;
};

struct SalesRegister : RegisterCashLink {
    qint32 Indrsp = 0; // 0: no current sales register
    QString nazwa;
    QString Indwal;
    QString Dokumenty;
    QString Oznaczenie;
    QString PodstawaVAT;
    QString SposobVAT;
    bool MiesiacVAT = false;
    bool NumEdycja = false;
    bool NumAuto = false;
    bool NumMiesieczna = false;
};

struct PurchaseRegister : RegisterCashLink {
    qint32 Indrza = 0; // 0: no current purchase register
    QString nazwa;
    QString rodzaj;
    bool Roboczy = false;
    bool NumEdycja = false;
    bool NumAuto = false;
    QString Dokumenty;
    bool StawkiVAT = false;
    bool termin = false;
    bool wyroznik = false;
    bool wyroznik2 = false;
    QString Indwal;
    bool WalutaDowolna = false;
    bool Zatwierdzanie = false;
};

// The numbering settings of one register (the register row's columns of the same names).
struct NumerSzablonRec {
    bool NumAuto = false;
    bool NumEdycja = false;
    bool NumMiesieczna = false;
    QString NumSzablon;
};

struct ProgramState {
    SalesRegister SpRejestr;
    PurchaseRegister ZakRejestr;
    QString MiesiacFormat;
    qint16 OkresMiesiac = 0; // 0 and 0: all periods
    qint16 OkresRok = 0;
    bool TransportObecny = false;
    bool ZamowieniaObecne = false;
    bool KasaObecna = false;
    bool BankObecny = false;
    bool MagazynObecny = false;
    bool KsiegaWidoczna = false;
    QString VjOznacz;
    // The numbering of the current sales and purchase register, read with the register.
    NumerSzablonRec SpNumerSzablon;
    NumerSzablonRec ZakNumerSzablon;
};

// The one record of the run. Global on purpose: it is the program's state the main window's boxes
// show (the current registers and period) and what the open database holds of the suite, and every
// window starts from it. Only the loaders below write it, after a connect and on a change of a box
// (a test sets what it needs). Windows and commands read it when they start an action; a procedure
// they call takes what it needs of it as arguments where it can, so that it runs and is tested
// without it.
ProgramState &PrgStan();

// The lists of the main window's boxes.
inline constexpr char SalesRegistersSql[] = "SELECT indrsp, nazwa FROM swrsp ORDER BY nazwa";
inline constexpr char PurchaseRegistersSql[] = "SELECT indrza, nazwa FROM swrza ORDER BY nazwa";
inline constexpr char PeriodsSql[] =
    "SELECT miesiac & '.' & rok, Right('0' & miesiac & '.' & rok,7) FROM dboko ORDER BY rok DESC, miesiac DESC";

// Full load after a database was opened: the boxes filled and the remembered registers and period
// chosen in them, the registers and the period read, the presence flags, "VJOZNACZ" and the month
// format. Every step that fails is skipped.
void ParametryProgramuOdczyt();
// Fills both register boxes with the registers the current user may see and chooses the remembered
// ones ("Rejestr sprzedazy", "Rejestr zakupow" of the parameter cache).
void RejestryComboOdczyt();
// Reads both current registers from the boxes.
void RejestryOdczyt();
void OdczytSpRejestr();
void OdczytZakRejestr();
// The period box's "month.year" into OkresMiesiac and OkresRok (0 and 0 when empty).
void OkresOdczyt();
// The period box filled again after the periods changed, its chosen period kept while it exists;
// when it is gone the box chooses none and follows as if the user had chosen so. A failure is
// reported and leaves the box as it was.
void OkresComboOdswiez();
// Splits a period text "month.year" (5.2024). Null gives 0 and 0; a text without a dot after its
// first character, or a part that is no number in range, leaves that output as it was.
void OkresSplit(const QVariant &period, quint8 &month, qint16 &year);
// The register box changes: reload the register and tell the windows that show it.
void SpRejestrZmiana();
void ZakRejestrZmiana();

// A list query with the registers excluded by a comma-ended list of keys left out. Keys that are no
// whole numbers are dropped, so the list can never change what the statement does.
QString excludeRegisters(const QString &sql, const QString &keyField, const QString &excluded);
// The month-and-year display format derived from a short date format ("dd.MM.yyyy" gives "MM.yyyy");
// "MM.yyyy" when it yields no date format.
QString FormatMiesiaca(const QString &shortDateFormat);
QString FormatMiesiaca();

} // namespace shell
