// The frame's own menu commands: the clipboard with its rule, the tools rule and the captions it
// goes by, the printer set-up, the updater, and the arrangement and list of the child windows.
#include "MainFixture.h"

#include "shell/MenuCommands.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QVBoxLayout>

// The tests call the clipboard and layout functions directly as well as through the menu items, so
// a failure shows whether the rule or its wiring is at fault.
class MenuCommandsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The clipboard belongs to the whole process, so text left by an earlier test would
        // otherwise enable the paste item.
        QGuiApplication::clipboard()->clear();
    }
    // A register window inside the frame with one text box.
    QLineEdit *textBoxInChild(const QString &text)
    {
        NotedWindow *register_ = child("karSWKON");
        // The box is a child of the register window and is deleted with it, so the returned
        // pointer lives no longer than that window.
        auto *box = new QLineEdit(text, register_);
        box->setObjectName("txtNazwa");
        (new QVBoxLayout(register_))->addWidget(box);
        return box;
    }
    // Sends the signal Qt emits before a menu opens, without showing a popup. The edit and tools
    // items get their state then, so enabled() is to be read after this call.
    void openMenu(const QString &name) { emit window->menu(name)->aboutToShow(); }
    bool enabled(const QString &item) const { return window->menuItem(item)->isEnabled(); }
    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }
};

TEST_F(MenuCommandsTest, ClipboardCommandsWorkOnTheWholeTextExceptCopy)
{
    // A case starts with abc in the box, the b selected and xy on the clipboard. A result of xy on
    // the clipboard or abc in the box therefore means that this side was left alone.
    struct Case {
        const char *command;
        bool readOnly;
        const char *clipboardAfter;
        const char *boxAfter;
    };
    const Case cases[] = {
        {"copy", false, "b", "abc"},
        {"cut", false, "abc", ""},    // the whole text, not the selection
        {"paste", false, "xy", "xy"}, // the whole text replaced
        // A locked box keeps its text; copying from it still works.
        {"cut", true, "xy", "abc"},
        {"paste", true, "xy", "abc"},
        {"copy", true, "b", "abc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.readOnly ? " read-only" : ""));
        // Set again for each case, since the one before may have replaced it.
        QGuiApplication::clipboard()->setText("xy");
        QLineEdit box("abc");
        box.setReadOnly(c.readOnly);
        // Start 1 and length 1 select the b, which tells a copy of the selection from a cut of the
        // whole text.
        box.setSelection(1, 1);
        const QString command = c.command;
        if (command == "copy")
            shell::copyText(&box);
        else if (command == "cut")
            shell::cutText(&box);
        else
            shell::pasteText(&box);
        EXPECT_EQ(clipboardText(), c.clipboardAfter);
        EXPECT_EQ(box.text(), c.boxAfter);
    }

    // The multi-line editor the same way, its paragraphs kept.
    QPlainTextEdit editor("pierwszy\ndrugi");
    QTextCursor cursor = editor.textCursor();
    // Positions 5 to 11 run from the s in pierwszy across the line break to the r in drugi, giving
    // szy, the break and dr. QTextCursor::selectedText() would hold U+2029 at the break, whereas
    // the clipboard must get a newline.
    cursor.setPosition(5);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    // textCursor() returns a copy, so the selection takes effect only once it is set back.
    editor.setTextCursor(cursor);
    shell::copyText(&editor);
    EXPECT_EQ(clipboardText(), "szy\ndr");
    // The selection is still in place, yet the cut takes both paragraphs.
    shell::cutText(&editor);
    EXPECT_EQ(clipboardText(), "pierwszy\ndrugi");
    EXPECT_EQ(editor.toPlainText(), "");
    // A control without text leaves the clipboard alone.
    QWidget plain;
    shell::copyText(&plain);
    // A null control is accepted too, as when nothing has the focus.
    shell::pasteText(nullptr);
    EXPECT_EQ(clipboardText(), "pierwszy\ndrugi");
}

TEST_F(MenuCommandsTest, EditMenuFollowsTheFocusedControlAndTheClipboard)
{
    startWithDatabase();
    QLineEdit *box = textBoxInChild("abc");
    // Qt reports a focus widget only while one of the program's windows is active, so the frame is
    // activated before the box gets the focus.
    ASSERT_TRUE(activate(window.get()));
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);

    // No selection, empty clipboard: nothing to do.
    openMenu("mnuEdycja");
    EXPECT_FALSE(enabled("mnuEdycjaKopiuj"));
    EXPECT_FALSE(enabled("mnuEdycjaWytnij"));
    EXPECT_FALSE(enabled("mnuEdycjaWklej"));

    box->setSelection(1, 1);
    QGuiApplication::clipboard()->setText("nowy");
    openMenu("mnuEdycja");
    EXPECT_TRUE(enabled("mnuEdycjaKopiuj"));
    EXPECT_TRUE(enabled("mnuEdycjaWytnij"));
    EXPECT_TRUE(enabled("mnuEdycjaWklej"));

    // Copy replaces nowy on the clipboard with the selected b. The cut that follows puts the whole
    // abc there, so the clipboard has to be filled again before pasting.
    window->menuItem("mnuEdycjaKopiuj")->trigger();
    EXPECT_EQ(clipboardText(), "b");
    window->menuItem("mnuEdycjaWytnij")->trigger();
    EXPECT_EQ(clipboardText(), "abc");
    EXPECT_EQ(box->text(), "");
    QGuiApplication::clipboard()->setText("nowy");
    window->menuItem("mnuEdycjaWklej")->trigger();
    EXPECT_EQ(box->text(), "nowy");

    // A locked box can be copied from, never cut.
    box->setReadOnly(true);
    // Selects nowy, so that the missing cut below is due to the lock and not to an empty
    // selection.
    box->selectAll();
    openMenu("mnuEdycja");
    EXPECT_TRUE(enabled("mnuEdycjaKopiuj"));
    EXPECT_FALSE(enabled("mnuEdycjaWytnij"));
}

