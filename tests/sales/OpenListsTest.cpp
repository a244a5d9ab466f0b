// The registers open on one workstation while another (a second process) deletes an invoice,
// corrects one with the program's own save and moves a contractor to another group: the user moves
// each grid onto every row (the arrow keys, a click, Ctrl+End) and the program goes on; a corrected
// invoice and its line show as the file now has them, never as deleted; a deleted invoice and its
// lines are marked deleted; the contractor shows its new group.
#include "SaveFixture.h"

#include "masterdata/karSWKON.h"
#include "platform/controls/RecordsetModel.h"
#include "sales/karFADOK.h"
#include "sales/SalesRegisters.h"
#include "sales/karFAPOZ.h"
#include "support/ListLength.h"
#include "support/OtherWorkstation.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {

// The row of a window's list whose field holds the value, by a read of the window's query of its
// own (the list's pages stay unread); -1 where none does.
int rowWith(framework::RegisterWindowBase &window, const char *field, const QVariant &value)
{
    db::Database database = window.DataSource()->database();
    db::Recordset rows = database.openRecordset(window.currentQuery(), db::RecordsetType::Snapshot);
    for (int row = 0; !rows.eof(); rows.moveNext(), ++row)
        if (rows.value(QString::fromLatin1(field)) == value)
            return row;
    return -1;
}

// The grid moved onto every row as the user does: Ctrl+Home, the Down arrow to the end, a click on
// `clicked`, Ctrl+End.
void walk(framework::RegisterWindowBase &window, int clicked)
{
    controls::DataGrid &grid = *window.grid();
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    const int rows = grid.model()->rowCount();
    for (int row = 1; row < rows; ++row)
        QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(window.DataSource()->currentRow(), rows - 1);
    grid.scrollTo(grid.model()->index(clicked, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(clicked, 1)).center());
    EXPECT_EQ(window.DataSource()->currentRow(), clicked);
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(window.DataSource()->currentRow(), rows - 1);
}

bool shownDeleted(framework::RegisterWindowBase &window, int row)
{
    const QAbstractItemModel &model = *window.grid()->model();
    return window.DataSource()->isDeleted(row) &&
           model.index(row, 2).data().toString() == QString::fromUtf8(controls::kDeletedMark);
}

} // namespace

