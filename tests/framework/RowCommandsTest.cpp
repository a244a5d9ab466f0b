/*
 * Tests what the user does to the rows of a register: sorting by header clicks, marking, copying
 * to the clipboard and summing. The text functions come first, over tables of cases. The rest
 * opens a document register on a test database, where KarMarkAll fills the grid's marks and
 * KarCopyRows writes the marked rows to the clipboard and clears the marks. A sort order goes from
 * a click into the settings and back into the query, so the tests check both how it is built and
 * which stored texts are accepted.
 */
#include "DocumentRegisterFixture.h"

#include "framework/RowCommands.h"
#include "framework/SumBar.h"
#include "platform/controls/FlexGrid.h"
#include "platform/numbers/Currency.h"
#include "platform/ui/Script.h"
#include "shell/ErrorReport.h"
#include "shell/RefreshTimer.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using fixture::kDefaultOrder;

// Columns count from 0 but are written from 1, so column 3 gives 4. A defaultColumn of -1 means
// that no column stands for the default order.
struct SortCase {
    const char *start;
    int column;
    bool ctrl;
    int defaultColumn;
    const char *expected;
};

TEST(GridSortOrder, ClicksTurnIntoTheExactOrderTexts)
{
    const QString ascDefault = QStringLiteral("fadok.rok ASC, fadok.miesiac ASC, Val(fadok.numer) ASC ");
    // A plain click replaces the whole order and turns the direction when the column was already
    // in it. With Ctrl the column is added at the end, or turned where it stands, and the other
    // entries stay.
    const SortCase cases[] = {
        {"1", 3, false, -1, "4 ASC"},
        {"4 ASC", 3, false, -1, "4 DESC"},
        {"4 DESC", 3, false, -1, "4 ASC"},
        {"12 ASC", 0, false, -1, "1 DESC"}, // the order already holds the digit 1
        {"1 ASC", 4, true, -1, "1 ASC, 5 ASC"},
        {"1 ASC, 5 ASC", 4, true, -1, "1 ASC, 5 DESC"},
        {"1 ASC, 5 DESC", 4, true, -1, "1 ASC, 5 ASC"},
        {"13 DESC", 2, true, -1, "13 ASC"},
        {"1", 2, false, 2, "fadok.rok DESC, fadok.miesiac DESC, Val(fadok.numer) DESC "},
    };
    for (const SortCase &c : cases) {
        QString order = QString::fromLatin1(c.start);
        // The column is passed three times: as the one clicked and as the first and last of the
        // selected columns.
        framework::GridSortOrder(order, c.column, c.column, c.column, c.defaultColumn, kDefaultOrder, c.ctrl);
        EXPECT_EQ(order.toStdString(), std::string(c.expected)) << c.start << " column " << c.column;
        // Whatever a click builds has to pass the check, or the user's order would be lost at the
        // next start.
        EXPECT_TRUE(framework::SortOrderValid(order, kDefaultOrder)) << c.expected << " is read back";
    }

    // The default column toggles between the default order and its ascending form, also inside a
    // longer order with Ctrl.
    QString order = kDefaultOrder;
    framework::GridSortOrder(order, 2, 2, 2, 2, kDefaultOrder, false);
    EXPECT_EQ(order, ascDefault);
    framework::GridSortOrder(order, 2, 2, 2, 2, kDefaultOrder, false);
    EXPECT_EQ(order, kDefaultOrder);
    order = QStringLiteral("4 ASC");
    // With Ctrl the default order is added whole behind 4 ASC, and a second click turns all of its
    // three parts at once.
    framework::GridSortOrder(order, 2, 2, 2, 2, kDefaultOrder, true);
    EXPECT_EQ(order, "4 ASC, " + kDefaultOrder);
    framework::GridSortOrder(order, 2, 2, 2, 2, kDefaultOrder, true);
    EXPECT_EQ(order, "4 ASC, " + ascDefault);

    // A click while several columns are selected changes nothing.
    order = QStringLiteral("1");
    // Columns 3 to 5 are selected here, so the first and last differ.
    framework::GridSortOrder(order, 3, 3, 5, -1, {}, false);
    EXPECT_EQ(order, QStringLiteral("1"));
}

