/*
 * Opens the program's real boxes and choosers and works them as a user would. The usual path is to
 * set up an OnModal handler, then make the blocking call; the handler inspects the dialog and ends
 * it, and the test checks what the call returned. The handler must exist before the call, because
 * nothing after the call runs while the dialog is open. The printer set-up test differs: it builds
 * its dialog directly and never shows it. The last test uses real windows to follow activation and
 * keyboard focus.
 */
#include "Support.h"

#include "platform/ui/PrinterSetupDialog.h"
#include "platform/ui/Ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>

using namespace ui;

namespace {

// Sorting makes the comparison independent of the order in which a box lists its buttons.
// Duplicates stay in the list, so a button added twice still shows up as a difference.
QStringList sortedTexts(const QList<QAbstractButton *> &buttons)
{
    QStringList texts;
    for (const QAbstractButton *button : buttons)
        texts << button->text();
    texts.sort();
    return texts;
}

// The expected side of the comparison: captions for a set of answers, sorted the same way as the
// button captions above so that the two lists can be compared directly.
QStringList sortedTexts(const QList<Answer> &answers)
{
    QStringList texts;
    for (Answer answer : answers)
        texts << buttonText(answer);
    texts.sort();
    return texts;
}

} // namespace

// Eight rows times two keys open sixteen boxes. In each, the handler checks the set-up from inside
// the open box and presses the key, and the returned answer is checked afterwards.
TEST(RealMessageBox, ButtonsDefaultAndEscapeAreSetUpAndEnterAndEscAnswer)
{
    const struct {
        Buttons buttons;
        // Without a requested default the first answer of the set is taken, as Yes is for YesNo in
        // the fourth row.
        std::optional<Answer> requested;
        Answer defaultButton;
        // Cancel where the set has it; otherwise Ok for a lone Ok, No for YesNo and Abort for
        // AbortRetryIgnore. It does not follow the requested default: YesNoCancel with No
        // requested still escapes to Cancel.
        Answer escape;
    } cases[] = {
        {Buttons::Ok, std::nullopt, Answer::Ok, Answer::Ok},
        {Buttons::OkCancel, std::nullopt, Answer::Ok, Answer::Cancel},
        {Buttons::YesNo, Answer::No, Answer::No, Answer::No},
        {Buttons::YesNo, std::nullopt, Answer::Yes, Answer::No},
        {Buttons::YesNoCancel, Answer::Cancel, Answer::Cancel, Answer::Cancel},
        {Buttons::YesNoCancel, Answer::No, Answer::No, Answer::Cancel},
        {Buttons::RetryCancel, std::nullopt, Answer::Retry, Answer::Cancel},
        {Buttons::AbortRetryIgnore, Answer::Ignore, Answer::Ignore, Answer::Abort},
    };
    for (const auto &c : cases) {
        for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
            SCOPED_TRACE(testing::Message() << "buttons " << int(c.buttons) << ", key " << key);
            // Turned on before the box opens and held to the end of the pass, so the pointer can
            // be checked both under the box and after it.
            HourglassGuard busy;
            OnModal onBox([&](QWidget *window) {
                auto *box = qobject_cast<QMessageBox *>(window);
                // A failed ASSERT leaves just this handler, not the test function around it.
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->windowTitle(), "Vendro");
                // The question contains markup on purpose. Plain text format shows the tags as
                // typed, so text that happens to hold angle brackets is not interpreted.
                EXPECT_EQ(box->textFormat(), Qt::PlainText);
                EXPECT_EQ(box->icon(), QMessageBox::Question);
                // Compares captions, so a missing, extra or differently worded button fails.
                EXPECT_EQ(sortedTexts(box->buttons()), sortedTexts(answersOf(c.buttons)));
                ASSERT_NE(box->defaultButton(), nullptr);
                EXPECT_EQ(box->defaultButton()->text(), buttonText(c.defaultButton));
                ASSERT_NE(box->escapeButton(), nullptr);
                EXPECT_EQ(box->escapeButton()->text(), buttonText(c.escape));
                // The hourglass stays on for the caller, but not over the box.
                EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
                pressKey(box, key);
            });
            const Answer answer = ask(nullptr, "<b>Zapisać?</b>", c.buttons, Icon::Question, c.requested);
            EXPECT_TRUE(onBox.ran());
            EXPECT_EQ(answer, key == Qt::Key_Return ? c.defaultButton : c.escape);
            // The guard is still alive here, so the wait pointer taken away for the box must have
            // come back.
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
    }
}