TEST_F(MenuCommandsTest, CaptionsDecideTheRegisterCommands)
{
    // The last three fields are the expected results of parRejestrEnabled(), wystawKWEnabled() and
    // parRejestrSide(), in that order. The level goes to the first function alone.
    struct Case {
        const char *child; // the maximised child's caption; none: the bare title
        const char *level;
        bool parameters;
        bool cashDocuments;
        shell::RegisterSide side;
    };
    using shell::RegisterSide;
    const Case cases[] = {
        {"Dokumenty sprzedaży", "E+W", true, false, RegisterSide::Sales},
        {"Pozycje dokumentów sprzedaży", "", true, false, RegisterSide::Sales},
        {"Dokumenty zakupu", "E+W", true, true, RegisterSide::Purchase},
        {"Pozycje dokumentów zakupu", "P", true, true, RegisterSide::Purchase},
        {"Dokumenty zakupu", "EDW", false, true, RegisterSide::Purchase}, // "D" locks register settings
        {"Bilans sprzedaż - zakupy", "E+W", false, false, RegisterSide::None},
        {"Zestawienia roczne", "E+W", false, false, RegisterSide::None},
        // Words of a register in another caption still enable the item; the command does nothing.
        {"Dokumenty magazynowe", "E+W", true, false, RegisterSide::None},
        {nullptr, "E+W", false, false, RegisterSide::None},
    };
    // The rules must also hold when the program title carries a number in brackets. The captions
    // are built from the title set here, so the two stay in step.
    for (const QString title : {"Vendro", "Vendro(1)"}) {
        ui::setProgramTitle(title);
        for (const Case &c : cases) {
            // A null child stands for a frame without a maximised child, whose caption is the
            // title itself without brackets.
            const QString caption = c.child ? shell::maximisedCaption(c.child) : title;
            SCOPED_TRACE(caption.toStdString() + " " + c.level);
            EXPECT_EQ(shell::parRejestrEnabled(caption, c.level), c.parameters);
            EXPECT_EQ(shell::wystawKWEnabled(caption), c.cashDocuments);
            EXPECT_EQ(shell::parRejestrSide(caption), c.side);
        }
    }
    // A caption of another program's title is no register of this one.
    ui::setProgramTitle("Vendro(1)");
    // The title is now Vendro(1), so a caption that begins with plain Vendro does not match,
    // although it names a register.
    EXPECT_EQ(shell::parRejestrSide("Vendro - [Dokumenty zakupu]"), RegisterSide::None);
}