TEST(GridSortOrder, OnlyOrdersTheClicksWriteAreReadBack)
{
    const QString ascDefault = QStringLiteral("fadok.rok ASC, fadok.miesiac ASC, Val(fadok.numer) ASC ");
    // An entry is a column number from 1 to 999, alone or with ASC or DESC, or the default order
    // in either direction. Entries are joined by a comma and one blank.
    for (const QString &written :
         {QStringLiteral("1"), QStringLiteral("4 ASC, 12 DESC, 3"), kDefaultOrder, ascDefault,
          "4 ASC, " + kDefaultOrder, kDefaultOrder + ", 5 ASC", "2 DESC, " + ascDefault + ", 999"})
        EXPECT_TRUE(framework::SortOrderValid(written, kDefaultOrder)) << written.toStdString();
    // A default that is a column number itself, as the warehouse picker's "3".
    EXPECT_TRUE(framework::SortOrderValid(QStringLiteral("3, 3 DESC, 3"), QStringLiteral("3")));
    // The text goes into the query, so the form has to match exactly: no leading zero, small
    // letters, second blank, missing blank or dangling comma, and no field name outside the
    // default order.
    for (const char *other :
         {"", "0", "1000", "01", "4 asc", "4  ASC", "4 ASC,", ", 4 ASC", "4 ASC,5 ASC", "4 ASC DESC", "Nazkon",
          "fadok.rok DESC", "1 ASC; DELETE FROM fadok", "1 -- ", "(SELECT 1)"})
        EXPECT_FALSE(framework::SortOrderValid(QString::fromLatin1(other), kDefaultOrder)) << other;
    // Overlapping entries are followed once each, not in every combination.
    const QString many = QStringLiteral("3, ").repeated(1300) + QStringLiteral("x");
    EXPECT_FALSE(framework::SortOrderValid(many.left(4000), QStringLiteral("3")));
    // Each entry is well formed, but the text is 9001 characters long.
    EXPECT_FALSE(framework::SortOrderValid(QStringLiteral("1, ").repeated(3000) + QStringLiteral("1"), kDefaultOrder))
        << "longer than any order the clicks build";
}

TEST(CopiedText, ValuesAreCleanedForOneLineEach)
{
    // A CR LF pair in either order becomes one blank, and so does a full stop followed by CR; a
    // lone CR or LF stays. Flags are written as words, not as 1 and 0, and raw money 1234500 is
    // 123.45.
    const std::pair<QVariant, const char *> cases[] = {
        {QStringLiteral("Linia 1\r\nLinia 2"), "Linia 1 Linia 2"},
        {QStringLiteral("Linia 1\n\rLinia 2"), "Linia 1 Linia 2"},
        {QStringLiteral("Koniec.\r"), "Koniec "},
        {QStringLiteral("a\tb"), "a b"},
        {QStringLiteral("a\nb"), "a\nb"},
        {QStringLiteral("a\rb"), "a\rb"},
        {QVariant(), ""},
        {true, "True"},
        {false, "False"},
        {12.5, "12,5"},
        {QVariant::fromValue(num::Currency::fromRaw(1234500)), "123,45"},
        {7, "7"},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(framework::copiedText(value).toStdString(), std::string(expected));
}

class RowCommands : public fixture::DocumentRegister {
protected:
    std::string clipboard() const { return QGuiApplication::clipboard()->text().toStdString(); }
    QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
    // Document i has the number i/01/2024 and the value i. The day is 1 + i % 28, so it stays
    // between 1 and 28 and is valid however many are added.
    void addMany(int count)
    {
        for (int i = 1; i <= count; ++i)
            addDocument(QStringLiteral("%1/01/2024").arg(i), QDate(2024, 1, 1 + i % 28), i);
    }
    static const QString kCaptions;
};

// Each of the ten fields is followed by a tab, the last one too, and the line ends with CR LF. The
// rows have the same form.
const QString RowCommands::kCaptions =
    QStringLiteral("Indrsp\tInddok\tNumer\tDatawyst\tNazkon\tWartNetto\tUwagi\tWskzam\tMiesiac\tRok\t\r\n");

TEST_F(RowCommands, StoredSortOrderThatNoClickWritesSortsByTheDefaultAndRunsNothingElse)
{
    addDocument(QStringLiteral("1/01/2024"), QDate(2024, 1, 5), 300);
    addDocument(QStringLiteral("2/01/2024"), QDate(2024, 1, 9), 100);
    const QString ascDefault = QStringLiteral("fadok.rok ASC, fadok.miesiac ASC, Val(fadok.numer) ASC ");
    // The first two are orders a click can write and are kept. The others, among them a subquery,
    // a second statement and a bare field name, must give way to the default.
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("6 DESC"), QStringLiteral("6 DESC")},
        {"4 ASC, " + ascDefault, "4 ASC, " + ascDefault},
        {QStringLiteral("(SELECT Haslo FROM dboso WHERE Indoso = 'AD')"), kDefaultOrder},
        {QStringLiteral("1, (SELECT Count(*) FROM fadok a, fadok b, fadok c, fadok d, fadok e, fadok f)"),
         kDefaultOrder},
        {QStringLiteral("6 DESC; DELETE FROM fadok"), kDefaultOrder},
        {QStringLiteral("Nazkon"), kDefaultOrder},
        {QString::fromUtf8("\x01\xc5\xbc\xc3\xb3\xc5\x82w"), kDefaultOrder},
    };
    for (const auto &[stored, expected] : cases) {
        SCOPED_TRACE(stored.toStdString());
        // Written into the settings file, then read as at the next start of the program.
        reg::RegStringSave(shell::programKey(), QStringLiteral("Order Dokumenty sprzedaży"), stored);
        shell::RegPakietKeyCreate();
        ui::Script script;
        fixture::KarDok *kar = openRegister();
        EXPECT_EQ(kar->Porzadek(), expected);
        // The query ends with the expected order, so nothing of a refused text is left behind it.
        EXPECT_TRUE(kar->currentQuery().endsWith(" WHERE 1 = 1 ORDER BY " + expected))
            << kar->currentQuery().toStdString();
        // Ten rows are asked for and two arrive: both documents are still there, also after the
        // case with DELETE.
        EXPECT_EQ(kar->DataSource()->Recordset().fetch(10), 2);
        EXPECT_TRUE(script.texts().isEmpty()) << "silently, as any damaged setting";
        // Deletes the frame together with the register, so the next case opens a new one that
        // reads the setting again.
        delete kar->parentWidget();
    }
}

