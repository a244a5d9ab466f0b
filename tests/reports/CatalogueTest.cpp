// The template catalogue: for every mask its templates in list order, its parameter rows in binding
// order with their fields and defaults, the grid filled with them, and the e-mail context; the
// designer each template prints with.
#include "ReportsFixture.h"

#include "platform/controls/ListControls.h"
#include "platform/controls/OrvParam.h"

#include <QHash>
#include <QObject>

using reports::RepParamRow;
using reports::RepStan;

namespace {

struct MaskCase {
    const char *mask;
    std::vector<const char *> templates; // designer|paper|title
    std::vector<const char *> rows;      // caption|field|default as remembered text; @S, @P: the current registers
    int mailFrom = 0;                    // the report parameter giving the addressee; 0: none
};

const std::vector<const char *> kDocumentRows = {"Od numeru|fadok|FV 1/03/24", "Do numeru|fadok|FV 1/03/24",
                                                 "Oryginał, Kopia||brak", "Duplikat||Nie",
                                                 "Tylko różnice korekty||Nie"};

const std::vector<const char *> kSalesLines = {"Rejestr|fapoz.Indrsp|@S",          "Od daty|fapoz.datawyst|",
                                               "Do daty|fapoz.datawyst|",          "Dokument|fadok.inddok|",
                                               "Grupa produktów|swpro.Indgpr|",    "Produkt|fapoz.indpro|",
                                               "Grupa kontrahentów|swkon.Indgko|", "Kontrahent|fadok.indkon|"};
const std::vector<const char *> kSummaries = {"Rejestr|fapoz.Indrsp|@S",          "Od daty|fapoz.datawyst|",
                                              "Do daty|fapoz.datawyst|",          "Grupa produktów|swpro.Indgpr|",
                                              "Grupa kontrahentów|swkon.Indgko|", "Jednostaka miary|fapoz.Indjed|",
                                              "Stawka podatku VAT|fapoz.Indvat|"};

std::vector<const char *> plus(std::vector<const char *> rows, std::initializer_list<const char *> more)
{
    rows.insert(rows.end(), more);
    return rows;
}

const std::vector<MaskCase> &cases()
{
    static const std::vector<MaskCase> list = {
        {"DOKNP", {"rapDOKNP1|A4|Dokument sprzedaży", "rapDOKWZ1|A4|Dokument magazynowy WZ"}, kDocumentRows, 8},
        {"DOKBP", {"rapDOKBP1|A4|Dokument sprzedaży", "rapDOKWZ1|A4|Dokument magazynowy WZ"}, kDocumentRows, 8},
        {"DOKNS", {"rapDOKNS1|A4|Dokument sprzedaży", "rapDOKWZ1|A4|Dokument magazynowy WZ"}, kDocumentRows, 8},
        {"DOKBS", {"rapDOKBS1|A4|Dokument sprzedaży", "rapDOKWZ1|A4|Dokument magazynowy WZ"}, kDocumentRows, 8},
        {"DOKWD",
         {"rapDOKWD1|A4|Dokument sprzedaży WDT - płatne w EUR", "rapDOKWD2|A4|Dokument sprzedaży WDT - płatne w PLN"},
         kDocumentRows,
         8},
        {"FADOK",
         {"rapFADOK1|A4|Dokument, Wartość netto, VAT, brutto",
          "rapFADOK2|A4<->|Dokument, Kontrahent, Wart.netto, VAT, brutto",
          "rapFADOK3|A4<->|Dokument, Kontrahent, Zapłacono, Do zapłaty"},
         {}},
        {"ZADOK",
         {"rapZADOK1|A4|Dokument, Wartość netto, VAT, brutto",
          "rapZADOK2|A4<->|Dokument, Kontrahent, Wart.netto, VAT, brutto",
          "rapZADOK3|A4<->|Dokument, Dotyczy, Kontrahent, Netto, VAT, brutto",
          "rapZADOK5|A4<->|Dokument, Kontrahent, Zapłacono, Do zapłaty"},
         {}},
        {"RPZAK",
         {"rapRPZAK1|A4|Dokument, Wartość netto, VAT, brutto",
          "rapRPZAK2|A4<->|Dokument, Kontrahent, Wart.netto, VAT, brutto",
          "rapRPZAK3|A4<->|Dokument, Dotyczy, Kontrahent, Netto, VAT, brutto",
          "rapRPZAK5|A4<->|Dokument, Kontrahent, Zapłacono, Do zapłaty"},
         {"Rejestr|zadok.Indrza|@P", "Od daty|zadok.data|", "Do daty|zadok.data|", "Dokument|zadok.inddok|",
          "Grupa kontrahentów|swkon.Indgko|", "Kontrahent|zadok.indkon|", "Forma płatności|zadok.Indfpl|",
          "Wyróznik księgowy #1|zadok.Indwks|", "Wyróznik księgowy #2|zadok.Indwks2|", "Sortuj wg kolumny||2",
          "Porządek sortowania||ASC"}},
        {"SPBIL", {"rapSPBIL1|A4|Sekcja, Nazwa pozycji, Wartość netto, VAT, Brutto"}, {}},
        {"SPWYK", {"rapSPWYK2|A4<->|Wykres"}, {}},
        {"WIKON",
         {"rapWIKON1|A4|Wizytówka - Dane podstawowe", "rapWIKON2|A4|Wizytówka - Pełna",
          "rapKOKON1|A4<->|Adres na kopercie"},
         {"Zakres drukowania||Z", "Format koperty||#10", "Podawanie||L", "Kierunek drukowania||P", "Dane nadawcy||B",
          "Przesunięcie danych nadawcy[mm]||0"},
         1},
        {"SWKON",
         {"rapSWKON1|A4|NIP, Nazwa, Adres", "rapSWKON2|A4<->|NIP, Nazwa, Adres, Telefon, Faks",
          "rapSWKON3|A4|NIP, Nazwa, Adres, Telefon, E-Mail",
          "rapSWKON4|A4<->|NIP, Nazwa, Adres, Telefon, E-Mail, Bank"},
         {}},
        {"WIPRO", {"rapWIPRO1|A4|Wywieszka - Standard"}, {"Zakres drukowania||Z"}},
        {"SWPRO",
         {"rapSWPRO1|A4|Symbol, Nazwa, Cena netto, St.VAT, Cena brutto",
          "rapSWPRO2|A4|Nr katal., Nazwa, Cena netto, St.VAT, Cena brutto",
          "rapSWPRO3|A4|Symbol, Nr katal., Nazwa, Cena, Rysunek - 2 kolumny"},
         {}},
        {"SWKLA", {"rapSWKLA1|A4|Klasyfikacja, Symbol, Nazwa, Uwagi"}, {}},
        {"FAPOZ",
         {"rapFAPOZ1|A4|Dokument, Kontrahent, Produkt, Wart netto",
          "rapFAPOZ2|A4|Dokument, Kontrahent, Produkt, Wart brutto"},
         {}},
        {"ZAPOZ",
         {"rapZAPOZ1|A4|Dokument, Kontrahent, Produkt, Wart netto",
          "rapZAPOZ2|A4|Dokument, Kontrahent, Produkt, Wart brutto"},
         {}},
        {"SPDOK",
         {"rapFADOK1|A4|Dokument, Wart.netto, VAT, brutto",
          "rapFADOK2|A4<->|Dokument, Kontrahent, Wart.netto, VAT, brutto",
          "rapFADOK3|A4<->|Dokument, Kontrahent, Zapłacono, Do zapłaty"},
         {"Rejestr|fadok.Indrsp|@S", "Od daty|fadok.datawyst|", "Do daty|fadok.datawyst|", "Dokument|fadok.inddok|",
          "Grupa kontrahentów|swkon.Indgko|", "Kontrahent|fadok.indkon|", "Sortuj wg kolumny||3",
          "Porządek sortowania||ASC"}},
        {"SPKON",
         {"rapSPKON1|A4|Dokument, Wartość netto, VAT, brutto",
          "rapSPKON2|A4<->|Dokument, Kontrahent, Zapłacono, Do zapłaty"},
         {"Rejestr|fadok.Indrsp|@S", "Od daty|fadok.datawyst|", "Do daty|fadok.datawyst|", "Dokument|fadok.inddok|",
          "Płatność|fadok.WartBrutto - fadok.Zaplacono|", "Grupa kontrahentów|swkon.Indgko|",
          "Kontrahent|fadok.indkon|", "Sortuj wg kolumny||3", "Porządek sortowania||ASC"}},
        {"ZAKON",
         {"rapZAKON1|A4|Dokument, Wartość netto, VAT, brutto",
          "rapZAKON2|A4<->|Dokument, Kontrahent, Zapłacono, Do zapłaty"},
         {"Rejestr|zadok.Indrza|@P", "Od daty|zadok.data|", "Do daty|zadok.data|", "Dokument|zadok.inddok|",
          "Płatność|zadok.WartBrutto - zadok.Zaplacono|", "Grupa kontrahentów|swkon.Indgko|",
          "Kontrahent|zadok.indkon|", "Sortuj wg kolumny||3", "Porządek sortowania||ASC"}},
        {"SPPRO",
         {"rapSPPRO1|A4|Dokument, Kontrahent, Ilość, j.m., Wartość netto"},
         plus(kSalesLines, {"Sortuj wg kolumny||3", "Porządek sortowania||ASC"})},
        {"SPWYR",
         {"rapSPWYR1|A4|Dokument, Kontrahent, Ilość, j.m., Wartość netto"},
         plus(kSalesLines, {"Sortuj wg kolumny||5", "Porządek sortowania||ASC"})},
        {"SPNAR",
         {"rapSPNAR1|A4|Rok, Miesiąc, Wartość Netto, VAT, Brutto",
          "rapSPNAR2|A4<->|Rok, Miesiąc, Netto, VAT, Brutto, Narastająco"},
         {"Rejestr|fadok.Indrsp|@S", "Rok|fadok.Rok|"}},
        {"ZANAR",
         {"rapZANAR1|A4|Rok, Miesiąc, Wartość Netto, VAT, Brutto",
          "rapZANAR2|A4<->|Rok, Miesiąc, Netto, VAT, Brutto, Narastająco"},
         {"Rejestr|zadok.Indrza|@P", "Rok|zadok.Rok|"}},
        {"SPNOT", {"rapSPNOT1|A4|Wartość Netto, VAT, Brutto"}, {"Rejestr|fapoz.Indrsp|@S", "Miesiąc|fapoz.Rok|3.2024"}},
        {"ZANOT", {"rapZANOT1|A4|Wartość Netto, VAT, Brutto"}, {"Rejestr|zadok.Indrza|@P", "Miesiąc|zadok.Rok|3.2024"}},
        {"GRPRO",
         {"rapGRPRO1|A4|Nazwa produktu, Liczba sprzedaży, Ilość, Jm, Netto"},
         plus(kSummaries, {"Sortuj wg kolumny||3", "Porządek sortowania||DESC"})},
        {"GRKON",
         {"rapGRKON1|A4|Nazwa kontrahenta, Liczba sprzedaży, Wartość netto"},
         plus(kSummaries, {"Sortuj wg kolumny||3", "Porządek sortowania||DESC"})},
        {"ZGKON",
         {"rapZGKON1|A4|Nazwa kontrahenta, Liczba zakupów, Wartość netto"},
         {"Rejestr|zadok.Indrza|@P", "Od daty|zadok.data|", "Do daty|zadok.data|", "Grupa kontrahentów|swkon.Indgko|",
          "Sortuj wg kolumny||3", "Porządek sortowania||DESC"}},
        {"ZAWYR",
         {"rapZAWYR1|A4|Dokument, Kontrahent, Dotyczy, Wartość netto"},
         {"Rejestr|zadok.Indrza|@P", "Według wyróżnika||Indwks", "Od daty|zadok.data|", "Do daty|zadok.data|",
          "Dokument|zadok.inddok|", "Płatność|zadok.WartBrutto - zadok.Zaplacono|", "Grupa kontrahentów|swkon.Indgko|",
          "Kontrahent|zadok.indkon|", "Sortuj wg kolumny||6,7", "Porządek sortowania||ASC"}},
        {"XXXXX", {}, {}},
        {"", {}, {}},
    };
    return list;
}

class CatalogueTest : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        addSalesRegister("Eksport");
        sales = addSalesRegister("Sprzedaż krajowa");
        purchase = addPurchaseRegister("Zakupy krajowe");
        addPeriod(3, 2024);
        addSalesDocument(sales, "FV 1/03/24", 3, 2024);
        shell::PrgStan().SpRejestr.Indrsp = sales;
        shell::PrgStan().ZakRejestr.Indrza = purchase;
        shell::PrgStan().OkresMiesiac = 3;
        shell::PrgStan().OkresRok = 2024;
        grid.setDatabase(base());
        request.Caption = QStringLiteral("Drukuj - test");
        request.ParRap[1] = sales;
        request.ParRap[2] = QStringLiteral("FV 1/03/24");
        request.ParRap[8] = 42;
    }

    void load(const QString &mask)
    {
        reports::RepTemplatesClear(list, grid);
        request.MasSzab = mask;
        reports::RepTemplatesLoad(request, list, grid);
    }

    QString expectedDefault(QString text) const
    {
        return text.replace("@S", QString::number(sales)).replace("@P", QString::number(purchase));
    }

    // Every row of every mask, the first of each caption.
    QHash<QString, RepParamRow> rowKinds()
    {
        QHash<QString, RepParamRow> kinds;
        for (const QString &mask : reports::catalogueMasks()) {
            load(mask);
            for (int position = 1; position <= RepStan().paramCount(); ++position) {
                const RepParamRow &row = *RepStan().param(position);
                if (!kinds.contains(row.Caption))
                    kinds.insert(row.Caption, row);
            }
        }
        return kinds;
    }

    qint32 sales = 0;
    qint32 purchase = 0;
    controls::OrvList list;
    controls::OrvParam grid;
    reports::PrintRequest request;
};

} // namespace