TEST(RealMessageBox, ClosingTheBoxAnswersLikeEsc)
{
    OnModal onBox([](QWidget *box) { box->close(); });
    // Yes is the requested default, so getting Cancel proves that closing the box does not count
    // as accepting the default.
    EXPECT_EQ(ask(nullptr, "Zapisać?", Buttons::YesNoCancel, Icon::Question, Answer::Yes), Answer::Cancel);
    OnModal onMessage([](QWidget *box) { box->close(); });
    message(nullptr, "Gotowe", Icon::Information, "Komunikat");
    // message gives no answer to compare, so the handler having run is the evidence that a box was
    // shown.
    EXPECT_TRUE(onMessage.ran());
}

// Each row acts on a fresh box that opens with "Firma" filled in, and then states what the caller
// should get back.
TEST(RealInputBox, ShowsThePromptAndReturnsTheTextOnlyWhenAccepted)
{
    const struct {
        const char *name;
        std::function<void(QWidget *dialog, QLineEdit *input)> act;
        // An empty string and nullopt mean different things: the first is an emptied field that
        // was accepted, the second a box that was dismissed. Callers must keep the two apart.
        std::optional<QString> expected;
    } cases[] = {
        {"Enter keeps the default", [](QWidget *, QLineEdit *input) { pressKey(input, Qt::Key_Return); }, "Firma"},
        {"typed then OK",
         [](QWidget *dialog, QLineEdit *input) {
             input->setText("Nowa");
             dialog->findChild<QPushButton *>("cmdOk")->click();
         },
         "Nowa"},
        {"emptied then OK",
         [](QWidget *dialog, QLineEdit *input) {
             input->clear();
             dialog->findChild<QPushButton *>("cmdOk")->click();
         },
         ""},
        {"typed then Esc",
         [](QWidget *dialog, QLineEdit *input) {
             // The text is changed before Esc, so the row shows that typed text is dropped and not
             // returned.
             input->setText("Nowa");
             pressKey(dialog, Qt::Key_Escape);
         },
         std::nullopt},
        {"Anuluj", [](QWidget *dialog, QLineEdit *) { dialog->findChild<QPushButton *>("cmdAnuluj")->click(); },
         std::nullopt},
        {"close box", [](QWidget *dialog, QLineEdit *) { dialog->close(); }, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        OnModal onDialog([&](QWidget *dialog) {
            // The object names here and in the rows above are how the tests find the dialog and
            // its controls; renaming one in the dialog breaks the lookup.
            EXPECT_EQ(dialog->objectName(), "frmInput");
            EXPECT_EQ(dialog->windowTitle(), "Zmiana nazwy bazy danych");
            // The position is the last argument of the inputBox call below and has to reach the
            // window unchanged.
            EXPECT_EQ(dialog->pos(), QPoint(120, 80));
            auto *prompt = dialog->findChild<QLabel *>("labOpis");
            auto *input = dialog->findChild<QLineEdit *>("txtInput");
            ASSERT_TRUE(prompt && input);
            EXPECT_EQ(prompt->text(), "Podaj nazwę bazy danych");
            EXPECT_EQ(input->text(), "Firma");
            c.act(dialog, input);
        });
        EXPECT_EQ(inputBox(nullptr, "Podaj nazwę bazy danych", "Zmiana nazwy bazy danych", "Firma", QPoint(120, 80)),
                  c.expected);
        EXPECT_TRUE(onDialog.ran());
    }
}

// Three choosers in turn: opening is accepted with a file, saving is rejected, and the folder
// chooser is accepted as it opened. Each handler is set up just before its own call.
TEST(RealFileChoosers, OpenSaveAndFolderAreSetUpFromTheChoice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = dir.filePath("firma.mdb");
    // Creates an empty file; the temporary QFile closes it at the end of the statement. It has to
    // exist, because the dialog's ExistingFile mode does not accept a name that is missing.
    QFile(base).open(QIODevice::WriteOnly);
    const QString filter = "Baza danych MS Access (*.mdb)|*.mdb|Wszystkie pliki (*.*)|*.*";

    OnModal onOpen([&](QWidget *window) {
        auto *dialog = qobject_cast<QFileDialog *>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Wskaż bazę danych programu Vendro");
        EXPECT_EQ(dialog->nameFilters(), qtNameFilters(filter));
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link, which would make equal places look different as text.
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        dialog->selectFile(base);
        // QFileDialog declares accept() protected, while QDialog has it public. The cast gets past
        // the access check, and the virtual call still runs QFileDialog's own version.
        static_cast<QDialog *>(dialog)->accept();
    });
    const auto opened =
        chooseOpenFile(nullptr, {"Wskaż bazę danych programu Vendro", dir.path(), "*.mdb", filter, "", true});
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(QFileInfo(*opened).canonicalFilePath(), QFileInfo(base).canonicalFilePath());

    // The title is left empty, so the "Zapisz jako" expected below is the chooser's own default.
    FileChoice save{"", dir.path(), "raport", "Pliki PDF (*.pdf)|*.pdf", "pdf"};
    save.overwritePrompt = true;
    OnModal onSave([&](QWidget *window) {
        auto *dialog = qobject_cast<QFileDialog *>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Zapisz jako");
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // overwritePrompt has the opposite sense to Qt's option: asking for the prompt means that
        // DontConfirmOverwrite must be off.
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog->defaultSuffix(), "pdf");
        dialog->reject();
    });
    EXPECT_EQ(chooseSaveFile(nullptr, save), std::nullopt);

    OnModal onFolder([&](QWidget *window) {
        auto *dialog = qobject_cast<QFileDialog *>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        EXPECT_EQ(dialog->windowTitle(), "Folder archiwum");
        // Nothing is selected first, so the result must be the folder the dialog was opened in.
        static_cast<QDialog *>(dialog)->accept();
    });
    const auto folder = chooseFolder(nullptr, "Folder archiwum", dir.path());
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(QDir(*folder).canonicalPath(), QDir(dir.path()).canonicalPath());
}

