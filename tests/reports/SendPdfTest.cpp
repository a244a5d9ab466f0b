// "Wyślij": the PDF written into the work folder with the report's texts, and handed to the mail
// program by each mail mode, for real through the desktop's mail tool; its failures reported with
// the PDF kept.
#include "MailDesktop.h"
#include "PrintFixture.h"

#include "platform/mail/Mail.h"
#include "reports/PdfMail.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// The two failures are kept apart because the program treats them differently: a refusal is
// reported as an error, while a missing mail program leads to a message for the user.
enum class Failure { None, Refused, NoProgram };

// Records the messages instead of sending them; fails when told to.
class RecordingClient : public mail::MailClient {
public:
    // Takes the list by reference, because the client itself is handed over to the mail module and
    // the test still has to read what was sent.
    explicit RecordingClient(std::vector<mail::Message> &sent, Failure failure = Failure::None)
        : m_sent(sent), m_failure(failure)
    {
    }
    void send(const mail::Message &message) override
    {
        // The failures are thrown before the message is recorded, so a failed send leaves the list
        // as it was.
        if (m_failure == Failure::Refused)
            throw mail::MailError("the mail program refused the message");
        if (m_failure == Failure::NoProgram)
            throw mail::NoMailProgram("no mail program is set up on this desktop");
        m_sent.push_back(message);
    }

private:
    std::vector<mail::Message> &m_sent;
    Failure m_failure;
};

class SendPdfTest : public PrintFixture {
protected:
    void SetUp() override
    {
        PrintFixture::SetUp();
        // Every PDF of these tests lands in this temporary folder, which is removed together with
        // the fixture.
        shell::settings().FolderRoboczy = work.path();
        addDocuments(3);
    }
    void TearDown() override
    {
        // The recording client refers to the member sent, so it is taken out of the mail module
        // here, before that member is destroyed.
        mail::setMailClient(nullptr);
        PrintFixture::TearDown();
    }
    reports::rapPrint &openReports()
    {
        return open(QString(), QStringLiteral("SPDOK"), QStringLiteral("Raport - Sprzedaż wg dokumentów"));
    }

    QTemporaryDir work;
    std::vector<mail::Message> sent;
};

TEST_F(SendPdfTest, EachMailModeGetsTheReportsPdfFromTheWorkFolder)
{
    addDocument(QStringLiteral("9"), 3);
    // Each case pairs a mail mode with a dialog and with what the message must then hold. The file
    // name depends on the dialog: Dokument.pdf for a document and Raport.pdf for a report. The
    // body and the recipient depend on the mode.
    const struct {
        const char *mode;
        bool documents;
        const char *file;
        const char *body;
        const char *recipient;
    } cases[] = {
        {"0", true, "Dokument.pdf", "", ""},
        {"1", false, "Raport.pdf", "", ""},
        {"2", true, "Dokument.pdf", "Poczta z załącznikiem", ""},
        // The second sender puts its placeholder in place of a recipient without "@".
        {"3", false, "Raport.pdf", "Poczta z załącznikiem", "adresat@example.com"},
    };
    // One client serves all four cases and the list keeps growing, which is why each pass looks at
    // the last message and the count is checked at the end.
    mail::setMailClient(std::make_unique<RecordingClient>(sent));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        shell::settings().PocztaTryb = QString::fromLatin1(c.mode);
        reports::rapPrint &dialog = c.documents ? openDocuments(QStringLiteral("9")) : openReports();
        dialog.cmdWyslij->click();
        const QString path = work.filePath(QString::fromLatin1(c.file));
        // Stops the test if nothing was sent, since back() on an empty vector is undefined.
        ASSERT_FALSE(sent.empty());
        // A reference into the vector, good only until the next message is recorded, which happens
        // in the next pass at the earliest.
        const mail::Message &message = sent.back();
        EXPECT_EQ(message.subject, QString::fromLatin1(c.file));
        EXPECT_EQ(message.recipient, QString::fromLatin1(c.recipient));
        EXPECT_EQ(message.body, QString::fromUtf8(c.body));
        EXPECT_EQ(message.attachments, QStringList{path});
        // Two modes write to the same file name, so the text is read on each pass, while the file
        // still belongs to the case being checked.
        EXPECT_TRUE(testing_support::pdfText(path).contains(
            c.documents ? QStringLiteral("Nr 9") : QStringLiteral("Zestawienie sprzedaży – zażółć gęślą jaźń")));
        // The options of the last export remain in shared state after the click, where the format
        // and the page range can be checked.
        EXPECT_EQ(reports::RepExportCurrent().FormatType, reporting::kFormatPdf);
        EXPECT_TRUE(reports::RepExportCurrent().PDFExportAllPages);
        dialog.close();
    }
    EXPECT_EQ(sent.size(), 4u);
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(SendPdfTest, TheDesktopsMailToolGetsAnEncodedLink)
{
    // No recording client is set in this test, so the message takes the real way to the desktop's
    // mail tool.
    testing_support::MailDesktop desktop({{"LC_ALL", QStringLiteral("C")}});
    shell::settings().PocztaTryb = QStringLiteral("2");
    reports::rapPrint &dialog = openReports();
    dialog.cmdWyslij->click();
    // The desktop is put back right after the click, before any check. The link can still be
    // fetched from the object afterwards.
    desktop.restore();

    EXPECT_TRUE(errors.reports().empty());
    const QString link = desktop.waitForLink();
    // The tool leaves letters, digits and "@.-\\/" as they are and encodes every other byte.
    const QByteArray path = QFileInfo(work.filePath(QStringLiteral("Raport.pdf"))).canonicalFilePath().toUtf8();
    EXPECT_EQ(link, QStringLiteral("mailto:?subject=Raport.pdf&body=Poczta%20z%20za%C5%82%C4%85cznikiem&attach=") +
                        QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(path), "@/\\", "_~")));
}

