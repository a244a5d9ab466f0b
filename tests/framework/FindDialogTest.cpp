/*
 * Exercises the find dialog on the contractors register: where a search starts, which row it stops
 * on, what it marks, and how it ends at the last row, on closing or on an error. The dialog is
 * opened through the main window's command or built directly, and a search is a press of its
 * button after the text and column are set. Results are read from the grid's bookmarks, which are
 * row positions counted from 0 in name order, not in the order the rows were added.
 */
#include "ContractorsFixture.h"

#include "framework/Commands.h"
#include "framework/WindowManagement.h"
#include "framework/dlgFiltrUstaw.h"
#include "framework/dlgZnajdz.h"
#include "platform/controls/ListControls.h"
#include "platform/ui/Script.h"
#include "shell/ErrorReport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using framework::dlgZnajdz;

// Compared as a whole, so any change to the dialog's wording has to be made here too.
const QString StartOver =
    QStringLiteral("Osiągnięty został ostatni wiersz tabeli. Chcesz rozpocząć przesukiwanie od początku tabeli?");

class FindDialog : public ContractorsFixture {
protected:
    // The main window's find command, as the menu runs it.
    dlgZnajdz *find()
    {
        framework::InstallCommands();
        EXPECT_TRUE(shell::runCommand(QStringLiteral("mnuKarZnajdz")));
        // Filled by FormIsLoaded with the window of that name. If it stays null, the cast below
        // returns null as well.
        QWidget *loaded = nullptr;
        framework::FormIsLoaded(QStringLiteral("dlgZnajdz"), loaded);
        return qobject_cast<dlgZnajdz *>(loaded);
    }
    // Column -1 searches all columns. A column's value is one less than its place in the combo
    // box: Miejscowość is item 3 and has the value 2.
    static void search(dlgZnajdz &dialog, const QString &text, int column = -1)
    {
        dialog.findChild<QLineEdit *>("txtSzukaj")->setText(text);
        dialog.findChild<controls::OrvCombo *>("cmbKolumna")->setValue(column);
        dialog.findChild<QPushButton *>("cmdSzukaj")->click();
    }
};

TEST_F(FindDialog, HitsStayMarkedAndTheSearchAsksBeforeStartingOver)
{
    // In name order the rows are Alfa 0, Beta 1, Gamma 2, xABy 3, Zabawa 4 and Zeta 5, so "ab" is
    // found at 3 and 4, whatever its case.
    for (const char *name : {"Alfa", "xABy", "Beta", "Zabawa", "Gamma", "Zeta"})
        add(QString::fromUtf8(name));
    KarKontrahenci *kar = openRegister();
    dlgZnajdz *dialog = find();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->target(), kar);
    EXPECT_EQ(dialog->findChild<controls::OrvCombo *>("cmbKolumna")->itemText(3), QStringLiteral("Miejscowość"));

    ui::Script script;
    search(*dialog, QStringLiteral("ab"));
    EXPECT_EQ(kar->grid()->Bookmark(), 3); // xABy
    // The same text again moves on from the last hit and does not find row 3 a second time.
    search(*dialog, QStringLiteral("ab"));
    EXPECT_EQ(kar->grid()->Bookmark(), 4); // Zabawa
    // Looks at the last two marks only, so rows marked before the searches do not matter.
    EXPECT_EQ(kar->grid()->SelBookmarks().mid(kar->grid()->SelBookmarks().size() - 2), (QList<int>{3, 4}));

    // The end is reached without a hit first; only the press after that asks.
    search(*dialog, QStringLiteral("ab"));
    EXPECT_TRUE(script.texts().isEmpty());
    // Queued only now, after the third press has been shown to ask nothing.
    script.answer(ui::Answer::Yes);
    search(*dialog, QStringLiteral("ab"));
    EXPECT_EQ(script.texts(), QStringList{StartOver});
    EXPECT_EQ(kar->grid()->Bookmark(), 3);
}

