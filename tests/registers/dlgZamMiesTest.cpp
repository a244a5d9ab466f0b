// Month closing: the oldest open month is closed and the newest closed one reopened, one side at a
// time, every register of the side at once; the button captions name the months.
#include "RegistersFixture.h"

#include "dictionaries/ChangeRights.h"
#include "platform/controls/ListControls.h"
#include "registers/MonthClosing.h"
#include "registers/dlgZamMies.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

using namespace registers;

// Builds four months of sales documents in two registers and drives the closing dialog over them.
// January and February hold one closed document each, March one open document in each register,
// and April one open document. A month's state is read from the Wskzam flags of its documents,
// which the tests count in fadok after each button press. The expected captions and counts rest on
// this set, so a document added here changes most of the tests.
class MonthClosingTest : public RegistersFixture {
protected:
    void SetUp() override
    {
        RegistersFixture::SetUp();
        for (int month = 1; month <= 4; ++month)
            addPeriod(month, 2024);
        first = addSalesRegister("Sprzedaż");
        second = addSalesRegister("Korekty");
        addSalesDocument(first, "1/01/24", 1, 2024, true);
        addSalesDocument(first, "1/02/24", 2, 2024, true);
        addSalesDocument(first, "1/03/24", 3, 2024);
        // March is spread over both registers, so closing it has to flag two documents and not
        // just those of the first register.
        addSalesDocument(second, "2/03/24", 3, 2024);
        addSalesDocument(first, "1/04/24", 4, 2024);
    }
    static QStringList items(controls::OrvList *list)
    {
        QStringList texts;
        for (int i = 0; i < list->ListCount(); ++i)
            texts << list->itemText(i);
        return texts;
    }
    qint32 first = 0;
    qint32 second = 0;
};