// The list's dates, sizes and kinds read in Polish under any system locale (the tests run under
// C.UTF-8), and every column opens wide enough for its caption and its texts.
TEST(RealFileChoosers, TheFileListSpeaksPolishWhateverTheSystemLocale)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("raport.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2048, 'x'));
    ASSERT_TRUE(file.flush()); // before the time is set: a later write would set it again
    // Day 16 cannot be read as a month, and the minute 5 shows whether a leading zero is kept: the
    // list must say 10:05.
    const QDateTime modified(QDate(2026, 12, 16), QTime(10, 5));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();

    // Filled inside the handler and checked after the call, because the dialog and its model are
    // no longer at hand by then.
    QStringList shown;
    OnModal onOpen([&](QWidget *window) {
        auto *dialog = qobject_cast<QFileDialog *>(window);
        ASSERT_NE(dialog, nullptr);
        // Works with Qt's own file dialog; a native one would have no QTreeView to find.
        auto *list = dialog->findChild<QTreeView *>();
        ASSERT_NE(list, nullptr);
        QModelIndex row;
        // The dialog's model reads the folder in the background, so the row may be absent at
        // first. Waiting keeps events running; if the row never comes, it stays invalid, no texts
        // are collected and the size check after the call fails.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QAbstractItemModel *model = list->model();
            for (int at = 0; at < model->rowCount(list->rootIndex()); ++at)
                if (model->index(at, 0, list->rootIndex()).data().toString() == "raport.pdf")
                    row = model->index(at, 0, list->rootIndex());
            return row.isValid();
        }));
        // Starts at 1 to leave out the name, already used to find the row. The other three columns
        // give size, kind and date, in that order.
        for (int column = 1; row.isValid() && column < list->model()->columnCount(row.parent()); ++column)
            shown << row.siblingAtColumn(column).data().toString();
        const QHeaderView *header = list->header();
        for (int column = 0; column < header->count(); ++column) {
            SCOPED_TRACE(header->model()->headerData(column, Qt::Horizontal).toString().toStdString());
            // The caption's need is checked here and the cell texts' need in the next check; a
            // column must be wide enough for both.
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
            // sizeHintForColumn is protected in QTreeView but public in QAbstractItemView, hence
            // the cast.
            EXPECT_GE(header->sectionSize(column),
                      static_cast<const QAbstractItemView *>(list)->sizeHintForColumn(column));
        }
        dialog->reject();
    });
    chooseOpenFile(nullptr, {"", dir.path(), "*.pdf", "Pliki PDF (*.pdf)|*.pdf", "", true});
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    // Must stop the test on a mismatch, since the lines below index the list.
    ASSERT_EQ(shown.size(), 3);
    // The expected size text comes from Qt's Polish locale, so its exact wording is not fixed
    // here.
    EXPECT_EQ(shown[0], polish.formattedDataSize(2048));
    EXPECT_EQ(shown[1], "Plik PDF");
    EXPECT_EQ(shown[2], "16.12.2026 10:05");
}

