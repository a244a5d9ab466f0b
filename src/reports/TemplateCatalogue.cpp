/*
 * Holds, as static tables, the templates and parameter rows that a print request's mask offers,
 * and hands out the loaded reports. RepTemplatesLoad finds the mask, turns its row specifications
 * into parameter rows through a shared table of kinds, fills the template list and, for masks that
 * name one, passes on the addressee's key. RepObjectGet maps a template to the designer name that
 * prints it and keeps the loaded report for later calls until RepObjectsRelease. A loader has to
 * be installed with setReportLoader first; without one no report is returned.
 */
#include "reports/TemplateCatalogue.h"

#include "platform/controls/ListControls.h"
#include "platform/controls/OrvParam.h"
#include "platform/ui/Ui.h"
#include "reports/ReportParams.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"

#include <QHash>

#include <optional>
#include <stdexcept>
#include <vector>

namespace reports {

namespace {

// ---- Parameter row kinds -------------------------------------------------------------------------

struct Kind {
    // Both the label shown for the row and the key by which kindOf finds the kind, so changing it
    // here means changing the masks' rows and the caption tests in rowOf as well.
    const char *caption;
    // Becomes -1 or 0 in the parameter row's Remember.
    bool remember;
    const char *clause;
    const char *editor;
    const char *defaultText; // null: no default (or one computed per request)
    const char *dataType;
    // Null where masks filter different columns: "Od daty" is fadok.datawyst for one mask and
    // zadok.data for another, so the mask's row supplies it.
    const char *field;
    const char *op;
    // Either a SELECT or "LIST " followed by value;label pairs separated by "|". The defaults name
    // the part before the semicolon: "Nie" in "LIST Nie;Nie|Tak;Tak", "L" in "LIST L;Z lewej
    // strony|...".
    const char *list;
    const char *allValues;
};

// The text of the choice that does not restrict the row. "Rejestr" spells out a longer one of its
// own, and kinds with null offer no such choice.
constexpr char kAll[] = "...";

// Rows whose field, list or default the mask gives leave them null here.
const Kind kKinds[] = {
    {"Od numeru", false, "WHERE", "COMBO", nullptr, "TEXT", "fadok", nullptr, nullptr, nullptr},
    {"Do numeru", false, "WHERE", "COMBO", nullptr, "TEXT", "fadok", nullptr, nullptr, nullptr},
    {"Oryginał, Kopia", true, "", "COMBO", "brak", "TEXT", nullptr, nullptr,
     "LIST brak;(brak)|ory;Oryginał|kop;Kopia|orykop;Oryginał/Kopia|ory+kop;Oryginał+Kopia|ory+2kop;Oryginał+2xKopia",
     nullptr},
    {"Duplikat", true, "", "COMBO", "Nie", "TEXT", nullptr, nullptr, "LIST Nie;Nie|Tak;Tak", nullptr},
    {"Tylko różnice korekty", true, "", "COMBO", "Nie", "TEXT", nullptr, nullptr, "LIST Nie;Nie|Tak;Tak", nullptr},
    {"Rejestr", false, "WHERE", "COMBO", nullptr, "NUMBER", nullptr, "=", nullptr, "... (wszystkie)"},
    {"Od daty", true, "WHERE", "DATE", nullptr, "DATE", nullptr, ">=", nullptr, nullptr},
    {"Do daty", true, "WHERE", "DATE", nullptr, "DATE", nullptr, "<=", nullptr, nullptr},
    {"Dokument", true, "WHERE", "COMBO", nullptr, "TEXT", nullptr, "=", nullptr, kAll},
    {"Grupa kontrahentów", true, "WHERE", "COMBO", nullptr, "NUMBER", "swkon.Indgko", "=",
     "SELECT Indgko, Nazwa FROM swgko ORDER BY Nazwa ", kAll},
    {"Kontrahent", false, "WHERE", "CLICK", nullptr, "NUMBER", nullptr, "=", nullptr, nullptr},
    {"Forma płatności", true, "WHERE", "COMBO", nullptr, "NUMBER", "zadok.Indfpl", "=",
     "SELECT Indfpl, Nazwa FROM swfpl ORDER BY Nazwa ", kAll},
    {"Wyróznik księgowy #1", true, "WHERE", "COMBO", nullptr, "TEXT", "zadok.Indwks", "=",
     "SELECT Indwks, Nazwa FROM swwks WHERE indprg = 'JV' ORDER BY Nazwa ", kAll},
    {"Wyróznik księgowy #2", true, "WHERE", "COMBO", nullptr, "TEXT", "zadok.Indwks2", "=",
     "SELECT Indwks, Nazwa FROM swwks WHERE indprg = 'J2' ORDER BY Nazwa ", kAll},
    {"Płatność", true, "WHERE", "COMBO", nullptr, "NUMBER", nullptr, ">", "LIST 0;Niezapłacone", kAll},
    {"Grupa produktów", true, "WHERE", "COMBO", nullptr, "NUMBER", "swpro.Indgpr", "=",
     "SELECT Indgpr, Nazwa FROM swgpr ORDER BY Nazwa ", kAll},
    {"Produkt", false, "WHERE", "CLICK", nullptr, "NUMBER", "fapoz.indpro", "=", nullptr, nullptr},
    {"Jednostaka miary", true, "WHERE", "COMBO", nullptr, "TEXT", "fapoz.Indjed", "=",
     "SELECT Indjed, Indjed FROM swjed ORDER BY Indjed ", kAll},
    {"Stawka podatku VAT", true, "WHERE", "COMBO", nullptr, "TEXT", "fapoz.Indvat", "=",
     "SELECT Indvat, Indvat FROM swvat ORDER BY Wartosc DESC ", kAll},
    {"Rok", true, "WHERE", "COMBO", nullptr, "NUMBER", nullptr, "=",
     "SELECT DISTINCT Rok, CStr(Rok) FROM dboko ORDER BY Rok ", kAll},
    {"Miesiąc", true, "PARAM", "COMBO", nullptr, "STRING", nullptr, "=", shell::PeriodsSql, nullptr},
    {"Sortuj wg kolumny", true, "ORDER", "COMBO", nullptr, "TEXT", nullptr, nullptr, nullptr, nullptr},
    {"Porządek sortowania", true, "SORT", "COMBO", nullptr, "TEXT", nullptr, nullptr, "LIST ASC;Rosnąco|DESC;Malejąco",
     nullptr},
    {"Zakres drukowania", true, "PARAM", "COMBO", "Z", "TEXT", nullptr, nullptr, "LIST Z;Wskazany wiersz|W;Wszystkie",
     nullptr},
    {"Format koperty", true, "PARAM", "COMBO", "#10", "TEXT", nullptr, nullptr,
     "LIST #10;#10 4 1/8 x 9 1/2”|DL;DL 110 x 220 mm|C6;C6 114 x 162 mm|B0; B0 132 x 220 mm|C5;C5 162 x 229 mm|"
     "B5;B5 176 x 250 mm|A4;A4 210 x 297 mm",
     nullptr},
    {"Podawanie", true, "PARAM", "COMBO", "L", "TEXT", nullptr, nullptr,
     "LIST L;Z lewej strony|C;Wyśrodkowane|P;Z prawej strony", nullptr},
    {"Kierunek drukowania", true, "PARAM", "COMBO", "P", "TEXT", nullptr, nullptr,
     "LIST P;Od początku strony|K;Od końca strony", nullptr},
    {"Dane nadawcy", true, "PARAM", "COMBO", "B", "TEXT", nullptr, nullptr,
     "LIST B;(brak)|N;Nazwa, adres, telefon|L;Logo, nazwa, adres", nullptr},
    {"Przesunięcie danych nadawcy[mm]", true, "PARAM", "NUMBER", nullptr, "NUMER", nullptr, nullptr, nullptr, nullptr},
    {"Według wyróżnika", true, "PARAM", "COMBO", "Indwks", "TEXT", nullptr, nullptr,
     "LIST Indwks;Wyróżnik #1|Indwks2;Wyróżnik #2", nullptr},
};

const Kind &kindOf(const char *caption)
{
    // Compares the UTF-8 bytes, so a mask's row has to repeat the table's caption exactly, accents
    // and spelling included. A caption that differs is not noticed while the masks are built; it
    // throws when rowOf first prepares that row.
    for (const Kind &kind : kKinds) {
        if (qstrcmp(kind.caption, caption) == 0)
            return kind;
    }
    throw std::logic_error("no such parameter row kind");
}

QString text(const char *utf8)
{
    // Null gives a null QString, which is how an unset field, list or operator reaches the
    // parameter row. The tables hold Polish text, hence fromUtf8.
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

// ---- Masks ---------------------------------------------------------------------------------------

enum class Side { None, Sales, Purchase };

// A row of a mask: its kind, and what the mask gives it (field, default, list).
struct RowSpec {
    // Must be a caption from kKinds. The members after it may be left out: {"Produkt"} takes its
    // field fapoz.indpro from the kind, while {"Kontrahent", "fadok.indkon"} supplies one because
    // that kind has none.
    const char *kind;
    const char *field = nullptr;
    // Goes before the kind's default text, but rowOf replaces it for the rows it computes from the
    // request or the program's state.
    const char *value = nullptr;
    const char *list = nullptr;
};

struct TemplateDef {
    // The name shown in the list, which need not have a report of its own: RepDesignerName maps
    // rapRPZAK1, for example, to the report that prints it.
    const char *designer;
    const char *paper;
    const char *title;
};

struct MaskDef {
    const char *mask;
    // Listed to the user in this order.
    std::vector<TemplateDef> templates;
    // The order counts beyond the display: ReportTitles.cpp reads the register from parameter row
    // 1 and a note's month from row 2. Left empty, the mask has no parameter grid to load.
    std::vector<RowSpec> rows = {};
    // Decides whether a "Rejestr" row offers the sales or the purchase registers; it matters just
    // for masks with such a row.
    Side side = Side::None;
    // Because 0 means none, ParRap[0] cannot serve as the addressee's key.
    int mailParRap = 0; // the report parameter holding the addressee's contractor key; 0: none
};

// The part before each semicolon is what the row compares with fadok.inddok, the part after it is
// the label: choosing "Pro Forma" filters on FPRO.
constexpr char kSalesKinds[] = "LIST FVAT;Faktura VAT|KFVAT;Korekta Faktury VAT|FWDT;Faktura VAT WDT|"
                               "KFWDT;Korekta Faktury VAT WDT|FPRO;Pro Forma";
// Selects the code twice because the list takes a value column and a label column, and here the
// code is its own label.
constexpr char kPurchaseKinds[] = "SELECT Inddok, Inddok FROM swdza ORDER BY Inddok";

// Each sort key is the position, in the report's select text, of the column its label names; the
// key the report turns into its number order (year, month, number) keeps that position.
constexpr char kSortRPZAK[] = "LIST 2;L.p. rejestru|3;Data rejestracji|7;Wyróżnik księgowy|9;Dokument|"
                              "10;Numer dokumentu|11;Data dokumentu|14;Wartość netto|15;Kwota VAT|"
                              "16;Wartość brutto|20;Kontrahent|21;Zapłacono|26;Data zapłaty|23;Termin płatności|"
                              "25;Forma płatności|26;Data zapłaty";
// These positions belong to this report's select text. Adding or moving a column there shifts
// them, and the labels would then sort by the wrong columns without any error.
constexpr char kSortSPDOK[] = "LIST 2;Rodzaj dokumentu|3;Numer dokumentu|4;Data wystawienia|9;Nazwa kontrahenta|"
                              "11;Wartość Netto|12;Kwota VAT|13;Wartość brutto|14;Zapłacono|15;Do zapłaty|"
                              "21;Data zapłaty";
// Much the same labels as for SPDOK, but at other positions: the customer's name is 8 here and 9
// there, the net value 9 against 11. The two lists cannot be merged.
constexpr char kSortSPKON[] = "LIST 2;Rodzaj dokumentu|3;Numer dokumentu|4;Data wystawienia|8;Nazwa kontrahenta|"
                              "9;Wartość Netto|10;Kwota VAT|11;Wartość brutto|12;Zapłacono|13;Do zapłaty|"
                              "17;Data zapłaty";
// Sales by product lists lines, which carry no payment: its list has no payment columns.
constexpr char kSortSPPRO[] = "LIST 1;Rodzaj dokumentu|3;Numer dokumentu|2;Data wystawienia|6;Nazwa kontrahenta|"
                              "18;Wartość Netto|17;Kwota VAT|16;Wartość brutto";
// The positions do not follow the order of the labels: the document kind is column 8, while the
// number, which is the default key, is column 3.
constexpr char kSortZAKON[] = "LIST 8;Rodzaj dokumentu|3;Numer dokumentu|10;Data|18;Nazwa kontrahenta|"
                              "13;Wartość Netto|14;Kwota VAT|15;Wartość brutto|19;Zapłacono|20;Do zapłaty|"
                              "23;Data zapłaty";
// A key may name several columns, compared from left to right: "21,9,5" sorts by net value, then
// by customer name, then by issue date.
constexpr char kSortSPWYR[] = "LIST 4;Rodzaj dokumentu|6,5;Numer dokumentu|5;Data wystawienia|8;Symbol kontrahenta|"
                              "9;Nazwa kontrahenta|13,5;Nazwa towaru/usługi|21,9,5;Wartość Netto";
// The issue date stands at 6, which alone is the number order; with the document number after it
// the key sorts by the date.
constexpr char kSortZAWYR[] = "LIST 4,6;Rodzaj dokumentu|6;Numer dokumentu|6,7;Data wystawienia|"
                              "8,6;Symbol kontrahenta|9,6;Nazwa kontrahenta|10,6;Dotyczy|11;Wartość Netto";
// The summary's columns run from 1 to 11 in the order of the labels, so the default key "3" is the
// product name.
constexpr char kSortGRPRO[] = "LIST 1;Liczba sprzedaży|2;Symbol produktu|3;Nazwa produktu|4;Ilość|5;Jednostka miary|"
                              "6;Średnia cena netto|7;Stawka VAT|8;Średnia cena brutto|9;Wartość netto|"
                              "10;Wartość VAT|11;Wartość brutto";
// The customer summary has six columns, so keys from the product list above 6 have no meaning
// here.
constexpr char kSortGRKON[] = "LIST 1;Liczba sprzedaży|2;Symbol kontrahenta|3;Nazwa kontrahenta|4;Wartość sp.netto|"
                              "5;Kwota VAT|6;Wartość sp.brutto";
constexpr char kSortZGKON[] = "LIST 1;Liczba zakupów|2;Symbol kontrahenta|3;Nazwa kontrahenta|4;Wartość zak.netto";

// No overrides are needed: the two number rows get value and list from the request in rowOf, and
// the other three take their lists and defaults from the kinds.
const std::vector<RowSpec> kDocumentRows = {
    {"Od numeru"}, {"Do numeru"}, {"Oryginał, Kopia"}, {"Duplikat"}, {"Tylko różnice korekty"}};

// The key should be one of the values in the list, or the row opens on a value it does not offer;
// for SPDOK the key "3" stands for "Numer dokumentu". RowSpec keeps the bare pointers, so the
// arguments must be literals or other text that outlives the masks.
std::vector<RowSpec> sortRows(const char *list, const char *key, const char *direction)
{
    return {{"Sortuj wg kolumny", nullptr, key, list}, {"Porządek sortowania", nullptr, direction}};
}

std::vector<RowSpec> join(std::vector<RowSpec> rows, const std::vector<RowSpec> &more)
{
    // Works on its own copy of the first vector, so a set shared by several masks, such as
    // salesByDocument, is not changed. Nested calls keep the order: SPDOK gets four shared rows,
    // then two for the customer, then two for sorting, eight in total.
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// Kept apart because the document masks built by documentTemplates offer it next to their own
// form.
const std::vector<TemplateDef> kWarehouseNote = {{"rapDOKWZ1", "A4", "Dokument magazynowy WZ"}};

std::vector<TemplateDef> documentTemplates(const char *designer)
{
    // The document's own form comes first and the warehouse note second. DOKWD does not use this
    // helper: it lists two forms of its own and no warehouse note.
    return {{designer, "A4", "Dokument sprzedaży"}, kWarehouseNote.front()};
}

const std::vector<MaskDef> &masks()
{
    // Built on the first call and not changed afterwards, so the pointers maskOf returns stay
    // valid. The lambda copies kDocumentRows and kWarehouseNote, which must be initialised by
    // then; no static initialiser in another file should call this.
    static const std::vector<MaskDef> list = [] {
        // For lists of whole documents: the register and the dates are filtered on the document
        // table fadok.
        const std::vector<RowSpec> salesByDocument = {{"Rejestr", "fadok.Indrsp"},
                                                      {"Od daty", "fadok.datawyst"},
                                                      {"Do daty", "fadok.datawyst"},
                                                      {"Dokument", "fadok.inddok", nullptr, kSalesKinds}};
        // For lists of document lines: the register and the dates are filtered on fapoz, while the
        // document kind and the customer are filtered on fadok.
        const std::vector<RowSpec> salesLines = {
            {"Rejestr", "fapoz.Indrsp"},   {"Od daty", "fapoz.datawyst"},
            {"Do daty", "fapoz.datawyst"}, {"Dokument", "fadok.inddok", nullptr, kSalesKinds},
            {"Grupa produktów"},           {"Produkt"},
            {"Grupa kontrahentów"},        {"Kontrahent", "fadok.indkon"}};
        // Filters for the summaries by product and by customer; both print grouped sales lines and
        // so share the unit and VAT rate rows.
        const std::vector<RowSpec> summaries = {{"Rejestr", "fapoz.Indrsp"},   {"Od daty", "fapoz.datawyst"},
                                                {"Do daty", "fapoz.datawyst"}, {"Grupa produktów"},
                                                {"Grupa kontrahentów"},        {"Jednostaka miary"},
                                                {"Stawka podatku VAT"}};
        // Used by ZADOK, which prints without parameter rows. RPZAK offers the same four layouts
        // under rapRPZAK names, together with its own filters.
        const std::vector<TemplateDef> purchaseDocuments = {
            {"rapZADOK1", "A4", "Dokument, Wartość netto, VAT, brutto"},
            {"rapZADOK2", "A4<->", "Dokument, Kontrahent, Wart.netto, VAT, brutto"},
            {"rapZADOK3", "A4<->", "Dokument, Dotyczy, Kontrahent, Netto, VAT, brutto"},
            {"rapZADOK5", "A4<->", "Dokument, Kontrahent, Zapłacono, Do zapłaty"}};
        // Masks are found by their code, so their order here just sets the order of
        // catalogueMasks. The 8 ending the DOK entries and the 1 ending WIKON are indexes into the
        // request's ParRap.
        return std::vector<MaskDef>{
            {"DOKNP", documentTemplates("rapDOKNP1"), kDocumentRows, Side::Sales, 8},
            {"DOKBP", documentTemplates("rapDOKBP1"), kDocumentRows, Side::Sales, 8},
            {"DOKNS", documentTemplates("rapDOKNS1"), kDocumentRows, Side::Sales, 8},
            {"DOKBS", documentTemplates("rapDOKBS1"), kDocumentRows, Side::Sales, 8},
            {"DOKWD",
             {{"rapDOKWD1", "A4", "Dokument sprzedaży WDT - płatne w EUR"},
              {"rapDOKWD2", "A4", "Dokument sprzedaży WDT - płatne w PLN"}},
             kDocumentRows,
             Side::Sales,
             8},
            {"FADOK",
             {{"rapFADOK1", "A4", "Dokument, Wartość netto, VAT, brutto"},
              {"rapFADOK2", "A4<->", "Dokument, Kontrahent, Wart.netto, VAT, brutto"},
              {"rapFADOK3", "A4<->", "Dokument, Kontrahent, Zapłacono, Do zapłaty"}}},
            {"ZADOK", purchaseDocuments},
            {"RPZAK",
             {{"rapRPZAK1", "A4", "Dokument, Wartość netto, VAT, brutto"},
              {"rapRPZAK2", "A4<->", "Dokument, Kontrahent, Wart.netto, VAT, brutto"},
              {"rapRPZAK3", "A4<->", "Dokument, Dotyczy, Kontrahent, Netto, VAT, brutto"},
              {"rapRPZAK5", "A4<->", "Dokument, Kontrahent, Zapłacono, Do zapłaty"}},
             join({{"Rejestr", "zadok.Indrza"},
                   {"Od daty", "zadok.data"},
                   {"Do daty", "zadok.data"},
                   {"Dokument", "zadok.inddok", nullptr, "SELECT inddok FROM swdza ORDER BY nazwa"},
                   {"Grupa kontrahentów"},
                   {"Kontrahent", "zadok.indkon"},
                   {"Forma płatności"},
                   {"Wyróznik księgowy #1"},
                   {"Wyróznik księgowy #2"}},
                  sortRows(kSortRPZAK, "2", "ASC")),
             Side::Purchase},
            {"SPBIL", {{"rapSPBIL1", "A4", "Sekcja, Nazwa pozycji, Wartość netto, VAT, Brutto"}}},
            {"SPWYK", {{"rapSPWYK2", "A4<->", "Wykres"}}},
            {"WIKON",
             {{"rapWIKON1", "A4", "Wizytówka - Dane podstawowe"},
              {"rapWIKON2", "A4", "Wizytówka - Pełna"},
              {"rapKOKON1", "A4<->", "Adres na kopercie"}},
             {{"Zakres drukowania"},
              {"Format koperty"},
              {"Podawanie"},
              {"Kierunek drukowania"},
              {"Dane nadawcy"},
              {"Przesunięcie danych nadawcy[mm]"}},
             Side::None,
             1},
            {"SWKON",
             {{"rapSWKON1", "A4", "NIP, Nazwa, Adres"},
              {"rapSWKON2", "A4<->", "NIP, Nazwa, Adres, Telefon, Faks"},
              {"rapSWKON3", "A4", "NIP, Nazwa, Adres, Telefon, E-Mail"},
              {"rapSWKON4", "A4<->", "NIP, Nazwa, Adres, Telefon, E-Mail, Bank"}}},
            {"WIPRO", {{"rapWIPRO1", "A4", "Wywieszka - Standard"}}, {{"Zakres drukowania"}}},
            {"SWPRO",
             {{"rapSWPRO1", "A4", "Symbol, Nazwa, Cena netto, St.VAT, Cena brutto"},
              {"rapSWPRO2", "A4", "Nr katal., Nazwa, Cena netto, St.VAT, Cena brutto"},
              {"rapSWPRO3", "A4", "Symbol, Nr katal., Nazwa, Cena, Rysunek - 2 kolumny"}}},
            {"SWKLA", {{"rapSWKLA1", "A4", "Klasyfikacja, Symbol, Nazwa, Uwagi"}}},
            {"FAPOZ",
             {{"rapFAPOZ1", "A4", "Dokument, Kontrahent, Produkt, Wart netto"},
              {"rapFAPOZ2", "A4", "Dokument, Kontrahent, Produkt, Wart brutto"}}},
            {"ZAPOZ",
             {{"rapZAPOZ1", "A4", "Dokument, Kontrahent, Produkt, Wart netto"},
              {"rapZAPOZ2", "A4", "Dokument, Kontrahent, Produkt, Wart brutto"}}},
            {"SPDOK",
             {{"rapFADOK1", "A4", "Dokument, Wart.netto, VAT, brutto"},
              {"rapFADOK2", "A4<->", "Dokument, Kontrahent, Wart.netto, VAT, brutto"},
              {"rapFADOK3", "A4<->", "Dokument, Kontrahent, Zapłacono, Do zapłaty"}},
             join(join(salesByDocument, {{"Grupa kontrahentów"}, {"Kontrahent", "fadok.indkon"}}),
                  sortRows(kSortSPDOK, "3", "ASC")),
             Side::Sales},
            {"SPKON",
             {{"rapSPKON1", "A4", "Dokument, Wartość netto, VAT, brutto"},
              {"rapSPKON2", "A4<->", "Dokument, Kontrahent, Zapłacono, Do zapłaty"}},
             join(join(salesByDocument, {{"Płatność", "fadok.WartBrutto - fadok.Zaplacono"},
                                         {"Grupa kontrahentów"},
                                         {"Kontrahent", "fadok.indkon"}}),
                  sortRows(kSortSPKON, "3", "ASC")),
             Side::Sales},
            {"ZAKON",
             {{"rapZAKON1", "A4", "Dokument, Wartość netto, VAT, brutto"},
              {"rapZAKON2", "A4<->", "Dokument, Kontrahent, Zapłacono, Do zapłaty"}},
             join({{"Rejestr", "zadok.Indrza"},
                   {"Od daty", "zadok.data"},
                   {"Do daty", "zadok.data"},
                   {"Dokument", "zadok.inddok", nullptr, kPurchaseKinds},
                   {"Płatność", "zadok.WartBrutto - zadok.Zaplacono"},
                   {"Grupa kontrahentów"},
                   {"Kontrahent", "zadok.indkon"}},
                  sortRows(kSortZAKON, "3", "ASC")),
             Side::Purchase},
            {"SPPRO",
             {{"rapSPPRO1", "A4", "Dokument, Kontrahent, Ilość, j.m., Wartość netto"}},
             join(salesLines, sortRows(kSortSPPRO, "3", "ASC")),
             Side::Sales},
            {"SPWYR",
             {{"rapSPWYR1", "A4", "Dokument, Kontrahent, Ilość, j.m., Wartość netto"}},
             join(salesLines, sortRows(kSortSPWYR, "5", "ASC")),
             Side::Sales},
            {"SPNAR",
             {{"rapSPNAR1", "A4", "Rok, Miesiąc, Wartość Netto, VAT, Brutto"},
              {"rapSPNAR2", "A4<->", "Rok, Miesiąc, Netto, VAT, Brutto, Narastająco"}},
             {{"Rejestr", "fadok.Indrsp"}, {"Rok", "fadok.Rok"}},
             Side::Sales},
            {"ZANAR",
             {{"rapZANAR1", "A4", "Rok, Miesiąc, Wartość Netto, VAT, Brutto"},
              {"rapZANAR2", "A4<->", "Rok, Miesiąc, Netto, VAT, Brutto, Narastająco"}},
             {{"Rejestr", "zadok.Indrza"}, {"Rok", "zadok.Rok"}},
             Side::Purchase},
            {"SPNOT",
             {{"rapSPNOT1", "A4", "Wartość Netto, VAT, Brutto"}},
             {{"Rejestr", "fapoz.Indrsp"}, {"Miesiąc", "fapoz.Rok"}},
             Side::Sales},
            {"ZANOT",
             {{"rapZANOT1", "A4", "Wartość Netto, VAT, Brutto"}},
             {{"Rejestr", "zadok.Indrza"}, {"Miesiąc", "zadok.Rok"}},
             Side::Purchase},
            {"GRPRO",
             {{"rapGRPRO1", "A4", "Nazwa produktu, Liczba sprzedaży, Ilość, Jm, Netto"}},
             join(summaries, sortRows(kSortGRPRO, "3", "DESC")),
             Side::Sales},
            {"GRKON",
             {{"rapGRKON1", "A4", "Nazwa kontrahenta, Liczba sprzedaży, Wartość netto"}},
             join(summaries, sortRows(kSortGRKON, "3", "DESC")),
             Side::Sales},
            {"ZGKON",
             {{"rapZGKON1", "A4", "Nazwa kontrahenta, Liczba zakupów, Wartość netto"}},
             join({{"Rejestr", "zadok.Indrza"},
                   {"Od daty", "zadok.data"},
                   {"Do daty", "zadok.data"},
                   {"Grupa kontrahentów"}},
                  sortRows(kSortZGKON, "3", "DESC")),
             Side::Purchase},
            {"ZAWYR",
             {{"rapZAWYR1", "A4", "Dokument, Kontrahent, Dotyczy, Wartość netto"}},
             join({{"Rejestr", "zadok.Indrza"},
                   {"Według wyróżnika"},
                   {"Od daty", "zadok.data"},
                   {"Do daty", "zadok.data"},
                   {"Dokument", "zadok.inddok", nullptr, kPurchaseKinds},
                   {"Płatność", "zadok.WartBrutto - zadok.Zaplacono"},
                   {"Grupa kontrahentów"},
                   {"Kontrahent", "zadok.indkon"}},
                  sortRows(kSortZAWYR, "6,7", "ASC")),
             Side::Purchase},
        };
    }();
    return list;
}

const MaskDef *maskOf(const QString &mask)
{
    // The comparison is exact and case-sensitive, and the first match wins, so a second entry with
    // the same code would not be reached.
    for (const MaskDef &def : masks()) {
        if (mask == QLatin1String(def.mask))
            return &def;
    }
    return nullptr;
}

// ---- Rows with the request's values --------------------------------------------------------------

std::optional<qint64> wholeNumber(const QVariant &value)
{
    // An invalid variant or text such as "12a" clears ok and gives nullopt, which lets callers
    // tell a missing key from a real 0.
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

QVariant currentRegister(Side side)
{
    const shell::ProgramState &state = shell::PrgStan();
    // Side::None falls to the sales register, but the masks without a side have no "Rejestr" row,
    // so that case does not arise from the tables.
    return side == Side::Purchase ? state.ZakRejestr.Indrza : state.SpRejestr.Indrsp;
}

QString registerList(Side side)
{
    // The first column has to be the same key that currentRegister returns for the side; otherwise
    // the preset value would match no entry.
    return side == Side::Purchase ? QStringLiteral("SELECT Indrza, Nazwa FROM swrza ORDER BY Nazwa ")
                                  : QStringLiteral("SELECT Indrsp, Nazwa FROM swrsp ORDER BY Nazwa ");
}

QString currentPeriod()
{
    const shell::ProgramState &state = shell::PrgStan();
    // Month first and without padding: month 3 of 2024 gives "3.2024". The value has to keep the
    // form that the entries of the "Miesiąc" list use.
    return QString::number(state.OkresMiesiac) + QLatin1Char('.') + QString::number(state.OkresRok);
}

RepParamRow rowOf(const RowSpec &spec, const MaskDef &mask, const PrintRequest &request)
{
    // Starts from the kind, lets the mask's row override field, list and value, and last sets what
    // depends on the request or on the program's state. For RPZAK's "Od daty" the kind gives DATE
    // and ">=", the mask gives zadok.data.
    const Kind &kind = kindOf(spec.kind);
    RepParamRow row;
    row.Remember = kind.remember ? -1 : 0;
    row.Caption = text(kind.caption);
    row.Clause = text(kind.clause);
    row.Editor = text(kind.editor);
    row.DataType = text(kind.dataType);
    row.SqlField = text(spec.field ? spec.field : kind.field);
    row.Operator = text(kind.op);
    row.ListSource = text(spec.list ? spec.list : kind.list);
    row.AllValuesText = text(kind.allValues);
    // With neither a mask value nor a kind default, Value stays as RepParamRow initialises it.
    if (const char *value = spec.value ? spec.value : kind.defaultText)
        row.Value = text(value);

    // The captions with Polish letters are compared as QStringLiteral: QLatin1String would take
    // each UTF-8 byte for a character, and they would not match.
    const QString caption = row.Caption;
    if (caption == QLatin1String("Od numeru") || caption == QLatin1String("Do numeru")) {
        // Both ends of the range start at the same number, so the request's own document is
        // preselected: with ParRap[2] holding 15 the rows read from 15 to 15.
        row.Value = request.ParRap[2];
        // The register key is the caller's own number; anything else lists no documents.
        row.ListSource = QStringLiteral("SELECT numer, numer FROM fadok WHERE indrsp = ") +
                         QString::number(wholeNumber(request.ParRap[1]).value_or(0)) +
                         QStringLiteral(" ORDER BY rok, miesiac, Val(numer)");
    } else if (caption == QLatin1String("Rejestr")) {
        // Replaces whatever the tables gave, because the register depends on what is current at
        // the moment of the call.
        row.Value = currentRegister(mask.side);
        row.ListSource = registerList(mask.side);
    } else if (caption == QStringLiteral("Miesiąc")) {
        row.Value = currentPeriod();
    } else if (caption == QStringLiteral("Przesunięcie danych nadawcy[mm]")) {
        // A typed zero, where a default from the tables would arrive as the text "0".
        row.Value = QVariant::fromValue<qint16>(0);
    }
    return row;
}

QHash<QString, std::shared_ptr<ReportObject>> &sharedReports()
{
    // Keyed by designer name, not by the name in the list, so that templates printed by the same
    // report share one object.
    static QHash<QString, std::shared_ptr<ReportObject>> reports;
    return reports;
}

ReportLoader &reportLoader()
{
    // An empty function until setReportLoader is called; RepObjectGet tests for that before
    // calling it.
    static ReportLoader loader;
    return loader;
}

} // namespace

void RepTemplatesLoad(const PrintRequest &request, controls::OrvList &list, controls::OrvParam &grid)
{
    // Declared before the lookup, so it lasts until the function returns, on the early return too.
    ui::HourglassGuard hourglass;
    // An unknown mask leaves the list, the grid and the mail key untouched.
    const MaskDef *mask = maskOf(request.MasSzab);
    if (!mask)
        return;
    // The rows are added before RepParamLoad gets the grid, and in the mask's order, which sets
    // the row numbers the titles rely on.
    for (const RowSpec &spec : mask->rows)
        RepParamAdd(rowOf(spec, *mask, request));
    if (!mask->rows.empty())
        RepParamLoad(grid, request.Caption);
    for (const TemplateDef &entry : mask->templates)
        RepTemplateAdd(list, text(entry.designer), text(entry.paper), text(entry.title));
    // The key is passed on only if the parameter holds a whole number; for DOKNP that is
    // ParRap[8]. Otherwise RepMailSet is not called.
    if (mask->mailParRap > 0) {
        if (const std::optional<qint64> key = wholeNumber(request.ParRap[mask->mailParRap]))
            RepMailSet(QStringLiteral("swkon"), qint32(*key));
    }
}

QStringList catalogueMasks()
{
    QStringList names;
    for (const MaskDef &def : masks())
        names << text(def.mask);
    return names;
}

QStringList designerNames()
{
    static const QStringList names = {
        "rapDOKNP1", "rapDOKNS1", "rapDOKBP1", "rapDOKBS1", "rapDOKWD1", "rapDOKWD2", "rapDOKWZ1", "rapFADOK1",
        "rapFADOK2", "rapFADOK3", "rapFAPOZ1", "rapFAPOZ2", "rapZADOK1", "rapZADOK2", "rapZADOK3", "rapZADOK5",
        "rapZAPOZ1", "rapZAPOZ2", "rapSPBIL1", "rapSPWYK2", "rapWIKON1", "rapKOKON1", "rapSWKON1", "rapSWKON2",
        "rapSWKON3", "rapSWKON4", "rapWIPRO1", "rapSWPRO1", "rapSWPRO2", "rapSWPRO3", "rapSWKLA1", "rapSPKON1",
        "rapSPKON2", "rapZAKON1", "rapZAKON2", "rapSPPRO1", "rapSPWYR1", "rapZAWYR1", "rapSPNAR1", "rapSPNAR2",
        "rapZANAR1", "rapZANAR2", "rapGRPRO1", "rapGRKON1", "rapZGKON1", "rapSPNOT1", "rapZANOT1"};
    return names;
}

QString RepDesignerName(const QString &templateName)
{
    // A name with a report of its own is returned unchanged, so the aliases below are consulted
    // just for the others.
    if (designerNames().contains(templateName))
        return templateName;
    static const QHash<QString, QString> printedBy = {{"rapRPZAK1", "rapZADOK1"},
                                                      {"rapRPZAK2", "rapZADOK2"},
                                                      {"rapRPZAK3", "rapZADOK3"},
                                                      {"rapRPZAK5", "rapZADOK5"},
                                                      {"rapWIKON2", "rapWIKON1"}};
    // An unknown name gives a null string, which RepObjectGet takes as "no report".
    return printedBy.value(templateName);
}

void setReportLoader(ReportLoader loader)
{
    reportLoader() = std::move(loader);
    // Reports made by the previous loader are dropped, so the next RepObjectGet builds them with
    // the new one. Callers that still hold a shared pointer keep their object.
    RepObjectsRelease();
}

std::shared_ptr<ReportObject> RepObjectGet(const QString &templateName)
{
    const QString designer = RepDesignerName(templateName);
    if (designer.isEmpty() || !reportLoader())
        return nullptr;
    // Creates an empty entry when the name is new. The reference stays in use across the loader
    // call, so a loader must not add to or clear this table, for instance through RepObjectGet or
    // RepObjectsRelease.
    std::shared_ptr<ReportObject> &shared = sharedReports()[designer];
    try {
        if (!shared)
            shared = reportLoader()(designer);
    } catch (...) {
        // The failure is reported here and does not reach the caller, who gets null. As the entry
        // stays empty, the next request for the report tries to load it again.
        shell::ErrorReport(QString());
        shared = nullptr;
    }
    return shared;
}

void RepObjectsRelease()
{
    sharedReports().clear();
}

} // namespace reports
