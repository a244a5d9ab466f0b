// The template editor "Szablon": its toolbar by position, commands on whole, mixed and empty
// selections, the selection shown on the toolbar and font boxes, shortcuts acting once and before
// the text box's own keys, the font boxes, the right-click menu, loading a file, acceptance; and
// the read-only box that keeps the RTF it was given.
#include "dictionaries/frmRichBox.h"
#include "platform/richtext/DocumentModel.h"
#include "platform/ui/Script.h"
#include "shell/Settings.h"
#include "support/ModalDrivers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QWidgetAction>

#include <gtest/gtest.h>

using dictionaries::frmRichBox;
using dictionaries::RichTextBox;

namespace {

// "Zwykły pogrubiony" (the second word bold) centred, "Drugi akapit" left-aligned.
const QString MixedText = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 MS Sans Serif;}{\\f1\\fnil\\fcharset238 Arial;}}"
    "\\pard\\qc\\f0\\fs17 Zwyk\\'b3y \\b pogrubiony\\b0\\par\\pard\\f1\\fs24 Drugi akapit\\par}");

// Counts the key presses that reach a window.
class KeyCounter : public QObject {
public:
    int presses = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++presses;
        // False lets the event go on to the window, so counting does not change what the key does.
        return false;
    }
};

// Each test gets a fresh editor. The script is declared before it, so it is built first and
// outlives the editor, which takes the answers to its questions from there.
class RichBox : public ::testing::Test, protected testing_support::ModalDrivers {
protected:
    void SetUp() override { install(); }
    void TearDown() override
    {
        uninstall();
        // An answer left in the queue means the editor asked fewer questions than the test
        // prepared for.
        EXPECT_EQ(script.pending(), 0);
    }

    // Equal positions give a bare caret. The paragraph break counts as one position, so in
    // MixedText the first paragraph takes 0 to 17 and "Drugi akapit" starts at 18. textCursor()
    // returns a copy, hence the setTextCursor() at the end.
    void select(int from, int to)
    {
        QTextCursor cursor = editor.rtfData->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor.rtfData->setTextCursor(cursor);
    }
    // characterCount() includes the closing paragraph mark, which a cursor cannot pass: MixedText
    // has 17 + 1 + 12 characters and that mark, 31 in all, so the selection ends at 30.
    void selectAll() { select(0, editor.rtfData->document()->characterCount() - 1); }
    QTextCharFormat formatAt(int position)
    {
        QTextCursor cursor(editor.rtfData->document());
        // charFormat() describes the character before the cursor, so the cursor goes one further:
        // formatAt(16) stands at 17 and reads the last letter of "pogrubiony".
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }
    QTextBlock block(int number) { return editor.rtfData->document()->findBlockByNumber(number); }
    bool checked(int position) { return editor.button(position)->isChecked(); }
    // A key as the keyboard sends it: the shortcut check first, then the press.
    bool press(int key, Qt::KeyboardModifiers modifiers, QWidget *target = nullptr)
    {
        target = target ? target : editor.rtfData;
        QKeyEvent override(QEvent::ShortcutOverride, key, modifiers);
        // A QKeyEvent starts out accepted. Without this the returned value would be true even when
        // the target ignored the key.
        override.ignore(); // as the shortcut map sends it
        QApplication::sendEvent(target, &override);
        QKeyEvent keyPress(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &keyPress);
        return override.isAccepted();
    }

    ui::Script script;
    frmRichBox editor;
};

} // namespace

