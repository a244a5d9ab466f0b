/*
 * Checks how a document scan gets its name, its file and its place in an attachment list, using
 * SANE test devices in place of hardware. The naming functions are tested alone; the dialog tests
 * then scan, save into a temporary documents folder and attach the result. Settings, registry
 * store, program folder, scanner and source chooser are shared by the whole process, so the
 * fixture sets up what a test needs beforehand and puts them back afterwards. The last test goes
 * through the editor's entry point, where a timer has to operate the modal dialog.
 */
#include "registers/dlgScaner.h"

#include "platform_scan/SaneTestDevice.h"
#include "platform/registry/Registry.h"
#include "platform/scan/Scanner.h"
#include "platform/ui/Script.h"
#include "registers/Attachments.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace registers;

// The index counts from 0 and the name from 1, so index 2 ends in "_s3". Slash, backslash and
// asterisk become hyphens, turning "FV\7*A" into "FV-7-A", while spaces stay. An empty second
// number of a purchase document drops out together with its underscore.
TEST(ScanName, ProposedNamesOfSalesAndPurchaseDocuments)
{
    EXPECT_EQ(salesScanName(3, "12/2024", 0), "sp3_12-2024_s1");
    EXPECT_EQ(salesScanName(1, "FV\\7*A", 2), "sp1_FV-7-A_s3");
    EXPECT_EQ(purchaseScanName(5, "7/2024", "FV 1/03/2024", 1), "zak5_7-2024_FV 1-03-2024_s2");
    EXPECT_EQ(purchaseScanName(5, "7/2024", "", 0), "zak5_7-2024_s1");
}

// A scanner without devices whose scans fail as the test says.
class FailingScanner : public scan::Scanner {
public:
    QList<scan::Device> devices() override { return {}; }
    // A null image with an error text is how an acquisition reports failure; the text is looked
    // for in the error report later.
    scan::Acquisition acquire(const QString &, const scan::Options &) override { return {QImage(), "Device busy"}; }
};

class ScannerDialog : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the devices are in place for all of its
    // dialogs.
    static void SetUpTestSuite() { testing_support::useSaneTestDevices(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The store must point into the temporary folder before the package key is created, or the
        // key would be written to whichever store was set before.
        reg::setStoreFolder(dir.filePath("registry"));
        QDir(dir.path()).mkpath("program");
        shell::setProgramFolder(dir.filePath("program"));
        shell::settings() = shell::Settings{};
        shell::RegPakietKeyCreate();
        documents = dir.filePath("Dokumenty");
        QDir().mkpath(documents);
        shell::settings().FolderDokumenty = documents;
        setUpAttachmentList(list);
    }
    // Each setting replaced for the process is put back here, while the temporary folder still
    // exists; as a member it is removed only after TearDown. The chooser must go as well, since it
    // may refer to locals of the finished test.
    void TearDown() override
    {
        scan::setScanner(nullptr);
        scan::setCurrentDevice(QString());
        dlgScaner::setSourceChooser({});
        reg::setStoreFolder(QString());
        shell::setProgramFolder(QString());
        shell::settings() = shell::Settings{};
    }

    static void setFormat(const QString &format) { shell::RegProgStringSave("Format skanu", format); }
    static QString storedFormat() { return shell::RegProgStringRead("Format skanu", "<none>"); }
    QString inDocuments(const QString &name) const { return QDir(documents).filePath(name); }

    QTemporaryDir dir;
    QString documents;
    QTreeWidget list;
};

TEST_F(ScannerDialog, ScanFolderFallsBackToTempThenTheProgramFolder)
{
    // The variable belongs to the whole process, so its value is kept and written back at the end.
    // A null value means it was not set, and then it simply stays unset.
    const QByteArray temp = qgetenv("TEMP");
    EXPECT_EQ(scanFolder(), documents);
    shell::settings().FolderDokumenty.clear();
    // The test never creates this folder, so the answer cannot depend on its having existed
    // beforehand.
    qputenv("TEMP", dir.filePath("tmp").toLocal8Bit());
    EXPECT_EQ(scanFolder(), dir.filePath("tmp"));
    qunsetenv("TEMP");
    EXPECT_EQ(scanFolder(), dir.filePath("program"));
    if (!temp.isNull())
        qputenv("TEMP", temp);
}