TEST_F(CatalogueTest, EveryMaskListsItsTemplatesRowsDefaultsAndMailContext)
{
    QStringList covered;
    for (const MaskCase &expected : cases()) {
        SCOPED_TRACE(expected.mask);
        covered << expected.mask;
        reports::RepMailSet("poprzedni", 99);
        load(expected.mask);

        ASSERT_EQ(list.ListCount(), int(expected.templates.size()));
        for (int entry = 0; entry < list.ListCount(); ++entry) {
            const QStringList parts = QString::fromUtf8(expected.templates[entry]).split('|');
            EXPECT_EQ(list.itemKey(entry).toString(), parts[0]);
            EXPECT_EQ(list.itemText(entry), parts[1] + '\t' + parts[2]);
            EXPECT_EQ(RepStan().RepPapers.value(entry), parts[1]);
            EXPECT_EQ(RepStan().RepTitles.value(entry), parts[2]);
        }

        ASSERT_EQ(RepStan().paramCount(), int(expected.rows.size()));
        ASSERT_EQ(grid.paramCount(), int(expected.rows.size()));
        EXPECT_EQ(reports::RepParamExist(), !expected.rows.empty());
        for (int position = 1; position <= RepStan().paramCount(); ++position) {
            const QStringList parts = QString::fromUtf8(expected.rows[position - 1]).split('|');
            const RepParamRow &row = *RepStan().param(position);
            SCOPED_TRACE(parts[0].toStdString());
            EXPECT_EQ(row.Caption, parts[0]);
            EXPECT_EQ(row.SqlField, parts[1]);
            EXPECT_EQ(reports::rememberedText(row.Value), expectedDefault(parts[2]));
            grid.setRow(position);
            EXPECT_EQ(grid.Caption(), parts[0]);
            EXPECT_EQ(grid.Key(), row.Clause);
        }
        // Each default is an entry of its row's list: the grid gives it back.
        reports::RepParamGet(grid);
        EXPECT_EQ(grid.Row(), 0);
        for (int position = 1; position <= RepStan().paramCount(); ++position) {
            const RepParamRow &row = *RepStan().param(position);
            EXPECT_EQ(reports::rememberedText(row.Value),
                      expectedDefault(QString::fromUtf8(expected.rows[position - 1]).section('|', 2)))
                << row.Caption.toStdString();
        }

        const QString mailTable = expected.mailFrom ? "swkon" : "poprzedni";
        const qint32 mailKey = expected.mailFrom == 8 ? 42 : expected.mailFrom == 1 ? sales : 99;
        EXPECT_EQ(RepStan().RepMailTable, mailTable);
        EXPECT_EQ(RepStan().RepMailKey, mailKey);
    }
    covered.removeAll("XXXXX");
    covered.removeAll("");
    EXPECT_EQ(covered, reports::catalogueMasks());
    EXPECT_EQ(reports::catalogueMasks().size(), 30);
}

