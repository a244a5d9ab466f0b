// The sales editor's attachments: files added, relinked, removed, renamed in place, opened and
// scanned (through the scanning service's test backend), each change marking the document changed.
#include "SalesFixture.h"

#include "platform/os/Desktop.h"
#include "platform_scan/SaneTestDevice.h"
#include "registers/AttachmentMenu.h"
#include "registers/Attachments.h"
#include "registers/Install.h"
#include "registers/dlgScaner.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

using namespace sales;

namespace {

// Takes the place of the real desktop: every path is said to have a registered application, and
// openFile() notes the path and reports success without starting anything. A test can then compare
// the exact paths and their order.
class NotingDesktop : public os::Desktop {
public:
    // The list is held by reference, so it must still exist whenever a file is opened through this
    // desktop.
    explicit NotingDesktop(QStringList &opened) : opened_(opened) {}
    os::Opener opener(const QString &) override { return os::Opener::Registered; }
    bool openFile(const QString &path) override
    {
        opened_ << path;
        return true;
    }

private:
    QStringList &opened_;
};

// Gives each test an empty documents folder of its own and the sales editor's menu commands. Files
// made by file() are picked through the scripted file dialog, and names() then shows how the
// editor's list holds them. The editor's zmiana flag is put back to false between steps, so that
// each check speaks for the last step alone.
class EditorAttachments : public SalesFixture {
protected:
    // Runs once, before the first test of the suite, so the test devices are in place before any
    // scanner dialog is shown.
    static void SetUpTestSuite() { testing_support::useSaneTestDevices(); }

    // The base fixture is set up first, and the folder setting is changed after it. Files below
    // this folder are expected in the list with the "<Dokumenty>" prefix instead of their full
    // path.
    void SetUp() override
    {
        SalesFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        documents = folder.filePath("Dokumenty");
        QDir().mkpath(documents);
        shell::settings().FolderDokumenty = documents;
        registers::InstallCommands();
    }
    // The desktop and the current scanning device are set through free functions rather than held
    // by the fixture, so they are put back here to keep one test's choice from reaching the next.
    void TearDown() override
    {
        os::setDesktop(nullptr);
        scan::setCurrentDevice(QString());
        SalesFixture::TearDown();
    }
    // Makes an empty file and returns its full path; the QFile closes when it leaves scope. EXPECT
    // is used because ASSERT needs a function returning void.
    QString file(const QString &name) const
    {
        const QString path = QDir(documents).filePath(name);
        QFile made(path);
        EXPECT_TRUE(made.open(QIODevice::WriteOnly));
        return path;
    }
    static QStringList names(const QTreeWidget &list)
    {
        QStringList texts;
        for (const registers::Attachment &attachment : registers::attachmentsOf(list))
            texts << attachment.name + " | " + attachment.path;
        return texts;
    }