TEST_F(RichBox, TheToolbarIsAddressedByPosition)
{
    struct Button {
        int position;
        const char *key; // "" for a separator, "3"/"4" for the font boxes' places
        const char *tooltip;
        bool toggle;
    };
    // Positions count from 1 and include separators and font boxes, so adding or moving an entry
    // shifts the numbers that the other tests pass to button() and checked().
    const Button buttons[] = {
        {1, "File", "Wczytaj z pliku", false},
        {2, "", "", false},
        {3, "3", "", false},
        {4, "4", "", false},
        {5, "", "", false},
        {6, "Bold", "Pogrubienie", true},
        {7, "Italic", "Kursywa", true},
        {8, "Underline", "Podkreślenie", true},
        {9, "", "", false},
        {10, "Left", "Wyrównaj do lewej", true},
        {11, "Center", "Wyśrodkuj", true},
        {12, "Right", "Wyrównaj do prawej", true},
        {13, "", "", false},
        {14, "Bullet", "Wypunktowanie", true},
        {15, "Indent-", "Zmniejsz wcięcie", false},
        {16, "Indent+", "Zwiększ wcięcie", false},
        {17, "", "", false},
        {18, "Insert", "Wstaw pole", false},
    };
    EXPECT_EQ(editor.toolbarRTF->actions().size(), frmRichBox::ButtonCount);
    for (const Button &b : buttons) {
        QAction *action = editor.button(b.position);
        ASSERT_NE(action, nullptr) << b.position;
        // button() counts from 1 and actions() from 0: Bold is button(6) and actions().at(5).
        EXPECT_EQ(action, editor.toolbarRTF->actions().at(b.position - 1));
        const QString key = QString::fromUtf8(b.key);
        if (key.isEmpty()) {
            EXPECT_TRUE(action->isSeparator()) << b.position;
        } else if (key == "3" || key == "4") {
            // A toolbar holds a plain widget through a QWidgetAction, so the font boxes are
            // reached by way of defaultWidget().
            auto *held = qobject_cast<QWidgetAction *>(action);
            ASSERT_NE(held, nullptr);
            EXPECT_EQ(held->defaultWidget(), key == "3" ? editor.cmbFontName : editor.cmbFontSize);
        } else {
            EXPECT_EQ(action->data().toString(), key);
            EXPECT_EQ(action->toolTip(), QString::fromUtf8(b.tooltip));
            EXPECT_EQ(action->isCheckable(), b.toggle) << b.key;
            EXPECT_FALSE(action->icon().isNull()) << b.key;
        }
    }
    // The insert button has its menu attached although it is disabled.
    EXPECT_FALSE(editor.button(18)->isEnabled());
    EXPECT_NE(editor.button(18)->menu(), nullptr);
    // The positions just outside 1 to 18 give null, not a neighbouring button.
    EXPECT_EQ(editor.button(0), nullptr);
    EXPECT_EQ(editor.button(19), nullptr);
    // The three alignments release each other.
    editor.button(11)->trigger();
    EXPECT_TRUE(checked(11));
    EXPECT_FALSE(checked(10));
}

TEST_F(RichBox, OpensEmptyWithItsDefaultFontAndFontLists)
{
    EXPECT_EQ(editor.windowTitle(), "Szablon");
    EXPECT_FALSE(editor.Zapisz);
    EXPECT_EQ(editor.cmbFontName->currentText(), "MS Sans Serif");
    EXPECT_EQ(editor.cmbFontSize->currentText(), "8,25");
    // With 33 sizes the valid indexes run from 0 to 32, so the two checks below look at both ends
    // of the list.
    EXPECT_EQ(editor.cmbFontSize->count(), 33);
    EXPECT_EQ(editor.cmbFontSize->itemText(0), "8");
    EXPECT_EQ(editor.cmbFontSize->itemText(32), "72");
    EXPECT_GT(editor.cmbFontName->count(), 0);
    // The order ignores case, and equal neighbours are allowed because the comparison is "not
    // greater".
    for (int i = 1; i < editor.cmbFontName->count(); ++i)
        EXPECT_LE(editor.cmbFontName->itemText(i - 1).compare(editor.cmbFontName->itemText(i), Qt::CaseInsensitive), 0);
    // Laid out inside the window, the text box between the toolbar and the buttons.
    const QRect text = editor.rtfData->geometry();
    // QRect::bottom() is the last row inside the rectangle, so a text box directly below the
    // toolbar starts at bottom() + 1 and passes. The editor is not shown here, so the layout must
    // already be done when it is constructed.
    EXPECT_GE(text.top(), editor.toolbarRTF->geometry().bottom());
    EXPECT_LT(text.bottom(), editor.cmdZapisz->geometry().top());
    EXPECT_LE(editor.cmdAnuluj->geometry().right(), editor.width());
}

