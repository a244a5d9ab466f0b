// An order of the orders program taken over by the sales document editor through the order
// picker: the row filler's prices and values, the picker's conditions, joins and captions, the
// receiver's two questions, what each option fills, the invoice link the save writes back, and a
// picker that outlives its editor.
#include "SaveFixture.h"

#include "connection/BasePar.h"
#include "platform/controls/DataGrid.h"
#include "sales/HeaderRules.h"
#include "sales/Install.h"
#include "sales/OrderLines.h"
#include "shell/WindowProtocol.h"
#include "takeover/DocumentPicker.h"
#include "takeover/OrderPicker.h"
#include "takeover/dajZMDOK.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

using namespace sales;

namespace {

// An emptied lines grid keeps one empty row.
const QStringList kNoLines{""};

// The cells a line shows, by caption; a blank one is absent.
QHash<QString, QString> cellsOf(const SalesLine &line)
{
    // A blank cell and a cell never written look the same in the returned hash. value() gives an
    // empty string for either, so a test that must tell "not written" from a wrong text asks
    // contains() first.
    QHash<QString, QString> byCaption;
    for (const auto &[caption, text] : lineCells(line))
        if (!text.isEmpty())
            byCaption.insert(caption, text);
    return byCaption;
}

} // namespace

// The order's price is read as net or gross by the source basis, and the other price follows from
// the product's rate. With 10 net at 22 the gross price is 12,20, and three pieces give 30,00 net,
// 6,60 VAT and 36,60 gross. A source basis left empty counts as gross: 12,30 gives 10,08 net.
TEST(OrderLineRules, PricesComeFromTheSourceBasisAndValuesFromTheCurrentOne)
{
    // Wrapped in an optional so that a row can also hold std::nullopt, the order line without a
    // price, next to a price of 0.
    const auto money = [](double value) { return std::optional(num::Currency::fromDouble(value)); };
    // A price that is missing, zero or negative gives 0,00 throughout, while a negative quantity
    // loses its sign: -2 at 10 is written as 2 with 20,00 net. A missing quantity leaves its cell
    // blank but still writes values of 0,00. With the method "STOPKA" the line carries one value,
    // net or gross after the current basis, and the two nullptr entries mark the cells that must
    // stay unwritten.
    const struct {
        const char *name;
        const char *source, *basis, *method;
        std::optional<num::Currency> cena;
        std::optional<double> ilosc;
        float rate;
        const char *quantity, *net, *gross, *netValue, *vat, *grossValue; // nullptr: not written
    } cases[] = {
        {"net order, gross register", "NETTO", "BRUTTO", "POZYCJA", money(10), 3, 22, "3", "10,00", "12,20", "30,00",
         "6,60", "36,60"},
        // VAT 2.2176 and gross 12.2976 are kept to four decimals, shown to two.
        {"gross order, net register", "BRUTTO", "NETTO", "POZYCJA", money(12.3), 1, 22, "1", "10,08", "12,30", "10,08",
         "2,22", "12,30"},
        {"register gone: gross", "", "NETTO", "POZYCJA", money(12.3), 1, 22, "1", "10,08", "12,30", "10,08", "2,22",
         "12,30"},
        {"price 0", "NETTO", "NETTO", "POZYCJA", money(0), 2, 23, "2", "0,00", "0,00", "0,00", "0,00", "0,00"},
        {"negative price", "NETTO", "NETTO", "POZYCJA", money(-5), 2, 23, "2", "0,00", "0,00", "0,00", "0,00", "0,00"},
        {"no price", "NETTO", "NETTO", "POZYCJA", std::nullopt, 2, 23, "2", "0,00", "0,00", "0,00", "0,00", "0,00"},
        {"negative quantity", "NETTO", "NETTO", "POZYCJA", money(10), -2, 23, "2", "10,00", "12,30", "20,00", "4,60",
         "24,60"},
        {"no quantity", "NETTO", "NETTO", "POZYCJA", money(10), std::nullopt, 23, "", "10,00", "12,30", "0,00", "0,00",
         "0,00"},
        // The VAT of a price rounds its tie to the even grosz: 0.025 to 0.02, 0.035 to 0.04.
        {"tie down", "NETTO", "NETTO", "POZYCJA", money(0.25), 1, 10, "1", "0,25", "0,27", "0,25", "0,03", "0,28"},
        {"tie up", "NETTO", "NETTO", "POZYCJA", money(0.35), 1, 10, "1", "0,35", "0,39", "0,35", "0,04", "0,39"},
        {"product without a rate", "BRUTTO", "NETTO", "POZYCJA", money(12.3), 1, 0, "1", "12,30", "12,30", "12,30",
         "0,00", "12,30"},
        {"footer VAT, net", "NETTO", "NETTO", "STOPKA", money(10), 3, 22, "3", "10,00", "12,20", "30,00", nullptr,
         nullptr},
        {"footer VAT, gross", "NETTO", "BRUTTO", "STOPKA", money(10), 3, 22, "3", "10,00", "12,20", nullptr, nullptr,
         "36,60"},
    };
    // In the "tie down" row the price and the value part ways although the quantity is 1. The VAT
    // of the price, 0.025, is rounded to 0.02 and gives 0,27, while the value keeps 0.025 and
    // 0.275, which are shown as 0,03 and 0,28. Rounding the value from the finished gross price
    // would break this row.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const OrderLine line{.pozycja = "3",
                             .indpro = "7",
                             .productKey = 7,
                             .nazwa = "Śruba",
                             .symbol = "SR",
                             .ilosc = c.ilosc,
                             .indjed = "szt.",
                             .cena = c.cena};
        // The rate as text, "22", stays the same in each row while the numeric rate changes. The
        // cell therefore shows the product's text even where the calculation runs with 23, 10 or
        // 0.
        const ProductFacts product{.indvat = "22", .rate = c.rate, .indksp = "PKWiU", .symksp = "25.94", .indwks = "T"};
        const QHash<QString, QString> cells = cellsOf(WierszZMPOZ(line, product, c.source, c.basis, c.method));
        EXPECT_EQ(cells.value(kol::Lp), "3");
        EXPECT_EQ(cells.value(kol::StVat), "22");
        EXPECT_EQ(cells.value(kol::Wyroznik), "T");
        EXPECT_EQ(cells.value(kol::Ilosc), c.quantity);
        EXPECT_EQ(cells.value(kol::CenaNetto), c.net);
        EXPECT_EQ(cells.value(kol::CenaBrutto), c.gross);
        // Absence and text are checked apart. A missing key reads as an empty string, so comparing
        // the text alone could not prove that a footer VAT line leaves the cell out.
        for (const auto &[caption, expected] :
             {std::pair{kol::WartNetto, c.netValue}, {kol::KwotaVat, c.vat}, {kol::WartBrutto, c.grossValue}}) {
            EXPECT_EQ(cells.contains(caption), expected != nullptr) << caption.toStdString();
            if (expected) {
                EXPECT_EQ(cells.value(caption), expected) << caption.toStdString();
            }
        }
        // An order line fills neither of these two cells, whatever the basis and the VAT method.
        EXPECT_FALSE(cells.contains(kol::CenaEuro));
        EXPECT_FALSE(cells.contains(kol::NettoWal));
    }
}

