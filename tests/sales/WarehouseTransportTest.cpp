// Warehouse documents and transport orders of the sibling programs taken over by the sales
// document editor: the row fillers, the places text and the term split as tables; the pickers'
// conditions, joins and start content; each receiver on a real editor; the save's link to the
// transport order and what a warehouse document leaves behind (nothing).
#include "RegisterFixture.h"

#include "platform/controls/ValueBoxes.h"
#include "sales/HeaderRules.h"
#include "sales/Install.h"
#include "sales/TransportTakeOver.h"
#include "sales/WarehouseTakeOver.h"
#include "shell/DatabaseLink.h"
#include "takeover/SiblingQueries.h"
#include "takeover/dajMGDOK.h"
#include "takeover/dajTRDOK.h"
#include "takeover/dajZMDOK.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace sales;

namespace {

// The cells a line shows, by caption.
QMap<QString, QString> cellsOf(const SalesLine &line)
{
    // The map serves lookup by caption only: the order of the cells is lost, and of two cells with
    // one caption the later would win.
    const RowCells cells = lineCells(line);
    QMap<QString, QString> byCaption;
    for (const auto &[caption, text] : cells)
        byCaption.insert(caption, text);
    return byCaption;
}

// The VAT symbol is fixed at "22" while the numeric rate is the caller's, so a symbol and a rate
// need not agree here. Both prices are dereferenced straight from the parser and must therefore be
// valid number texts with a decimal point, such as "12.2".
ProductData product(const char *net, const char *gross, float rate)
{
    ProductData p;
    p.nazwa = "Śruba";
    p.symbol = "SR";
    p.indjed = "szt.";
    p.cenanet = *num::Currency::parse(QString::fromLatin1(net));
    p.cenabr = *num::Currency::parse(QString::fromLatin1(gross));
    p.indvat = "22";
    p.rate = rate;
    p.indksp = "PKWiU";
    p.symksp = "25.94";
    p.indwks = "T";
    return p;
}

} // namespace

// Calls the row filler directly, without a database. The purchase price works as a switch, not as
// an amount: 5.0 and 1.0 both leave the card's 10,00 on the line, while zero or Null turns both
// prices and all values to 0,00. The sign of the quantity is dropped, so -3 at 10,00 gives 3 and
// 30,00.
TEST(WarehouseRow, PricesFromTheCardValuedByTheRegistersRules)
{
    // A null QVariant plays the part of a Null database field; the cases below keep it apart from
    // a plain zero.
    const QVariant none;
    // clang-format off
    const struct {
        // Basis and method together decide which value cells are filled. With POZYCJA the line
        // shows net, VAT and gross; with STOPKA it shows only the value of the basis. In the odd
        // card, 13,00 gross at 22% holds 13 * 22 / 122 = 2,34 of VAT and leaves 10,66 net, while
        // 10,00 net gives 2,20 and 12,20.
        const char *what;
        QVariant ilosc, cenazak;
        const char *net, *gross, *basis, *method;
        QStringList expected; // Ilość, Cena netto, Cena brutto, Wartość netto, Kwota VAT, Wartość brutto
    } cases[] = {
        {"net basis",            2.0,    5.0,  "10", "12.2", "NETTO",  "POZYCJA",
         {"2",    "10,00", "12,20", "20,00",     "4,40",     "24,40"}},
        {"gross basis",          2.0,    5.0,  "10", "12.2", "BRUTTO", "POZYCJA",
         {"2",    "10,00", "12,20", "20,00",     "4,40",     "24,40"}},
        {"no purchase price",    2.0,    0.0,  "10", "12.2", "NETTO",  "POZYCJA",
         {"2",    "0,00",  "0,00",  "0,00",      "0,00",     "0,00"}},
        {"empty purchase price", 2.0,    none, "10", "12.2", "NETTO",  "POZYCJA",
         {"2",    "0,00",  "0,00",  "0,00",      "0,00",     "0,00"}},
        {"negative quantity",    -3.0,   1.0,  "10", "12.2", "NETTO",  "POZYCJA",
         {"3",    "10,00", "12,20", "30,00",     "6,60",     "36,60"}},
        // A card whose gross price is not net plus VAT: each basis values its own price only.
        {"odd card, net",        1.0,    1.0,  "10", "13",   "NETTO",  "POZYCJA",
         {"1",    "10,00", "13,00", "10,00",     "2,20",     "12,20"}},
        {"odd card, gross",      1.0,    1.0,  "10", "13",   "BRUTTO", "POZYCJA",
         {"1",    "10,00", "13,00", "10,66",     "2,34",     "13,00"}},
        {"empty quantity",       none,   1.0,  "10", "12.2", "NETTO",  "POZYCJA",
         {"",     "10,00", "12,20", "0,00",      "0,00",     "0,00"}},
        {"footer net",           2.0,    5.0,  "10", "12.2", "NETTO",  "STOPKA",
         {"2",    "10,00", "12,20", "20,00",     "",         ""}},
        {"footer gross",         2.0,    5.0,  "10", "12.2", "BRUTTO", "STOPKA",
         {"2",    "10,00", "12,20", "",          "",         "24,40"}},
        {"thousands",            1000.0, 1.0,  "10", "12.2", "NETTO",  "POZYCJA",
         {"1000", "10,00", "12,20", "10 000,00", "2 200,00", "12 200,00"}},
    };
    // clang-format on
    for (const auto &c : cases) {
        // The 7 is the position in the warehouse document and is expected back unchanged as the
        // line number; the rate is 22 throughout, so the cases differ only in quantity, prices,
        // basis and method.
        const auto cells =
            cellsOf(WierszMGPOZ({7, 3, c.ilosc, c.cenazak}, product(c.net, c.gross, 22), c.basis, c.method));
        QStringList got;
        for (const QString &caption :
             {kol::Ilosc, kol::CenaNetto, kol::CenaBrutto, kol::WartNetto, kol::KwotaVat, kol::WartBrutto})
            got << cells.value(caption, "<none>");
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_EQ(cells.value(kol::Lp), "7") << "the warehouse numbering stays";
        EXPECT_EQ(cells.value(kol::Symbol), "SR") << "the product's symbol";
        EXPECT_EQ(cells.value(kol::StVat), "22");
        EXPECT_EQ(cells.value(kol::Wyroznik), "T");
    }
    // A product gone: empty texts and zero prices, never a failure.
    const auto gone = cellsOf(WierszMGPOZ({1, none, 2.0, 5.0}, ProductData{}, "NETTO", "POZYCJA"));
    EXPECT_EQ(gone.value(kol::Indpro), "");
    EXPECT_EQ(gone.value(kol::Nazwa), "");
    EXPECT_EQ(gone.value(kol::WartBrutto), "0,00");
}

