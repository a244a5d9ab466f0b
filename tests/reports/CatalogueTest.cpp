// The template catalogue by what it promises of every mask: templates that print on the paper they
// show, every designer reached, rows that bind columns that exist and keep their defaults in the
// grid, the e-mail context; the row kinds' fields and the designer each template prints with.
#include "ReportsFixture.h"

#include "platform/controls/ListControls.h"
#include "platform/controls/OrvParam.h"
#include "platform/reporting/Report.h"
#include "reports/ReportTemplates.h"

#include <QHash>
#include <QObject>
#include <QRegularExpression>
#include <QSet>

using reports::RepParamRow;
using reports::RepStan;

namespace {

// Loads masks of the template catalogue into a list, a parameter grid and the program-wide state
// behind RepStan(), then holds these against each other and against the database. SetUp adds
// registers, a period and a document and makes them current; load() clears the list and grid and
// fills them for one mask. RepStan() and PrgStan() lie outside the fixture, so what one load
// leaves there can still be seen after the next, and tests that depend on the mail context set it
// first. Parameter rows count from 1; list entries, papers and titles count from 0. The last test
// covers the designers and the loader that creates them.
class CatalogueTest : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        // This register comes first and its key is dropped. The second one becomes current, so a
        // row that simply took the first register would start at the wrong key.
        addSalesRegister("Eksport");
        sales = addSalesRegister("Sprzedaż krajowa");
        purchase = addPurchaseRegister("Zakupy krajowe");
        addPeriod(3, 2024);
        addSalesDocument(sales, "FV 1/03/24", 3, 2024);
        // The Rejestr and Miesiąc rows take their defaults from this state, not from the request,
        // so it has to be set before a mask is loaded.
        shell::PrgStan().SpRejestr.Indrsp = sales;
        shell::PrgStan().ZakRejestr.Indrza = purchase;
        shell::PrgStan().OkresMiesiac = 3;
        shell::PrgStan().OkresRok = 2024;
        grid.setDatabase(base());
        request.Caption = QStringLiteral("Drukuj - test");
        // The number lists are built with parameter 1 as the register key, the number rows start
        // at parameter 2, and the mail context of a document mask takes its key from parameter 8.
        request.ParRap[1] = sales;
        request.ParRap[2] = QStringLiteral("FV 1/03/24");
        request.ParRap[8] = 42;
    }

    void load(const QString &mask)
    {
        // Clearing has to come before loading, or the entries of the previous mask would stay in
        // front of the new ones. It does not shorten the titles in RepStan(), so read those only
        // for entries below ListCount().
        reports::RepTemplatesClear(list, grid);
        request.MasSzab = mask;
        reports::RepTemplatesLoad(request, list, grid);
    }

    // Every row of every mask, the first of each caption.
    QHash<QString, RepParamRow> rowKinds()
    {
        // Masks are walked in catalogue order and the first row of a caption wins. Each row is
        // copied into the hash because the next load refills the rows that param() points to.
        // Fields that differ between masks, such as some lists, therefore come from whichever mask
        // is first.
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

    // The statement a row's field takes part in opens on the database: "table.column" names a
    // column that exists (an expression, each of its columns), a bare name a table.
    static void expectFieldExists(const QString &field)
    {
        // The word before a dot is taken as the table, and each table goes into FROM once. For
        // "fadok.datawyst" the statement becomes SELECT fadok.datawyst FROM fadok WHERE 1 = 0.
        static const QRegularExpression column(QStringLiteral("(\\w+)\\.\\w+"));
        QStringList tables;
        for (const QRegularExpressionMatch &match : column.globalMatch(field)) {
            if (!tables.contains(match.captured(1)))
                tables << match.captured(1);
        }
        // The condition 1 = 0 keeps the result empty, even when several tables are joined without
        // a link, while the database still has to resolve the names. A field without a dot leaves
        // the table list empty and is itself put after FROM.
        const QString sql =
            tables.isEmpty()
                ? QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(field)
                : QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(field, tables.join(QStringLiteral(", ")));
        EXPECT_NO_THROW(base().openRecordset(sql, db::RecordsetType::Snapshot)) << sql.toStdString();
    }

    // Keys of the two current registers, 0 until SetUp has added them; tests compare the default
    // of the Rejestr row with them.
    qint32 sales = 0;
    qint32 purchase = 0;
    controls::OrvList list;
    controls::OrvParam grid;
    reports::PrintRequest request;
};

} // namespace