TEST_F(RowCommands, HeaderClicksSortTheRegisterWithTheExactOrderTexts)
{
    addDocument(QStringLiteral("1/01/2024"), QDate(2024, 1, 5), 300);
    addDocument(QStringLiteral("2/01/2024"), QDate(2024, 1, 9), 100);
    addDocument(QStringLiteral("1/02/2024"), QDate(2024, 2, 1), 200);
    fixture::KarDok *kar = openRegister();
    QHeaderView *header = kar->grid()->horizontalHeader();
    // The default order puts the newest first: February before January.
    EXPECT_EQ(kar->current("Numer"), QStringLiteral("1/02/2024"));

    // Column 5 is WartNetto, written as 6. Ascending, 100 comes first, which is document 2/01;
    // descending, 300, which is 1/01.
    emit header->sectionClicked(5);
    EXPECT_EQ(kar->Porzadek(), QStringLiteral("6 ASC"));
    EXPECT_TRUE(kar->currentQuery().endsWith(QStringLiteral(" ORDER BY 6 ASC")));
    EXPECT_EQ(kar->at(0, "Numer"), QStringLiteral("2/01/2024"));
    emit header->sectionClicked(5);
    EXPECT_EQ(kar->Porzadek(), QStringLiteral("6 DESC"));
    EXPECT_EQ(kar->at(0, "Numer"), QStringLiteral("1/01/2024"));

    // Column 2 has the default order. Coming from 6 DESC the click gives its ascending form, while
    // a start of 1 in the table above gives the descending one.
    emit header->sectionClicked(2);
    EXPECT_EQ(kar->Porzadek(), QStringLiteral("fadok.rok ASC, fadok.miesiac ASC, Val(fadok.numer) ASC "));
    EXPECT_EQ(kar->at(0, "Numer"), QStringLiteral("1/01/2024"));
    EXPECT_EQ(kar->at(2, "Numer"), QStringLiteral("1/02/2024"));
    emit header->sectionClicked(2);
    EXPECT_EQ(kar->Porzadek(), kDefaultOrder);
    EXPECT_EQ(kar->at(0, "Numer"), QStringLiteral("1/02/2024"));
    EXPECT_EQ(kar->at(1, "Numer"), QStringLiteral("2/01/2024"));
}