// A service has a net amount and no quantity, so the line is one piece at that amount and VAT is
// added on top: 100,00 at 22 gives 22,00 and 122,00. The half grosz goes up, 50.005 to 50,01, and
// the gross is built from the rounded net.
TEST(TransportRow, ServiceLinesFromTheNetAmount)
{
    // The leading space belongs to the text: it is appended straight to the service name, which
    // ends with a colon.
    const QString places = " Poznań PL, Berlin DE";
    const struct {
        // The places are added only when the line is service "1" and its name equals
        // kTransportService exactly. The lower-case spelling in the second case stays bare, so the
        // comparison respects case.
        TransportService service;
        float rate;
        QStringList expected; // L.p., name, Cena netto, Cena brutto, Wartość netto, Kwota VAT, Wartość brutto
    } cases[] = {
        {{"1", 5, kTransportService, "22", *num::Currency::parse(u"100")},
         22,
         {"1", kTransportService + places, "100,00", "122,00", "100,00", "22,00", "122,00"}},
        {{"1", 5, "usługa transportowa:", "22", *num::Currency::parse(u"100")},
         22,
         {"1", "usługa transportowa:", "100,00", "122,00", "100,00", "22,00", "122,00"}},
        // The second service never carries the places.
        {{"2", 6, kTransportService, "zw", *num::Currency::parse(u"50.005")},
         0,
         {"2", kTransportService, "50,01", "50,01", "50,01", "0,00", "50,01"}},
        // A VAT symbol gone gives the rate 0.
        {{"1", QVariant(), "Fracht", "XX", *num::Currency::parse(u"10.5")},
         0,
         {"1", "Fracht", "10,50", "10,50", "10,50", "0,00", "10,50"}},
    };
    for (const auto &c : cases) {
        // The product card has zero prices and a zero rate, so an amount in the cells can come
        // only from the service and the rate passed beside it.
        const auto cells = cellsOf(WierszTRPOZ(c.service, product("0", "0", 0), c.rate, places));
        QStringList got;
        for (const QString &caption :
             {kol::Lp, kol::Nazwa, kol::CenaNetto, kol::CenaBrutto, kol::WartNetto, kol::KwotaVat, kol::WartBrutto})
            got << cells.value(caption, "<none>");
        EXPECT_EQ(got, c.expected) << c.service.usluga.toStdString();
        EXPECT_EQ(cells.value(kol::Ilosc), "1");
        EXPECT_EQ(cells.value(kol::Jm), "szt.");
        // The symbol is shown as the order has it, even "XX", for which the rate passed in is 0.
        EXPECT_EQ(cells.value(kol::StVat), c.service.indvat);
    }
}