TEST(OrderLineRules, TheBasisTextNamesAnOrderOrARequestForQuotation)
{
    // The kind is compared exactly, letter case included: "ZAM" alone among these gives the order
    // text, while "zam" and an empty kind fall to the request for quotation.
    for (const auto &[kind, text] : {std::pair{"ZAM", "Zamówienie nr 7/2024"},
                                     {"zam", "Zapytanie ofertowe nr 7/2024"},
                                     {"ZO", "Zapytanie ofertowe nr 7/2024"},
                                     {"", "Zapytanie ofertowe nr 7/2024"}})
        EXPECT_EQ(orderBasisText(kind, "7/2024"), text) << kind;
    // The captions follow the same rule of an exact match. "NETTO" gives the net set, and anything
    // else tried here, "netto" and the empty basis included, gives the gross one. That is why the
    // picker shows gross captions while no register is chosen.
    EXPECT_EQ(takeover::orderValueCaptions("NETTO"),
              (takeover::OrderValueCaptions{"Wartość netto", "Cena netto", "Wartość netto"}));
    for (const char *basis : {"BRUTTO", "netto", ""})
        EXPECT_EQ(takeover::orderValueCaptions(basis),
                  (takeover::OrderValueCaptions{"Wartość brutto", "Cena brutto", "Wartość brutto"}))
            << basis;
}

// Rows shared by the order tests: a delivery method, a status and a contractor that exist, so that
// an order written with the defaults passes the picker's joins. The tests then spoil one reference
// at a time by giving a key such as 999.
class OrderFixture : public SaveFixture {
protected:
    // One order as a test describes it. The tests fill it with designated initializers, which C++
    // accepts only in the order of declaration, so moving a field here can stop them from
    // compiling. An invalid QVariant in indkon, indspd or indstz means "take the fixture's row",
    // not NULL; a NULL has to be given as a typed null, which is valid.
    struct Order {
        QString numer;
        qint32 indrzm = 0;
        QString inddok = QStringLiteral("ZAM");
        QVariant indkon = QVariant();
        QString rodzaj = QStringLiteral("O");
        QVariant indstz = QVariant();
        QVariant indspd = QVariant();
        QString nazkon = QStringLiteral("Nazwa z zamówienia");
        QVariant numrsp = QVariant();
        QList<std::tuple<int, QVariant, QVariant, QVariant>> lines = {}; // Pozycja, Indpro, Ilosc, Cena
    };

