// Deleting a sales document from the register: the last-number rule and its questions, closed
// months, the links and attachment rows that go with it, the cash routine, and a failing statement
// rolling all of it back.
#include "RegisterFixture.h"

#include "framework/WindowManagement.h"
#include "sales/DocumentDelete.h"
#include "sales/PaymentRoutines.h"

using namespace sales;

namespace {

// The fixed end of the confirmation question; the expected text puts "Dokument: " and the
// document's number before it.
const QString kConfirm = QStringLiteral("zostanie usunięty. Usunąć dokument?");

} // namespace

// Sets up documents with everything that hangs on them, then compares the database before and
// after a delete made through the register window. threeDocuments() fills the tables, standingOn()
// opens the window on one document, and heldOf() counts what is left, to be compared with whole or
// gone. Answers are queued in script before each delete, since the questions come up while the
// click is being handled.
class DeleteFixture : public RegisterFixture {
protected:
    void TearDown() override
    {
        // The routine set by a test may capture that test's local variables, so it is taken out
        // before another test can reach it.
        setUsunDokumentKasowySp({});
        RegisterFixture::TearDown();
    }
    // Three March documents numbered by the register, each with two lines, an attachment row, an
    // order and a transport order made into it.
    qint32 threeDocuments(const Register &r = {}, bool typedNumbers = false)
    {
        const qint32 reg = current(r, typedNumbers);
        // Document i is dated i March and numbered i, so the third is the last one and the second
        // is an earlier one.
        for (int i = 1; i <= 3; ++i) {
            const QDate day(2024, 3, i);
            addDocument(reg, {.numer = number(i, day), .datawyst = day, .lines = {{1}, {2}}});
            insert("dblnk", {{"Tablica", "FADOK"},
                             {"Rejestr", reg},
                             {"numer", number(i, day)},
                             {"pozycja", 0},
                             {"nazwa", "umowa"},
                             {"plik", "<Dokumenty>\\umowa.pdf"}});
            insert("zmdok",
                   {{"Indrzm", 1}, {"Numer", QString("Z%1").arg(i)}, {"Indrsp", reg}, {"numrsp", number(i, day)}});
            insert("trdok",
                   {{"Indrtr", 1}, {"Numer", QString("T%1").arg(i)}, {"Indrsp", reg}, {"numrsp", number(i, day)}});
        }
        shell::PrgStan().ZamowieniaObecne = true;
        shell::PrgStan().TransportObecny = true;
        return reg;
    }
    // The date has to match the one in threeDocuments(), because number() takes it together with
    // the counter.
    static QString last() { return number(3, QDate(2024, 3, 3)); }
    static QString middle() { return number(2, QDate(2024, 3, 2)); }
    // What the database holds of a document: header, lines, attachment rows, linked orders.
    static QList<int> heldOf(const QString &numer)
    {
        // The order counts also require Indrsp to be filled, so an order that still exists but has
        // been released counts as 0.
        return {count("SELECT Count(*) FROM fadok WHERE Numer = ?", {numer}),
                count("SELECT Count(*) FROM fapoz WHERE Numer = ?", {numer}),
                count("SELECT Count(*) FROM dblnk WHERE numer = ?", {numer}),
                count("SELECT Count(*) FROM zmdok WHERE numrsp = ? AND Indrsp IS NOT NULL", {numer}),
                count("SELECT Count(*) FROM trdok WHERE numrsp = ? AND Indrsp IS NOT NULL", {numer})};
    }
    // One header, two lines, one attachment row, one order and one transport order, in the
    // sequence heldOf() returns them.
    const QList<int> whole{1, 2, 1, 1, 1};
    const QList<int> gone{0, 0, 0, 0, 0};

    // Reports a failure when the window stands on another document, so that a delete aimed at the
    // wrong row is noticed here. The date passed is 1 March for every number.
    karFADOK &standingOn(const QString &numer)
    {
        karFADOK &w = openDocuments();
        w.KarRefreshRow("Popraw", numer, QDate(2024, 3, 1));
        EXPECT_EQ(w.currentValue("Numer").toString(), numer);
        return w;
    }
};