TEST_F(CatalogueTest, EveryRowKindCarriesItsFields)
{
    struct KindCase {
        const char *caption;
        bool remember;
        const char *clause;
        const char *editor;
        const char *dataType;
        const char *op;
        const char *allValues;
        const char *list; // null: given by the mask, checked elsewhere
    };
    const QString numbers =
        QString("SELECT numer, numer FROM fadok WHERE indrsp = %1 ORDER BY rok, miesiac, Val(numer)").arg(sales);
    const KindCase kinds[] = {
        {"Od numeru", false, "WHERE", "COMBO", "TEXT", "", "", nullptr},
        {"Do numeru", false, "WHERE", "COMBO", "TEXT", "", "", nullptr},
        {"Oryginał, Kopia", true, "", "COMBO", "TEXT", "", "",
         "LIST brak;(brak)|ory;Oryginał|kop;Kopia|orykop;Oryginał/Kopia|ory+kop;Oryginał+Kopia|ory+2kop;Oryginał+2xKopia"},
        {"Duplikat", true, "", "COMBO", "TEXT", "", "", "LIST Nie;Nie|Tak;Tak"},
        {"Tylko różnice korekty", true, "", "COMBO", "TEXT", "", "", "LIST Nie;Nie|Tak;Tak"},
        {"Rejestr", false, "WHERE", "COMBO", "NUMBER", "=", "... (wszystkie)", nullptr},
        {"Od daty", true, "WHERE", "DATE", "DATE", ">=", "", ""},
        {"Do daty", true, "WHERE", "DATE", "DATE", "<=", "", ""},
        {"Dokument", true, "WHERE", "COMBO", "TEXT", "=", "...", nullptr},
        {"Grupa kontrahentów", true, "WHERE", "COMBO", "NUMBER", "=", "...",
         "SELECT Indgko, Nazwa FROM swgko ORDER BY Nazwa "},
        {"Kontrahent", false, "WHERE", "CLICK", "NUMBER", "=", "", ""},
        {"Forma płatności", true, "WHERE", "COMBO", "NUMBER", "=", "...",
         "SELECT Indfpl, Nazwa FROM swfpl ORDER BY Nazwa "},
        {"Wyróznik księgowy #1", true, "WHERE", "COMBO", "TEXT", "=", "...",
         "SELECT Indwks, Nazwa FROM swwks WHERE indprg = 'JV' ORDER BY Nazwa "},
        {"Wyróznik księgowy #2", true, "WHERE", "COMBO", "TEXT", "=", "...",
         "SELECT Indwks, Nazwa FROM swwks WHERE indprg = 'J2' ORDER BY Nazwa "},
        {"Płatność", true, "WHERE", "COMBO", "NUMBER", ">", "...", "LIST 0;Niezapłacone"},
        {"Grupa produktów", true, "WHERE", "COMBO", "NUMBER", "=", "...",
         "SELECT Indgpr, Nazwa FROM swgpr ORDER BY Nazwa "},
        {"Produkt", false, "WHERE", "CLICK", "NUMBER", "=", "", ""},
        {"Jednostaka miary", true, "WHERE", "COMBO", "TEXT", "=", "...",
         "SELECT Indjed, Indjed FROM swjed ORDER BY Indjed "},
        {"Stawka podatku VAT", true, "WHERE", "COMBO", "TEXT", "=", "...",
         "SELECT Indvat, Indvat FROM swvat ORDER BY Wartosc DESC "},
        {"Rok", true, "WHERE", "COMBO", "NUMBER", "=", "...",
         "SELECT DISTINCT Rok, CStr(Rok) FROM dboko ORDER BY Rok "},
        {"Miesiąc", true, "PARAM", "COMBO", "STRING", "=", "",
         "SELECT miesiac & '.' & rok, Right('0' & miesiac & '.' & rok,7) FROM dboko ORDER BY rok DESC, miesiac DESC"},
        {"Sortuj wg kolumny", true, "ORDER", "COMBO", "TEXT", "", "", nullptr},
        {"Porządek sortowania", true, "SORT", "COMBO", "TEXT", "", "", "LIST ASC;Rosnąco|DESC;Malejąco"},
        {"Zakres drukowania", true, "PARAM", "COMBO", "TEXT", "", "", "LIST Z;Wskazany wiersz|W;Wszystkie"},
        {"Format koperty", true, "PARAM", "COMBO", "TEXT", "", "",
         "LIST #10;#10 4 1/8 x 9 1/2”|DL;DL 110 x 220 mm|C6;C6 114 x 162 mm|B0; B0 132 x 220 mm|C5;C5 162 x 229 mm|"
         "B5;B5 176 x 250 mm|A4;A4 210 x 297 mm"},
        {"Podawanie", true, "PARAM", "COMBO", "TEXT", "", "", "LIST L;Z lewej strony|C;Wyśrodkowane|P;Z prawej strony"},
        {"Kierunek drukowania", true, "PARAM", "COMBO", "TEXT", "", "", "LIST P;Od początku strony|K;Od końca strony"},
        {"Dane nadawcy", true, "PARAM", "COMBO", "TEXT", "", "",
         "LIST B;(brak)|N;Nazwa, adres, telefon|L;Logo, nazwa, adres"},
        {"Przesunięcie danych nadawcy[mm]", true, "PARAM", "NUMBER", "NUMER", "", "", ""},
        {"Według wyróżnika", true, "PARAM", "COMBO", "TEXT", "", "", "LIST Indwks;Wyróżnik #1|Indwks2;Wyróżnik #2"},
    };
    const QHash<QString, RepParamRow> found = rowKinds();
    EXPECT_EQ(found.size(), int(std::size(kinds)));
    for (const KindCase &kind : kinds) {
        SCOPED_TRACE(kind.caption);
        ASSERT_TRUE(found.contains(kind.caption));
        const RepParamRow &row = found[kind.caption];
        EXPECT_EQ(row.remembered(), kind.remember);
        EXPECT_EQ(row.Clause, kind.clause);
        EXPECT_EQ(row.Editor, kind.editor);
        EXPECT_EQ(row.DataType, kind.dataType);
        EXPECT_EQ(row.Operator, kind.op);
        EXPECT_EQ(row.AllValuesText, kind.allValues);
        if (kind.list) {
            EXPECT_EQ(row.ListSource, kind.list);
        }
        EXPECT_EQ(row.GridInt, 0);
        EXPECT_EQ(row.GridSingle1, 0);
        EXPECT_TRUE(row.KeyTable.isEmpty() && row.RegisterTable.isEmpty() && row.KeyValue.isNull());
    }
    EXPECT_EQ(found["Od numeru"].ListSource, numbers);

    // The lists the mask gives: the register of the mask's side, its document kinds and sort keys.
    struct MaskList {
        const char *mask;
        int position;
        const char *list;
    };
    const MaskList lists[] = {
        {"SPDOK", 1, "SELECT Indrsp, Nazwa FROM swrsp ORDER BY Nazwa "},
        {"ZANOT", 1, "SELECT Indrza, Nazwa FROM swrza ORDER BY Nazwa "},
        {"SPPRO", 4,
         "LIST FVAT;Faktura VAT|KFVAT;Korekta Faktury VAT|FWDT;Faktura VAT WDT|KFWDT;Korekta Faktury VAT WDT|FPRO;Pro "
         "Forma"},
        {"RPZAK", 4, "SELECT inddok FROM swdza ORDER BY nazwa"},
        {"ZAWYR", 5, "SELECT Inddok, Inddok FROM swdza ORDER BY Inddok"},
        {"SPDOK", 7,
         "LIST 2;Rodzaj dokumentu|3;Numer dokumentu|4;Data wystawienia|9;Nazwa kontrahenta|11;Wartość Netto|"
         "12;Kwota VAT|13;Wartość brutto|14;Zapłacono|15;Do zapłaty|21;Data zapłaty"},
        {"GRKON", 8,
         "LIST 1;Liczba sprzedaży|2;Symbol kontrahenta|3;Nazwa kontrahenta|4;Wartość sp.netto|5;Kwota VAT|"
         "6;Wartość sp.brutto"},
    };
    for (const MaskList &expected : lists) {
        load(expected.mask);
        EXPECT_EQ(RepStan().param(expected.position)->ListSource, expected.list) << expected.mask;
    }
}

