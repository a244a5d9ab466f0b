// The editor opened as the purchase documents register opens it: captions, labels, blocks, places and
// height for each register, the number proposal and the register's start values.
#include "PurchasesFixture.h"

#include "platform/controls/OrvGrid.h"
#include "platform/controls/Twips.h"
#include "purchases/RateGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

namespace {

using namespace purchases;
using controls::twipsToPixels;

using EditorLayoutWindow = PurchasesFixture;

// Pixels relative to the parent widget, so an expected top kept in twips has to pass through
// scaled() and twipsToPixels() before it can be compared with this.
int topOf(const QWidget *widget)
{
    return widget->geometry().top();
}

// The expected places come from layoutFor, fed with the same five register settings, and are
// compared with the live widgets. This checks that the editor applies the computed layout, not
// that the layout's own numbers are right.
TEST_F(EditorLayoutWindow, EachRegisterCaseMovesTheBlocksAndSizesTheWindow)
{
    // The two markers are set apart from each other: "T M" has the first alone, "S M" the second
    // alone. The order also makes blocks disappear and come back, the rates grid for instance
    // being shown, hidden twice and then shown again, so a visibility left over from the previous
    // register would be noticed.
    const struct {
        const char *name;
        QVariantMap settings;
    } cases[] = {
        {"T S M", {{"Termin", true}, {"StawkiVAT", true}, {"Wyroznik", true}, {"Wyroznik2", true}}},
        {"T M", {{"Termin", true}, {"Wyroznik", true}}},
        {"T", {{"Termin", true}}},
        {"S M", {{"StawkiVAT", true}, {"Wyroznik2", true}}},
        {"S", {{"StawkiVAT", true}, {"Rodzaj", "O"}}},
        {"M", {{"Wyroznik", true}, {"Rodzaj", "R"}}},
        {"none", {}},
    };
    dokZADOK *editor = nullptr;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 reg = addRegister(c.name, c.settings);
        // One editor through every register, as the main window's register box changes it.
        if (!editor)
            editor = openNew(reg);
        else
            choose(reg);
        // Has to be read after openNew or choose, as this shared state describes the register in
        // use at that moment.
        const auto &r = shell::PrgStan().ZakRejestr;
        const EditorLayout expected = layoutFor({r.rodzaj, r.termin, r.StawkiVAT, r.wyroznik, r.wyroznik2});
        // layout() still holds the unstretched heights of the register's case, while shownLayout()
        // below holds those after the grid has grown.
        EXPECT_EQ(editor->layout().windowHeight, expected.windowHeight);
        // Shown stretched to the font, the rates grid grown to every rate and what is below it moved as far.
        const EditorLayout &shown = editor->shownLayout();
        // Extra grid height in twips. The whole window must grow by the same amount, and so must
        // the top of each block below the grid.
        const int grown = shown.gridHeight - expected.gridHeight;
        EXPECT_EQ(shown.windowHeight, expected.windowHeight + grown);
        // scaled() takes a rectangle, so a single top is wrapped in one with a dummy left, width
        // and height, and just the top of the result is used.
        const auto at = [&](int twipsTop) { return twipsToPixels(editor->scaled(QRect(0, twipsTop, 1, 1)).top()); };
        // Adds the growth to places at or past the grid's original bottom edge. With a grid at
        // 2000 that is 1000 high and has grown by 300, a top of 3000 becomes 3300, while 2900
        // stays as it is.
        const auto below = [&](int twipsTop) {
            return twipsTop >= expected.gridTop + expected.gridHeight ? twipsTop + grown : twipsTop;
        };
        EXPECT_EQ(editor->height(), twipsToPixels(editor->scaled(QRect(0, 0, 1, shown.windowHeight)).height()));
        EXPECT_EQ(topOf(editor->txtTerplat), at(expected.paymentFieldsTop));
        EXPECT_EQ(topOf(editor->gridPoz), at(expected.gridTop));
        EXPECT_EQ(topOf(editor->txtRazBrutto), at(below(expected.totalsFieldsTop)));
        EXPECT_EQ(topOf(editor->cmbIndkom), at(below(expected.totalsFieldsTop)));
        EXPECT_EQ(topOf(editor->tabUwagi), at(below(expected.notesTop)));
        // The approval frame has no entry of its own in the layout: it hangs 210 twips below the
        // top of the notes and so moves with them.
        EXPECT_EQ(topOf(editor->fraZatwierdzam), at(below(expected.notesTop + 210)));
        EXPECT_EQ(topOf(editor->cmbIndwks), at(below(expected.markerListsTop)));
        // The first marker list has a fixed left edge of 240 twips, but the second takes its left
        // edge from the layout.
        EXPECT_EQ(editor->cmbIndwks->x(), twipsToPixels(editor->scaled(QRect(240, 0, 1, 1)).left()));
        EXPECT_EQ(editor->cmbIndwks2->x(), twipsToPixels(editor->scaled(QRect(expected.marker2Left, 0, 1, 1)).left()));
        // isHidden() tells whether the widget itself was hidden, whatever the state of its window,
        // which isVisible() would mix in.
        EXPECT_EQ(editor->txtTerplat->isHidden(), !r.termin);
        EXPECT_EQ(editor->gridPoz->isHidden(), !r.StawkiVAT);
        EXPECT_EQ(editor->cmbIndwks->isHidden(), !r.wyroznik);
        EXPECT_EQ(editor->cmbIndwks2->isHidden(), !r.wyroznik2);
        EXPECT_EQ(editor->labelOf(editor->cmbIndwks2)->isHidden(), !r.wyroznik2);
        // These four stay hidden in all seven cases, whichever blocks the register shows.
        for (QWidget *never :
             std::initializer_list<QWidget *>{editor->cbKsiega, editor->cbRejVAT, editor->cmbokoVAT, editor->labOkoVAT})
            EXPECT_TRUE(never->isHidden());
    }
}