TEST_F(FindDialog, OneColumnNullsAndTheUsersOwnRow)
{
    // Rows added without a town have Null there. In name order: Alfa 0, Beta 1, Makówka 2, Omega
    // 3.
    add(QStringLiteral("Alfa"));
    add(QStringLiteral("Beta"), QStringLiteral("Kraków"));
    add(QStringLiteral("Makówka"));
    add(QStringLiteral("Omega"), QStringLiteral("Kraków"));
    KarKontrahenci *kar = openRegister();
    dlgZnajdz *dialog = find();
    ui::Script script;

    // A Null field matches nothing, not even an empty text.
    search(*dialog, QString(), 2);
    // Row 0 has a Null town and is skipped; Beta's town contains the empty text, so the search
    // stops at 1.
    EXPECT_EQ(kar->grid()->Bookmark(), 1);

    // The chosen column alone: Makówka's name is passed over.
    kar->grid()->setBookmark(2);
    search(*dialog, QStringLiteral("KÓW"), 2);
    EXPECT_EQ(kar->grid()->Bookmark(), 3);

    // A row the user stands on, not a hit of the dialog, is searched itself.
    kar->grid()->setBookmark(1);
    search(*dialog, QStringLiteral("kraków"), 2);
    // Had the search moved on from the current row, it would have ended at Omega, row 3.
    EXPECT_EQ(kar->grid()->Bookmark(), 1);
}

TEST_F(FindDialog, ClosingDuringASearchStopsItAndTheFastChoiceIsKept)
{
    // Three-digit numbers keep name order equal to numeric order, so the last row is at position
    // 299.
    for (int i = 0; i < 300; ++i)
        add(QStringLiteral("Wiersz %1").arg(i, 3, 10, QLatin1Char('0')));
    KarKontrahenci *kar = openRegister();
    // A QPointer turns null when the dialog is deleted, which the checks below rely on.
    QPointer<dlgZnajdz> dialog = find();
    ui::Script script;
    // Fires as soon as the running search lets events through. No row holds the text, so the
    // search is still under way then.
    QTimer::singleShot(0, dialog.data(), [dialog] { dialog->close(); });
    search(*dialog, QStringLiteral("nic takiego"));
    ASSERT_TRUE(dialog);
    // Closing during a search ends the search only; the window stays until it is closed again.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->busy());
    EXPECT_LT(kar->grid()->Bookmark(), 299);

    dialog->findChild<QCheckBox *>("cbUkryj")->setChecked(true);
    dialog->close();
    // The closed dialog is deleted through a posted event, which has to be delivered by hand as no
    // event loop runs here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(shell::RegParProgRead(QStringLiteral("Szybkie wyszukiwanie"), QStringLiteral("0")), QStringLiteral("1"));
    EXPECT_TRUE(find()->findChild<QCheckBox *>("cbUkryj")->isChecked());
    // Puts the setting back to the default used above.
    shell::RegParProgSave(QStringLiteral("Szybkie wyszukiwanie"), QStringLiteral("0"));
}

TEST_F(FindDialog, APickerInSightIsTheTargetAndAWindowWithoutAGridIsReported)
{
    add(QStringLiteral("Alfa"));
    openRegister();
    // A second register window that is not added to the main window, standing in front of the one
    // opened there.
    auto picker = std::make_unique<KarKontrahenci>(QStringLiteral("dajSWKON"), true);
    picker->load(database);
    picker->show();
    EXPECT_EQ(dlgZnajdz(main.get()).target(), picker.get());
    EXPECT_EQ(framework::dlgFiltrUstaw(main.get()).target(), picker.get());
    // The picker has to go, or it would remain the target for the dialog below.
    picker.reset();

    auto *plain = new QWidget;
    plain->setObjectName(QStringLiteral("karPUSTY"));
    // The main window takes the plain widget over, so the test does not delete it.
    main->addChild(plain)->showMaximized();
    dlgZnajdz dialog(main.get());
    ASSERT_EQ(dialog.target(), plain);
    shell::ErrorRecorder recorder;
    search(dialog, QStringLiteral("a"));
    EXPECT_EQ(recorder.procedures(), QStringList{"Znajdź"});
    // The busy state has to end on the error path too.
    EXPECT_FALSE(dialog.busy());
}

} // namespace