// The setting chooses the format of the dialog: a scan from the test device is saved in it, in the
// documents folder, and attached as "<Dokumenty>\" + its name without a question.
TEST_F(ScannerDialog, ScanIsSavedInTheSettingsFormatAndAttached)
{
    // The third case shows that the letter case of the setting does not matter. Suffix and reader
    // format are separate because Qt calls the format of a .jpg file "jpeg".
    const struct {
        const char *setting;
        const char *suffix;
        const char *readerFormat;
    } cases[] = {{"jpg", ".jpg", "jpeg"}, {"gif", ".gif", "gif"}, {"GIF", ".gif", "gif"}};
    // Serves as the index of the next name and as the count of files so far: in the third round
    // index 2 gives "_s3", and three files are expected.
    int attachments = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setting);
        setFormat(c.setting);
        ui::Script script;
        // Declared outside the inner block so that the file is examined after the dialog is
        // destroyed, when anything it left behind would show up in the folder count.
        QString saved;
        {
            dlgScaner dialog;
            EXPECT_EQ(dialog.rbjpg->isChecked(), QString(c.setting) == "jpg");
            const QString name = salesScanName(3, "12/2024", attachments);
            dialog.txtNazwaPlik->setText(name);
            EXPECT_FALSE(dialog.cmbZapisz->isEnabled());
            dialog.cmdSkanuj->click();
            ASSERT_TRUE(dialog.cmbZapisz->isEnabled());
            EXPECT_FALSE(dialog.imgScan->pixmap().isNull());
            dialog.cmbZapisz->click();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            saved = dialog.plik_skan;
            EXPECT_EQ(saved, inDocuments(name + c.suffix));
        }
        // The reader checks the written data itself, so a file with the right suffix but another
        // format inside would fail.
        EXPECT_EQ(QImageReader(saved).format(), c.readerFormat);
        EXPECT_EQ(QDir(documents).entryList(QDir::Files).size(), attachments + 1); // nothing else left behind
        ASSERT_TRUE(ZrodloPlikDodaj(saved, list));
        ++attachments;
        EXPECT_TRUE(script.asked().empty());
    }
    EXPECT_EQ(attachmentsOf(list).at(0).path, "<Dokumenty>\\sp3_12-2024_s1.jpg");
    EXPECT_EQ(attachmentsOf(list).at(0).name, "sp3_12-2024_s1");
    EXPECT_EQ(attachmentsOf(list).at(2).path, "<Dokumenty>\\sp3_12-2024_s3.gif");
}

// The option buttons choose the next dialog's format; this one saves in the format it opened with.
TEST_F(ScannerDialog, OptionChangedNowTakesEffectNextTime)
{
    setFormat("jpg");
    {
        dlgScaner dialog;
        dialog.txtNazwaPlik->setText("skan");
        dialog.cmdSkanuj->click();
        // Switched after the scan but before saving, the moment at which a dialog reading the
        // option late would save as gif.
        dialog.rbGIF->setChecked(true);
        dialog.cmbZapisz->click();
        EXPECT_EQ(dialog.plik_skan, inDocuments("skan.jpg"));
    }
    EXPECT_EQ(storedFormat(), "gif");
    {
        dlgScaner dialog;
        EXPECT_TRUE(dialog.rbGIF->isChecked());
        // The choice is stored although the dialog is cancelled; Cancel only leaves the path of
        // the scan empty.
        dialog.rbjpg->setChecked(true);
        dialog.cmdAnuluj->click();
        EXPECT_TRUE(dialog.plik_skan.isEmpty());
    }
    EXPECT_EQ(storedFormat(), "jpg");
}