// Switching back and forth would expose anything that piles up or is left behind, such as a
// currency added twice to a label, a block of the VAT register still showing, or its subjects
// still in the list.
TEST_F(EditorLayoutWindow, RepeatedRegisterChangesLeaveTheLastRegistersCaptionLabelsAndBlocks)
{
    // StartDotLinie of 1 allows one suggested subject, and each register gets one document with a
    // subject of its own, so the list tells which register it was filled from.
    const qint32 vat = addRegister("VAT", {{"StawkiVAT", true}, {"Zatwierdzanie", true}, {"StartDotLinie", 1}});
    const qint32 bills = addRegister("Rachunki", {{"Rodzaj", "R"}, {"Indwal", "EUR"}, {"StartDotLinie", 1}});
    addDocument(vat, "1/03/2024", QDate(2024, 3, 1), {{"Dotyczy", "Paliwo"}});
    addDocument(bills, "1/03/2024", QDate(2024, 3, 1), {{"Dotyczy", "Czynsz"}});
    dokZADOK *editor = openNew(vat);
    EXPECT_EQ(editor->windowTitle(), "Dokument zakupu VAT [Nowy]");
    EXPECT_FALSE(editor->fraZatwierdzam->isHidden());
    EXPECT_EQ(editor->gridPoz->Rows(), 5); // the head and four rates
    // Ends on the bills register, having entered it twice, with a return to the VAT one in
    // between.
    choose(bills);
    choose(vat);
    choose(bills);
    EXPECT_EQ(editor->windowTitle(), "Rachunek [Nowy]");
    EXPECT_EQ(editor->labelOf(editor->txtRazNetto)->text(), "Razem Netto [EUR]");
    EXPECT_EQ(editor->labelOf(editor->txtRazBrutto)->text(), "Razem Brutto [EUR]");
    EXPECT_TRUE(editor->fraZatwierdzam->isHidden());
    EXPECT_TRUE(editor->gridPoz->isHidden());
    EXPECT_TRUE(editor->txtDatasprz->isHidden());
    EXPECT_TRUE(editor->txtRazNetto->isHidden());
    EXPECT_TRUE(editor->txtRazVAT->isHidden());
    // Without a rates grid there is nothing to add the gross total up from, so it is open for
    // typing, while net and VAT are hidden.
    EXPECT_TRUE(editor->txtRazBrutto->isEnabled());
    EXPECT_EQ(editor->cmbIndwal->Value().toString(), "EUR");
    EXPECT_FALSE(editor->cmbIndwal->isEnabled());
    EXPECT_EQ(items(editor->txtDotyczy), QStringList{"Czynsz"});
    // A literal 5800 twips, not a value taken from layoutFor, so this also pins the layout's own
    // number for a register with none of the optional blocks.
    EXPECT_EQ(editor->height(), twipsToPixels(editor->scaled(QRect(0, 0, 1, 5800)).height()));
}