TEST_F(MonthClosingTest, ClosesTheOldestOpenAndReopensTheNewestClosedMonth)
{
    dlgZamMies dialog;
    // The open months run upwards and the closed ones downwards, so the first row of each list is
    // the month its button acts on. The brackets hold the number of documents: 2 for March, 1 for
    // April.
    EXPECT_EQ(items(dialog.lstOtwMies), QStringList({"3.2024 - 03.2024 [2]", "4.2024 - 04.2024 [1]"}));
    EXPECT_EQ(items(dialog.lstZamMies), QStringList({"2.2024 - 02.2024 [1]", "1.2024 - 01.2024 [1]"}));
    EXPECT_EQ(dialog.cmdZamknij->text(), "&Zamknij 3.2024 ->");
    EXPECT_EQ(dialog.cmdOtworz->text(), "<- &Otwórz 2.2024");

    // What the user selects afterwards does not change the months the buttons act on.
    dialog.lstOtwMies->setListIndex(1);
    dialog.cmdZamknij->click();
    EXPECT_EQ(count("SELECT count(*) FROM fadok WHERE Miesiac = 3 AND Wskzam = True"), 2); // both registers
    EXPECT_EQ(count("SELECT count(*) FROM fadok WHERE Miesiac = 4 AND Wskzam = True"), 0);
    // With March closed both buttons move on: April is now the oldest open month and March the
    // newest closed one.
    EXPECT_EQ(dialog.cmdZamknij->text(), "&Zamknij 4.2024 ->");
    EXPECT_EQ(dialog.cmdOtworz->text(), "<- &Otwórz 3.2024");

    // Each press reopens the month that is newest at that moment: first March, then February. Only
    // January's single document stays closed.
    dialog.cmdOtworz->click();
    dialog.cmdOtworz->click();
    EXPECT_EQ(count("SELECT count(*) FROM fadok WHERE Wskzam = True"), 1);
    EXPECT_EQ(dialog.cmdOtworz->text(), "<- &Otwórz 1.2024");
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(MonthClosingTest, SidesAreIndependentAndAnEmptySideHasNoMonths)
{
    dlgZamMies dialog;
    // No purchase document exists yet, so both lists are empty, and the captions lose the month
    // along with the arrow.
    dialog.cmbRejestry->setValue("Z");
    EXPECT_EQ(dialog.lstOtwMies->ListCount(), 0);
    EXPECT_EQ(dialog.lstZamMies->ListCount(), 0);
    EXPECT_EQ(dialog.cmdZamknij->text(), "&Zamknij");
    EXPECT_EQ(dialog.cmdOtworz->text(), "&Otwórz");
    EXPECT_FALSE(dialog.cmdZamknij->isEnabled());
    EXPECT_FALSE(dialog.cmdOtworz->isEnabled());

    const qint32 purchases = addPurchaseRegister("Zakupy");
    addPurchaseDocument(purchases, "1", 3, 2024);
    // The document was stored behind the dialog's back; Odswiez reads the lists again and gives
    // the button a month to close.
    dialog.Odswiez();
    dialog.cmdZamknij->click();
    EXPECT_EQ(count("SELECT count(*) FROM zadok WHERE Wskzam = True"), 1);
    // The sales side has open documents in the same month, and they must stay open.
    EXPECT_EQ(count("SELECT count(*) FROM fadok WHERE Miesiac = 3 AND Wskzam = True"), 0);

    dialog.cmbRejestry->setValue("S");
    EXPECT_EQ(dialog.cmdZamknij->text(), "&Zamknij 3.2024 ->");
}

TEST_F(MonthClosingTest, AMonthWithOpenAndClosedDocumentsIsInBothLists)
{
    // February is already closed in the first register. This open document in the second splits
    // the month, and each list counts just the documents in its own state, 1 and 1.
    addSalesDocument(second, "3/02/24", 2, 2024);
    dlgZamMies dialog;
    EXPECT_EQ(items(dialog.lstOtwMies).first(), "2.2024 - 02.2024 [1]");
    EXPECT_EQ(items(dialog.lstZamMies).first(), "2.2024 - 02.2024 [1]");
}

TEST_F(MonthClosingTest, EscClosesTheDialogWithoutReopeningAMonth)
{
    dlgZamMies dialog;
    // Shown first, since a dialog that was never visible would pass the check below without Esc
    // doing anything.
    dialog.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(count("SELECT count(*) FROM fadok WHERE Wskzam = True"), 2);
}

TEST_F(MonthClosingTest, UsersWhoMayOnlyViewAndReadOnlyDatabasesCloseNothing)
{
    // Each pass leaves one reason to refuse: first a user who may only view on a writable
    // database, then a user with other rights on a read-only one.
    for (bool readOnly : {false, true}) {
        connect(readOnly);
        become(readOnly ? "E+W" : "P+W");
        dlgZamMies dialog;
        EXPECT_EQ(dialog.cmdZamknij->text(), "&Zamknij 3.2024 ->");
        EXPECT_FALSE(dialog.cmdZamknij->isEnabled());
        EXPECT_FALSE(dialog.cmdOtworz->isEnabled());
        // Called directly, past the disabled buttons, to show that the methods refuse on their own
        // account. A refusal is a message to the user and not an error, so no report is expected
        // at the end.
        EXPECT_FALSE(dialog.Zamknij());
        EXPECT_FALSE(dialog.Otworz());
        EXPECT_EQ(script.texts().last(), QString::fromUtf8(dictionaries::ChangeRefusedText));
        EXPECT_EQ(count("SELECT count(*) FROM fadok WHERE Wskzam = True"), 2);
    }
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(MonthClosingTest, AFailedStatementIsReportedAndChangesNothing)
{
    dlgZamMies dialog;
    dialog.cmbRejestry->setValue(QVariant()); // no side: no statement to run
    EXPECT_FALSE(dialog.Zamknij());
    // The report names the dialog's title and the method, joined by a colon.
    ASSERT_EQ(errors.procedures(), QStringList({"Zamknięcie miesiąca:Zamknij"}));
    EXPECT_EQ(count("SELECT count(*) FROM fadok WHERE Wskzam = True"), 2);
}