TEST_F(SaveFixture, OpenRegistersFollowAnotherWorkstationsDeletesCorrectionsAndMoves)
{
    const qint32 reg = current();
    base().execute("INSERT INTO swgko (Nazwa) VALUES ('Dostawcy')");
    const qint32 suppliers = count("SELECT Max(Indgko) FROM swgko");
    const qint32 buyers = count("SELECT Min(Indgko) FROM swgko");
    // Newest first, so that the documents and lines the other workstation changes lie past the
    // first page of every list, where their pages are read after the change.
    base().beginTrans();
    for (int i = 150; i >= 1; --i) {
        const QString number = QStringLiteral("%1/02/24").arg(i);
        base().execute("INSERT INTO swkon (Indgko, Symbol, Nazwa, Aktywny) VALUES (?, ?, ?, True)",
                       {buyers, QStringLiteral("K%1").arg(i), QStringLiteral("Kontrahent %1").arg(i)});
        base().execute("INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Datasprz, Indkon, Nazkon, Indfpl, "
                       "WartNetto, WartVAT, WartBrutto, Zaplacono, Miesiac, Rok, Wskzam) VALUES (?, 'FVAT', ?, ?, ?, "
                       "(SELECT Max(Indkon) FROM swkon), 'Kupujący', ?, 100, 23, 123, 0, 2, 2024, False)",
                       {reg, number, QDate(2024, 2, 1 + i % 28), QDate(2024, 2, 1 + i % 28), transfer});
        base().execute("INSERT INTO fapoz (Indrsp, Inddok, Numer, Datawyst, Pozycja, WskKor, Nazwa, Ilosc, Indvat, "
                       "WartNetto, WartVAT, WartBrutto, Miesiac, Rok) VALUES (?, 'FVAT', ?, ?, 1, False, 'Towar', 1, "
                       "'23', 100, 23, 123, 2, 2024)",
                       {reg, number, QDate(2024, 2, 1 + i % 28)});
    }
    base().commitTrans();
    const qint32 moved = count("SELECT Indkon FROM swkon WHERE Symbol = 'K5'");

    const auto opened = [&](auto window) {
        window->resize(1000, 600);
        window->open(base());
        window->show();
        QApplication::processEvents();
        testing_support::waitForLength(window->DataSource()->Recordset());
        return window;
    };
    const std::unique_ptr<sales::karFADOK> documents = opened(std::make_unique<sales::karFADOK>());
    const std::unique_ptr<sales::karFAPOZ> lines = opened(std::make_unique<sales::karFAPOZ>());
    // In the documents' order, where no two lines tie.
    lines->setPorzadek(sales::kLinesNumberOrder);
    lines->KarRefresh(false);
    testing_support::waitForLength(lines->DataSource()->Recordset());
    const std::unique_ptr<masterdata::karSWKON> contractors = opened(std::make_unique<masterdata::karSWKON>());
    const int corrected = rowWith(*documents, "Numer", "30/02/24");
    const int deleted = rowWith(*documents, "Numer", "20/02/24");
    const int correctedLine = rowWith(*lines, "numer", "30/02/24");
    const int deletedLine = rowWith(*lines, "numer", "20/02/24");
    const int movedRow = rowWith(*contractors, "indkon", moved);
    for (const int row : {corrected, deleted, correctedLine, deletedLine, movedRow})
        ASSERT_GE(row, 100) << "past the first page";

    const QString file = base().name();
    const QString corrects = testing_support::otherWorkstationWrites(
        {QStringLiteral("correct"), file, QString::number(reg), QStringLiteral("30/02/24"), QStringLiteral("777")});
    EXPECT_TRUE(corrects.startsWith("corrected")) << corrects.toStdString();
    EXPECT_EQ(
        testing_support::otherWorkstationExecutes(file, QStringLiteral("DELETE FROM fapoz WHERE Numer = '20/02/24'")),
        "done");
    EXPECT_EQ(
        testing_support::otherWorkstationExecutes(file, QStringLiteral("DELETE FROM fadok WHERE Numer = '20/02/24'")),
        "done");
    EXPECT_EQ(testing_support::otherWorkstationExecutes(
                  file, QStringLiteral("UPDATE swkon SET Indgko = %1 WHERE Indkon = %2").arg(suppliers).arg(moved)),
              "done");

    walk(*documents, deleted);
    walk(*lines, deletedLine);
    walk(*contractors, movedRow);

    EXPECT_TRUE(shownDeleted(*documents, deleted));
    EXPECT_TRUE(shownDeleted(*lines, deletedLine));
    EXPECT_FALSE(documents->DataSource()->isDeleted(corrected));
    db::Recordset &documentRows = documents->DataSource()->Recordset();
    EXPECT_EQ(documentRows.valueAt(corrected, documentRows.fieldIndex("WartNetto")).value<num::Currency>(),
              num::Currency::fromUnits(777));
    EXPECT_FALSE(lines->DataSource()->isDeleted(correctedLine));
    db::Recordset &lineRows = lines->DataSource()->Recordset();
    EXPECT_EQ(lineRows.valueAt(correctedLine, lineRows.fieldIndex("Nazwa")).toString(), "Towar poprawiony");
    EXPECT_FALSE(contractors->DataSource()->isDeleted(movedRow));
    db::Recordset &contractorRows = contractors->DataSource()->Recordset();
    EXPECT_EQ(contractorRows.valueAt(movedRow, 2).toString(), "Dostawcy");
    EXPECT_TRUE(errors.reports().empty());
}