// A window made larger gives the rates grid (without one, the notes) the height it gained, moves
// what stands below it down as far, and keeps the right panel at its right edge; it never shrinks
// below its opening size, and a change of register keeps what it gained.
TEST_F(EditorLayoutWindow, AWindowMadeLargerGrowsItsGridOrNotesAndKeepsThePanelAtTheRightEdge)
{
    // One register for each branch: the first has a grid to take the gained height, the second has
    // none, which leaves it to the notes.
    const qint32 rates = addRegister("VAT z siatką", {{"StawkiVAT", true}, {"Wyroznik", true}});
    const qint32 plain = addRegister("Zakupy", {{"Termin", true}});
    dokZADOK *editor = openNew(rates);
    // Shown and with its events processed, so that the sizes recorded next are the settled opening
    // ones.
    editor->show();
    QApplication::processEvents();
    const QSize opening = editor->size();
    EXPECT_EQ(editor->minimumSize(), opening);
    EXPECT_GT(editor->maximumHeight(), opening.height());
    const auto geometryOf = [](const QWidget *w) { return w->geometry(); };
    // Copies taken before the resize; the later comparisons measure movement against them, so they
    // must not be read after it.
    const QRect grid = geometryOf(editor->gridPoz), notes = geometryOf(editor->tabUwagi),
                totals = geometryOf(editor->txtRazBrutto), marker = geometryOf(editor->cmbIndwks),
                close = geometryOf(editor->cmdZamknij), stamps = geometryOf(editor->fraZatwierdzam);
    // Different width and height gains, so a mix-up of the two directions cannot pass.
    const QSize gained(120, 200);
    editor->resize(opening + gained);
    QApplication::processEvents();
    // One pixel of slack for places that are rounded when they are converted from twips.
    const auto near = [](int seen, int expected) { return std::abs(seen - expected) <= 1; };
    EXPECT_PRED2(near, editor->gridPoz->height(), grid.height() + gained.height());
    EXPECT_PRED2(near, editor->gridPoz->width(), grid.width() + gained.width());
    EXPECT_EQ(editor->gridPoz->y(), grid.y());
    // Total, notes and marker list all stand below the grid, so each must move down by the full
    // 200 pixels gained.
    for (const auto &[now, before] : {std::pair{geometryOf(editor->txtRazBrutto), totals},
                                      {geometryOf(editor->tabUwagi), notes},
                                      {geometryOf(editor->cmbIndwks), marker}})
        EXPECT_PRED2(near, now.y(), before.y() + gained.height());
    // The grid has taken the whole gain, so the notes move but do not grow.
    EXPECT_EQ(editor->tabUwagi->height(), notes.height());
    // The panel's button follows the right edge by the 120 pixels of width and ignores the gain in
    // height.
    EXPECT_PRED2(near, editor->cmdZamknij->x(), close.x() + gained.width());
    EXPECT_EQ(editor->cmdZamknij->y(), close.y());
    EXPECT_PRED2(near, editor->fraZatwierdzam->x(), stamps.x() + gained.width());
    // Every rate still shows, the grid now with room to spare.
    EXPECT_EQ(editor->gridPoz->verticalScrollBar()->maximum(), 0);

    // Qt holds a resize to the minimum size, so asking for 50 pixels less gives the opening size,
    // and the grid must return exactly to where it started, without the one pixel of slack.
    editor->resize(opening - QSize(50, 50));
    EXPECT_EQ(editor->size(), opening);
    EXPECT_EQ(editor->gridPoz->geometry(), grid);

    // Without a rates grid the notes take the height; the new register's opening size plus what the
    // window had gained.
    editor->resize(opening + gained);
    // Chosen while the window is still enlarged, since the gain has to carry over to a register
    // with a different opening size.
    choose(plain);
    QApplication::processEvents();
    ASSERT_TRUE(editor->gridPoz->isHidden());
    // minimumSize() now belongs to the new register, so the expected size is its own opening size
    // plus 120 by 200, not the previous register's size.
    EXPECT_EQ(editor->size(), editor->minimumSize() + gained);
    // Recorded while enlarged; the window is then shrunk to its minimum, and the two heights must
    // differ by the 200 pixels gained.
    const QRect plainNotes = editor->tabUwagi->geometry();
    editor->resize(editor->minimumSize());
    QApplication::processEvents();
    EXPECT_PRED2(near, plainNotes.height(), editor->tabUwagi->height() + gained.height());
    EXPECT_EQ(plainNotes.y(), editor->tabUwagi->y());
    EXPECT_TRUE(editor->rect().contains(editor->tabUwagi->geometry()));
}