TEST_F(MenuCommandsTest, ToolsMenuEnablesRegisterParametersForAMaximisedRegister)
{
    startWithDatabase();
    // An item without a command stays disabled, so one is registered to leave the caption as the
    // deciding condition.
    recordCommands({"mnuParRejestr"});
    NotedWindow *purchases = child("karZADOK");
    purchases->setWindowTitle("Dokumenty zakupu");

    // Open but not maximised: the caption is the bare title.
    openMenu("mnuParametry");
    EXPECT_FALSE(enabled("mnuParRejestr"));

    // The parent is the sub window that the frame puts around the child, and that is what has to
    // be maximised.
    purchases->parentWidget()->showMaximized();
    // The caption follows through events. The loop waits for it for at most 20 rounds, and the
    // assertion after it stops the test if it has not come.
    for (int i = 0; i < 20 && window->windowTitle() == "Vendro"; ++i)
        QApplication::processEvents();
    ASSERT_EQ(window->windowTitle(), "Vendro - [Dokumenty zakupu]");
    openMenu("mnuParametry");
    EXPECT_TRUE(enabled("mnuParRejestr"));
    // By its caption alone this register would allow the item, as the case table above shows, yet
    // it stays hidden.
    EXPECT_FALSE(window->menuItem("mnuNarzSeyjneKW")->isVisible());
}

TEST_F(MenuCommandsTest, PrinterSetUpChoosesTheProgramsPrinter)
{
    start();
    // The scripted answer marks the printer with a document name, by which the test recognises
    // that the program kept the chosen settings.
    script.printer([](QPrinter &printer) { printer.setDocName("wybrana"); });
    window->menuItem("mnuBazaUstawDruk")->trigger();
    EXPECT_EQ(shell::programPrinter().docName(), "wybrana");

    // Cancelling must keep the earlier choice, so the mark is expected a second time.
    script.cancel();
    window->menuItem("mnuBazaUstawDruk")->trigger();
    EXPECT_EQ(shell::programPrinter().docName(), "wybrana");
    // Both openings were noted, the cancelled one too. The assertion also guards the at(1) calls
    // below.
    ASSERT_EQ(script.asked().size(), 2u);
    // The set-up dialog, not the print dialog: choosing prints nothing.
    EXPECT_EQ(script.asked().at(1).kind, ui::Kind::PrinterSetup);
    EXPECT_EQ(script.asked().at(1).title, "Ustawienia wydruku");
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(MenuCommandsTest, UpdaterSaysItIsNotInstalled)
{
    start();
    window->menuItem("mnuNarzWersja")->trigger();
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked().at(0).text, "Program aktualizujący Wersjon nie jest zainstalowany. Nową wersję "
                                         "programu Vendro zainstaluj tak samo, jak zainstalowano obecną.");
    EXPECT_EQ(script.asked().at(0).icon, ui::Icon::Information);
}