    // Deleted with its contents when the fixture goes, which googletest does after each test.
    QTemporaryDir folder;
    QString documents;
};

// Runs the scanner dialog shown modally by the next step, and never leaves it waiting.
void driveScanner(const std::function<void(registers::dlgScaner &)> &drive, QString &proposed)
{
    // Must be called before the click that shows the dialog: that click blocks in the dialog's own
    // event loop, and the timer fires there. The drive function is copied because the parameter
    // may be gone by then; proposed is a reference and has to outlive the timer.
    QTimer::singleShot(0, [drive, &proposed] {
        auto *dialog = dynamic_cast<registers::dlgScaner *>(QApplication::activeModalWidget());
        // With no scanner dialog on top, proposed keeps its earlier value, so the caller must
        // check the outcome itself.
        if (!dialog)
            return;
        proposed = dialog->txtNazwaPlik->text();
        drive(*dialog);
        // A dialog left open by the steps would keep the click from returning and hang the test.
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace

TEST_F(EditorAttachments, FilesAreAddedRelinkedAndRemovedAsChangesOfTheDocument)
{
    dokFADOK &e = open({});
    QTreeWidget &list = *e.lstZrodlo;

    script.cancel();
    e.cmdZrodloDodaj->click();
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_FALSE(e.zmiana) << "a cancelled file dialog changes nothing";

    script.path(file("umowa.pdf"));
    e.cmdZrodloDodaj->click();
    script.path(file("zamowienie.pdf"));
    e.ZrodloNowy();
    EXPECT_EQ(names(list), (QStringList{"umowa | <Dokumenty>\\umowa.pdf", "zamowienie | <Dokumenty>\\zamowienie.pdf"}));
    EXPECT_TRUE(e.zmiana);

    // Adding files has already set the flag, so without this reset the check after relinking would
    // pass whatever ZrodloPlik() did.
    e.zmiana = false;
    list.setCurrentItem(list.topLevelItem(0));
    script.path(file("aneks.pdf"));
    e.ZrodloPlik();
    // Relinking replaces the path alone: the entry made from umowa.pdf keeps the name "umowa"
    // although it now points to aneks.pdf.
    EXPECT_EQ(names(list).at(0), "umowa | <Dokumenty>\\aneks.pdf");
    EXPECT_TRUE(e.zmiana);

    e.zmiana = false;
    e.ZrodloUsun();
    EXPECT_EQ(names(list), QStringList{"zamowienie | <Dokumenty>\\zamowienie.pdf"});
    EXPECT_TRUE(QFile::exists(QDir(documents).filePath("aneks.pdf"))) << "the file itself stays";
    EXPECT_TRUE(e.zmiana);
    list.clear();
    e.zmiana = false;
    e.ZrodloUsun();
    EXPECT_TRUE(e.zmiana) << "removing from an empty list still counts";
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(EditorAttachments, ThePopupMenuActsOnTheEditorAndANameChangedInPlaceIsKept)
{
    dokFADOK &e = open({});
    QTreeWidget &list = *e.lstZrodlo;
    QAction *remove = window->menuItem("mnuZrodloUsun");
    registers::ZrodloMenuPrepare(list);
    EXPECT_FALSE(remove->isEnabled()) << "nothing to remove";
    script.path(file("umowa.pdf"));
    e.ZrodloNowy();
    registers::ZrodloMenuPrepare(list);
    EXPECT_TRUE(remove->isEnabled());

    // The menu's items call the editor the user works in.
    e.activateWindow();
    // activateWindow() is a request that the window system may answer late, so the active window
    // is also set within Qt at once. The commands below depend on activeForm() being this editor.
    QApplication::setActiveWindow(&e);
    ASSERT_EQ(window->activeForm(), &e);
    list.setCurrentItem(list.topLevelItem(0));
    e.zmiana = false;
    ASSERT_TRUE(shell::runCommand("mnuZrodloNazwa"));
    // Editing in place puts a line edit inside the list's viewport; finding one there shows that
    // the command began the edit.
    auto *edit = list.viewport()->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    edit->setText("umowa ramowa");
    // Return is sent to the line edit as a key press because setText() alone changes the edit box
    // and not yet the item.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QCoreApplication::processEvents(); // the view commits the edit when its turn comes
    EXPECT_EQ(list.topLevelItem(0)->text(0), "umowa ramowa");
    EXPECT_TRUE(e.zmiana) << "a new name is a change to be saved";

    ASSERT_TRUE(shell::runCommand("mnuZrodloUsun"));
    EXPECT_EQ(list.topLevelItemCount(), 0);
}

TEST_F(EditorAttachments, AnAttachmentOpensWithItsApplication)
{
    dokFADOK &e = open({});
    QStringList opened;
    // Ownership passes to the desktop setting, and TearDown() replaces it.
    os::setDesktop(std::make_unique<NotingDesktop>(opened));
    e.cmdZrodloPodglad->click();
    EXPECT_TRUE(opened.isEmpty()) << "an empty list opens nothing";
    script.path(file("umowa.pdf"));
    e.ZrodloNowy();
    e.lstZrodlo->setCurrentItem(e.lstZrodlo->topLevelItem(0));
    e.cmdZrodloPodglad->click();
    // The signal is emitted directly in place of a real double click. With the button click before
    // it, the same path is expected twice.
    emit e.lstZrodlo->itemDoubleClicked(e.lstZrodlo->topLevelItem(0), 0);
    const QString expected = QDir::toNativeSeparators(QDir(documents).filePath("umowa.pdf"));
    EXPECT_EQ(opened, (QStringList{expected, expected}));
}

TEST_F(EditorAttachments, AScanIsProposedItsNameAndAttached)
{
    dokFADOK &e = open({});
    const qint32 salesRegister = shell::PrgStan().SpRejestr.Indrsp;
    // Slash and asterisk cannot stand in a Windows file name; the proposal is expected to hold
    // "7-A-1" instead.
    e.txtNumer->setText("7/A*1");
    // One attachment is already listed, so the proposed name ends in "_s2". The cancelled scan
    // adds none, which is why the second scan is still number 2.
    script.path(file("umowa.pdf"));
    e.ZrodloNowy();
    e.zmiana = false;

    QString proposed;
    driveScanner([](registers::dlgScaner &dialog) { dialog.cmdAnuluj->click(); }, proposed);
    e.cmdSkanerDodaj->click();
    EXPECT_EQ(proposed, QString("sp%1_7-A-1_s2").arg(salesRegister));
    EXPECT_EQ(e.lstZrodlo->topLevelItemCount(), 1);
    EXPECT_FALSE(e.zmiana) << "a cancelled scan changes nothing";

    driveScanner(
        [](registers::dlgScaner &dialog) {
            // Scanning comes before saving, so that there is a page to attach when the dialog
            // closes.
            dialog.cmdSkanuj->click();
            dialog.cmbZapisz->click();
        },
        proposed);
    e.cmdSkanerDodaj->click();
    ASSERT_EQ(e.lstZrodlo->topLevelItemCount(), 2);
    // The comparison stops at the dot, which leaves the file format open.
    EXPECT_TRUE(
        e.lstZrodlo->topLevelItem(1)->text(1).startsWith(QString("<Dokumenty>\\sp%1_7-A-1_s2.").arg(salesRegister)));
    EXPECT_TRUE(e.zmiana);
}