// Every mask offers templates that print: each resolves to a designer whose built-in template loads
// and is laid out for the paper the list shows beside the title.
TEST_F(CatalogueTest, EveryMaskListsTemplatesThatPrintOnThePaperTheyShow)
{
    for (const QString &mask : reports::catalogueMasks()) {
        SCOPED_TRACE(mask.toStdString());
        load(mask);
        // An empty list would let the loop below pass without checking anything. The assertion
        // ends the whole test, so the masks after a failing one are not looked at.
        ASSERT_GT(list.ListCount(), 0);
        QSet<QString> listed;
        for (int entry = 0; entry < list.ListCount(); ++entry) {
            const QString name = list.itemKey(entry).toString();
            // Papers and titles are lists parallel to the visible one, joined only by the entry
            // index. value() gives an empty string past the end, so a missing title fails the
            // check below instead of stopping the program.
            const QString paper = RepStan().RepPapers.value(entry);
            const QString title = RepStan().RepTitles.value(entry);
            SCOPED_TRACE(name.toStdString());
            EXPECT_FALSE(listed.contains(name)) << "listed twice";
            listed.insert(name);
            EXPECT_FALSE(title.isEmpty());
            // The visible text is the paper, a tab and the title, so the single entry of SPNOT
            // reads "A4", a tab, "Wartość Netto, VAT, Brutto".
            EXPECT_EQ(list.itemText(entry), paper + '\t' + title);
            const QString designer = reports::RepDesignerName(name);
            ASSERT_FALSE(designer.isEmpty()) << "no designer prints it";
            const auto report = reports::loadTemplate(designer);
            ASSERT_TRUE(report) << "no template for " << designer.toStdString();
            // Paper "A4" calls for orientation 1 and "A4<->" for 2. Any other paper text calls for
            // 0, so a template that sets an orientation must be listed with one of those two
            // texts.
            const int orientation = paper == QLatin1String("A4") ? 1 : paper == QLatin1String("A4<->") ? 2 : 0;
            EXPECT_EQ(report->PaperOrientation, orientation) << "paper " << paper.toStdString();
        }
    }
}

// No designer is left out: the masks' templates reach every one, and the designers are the
// built-in templates.
TEST_F(CatalogueTest, EveryDesignerIsReachedFromSomeMask)
{
    const QStringList masks = reports::catalogueMasks();
    // The count is fixed on purpose of comparison: a mask added to or dropped from the catalogue
    // needs this number changed too.
    EXPECT_EQ(masks.size(), 30);
    EXPECT_EQ(QSet<QString>(masks.begin(), masks.end()).size(), masks.size()) << "a mask twice";
    QSet<QString> reached;
    for (const QString &mask : masks) {
        load(mask);
        // A template without a designer adds an empty name to the set, which then differs from the
        // designer names below. Templates that share a designer add it once.
        for (int entry = 0; entry < list.ListCount(); ++entry)
            reached.insert(reports::RepDesignerName(list.itemKey(entry).toString()));
    }
    const QStringList designers = reports::designerNames();
    const QStringList builtIn = reports::builtInTemplates();
    // Together the two comparisons make three sets equal: designers reached from masks, designers
    // named, and built-in templates. A designer added in one place alone fails here.
    EXPECT_EQ(reached, QSet<QString>(designers.begin(), designers.end()));
    EXPECT_EQ(QSet<QString>(builtIn.begin(), builtIn.end()), QSet<QString>(designers.begin(), designers.end()));
}