TEST_F(DeleteFixture, TheLastDocumentGoesWithItsLinesAttachmentsAndLinks)
{
    threeDocuments();
    karFADOK &w = standingOn(last());
    script.answer(ui::Answer::Yes);
    w.cmdUsun->click();
    EXPECT_EQ(script.texts(), QStringList({"Dokument: " + last() + " " + kConfirm}));
    EXPECT_EQ(script.asked().at(0).defaultButton, ui::Answer::Yes);
    EXPECT_EQ(heldOf(last()), gone);
    // The order itself stays with an emptied numrsp: deleting the invoice releases its orders and
    // does not delete them.
    EXPECT_EQ(count("SELECT Count(*) FROM zmdok WHERE numrsp = ''"), 1);
    EXPECT_EQ(count("SELECT Count(*) FROM trdok WHERE numrsp = ''"), 1);
    EXPECT_EQ(heldOf(middle()), whole);
    // The list stands on the neighbour.
    EXPECT_EQ(columnOf(w, "Numer").size(), 2);
    EXPECT_EQ(w.currentValue("Numer").toString(), middle());
    EXPECT_TRUE(errors.reports().empty());
}

// The lines pane and the buttons that act on the current document follow a list that empties.
TEST_F(DeleteFixture, DeletingTheOnlyDocumentEmptiesThePaneAndTheButtons)
{
    const qint32 reg = current();
    addDocument(reg, {.numer = number(1, QDate(2024, 3, 1)), .datawyst = QDate(2024, 3, 1), .lines = {{1}, {2}}});
    karFADOK &w = standingOn(number(1, QDate(2024, 3, 1)));
    EXPECT_EQ(w.gridFAPOZ->model()->rowCount(), 2);
    EXPECT_TRUE(w.cmdPopraw->isEnabled());
    // click() does nothing on a disabled button, so going on would only give misleading failures
    // further down.
    ASSERT_TRUE(w.cmdUsun->isEnabled());
    script.answer(ui::Answer::Yes);
    w.cmdUsun->click();
    EXPECT_TRUE(columnOf(w, "Numer").isEmpty());
    EXPECT_EQ(w.gridFAPOZ->model()->rowCount(), 0);
    EXPECT_FALSE(w.cmdPopraw->isEnabled());
    EXPECT_FALSE(w.cmdUsun->isEnabled());
    // A new document can still be entered, as this button does not depend on a current row.
    EXPECT_TRUE(w.cmdNowy->isEnabled());
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(DeleteFixture, AnEarlierDocumentIsOfferedForCorrectionInstead)
{
    threeDocuments();
    // No is tried before Yes because Yes leaves the editor loaded, and FormIsLoaded() would then
    // find it in the No pass too.
    for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
        karFADOK &w = standingOn(middle());
        script.answer(answer);
        w.cmdUsun_Click();
        EXPECT_TRUE(script.texts().last().startsWith("Usunięty może zostać tylko ostatni dokument."));
        // The default here is No, unlike the plain delete question, whose default is Yes.
        EXPECT_EQ(script.asked().back().defaultButton, ui::Answer::No);
        EXPECT_EQ(heldOf(middle()), whole);
        QWidget *editor = nullptr;
        EXPECT_EQ(framework::FormIsLoaded("dokFADOK", editor), answer == ui::Answer::Yes);
        if (editor) {
            EXPECT_EQ(static_cast<dokFADOK *>(editor)->txtNumer->text(), middle());
        }
    }
}

TEST_F(DeleteFixture, TypedNumbersAskAndThenDelete)
{
    threeDocuments({}, true);
    karFADOK &w = standingOn(middle());
    // Two answers are needed: one for the warning about typed numbers, one for the question that
    // follows it.
    script.answer(ui::Answer::Yes).answer(ui::Answer::Yes);
    w.cmdUsun_Click();
    ASSERT_EQ(script.texts().size(), 2);
    EXPECT_TRUE(script.texts().at(0).startsWith("Ustawiona jest opcja edycji numeru przez użytkownika."));
    // With typed numbers the last-number rule gives way, so document 2 goes although document 3
    // exists.
    EXPECT_EQ(heldOf(middle()), gone);
    EXPECT_EQ(heldOf(last()), whole);
}

TEST_F(DeleteFixture, AClosedMonthKeepsTheDocumentAlsoWhenClosedSinceTheListWasRead)
{
    threeDocuments();
    // Closed before the window reads its list. No answer is queued, and the message about the
    // closed month is expected as the sole text.
    base().execute("UPDATE fadok SET Wskzam = True WHERE Numer = ?", {middle()});
    karFADOK &w = standingOn(middle());
    w.cmdUsun_Click();
    EXPECT_EQ(script.texts(), QStringList({kClosedMonthMessage}));

    karFADOK &fresh = standingOn(last());
    // Closed after the window has read the row, which therefore still looks open. The question is
    // answered Yes, and the refusal has to come from the state in the database at that moment.
    base().execute("UPDATE fadok SET Wskzam = True WHERE Numer = ?", {last()});
    script.answer(ui::Answer::Yes);
    fresh.cmdUsun_Click();
    EXPECT_EQ(script.texts().last(), kClosedMonthMessage);
    EXPECT_EQ(heldOf(last()), whole);
}