TEST_F(RichBox, ToolbarCommandsActOnWholeMixedAndEmptySelections)
{
    editor.setText(MixedText);
    // This is 17, the end of the first paragraph: "Zwykły " is plain and "pogrubiony" bold, which
    // makes the selection mixed.
    const int end = int(QStringLiteral("Zwykły pogrubiony").size());
    select(0, end);
    EXPECT_FALSE(checked(6)) << "a mixed selection shows bold released";
    // On a mixed selection the first click sets bold for the whole of it. The second click finds
    // it uniformly bold and clears it, including the word that was bold when loaded, hence the
    // check at both ends.
    editor.button(6)->trigger();
    EXPECT_TRUE(richtext::isBold(formatAt(0), *editor.rtfData->document()));
    EXPECT_TRUE(checked(6));
    editor.button(6)->trigger();
    EXPECT_FALSE(richtext::isBold(formatAt(0), *editor.rtfData->document()));
    EXPECT_FALSE(richtext::isBold(formatAt(end - 1), *editor.rtfData->document()));
    EXPECT_FALSE(checked(6));

    // On the caret: what is typed next, and no change of the text.
    editor.setText(MixedText);
    select(3, 3);
    editor.button(7)->trigger();
    EXPECT_TRUE(checked(7));
    // Text() gives back the loaded RTF unchanged as long as the document is not edited, and a
    // format set on a bare caret is no edit. The letter inserted next is one, so from then on the
    // text differs.
    EXPECT_EQ(editor.Text(), MixedText);
    editor.rtfData->insertPlainText(QStringLiteral("X"));
    // The X was inserted at position 3, so formatAt(3) reads the X itself.
    EXPECT_TRUE(richtext::isItalic(formatAt(3), *editor.rtfData->document()));
    EXPECT_NE(editor.Text(), MixedText);

    selectAll();
    // The first paragraph is centred and the second left-aligned; for such a mix the Left button
    // is the one pressed.
    EXPECT_TRUE(checked(10)) << "mixed alignment shows Left";
    editor.button(12)->trigger();
    // alignment() can carry vertical flags too, so the mask keeps just the horizontal part for the
    // comparison.
    EXPECT_EQ(block(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(block(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_TRUE(checked(12));
    // The bullet gives the paragraphs indents of {200, -200} and Indent+ adds 100 to the first
    // number, which makes {300, -200}.
    editor.button(14)->trigger();
    editor.button(16)->trigger();
    EXPECT_TRUE(checked(14));
    EXPECT_EQ(richtext::indentsOf(block(1).blockFormat()), (richtext::Indents{300, -200}));
    // Undone in reverse: Indent- returns to {200, -200}, and releasing the bullet takes away its
    // own indents, leaving {0, 0}.
    editor.button(15)->trigger();
    editor.button(14)->trigger();
    EXPECT_FALSE(checked(14));
    EXPECT_EQ(richtext::indentsOf(block(1).blockFormat()), (richtext::Indents{0, 0}));
}

TEST_F(RichBox, TheToolbarAndFontBoxesShowTheSelection)
{
    editor.setText(MixedText);
    // A caret in the centred first paragraph. RTF gives sizes in half points, so \fs17 is 8.5 and
    // is shown with a decimal comma.
    select(1, 1);
    EXPECT_TRUE(checked(11));
    EXPECT_EQ(editor.cmbFontName->currentText(), "MS Sans Serif");
    EXPECT_EQ(editor.cmbFontSize->currentText(), "8,5");
    // Positions 20 to 21 lie in "Drugi", which starts at 18. Its \fs24 is 12 points, shown without
    // decimals.
    select(20, 21);
    EXPECT_TRUE(checked(10));
    EXPECT_EQ(editor.cmbFontName->currentText(), "Arial");
    EXPECT_EQ(editor.cmbFontSize->currentText(), "12");
    // Lies wholly inside the bold word, which covers positions 7 to 17.
    select(8, 12);
    EXPECT_TRUE(checked(6));
    // Two fonts and sizes: the boxes keep what they showed.
    select(1, 21);
    // These values remain from the previous selection, which lay in the first paragraph. The style
    // and alignment buttons do not keep theirs: mixed bold shows released and mixed alignment
    // shows Left.
    EXPECT_EQ(editor.cmbFontName->currentText(), "MS Sans Serif");
    EXPECT_EQ(editor.cmbFontSize->currentText(), "8,5");
    EXPECT_FALSE(checked(6));
    EXPECT_TRUE(checked(10));
}

TEST_F(RichBox, ShortcutsWithExactModifiersActOnceBeforeTheBoxsOwnKeys)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool taken;
    };
    // The refused cases are mostly a command's key with one modifier too many, so a test for
    // "contains Ctrl" in place of an exact match would fail here. The last one is a command's
    // letter with no modifier.
    const Case cases[] = {
        {Qt::Key_B, Qt::ControlModifier, true},
        {Qt::Key_K, Qt::ControlModifier, true},
        {Qt::Key_U, Qt::ControlModifier, true},
        {Qt::Key_E, Qt::ControlModifier, true},
        {Qt::Key_R, Qt::ControlModifier, true},
        {Qt::Key_L, Qt::ControlModifier, true},
        {Qt::Key_P, Qt::ControlModifier, true},
        {Qt::Key_Right, Qt::AltModifier, true},
        {Qt::Key_Left, Qt::AltModifier, true},
        {Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier, false},
        {Qt::Key_B, Qt::ControlModifier | Qt::AltModifier, false},
        {Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, false},
        {Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier, false},
        {Qt::Key_Right, Qt::AltModifier | Qt::ControlModifier, false},
        {Qt::Key_B, Qt::NoModifier, false},
    };
    editor.setText(MixedText);
    for (const Case &c : cases) {
        // Selection, text and button states are taken anew in each round, because the accepted
        // keys before have already changed the formatting.
        select(0, 6);
        const QString before = editor.Text();
        QList<bool> states;
        for (int position = 1; position <= frmRichBox::ButtonCount; ++position)
            states << checked(position);
        const bool overridden = press(c.key, c.modifiers);
        if (c.taken) {
            EXPECT_TRUE(overridden) << c.key << " " << c.modifiers;
            // For an accepted key just the acceptance is checked here; what the commands do
            // follows after the loop.
            continue;
        }
        QList<bool> after;
        for (int position = 1; position <= frmRichBox::ButtonCount; ++position)
            after << checked(position);
        // The simulated press carries no text, so even the plain B types nothing and the text has
        // to stay exactly the same.
        EXPECT_EQ(after, states) << c.key << " " << c.modifiers;
        EXPECT_EQ(editor.Text(), before) << c.key << " " << c.modifiers;
    }

    // Loading again removes what the loop did to the formatting. "Zwykły" starts plain, so one
    // toggle leaves Bold pressed, while acting on both the override and the press would release it
    // again.
    editor.setText(MixedText);
    select(0, 6);
    press(Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(checked(6)) << "one press, one toggle";
    press(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(checked(6));
    press(Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(checked(8));
    press(Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(checked(11));
    // Ctrl+R moves the centred paragraph to the right and Ctrl+L to the left. Each check reads the
    // button that the command stands for, not the paragraph.
    press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(checked(12));
    press(Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(checked(10));
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(checked(14));
    // Ctrl+P has set {200, -200}. Alt+Right makes it {300, -200}, Alt+Left takes the 100 back, and
    // Alt+Shift+Right below must leave it alone.
    press(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(richtext::indentsOf(block(0).blockFormat()), (richtext::Indents{300, -200}));
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(richtext::indentsOf(block(0).blockFormat()), (richtext::Indents{200, -200}));
    press(Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(richtext::indentsOf(block(0).blockFormat()), (richtext::Indents{200, -200}));

    // A key the box does not take goes on to the window; the commands' keys never reach the box, so
    // none of its own bindings (X11's Ctrl+K deletes to the end of the line) can act as well.
    KeyCounter window;
    // Qt passes a key press that a widget ignores on to its parent, so a filter on the editor sees
    // the keys the text box did not take.
    editor.installEventFilter(&window);
    // A bare caret inside the line, where deleting to the end of the line would visibly shorten
    // the text.
    select(3, 3);
    const QString before = editor.rtfData->toPlainText();
    press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(window.presses, 0);
    EXPECT_EQ(editor.rtfData->toPlainText(), before);
    EXPECT_TRUE(checked(7));
    press(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    // The count goes from 0 to 1: with Shift added the key is no command, and the press arrives at
    // the window exactly once.
    EXPECT_EQ(window.presses, 1);
}

TEST_F(RichBox, FontBoxesApplyAChoiceFromTheListAndRefuseSizesThatAreNoSize)
{
    editor.setText(MixedText);
    select(0, 6);
    // Despite its name this is the index of the first family in the list, whichever it is, so the
    // test does not need a particular font to be installed.
    const int arial = editor.cmbFontName->findText(editor.cmbFontName->itemText(0));
    editor.cmbFontName->setCurrentIndex(arial);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // the signal is sent by hand.
    emit editor.cmbFontName->activated(arial);
    EXPECT_EQ(richtext::fontNameOf(formatAt(0), *editor.rtfData->document()), editor.cmbFontName->itemText(0));

    const int fourteen = editor.cmbFontSize->findText("14");
    editor.cmbFontSize->setCurrentIndex(fourteen);
    emit editor.cmbFontSize->activated(fourteen);
    EXPECT_EQ(richtext::fontSizeOf(formatAt(0), *editor.rtfData->document()), 14.0);
    // Zero, letters, an empty box and a negative number leave the 14 points in place. The handler
    // is called directly, as no list entry is chosen.
    for (const char *refused : {"0", "abc", "", "-5"}) {
        editor.cmbFontSize->setEditText(QString::fromUtf8(refused));
        editor.cmbFontSize_Click();
        EXPECT_EQ(richtext::fontSizeOf(formatAt(0), *editor.rtfData->document()), 14.0) << refused;
    }
    // A typed size need not be in the list. It is read with a decimal comma, so "9,5" becomes 9.5,
    // and Enter applies it.
    editor.cmbFontSize->setEditText(QStringLiteral("9,5"));
    emit editor.cmbFontSize->lineEdit()->returnPressed();
    EXPECT_EQ(richtext::fontSizeOf(formatAt(0), *editor.rtfData->document()), 9.5);
    // A name typed into the box is not applied, not even with Enter.
    editor.cmbFontName->setEditText(QStringLiteral("Nieznana"));
    emit editor.cmbFontName->lineEdit()->returnPressed();
    EXPECT_NE(richtext::fontNameOf(formatAt(0), *editor.rtfData->document()), "Nieznana");
}

TEST_F(RichBox, TheRightClickMenuCarriesPlainTextOnly)
{
    QStringList entries;
    // A separator is listed by its name alone, other entries as name=text with the ampersand of
    // the access key, so names, captions and order are checked together.
    for (QAction *action : editor.mnuWstaw->actions())
        entries << (action->isSeparator() ? action->objectName() : action->objectName() + "=" + action->text());
    EXPECT_EQ(entries, QStringList({"mnuPola=Wstaw pole", "mnuSep1", "mnuWytnij=Wy&tnij", "mnuKopiuj=&Kopiuj",
                                    "mnuWklej=Wkl&ej", "mnuUsun=&Usuń", "mnuSep2", "mnuZaznacz=Zaznacz &wszystko"}));

    editor.setText(MixedText);
    // The clipboard is shared by the whole application, and text left there by something else
    // would enable Paste.
    QApplication::clipboard()->clear();
    select(2, 2);
    // The menu is not popped up here, so the enabling of its entries is called by hand. With a
    // bare caret there is nothing to cut, copy or delete.
    editor.mnuWstaw_Prepare();
    EXPECT_FALSE(editor.mnuPola->isEnabled());
    EXPECT_FALSE(editor.mnuWytnij->isEnabled());
    EXPECT_FALSE(editor.mnuKopiuj->isEnabled());
    EXPECT_FALSE(editor.mnuUsun->isEnabled());
    EXPECT_FALSE(editor.mnuWklej->isEnabled());

    select(7, 17); // "pogrubiony", bold
    editor.mnuWstaw_Prepare();
    EXPECT_TRUE(editor.mnuKopiuj->isEnabled());
    editor.mnuKopiuj->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "pogrubiony");
    // No HTML beside the plain text, so the bold of the copied word cannot travel through the
    // clipboard.
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasHtml());
    // Has to be called again after the copy: the states are those of the last call, when the
    // clipboard was still empty.
    editor.mnuWstaw_Prepare();
    EXPECT_TRUE(editor.mnuWklej->isEnabled());
    select(0, 0);
    editor.mnuWklej->trigger();
    EXPECT_EQ(block(0).text(), "pogrubionyZwykły pogrubiony");
    EXPECT_FALSE(richtext::isBold(formatAt(0), *editor.rtfData->document())) << "formatting stays behind";

    // The pasted word takes positions 0 to 10, so cutting it restores the paragraph. Deleting 0 to
    // 7 then removes "Zwykły " with its space.
    select(0, 10);
    editor.mnuWytnij->trigger();
    EXPECT_EQ(block(0).text(), "Zwykły pogrubiony");
    select(0, 7);
    editor.mnuUsun->trigger();
    EXPECT_EQ(block(0).text(), "pogrubiony");

    editor.mnuZaznacz->trigger();
    const QTextCursor all = editor.rtfData->textCursor();
    EXPECT_EQ(all.selectionStart(), 0);
    EXPECT_EQ(all.selectionEnd(), editor.rtfData->document()->characterCount() - 1);
}

TEST_F(RichBox, LoadsAFileChosenInTheDocumentsFolderAndKeepsTheTextOtherwise)
{
    QTemporaryDir folder;
    // The settings outlive this test, so the folder is remembered here and put back at the end.
    const QString documents = shell::settings().FolderDokumenty;
    shell::settings().FolderDokumenty = folder.path();
    // Returns the full path for the script. The file is closed, and so flushed, when the lambda
    // ends, before the editor opens it. EXPECT_TRUE is used because the ASSERT macros cannot stand
    // in a function that returns a value.
    const auto write = [&folder](const char *name, const QByteArray &content) {
        QFile file(folder.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    };
    const QString good = write("stopka.rtf", "{\\rtf1\\ansi\\ansicpg1250 Zap\\'b3acono \\b got\\'f3wk\\'b9\\b0\\par}");
    // Both of its groups are left open, so it is damaged but does begin like RTF.
    const QString broken = write("zla.rtf", "{\\rtf1 niedoko\\'f1czony {\\b tekst");
    editor.setText(MixedText);

    // A cancelled question leaves the text alone. It is still recorded, so the starting folder and
    // the filter offered can be checked afterwards.
    script.cancel();
    editor.button(1)->trigger();
    EXPECT_EQ(editor.Text(), MixedText);
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked().at(0).kind, ui::Kind::OpenFile);
    EXPECT_EQ(script.asked().at(0).file.folder, folder.path());
    EXPECT_EQ(script.asked().at(0).file.filter, "Rich Text Format (*.rtf)|*.rtf");

    // One file that is damaged and one that was never written: in both cases the earlier text
    // stays, down to the last character of its RTF.
    for (const QString &unreadable : {broken, folder.filePath("brak.rtf")}) {
        script.path(unreadable);
        editor.button(1)->trigger();
        EXPECT_EQ(editor.Text(), MixedText) << unreadable.toStdString();
    }

    script.path(good);
    editor.button(1)->trigger();
    EXPECT_EQ(editor.rtfData->toPlainText(), "Zapłacono gotówką");
    // The loaded text is read back from Text(), which shows that the RTF handed out is itself
    // readable and keeps the Polish letters.
    QTextDocument reread;
    ASSERT_TRUE(richtext::readRtf(editor.Text(), reread).ok());
    EXPECT_EQ(reread.toPlainText(), "Zapłacono gotówką");
    shell::settings().FolderDokumenty = documents;
}

TEST_F(RichBox, AcceptingReplacesTheDialogFontAndHandsBackTheText)
{
    // Two similar names stand in the font table: "MS Shell Dlg", which is to be replaced, and "MS
    // Shell Dlg 2", which is to stay.
    const QString given = QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset238 MS Shell Dlg;}{\\f1\\fnil MS Shell Dlg 2;}{\\f2 Arial;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\cf1 Tekst {\\f2 inny}\\par}");
    editor.setText(given);
    editor.cmdZapisz->click();
    EXPECT_TRUE(editor.Zapisz);
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    QString expected = given;
    // Only the f0 entry differs from what was given. The rest, with the colour table and the f1
    // entry, must match character for character.
    expected.replace("{\\f0\\fnil\\fcharset238 MS Shell Dlg;}", "{\\f0\\fnil\\fcharset238 MS Sans Serif;}");
    EXPECT_EQ(editor.Text(), expected) << "unchanged text comes back as given, colours included";

    // An edited text no longer has to match the given RTF, so it is checked by its font names and
    // by reading it back.
    frmRichBox edited;
    edited.setText(given);
    QTextCursor cursor = edited.rtfData->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral(" zmieniony"));
    edited.cmdZapisz->click();
    // The semicolon belongs to the search: without it "MS Shell Dlg 2;" would match as well.
    EXPECT_FALSE(edited.Text().contains("MS Shell Dlg;"));
    EXPECT_TRUE(edited.Text().contains("MS Sans Serif;"));
    EXPECT_TRUE(edited.Text().contains("Arial;"));
    QTextDocument reread;
    ASSERT_TRUE(richtext::readRtf(edited.Text(), reread).ok());
    EXPECT_EQ(reread.toPlainText(), "Tekst inny zmieniony");

    frmRichBox cancelled;
    cancelled.setText(given);
    cancelled.cmdAnuluj->click();
    EXPECT_FALSE(cancelled.Zapisz);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
}

TEST_F(RichBox, EditShowsTheEditorModallyAndReturnsOnlyAnAcceptedText)
{
    // The driver is registered first because edit() does not return until the dialog is closed.
    drive<frmRichBox>([](frmRichBox &shown) {
        EXPECT_EQ(shown.rtfData->toPlainText(), "Zwykły pogrubiony\nDrugi akapit");
        shown.rtfData->selectAll();
        // Just the press is sent, without the shortcut override, so the command must also work
        // from the press alone.
        QKeyEvent bold(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier);
        QApplication::sendEvent(shown.rtfData, &bold);
        shown.cmdZapisz->click();
    });
    const std::optional<QString> accepted = frmRichBox::edit(nullptr, MixedText);
    ASSERT_TRUE(accepted.has_value());
    QTextDocument document;
    ASSERT_TRUE(richtext::readRtf(*accepted, document).ok());
    // Looks at the second paragraph, which was not bold when loaded. At the start of a paragraph
    // charFormat() describes the character that follows.
    EXPECT_TRUE(richtext::isBold(QTextCursor(document.findBlockByNumber(1)).charFormat(), document));

    drive<frmRichBox>([](frmRichBox &shown) {
        // The text is changed before Escape, so an empty result shows that the change is dropped,
        // not that there was none. Escape goes to the dialog itself, where QDialog turns it into a
        // rejection.
        shown.rtfData->insertPlainText(QStringLiteral("zmiana"));
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&shown, &escape);
    });
    EXPECT_EQ(frmRichBox::edit(nullptr, MixedText), std::nullopt);

    // Closing the window counts as a rejection too.
    drive<frmRichBox>([](frmRichBox &shown) { shown.close(); });
    EXPECT_EQ(frmRichBox::edit(nullptr, MixedText), std::nullopt);
}

TEST(RichTextBoxTest, AReadOnlyBoxHandsBackWhatItWasGivenUntilReplaced)
{
    RichTextBox box(nullptr, RichTextBox::Mode::ReadOnly);
    EXPECT_TRUE(box.isReadOnly());
    EXPECT_EQ(box.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(box.rtf(), QString());

    // Colours, a table and a picture the box does not show are all handed back.
    const QString stored = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fnil\\fcharset238 MS Sans Serif;}}{\\colortbl;\\red0\\green0\\blue255;}"
        "\\cf1 Stopka \\'b3adna\\par\\trowd\\cellx1000 kom\\'f3rka\\cell\\row{\\pict\\pngblip 89504e47}\\par}");
    EXPECT_TRUE(box.setRtf(stored).ok());
    // The cell appears as its text followed by a tab, and the row ends the line. The picture
    // leaves no trace in the plain text.
    EXPECT_EQ(box.toPlainText(), "Stopka ładna\nkomórka\t\n");
    // Selecting moves the cursor but does not edit the document, so the stored RTF is still handed
    // back.
    box.selectAll();
    EXPECT_EQ(box.rtf(), stored);

    // A damaged footer shows what could be read and is kept whole.
    const QString damaged = QStringLiteral("{\\rtf1\\ansi\\ansicpg1250 pocz\\'b9tek {\\b bez ko\\'f1ca");
    // Two groups are opened and none closed. The status reports this, yet the text is shown, and
    // rtf() returns the damaged source, not a repaired one.
    EXPECT_EQ(box.setRtf(damaged).status, richtext::ReadStatus::Unbalanced);
    EXPECT_EQ(box.toPlainText(), "początek bez końca");
    EXPECT_EQ(box.rtf(), damaged);

    // Text that is not RTF at all is shown as it is.
    EXPECT_EQ(box.setRtf(QStringLiteral("zwykły tekst")).status, richtext::ReadStatus::NotRtf);
    EXPECT_EQ(box.toPlainText(), "zwykły tekst");
    EXPECT_EQ(box.rtf(), "zwykły tekst");

    box.setRtf(stored);
    box.clear();
    // clear() must also drop the RTF kept from setRtf(); otherwise an emptied box would hand back
    // the old footer.
    EXPECT_EQ(box.rtf(), QString()) << "emptied, as a new footer";

    int doubleClicks = 0;
    QObject::connect(&box, &RichTextBox::doubleClicked, [&doubleClicks] { ++doubleClicks; });
    QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Sent to the viewport, because that is the widget in a scroll area that receives the mouse.
    QApplication::sendEvent(box.viewport(), &press);
    EXPECT_EQ(doubleClicks, 1);
}