// Every row of every mask: shown by the grid in binding order with its caption and clause, once; a
// condition names a column that exists, on the side of the mask's register; a list it offers opens;
// its default is an entry of its list, so the grid gives it back; a sort key is followed by its
// direction, last.
TEST_F(CatalogueTest, EveryRowBindsAColumnThatExistsAndKeepsItsDefault)
{
    for (const QString &mask : reports::catalogueMasks()) {
        SCOPED_TRACE(mask.toStdString());
        load(mask);
        const int count = RepStan().paramCount();
        // The loop below moves the grid to each position up to count, so the test stops here when
        // the grid and the state disagree on the number of rows.
        ASSERT_EQ(grid.paramCount(), count);
        EXPECT_EQ(reports::RepParamExist(), count > 0);
        QStringList captions;
        QStringList defaults;
        QSet<QString> tables;
        for (int position = 1; position <= count; ++position) {
            const RepParamRow &row = *RepStan().param(position);
            SCOPED_TRACE(row.Caption.toStdString());
            EXPECT_FALSE(captions.contains(row.Caption)) << "a caption twice";
            captions << row.Caption;
            // Defaults are saved as text now because RepParamGet further down writes the grid's
            // values over them.
            defaults << reports::rememberedText(row.Value);
            // Caption() and Key() answer for the current row, so the row must be selected first.
            // The key of a grid row is the clause of its parameter.
            grid.setRow(position);
            EXPECT_EQ(grid.Caption(), row.Caption);
            EXPECT_EQ(grid.Key(), row.Clause);
            if (row.Clause == QLatin1String("WHERE")) {
                EXPECT_FALSE(row.SqlField.isEmpty()) << "a condition on no column";
            }
            if (!row.SqlField.isEmpty())
                expectFieldExists(row.SqlField);
            // The dot is part of the search, so only a column reference counts and not a longer
            // name that begins the same way. chopped(1) takes it off again, turning "fadok." into
            // "fadok".
            for (const char *table : {"fadok.", "fapoz.", "zadok."}) {
                if (row.SqlField.contains(QLatin1String(table)))
                    tables.insert(QString::fromLatin1(table).chopped(1));
            }
            // Sources that begin with LIST carry their entries in the text itself, so only the
            // SELECT ones are opened.
            if (row.ListSource.startsWith(QLatin1String("SELECT"))) {
                EXPECT_NO_THROW(base().openRecordset(row.ListSource, db::RecordsetType::Snapshot))
                    << row.ListSource.toStdString();
            }
        }
        // fadok and fapoz may occur together in one mask, but neither may occur beside zadok,
        // since one condition would then mix sales and purchase rows.
        EXPECT_FALSE(tables.contains("zadok") && (tables.contains("fadok") || tables.contains("fapoz")))
            << "rows of both sides";
        // The index counts from 0 and positions from 1. A sort row at position 7 has index 6, its
        // direction index 7, and the mask must then have exactly 8 rows. A mask without a sort row
        // skips the check.
        if (const int key = int(captions.indexOf("Sortuj wg kolumny")); key >= 0) {
            EXPECT_EQ(captions.value(key + 1), "Porządek sortowania");
            EXPECT_EQ(key + 2, count);
        }
        // Reads the grid back into the rows with nothing edited. A default missing from its list
        // would come back as null, so comparing with the saved text shows whether it survived. The
        // grid is left on row 0.
        reports::RepParamGet(grid);
        EXPECT_EQ(grid.Row(), 0);
        for (int position = 1; position <= count; ++position) {
            const RepParamRow &row = *RepStan().param(position);
            EXPECT_EQ(reports::rememberedText(row.Value), defaults[position - 1]) << row.Caption.toStdString();
        }
    }
}