TEST_F(DeleteFixture, AFailingStatementRollsEverythingBack)
{
    const qint32 reg = threeDocuments();
    // A cash document naming the invoice keeps its header: its delete fails after the lines went.
    base().setDeleteRules("fadok", {{"kadok", "ZNumer", "Numer"}});
    insert("kadok", {{"indrka", 1}, {"numer", "KP1"}, {"ZRodzaj", "SPR"}, {"ZRejestr", reg}, {"ZNumer", last()}});
    karFADOK &w = standingOn(last());
    script.answer(ui::Answer::Yes);
    w.cmdUsun_Click();
    EXPECT_EQ(errors.procedures(), QStringList({"Dokumenty sprzedaży:UsunClick"}));
    // heldOf() finds both lines and the linked orders again, which shows that the steps before the
    // failing one were undone too.
    EXPECT_EQ(heldOf(last()), whole);
    EXPECT_EQ(columnOf(w, "Numer").size(), 3);
}

TEST_F(DeleteFixture, ALinkedCashDocumentGoesThroughTheCashRoutine)
{
    // The 5 given to the register as KasaIndrka is the value expected later as the routine's first
    // argument.
    const qint32 reg = threeDocuments({.more = {{"KasaIndrka", 5}}});
    shell::PrgStan().KasaObecna = true;
    // No routine yet: refused before anything changes.
    karFADOK &w = standingOn(last());
    w.cmdUsun_Click();
    EXPECT_TRUE(script.texts().last().contains("dokumentem kasowym"));
    EXPECT_EQ(heldOf(last()), whole);

    QList<QVariantList> calls;
    bool agree = false;
    // The routine notes its arguments and answers with agree, which the loop below changes between
    // calls; the captures are references, so each new value is seen.
    setUsunDokumentKasowySp([&](db::Database &, qint32 kasa, qint32 indrsp, const QString &numer) {
        calls << QVariantList{kasa, indrsp, numer};
        return agree;
    });
    // The refusal comes first because the agreed pass deletes the document. After false everything
    // is still whole and no order is released; after true all five counts are 0 and one order has
    // an empty numrsp.
    for (const bool answer : {false, true}) {
        agree = answer;
        script.answer(ui::Answer::Yes);
        w.cmdUsun_Click();
        EXPECT_EQ(heldOf(last()), answer ? gone : whole);
        // The order's link is released in the same transaction, so a refusal keeps it.
        EXPECT_EQ(count("SELECT Count(*) FROM zmdok WHERE numrsp = ''"), answer ? 1 : 0);
    }
    // One call per attempt, each with the same cash register, sales register and number, so the
    // refused pass did reach the routine.
    EXPECT_EQ(calls, QList<QVariantList>({{5, reg, last()}, {5, reg, last()}}));
}

TEST_F(DeleteFixture, ViewOnlyUsersAndEmptyListsDeleteNothing)
{
    threeDocuments();
    become("P");
    karFADOK &w = standingOn(last());
    EXPECT_FALSE(w.cmdUsun->isEnabled());
    EXPECT_FALSE(w.cmdPopraw->isEnabled());
    EXPECT_FALSE(w.cmdNowy->isEnabled());
    // The handlers are called directly because click() on a disabled button would do nothing. They
    // have to turn the user away themselves, without a question or an editor.
    w.cmdUsun_Click();
    w.cmdPopraw_Click();
    EXPECT_TRUE(script.texts().isEmpty());
    QWidget *editor = nullptr;
    EXPECT_FALSE(framework::FormIsLoaded("dokFADOK", editor));

    become("E+W");
    karFADOK &empty = openDocuments();
    // No document has this number, so choosing by it empties the list, and a delete without a
    // current row must ask nothing.
    empty.txtNumer->setText("none");
    empty.cmdWybierz->click();
    empty.cmdUsun_Click();
    EXPECT_TRUE(script.texts().isEmpty());
}

TEST_F(DeleteFixture, TheOnlyDocumentLeavesNoCurrentRow)
{
    const qint32 reg = current();
    addDocument(reg, {.numer = number(1, QDate(2024, 3, 1)), .datawyst = QDate(2024, 3, 1)});
    karFADOK &w = openDocuments();
    script.answer(ui::Answer::Yes);
    w.cmdUsun_Click();
    EXPECT_EQ(count("SELECT Count(*) FROM fadok"), 0);
    // -1 means that the grid has no current row.
    EXPECT_EQ(w.grid()->Bookmark(), -1);
    EXPECT_EQ(w.gridFAPOZ->model()->rowCount(), 0);
}