// With a grid on a register of the default kind the three totals are locked, as they are added up
// from the rows. Kind "O" shows the same grid but leaves the totals to be typed.
TEST_F(EditorLayoutWindow, KindDecidesWhichTotalsAreTypedAndTheGridListsRatesFromTheHighest)
{
    dokZADOK *editor = openNew(addRegister("VAT z siatką", {{"StawkiVAT", true}}));
    for (controls::OrvNumber *total : {editor->txtRazNetto, editor->txtRazVAT, editor->txtRazBrutto})
        EXPECT_FALSE(total->isEnabled());
    QStringList rates;
    // Starts at 1 because row 0 is the head.
    for (int r = 1; r < editor->gridPoz->Rows(); ++r)
        rates << editor->gridPoz->CellText(r, col::StVAT);
    EXPECT_EQ(rates, (QStringList{"23", "8", "5", "0"}));
    EXPECT_EQ(editor->gridPoz->column(col::Netto).head, "Wartość netto");
    // The col constants count from 1 while Qt's isColumnHidden counts from 0, hence the
    // subtraction here and none in the column() calls around it.
    EXPECT_TRUE(editor->gridPoz->isColumnHidden(col::WartStawki - 1));
    EXPECT_TRUE(editor->gridPoz->column(col::Brutto).readOnly);

    choose(addRegister("Inne z siatką", {{"StawkiVAT", true}, {"Rodzaj", "O"}}));
    EXPECT_FALSE(editor->gridPoz->isHidden());
    for (controls::OrvNumber *total : {editor->txtRazNetto, editor->txtRazVAT, editor->txtRazBrutto})
        EXPECT_TRUE(total->isEnabled());
}

// The proposal is the next number within the month of the document's date. July holds one
// document, which gives 2/07/2024, and August two, which gives 3/08/2024.
TEST_F(EditorLayoutWindow, NumberIsProposedForTheDateOfANewDocumentOnly)
{
    const qint32 reg = addRegister("Zakupy");
    addDocument(reg, "1/07/2024", QDate(2024, 7, 31));
    addDocument(reg, "1/08/2024", QDate(2024, 8, 2));
    addDocument(reg, "2/08/2024", QDate(2024, 8, 3));
    dokZADOK *editor = openNew(reg);
    EXPECT_EQ(editor->txtData->Value().toDate(), QDate::currentDate());
    editor->txtData->setValue(QDate(2024, 7, 31));
    // Setting the value from code does not move the focus, so the handler that proposes the number
    // is called by hand.
    editor->txtData_LostFocus();
    EXPECT_EQ(editor->txtNumer->text(), "2/07/2024");
    // The issue and sale dates were still empty, so they take the document's date. The second
    // change of date below finds the issue date filled and leaves it alone.
    EXPECT_EQ(editor->txtDatawyst->Value().toDate(), QDate(2024, 7, 31));
    EXPECT_EQ(editor->txtDatasprz->Value().toDate(), QDate(2024, 7, 31));
    editor->txtData->setValue(QDate(2024, 8, 1));
    editor->txtData_LostFocus();
    EXPECT_EQ(editor->txtNumer->text(), "3/08/2024");
    EXPECT_EQ(editor->txtDatawyst->Value().toDate(), QDate(2024, 7, 31)); // already filled
    // February has no 30th, so there is no month to number within, and the earlier proposal must
    // be cleared instead of being left standing.
    editor->txtData->setText("2024-02-30");
    editor->txtData_LostFocus();
    EXPECT_EQ(editor->txtNumer->text(), "");

    editor->close();
    editor = openStored(reg, "1/08/2024");
    // A stored document moved from August to July keeps its number; a proposal here would have
    // renumbered it to 2/07/2024.
    editor->txtData->setValue(QDate(2024, 7, 1));
    editor->txtData_LostFocus();
    EXPECT_EQ(editor->txtNumer->text(), "1/08/2024");
}