TEST_F(CatalogueTest, AllPeriodsGiveAMonthThatNoListHoldsAndABadContractorKeyKeepsTheMailContext)
{
    shell::PrgStan().OkresMiesiac = 0;
    shell::PrgStan().OkresRok = 0;
    load("SPNOT");
    EXPECT_EQ(RepStan().param(2)->Value, "0.0");
    reports::RepParamGet(grid);
    EXPECT_TRUE(RepStan().param(2)->Value.isNull());

    reports::RepMailSet("swkon", 5);
    request.ParRap[8] = "brak";
    load("DOKNP");
    EXPECT_EQ(RepStan().RepMailKey, 5);
    request.ParRap[1] = "1 OR 1=1";
    load("DOKNP");
    EXPECT_TRUE(RepStan().param(1)->ListSource.contains("indrsp = 0 ORDER BY")) << "a key that is no number";
}

TEST_F(CatalogueTest, TemplatesAddedAgainStartAtTheFirstEntry)
{
    load("ZADOK");
    ASSERT_EQ(RepStan().RepPapers.size(), 4);
    load("SPNOT");
    EXPECT_EQ(list.ListCount(), 1);
    EXPECT_EQ(RepStan().RepPapers.value(0), "A4");
    EXPECT_EQ(RepStan().RepTitles.value(0), "Wartość Netto, VAT, Brutto");
    EXPECT_EQ(RepStan().RepTitles.value(1), "Dokument, Kontrahent, Wart.netto, VAT, brutto") << "kept until unloaded";
    reports::RepStanUnload();
    EXPECT_FALSE(reports::RepParamExist());
    EXPECT_TRUE(RepStan().RepTitles.isEmpty());
}

