// The editor's look-ups on products for lines taken over, the correction check and the removal of a
// pro forma, on fixture rows of a real database.
#include "SalesFixture.h"

#include "platform/db/Transaction.h"
#include "sales/DocumentLookups.h"

using namespace sales;

namespace {

// Adds one register to each test and the means to write document rows by plain SQL, so a look-up
// meets just the columns a test sets and nothing the editor would fill in on saving.
class DocumentLookups : public SalesFixture {
protected:
    // The inherited set-up has to come first: the register's row goes into the database it
    // prepares.
    void SetUp() override
    {
        SalesFixture::SetUp();
        salesRegister = addRegister({});
    }

    // Writes a header and its lines. The INSERT is built from two parallel lists, and "more"
    // extends both in one pass, so names, question marks and values stay in step: three extra
    // columns make nine of each. A key in "more" must not repeat one of the six fixed columns, or
    // the statement would name it twice.
    void addDocument(const QString &kind, const QString &number, int lines, const QVariantMap &more = {})
    {
        QStringList columns{"Indrsp", "Inddok", "Numer", "Datawyst", "Miesiac", "Rok"};
        QVariantList values{salesRegister, kind, number, QDate(2024, 3, 10), 3, 2024};
        for (auto it = more.cbegin(); it != more.cend(); ++it) {
            columns << it.key();
            values << it.value();
        }
        base().execute(QStringLiteral("INSERT INTO fadok (%1) VALUES (%2)")
                           .arg(columns.join(", "), QStringList(columns.size(), "?").join(", ")),
                       values);
        // Line numbers start at 1; with lines = 0 the header stands alone.
        for (int line = 1; line <= lines; ++line)
            base().execute("INSERT INTO fapoz (Indrsp, Inddok, Numer, Pozycja, WskKor, Nazwa) "
                           "VALUES (?, ?, ?, ?, False, 'towar')",
                           {salesRegister, kind, number, line});
    }
    // Counts by register and number whatever the kind, so a test that wants to tell documents
    // apart has to give them different numbers.
    int documents(const QString &number)
    {
        return count("SELECT Count(*) FROM fadok WHERE Indrsp = ? And Numer = ?", {salesRegister, number});
    }
    int lines(const QString &number)
    {
        return count("SELECT Count(*) FROM fapoz WHERE Indrsp = ? And Numer = ?", {salesRegister, number});
    }

    // The helpers read it at each call, so a test may point them at another register by assigning
    // it.
    qint32 salesRegister = 0;
};

} // namespace

TEST_F(DocumentLookups, AProductsNameUnitPricesRateAndClassification)
{
    const qint32 pen =
        addProduct("Długopis", "23", {{"Cenanet", 10}, {"Cenabr", 12.3}, {"Indksp", "PKWiU"}, {"Symksp", "32.99"}});
    QString symbol = "-", unit = "-";
    // Both start at 1, a value the product does not have, so the checks below show that the
    // look-up wrote them.
    num::Currency net = *num::Currency::parse(u"1"), gross = net;
    EXPECT_EQ(NazwaProduktu(base(), pen, symbol, unit, net, gross), "Długopis");
    EXPECT_EQ(symbol, "DŁU");
    EXPECT_EQ(unit, "szt.");
    EXPECT_EQ(net, num::Currency::parse(u"10"));
    EXPECT_EQ(gross, num::Currency::parse(u"12.3"));
    // No product: an empty name, and what the caller had stays.
    symbol = unit = "-";
    EXPECT_EQ(NazwaProduktu(base(), 9999, symbol, unit, net, gross), "");
    EXPECT_EQ(symbol + unit, "--");
    // Still the pen's 10, from the call before.
    EXPECT_EQ(net, num::Currency::parse(u"10"));

    QString vat = "-";
    float percent = -1;
    StawkaProduktu(base(), pen, vat, percent);
    EXPECT_EQ(vat, "23");
    EXPECT_EQ(percent, 23.0f);
    const qint32 unrated = addProduct("Bez stawki", "99");
    // The outputs still hold the pen's 23 here. Unlike the look-up of the name, this one
    // overwrites them when it finds nothing: an empty code and 0.
    StawkaProduktu(base(), unrated, vat, percent);
    EXPECT_EQ(vat, "");
    EXPECT_EQ(percent, 0.0f);

    // A symbol is matched literally, quotes and all.
    base().execute("INSERT INTO swvat (Indvat, nazwa, wartosc) VALUES ('7''a', 'siedem', 7)");
    // The doubled quote in the SQL text above stores 7'a, and the look-up takes that same text
    // undoubled.
    EXPECT_EQ(WartoscStawkiVAT(base(), "7'a"), 7.0f);
    EXPECT_EQ(WartoscStawkiVAT(base(), "8"), 8.0f);
    // Pasted into the SQL text this would turn the condition true for every row and give some
    // rate; compared as a value it matches none, hence 0.
    EXPECT_EQ(WartoscStawkiVAT(base(), "' Or ''='"), 0.0f);

    QString kind = "-", number = "-", mark = "-";
    KlasyfikacjaProduktu(base(), pen, kind, number, mark);
    EXPECT_EQ(QStringList({kind, number, mark}), QStringList({"PKWiU", "32.99", "T"}));
    // No group has the key 999, and then all three outputs are emptied, the kind and number
    // included.
    base().execute("UPDATE swpro SET Indgpr = 999 WHERE Indpro = ?", {unrated});
    KlasyfikacjaProduktu(base(), unrated, kind, number, mark);
    EXPECT_EQ(QStringList({kind, number, mark}), QStringList({"", "", ""}));
}

