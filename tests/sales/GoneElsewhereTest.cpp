// The registers open while another workstation deletes documents, replaces one as a save writes it
// (the stored rows deleted, the corrected ones written anew) and moves a contractor to another
// group. The grid goes onto every row by the mouse and the keys and the program lives on. The
// commands follow what the list shows: on a row whose record is gone they say so, ask nothing more
// and read the list again, never opening an editor without its record; a copy of all rows leaves
// out the rows shown as deleted and tells how many.
#include "RegisterFixture.h"

#include "framework/RowCommands.h"
#include "framework/WindowManagement.h"
#include "masterdata/dokSWKON.h"
#include "masterdata/karSWKON.h"
#include "platform/controls/DataGrid.h"
#include "sales/dokFADOK.h"
#include "support/ListLength.h"
#include "support/OtherWorkstation.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

const QString kDocumentGone =
    QStringLiteral("Dokument już nie istnieje: usunięto go na innym stanowisku. Lista zostanie odświeżona.");
const QString kContractorGone =
    QStringLiteral("Kontrahent już nie istnieje: usunięto go na innym stanowisku. Lista zostanie odświeżona.");

// The row of the grid whose field holds the value; -1 when none does.
int rowOf(framework::RegisterWindowBase &window, const char *field, const QVariant &value)
{
    db::Recordset &rows = window.DataSource()->Recordset();
    const int column = rows.fieldIndex(QString::fromLatin1(field));
    for (qint64 row = 0; row < rows.fetch(row + 1); ++row)
        if (!rows.isDeleted(row) && rows.valueAt(row, column) == value)
            return int(row);
    return -1;
}

// Clicks the row as the user does, scrolled into sight first.
void clickRow(controls::DataGrid &grid, int row, int column)
{
    const QModelIndex at = grid.model()->index(row, column);
    grid.scrollTo(at);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(at).center());
}

} // namespace

class GoneElsewhere : public RegisterFixture {
protected:
    // The number of the document in row r, 250 documents by number, newest first.
    static QString numberAt(int row) { return QStringLiteral("%1/03/24").arg(250 - row); }

    void elsewhere(const QString &statement)
    {
        db::endReads(); // the program waits for the user meanwhile
        EXPECT_EQ(testing_support::otherWorkstationExecutes(file.path(), statement), QStringLiteral("done"))
            << statement.toStdString();
    }
    // The program waits for the user: the list learns its length, no read stays open.
    static void userWaits(const db::Recordset &list)
    {
        testing_support::waitForLength(list);
        db::endReads();
    }
    static bool editorLoaded(const char *name)
    {
        QWidget *loaded = nullptr;
        return framework::FormIsLoaded(QString::fromLatin1(name), loaded);
    }
    QStringList toldSince(qsizetype before) const { return script.texts().mid(before); }
};

TEST_F(GoneElsewhere, CommandsOnDocumentsGoneOrReplacedElsewhereSaySoAndCopiesLeaveThemOut)
{
    const qint32 reg = current();
    for (int n = 1; n <= 250; ++n)
        addDocument(reg, {.numer = numberAt(250 - n), .datawyst = QDate(2024, 3, 1 + n % 28), .lines = {}});
    sales::karFADOK &kar = openDocuments();
    controls::DataGrid &grid = *kar.grid();
    db::Recordset &rows = kar.DataSource()->Recordset();
    userWaits(rows);
    ASSERT_EQ(rows.fetch(0), 250);

    // Row 5 was read with the first screen; rows 130 and 140 are read after the other workstation.
    const QString shownStale = numberAt(5);
    const QString deletedUnread = numberAt(130);
    const QString replaced = numberAt(140);
    elsewhere(QStringLiteral("DELETE FROM fadok WHERE Numer = '%1'").arg(shownStale));
    elsewhere(QStringLiteral("DELETE FROM fadok WHERE Numer = '%1'").arg(deletedUnread));
    elsewhere(QStringLiteral("DELETE FROM fadok WHERE Numer = '%1'").arg(replaced));
    elsewhere(QStringLiteral("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Nazkon, WartNetto, WartVAT, "
                             "WartBrutto, Zaplacono, Miesiac, Rok, Wskzam) VALUES (%1, 'FVAT', '%2', #3/15/2024#, "
                             "'Poprawiony', 200, 46, 246, 0, 3, 2024, False)")
                  .arg(reg)
                  .arg(replaced));

    // Onto every row, by the keys and by the mouse: the program lives on.
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    for (int row : {130, 140, 5, 249})
        clickRow(grid, row, 2);
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    for (int step = 0; step < 150; ++step)
        QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_TRUE(rows.isDeleted(130)) << "a row read after its document went is shown as deleted";

    // All rows copied: those shown as deleted are left out and counted, none copied blank.
    framework::KarMarkAll(&kar);
    int shownDeleted = 0;
    for (qint64 row = 0; row < 250; ++row)
        shownDeleted += rows.isDeleted(row) ? 1 : 0;
    qsizetype told = script.texts().size();
    framework::KarCopyRows(&kar, [] { return false; });
    const QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 1 + 250 - shownDeleted);
    EXPECT_EQ(lines.filter(QStringLiteral("/03/24\t")).size(), 250 - shownDeleted) << "no line without its document";
    EXPECT_TRUE(lines.filter(QLatin1Char('\t') + deletedUnread + QLatin1Char('\t')).isEmpty());
    EXPECT_EQ(toldSince(told),
              QStringList{QString::fromUtf8(framework::kLeftOutMessage) + QString::number(shownDeleted) + "."});

    // "Usuń" on a row shown as deleted asks nothing and deletes nothing.
    clickRow(grid, 130, 2);
    told = script.texts().size();
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(toldSince(told), QStringList{kDocumentGone});
    EXPECT_EQ(count("SELECT Count(*) FROM fadok"), 248);
    EXPECT_EQ(rowOf(kar, "Numer", deletedUnread), -1) << "the list read again";

    // Popraw on a document deleted while its row still shows its values: no editor, and the list
    // read again; "Usuń" on it found gone the same way before any question.
    for (const int n : {240, 230}) {
        const QString number = QStringLiteral("%1/03/24").arg(n);
        const int shown = rowOf(kar, "Numer", number);
        elsewhere(QStringLiteral("DELETE FROM fadok WHERE Numer = '%1'").arg(number));
        clickRow(grid, shown, 2);
        ASSERT_EQ(kar.currentValue("Numer").toString(), number);
        told = script.texts().size();
        if (n == 240)
            QTest::keyClick(&grid, Qt::Key_F4);
        else
            kar.cmdUsun->click();
        EXPECT_EQ(toldSince(told), QStringList{kDocumentGone}) << n;
        EXPECT_FALSE(editorLoaded("dokFADOK")) << "an editor without its document would store a new one";
        EXPECT_EQ(rowOf(kar, "Numer", number), -1);
    }

    // The replaced document, found again, is corrected as the file has it now.
    clickRow(grid, rowOf(kar, "Numer", replaced), 2);
    QTest::keyClick(&grid, Qt::Key_F4);
    QWidget *loaded = nullptr;
    ASSERT_TRUE(framework::FormIsLoaded(QStringLiteral("dokFADOK"), loaded));
    EXPECT_EQ(static_cast<sales::dokFADOK *>(loaded)->popNumer, replaced);
    EXPECT_EQ(shell::windowTag(loaded), QStringLiteral("Popraw"));
}

