// "Zapisz, wyślij raport" over the print dialog and a real database: its opening from the
// remembered settings, the format's extension, the questions and refusals of OK, the options window,
// and the file handed to the mail program by each mail mode; the registry changes only after a
// produced file.
#include "MailDesktop.h"
#include "PrintFixture.h"

#include "connection/BasePar.h"
#include "connection/Login.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/ValueBoxes.h"
#include "platform/mail/Mail.h"
#include "reports/ModOutlook.h"
#include "reports/rapExport.h"
#include "reports/rapExppar.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

using reports::rapExport;
using reports::rapExppar;

// Records the messages; throws the error it was given instead when there is one.
class RecordingClient : public mail::MailClient {
public:
    // The list is held by reference and must outlive the client. The fixture keeps it as a member
    // and removes the client in TearDown, before its members are destroyed.
    RecordingClient(std::vector<mail::Message> &sent, std::function<void()> fail = {})
        : m_sent(sent), m_fail(std::move(fail))
    {
    }
    void send(const mail::Message &message) override
    {
        // The callback runs before the message is stored, so one that throws leaves no trace in
        // the list.
        if (m_fail)
            m_fail();
        m_sent.push_back(message);
    }

private:
    std::vector<mail::Message> &m_sent;
    std::function<void()> m_fail;
};

// A file that cannot be opened gives the marker "<missing>", which keeps it apart from an empty
// file in a failed comparison.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Runs the export window as a user would. exportWith opens the print dialog, registers a driver
// for the window and clicks the export button; the driver fills in the fields and presses OK or
// Cancel. What followed is then read from the file on disk, the stored "Eksport" settings, the
// questions kept by script, the reports kept by errors and the messages in sent.
class ExportDialogTest : public PrintFixture {
protected:
    void SetUp() override
    {
        PrintFixture::SetUp();
        addDocuments(3);
        // With no remembered folder the window proposes a file here, as in out/Raport.pdf.
        shell::settings().FolderRaport = out.path();
    }
    void TearDown() override
    {
        // The client may hold a reference to sent, so it goes before the fixture's members do.
        mail::setMailClient(nullptr);
        PrintFixture::TearDown();
    }
    reports::rapPrint &openReports()
    {
        return open(QString(), QStringLiteral("SPDOK"), QStringLiteral("Raport - Sprzedaż wg dokumentów"));
    }
    // "..." of the print dialog with the export window handed to the driver.
    void exportWith(const std::function<void(rapExport &)> &driver)
    {
        reports::rapPrint &dialog = openReports();
        // The driver must be registered before the click, because the click is what opens the
        // window.
        drive<rapExport>(driver);
        dialog.cmdExport->click();
    }
    static void choose(rapExport &window, int format, const QString &path)
    {
        // The format goes first: choosing one rewrites the extension in the name box and would
        // alter a path that was already set.
        window.cmbFormat->setValue(format);
        window.txtPlik->setText(path);
    }
    static QString remembered(const char *name)
    {
        // Nothing stored reads as an empty string, which the tests use as proof that an export
        // left the settings alone.
        return storedText(QStringLiteral("Eksport"), QString::fromLatin1(name));
    }
    void remember(const char *name, const QString &text)
    {
        shell::RepReportKeySave(QStringLiteral("Eksport"), QString::fromLatin1(name), text);
    }

    QTemporaryDir out;
    std::vector<mail::Message> sent;
};

TEST_F(ExportDialogTest, TheFormatsExtensionFollowsTheChosenFormat)
{
    // Just the file name is searched for a dot, so "/r.d/Raport.pdf" keeps its folder and becomes
    // "/r.d/Raport.rtf".
    const struct {
        const char *path;
        int format;
        const char *result;
    } cases[] = {
        {"/r/Raport.2024.pdf", 22, "/r/Raport.xlsx"}, // everything after the first "."
        {"/r/Raport", 31, "/r/Raport"},               // no "." : no extension
        {"/r.d/Raport.pdf", 35, "/r.d/Raport.rtf"},
        {"Raport.pdf", 9, "Raport.ttx"},
        {"/r/Raport.pdf", 36, "/r/Raport.xml"}, // known though not offered
        {"/r/Raport.pdf", 99, "/r/Raport.pdf"}, // unknown
    };
    for (const auto &c : cases)
        EXPECT_EQ(reports::expPathForFormat(QString::fromUtf8(c.path), c.format), QString::fromUtf8(c.result))
            << c.path;
}