// A register that proposes no number leaves the number to the user, whether or not it lets a
// proposed number be changed; one that proposes numbers without letting them change locks the box.
TEST_F(EditorLayoutWindow, WithoutAutomaticNumbersTheNumberStartsEmptyForTheUserToType)
{
    dokZADOK *editor = openNew(addRegister("Ręczna", {{"NumAuto", false}}));
    EXPECT_EQ(editor->txtNumer->text(), "");
    EXPECT_TRUE(editor->txtNumer->isEnabled());
    // NumEdycja is off, but with nothing proposed a locked box would leave the user no way to
    // enter a number, so it stays open.
    choose(addRegister("Bez zmian", {{"NumAuto", false}, {"NumEdycja", false}}));
    EXPECT_EQ(editor->txtNumer->text(), "");
    EXPECT_TRUE(editor->txtNumer->isEnabled());
    choose(addRegister("Zamknięta", {{"NumAuto", true}, {"NumEdycja", false}}));
    EXPECT_FALSE(editor->txtNumer->text().isEmpty());
    EXPECT_FALSE(editor->txtNumer->isEnabled());
}

TEST_F(EditorLayoutWindow, StartValuesAndSubjectSuggestionsComeFromTheRegister)
{
    rows("INSERT INTO swwks (Indprg, Indwks, Nazwa) VALUES (?, ?, ?)", {{"JV", "K1", "Koszty"}, {"J2", "X", "Inne"}});
    base().execute("INSERT INTO swkom (Nazwa, Email) VALUES ('Księgowość', 'ksiegowa@firma.pl')");
    // The key is read back from the database because the insert did not set it.
    const qint32 department = value("SELECT Indkom FROM swkom").toInt();
    // Indwal is set to null on purpose: a register with a currency of its own would override
    // Startwal and lock the currency box.
    const qint32 reg = addRegister("Startowy", {{"Termin", true},
                                                {"Wyroznik", true},
                                                {"Indwal", QVariant()},
                                                {"StartDok", "FZ"},
                                                {"Startfpl", przelew},
                                                {"Startwks", "K1"},
                                                {"Startkom", department},
                                                {"Startwal", "EUR"},
                                                {"StartDotLinie", 2}});
    // With StartDotLinie at 2 the two most frequent subjects are wanted, but Czynsz and Biuro tie
    // at three uses each, so both are kept and the list has three entries. Woda, used once, drops
    // out, and the result is ordered by name, not by count.
    const struct {
        const char *subject;
        int times;
    } subjects[] = {{"Paliwo", 5}, {"Czynsz", 3}, {"Biuro", 3}, {"Woda", 1}};
    // Runs on across the subjects, so the twelve documents get the distinct numbers 1/01/2024 to
    // 12/01/2024.
    int n = 0;
    for (const auto &s : subjects)
        for (int i = 0; i < s.times; ++i)
            addDocument(reg, QString("%1/01/2024").arg(++n), QDate(2024, 1, 2), {{"Dotyczy", s.subject}});
    // A subject used in another register must not turn up among the suggestions.
    addDocument(addRegister("Obcy"), "1/01/2024", QDate(2024, 1, 2), {{"Dotyczy", "Obce"}});

    dokZADOK *editor = openNew(reg);
    EXPECT_EQ(editor->cmbInddok->Value().toString(), "FZ");
    EXPECT_TRUE(editor->cbKsiega->isChecked()); // the kind's marks follow its start value
    EXPECT_TRUE(editor->cbRejVAT->isChecked());
    EXPECT_EQ(editor->cmbIndfpl->Value().toInt(), przelew);
    EXPECT_EQ(editor->cmbIndwks->Value().toString(), "K1");
    EXPECT_EQ(editor->cmbIndkom->Value().toInt(), department);
    // The start department was inserted with an e-mail address, and choosing it both enables and
    // ticks the mail box.
    EXPECT_TRUE(editor->cbMail->isEnabled());
    EXPECT_TRUE(editor->cbMail->isChecked());
    EXPECT_EQ(editor->cmbIndwal->Value().toString(), "EUR");
    EXPECT_TRUE(editor->cmbIndwal->isEnabled());
    EXPECT_EQ(items(editor->txtDotyczy), (QStringList{"Biuro", "Czynsz", "Paliwo"}));

    // Shows the same blocks but sets no start values, so the boxes must be emptied and not keep
    // what the previous register put there.
    const qint32 bare = addRegister("Pusty", {{"Termin", true}, {"Wyroznik", true}});
    choose(bare);
    EXPECT_TRUE(editor->cmbInddok->Value().isNull());
    EXPECT_TRUE(editor->cmbIndfpl->Value().isNull());
    EXPECT_TRUE(editor->cmbIndwks->Value().isNull());
    EXPECT_TRUE(editor->cmbIndkom->Value().isNull());
    EXPECT_EQ(editor->txtDotyczy->count(), 0);

    // A register whose row has gone: no start values, no suggestions.
    choose(reg);
    // Makes sure the list is filled again, or finding it empty after the deletion would prove
    // nothing.
    EXPECT_EQ(editor->txtDotyczy->count(), 3);
    base().execute("DELETE FROM zadok WHERE Indrza = ?", {reg});
    base().execute("DELETE FROM swrza WHERE Indrza = ?", {reg});
    // The register's number has not changed, so the change handler is called directly to make the
    // editor read the deleted row again.
    editor->RejestrChange();
    EXPECT_EQ(editor->txtDotyczy->count(), 0);
    EXPECT_TRUE(errors.reports().empty());
}