// A name taken in the folder gets "_#" and a number, before the scan and again when the file
// appeared meanwhile; an existing file is never replaced.
TEST_F(ScannerDialog, TakenNamesGetANumberAndExistingFilesStay)
{
    setFormat("jpg");
    // The known content "stary" makes it possible to prove at the end that neither of the existing
    // files was written over.
    const auto existing = [this](const QString &name) {
        QFile file(inDocuments(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("stary");
    };
    existing("skan.jpg");
    dlgScaner dialog;
    dialog.txtNazwaPlik->setText("skan");
    dialog.cmdSkanuj->click();
    // Scanning has already replaced the name in the box. The number cannot be foretold, so only
    // its shape is checked: one or two digits.
    const QString scanned = dialog.txtNazwaPlik->text();
    EXPECT_TRUE(QRegularExpression("^skan_#\\d{1,2}$").match(scanned).hasMatch()) << scanned.toStdString();

    // Takes the very name the dialog has just proposed, as if another program had saved there
    // between the scan and the click on save.
    existing(scanned + ".jpg");
    dialog.cmbZapisz->click();

    EXPECT_TRUE(dialog.plik_skan.startsWith(inDocuments("skan_#")));
    EXPECT_NE(dialog.plik_skan, inDocuments(scanned + ".jpg"));
    EXPECT_EQ(QImageReader(dialog.plik_skan).format(), "jpeg");
    for (const QString &name : {QStringLiteral("skan.jpg"), scanned + ".jpg"}) {
        QFile file(inDocuments(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "stary");
    }
}

// The user gets one fixed message about missing drivers, while the device's own text, "Device
// busy", goes only into the error report behind the procedure name. Saving stays disabled and the
// folder empty, so a failed scan leaves no partial file.
TEST_F(ScannerDialog, WithoutAScannerTheUserIsToldAndTheFailureReported)
{
    scan::setScanner(std::make_unique<FailingScanner>());
    ui::Script script;
    shell::ErrorRecorder errors;
    dlgScaner dialog;
    dialog.txtNazwaPlik->setText("skan");
    dialog.cmdSkanuj->click();

    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked()[0].text, "Program nie znalazł zainstalowanych sterowników typu SANE. Zainstaluj "
                                      "sterowniki i spróbuj ponownie.");
    EXPECT_EQ(script.asked()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(errors.procedures(), QStringList{"SkanujDoPliku: Device busy"});
    EXPECT_FALSE(dialog.cmbZapisz->isEnabled());
    EXPECT_TRUE(dialog.imgScan->pixmap().isNull());
    EXPECT_TRUE(QDir(documents).isEmpty());
}

// The chooser stands in for the selection window. It is offered both test devices and returns the
// second, so the result cannot be mistaken for a default of the first; the scan afterwards shows
// that the chosen device works.
TEST_F(ScannerDialog, SourceChoiceBecomesTheDeviceScanned)
{
    QStringList offered;
    dlgScaner::setSourceChooser([&](QWidget *, const QList<scan::Device> &devices) -> std::optional<QString> {
        for (const scan::Device &device : devices)
            offered << device.name;
        return QStringLiteral("test:1");
    });
    dlgScaner dialog;
    dialog.cmdZrodlo->click();
    EXPECT_EQ(offered, QStringList({"test:0", "test:1"}));
    EXPECT_EQ(scan::currentDevice(), "test:1");
    dialog.txtNazwaPlik->setText("skan");
    dialog.cmdSkanuj->click();
    EXPECT_TRUE(dialog.cmbZapisz->isEnabled());
}

// The editors' scan button: the dialog shown over the editor, the saved scan attached.
TEST_F(ScannerDialog, ScanButtonAttachesTheSavedScan)
{
    setFormat("jpg");
    bool driven = false;
    // The call that opens the dialog does not return until it is closed, so the clicks are queued
    // beforehand. The timer fires inside the event loop of the dialog, which by then is the active
    // modal widget. If it is not, driven stays false and the test fails further down.
    QTimer::singleShot(0, [&] {
        auto *dialog = dynamic_cast<dlgScaner *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        driven = true;
        EXPECT_EQ(dialog->txtNazwaPlik->text(), "zak5_7-2024_s1");
        dialog->cmdSkanuj->click();
        dialog->cmbZapisz->click();
        // A dialog still visible here was not saved. Rejecting it ends the modal call, so the test
        // fails on its expectations instead of waiting for the guard.
        if (dialog->isVisible())
            dialog->reject();
    });
    // Never left waiting: whatever happened above, the dialog is closed.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    guard.start(30000);
    QWidget editor;
    EXPECT_TRUE(ZrodloSkanDodaj(&editor, purchaseScanName(5, "7/2024", "", 0), list));
    EXPECT_TRUE(driven);
    EXPECT_EQ(attachmentsOf(list).at(0).path, "<Dokumenty>\\zak5_7-2024_s1.jpg");
}

} // namespace