TEST_F(ExportDialogTest, TheFormatFollowsANameThatAsksForAnother)
{
    // This goes by the last extension, while expPathForFormat cuts at the first dot. The chosen
    // format wins when it writes the extension itself, so ".txt" keeps 7 but turns 5 into 8. Dots
    // in folder names do not count, with either kind of slash.
    const struct {
        const char *path;
        int format;
        int result;
    } cases[] = {
        {"/r/zestawienie.pdf", 5, 31},
        {"/r/zestawienie.csv", 5, 5},
        {"/r/zestawienie.2026.PDF", 5, 31}, // the last extension, in any case
        {"/r/z.txt", 7, 7},                 // either text format keeps its own
        {"/r/z.txt", 5, 8},                 // else the first the box offers
        {"/r/z.xlsx", 31, 22},
        {"/r/z.html", 32, 32},
        {"/r/z.xml", 36, 36}, // not offered, but the chosen one's
        {"/r/z.xml", 5, 5},   // no format of the box writes it
        {"/r/z.dat", 5, 5},
        {"/r/z", 5, 5},
        {"/r.pdf/z", 5, 5},
        {"C:\\r.pdf\\z", 5, 5},
    };
    for (const auto &c : cases)
        EXPECT_EQ(reports::expFormatForPath(QString::fromUtf8(c.path), c.format), c.result)
            << c.path << " after " << c.format;
}

// After an export to CSV the box opens on CSV; a name typed with ".pdf" is written as a PDF, the
// name as typed, and the box says so before OK.
TEST_F(ExportDialogTest, ANameTypedWithAnotherFormatsExtensionIsWrittenInThatFormat)
{
    remember("Format", QStringLiteral("5"));
    const QString typed = out.filePath(QStringLiteral("zestawienie.2026.pdf"));
    exportWith([&](rapExport &window) {
        EXPECT_EQ(window.txtPlik->Text(), out.filePath(QStringLiteral("Raport.csv")));
        window.activateWindow();
        // Typed keys and the change of focus need an active window. A failed ASSERT here leaves
        // the lambda, not the test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QLineEdit *name = window.txtPlik->editor();
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, typed);
        // Leaving the field is what makes the format follow the typed name.
        QTest::keyClick(name, Qt::Key_Tab);
        EXPECT_EQ(window.cmbFormat->Text(), QStringLiteral("Acrobat Portable Document Format (PDF)"));
        // The change of format must not rewrite the name here. Cutting at the first dot and adding
        // the extension would turn zestawienie.2026.pdf into zestawienie.pdf.
        EXPECT_EQ(window.txtPlik->Text(), typed);
        EXPECT_TRUE(window.cmdParametry->isEnabled());
        window.cmdOK->click();
    });
    EXPECT_TRUE(readAll(typed).startsWith("%PDF"));
    EXPECT_EQ(remembered("Format"), QStringLiteral("31"));

    // A name set without typing is followed all the same when OK writes it.
    const QString given = out.filePath(QStringLiteral("lista.csv"));
    // The window opens on the PDF format stored by the first export, so it is the ".csv" of the
    // name that brings the format back to 5.
    exportWith([&](rapExport &window) {
        window.txtPlik->setText(given);
        window.cmdOK->click();
    });
    EXPECT_TRUE(QString::fromUtf8(readAll(given)).contains(QStringLiteral("\"1\",100.00,")));
    EXPECT_EQ(remembered("Format"), QStringLiteral("5"));
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(ExportDialogTest, OpeningTakesTheRememberedSettingsAndTheBaseName)
{
    // The proposed file name is kept in the database under a key that contains the user's id. Both
    // kinds of slash would split it into folders, so "A/B\C" is offered as "A-B-C".
    connection::BaseParSave(base(),
                            QStringLiteral("rap") + connection::currentUser().UserId + QStringLiteral("ExpPlik"),
                            QStringLiteral("A/B\\C"));
    remember("Format", QStringLiteral("8"));
    remember("Mail", QStringLiteral("1"));
    remember("Logo", QStringLiteral("1"));
    // A remembered folder takes precedence over FolderRaport, which SetUp points at the parent of
    // this one.
    remember("Folder", out.filePath(QStringLiteral("stare")));
    exportWith([&](rapExport &window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Zapisz, wyślij raport"));
        EXPECT_EQ(window.txtPlik->Text(), out.filePath(QStringLiteral("stare/A-B-C.txt")));
        EXPECT_EQ(window.subject(), QStringLiteral("A-B-C"));
        EXPECT_EQ(window.cmbFormat->Text(), QStringLiteral("MS-DOS Text (TXT)"));
        EXPECT_EQ(window.cmbFormat->ListCount(), 15);
        // The text format 8 has no options to set, so the button is off until a format such as CSV
        // is chosen.
        EXPECT_FALSE(window.cmdParametry->isEnabled());
        EXPECT_TRUE(window.cbMail->isChecked());
        EXPECT_TRUE(window.cbBezLogo->isChecked());
        EXPECT_TRUE(window.cmbAdresat->Value().isNull());
        window.cmbFormat->setValue(5);
        EXPECT_TRUE(window.cmdParametry->isEnabled());
        // Choosing a format in the box changes the extension at once and keeps folder and name.
        EXPECT_EQ(window.txtPlik->Text(), out.filePath(QStringLiteral("stare/A-B-C.csv")));
        // Cancel is pressed after the format was changed to 5, so the stored 8 shows that the
        // change is not written.
        window.cmdAnuluj->click();
    });
    EXPECT_EQ(remembered("Format"), QStringLiteral("8")); // nothing stored
}