// A register with a currency of its own keeps it over the start currency, and its documents may not
// choose another.
TEST_F(EditorLayoutWindow, ARegistersOwnCurrencyStandsOverTheStartCurrency)
{
    // Indwal is not passed, so the register has the fixture's currency, which is the PLN expected
    // below.
    const qint32 reg = addRegister("Złotowy", {{"Startwal", "EUR"}});
    dokZADOK *editor = openNew(reg);
    EXPECT_EQ(editor->cmbIndwal->Value().toString(), "PLN");
    EXPECT_FALSE(editor->cmbIndwal->isEnabled());
}

TEST_F(EditorLayoutWindow, SuggestionsIncludeTheSubjectlessAndNoneWithoutACount)
{
    // One suggestion is allowed. Two documents lack a subject and one has Czynsz, so the empty
    // subject wins by two to one and takes the single place.
    const qint32 reg = addRegister("Z pustymi", {{"StartDotLinie", 1}});
    addDocument(reg, "1/01/2024", QDate(2024, 1, 2));
    addDocument(reg, "2/01/2024", QDate(2024, 1, 2));
    addDocument(reg, "3/01/2024", QDate(2024, 1, 2), {{"Dotyczy", "Czynsz"}});
    dokZADOK *editor = openNew(reg);
    // A list holding one blank entry, which is not the same as an empty list.
    EXPECT_EQ(items(editor->txtDotyczy), QStringList{""});
    choose(addRegister("Bez podpowiedzi", {{"StartDotLinie", 0}}));
    EXPECT_EQ(editor->txtDotyczy->count(), 0);
}

} // namespace