    void SetUp() override
    {
        // The base fixture goes first because the statements that follow write through base().
        SaveFixture::SetUp();
        base().execute("INSERT INTO swspd (Nazwa) VALUES ('Kurier')");
        // The insert names no key, so the new one is read back as the highest. The read has to
        // follow its insert directly: another row added in between would be taken for this one.
        method = count("SELECT Max(Indspd) FROM swspd");
        status = addStatus("Przyjęte", "OZ");
        // A contractor apart from the buyer the tests enter by hand, so that konIndkon shows
        // whether the header was taken over or kept.
        orderer = addContractor("Zamawiający", {{"Symbol", "ZAM1"}, {"Indfpl", transfer}, {"TerDni", 14}});
    }

    qint32 addOrderRegister(const QString &name, const QString &podstawa, const QString &rodzaj = "O")
    {
        // podstawa decides whether the prices of the register's orders count as net or gross, and
        // rodzaj is what the picker compares with the kind it offers.
        base().execute("INSERT INTO swrzm (nazwa, rodzaj, PodstawaVAT) VALUES (?, ?, ?)", {name, rodzaj, podstawa});
        return count("SELECT Max(indrzm) FROM swrzm");
    }
    qint32 addStatus(const QString &name, const QString &kinds)
    {
        // The kinds are letters run together in one text, so "OZ" makes a status that belongs to
        // both O and Z.
        base().execute("INSERT INTO swstz (nazwa, rodzaj) VALUES (?, ?)", {name, kinds});
        return count("SELECT Max(indstz) FROM swstz");
    }
    void addOrder(const Order &o)
    {
        // The isValid() tests replace a field the caller left out by the fixture's key. A typed
        // null passes them and is stored as NULL. numrsp has no such replacement: left out, it
        // stays empty and the order counts as not yet invoiced.
        base().execute("INSERT INTO zmdok (Indrzm, Numer, rodzaj, Inddok, Datawyst, Indkon, Nazkon, Indspd, Indstz, "
                       "numrsp, Wartosc, Miesiac, Rok) VALUES (?, ?, ?, ?, #2024-03-05#, ?, ?, ?, ?, ?, 100, 3, 2024)",
                       {o.indrzm, o.numer, o.rodzaj, o.inddok, o.indkon.isValid() ? o.indkon : QVariant(orderer),
                        o.nazkon, o.indspd.isValid() ? o.indspd : QVariant(method),
                        o.indstz.isValid() ? o.indstz : QVariant(status), o.numrsp});
        // The lines are written in the order given, which need not be that of their positions.
        // Each is named after its position, so "Pozycja 1" in a grid tells which line arrived. An
        // empty variant for product, quantity or price is passed on as it is.
        for (const auto &[pozycja, indpro, ilosc, cena] : o.lines)
            base().execute(
                "INSERT INTO zmpoz (Indrzm, Numer, Pozycja, Indpro, Symbol, Nazwa, Ilosc, Indjed, Cena) "
                "VALUES (?, ?, ?, ?, 'Z', ?, ?, 'szt.', ?)",
                {o.indrzm, o.numer, pozycja, indpro, QStringLiteral("Pozycja %1").arg(pozycja), ilosc, cena});
    }
    // The receiver called as the picker calls it.
    bool take(dokFADOK &e, qint32 indrzm, const QString &numer, const QString &opcja,
              const QString &linesSql = "SELECT * FROM zmpoz WHERE indrzm = ? AND numer = ? ORDER BY Pozycja")
    {
        // Both recordsets are locals that end with this call, so the receiver has to copy what it
        // needs before it returns. A test may pass its own linesSql to drop columns, but the query
        // must keep the two parameters in the order register, number.
        db::Recordset header = base().openRecordset("SELECT * FROM zmdok WHERE indrzm = ? AND numer = ?",
                                                    db::RecordsetType::Snapshot, {indrzm, numer});
        db::Recordset lines = base().openRecordset(linesSql, db::RecordsetType::Snapshot, {indrzm, numer});
        return e.WpiszZMDOK(header, lines, opcja);
    }
    // The orders the picker's query lists for the filter, by number.
    static QStringList listed(const takeover::OrderFilter &filter)
    {
        // The statement is put together from the select and the conditions alone, so the joins and
        // the filter are tested without a window. Numbers sort as text: "12/2024" comes before
        // "2/2024".
        const QString sql =
            takeover::orderDocumentsSelect() + " WHERE " + takeover::orderConditions(filter) + " ORDER BY zmdok.Numer";
        db::Recordset rows = base().openRecordset(sql, db::RecordsetType::Snapshot);
        QStringList numbers;
        for (; !rows.eof(); rows.moveNext())
            numbers << rows.value("Numer").toString();
        return numbers;
    }
    void programs(const QStringList &codes)
    {
        // Tests call this before the picker is opened, because the menu item and the invoice
        // number column depend on the programs entered. The flag is set from the codes of this
        // call alone, so a list without "XJ" switches the orders program off.
        for (const QString &code : codes)
            base().execute("INSERT INTO dbprg (Indprg, Nazwa) VALUES (?, ?)", {code, code});
        shell::PrgStan().ZamowieniaObecne = codes.contains("XJ");
    }