TEST_F(MenuCommandsTest, TilesShareTheAreaAndIconsLineTheBottom)
{
    const QRect area(0, 0, 300, 200);
    // 200 divided by 3 gives 66, and the last tile takes the remaining 2 pixels: 132 + 68 = 200,
    // so no strip stays uncovered.
    EXPECT_EQ(shell::tileRects(area, 3, true), (QList<QRect>{{0, 0, 300, 66}, {0, 66, 300, 66}, {0, 132, 300, 68}}));
    EXPECT_EQ(shell::tileRects(area, 2, false), (QList<QRect>{{0, 0, 150, 200}, {150, 0, 150, 200}}));
    EXPECT_TRUE(shell::tileRects(area, 0, true).isEmpty());
    // Two icons to a row, the third above the first.
    EXPECT_EQ(shell::iconPositions(QRect(10, 0, 250, 200), QSize(100, 30), 3),
              (QList<QPoint>{{10, 170}, {110, 170}, {10, 140}}));
    // The area is narrower than one icon, yet a row still takes one, so the icons stack upwards at
    // 70 and 40.
    EXPECT_EQ(shell::iconPositions(QRect(0, 0, 50, 100), QSize(100, 30), 2), (QList<QPoint>{{0, 70}, {0, 40}}));
}

TEST_F(MenuCommandsTest, WindowMenuArrangesAndListsTheChildren)
{
    startWithDatabase();
    NotedWindow *sales = child("karFADOK");
    sales->setWindowTitle("Dokumenty sprzedaży");
    NotedWindow *contractors = child("karSWKON");
    contractors->setWindowTitle("Kontrahenci & spółki");
    NotedWindow *products = child("karSWPRO");
    products->setWindowTitle("Produkty");
    // One child is minimised and another maximised before tiling: the minimised one is left out,
    // and the maximised one is restored so that it can share the area.
    products->parentWidget()->showMinimized();
    contractors->parentWidget()->showMaximized();

    window->menuItem("mnuOknoPoziomo")->trigger();
    auto *salesFrame = static_cast<QMdiSubWindow *>(sales->parentWidget());
    auto *contractorsFrame = static_cast<QMdiSubWindow *>(contractors->parentWidget());
    EXPECT_FALSE(contractorsFrame->isMaximized());
    EXPECT_TRUE(products->parentWidget()->isMinimized());
    const int width = window->area()->viewport()->width();
    EXPECT_EQ(salesFrame->geometry().width(), width);
    // QRect::bottom() is the last row inside the rectangle, so + 1 means that the tiles touch
    // without gap or overlap. The same goes for right() below.
    EXPECT_EQ(contractorsFrame->geometry().top(), salesFrame->geometry().bottom() + 1);

    window->menuItem("mnuOknoPionowo")->trigger();
    EXPECT_EQ(contractorsFrame->geometry().left(), salesFrame->geometry().right() + 1);
    EXPECT_EQ(salesFrame->geometry().width() + contractorsFrame->geometry().width(), width);

    // The list below the menu's own items, made anew at every opening.
    window->area()->setActiveSubWindow(salesFrame);
    // Opened twice on purpose: if the old entries were not removed first, the list would hold six
    // instead of three.
    openMenu("mnuOkno");
    openMenu("mnuOkno");
    QStringList listed;
    QAction *contractorsItem = nullptr;
    // The menu's own commands have object names and the listed windows have none, which is how the
    // two are told apart here.
    for (QAction *action : window->menu("mnuOkno")->actions())
        if (action->objectName().isEmpty() && !action->isSeparator()) {
            listed << action->text() + (action->isChecked() ? " *" : "");
            if (action->text().contains("Kontrahenci"))
                contractorsItem = action;
        }
    // The entries come in the order the windows were added, minimised ones included, with the mark
    // on the active one. The & of the title is doubled, since Qt would otherwise take it for a
    // shortcut key.
    EXPECT_EQ(listed, (QStringList{"&1 Dokumenty sprzedaży *", "&2 Kontrahenci && spółki", "&3 Produkty"}));
    ASSERT_NE(contractorsItem, nullptr);
    // Choosing an entry brings its window to the front, although another one was active until now.
    contractorsItem->trigger();
    EXPECT_EQ(window->activeChild(), contractors);
}