TEST_F(SendPdfTest, AFolderThatCannotBeWrittenOrAFailingMailProgramIsReported)
{
    mail::setMailClient(std::make_unique<RecordingClient>(sent, Failure::Refused));
    reports::rapPrint &dialog = openReports();
    // The PDF is written before the mail program is called, so a refusal comes too late to affect
    // the file.
    dialog.cmdWyslij->click();
    EXPECT_EQ(errors.procedures(), QStringList{QStringLiteral("WyslijPDF")});
    EXPECT_TRUE(QFileInfo::exists(work.filePath(QStringLiteral("Raport.pdf")))); // kept

    // This folder is never created, so the second click fails at writing the file. The refusing
    // client is still in place, and the error number is what shows that the file, not the mail,
    // was the cause.
    shell::settings().FolderRoboczy = work.filePath(QStringLiteral("brak"));
    dialog.cmdWyslij->click();
    // The same dialog is used again and the recorder keeps its entries, so the first failure is
    // still in the list.
    EXPECT_EQ(errors.procedures(), (QStringList{QStringLiteral("WyslijPDF"), QStringLiteral("WyslijPDF")}));
    EXPECT_EQ(errors.reports().back().error.number, shell::progerr::FileAccess);
    EXPECT_TRUE(sent.empty());
}

// No mail program set up is no fault of the program: the user is told so in Polish, with where the
// PDF was written, and no error is reported.
TEST_F(SendPdfTest, WithoutAMailProgramTheUserIsToldWhereThePdfWas)
{
    mail::setMailClient(std::make_unique<RecordingClient>(sent, Failure::NoProgram));
    const QString path = work.filePath(QStringLiteral("Raport.pdf"));
    for (const char *mode : {"0", "1", "3"}) {
        SCOPED_TRACE(mode);
        shell::settings().PocztaTryb = QString::fromLatin1(mode);
        // A new script for each mode, so that texts() holds just the message of this pass.
        ui::Script told;
        reports::rapPrint &dialog = openReports();
        dialog.cmdWyslij->click();
        EXPECT_EQ(told.texts(),
                  QStringList{"Na tym komputerze nie ustawiono programu pocztowego, więc nie można przygotować "
                              "wiadomości z plikiem PDF. Plik PDF został zapisany: " +
                              QDir::toNativeSeparators(path) +
                              ". Ustaw program pocztowy w systemie albo dołącz ten plik do wiadomości samodzielnie."});
        // Reads the file at the path named in the message, to show that the user is sent to a PDF
        // that really exists.
        EXPECT_TRUE(testing_support::pdfText(path).contains(QStringLiteral("Zestawienie sprzedaży")));
        dialog.close();
    }
    EXPECT_TRUE(errors.reports().empty());
}

} // namespace