// The defaults taken from the request and the program: the document numbers from the caller's
// number (report parameter 2), the register the current one of the side its column names, with that
// side's registers to choose from, the month the current period.
TEST_F(CatalogueTest, RowsStartAtTheCallersDocumentTheCurrentRegisterAndPeriod)
{
    for (const QString &mask : reports::catalogueMasks()) {
        SCOPED_TRACE(mask.toStdString());
        load(mask);
        for (int position = 1; position <= RepStan().paramCount(); ++position) {
            const RepParamRow &row = *RepStan().param(position);
            SCOPED_TRACE(row.Caption.toStdString());
            // Both ends of the range start at the same number, so an unchanged dialog asks for the
            // caller's document alone.
            if (row.Caption == QLatin1String("Od numeru") || row.Caption == QLatin1String("Do numeru")) {
                EXPECT_EQ(row.Value, request.ParRap[2]);
            } else if (row.Caption == QLatin1String("Rejestr")) {
                // The side is read from the column the row compares, not from the name of the
                // mask. A zadok column needs the purchase register and the list from swrza,
                // anything else the sales register and swrsp.
                const bool purchases = row.SqlField.startsWith(QLatin1String("zadok."));
                EXPECT_EQ(row.Value.toInt(), purchases ? purchase : sales);
                EXPECT_TRUE(row.ListSource.contains(purchases ? "FROM swrza" : "FROM swrsp"))
                    << row.ListSource.toStdString();
            } else if (row.Caption == QStringLiteral("Miesiąc")) {
                // Month, dot and year, the month without a leading zero. This must match the key
                // that the row's list builds as miesiac & '.' & rok, because the grid finds the
                // default by that key.
                EXPECT_EQ(row.Value, "3.2024");
            }
        }
    }
}

// A document printout is mailed to its buyer (report parameter 8), a contractor's card or envelope
// to that contractor (parameter 1); any other mask leaves whom the last export wrote to.
TEST_F(CatalogueTest, ADocumentIsMailedToItsBuyerAndACardToItsContractor)
{
    // Every parameter gets a value of its own, 101 to 108, so taking the key from the wrong one
    // shows. A DOK mask must give 108 and WIKON 101.
    for (int parameter = 1; parameter <= 8; ++parameter)
        request.ParRap[parameter] = 100 + parameter;
    for (const QString &mask : reports::catalogueMasks()) {
        SCOPED_TRACE(mask.toStdString());
        // The mail context outlives a load, so it is reset for each mask. Otherwise a mask that
        // sets nothing would show the contractor of the mask before it.
        reports::RepMailSet("poprzedni", 99);
        load(mask);
        // The number of the parameter that holds the contractor's key, with 0 for masks that must
        // leave the context alone.
        const int from = mask.startsWith(QLatin1String("DOK")) ? 8 : mask == QLatin1String("WIKON") ? 1 : 0;
        EXPECT_EQ(RepStan().RepMailTable, from ? "swkon" : "poprzedni");
        EXPECT_EQ(RepStan().RepMailKey, from ? 100 + from : 99);
    }
}

// An unknown mask and an empty one are handled alike and raise no error: the list and the rows end
// up empty and the mail context keeps what was set before the load.
TEST_F(CatalogueTest, AMaskTheCatalogueDoesNotKnowLoadsNothing)
{
    for (const char *mask : {"XXXXX", ""}) {
        SCOPED_TRACE(mask);
        reports::RepMailSet("poprzedni", 99);
        load(mask);
        EXPECT_EQ(list.ListCount(), 0);
        EXPECT_EQ(RepStan().paramCount(), 0);
        EXPECT_FALSE(reports::RepParamExist());
        EXPECT_EQ(RepStan().RepMailTable, "poprzedni");
        EXPECT_EQ(RepStan().RepMailKey, 99);
    }
}