TEST(ReportDesigners, TemplatesPrintWithTheirDesignerAndShareOneInstance)
{
    const QStringList designers = reports::designerNames();
    EXPECT_EQ(designers.size(), 47);
    struct Case {
        const char *name;
        const char *designer;
    };
    const Case cases[] = {{"rapFADOK1", "rapFADOK1"}, {"rapRPZAK1", "rapZADOK1"},
                          {"rapRPZAK2", "rapZADOK2"}, {"rapRPZAK3", "rapZADOK3"},
                          {"rapRPZAK5", "rapZADOK5"}, {"rapWIKON2", "rapWIKON1"},
                          {"rapKOKON1", "rapKOKON1"}, {"rapRPZAK4", ""},
                          {"rapfadok1", ""},          {"", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(reports::RepDesignerName(c.name), c.designer) << c.name;
    for (const QString &designer : designers)
        EXPECT_EQ(reports::RepDesignerName(designer), designer);

    EXPECT_EQ(reports::RepObjectGet("rapFADOK1"), nullptr) << "nothing loads without the reporting layer";
    QStringList loaded;
    reports::setReportLoader([&loaded](const QString &designer) {
        loaded << designer;
        auto report = std::make_shared<QObject>();
        report->setObjectName(designer);
        return report;
    });
    const auto first = reports::RepObjectGet("rapWIKON1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), "rapWIKON1");
    EXPECT_EQ(reports::RepObjectGet("rapWIKON2"), first);
    EXPECT_EQ(reports::RepObjectGet("rapNIEMA1"), nullptr);
    EXPECT_EQ(loaded, QStringList{"rapWIKON1"});
    reports::setReportLoader({});
    EXPECT_EQ(reports::RepObjectGet("rapWIKON1"), nullptr);
}