TEST(RealColourChooser, StartsFromTheInitialColourAndGivesTheChosenOne)
{
    OnModal onAccept([](QWidget *window) {
        auto *dialog = qobject_cast<QColorDialog *>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->currentColor(), QColor(10, 20, 30));
        dialog->setCurrentColor(QColor(200, 100, 50));
        // Accepting after the change shows that the caller gets the dialog's current colour and
        // not the one it started from.
        dialog->accept();
    });
    EXPECT_EQ(chooseColor(nullptr, QColor(10, 20, 30)), std::optional<QColor>(QColor(200, 100, 50)));

    OnModal onCancel([](QWidget *window) { qobject_cast<QDialog *>(window)->reject(); });
    // Red is the starting colour, so nullopt proves that a cancelled dialog does not hand the
    // initial colour back as a choice.
    EXPECT_EQ(chooseColor(nullptr, Qt::red), std::nullopt);
}

TEST(RealPrinterChooser, OffersPagesOnlyWhenAsked)
{
    QPrinter printer;
    OnModal onDialog([](QWidget *window) {
        auto *dialog = qobject_cast<QPrintDialog *>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Drukuj");
        // The page range is offered because the call below passes true, with 1 and 9 as its
        // limits. Printing a selection must stay off.
        EXPECT_TRUE(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintSelection));
        EXPECT_EQ(dialog->minPage(), 1);
        EXPECT_EQ(dialog->maxPage(), 9);
        dialog->reject();
    });
    // The empty title falls back to "Drukuj". Rejecting the dialog must give false.
    EXPECT_FALSE(choosePrinter(nullptr, printer, {"", true, 1, 9}));
    EXPECT_TRUE(onDialog.ran());
}

TEST(PrinterSetup, ConfirmingKeepsThePrinterPaperAndOrientationAndPrintsNothing)
{
    QPrinter printer;
    // Starts from A4 so that the change to A5 below is a real one.
    printer.setPageSize(QPageSize(QPageSize::A4));
    ui::PrinterSetupDialog dialog(printer, "Ustawienia wydruku");
    EXPECT_EQ(dialog.windowTitle(), "Ustawienia wydruku");
    EXPECT_TRUE(dialog.obPionowa->isChecked());
    // The list keeps each paper's QPageSize id as an int beside its caption. findData gives -1
    // when the id is absent, which the next check catches before it is used as an index.
    const int a5 = dialog.cmbPapier->findData(int(QPageSize::A5));
    ASSERT_GE(a5, 0);
    dialog.cmbPapier->setCurrentIndex(a5);
    dialog.obPozioma->setChecked(true);
    // Called directly, as the dialog is never shown. The checks below read the printer passed to
    // the constructor, so apply must write to that object and not to a copy.
    dialog.apply();
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    // Its button confirms the choice: no "Drukuj" anywhere.
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        EXPECT_NE(button->text(), "Drukuj");
}

// Two top-level windows are open and the box is given no parent, so returning to the right window
// and field cannot rest on a parent named by the caller.
TEST(RealMessageBox, GivesTheKeyboardBackToTheWindowItStoodOver)
{
    QWidget main;
    main.setWindowTitle("Vendro");
    main.show();
    QWidget dictionary;
    // Stands before the other field, so focus that merely fell to the window's first field would
    // land here and fail the last check.
    auto *first = new QLineEdit(&dictionary);
    auto *typed = new QLineEdit(&dictionary);
    typed->move(0, 40);
    dictionary.show();
    dictionary.activateWindow();
    // Activation arrives as events, so they are processed before the focus is set and again before
    // it is relied on.
    QApplication::processEvents();
    typed->setFocus();
    QApplication::processEvents();
    // Without this starting state the checks after the box would prove nothing.
    ASSERT_EQ(QApplication::activeWindow(), &dictionary);

    OnModal onBox([](QWidget *window) { pressKey(window, Qt::Key_Return); });
    message(nullptr, QString::fromUtf8("Błąd programu"), Icon::Critical);
    // Lets the activation and focus changes caused by the closing box arrive before they are
    // checked.
    QApplication::processEvents();
    EXPECT_TRUE(onBox.ran());
    EXPECT_EQ(QApplication::activeWindow(), &dictionary);
    EXPECT_EQ(QApplication::focusWidget(), typed);
    (void)first;
}