// Holds the first row found for each caption against a table of expected fields. Lists that vary
// with the mask are marked null there and are checked afterwards, by mask and position.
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
    // The register key is the request's parameter 1, which SetUp sets to the current sales
    // register. Val() orders the numbers by value, so that 10 follows 9 and not 1.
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
    // Equal sizes, with every expected caption found, mean that the table and the catalogue hold
    // the same captions. A new kind of row therefore needs an entry in the table.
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
        // The catalogue leaves these fields at their defaults; a row that compares document keys
        // needs the table, register table and key value filled in separately.
        EXPECT_EQ(row.GridInt, 0);
        EXPECT_EQ(row.GridSingle1, 0);
        EXPECT_TRUE(row.KeyTable.isEmpty() && row.RegisterTable.isEmpty() && row.KeyValue.isNull());
    }
    EXPECT_EQ(found["Od numeru"].ListSource, numbers);

    // The lists the mask gives: the register of the mask's side, its document kinds and sort keys.
    struct MaskList {
        const char *mask;
        // Counts from 1 and must be a row the mask has, as the result of param() is used directly.
        // Putting a row in front of it in the catalogue moves the number here.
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

// Covers values that cannot be used as they come: a period of zeros, a contractor key that is
// text, and a register key that is not a number.
TEST_F(CatalogueTest, AllPeriodsGiveAMonthThatNoListHoldsAndABadContractorKeyKeepsTheMailContext)
{
    shell::PrgStan().OkresMiesiac = 0;
    shell::PrgStan().OkresRok = 0;
    load("SPNOT");
    // Month 0 and year 0 are still joined into "0.0". No entry of the period list has that key, so
    // reading the grid back turns the value into null.
    EXPECT_EQ(RepStan().param(2)->Value, "0.0");
    reports::RepParamGet(grid);
    EXPECT_TRUE(RepStan().param(2)->Value.isNull());

    reports::RepMailSet("swkon", 5);
    // The key is not a number, so the context set just above has to stay at 5 rather than become 0
    // or empty.
    request.ParRap[8] = "brak";
    load("DOKNP");
    EXPECT_EQ(RepStan().RepMailKey, 5);
    // A register key goes into the text of the number list's statement. One that does not read as
    // a number is replaced by 0, so none of its text reaches the SQL.
    request.ParRap[1] = "1 OR 1=1";
    load("DOKNP");
    EXPECT_TRUE(RepStan().param(1)->ListSource.contains("indrsp = 0 ORDER BY")) << "a key that is no number";
}

// The first mask leaves four papers and titles, the second writes one. Entry 0 is replaced while
// entry 1 still holds the title of the first mask, and only RepStanUnload empties the lists and
// rows.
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

// Resolves template names to designers, then follows the loader through its life: none set, one
// set, and taken away again.
TEST(ReportDesigners, TemplatesPrintWithTheirDesignerAndShareOneInstance)
{
    const QStringList designers = reports::designerNames();
    EXPECT_EQ(designers.size(), 47);
    struct Case {
        const char *name;
        const char *designer;
    };
    // Several templates may print with one designer, as rapRPZAK1 does with rapZADOK1. Names are
    // matched by exact case, and an unknown or empty name gives an empty string.
    const Case cases[] = {{"rapFADOK1", "rapFADOK1"}, {"rapRPZAK1", "rapZADOK1"},
                          {"rapRPZAK2", "rapZADOK2"}, {"rapRPZAK3", "rapZADOK3"},
                          {"rapRPZAK5", "rapZADOK5"}, {"rapWIKON2", "rapWIKON1"},
                          {"rapKOKON1", "rapKOKON1"}, {"rapRPZAK4", ""},
                          {"rapfadok1", ""},          {"", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(reports::RepDesignerName(c.name), c.designer) << c.name;
    // A designer's name resolves to itself, so code may pass either a template or a designer name.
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
    // Both names resolve to rapWIKON1, so the second request must return the object already
    // loaded. The list of calls below holds one entry: neither this request nor the unknown
    // rapNIEMA1 reached the loader.
    EXPECT_EQ(reports::RepObjectGet("rapWIKON2"), first);
    EXPECT_EQ(reports::RepObjectGet("rapNIEMA1"), nullptr);
    EXPECT_EQ(loaded, QStringList{"rapWIKON1"});
    // The loader outlives the test and refers to the local list, so it is removed before that list
    // goes away. After this even the object loaded earlier is no longer handed out, though first
    // still holds it.
    reports::setReportLoader({});
    EXPECT_EQ(reports::RepObjectGet("rapWIKON1"), nullptr);
}