TEST_F(DocumentLookups, TheEditorReportsALookUpThatFailsUnderItsCaption)
{
    dokFADOK &e = open({});
    const qint32 product = addProduct("Klej", "23");
    base().execute("INSERT INTO swjed (Indjed, Nazwa) VALUES ('m', 'metr')");
    // A unit the database lets go missing: the name and symbol read before it are kept.
    base().setFieldRequired("swpro", "Indjed", false);
    base().execute("UPDATE swpro SET Indjed = Null WHERE Indpro = ?", {product});
    QString symbol, unit = "-";
    num::Currency net, gross;
    // The failed call returns an empty name although the symbol has already been written, so after
    // a failure the outputs may be partly filled.
    EXPECT_EQ(e.NazwaProduktu(product, symbol, unit, net, gross), "");
    EXPECT_EQ(symbol, "KLE");
    EXPECT_EQ(unit, "-");
    // The report's caption is the editor's window title, a colon and the look-up's own name.
    EXPECT_EQ(errors.procedures(), QStringList{"Dokument sprzedaży [Nowy]:Nazwa produktu"});
}

TEST_F(DocumentLookups, WhetherADocumentWasCorrected)
{
    addDocument("FVAT", "1/03/24", 1);
    // The link runs from the correction back to the corrected document, by register, kind and
    // number together.
    addDocument("KFVAT", "2/03/24", 1, {{"KorIndrsp", salesRegister}, {"KorInddok", "FVAT"}, {"KorNumer", "1/03/24"}});
    QString kind = "-", number = "-";
    EXPECT_EQ(BylKorygowany(base(), salesRegister, "FVAT", "1/03/24", kind, number), Korekta::Tak);
    EXPECT_EQ(kind, "KFVAT");
    EXPECT_EQ(number, "2/03/24");
    kind = number = "-";
    // 2/03/24 exists only as a KFVAT, and no row corrects it; the next two calls each change one
    // other part of the key, and each part alone is enough to miss.
    EXPECT_EQ(BylKorygowany(base(), salesRegister, "FVAT", "2/03/24", kind, number), Korekta::Nie);
    EXPECT_EQ(BylKorygowany(base(), salesRegister, "FPRO", "1/03/24", kind, number), Korekta::Nie);
    EXPECT_EQ(BylKorygowany(base(), 0, "FVAT", "1/03/24", kind, number), Korekta::Nie);
    EXPECT_EQ(kind + number, "--");
    // A look-up that cannot be made is neither answer.
    db::Database closed = base();
    connection::BaseDisconnect();
    closed.close();
    // The third answer keeps a caller from taking a failed query for "not corrected".
    EXPECT_EQ(BylKorygowany(closed, salesRegister, "FVAT", "1/03/24", kind, number), Korekta::Nieznane);
    // The fixture's connection is restored before the test ends.
    connect();
}

TEST_F(DocumentLookups, AProFormaIsRemovedOnlyWithinTheSavesTransaction)
{
    addDocument("FPRO", "5/03/24", 2);
    addDocument("FPRO", "6/03/24", 0);
    addDocument("FVAT", "7/03/24", 1);

    // Another kind under the number given is not the pro forma: it stays.
    UsunProForme(base(), salesRegister, "FPRO", "7/03/24");
    EXPECT_EQ(documents("7/03/24"), 1);
    EXPECT_EQ(lines("7/03/24"), 1);
    // A pro forma without lines still goes.
    UsunProForme(base(), salesRegister, "FPRO", "6/03/24");
    EXPECT_EQ(documents("6/03/24"), 0);

    {
        db::Transaction save(base());
        UsunProForme(base(), salesRegister, "FPRO", "5/03/24");
        // Read inside the same transaction, so the deletion already shows although nothing is
        // committed.
        EXPECT_EQ(documents("5/03/24") + lines("5/03/24"), 0);
    } // the save failed and rolled back
    EXPECT_EQ(documents("5/03/24"), 1);
    EXPECT_EQ(lines("5/03/24"), 2);

    db::Transaction save(base());
    // The first removal was rolled back, so the same pro forma is there to be removed again, this
    // time for good.
    UsunProForme(base(), salesRegister, "FPRO", "5/03/24");
    save.commit();
    EXPECT_EQ(documents("5/03/24") + lines("5/03/24"), 0);
}

TEST_F(DocumentLookups, AFailedRemovalUndoesItselfOnlyAndTheSaveGoesOn)
{
    dokFADOK &e = open({});
    // Opening the editor sets the current register, so it is read only afterwards; the rows below
    // must belong to it for the editor's call to find them.
    const qint32 documentRegister = shell::PrgStan().SpRejestr.Indrsp;
    salesRegister = documentRegister;
    addDocument("FPRO", "5/03/24", 2);
    // Something still keeps the pro forma's header: its deletion is refused after its lines went.
    base().setDeleteRules("fadok", {{"swkon", "Symbol", "Numer"}});
    // The contractor's Symbol equals the pro forma's number, which is what the delete rule above
    // ties together.
    addContractor("Trzyma", {{"Symbol", "5/03/24"}});

    db::Transaction save(base());
    // Stands for work the save has done before the removal; it must survive the removal's failure.
    base().execute("INSERT INTO swdni (Inddni, nazwa) VALUES (60, 'zapisane przez dokument')");
    e.UsunProForme(documentRegister, "FPRO", "5/03/24");
    EXPECT_EQ(errors.procedures(), QStringList{"Dokument sprzedaży [Nowy]:UsunProForme"});
    EXPECT_EQ(documents("5/03/24"), 1);
    // Both lines are back while the outer transaction is still open, so the removal undid its own
    // part and no more.
    EXPECT_EQ(lines("5/03/24"), 2);
    save.commit();
    EXPECT_EQ(count("SELECT Count(*) FROM swdni WHERE Inddni = 60"), 1);
}