TEST_F(ExportDialogTest, OkCreatesTheFolderWritesTheFileAndRemembersTheChoices)
{
    const QString path = out.filePath(QStringLiteral("nowy/dalej/zestawienie.csv"));
    // The answer is queued beforehand, because the question comes up while the click on OK is
    // still being handled.
    script.answer(ui::Answer::Yes);
    exportWith([&](rapExport &window) {
        EXPECT_EQ(window.txtPlik->Text(), out.filePath(QStringLiteral("Raport.pdf")));
        choose(window, 5, path);
        window.cmdOK->click();
    });
    // The whole list is compared, so this is the single question of the run. The file is new and
    // nothing is asked about overwriting.
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("Folder: ") + out.filePath(QStringLiteral("nowy/dalej")) +
                                          QStringLiteral(" nie istnieje. Utworzyć nowy folder?")});
    EXPECT_EQ(script.asked().at(0).defaultButton, ui::Answer::Yes);
    const QString text = QString::fromUtf8(readAll(path));
    // With the options window never opened, the built-in values apply: a comma between fields and
    // a point in the number.
    EXPECT_TRUE(text.contains(QStringLiteral("\"1\",100.00,"))) << text.toStdString();
    EXPECT_EQ(remembered("Format"), QStringLiteral("5"));
    EXPECT_EQ(remembered("Folder"), out.filePath(QStringLiteral("nowy/dalej")));
    // Boxes left unchecked are stored as "0", which differs from the empty text of a setting that
    // was never saved.
    EXPECT_EQ(remembered("Mail"), QStringLiteral("0"));
    EXPECT_EQ(remembered("Logo"), QStringLiteral("0"));
    EXPECT_EQ(reports::RepExportCurrent().CharFieldDelimiter, QStringLiteral(","));
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(ExportDialogTest, RefusalsKeepTheWindowTheOldFileAndTheRegistry)
{
    const QString existing = out.filePath(QStringLiteral("stary.pdf"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("stary");
    file.close();
    // A name that cannot be replaced by a file (a folder holds it).
    const QString taken = out.filePath(QStringLiteral("zajety.pdf"));
    // The folder makes the name count as existing, so the overwrite question is asked first and
    // the replacement fails after the Yes.
    ASSERT_TRUE(QDir().mkpath(taken));
    // Each case gives the answers to the questions in the order they come up. An empty message
    // means the user's own No ended the attempt and no text is compared.
    const struct {
        const char *name;
        QString path;
        std::vector<ui::Answer> answers;
        QString message;
    } cases[] = {
        {"no name", out.filePath(QString()) + QLatin1Char('/'), {}, QStringLiteral("Wprowadź nazwę pliku.")},
        {"folder refused", out.filePath(QStringLiteral("brak/r.pdf")), {ui::Answer::No}, QString()},
        {"file kept", existing, {ui::Answer::No}, QString()},
        {"cannot replace",
         taken,
         {ui::Answer::Yes},
         QStringLiteral("Brak dostępu do pliku: ") + taken +
             QStringLiteral(
                 ". Sprawdź czy plik nie jest otwarty przez inny program / użytkownika. Usuń przyczynę błędu "
                 "lub zmień nazwę pliku i spróbuj ponownie.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (ui::Answer answer : c.answers)
            script.answer(answer);
        // Counted before the run, so that a message left by an earlier case cannot satisfy the
        // check below.
        const std::size_t before = script.asked().size();
        exportWith([&](rapExport &window) {
            choose(window, 31, c.path);
            window.cmdOK->click();
            // After a refusal the window stays open for another try, so the driver has to close it
            // with Cancel.
            EXPECT_TRUE(window.isVisible());
            window.cmdAnuluj->click();
        });
        if (!c.message.isEmpty()) {
            ASSERT_GT(script.asked().size(), before);
            EXPECT_EQ(script.asked().back().text, c.message);
        }
        // The print dialog is closed so that the next case opens it afresh.
        reports::rapPrint::instance()->close();
    }
    EXPECT_EQ(readAll(existing), QByteArray("stary"));
    // The refused folder must not have been created along the way.
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("brak"))));
    EXPECT_EQ(remembered("Format"), QString());
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(ExportDialogTest, AConfirmedOverwriteThatProducesNothingKeepsTheOldFile)
{
    const QString existing = out.filePath(QStringLiteral("stary.pdf"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("stary");
    file.close();
    script.answer(ui::Answer::Yes);
    exportWith([&](rapExport &window) {
        choose(window, 31, existing);
        // The options window opens from within the export window, so its driver is registered
        // inside the outer one and before the click on the button. Pages 5 to 6 lie beyond the end
        // of this short report, which leaves nothing to export.
        drive<rapExppar>([](rapExppar &options) {
            options.obZakres->setChecked(true);
            options.txtOdStrony->setValue(5);
            options.txtDostrony->setValue(6);
            options.cmdOK->click();
        });
        window.cmdParametry->click();
        window.cmdOK->click();
        EXPECT_TRUE(window.isVisible()); // shown again
        window.cmdAnuluj->click();
    });
    EXPECT_EQ(script.texts().back(), QStringLiteral("Wybrany zakres stron nie obejmuje żadnej strony raportu."));
    // The Yes to overwriting does not touch the old file by itself. Its content is still there
    // after an export that gave no pages.
    EXPECT_EQ(readAll(existing), QByteArray("stary"));
    EXPECT_EQ(remembered("Format"), QString());
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(ExportDialogTest, TheOptionsWindowCountsUntilItIsCancelled)
{
    const QString path = out.filePath(QStringLiteral("r.csv"));
    // A standing answer, because the second export below writes to the same path and is asked
    // about the file left by the first.
    script.always(QStringLiteral("istnieje na dysku"), ui::Answer::Yes);
    exportWith([&](rapExport &window) {
        choose(window, 5, path);
        drive<rapExppar>([](rapExppar &options) {
            EXPECT_EQ(options.windowTitle(), QStringLiteral("Parametry"));
            // CSV shows one tab of the options window and hides the others.
            EXPECT_TRUE(options.tabParam->isTabVisible(1));
            EXPECT_FALSE(options.tabParam->isTabVisible(0) || options.tabParam->isTabVisible(2) ||
                         options.tabParam->isTabVisible(3));
            EXPECT_EQ(options.tabParam->currentIndex(), 1);
            options.txtSeparator->setText(QStringLiteral(";"));
            options.cbFormatLiczbe->setChecked(true);
            options.cmdOK->click();
        });
        window.cmdParametry->click();
        window.cmdOK->click();
    });
    // The ";" comes from the separator box. The checked number box writes 100,00 in place of the
    // plain 100.00.
    EXPECT_TRUE(QString::fromUtf8(readAll(path)).contains(QStringLiteral("\"1\";\"100,00\";2024-")));

    // The second export begins without the ";" of the first. Here OK in the options window is
    // followed by a second opening that ends with Cancel, and that Cancel drops the values
    // confirmed before as well.
    exportWith([&](rapExport &window) {
        choose(window, 5, path);
        drive<rapExppar>([](rapExppar &options) {
            options.txtSeparator->setText(QStringLiteral("|"));
            options.cmdOK->click();
        });
        window.cmdParametry->click();
        drive<rapExppar>([](rapExppar &options) {
            EXPECT_EQ(options.txtSeparator->text(), QStringLiteral("|")); // the values of the last opening
            options.cmdAnuluj->click();
        });
        window.cmdParametry->click();
        // Without options the export falls back to the built-in values, so the file below has ","
        // and 100.00 again, neither "|" nor ";".
        EXPECT_EQ(window.options(), nullptr);
        window.cmdOK->click();
    });
    EXPECT_TRUE(QString::fromUtf8(readAll(path)).contains(QStringLiteral("\"1\",100.00,")));
}

TEST_F(ExportDialogTest, CollectingTakesTheWindowOrTheBuiltInValues)
{
    // One record is passed through all the calls, so a field that a format does not set shows the
    // value left by the call before.
    reports::RepExportRec record;
    reports::ExpOptions window;
    window.allPages = false;
    window.fromPage = 3;
    window.toPage = 5;
    window.constantWidth = true;
    window.width = 0;
    // Without window values the whole report is taken, and the page numbers are set to 1 and 100.
    reports::ExpParametryZbierz(record, 31, std::nullopt, QStringLiteral("/r.pdf"));
    EXPECT_EQ(std::tuple(record.PDFExportAllPages, record.PDFFirstPageNumber, record.PDFLastPageNumber),
              std::tuple(true, 1, 100));
    reports::ExpParametryZbierz(record, 31, window, QStringLiteral("/r.pdf"));
    EXPECT_EQ(std::tuple(record.PDFExportAllPages, record.PDFFirstPageNumber, record.PDFLastPageNumber),
              std::tuple(false, 3, 5));
    reports::ExpParametryZbierz(record, 35, window, QStringLiteral("/r.rtf")); // the same boxes serve RTF
    EXPECT_EQ(std::tuple(record.RTFExportAllPages, record.RTFFirstPageNumber, record.RTFLastPageNumber),
              std::tuple(false, 3, 5));
    // 14 stands for a width from an earlier export. A window width of 0 leaves it in place, while
    // the call without window values further down puts the built-in 10 there.
    record.ExcelConstantColumnWidth = 14;
    reports::ExpParametryZbierz(record, 22, window, QStringLiteral("/r.xlsx")); // width 0 keeps the last one
    EXPECT_EQ(record.ExcelConstantColumnWidth, 14);
    EXPECT_TRUE(record.ExcelUseConstantColumnWidth);
    reports::ExpParametryZbierz(record, 22, std::nullopt, QStringLiteral("/r.xlsx"));
    EXPECT_EQ(
        std::tuple(record.ExcelConstantColumnWidth, record.ExcelUseConstantColumnWidth, record.ExcelUseTabularFormat),
        std::tuple(10, false, true));
    // Set by hand so that a call which wrote this flag could be told from one that leaves it
    // alone.
    record.DatesAsInReport = true;
    window.separator = QStringLiteral(";");
    reports::ExpParametryZbierz(record, 7, window, QStringLiteral("/r.txt")); // 7 leaves the two flags
    EXPECT_TRUE(record.DatesAsInReport);
    EXPECT_EQ(record.CharFieldDelimiter, QStringLiteral(";"));
    // The ";" is still the one set by the call for format 7; here just FormatType changes.
    reports::ExpParametryZbierz(record, 9, window, QStringLiteral("/r.ttx")); // 9: the format alone
    EXPECT_EQ(std::tuple(record.FormatType, record.CharFieldDelimiter), std::tuple(9, QStringLiteral(";")));
    // HTML takes its target from HTMLFileName, which receives the path given to the call.
    reports::ExpParametryZbierz(record, 24, std::nullopt, QStringLiteral("/r.html"));
    EXPECT_EQ(record.HTMLFileName, QStringLiteral("/r.html"));
}

TEST_F(ExportDialogTest, EachMailModeHandsOverItsRecipientSubjectBodyAndTheFile)
{
    // The rows depend on each other: the contractor needs the key of the group, and both contacts
    // need the key of the contractor. Neither the contractor nor Nowak has an address, so the
    // search has to go on to Kowalska.
    insert(QStringLiteral("swgko"), {{"Nazwa", QStringLiteral("Hurtownie")}});
    insert(QStringLiteral("swkon"), {{"Nazwa", QStringLiteral("Hurtownia Łódź")},
                                     {"Symbol", QStringLiteral("H1")},
                                     {"Indgko", value(QStringLiteral("SELECT Indgko FROM swgko"))}});
    const qint32 key = value(QStringLiteral("SELECT Indkon FROM swkon")).toInt();
    insert(QStringLiteral("swpko"), {{"Indkon", key}, {"Nazwisko", QStringLiteral("Nowak")}});
    insert(QStringLiteral("swpko"), {{"Indkon", key},
                                     {"Nazwisko", QStringLiteral("Kowalska")},
                                     {"Imie", QStringLiteral("Anna")},
                                     {"Email", QStringLiteral("anna@example.com")}});
    // The window destroys nothing here: the client stays installed for all cases, and the messages
    // pile up in sent.
    mail::setMailClient(std::make_unique<RecordingClient>(sent));
    const QString path = out.filePath(QStringLiteral("Raport.pdf"));
    script.always(QStringLiteral("istnieje na dysku"), ui::Answer::Yes);
    const struct {
        const char *mode;
        bool addressee;
        const char *recipient;
        const char *body;
    } cases[] = {
        {"1", true, "anna@example.com", ""},
        {"1", false, "", ""},
        {"0", true, "anna@example.com", ""},
        {"2", false, "", "Poczta z załącznikiem"},
        {"3", false, "adresat@example.com", "Poczta z załącznikiem"},
        {"3", true, "anna@example.com", "Poczta z załącznikiem"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.addressee ? " with" : " without"));
        shell::settings().PocztaTryb = QString::fromLatin1(c.mode);
        // As the catalogue names the contractor of a document or card; every run forgets it.
        reports::RepMailSet(QStringLiteral("swkon"), key);
        exportWith([&](rapExport &window) {
            // The contractor has no address: its first contact person with one gives it.
            EXPECT_EQ(window.cmbAdresat->Value().toString(), QStringLiteral("anna@example.com"));
            EXPECT_EQ(window.cmbAdresat->Text(), QStringLiteral("Kowalska Anna [anna@example.com]"));
            // A null value clears the addressee that the window had filled in.
            if (!c.addressee)
                window.cmbAdresat->setValue(QVariant());
            window.cbMail->setChecked(true);
            window.cmdOK->click();
        });
        ASSERT_FALSE(sent.empty());
        // The list grows from case to case, so the last message is the one to compare.
        const mail::Message message = sent.back();
        EXPECT_EQ(message.recipient, QString::fromLatin1(c.recipient));
        EXPECT_EQ(message.subject, QStringLiteral("Raport"));
        EXPECT_EQ(message.body, QString::fromUtf8(c.body));
        EXPECT_EQ(message.attachments, QStringList{path});
        // The checked mail box is remembered once the message has been handed over.
        EXPECT_EQ(remembered("Mail"), QStringLiteral("1"));
        reports::rapPrint::instance()->close();
    }
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(ExportDialogTest, OnlyAWrongContextLeavesTheAddresseeEmpty)
{
    // The wrong contexts are a table name in capitals, a key of 0, an empty name and a key without
    // a contractor. Each gives an empty address and not an error.
    const struct {
        const char *opcja;
        qint32 key;
    } cases[] = {{"SWKON", 1}, {"swkon", 0}, {"", 1}, {"swkon", 999}};
    for (const auto &c : cases)
        EXPECT_EQ(reports::expAddressee(base(), QString::fromLatin1(c.opcja), c.key), QString()) << c.opcja << c.key;
}

TEST_F(ExportDialogTest, AFailedSendStoresNothingExceptWhereTheFirstSenderAnswersItself)
{
    // In modes "0", "1" and "3" a failure keeps the window open and stores nothing. In mode "2"
    // the sender deals with the failure itself, so the export counts as done and the settings are
    // stored. An empty name in the last column means that a message box is expected in place of an
    // error report.
    const struct {
        const char *mode;
        bool noMailProgram;
        bool stored;
        const char *reported;
    } cases[] = {
        {"1", false, false, "Eksport:OK"},     {"0", true, false, "Eksport:OK"},
        {"3", true, false, "Eksport:OK"},      {"3", false, false, "SendOutlook2010Mail"},
        {"2", false, true, "SendOutlookMail"}, {"2", true, true, ""}, // its own box
    };
    script.always(QStringLiteral("istnieje na dysku"), ui::Answer::Yes);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.noMailProgram ? " no mail program" : " refused"));
        // Emptied for every case, because mode "2" stores "1" and a later case would find it.
        shell::RepReportKeySave(QStringLiteral("Eksport"), QStringLiteral("Mail"), QString());
        // Captured by value, since the client stays installed after this pass of the loop has
        // ended.
        const bool none = c.noMailProgram;
        mail::setMailClient(std::make_unique<RecordingClient>(sent, [none] {
            if (none)
                throw mail::NoMailProgram("none");
            throw mail::MailError("refused");
        }));
        shell::settings().PocztaTryb = QString::fromLatin1(c.mode);
        const std::size_t messages = script.asked().size();
        exportWith([&](rapExport &window) {
            window.cbMail->setChecked(true);
            window.cmdOK->click();
            // The window closes exactly in the cases that store the settings, so Cancel is needed
            // just for the others.
            EXPECT_EQ(window.isVisible(), !c.stored);
            if (window.isVisible())
                window.cmdAnuluj->click();
        });
        EXPECT_EQ(remembered("Mail"), c.stored ? QStringLiteral("1") : QString());
        // Tests the first character, which is the terminating zero for the empty name.
        if (*c.reported) {
            ASSERT_FALSE(errors.procedures().isEmpty());
            EXPECT_EQ(errors.procedures().back(), QString::fromLatin1(c.reported));
        } else {
            // The count taken before the run shows that the box belongs to this case.
            ASSERT_GT(script.asked().size(), messages);
            EXPECT_TRUE(script.asked().back().title.startsWith(QStringLiteral("Błąd nr ")));
            EXPECT_TRUE(script.asked().back().text.startsWith(QStringLiteral("Program nie może wysłać pocztę")));
        }
        reports::rapPrint::instance()->close();
    }
}

TEST_F(ExportDialogTest, SendersTakeTheListFormOfAttachmentsAndTheHtmlTest)
{
    // A text without ";" is one path. Once there is a ";", each path has to be closed by one, so
    // "/a.pdf;/b.pdf" loses its second file and "/a;b.pdf" gives "/a".
    const struct {
        const char *attachments;
        QStringList paths;
    } lists[] = {
        {"", {}},
        {"/a.pdf", {"/a.pdf"}},
        {"/a.pdf;/b.pdf;", {"/a.pdf", "/b.pdf"}},
        {"/a.pdf;/b.pdf", {"/a.pdf"}},
        {"/a;b.pdf", {"/a"}},
    };
    for (const auto &c : lists)
        EXPECT_EQ(reports::attachmentList(QString::fromLatin1(c.attachments)), c.paths) << c.attachments;
    // The test for HTML looks at the case of the tag: "<html>" counts and "<HTML>" is sent as
    // plain text.
    EXPECT_TRUE(reports::outlookMessage({}, {}, QStringLiteral("<html><b>a</b></html>"), {}).html);
    EXPECT_FALSE(reports::outlookMessage({}, {}, QStringLiteral("<HTML><b>a</b></HTML>"), {}).html);
    mail::Message html = reports::outlookMessage(
        QStringLiteral("T"), {}, QStringLiteral("<html><body><p>Dzień &amp; noc</p></body></html>"), {});
    // The desktop tool gets plain text: the tags are gone and "&amp;" has become "&".
    EXPECT_TRUE(mail::xdgEmailArguments(html).contains(QStringLiteral("Dzień & noc")));
}

// The real desktop tool, whose mail handler is a script that records the link it is given.
TEST_F(ExportDialogTest, TheDesktopsMailToolGetsTheLinkOfTheSecondSender)
{
    testing_support::MailDesktop desktop;
    shell::settings().PocztaTryb = QStringLiteral("3");
    exportWith([&](rapExport &window) {
        window.cbMail->setChecked(true);
        window.cmdOK->click();
    });
    desktop.restore();
    EXPECT_TRUE(errors.reports().empty());
    // The mail handler is a script run outside the test, so its record may appear after the click
    // on OK has returned.
    const QString link = desktop.waitForLink();
    // The link carries the resolved path, which differs from the one in out when the temporary
    // folder is reached through a symbolic link.
    const QByteArray path = QFileInfo(out.filePath(QStringLiteral("Raport.pdf"))).canonicalFilePath().toUtf8();
    // The text is encoded as UTF-8 bytes, so a space is %20 and "ł" is %C5%82. In the path "@",
    // "/" and the backslash stay as they are, while "_" and "~" are encoded although
    // toPercentEncoding would leave them by default.
    EXPECT_EQ(link, QStringLiteral(
                        "mailto:adresat@example.com?subject=Raport&body=Poczta%20z%20za%C5%82%C4%85cznikiem&attach=") +
                        QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(path), "@/\\", "_~")));
}

} // namespace