    // Keys of the rows made in SetUp, which addOrder puts in where a test names none.
    qint32 method = 0;
    qint32 status = 0;
    qint32 orderer = 0;
};

// The seven orders differ in one or a few fields each, so a wrong condition shows up as a number
// too many or too few. Orders 4 to 6 each point to a row that does not exist and are expected in
// none of the lists, not even under the empty filter.
TEST_F(OrderFixture, ThePickersConditionsJoinAndFilterTheOrders)
{
    const qint32 orders = addOrderRegister("Zamówienia", "NETTO");
    const qint32 denied = addOrderRegister("Zastrzeżone", "NETTO");
    const qint32 quotes = addOrderRegister("Zapytania", "BRUTTO", "Z");
    // The apostrophe in the name checks that a text typed into a box is quoted for SQL: "O'B" has
    // to find the contractor, and "1'" has to give an empty list, not a failing statement.
    const qint32 quoted = addContractor("O'Brien");
    const qint32 other = addStatus("Wysłane", "O");
    addOrder({.numer = "1/2024", .indrzm = orders});
    addOrder({.numer = "12/2024", .indrzm = orders, .inddok = "ZO", .indkon = quoted, .indstz = other});
    addOrder({.numer = "2/2024", .indrzm = denied});
    addOrder({.numer = "3/2024", .indrzm = quotes, .rodzaj = "Z"});
    addOrder({.numer = "4/2024", .indrzm = orders, .indkon = 999}); // its contractor is gone
    addOrder({.numer = "5/2024", .indrzm = orders, .indstz = 999}); // its status is gone
    addOrder({.numer = "6/2024", .indrzm = orders, .indspd = 999}); // its delivery method is gone
    // The kind offered, together with the registers withheld from the user. A register chosen
    // outright puts both aside, which is why choosing the withheld one still lists 2/2024.
    const takeover::OrderRegisters kindO{"O", {denied}};
    const struct {
        const char *name;
        takeover::OrderFilter filter;
        QStringList numbers;
    } cases[] = {
        {"all offered", {.offered = kindO}, {"1/2024", "12/2024"}},
        {"every register", {}, {"1/2024", "12/2024", "2/2024", "3/2024"}},
        {"kind only", {.offered = {"Z", {}}}, {"3/2024"}},
        {"register chosen, offered list aside", {.indrzm = denied, .offered = kindO}, {"2/2024"}},
        {"number prefix", {.offered = kindO, .numer = "1"}, {"1/2024", "12/2024"}},
        {"number prefix with a quote", {.offered = kindO, .numer = "1'"}, {}},
        // The contractor's current name, not the one the order keeps.
        {"current name", {.offered = kindO, .nazwa = "O'B"}, {"12/2024"}},
        {"name kept on the order", {.offered = kindO, .nazwa = "Nazwa z"}, {}},
        {"kind box", {.indrzm = orders, .inddok = "ZO"}, {"12/2024"}},
        {"status box", {.offered = kindO, .indstz = other}, {"12/2024"}},
        {"empty boxes", {.offered = kindO, .inddok = QString(), .indstz = QVariant()}, {"1/2024", "12/2024"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(listed(c.filter), c.numbers) << c.name;

    // The register box is held to the same rule as the orders: of the three registers one is
    // withheld and one is of kind Z, so a single name is left.
    db::Recordset list = base().openRecordset(takeover::orderRegistersList(kindO), db::RecordsetType::Snapshot);
    QStringList names;
    for (; !list.eof(); list.moveNext())
        names << list.value("nazwa").toString();
    EXPECT_EQ(names, QStringList{"Zamówienia"});
}

// Each refusal has to leave the editor as it was, so the questions must come before the first
// field is written. An order whose register is gone has no basis to compare and is asked about
// like one with other VAT rules.
TEST_F(OrderFixture, AnInvoicedOrderAndOtherVatRulesAskFirst)
{
    dokFADOK &e = open({});
    const qint32 net = addOrderRegister("Netto", "NETTO");
    const qint32 gross = addOrderRegister("Brutto", "BRUTTO");
    const qint32 product = addProduct("Śruba", "23");
    // This order's register has the basis the editor works with, so the invoice number is the one
    // reason to ask. The other two orders have no invoice number and raise the VAT question alone.
    addOrder({.numer = "1/2024", .indrzm = net, .numrsp = "FV 7/03/24", .lines = {{1, product, 1, 10}}});
    addOrder({.numer = "2/2024", .indrzm = gross, .lines = {{1, product, 1, 12.3}}});
    addOrder({.numer = "3/2024", .indrzm = 999, .lines = {{1, product, 1, 12.3}}}); // its register is gone
    const struct {
        const char *name;
        qint32 indrzm;
        const char *numer;
        QString question;
    } cases[] = {
        {"invoiced", net, "1/2024", alreadyInvoicedQuestion("FV 7/03/24")},
        {"gross register", gross, "2/2024", takeover::kOtherVatRulesQuestion},
        {"register gone", 999, "3/2024", takeover::kOtherVatRulesQuestion},
    };
    EXPECT_EQ(alreadyInvoicedQuestion("FV 7/03/24"),
              "Do zamówienia wystawiony już został dokument sprzedaży nr FV 7/03/24. Chcesz wczytać zamówienie?");
    for (const auto &c : cases)
        for (const char *opcja : {"dokument", "pozycje"}) {
            SCOPED_TRACE(std::string(c.name) + " " + opcja);
            // The Yes at the end of the previous round has filled the editor, so each round starts
            // from a new document. The text set next is a marker that a refused take-over must not
            // touch.
            e.NowyDokument();
            e.txtPodstawa->setText("własna");
            script.answer(ui::Answer::No);
            EXPECT_FALSE(take(e, c.indrzm, c.numer, opcja));
            // A hard stop, since back() on an empty list is undefined.
            ASSERT_FALSE(script.asked().empty());
            EXPECT_EQ(script.asked().back().text, c.question);
            // No is the default button, so confirming the box without reading it takes nothing
            // over.
            EXPECT_EQ(script.asked().back().defaultButton, ui::Answer::No);
            EXPECT_EQ(e.txtPodstawa->text(), "własna");
            EXPECT_EQ(cell(*e.gridPoz, 1, kol::Nazwa), "");
            // A refusal must not mark the document as changed either, or closing the editor would
            // ask about a change nobody made.
            EXPECT_FALSE(e.zmiana);

            // The same order is asked about again: the earlier No is not remembered. Nothing
            // pending afterwards proves that the Yes was used up by a question.
            script.answer(ui::Answer::Yes);
            EXPECT_TRUE(take(e, c.indrzm, c.numer, opcja));
            EXPECT_EQ(script.pending(), 0);
            EXPECT_EQ(cell(*e.gridPoz, 1, kol::Nazwa), "Pozycja 1");
        }
}

// "dokument" starts a new document with the orderer as buyer; any other option, even an unknown
// word, adds the lines and keeps buyer and number. Both replace the basis text and remember the
// order, so an invoice made from the lines alone is tied to it as well.
TEST_F(OrderFixture, TheWholeOrderMakesANewDocumentTheLinesOnlyKeepTheHeader)
{
    dokFADOK &e = open({});
    const qint32 orders = addOrderRegister("Zamówienia", "NETTO");
    // The product's rate is the one it has now.
    const qint32 product = addProduct("Śruba", "8", {{"Indksp", "PKWiU"}, {"Symksp", "25.94"}});
    // The lines cover a gap in the positions, a negative quantity without a price, and a product
    // that no longer exists.
    addOrder({.numer = "7/2024",
              .indrzm = orders,
              .lines = {{1, product, 3, 10}, {3, product, -2, QVariant()}, {4, 999, 1, 5}}});
    const struct {
        const char *opcja;
        bool newDocument;
    } cases[] = {{"dokument", true}, {"pozycje", false}, {"cokolwiek", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opcja);
        e.NowyDokument();
        takeBuyer(buyer);
        e.txtNumer->setText("własny");
        e.txtPodstawa->setText("własna");
        ASSERT_TRUE(take(e, orders, "7/2024", c.opcja));
        // The register is net and the order has no invoice number, so neither question has a
        // reason to appear.
        EXPECT_TRUE(script.asked().empty());
        EXPECT_EQ(e.konIndkon, c.newDocument ? orderer : buyer);
        // Written as one comparison for both kinds of option: the number typed by hand must
        // survive when the header is kept and must be gone when a new document is made.
        EXPECT_EQ(e.txtNumer->text() == "własny", !c.newDocument);
        EXPECT_EQ(e.txtPodstawa->text(), "Zamówienie nr 7/2024");
        // Register and number together identify the order for the save, which later writes the
        // invoice's number back to it.
        EXPECT_EQ(e.zamIndrzm, orders);
        EXPECT_EQ(e.zamNumer, "7/2024");
        EXPECT_TRUE(e.zmiana);
        // The order's own positions are kept, so the gap after 1 stays and the lines are not
        // renumbered.
        EXPECT_EQ(column(*e.gridPoz, kol::Lp), (QStringList{"1", "3", "4"}));
        EXPECT_EQ(column(*e.gridPoz, kol::StVat), (QStringList{"8", "8", ""}));
        EXPECT_EQ(column(*e.gridPoz, kol::Ilosc), (QStringList{"3", "2", "1"}));
        // 10 net at 8 gives 10,80, the missing price gives 0,00, and the line without a product
        // has no rate, so its gross price equals the net 5,00.
        EXPECT_EQ(column(*e.gridPoz, kol::CenaBrutto), (QStringList{"10,80", "0,00", "5,00"}));
        EXPECT_EQ(column(*e.gridPoz, kol::Klasyfikacja), (QStringList{"PKWiU", "PKWiU", ""}));
        EXPECT_EQ(column(*e.gridKor, kol::Lp), kNoLines);
        // The net total is 3 times 10, plus 0 for the line without a price, plus 5: 35,00.
        EXPECT_EQ(e.txtRazNetto->text(), "35,00");
    }
    // A product that is gone is an expected case and must not end up among the reported errors.
    EXPECT_TRUE(errors.reports().empty());

    // An order without lines leaves both grids empty; one without a contractor leaves the buyer
    // box as the new document has it.
    addOrder({.numer = "8/2024", .indrzm = orders, .indkon = QVariant(QMetaType::fromType<int>())});
    // The typed null given for the contractor is valid to addOrder, so the order is stored without
    // one instead of with the fixture's orderer.
    ASSERT_TRUE(take(e, orders, "8/2024", "dokument"));
    EXPECT_EQ(column(*e.gridPoz, kol::Lp), kNoLines);
    // The order does hold a name, "Nazwa z zamówienia", but without a contractor it is not carried
    // over to the buyer box.
    EXPECT_EQ(e.txtNazkon->toPlainText(), "");
    EXPECT_EQ(e.txtPodstawa->text(), "Zamówienie nr 8/2024");
    EXPECT_TRUE(errors.reports().empty());
}

// A failure among the lines is reported and does not undo the header: the call still returns true,
// the order stays remembered and the basis text is set.
TEST_F(OrderFixture, ALineThatCannotBeReadIsReportedAndTheOrderStillTaken)
{
    dokFADOK &e = open({});
    const qint32 orders = addOrderRegister("Zamówienia", "NETTO");
    addOrder({.numer = "7/2024", .indrzm = orders, .lines = {{1, QVariant(), 1, 10}}});
    // Lines without a price column: the first line fails as it is read.
    ASSERT_TRUE(take(e, orders, "7/2024", "dokument",
                     "SELECT Pozycja, Indpro, Nazwa FROM zmpoz WHERE indrzm = ? AND numer = ?"));
    // The report names the window by its title and the method, and there is one report for the one
    // failing line.
    EXPECT_EQ(errors.procedures(), QStringList{"Dokument sprzedaży [Nowy]:WpiszZMDOK"});
    EXPECT_TRUE(e.zmiana);
    EXPECT_EQ(e.zamNumer, "7/2024");
    EXPECT_EQ(e.txtPodstawa->text(), "Zamówienie nr 7/2024");
    EXPECT_EQ(column(*e.gridPoz, kol::Lp), kNoLines);
}

// Follows the link round: the take-over remembers the order, the save writes register and number
// into the order's row, and the next take-over reads that number and asks.
TEST_F(OrderFixture, TheSavedInvoiceLinksTheOrderSoTheNextTakeOverAsks)
{
    dokFADOK &e = open({});
    programs({"XJ"});
    const qint32 orders = addOrderRegister("Zamówienia", "NETTO");
    addOrder({.numer = "7/2024", .indrzm = orders, .lines = {{1, addProduct("Śruba", "23"), 2, 10}}});
    e.txtDatawyst->setValue(QDate(2024, 3, 15));
    e.cmbDok->setValue(QString("FVAT"));
    ASSERT_TRUE(take(e, orders, "7/2024", "dokument"));
    // The new document keeps its kind and the register's currency: the order names none.
    EXPECT_EQ(e.cmbDok->Value().toString(), "FVAT");
    EXPECT_EQ(e.cmbIndwal->Text(), "PLN");
    // Kept before the save, so that the checks below do not depend on what the editor shows once
    // the document is stored.
    const QString number = e.txtNumer->text();
    // On failure the texts of the boxes shown are printed, since they say why the save refused.
    ASSERT_TRUE(e.ZapiszDokument()) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(value("SELECT Indwal FROM fadok WHERE Numer = ?", {number}).toString(), "PLN");
    db::Recordset order =
        base().openRecordset("SELECT Indrsp, numrsp FROM zmdok WHERE Numer = '7/2024'", db::RecordsetType::Snapshot);
    EXPECT_EQ(order.value("Indrsp").toInt(), shell::PrgStan().SpRejestr.Indrsp);
    EXPECT_EQ(order.value("numrsp").toString(), number);
    order.close();

    // The question has to name the number just saved, which proves it comes from the link and not
    // from the test's own data.
    script.answer(ui::Answer::No);
    EXPECT_FALSE(take(e, orders, "7/2024", "dokument"));
    EXPECT_EQ(script.asked().back().text, alreadyInvoicedQuestion(number));
}

// Adds what a picker opened from the editor needs: three registers, one order in each, and a
// per-user setting that withholds the last register. Of the three orders, 1/2024 alone is of kind
// O and in a register the user may see.
class OrderPickerFixture : public OrderFixture {
protected:
    void SetUp() override
    {
        OrderFixture::SetUp();
        sales::InstallCommands();
        orders = addOrderRegister("Zamówienia", "NETTO");
        quotes = addOrderRegister("Zapytania", "BRUTTO", "Z");
        denied = addOrderRegister("Zastrzeżone", "NETTO");
        // The setting is stored under a name that contains the user's id, and its value is a list
        // in which each key is followed by a comma: key 3 is stored as "3,".
        connection::BaseParSave(base(), "WYK" + shell::databaseLink().userId() + "swrzm",
                                QString::number(denied) + ",");
        // A status of kind Z alone, there to prove that the status box of a kind O register leaves
        // it out.
        addStatus("Zapytanie wysłane", "Z");
        product = addProduct("Śruba", "23");
        // Position 2 is stored before position 1, so a list by position cannot come right by the
        // order of storage.
        addOrder({.numer = "1/2024", .indrzm = orders, .lines = {{2, product, 1, 10}, {1, product, 2, 10}}});
        addOrder({.numer = "2/2024", .indrzm = quotes, .rodzaj = "Z"});
        addOrder({.numer = "3/2024", .indrzm = denied});
    }
    void TearDown() override
    {
        // The picker stays loaded when its editor closes, so it has to be deleted here, while the
        // base fixture is still set up. The QPointer is null if it is already gone or was never
        // opened.
        if (picker)
            delete picker.data();
        OrderFixture::TearDown();
    }
    // The picker as the editor's menu item opens it.
    takeover::dajZMDOK &openFrom(dokFADOK &e)
    {
        // The menu item's state is worked out here, so the programs have to be entered before this
        // call. The picker is then found by its class name among the open windows.
        e.UstawMenuWczytaj();
        EXPECT_TRUE(e.mnuDokZamow->isVisible());
        EXPECT_TRUE(e.mnuDokZamow->isEnabled());
        e.mnuDokZamow->trigger();
        picker = qobject_cast<takeover::dajZMDOK *>(shell::findWindow("dajZMDOK"));
        EXPECT_NE(picker, nullptr);
        return *picker;
    }
    static QStringList numbers(takeover::dajZMDOK &p)
    {
        // Runs the query the picker currently holds, so a test can compare order numbers without
        // depending on the grid's columns.
        db::Recordset rows = base().openRecordset(p.currentQuery(), db::RecordsetType::Snapshot);
        QStringList listed;
        for (; !rows.eof(); rows.moveNext())
            listed << rows.value("Numer").toString();
        return listed;
    }

    qint32 orders = 0, quotes = 0, denied = 0, product = 0;
    // A QPointer, because the window belongs to the program and may be deleted without the fixture
    // knowing.
    QPointer<takeover::dajZMDOK> picker;
};

TEST_F(OrderPickerFixture, OpenedFromTheEditorItListsTheOrdersOfKindOTheUserMaySee)
{
    programs({"XJ"});
    dokFADOK &e = open({});
    takeover::dajZMDOK &p = openFrom(e);
    EXPECT_EQ(p.windowTitle(), "Wczytaj zamówienie");
    EXPECT_EQ(p.oknoParent, &e);
    // The withheld register and the one of kind Z are missing from the box, and the query for
    // "all" must leave out their orders too.
    EXPECT_EQ(boxTexts(p.cmbRejestr), (QStringList{"... (wszystkie)", "Zamówienia"}));
    EXPECT_EQ(p.cmbRejestr->Text(), "... (wszystkie)");
    EXPECT_EQ(numbers(p), QStringList{"1/2024"});
    EXPECT_TRUE(p.grid()->isColumnHidden(7)) << "Dotyczy";
    EXPECT_TRUE(p.grid()->isColumnHidden(6)) << "Nr faktury without the invoicing program";
    EXPECT_EQ(p.grid()->model()->headerData(12, Qt::Horizontal).toString(), "Wartość brutto");
    // Status and kind depend on the register, so until one is chosen there is nothing to offer but
    // the empty choice.
    EXPECT_EQ(p.cmbStatus->count(), 1) << "only the empty choice";
    EXPECT_EQ(p.cmbDokum->count(), 1);
    // The lines of the current order, by position.
    EXPECT_EQ(p.dataZMPOZ->Recordset().valueAt(0, 0).toInt(), 1);
    EXPECT_EQ(p.dataZMPOZ->Recordset().valueAt(1, 0).toInt(), 2);
    EXPECT_TRUE(errors.reports().empty());

    // A register of basis "NETTO": net captions, its kind's statuses and kinds.
    p.cmbRejestr->setValue(orders);
    EXPECT_EQ(p.grid()->model()->headerData(12, Qt::Horizontal).toString(), "Wartość netto");
    EXPECT_EQ(p.gridZMPOZ->model()->headerData(7, Qt::Horizontal).toString(), "Cena netto");
    EXPECT_EQ(p.gridZMPOZ->model()->headerData(8, Qt::Horizontal).toString(), "Wartość netto");
    for (const int hidden : {1, 2, 3})
        EXPECT_TRUE(p.gridZMPOZ->isColumnHidden(hidden)) << hidden;
    EXPECT_FALSE(p.gridZMPOZ->isColumnHidden(4));
    // "Przyjęte" was stored with the kinds "OZ" and so fits a register of kind O; "Zapytanie
    // wysłane" has Z alone and stays out.
    EXPECT_EQ(boxTexts(p.cmbStatus), (QStringList{" ", "Przyjęte"}));
    EXPECT_EQ(boxTexts(p.cmbDokum), (QStringList{" ", "ZAM"}));

    // Back to every register: gross captions, no kinds, the statuses as they were.
    p.cmbRejestr->setValue(QVariant());
    EXPECT_EQ(p.grid()->model()->headerData(12, Qt::Horizontal).toString(), "Wartość brutto");
    // The two boxes part here: the kinds are emptied, but the statuses loaded for the last
    // register remain.
    EXPECT_EQ(boxTexts(p.cmbStatus), (QStringList{" ", "Przyjęte"}));
    EXPECT_EQ(boxTexts(p.cmbDokum), QStringList{" "});
    EXPECT_EQ(numbers(p), QStringList{"1/2024"});

    // "Zapisz ustawienia..." answered No restores the kind column's order.
    p.setPorzadek("1 DESC");
    // The order set just before has to be dropped: Porzadek() goes from "1 DESC" back to "3".
    p.KarSaveParam("0");
    EXPECT_EQ(p.Porzadek(), "3");
}

TEST_F(OrderPickerFixture, TheInvoiceNumberShowsWithTheInvoicingProgram)
{
    programs({"XJ", "VJ"});
    dokFADOK &e = open({});
    takeover::dajZMDOK &p = openFrom(e);
    EXPECT_FALSE(p.grid()->isColumnHidden(6));
    // A column can be shown and still have a width of 0, so both are checked.
    EXPECT_GT(p.grid()->columnWidth(6), 0);
}

TEST_F(OrderPickerFixture, ALineDoubleClickedHandsTheLinesOverAndTheClosedEditorGetsNothing)
{
    programs({"XJ"});
    dokFADOK &e = open({});
    takeBuyer(buyer);
    // The fixture gives up the editor, since closing it deletes it and a second owner would delete
    // it again. The QPointer shows when that has happened.
    QPointer<dokFADOK> editorAlive(editor.release());
    const QString number = e.txtNumer->text();
    takeover::dajZMDOK &p = openFrom(e);
    p.WpiszDokument("pozycje");
    // Handing over hides the picker without deleting it, so the reference p stays valid and the
    // same window comes back when it is opened again.
    EXPECT_TRUE(p.isHidden());
    EXPECT_EQ(column(*e.gridPoz, kol::Lp), (QStringList{"1", "2"}));
    EXPECT_EQ(e.txtNumer->text(), number);
    EXPECT_EQ(e.konIndkon, buyer);

    // Opened again, then its editor closes: the picker hides, stays loaded and hands nothing over.
    openFrom(e);
    EXPECT_TRUE(p.isVisible());
    // The lines taken over have changed the document, so closing asks whether to save; No lets the
    // editor go.
    script.always("zmieniony", ui::Answer::No);
    e.close();
    // Qt delivers a deferred delete from the event loop, which does not run here. Without this
    // call the editor would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // From here on e refers to a deleted object and must not be used.
    ASSERT_TRUE(editorAlive.isNull());
    ASSERT_FALSE(picker.isNull());
    EXPECT_TRUE(p.isHidden());
    EXPECT_EQ(p.oknoParent, nullptr);
    // With oknoParent cleared there is no receiver, and the button must do nothing: no window
    // shown and no error reported.
    p.cmdWpisz_Click();
    EXPECT_TRUE(p.isHidden());
    EXPECT_TRUE(errors.reports().empty());
}