TEST_F(RowCommands, MarkedRowsAreCopiedInTheOrderTheyWereMarked)
{
    addDocument(QStringLiteral("1/01/2024"), QDate(2024, 1, 5), 12.5, "FVAT", QStringLiteral("Linia 1\r\nLinia 2"));
    addDocument(QStringLiteral("2/01/2024"), QDate(2024, 1, 6), 7);
    addDocument(QStringLiteral("3/01/2024"), QDate(2024, 1, 7), 8, "FVAT", QStringLiteral("Tab\there."));
    fixture::KarDok *kar = openRegister();
    controls::DataGrid &grid = *kar->grid();

    framework::KarCopyRows(kar);
    EXPECT_EQ(clipboard(), kCaptions.toStdString()) << "nothing marked: the caption line alone";

    // Rows by number, newest first: 3/01, 2/01, 1/01.
    grid.addSelBookmark(1);
    grid.addSelBookmark(0);
    grid.addSelBookmark(2);
    // The caption line takes its texts from the grid, so a changed caption shows up in the copy.
    grid.setCaption(4, QStringLiteral("Nabywca"));
    framework::KarCopyRows(kar);
    // The marks were set on rows 1, 0 and 2, so 2/01 comes before 3/01 and 1/01. Dates lose their
    // midnight, money its trailing zeros, and line breaks and tabs inside a remark become blanks
    // so that the columns stay in line.
    EXPECT_EQ(clipboard(),
              std::string("Indrsp\tInddok\tNumer\tDatawyst\tNabywca\tWartNetto\tUwagi\tWskzam\tMiesiac\tRok\t\r\n"
                          "1\tFVAT\t2/01/2024\t06.01.2024\tNabywca\t7\t\tFalse\t1\t2024\t\r\n"
                          "1\tFVAT\t3/01/2024\t07.01.2024\tNabywca\t8\tTab here.\tFalse\t1\t2024\t\r\n"
                          "1\tFVAT\t1/01/2024\t05.01.2024\tNabywca\t12,5\tLinia 1 Linia 2\tFalse\t1\t2024\t\r\n"));
    EXPECT_EQ(grid.SelCount(), 0);
    EXPECT_TRUE(main->statusPanel(1)->text().isEmpty());
}

TEST_F(RowCommands, AllRowsAreCopiedWholeAndEscWithYesKeepsWhatWasCopied)
{
    addMany(500);
    fixture::KarDok *kar = openRegister();
    controls::DataGrid &grid = *kar->grid();
    // Column 6 is Uwagi. Hiding it must not take it out of a copy of all rows.
    grid.setColumnHidden(6, true);
    grid.setCurrentIndex(grid.model()->index(3, 0));
    framework::KarMarkAll(kar);
    EXPECT_EQ(grid.SelCount(), 500);
    // Marking all rows also has to read the list to its end.
    EXPECT_EQ(kar->DataSource()->Recordset().recordCount(), 500);
    EXPECT_EQ(grid.Bookmark(), 3) << "the current row stays";

    // The second argument is asked during the copy whether Esc was pressed; here it never was.
    framework::KarCopyRows(kar, [] { return false; });
    QStringList lines = clipboardText().split(QStringLiteral("\r\n"));
    // The caption, 500 rows and the empty piece after the last line end.
    ASSERT_EQ(lines.size(), 502);
    EXPECT_EQ(lines.first() + "\r\n", kCaptions) << "hidden columns keep their captions";
    EXPECT_EQ(lines.at(1).count(QLatin1Char('\t')), 10) << "every field, the hidden one too";
    EXPECT_EQ(grid.SelCount(), 0);

    framework::KarMarkAll(kar);
    int asked = 0;
    ui::Script script;
    script.answer(ui::Answer::Yes);
    // Says Esc at the 120th question. The answer Yes stops there, and the 120 rows copied so far
    // stay on the clipboard.
    framework::KarCopyRows(kar, [&] { return ++asked == 120; });
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("Przerwać kopiowanie wierszy?")});
    lines = clipboardText().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.size(), 1 + 120 + 1);
    EXPECT_EQ(grid.SelCount(), 0);

    // No goes on to the end.
    framework::KarMarkAll(kar);
    script.answer(ui::Answer::No);
    asked = 0;
    framework::KarCopyRows(kar, [&] { return ++asked == 10; });
    // The caption and all 500 rows: after No the copy went on.
    EXPECT_EQ(clipboardText().count(QStringLiteral("\r\n")), 501);
}

TEST_F(RowCommands, TheEscKeyIsSeenWhileRowsAreCopied)
{
    addMany(600);
    fixture::KarDok *kar = openRegister();
    framework::KarMarkAll(kar);
    // Posted, not sent, so the key waits in the queue until the copy itself lets events run.
    QCoreApplication::postEvent(kar->grid(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    ui::Script script;
    script.answer(ui::Answer::Yes);
    framework::KarCopyRows(kar);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("Przerwać kopiowanie wierszy?")});
    const qsizetype lines = clipboardText().count(QStringLiteral("\r\n"));
    // When the copy looks at its events is left open, so the test asks for more than the caption
    // line and less than the full 601.
    EXPECT_GT(lines, 1);
    EXPECT_LT(lines, 601);
}