TEST_F(GoneElsewhere, CommandsOnAContractorFollowWhatTheListShowsAfterItsMoveAndItsDelete)
{
    current();
    base().execute("INSERT INTO swgko (Nazwa) VALUES ('Hurt')");
    const qint32 hurt = count("SELECT Max(Indgko) FROM swgko");
    for (int n = 1; n <= 250; ++n)
        addContractor(QStringLiteral("Kontrahent %1").arg(n, 3, 10, QLatin1Char('0')), {},
                      QStringLiteral("K%1").arg(n));
    // By key, as the register starts: contractor n in row n - 1, read a page of rows at a time.
    const qint32 first = count("SELECT Min(Indkon) FROM swkon");
    masterdata::karSWKON contractors;
    contractors.resize(1200, 700);
    contractors.open(base());
    contractors.show();
    db::Recordset &rows = contractors.DataSource()->Recordset();
    userWaits(rows);
    controls::DataGrid &grid = *contractors.grid();
    ASSERT_EQ(rows.fetch(0), 250);

    // Moved to another group: shown, it is corrected and asked about as stored; shown as deleted,
    // it is told.
    const qint32 moved = first + 139;
    elsewhere(QStringLiteral("UPDATE swkon SET Indgko = %1 WHERE Indkon = %2").arg(hurt).arg(moved));
    clickRow(grid, 139, 0);
    if (!rows.isDeleted(139)) {
        ASSERT_EQ(rows.valueAt(139, rows.fieldIndex(QStringLiteral("indkon"))).toInt(), moved);
        QTest::keyClick(&grid, Qt::Key_F4);
        auto *card = qobject_cast<masterdata::dokSWKON *>(shell::findWindow(QStringLiteral("dokSWKON")));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->txtIndkon->text(), QString::number(moved));
        delete card;
        script.answer(ui::Answer::No);
        const qsizetype told = script.texts().size();
        QTest::keyClick(&grid, Qt::Key_Delete);
        EXPECT_EQ(toldSince(told), QStringList{"Kontrahent: Kontrahent 140 zostanie usunięty. Usunąć kontrahenta?"});
    } else {
        const qsizetype told = script.texts().size();
        QTest::keyClick(&grid, Qt::Key_F4);
        EXPECT_EQ(toldSince(told), QStringList{kContractorGone});
        EXPECT_FALSE(editorLoaded("dokSWKON"));
    }

    // Deleted where the list has not read it yet: "Usuń" on it asks nothing and the list is read
    // again without it.
    const qint32 deleted = first + 229;
    elsewhere(QStringLiteral("DELETE FROM swkon WHERE Indkon = %1").arg(deleted));
    clickRow(grid, 229, 0);
    ASSERT_TRUE(rows.isDeleted(229));
    const qsizetype told = script.texts().size();
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(toldSince(told), QStringList{kContractorGone});
    EXPECT_EQ(count("SELECT Count(*) FROM swkon"), 249);
    EXPECT_EQ(rowOf(contractors, "indkon", deleted), -1);
    EXPECT_EQ(contractors.DataSource()->Recordset().fetch(0), 249);

    // Deleted after the list read it, its values still shown: "Popraw" says so and opens no card.
    const qint32 goneShown = first + 5;
    elsewhere(QStringLiteral("DELETE FROM swkon WHERE Indkon = %1").arg(goneShown));
    clickRow(grid, 5, 0);
    ASSERT_FALSE(contractors.DataSource()->Recordset().isDeleted(5));
    const qsizetype toldBefore = script.texts().size();
    QTest::keyClick(&grid, Qt::Key_F4);
    EXPECT_EQ(toldSince(toldBefore), QStringList{kContractorGone});
    EXPECT_FALSE(editorLoaded("dokSWKON"));
    EXPECT_EQ(rowOf(contractors, "indkon", goneShown), -1) << "the list is read again";
}