// Places come first, then the loading dates under one label, then the unloading dates under
// another. The parts carry their own separators: a place list starts with a space and a date part
// with ", ", which is why dates without places begin with a comma.
TEST(TransportRow, PlacesAndDatesText)
{
    const QDate first(2005, 3, 1);
    const QDate second(2005, 3, 2);
    const struct {
        const char *what;
        // The first field tells loading (Z) from unloading (R), and a lower-case "z" counts as
        // loading too. An empty place adds nothing to the list but its date is still used; a place
        // without a country is written alone, without a trailing space.
        QList<TransportPlace> places;
        QString text;
    } cases[] = {
        {"loading and unloading",
         {{"Z", "Poznań", "PL", first}, {"R", "Berlin", "DE", second}},
         " Poznań PL, Berlin DE, Załadunek: 01.03.2005, Rozładunek: 02.03.2005"},
        {"places without dates", {{"Z", "Poznań", "PL", {}}, {"R", "Berlin", "DE", {}}}, " Poznań PL, Berlin DE"},
        {"dates without places",
         {{"Z", "", "", first}, {"R", "", "", second}},
         ", Załadunek: 01.03.2005, Rozładunek: 02.03.2005"},
        {"two loadings, a country missing",
         {{"Z", "Poznań", "PL", first}, {"z", "Łódź", "", second}, {"R", "Berlin", "DE", {}}},
         " Poznań PL, Łódź, Berlin DE, Załadunek: 01.03.2005, 02.03.2005"},
        {"none", {}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(placesText(c.places), c.text) << c.what;
}

// The split falls before the first "dni" that follows a space. The space stays with the number, so
// the two parts put together give the text back: "14 " and "dni". Without such a "dni" the number
// part is empty and the whole text goes to the second part; "7 DNI" shows that case matters and
// "14dni" that the space does.
TEST(TransportRow, TermSplitAtTheFirstDays)
{
    const struct {
        QString text;
        TermSplit split;
    } cases[] = {
        {"14 dni", {"14 ", "dni"}},
        {"30 dni od daty otrzymania faktury", {"30 ", "dni od daty otrzymania faktury"}},
        {"natychmiast", {"", "natychmiast"}},
        {"7 DNI", {"", "7 DNI"}},
        {"14dni", {"", "14dni"}},
        {"", {"", ""}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitTerm(c.text), c.split) << c.text.toStdString();
}

// ---- On a database ----------------------------------------------------------------------------------

class SiblingFixture : public RegisterFixture {
protected:
    // The base fixture goes first, since the inserts below already need its database. The program
    // rows must be there before editorOn() asks whether the programs are present.
    void SetUp() override
    {
        RegisterFixture::SetUp();
        base().execute("INSERT INTO swvat (Indvat, nazwa, wartosc, Wymksp) VALUES ('22', 'Stawka 22', 22, False)");
        // The warehouse and transport programs share the database.
        for (const char *program : {"VX", "YV"})
            base().execute("INSERT INTO dbprg (Indprg, Nazwa) VALUES (?, ?)", {program, program});
        // The editor's menu opens its pickers through these registered factories, so the tests
        // reach the real picker windows by triggering the menu actions.
        setDocumentPicker(kPickerMagazyn, [] { return takeover::dajMGDOK::make(); });
        setDocumentPicker(kPickerZlecenie, [] { return takeover::dajTRDOK::make(); });
    }
    void TearDown() override
    {
        // Empty factories take back what SetUp registered, so the pickers of this fixture do not
        // serve tests that come after it.
        setDocumentPicker(kPickerMagazyn, {});
        setDocumentPicker(kPickerZlecenie, {});
        RegisterFixture::TearDown();
    }

    // Works only for tables whose key is named after the table, as the name is derived: "swrmg"
    // without its first two letters gives "indrmg". The new key is read back as the highest one,
    // which holds as long as keys grow with each insert.
    static qint32 addNamed(const QString &table, const QString &name)
    {
        base().execute(QStringLiteral("INSERT INTO %1 (nazwa) VALUES (?)").arg(table), {name});
        return count(QStringLiteral("SELECT Max(%1) FROM %2").arg("ind" + table.mid(2), table));
    }
    // Register, kind and number together identify the document, and its lines repeat all three.
    // Month and year are derived from the date so that they cannot disagree with it. The
    // contractor may be Null or a key that does not exist; the tests use both.
    static void addWarehouseDocument(qint32 indrmg, const QString &inddok, const QString &numer, const QVariant &indkon,
                                     const QDate &data = QDate(2024, 3, 5))
    {
        base().execute("INSERT INTO mgdok (Indrmg, Inddok, Numer, Indkon, Data, Miesiac, Rok) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {indrmg, inddok, numer, indkon, data, data.month(), data.year()});
    }
    // Nothing here checks that the document or the product exists, which lets a test write lines
    // with a product gone, a Null purchase price or a negative quantity.
    static void addWarehouseLine(qint32 indrmg, const QString &inddok, const QString &numer, int pozycja,
                                 const QVariant &indpro, double ilosc, const QVariant &cenazak)
    {
        base().execute("INSERT INTO mgpoz (Indrmg, Inddok, Numer, Pozycja, Indpro, Ilosc, Cenazak) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {indrmg, inddok, numer, pozycja, indpro, ilosc, cenazak});
    }
    struct Order {
        qint32 indrtr;
        QString numer;
        QVariant indkon;
        // Fields set here replace the defaults of addOrder() or are added to them. The map's keys
        // are case-sensitive, so an override has to be spelled as the default is: "Indstr"
        // replaces the status, while "indstr" would put the column into the statement twice.
        QVariantMap more = {};
    };
    // A transport order with a payment form, term and status of its own, unless the test names them.
    void addOrder(const Order &o)
    {
        // Term and status come from the fixture's fields, which are zero until editorOn() has run,
        // so orders are added after it.
        QVariantMap fields{{"Indrtr", o.indrtr},
                           {"Numer", o.numer},
                           {"Inddok", "ZT"},
                           {"Indkon", o.indkon},
                           {"Indfpl", paymentForm("przelew")},
                           {"Indtrp", term},
                           {"Indstr", status},
                           {"Miesiac", 3},
                           {"Rok", 2024}};
        // Overrides come last and win. A null value keeps the column in the statement and stores
        // Null, which is how a test gets an order without a term.
        for (auto it = o.more.cbegin(); it != o.more.cend(); ++it)
            fields.insert(it.key(), it.value());
        // QMap hands out its keys and its values in the same sorted order, so each placeholder
        // meets the value of its own column.
        base().execute(QStringLiteral("INSERT INTO trdok (%1) VALUES (%2)")
                           .arg(fields.keys().join(", "), QStringList(fields.size(), "?").join(", ")),
                       fields.values());
    }
    // Places hang on the order by register and number alone, without the kind that the warehouse
    // lines also carry. In the tests zaroz is "Z" for loading and "R" for unloading.
    static void addPlace(qint32 indrtr, const QString &numer, int pozycja, const QString &zaroz, const QString &miejsce,
                         const QString &kraj, const QVariant &data)
    {
        base().execute("INSERT INTO trpoz (Indrtr, Numer, Pozycja, Zaroz, Miejsce, Indkra, Data) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {indrtr, numer, pozycja, zaroz, miejsce, kraj, data});
    }
    // Values come in the order of the query, so callers that compare lists put an ORDER BY into
    // the SQL. A Null field reads as an empty text.
    static QStringList rowsOf(const QString &sql, const QString &field)
    {
        db::Recordset rows = base().openRecordset(sql, db::RecordsetType::Snapshot);
        QStringList values;
        for (; !rows.eof(); rows.moveNext())
            values << rows.value(field).toString();
        return values;
    }
    // The rows of a data control's query, counted afresh.
    static int rowCount(controls::DataControl &data)
    {
        return count("SELECT Count(*) FROM (" + data.RecordSource() + ")");
    }
    // Reads header and lines with the queries of the takeover module and gives them to the editor
    // directly, with no picker in between. The option is "dokument" for the whole document or
    // "pozycje" for its lines only; the result is the receiver's own.
    bool takeWarehouse(dokFADOK &e, qint32 indrmg, const QString &inddok, const QString &numer, const QString &opcja)
    {
        db::Recordset header =
            base().openRecordset(takeover::kWarehouseHeader, db::RecordsetType::Snapshot, {indrmg, inddok, numer});
        db::Recordset lines =
            base().openRecordset(takeover::kWarehouseLines, db::RecordsetType::Snapshot, {indrmg, inddok, numer});
        return e.WpiszMGDOK(header, lines, opcja);
    }
    // The transport twin of takeWarehouse(); its key is shorter, register and number. A false
    // result can also mean that the user declined an order invoiced already.
    bool takeOrder(dokFADOK &e, qint32 indrtr, const QString &numer, const QString &opcja)
    {
        db::Recordset header =
            base().openRecordset(takeover::kTransportHeader, db::RecordsetType::Snapshot, {indrtr, numer});
        db::Recordset lines =
            base().openRecordset(takeover::kTransportLines, db::RecordsetType::Snapshot, {indrtr, numer});
        return e.WpiszTRDOK(header, lines, opcja);
    }
    // The editor on a register of that basis and method, with a warehouse, a transport register,
    // a term and a status.
    dokFADOK &editorOn(const Register &r = {})
    {
        // Opening comes first and the presence flags are set after it, so that they describe this
        // test's database. Each call adds a new warehouse, transport register, term and status,
        // and the fields then point to the latest ones.
        dokFADOK &e = open(r);
        // As the program state reads them when the database opens.
        shell::PrgStan().MagazynObecny = shell::databaseLink().programPresent("VX");
        shell::PrgStan().TransportObecny = shell::databaseLink().programPresent("YV");
        warehouse = addNamed("swrmg", "Magazyn główny");
        transport = addNamed("swrtr", "Zlecenia krajowe");
        // The text is chosen to split into "14 " and "dni od daty otrzymania faktury", the two
        // boxes in which the editor shows a term.
        base().execute("INSERT INTO swtrp (Nazwa) VALUES ('14 dni od daty otrzymania faktury')");
        term = count("SELECT Max(Indtrp) FROM swtrp");
        status = addNamed("swstr", "Zrealizowane");
        return e;
    }

    // Keys of the rows editorOn() added last; zero before its first call.
    qint32 warehouse = 0;
    qint32 transport = 0;
    qint32 term = 0;
    qint32 status = 0;
};

// Runs the pickers' SQL on the database without opening a window. The two lists treat broken links
// differently: a warehouse document stays listed when its contractor is gone, a transport order
// does not.
TEST_F(SiblingFixture, ThePickersConditionsAndJoins)
{
    editorOn();
    // The apostrophe is there for the quoting: a name filter such as "O'B" has to reach the
    // database as text and not end the literal early.
    const qint32 quoted = addContractor("O'Brien");
    const qint32 plain = addContractor("Abc");
    const qint32 other = addNamed("swrmg", "Magazyn drugi");
    addWarehouseDocument(warehouse, "WZ", "12/24", quoted);
    addWarehouseDocument(warehouse, "PZ", "120/24", plain, QDate(2024, 3, 11));
    addWarehouseDocument(warehouse, "WZ", "5/24", 999); // its contractor is gone
    addWarehouseDocument(other, "WZ", "7/24", plain);
    // The filters add up, and an unset one does not narrow the list. A name is matched from its
    // start: "O'B" finds O'Brien, whereas a lone apostrophe finds nothing although the name
    // contains one. The number "12" likewise finds both 12/24 and 120/24.
    const struct {
        takeover::WarehouseFilter filter;
        QStringList numbers;
    } warehouseCases[] = {
        {{.indrmg = warehouse}, {"12/24", "120/24", "5/24"}},
        {{.indrmg = warehouse, .numer = "12"}, {"12/24", "120/24"}},
        {{.indrmg = warehouse, .nazwa = "O'B"}, {"12/24"}},
        {{.indrmg = warehouse, .nazwa = "'"}, {}},
        {{.indrmg = warehouse, .inddok = "WZ"}, {"12/24", "5/24"}},
        {{.indrmg = warehouse, .data = QDate(2024, 3, 11)}, {"120/24"}},
        {{.indrmg = warehouse, .numer = "1", .inddok = "PZ"}, {"120/24"}},
    };
    for (const auto &c : warehouseCases) {
        // The order is that of texts, not of numbers: 12/24 stands before 120/24, and 5/24 comes
        // last.
        const QString sql = takeover::warehouseDocumentsSelect() + " WHERE " + takeover::warehouseConditions(c.filter) +
                            " ORDER BY mgdok.Numer";
        SCOPED_TRACE(sql.toStdString());
        EXPECT_EQ(rowsOf(sql, "Numer"), c.numbers);
    }
    // Two of the three documents in this warehouse are WZ, yet the kind is listed once. Register
    // 0, meaning none chosen, has no kinds.
    EXPECT_EQ(rowsOf(takeover::warehouseKindsQuery(warehouse) + " ORDER BY 1", "inddok"), QStringList({"PZ", "WZ"}));
    EXPECT_TRUE(rowsOf(takeover::warehouseKindsQuery(0), "inddok").isEmpty());

    // Transport orders are listed only with every link in place.
    const qint32 transportOther = addNamed("swrtr", "Zlecenia zagraniczne");
    // A second status gives 10/24 something to differ by, so the status filter can be seen to pick
    // 1/24 alone.
    const qint32 waiting = addNamed("swstr", "Oczekuje");
    addOrder({transport, "1/24", plain});
    addOrder({transport, "10/24", quoted, {{"Indstr", waiting}, {"Inddok", "ZM"}}});
    // From here each order lacks one thing: 2/24 its contractor, 3/24 its payment form, 4/24 its
    // term, 5/24 its status, and 6/24 lies in another register. Only 1/24 and 10/24 remain to be
    // listed.
    addOrder({transport, "2/24", 999});
    addOrder({transport, "3/24", plain, {{"Indfpl", 999}}});
    addOrder({transport, "4/24", plain, {{"Indtrp", QVariant()}}});
    addOrder({transport, "5/24", plain, {{"Indstr", 999}}});
    addOrder({transportOther, "6/24", plain});
    // Register 0 lists no orders at all, and a null status means that orders of either status
    // pass.
    const struct {
        takeover::TransportFilter filter;
        QStringList numbers;
    } transportCases[] = {
        {{.indrtr = 0}, {}},
        {{.indrtr = transport}, {"1/24", "10/24"}},
        {{.indrtr = transport, .numer = "1"}, {"1/24", "10/24"}},
        {{.indrtr = transport, .nazwa = "O'"}, {"10/24"}},
        {{.indrtr = transport, .inddok = "ZM"}, {"10/24"}},
        {{.indrtr = transport, .indstr = status}, {"1/24"}},
        {{.indrtr = transport, .indstr = QVariant()}, {"1/24", "10/24"}},
    };
    for (const auto &c : transportCases) {
        const QString sql = takeover::transportDocumentsSelect() + " WHERE " + takeover::transportConditions(c.filter) +
                            " ORDER BY trdok.Numer";
        SCOPED_TRACE(sql.toStdString());
        EXPECT_EQ(rowsOf(sql, "Numer"), c.numbers);
    }
}

// Follows a warehouse document through the whole path: taken with its header, replaced by the
// lines of another, taken again and saved as an invoice. Names, symbols, VAT and prices come from
// the product cards, quantities and numbering from the warehouse.
TEST_F(SiblingFixture, AWarehouseDocumentFillsTheLinesWithTheProductsAsTheyAreNow)
{
    // March 2024 is the month of the issue date set below. The two tests that save an invoice add
    // this period; those that only take documents over do without it.
    addPeriod(3, 2024);
    dokFADOK &e = editorOn();
    const qint32 buyer = addContractor("Odbiorca");
    const qint32 screw = addProduct("Śruba", "22", {{"Cenanet", 10.0}, {"Cenabr", 12.2}});
    const qint32 nut = addProduct("Nakrętka", "8", {{"Cenanet", 2.0}, {"Cenabr", 2.16}});
    addWarehouseDocument(warehouse, "WZ", "12/24", buyer);
    // The positions 1, 3 and 4 leave a gap on purpose, to show that lines are not renumbered, and
    // the quantity -2 arrives as 2.
    addWarehouseLine(warehouse, "WZ", "12/24", 1, screw, -2, 5.0);
    addWarehouseLine(warehouse, "WZ", "12/24", 3, nut, 10, QVariant());
    addWarehouseLine(warehouse, "WZ", "12/24", 4, 999, 1, 5.0); // a product gone

    e.cmbDok->setValue(QString("FVAT"));
    e.txtDatawyst->setValue(QDate(2024, 3, 20));
    ASSERT_TRUE(takeWarehouse(e, warehouse, "WZ", "12/24", "dokument"));
    EXPECT_EQ(e.konIndkon, buyer);
    EXPECT_EQ(e.txtPodstawa->text(), "WZ nr 12/24");
    EXPECT_TRUE(e.zmiana);
    EXPECT_EQ(column(*e.gridPoz, kol::Lp), QStringList({"1", "3", "4"}));
    EXPECT_EQ(column(*e.gridPoz, kol::Nazwa), QStringList({"Śruba", "Nakrętka", ""}));
    EXPECT_EQ(column(*e.gridPoz, kol::Symbol), QStringList({"ŚRU", "NAK", ""}));
    EXPECT_EQ(column(*e.gridPoz, kol::Ilosc), QStringList({"2", "10", "1"}));
    EXPECT_EQ(column(*e.gridPoz, kol::StVat), QStringList({"22", "8", ""}));
    // Only the screw has a value: 2 * 10,00 = 20,00 plus 4,40 of VAT. The nut has a Null purchase
    // price, which zeroes its prices, and the missing product has none, so the total below is
    // 24.40 as well.
    EXPECT_EQ(column(*e.gridPoz, kol::WartBrutto), QStringList({"24,40", "0,00", "0,00"}));
    EXPECT_EQ(e.txtRazBrutto->Value().toDouble(), 24.4);

    // "pozycje" replaces the lines and the basis; the header and buyer stay.
    addWarehouseDocument(warehouse, "PZ", "1/24", addContractor("Dostawca"));
    addWarehouseLine(warehouse, "PZ", "1/24", 2, nut, 1, 1.0);
    e.txtNumer->setText("99/03/24");
    ASSERT_TRUE(takeWarehouse(e, warehouse, "PZ", "1/24", "pozycje"));
    EXPECT_EQ(e.konIndkon, buyer);
    EXPECT_EQ(e.txtNumer->text(), "99/03/24");
    EXPECT_EQ(column(*e.gridPoz, kol::Lp), QStringList({"2"}));
    // An emptied grid keeps one blank row, so a single empty text stands for no lines.
    EXPECT_EQ(column(*e.gridKor, kol::Lp), QStringList({""}));
    EXPECT_EQ(e.txtPodstawa->text(), "PZ nr 1/24");

    // Taken again whole, saved: the warehouse program keeps no trace of it and nothing is asked.
    ASSERT_TRUE(takeWarehouse(e, warehouse, "WZ", "12/24", "dokument"));
    // The count is taken after one whole take-over and compared after a second, identical one:
    // replacing lines that are already there must not raise a question.
    const size_t asked = script.asked().size();
    ASSERT_TRUE(takeWarehouse(e, warehouse, "WZ", "12/24", "dokument"));
    EXPECT_EQ(script.asked().size(), asked) << script.texts().join(" | ").toStdString();
    SalesLines named = e.lines(LineSet::Document); // the line of the product gone needs a name
    for (SalesLine &line : named)
        if (line.name.isEmpty())
            line.name = "Usługa";
    e.setLines(LineSet::Document, named);
    e.cmbDok->setValue(QString("FVAT")); // a new document starts without a kind
    e.cmbIndfpl->setValue(paymentForm("gotówka"));
    script.always("Zapisać dokument?", ui::Answer::Yes); // lines of no value
    ASSERT_TRUE(e.ZapiszDokument()) << script.texts().join(" | ").toStdString();
    // The basis text is what ties the invoice to the warehouse document. The check after it looks
    // at the other side, where both columns were left out by the inserts and have to be Null
    // still.
    EXPECT_EQ(count("SELECT Count(*) FROM fadok WHERE Podstawa = 'WZ nr 12/24'"), 1);
    EXPECT_EQ(count("SELECT Count(*) FROM mgdok WHERE Podstawa Is Not Null OR Uwagi Is Not Null"), 0);
}

// The headers are opened with columns missing, so a receiver fails halfway. It has to return
// false, report under its own procedure name and mark the document changed, because part of the
// data is in the editor by then.
TEST_F(SiblingFixture, ADocumentThatCannotBeReadIsReportedAndMarksTheChange)
{
    dokFADOK &e = editorOn();
    const qint32 buyer = addContractor("Odbiorca");
    addWarehouseDocument(warehouse, "WZ", "12/24", QVariant());
    addWarehouseLine(warehouse, "WZ", "12/24", 1, QVariant(), 1, 5.0);
    addOrder({transport, "T/1", buyer});
    using Receiver = bool (dokFADOK::*)(db::Recordset &, db::Recordset &, const QString &);
    // clang-format off
    const struct {
        Receiver receiver;
        const char *header, *lines, *procedure;
        // What each case leaves shows how far its receiver got. The warehouse one had the line in
        // place before it needed the missing kind; the transport one had set the buyer before it
        // needed the services and took no line, hence the one blank row.
        QStringList linesLeft;
        qint32 buyerLeft;
    } cases[] = {
        // A header without its kind: the lines are taken, the basis text cannot be; a Null
        // contractor leaves the buyer empty.
        {&dokFADOK::WpiszMGDOK,
         "SELECT Indkon, Numer FROM mgdok",                 "SELECT * FROM mgpoz", ":WpiszMGDOK", {"1"}, 0},
        // A header without its services: the new document and its buyer stay.
        {&dokFADOK::WpiszTRDOK,
         "SELECT Indrtr, Numer, Numrsp, Indkon FROM trdok", "SELECT * FROM trpoz", ":WpiszTRDOK", {""},  buyer},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.procedure);
        // A new document for each case, so the line and buyer left by the one before cannot pass
        // for the result of this one.
        e.NowyDokument();
        db::Recordset header = base().openRecordset(c.header, db::RecordsetType::Snapshot);
        db::Recordset lines = base().openRecordset(c.lines, db::RecordsetType::Snapshot);
        // The inner parentheses are required: a call binds tighter than ".*", so without them the
        // expression would not compile.
        EXPECT_FALSE((e.*c.receiver)(header, lines, "dokument"));
        ASSERT_FALSE(errors.reports().empty());
        // Reports add up over the cases, so the last one is the one that belongs to this case.
        EXPECT_TRUE(errors.reports().back().procedureName.endsWith(c.procedure));
        EXPECT_TRUE(e.zmiana);
        EXPECT_EQ(column(*e.gridPoz, kol::Lp), c.linesLeft);
        EXPECT_EQ(e.konIndkon, c.buyerLeft);
    }
}

// The register is set against the services on purpose: gross basis, VAT in the footer and no fixed
// currency. A warehouse line would have blank value cells here, while service lines fill net, VAT
// and gross.
TEST_F(SiblingFixture, ATransportOrderBuildsServiceLinesAndItsPaymentTerms)
{
    dokFADOK &e = editorOn({.podstawa = "BRUTTO", .sposob = "STOPKA", .currency = ""});
    const qint32 buyer = addContractor("Spedytor");
    const qint32 freight = addProduct("Fracht", "22");
    // A register key beyond the 16-bit range is read whole.
    const qint32 wide = 40000;
    base().execute("INSERT INTO swrtr (indrtr, nazwa) VALUES (?, 'Duży')", {wide});
    // Both services use the same product, so their symbols match while name, amount and VAT are
    // each service's own. "XX" is no known VAT symbol and counts as rate 0, which leaves 50,00
    // both net and gross.
    addOrder({wide,
              "T/1",
              buyer,
              {{"Netto", 100.0},
               {"Indpro", freight},
               {"Usluga", kTransportService},
               {"Indvat", "22"},
               {"Netto2", 50.0},
               {"Indpro2", freight},
               {"Usluga2", "Postój"},
               {"Indvat2", "XX"},
               {"Indwal", "EUR"}}});
    addPlace(wide, "T/1", 1, "Z", "Poznań", "PL", QDate(2005, 3, 1));
    addPlace(wide, "T/1", 2, "R", "Berlin", "DE", QDate(2005, 3, 2));
    e.cmbDok->setValue(QString("FVAT"));
    // The issue date is set before the take-over, because the due date is counted from it when the
    // days arrive: 10 March plus 14 days is 24 March.
    e.txtDatawyst->setValue(QDate(2024, 3, 10));

    ASSERT_TRUE(takeOrder(e, wide, "T/1", "dokument"));
    EXPECT_EQ(e.konIndkon, buyer);
    EXPECT_EQ(column(*e.gridPoz, kol::Lp), QStringList({"1", "2"}));
    EXPECT_EQ(column(*e.gridPoz, kol::Nazwa),
              QStringList({"Usługa transportowa: Poznań PL, Berlin DE, Załadunek: 01.03.2005, Rozładunek: 02.03.2005",
                           "Postój"}));
    // Net amounts on a gross register with VAT on the footer: every value cell still filled.
    EXPECT_EQ(column(*e.gridPoz, kol::WartNetto), QStringList({"100,00", "50,00"}));
    EXPECT_EQ(column(*e.gridPoz, kol::KwotaVat), QStringList({"22,00", "0,00"}));
    EXPECT_EQ(column(*e.gridPoz, kol::WartBrutto), QStringList({"122,00", "50,00"}));
    EXPECT_EQ(column(*e.gridPoz, kol::Symbol), QStringList({"FRA", "FRA"}));
    EXPECT_EQ(e.txtPodstawa->text(), "ZT nr T/1");
    // The editor keeps the order's register and number beside the document, as the basis text
    // alone does not name the register.
    EXPECT_EQ(e.traIndrtr, wide);
    EXPECT_EQ(e.traNumer, "T/1");
    EXPECT_EQ(e.cmbIndfpl->Value().toInt(), paymentForm("przelew"));
    // The trailing space comes from splitTerm(), which leaves the separator with the number.
    EXPECT_EQ(e.cmbDni->currentText(), "14 ");
    EXPECT_EQ(e.cmbTerplat->currentText(), "dni od daty otrzymania faktury");
    EXPECT_EQ(e.terData, QDate(2024, 3, 24)) << "the days' reaction set the due date";
    EXPECT_EQ(e.cmbIndwal->Text(), "EUR") << "an enabled currency box takes the order's";
    EXPECT_TRUE(e.zmiana);
}

// Neither source names a currency: the order has no Indwal and the warehouse document is given
// none. The register's currency, or PLN where it fixes none, therefore has to stay, and so does
// the kind the user chose, although the sources have the kinds ZT and WZ.
TEST_F(SiblingFixture, DocumentsTakenWholeKeepTheKindAndTheCurrencyTheSourceDoesNotName)
{
    const struct {
        const char *name;
        QString registerCurrency;
        QString shown;
    } cases[] = {{"a register of one currency", "PLN", "PLN"}, {"a register of any currency", "", "PLN"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dokFADOK &e = editorOn({.currency = c.registerCurrency});
        addOrder({transport,
                  "T/1",
                  addContractor("Spedytor"),
                  {{"Netto", 100.0}, {"Indpro", addProduct("Fracht", "23")}, {"Usluga", "Fracht"}, {"Indvat", "23"}}});
        e.cmbDok->setValue(QString("FVAT"));
        ASSERT_TRUE(takeOrder(e, transport, "T/1", "dokument"));
        EXPECT_EQ(e.cmbIndwal->Text(), c.shown);
        EXPECT_EQ(e.cmbDok->Value().toString(), "FVAT");
        // isVisibleTo() tells whether the box would show if the editor did, so the check does not
        // depend on the window being on screen.
        EXPECT_FALSE(e.txtKurs->isVisibleTo(&e)) << "no rate for the home currency";

        addWarehouseDocument(warehouse, "WZ", "WZ 1", QVariant());
        ASSERT_TRUE(takeWarehouse(e, warehouse, "WZ", "WZ 1", "dokument"));
        EXPECT_EQ(e.cmbIndwal->Text(), c.shown);
        EXPECT_EQ(e.cmbDok->Value().toString(), "FVAT");
        // Both rounds use the same document numbers, so the first round's documents are removed
        // before the second adds its own.
        base().execute("DELETE FROM trdok");
        base().execute("DELETE FROM mgdok");
    }
}

// Covers the life of one order: taken over, its lines taken again over the user's own, saved, and
// then offered once more when it already has an invoice.
TEST_F(SiblingFixture, ATransportOrderInvoicedAlreadyAsksAndItsLinesReplaceTheGrids)
{
    addPeriod(3, 2024);
    dokFADOK &e = editorOn();
    const qint32 buyer = addContractor("Spedytor");
    const qint32 freight = addProduct("Fracht", "22");
    // The first service has a net of zero and is left out, but the second keeps its number 2. With
    // a Null term both term boxes end up empty.
    addOrder({transport,
              "T/1",
              buyer,
              {{"Netto", 0.0},
               {"Netto2", 50.0},
               {"Indpro2", freight},
               {"Usluga2", "Fracht"},
               {"Indvat2", "22"},
               {"Indwal", "EUR"},
               {"Indtrp", QVariant()}}});
    e.cmbDok->setValue(QString("FVAT"));
    e.txtDatawyst->setValue(QDate(2024, 3, 10));
    // A register with a fixed currency has its currency box disabled. That is the precondition of
    // the later check that the order's EUR is not taken.
    ASSERT_FALSE(e.cmbIndwal->isEnabled());
    ASSERT_TRUE(takeOrder(e, transport, "T/1", "dokument"));
    EXPECT_EQ(column(*e.gridPoz, kol::Lp), QStringList({"2"})) << "the second service alone";
    EXPECT_EQ(e.cmbDni->currentText(), "");
    EXPECT_EQ(e.cmbTerplat->currentText(), "");

    // "pozycje" over lines of the user's: the service lines take their place.
    e.txtNumer->setText("7/03/24");
    SalesLine mine;
    mine.lp = 1;
    mine.name = "Paleta";
    e.setLines(LineSet::Document, {mine});
    // Remembered before the lines are taken, so the check compares with what the box really held
    // and not with an assumed currency.
    const QVariant currency = e.cmbIndwal->Value();
    ASSERT_TRUE(takeOrder(e, transport, "T/1", "pozycje"));
    EXPECT_EQ(column(*e.gridPoz, kol::Lp), QStringList({"2"}));
    EXPECT_EQ(e.cmbIndwal->Value(), currency) << "a disabled currency box keeps its currency, not the order's EUR";
    EXPECT_EQ(e.txtNumer->text(), "7/03/24");

    // The save links the order to the invoice; a later whole take-over asks, a take-over of lines not.
    script.always("terminu płatności", ui::Answer::Yes); // saved without a term
    e.cmbDok->setValue(QString("FVAT"));
    ASSERT_TRUE(e.ZapiszDokument()) << script.texts().join(" | ").toStdString();
    const QString invoice = value("SELECT Numer FROM fadok").toString();
    // The link is written into the order itself: numrsp holds the invoice number and indrsp its
    // sales register. The question asked on the next whole take-over rests on this number.
    EXPECT_EQ(value("SELECT numrsp FROM trdok WHERE Numer = 'T/1'").toString(), invoice);
    EXPECT_EQ(count("SELECT indrsp FROM trdok WHERE Numer = 'T/1'"), shell::PrgStan().SpRejestr.Indrsp);

    // A text unlike the one the take-over writes, so a declined take-over can be told from one
    // that went ahead.
    e.txtPodstawa->setText("Umowa");
    script.answer(ui::Answer::No);
    EXPECT_FALSE(takeOrder(e, transport, "T/1", "dokument"));
    ASSERT_FALSE(script.asked().empty());
    const ui::Request &question = script.asked().back();
    EXPECT_EQ(question.text, transportInvoicedQuestion(invoice));
    // The opening of the question is spelled out here as well, because the comparison above uses
    // the same function as the editor and would follow a change of its wording.
    EXPECT_TRUE(question.text.startsWith("Do zlecenia wystawiony już został dokument sprzedaży nr " + invoice + ". "));
    // With No as the default, a hasty Enter does not invoice the order a second time.
    EXPECT_EQ(question.defaultButton, ui::Answer::No);
    EXPECT_EQ(question.icon, ui::Icon::Question);
    EXPECT_EQ(e.txtPodstawa->text(), "Umowa") << "declined: nothing changed";

    // Taking only the lines goes through without a question even though the order is invoiced; the
    // equal count proves it.
    const size_t asked = script.asked().size();
    EXPECT_TRUE(takeOrder(e, transport, "T/1", "pozycje"));
    EXPECT_EQ(script.asked().size(), asked);
    script.answer(ui::Answer::Yes);
    EXPECT_TRUE(takeOrder(e, transport, "T/1", "dokument"));
    EXPECT_EQ(e.txtPodstawa->text(), "ZT nr T/1");
}

// ---- The pickers ------------------------------------------------------------------------------------

TEST_F(SiblingFixture, TheWarehousePickerStartsUnfilteredThenListsAWarehouseAndHandsOver)
{
    dokFADOK &e = editorOn();
    const qint32 buyer = addContractor("Odbiorca");
    const qint32 screw = addProduct("Śruba", "22", {{"Cenanet", 10.0}, {"Cenabr", 12.2}});
    const qint32 other = addNamed("swrmg", "Magazyn drugi");
    addWarehouseDocument(warehouse, "WZ", "2/24", buyer);
    addWarehouseDocument(warehouse, "PZ", "1/24", buyer);
    addWarehouseDocument(other, "WZ", "9/24", buyer);
    addWarehouseLine(warehouse, "WZ", "2/24", 1, screw, 2, 5.0);
    addWarehouseLine(warehouse, "WZ", "2/24", 2, 999, 1, 5.0); // not shown, but handed over
    addWarehouseLine(other, "WZ", "9/24", 1, screw, 1, 5.0);

    e.cmbDok->setValue(QString("FVAT"));
    // The load menu is refreshed after the kind is set, and the action is checked before it is
    // triggered, so a disabled entry fails here and not later as a missing window.
    e.UstawMenuWczytaj();
    ASSERT_TRUE(e.mnuDokMagazyn->isEnabled());
    e.mnuDokMagazyn->trigger();
    auto *p = qobject_cast<takeover::dajMGDOK *>(shell::findWindow("dajMGDOK"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), "Wczytaj z dokumentu magazynowego");
    EXPECT_EQ(shell::windowTag(p), "kartoteka");
    EXPECT_TRUE(p->RegSection().isEmpty());
    EXPECT_EQ(p->oknoParent.data(), &e);
    EXPECT_EQ(rowCount(*p->DataSource()), 3) << "every document before a warehouse is chosen";
    // Three lines were added, but the one with product 999 has no card to join and drops out of
    // the view.
    EXPECT_EQ(rowCount(*p->dataPoz), 2) << "every line whose product is there";
    EXPECT_EQ(p->cmbDokum->ListCount(), 1) << "only the empty kind";

    p->cmdWybierz->click();
    EXPECT_EQ(rowCount(*p->DataSource()), 3) << "no warehouse: nothing changes";

    // Setting the box is enough to list the warehouse again. The rows come by kind, so PZ 1/24
    // stands before WZ 2/24, and the kind box now offers the empty entry, PZ and WZ.
    p->cmbRejestr->setValue(warehouse);
    EXPECT_EQ(p->Porzadek(), "3");
    EXPECT_EQ(columnOf(*p, "Numer"), QStringList({"1/24", "2/24"})) << "by kind";
    EXPECT_EQ(p->cmbDokum->ListCount(), 3);
    // Bookmarks count from 0, so this is the second row, WZ 2/24. One of its two lines has no
    // product, hence the single row in the view below.
    p->grid()->setBookmark(1);
    p->PozRefresh();
    EXPECT_EQ(rowCount(*p->dataPoz), 1);

    p->WpiszDokument("pozycje");
    EXPECT_FALSE(p->isVisible());
    // The hand-over reads the lines afresh by the document's key and not from the view, so the
    // line without a product arrives too.
    EXPECT_EQ(column(*e.gridPoz, kol::Lp), QStringList({"1", "2"}));
    EXPECT_EQ(e.txtPodstawa->text(), "WZ nr 2/24");
    EXPECT_EQ(e.konIndkon, 0) << "lines only: no buyer";

    // Shown again as it was.
    e.mnuDokMagazyn->trigger();
    // The picker was hidden and not destroyed, so the same pointer still serves, and the chosen
    // warehouse and list are as they were left.
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->cmbRejestr->Value().toInt(), warehouse);
    EXPECT_EQ(columnOf(*p, "Numer"), QStringList({"1/24", "2/24"}));
}

// Before a warehouse is chosen the picker lists every warehouse's documents; a double click or
// "&Wpisz" hands over the document of the row, from its own warehouse.
TEST_F(SiblingFixture, TheWarehousePickerHandsOverARowListedBeforeAWarehouseIsChosen)
{
    dokFADOK &e = editorOn();
    const qint32 buyer = addContractor("Odbiorca");
    const qint32 screw = addProduct("Śruba", "22", {{"Cenanet", 10.0}, {"Cenabr", 12.2}});
    const qint32 other = addNamed("swrmg", "Magazyn drugi");
    addWarehouseDocument(warehouse, "WZ", "2/24", buyer);
    addWarehouseDocument(other, "WZ", "9/24", buyer);
    addWarehouseLine(warehouse, "WZ", "2/24", 1, screw, 2, 5.0);
    addWarehouseLine(other, "WZ", "9/24", 1, screw, 1, 5.0);
    e.cmbDok->setValue(QString("FVAT"));
    e.UstawMenuWczytaj();
    struct Case {
        const char *number;
        bool doubleClick; // else a click on the row and "&Wpisz"
    };
    for (const Case &c : {Case{"9/24", true}, Case{"2/24", false}}) {
        SCOPED_TRACE(c.number);
        e.mnuDokMagazyn->trigger();
        auto *p = qobject_cast<takeover::dajMGDOK *>(shell::findWindow("dajMGDOK"));
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->isVisible());
        // The same picker returns for the second case, and this makes sure that the first
        // hand-over did not leave a warehouse chosen in it.
        ASSERT_TRUE(p->cmbRejestr->Value().isNull());
        // indexOf() gives -1 for a number that is not listed; the next check stops the test before
        // that is used as a row.
        const int row = int(columnOf(*p, "Numer").indexOf(c.number));
        ASSERT_GE(row, 0);
        controls::DataGrid &grid = *p->grid();
        // visualRect() answers in viewport coordinates, so the clicks have to go to the viewport
        // and not to the grid widget.
        const QRect cell = grid.visualRect(grid.model()->index(row, 3));
        if (c.doubleClick) {
            // A double click: the first press and release, then the second press as the double click.
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
            p->cmdWpisz->click();
        }
        EXPECT_FALSE(p->isVisible()) << "taken over";
        EXPECT_EQ(e.txtPodstawa->text(), QStringLiteral("WZ nr ") + c.number);
        EXPECT_EQ(column(*e.gridPoz, kol::Nazwa), QStringList{"Śruba"});
    }
    EXPECT_TRUE(errors.reports().empty());
}

// Unlike the warehouse picker, this one lists no orders until a register is chosen. A refused
// hand-over leaves it open so that the user can pick another order.
TEST_F(SiblingFixture, TheTransportPickerListsARegistersOrdersAndStaysWhenRefused)
{
    dokFADOK &e = editorOn();
    const qint32 buyer = addContractor("Spedytor");
    const qint32 waiting = addNamed("swstr", "Oczekuje");
    // A filled numrsp marks the order as invoiced, which makes the whole take-over below ask. The
    // other order has no invoice and another status.
    addOrder({transport, "1/24", buyer, {{"Netto", 100.0}, {"numrsp", "5/03/24"}}});
    addOrder({transport, "2/24", buyer, {{"Netto", 10.0}, {"Indstr", waiting}}});
    addPlace(transport, "1/24", 1, "Z", "Poznań", "PL", QDate(2024, 3, 1));
    addPlace(transport, "2/24", 1, "R", "Berlin", "DE", QDate(2024, 3, 2));

    e.mnuDokZlectran->trigger();
    auto *p = qobject_cast<takeover::dajTRDOK *>(shell::findWindow("dajTRDOK"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), "Wczytaj zlecenie");
    EXPECT_EQ(p->RegSection(), "Dokumenty");
    EXPECT_EQ(rowCount(*p->DataSource()), 0) << "no register: no orders";
    EXPECT_EQ(rowCount(*p->dataPoz), 2) << "the places before a register is chosen";
    EXPECT_EQ(p->cmbDokum->ListCount(), 1);

    p->cmbRejestr->setValue(transport);
    // The status names decide the order of the rows: "Oczekuje" comes before "Zrealizowane", so
    // 2/24 stands above 1/24.
    EXPECT_EQ(columnOf(*p, "Numer"), QStringList({"2/24", "1/24"})) << "by status name";
    p->cmbStatus->setValue(status);
    EXPECT_EQ(columnOf(*p, "Numer"), QStringList({"1/24"}));
    p->PozRefresh();
    EXPECT_EQ(rowCount(*p->dataPoz), 1);

    // The refusal is given before the click, because the question is asked and answered while the
    // click is being handled.
    script.answer(ui::Answer::No);
    p->cmdWpisz->click();
    EXPECT_TRUE(p->isVisible()) << "declined: the picker stays";
    EXPECT_TRUE(script.texts().back().contains("5/03/24"));

    p->KarSaveParam("0");
    EXPECT_EQ(p->Porzadek(), "3");

    // Lines only, so no question comes this time and the picker hides. The order's number and the
    // basis text are still taken over.
    p->WpiszDokument("pozycje");
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(e.traNumer, "1/24");
    EXPECT_EQ(e.txtPodstawa->text(), "ZT nr 1/24");
}

// The picker holds its editor through a guarded pointer that turns null when the editor is
// destroyed. A hand-over after that must do nothing and not reach for the old window.
TEST_F(SiblingFixture, APickerWhoseEditorIsGoneHidesAndHandsNothing)
{
    dokFADOK &e = editorOn();
    addOrder({transport, "1/24", addContractor("Spedytor"), {{"Netto", 100.0}}});
    e.mnuDokZlectran->trigger();
    // A QPointer, so the checks below can tell whether the picker was destroyed together with the
    // editor.
    QPointer<takeover::dajTRDOK> p = qobject_cast<takeover::dajTRDOK *>(shell::findWindow("dajTRDOK"));
    ASSERT_TRUE(p);
    // Owned elsewhere, the picker outlives the editor.
    p->setParent(nullptr, p->windowFlags());
    p->show();
    p->cmbRejestr->setValue(transport);
    // The editor is destroyed here, so the reference e must not be used from this line on.
    editor.reset();
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->isVisible());
    p->WpiszDokument("dokument");
    EXPECT_TRUE(p->oknoParent.isNull());
    // Without a parent nothing else deletes the picker, so the test has to.
    delete p.data();
}

namespace {

// The width a picker takes when 0.4 of the main window cannot hold its number box, fifth box and
// buttons.
template <typename Picker>
struct NarrowWidth : Picker {
    using Picker::narrowWidthTwips;
};

} // namespace

// Needs neither a database nor a shown window: each picker is a temporary that only answers for
// its width. The using-declaration in NarrowWidth makes the function callable from here. All three
// pickers have to agree on 5800 twips.
TEST(DocumentPickers, OpenAsWideAsTheSalesPickerOnANarrowMainWindow)
{
    EXPECT_EQ(NarrowWidth<takeover::dajMGDOK>().narrowWidthTwips(), 5800);
    EXPECT_EQ(NarrowWidth<takeover::dajTRDOK>().narrowWidthTwips(), 5800);
    EXPECT_EQ(NarrowWidth<takeover::dajZMDOK>().narrowWidthTwips(), 5800);
}