// Events run while rows are copied, but nothing may take the rows away under the walk: a close
// request is refused and the timed refresh waits.
TEST_F(RowCommands, WhileRowsAreCopiedTheWindowStaysAndTheRefreshWaits)
{
    addMany(600);
    fixture::KarDok *kar = openRegister();
    QWidget *frame = kar->parentWidget();
    framework::KarMarkAll(kar);
    // Both start with the value that would fail, so the test also fails if the timer never fires
    // during the copy.
    bool closed = true;
    bool held = false;
    QTimer::singleShot(0, [&] {
        closed = frame->close();
        held = shell::RefreshHold::held();
    });
    framework::KarCopyRows(kar);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(held);
    // The hold must end with the copy, or the timed refresh would stay stopped.
    EXPECT_FALSE(shell::RefreshHold::held());
    EXPECT_EQ(clipboardText().count(QStringLiteral("\r\n")), 601);
    EXPECT_TRUE(frame->close()) << "closing works again after the copy";
}

// Rows by number, newest first: row r shows document 300 - r. The list knows every key, and the
// rows of its second page are read only after two of its documents were deleted elsewhere.
TEST_F(RowCommands, RowsWhoseDocumentsAreGoneAreLeftOutOfMarksCopiesAndSums)
{
    addMany(300);
    fixture::KarDok *kar = openRegister();
    controls::DataGrid &grid = *kar->grid();
    db::Recordset &rows = kar->DataSource()->Recordset();
    ASSERT_EQ(rows.fetch(300), 300);
    database.execute(QStringLiteral("DELETE FROM fadok WHERE Numer IN ('150/01/2024', '149/01/2024')"));
    // Row 150 shows document 150 and row 151 document 149, the two just deleted; row 149 shows
    // document 151 and is still there.
    ASSERT_TRUE(rows.isDeleted(150));
    ASSERT_TRUE(rows.isDeleted(151));
    ASSERT_FALSE(rows.isDeleted(149));
    const QString leftOut = QString::fromUtf8(framework::kLeftOutMessage);

    framework::KarMarkAll(kar);
    EXPECT_EQ(grid.SelCount(), 298);
    ui::Script script;
    framework::KarCopyRows(kar, [] { return false; });
    QStringList lines = clipboardText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + 298);
    EXPECT_EQ(lines.filter(QStringLiteral("\t150/01/2024\t")).size(), 0);
    EXPECT_EQ(lines.filter(QStringLiteral("/01/2024\t")).size(), 298) << "no blank line in place of a document";
    // One message after the copy, ending with the number of rows left out.
    EXPECT_EQ(script.texts(), QStringList{leftOut + QStringLiteral("2.")});

    // Marked by hand, a row whose document is gone is left out the same way.
    grid.addSelBookmark(150);
    // Row 10 shows document 290 and is the one row left to copy beside the deleted one.
    grid.addSelBookmark(10);
    framework::KarCopyRows(kar);
    lines = clipboardText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\t290/01/2024\t")));
    EXPECT_EQ(script.texts().last(), leftOut + QStringLiteral("1."));

    // Every row still in the file marked is every row: the whole road, each field of the query.
    framework::KarMarkAll(kar);
    // Adds a row whose document is gone to the 298 marks. It is left out again and brings the
    // third message.
    grid.addSelBookmark(151);
    framework::KarCopyRows(kar, [] { return false; });
    EXPECT_EQ(clipboardText().count(QStringLiteral("\r\n")), 1 + 298);
    EXPECT_EQ(script.texts().size(), 3);

    // The sums are the file's own.
    kar->KarSumuj(true);
    // This cell holds the number of documents summed: 300 less the two deleted.
    EXPECT_EQ(kar->sumBar()->sums().TextMatrix(0, 3), QStringLiteral("298"));
}

TEST_F(RowCommands, WithoutARegisterWindowMarkingReportsAndCopyingDoesNothing)
{
    // A known text, so that an untouched clipboard can be told from an emptied one.
    QGuiApplication::clipboard()->setText(QStringLiteral("przedtem"));
    framework::KarCopyRows();
    EXPECT_EQ(clipboard(), "przedtem");
    shell::ErrorRecorder errors;
    framework::KarMarkAll();
    // Copying returned without a word, so the one error recorded is that of the marking.
    EXPECT_EQ(errors.procedures(), QStringList{QStringLiteral("KarMarkAll")});
}

} // namespace
