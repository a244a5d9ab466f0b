// The e-mail notice of a saved purchase document: its texts from email.ini or built in, the short
// form of the mail-link mode, the attached files, and the whole way from the editor's save through
// the desktop's real mail tool to the mail program (a recording script).
#include "PurchasesFixture.h"

#include "purchases/EditorSave.h"
#include "purchases/Notice.h"
#include "reports/EmailTemplate.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrlQuery>

namespace {

using namespace purchases;

// Follows the notice of a saved document from its values to the mail program. The first two tests
// pass a set of NoticeValues to noticeMessage and compare the message, with email.ini written or
// removed beforehand and the attached files really created. The last one saves through the editor
// and reads back the link that the desktop's tool gave to a recording script. The settings,
// email.ini and the MAILER variable outlive a single case, so each test sets what it depends on
// before it acts.
class Notice : public PurchasesFixture {
protected:
    static void writeIni(const QString &text)
    {
        QFile file(reports::emailIniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    static NoticeValues values()
    {
        NoticeValues v;
        v.recipient = "ksiegowosc@firma.example";
        v.numer = "2/03/2024";
        v.data = "10.03.2024";
        v.kindName = "Faktura zakupu";
        v.numdok = "FV 1/2024";
        v.datawyst = "08.03.2024";
        // The characters &, ? and # have a meaning of their own inside a link; here they must come
        // through into the texts unchanged.
        v.dotyczy = "Paliwo & olej? #2";
        v.uwagi = "pilne";
        v.netto = "100,00";
        v.vat = "23,00";
        v.brutto = "123,00";
        v.forma = "przelew";
        v.termin = "22.03.2024";
        // The built-in texts and the short form take the supplier from this box, name and town
        // together, while @KontrahentNazwa in a template gives just the name from the supplier
        // below.
        v.supplierBox = "Hurtownia\nKraków";
        v.supplier = {1, "HUR", "Hurtownia", "Kraków", ""};
        return v;
    }
};

TEST_F(Notice, TextsComeFromEmailIniOrAreBuiltInAndModeOneSendsTheShortForm)
{
    const QString builtIn = "Nowy dokument Faktura zakupu\r\n\r\nDotyczy: Paliwo & olej? #2\r\n\r\nNadawca: \r\n"
                            "            Hurtownia\nKraków\r\nUwagi: pilne\r\n\r\n(wiadomość wysłana automatycznie "
                            "przez program Vendro\r\n - nie należy na nią odpowiadać)";
    const struct {
        const char *name;
        // The body decides whether the file counts. With a subject but no body both texts are the
        // built-in ones; with a body but no subject the subject stays empty.
        const char *ini; // null: no file
        // Modes 0, 2 and 3 use the template when there is one. Mode 1 sends its short form even
        // though email.ini holds both texts.
        const char *mode;
        QString subject;
        QString body;
    } cases[] = {
        {"no file", nullptr, "0", "Nowy dokument zakupu", builtIn},
        {"no body", "[Faktury]\nTemat=Faktura @DokumentNumer\n", "2", "Nowy dokument zakupu", builtIn},
        {"template",
         "[Faktury]\nTemat=Faktura @DokumentNumer od @KontrahentNazwa\nTresc=Kwota @DokumentBrutto, "
         "termin @PlatnoscTermin\n",
         "3", "Faktura FV 1/2024 od Hurtownia", "Kwota 123,00, termin 22.03.2024"},
        {"body without subject", "[Faktury]\nTresc=Lp. @RejestrNumer\n", "0", "", "Lp. 2/03/2024"},
        {"mail link", "[Faktury]\nTemat=Faktura\nTresc=Kwota\n", "1", ">> Faktura zakupu - Paliwo & olej? #2",
         "Dokument zakupu do odbioru, kontrahent: Hurtownia\nKraków"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Removed before each case, or the template of the case before would still be read in the
        // one that expects no file.
        QFile::remove(reports::emailIniPath());
        if (c.ini)
            writeIni(QString::fromUtf8(c.ini));
        const mail::Message message = noticeMessage(values(), c.mode);
        EXPECT_EQ(message.recipient, "ksiegowosc@firma.example");
        EXPECT_EQ(message.subject, c.subject);
        EXPECT_EQ(message.body, c.body);
    }
}

TEST_F(Notice, OnlyAttachmentsWhoseFilesExistAreSent)
{
    // Blanks and quotes in the folder's name, and in a file name below, check that paths reach the
    // message unaltered.
    QTemporaryDir folder(QDir::tempPath() + "/dokumenty z 'cudzysłowem' XXXXXX");
    ASSERT_TRUE(folder.isValid());
    shell::settings().FolderDokumenty = folder.path();
    const QString inFolder = folder.filePath("skan 1.pdf");
    const QString elsewhere = folder.filePath("umowa \"A\".pdf");
    for (const QString &path : {inFolder, elsewhere}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    NoticeValues v = values();
    // The first path is written with the <Dokumenty> mark and a backslash, and must come out as a
    // real path in the documents folder set above. The file brak.pdf is never created, so it drops
    // out, and the other two keep their order.
    v.attachments = {
        {0, "skan", "<Dokumenty>\\skan 1.pdf"}, {0, "brak", folder.filePath("brak.pdf")}, {0, "umowa", elsewhere}};
    EXPECT_EQ(noticeMessage(v, "0").attachments, (QStringList{inFolder, elsewhere}));
    EXPECT_EQ(noticeMessage(v, "1").attachments, (QStringList{inFolder, elsewhere}));
}

TEST_F(Notice, TheSaveHandsTheNoticeToTheMailProgramThroughTheDesktopsTool)
{
    QTemporaryDir tools;
    ASSERT_TRUE(tools.isValid());
    const QString recorded = tools.filePath("link.txt");
    const QString recorder = tools.filePath("record.sh");
    {
        // The block ends the life of the QFile and so writes out and closes the script before
        // anything tries to run it.
        QFile script(recorder);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script stores its first argument exactly as received, without adding a line end.
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + recorded.toUtf8() + "'\n");
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    const QByteArray oldMailer = qgetenv("MAILER");
    qputenv("MAILER", recorder.toUtf8());
    installSaver();
    // The department goes in before the register, whose Startkom takes its key; its address is
    // what enables the notice in a new document.
    base().execute("INSERT INTO swkom (Nazwa, Email) VALUES ('Księgowość', 'ksiegowosc@firma.example')");
    const qint32 reg = addRegister("VAT", {{"Startkom", value("SELECT Indkom FROM swkom")}});
    dokZADOK *editor = openNew(reg);
    editor->txtData->setValue(QDate(2024, 3, 10));
    editor->txtNumdok->setText("FV 1/2024");
    editor->txtDatawyst->setValue(QDate(2024, 3, 8));
    editor->txtDotyczy->setEditText("Paliwo & olej? #2");
    editor->cmbInddok->setValue("FZ");
    ASSERT_TRUE(editor->cbMail->isEnabled());
    editor->cbMail->setChecked(true);
    for (const char *mode : {"0", "1"}) {
        SCOPED_TRACE(mode);
        // With the old recording gone, a save that starts no mail program makes the opening below
        // fail instead of reading the link of the mode before.
        QFile::remove(recorded);
        shell::settings().PocztaTryb = mode;
        editor->txtNumdok->setText(QString("FV ") + mode); // the editor stays on a new document
        ASSERT_TRUE(editor->ZapiszDokument());
        QFile link(recorded);
        ASSERT_TRUE(link.open(QIODevice::ReadOnly));
        // The link is parsed while still encoded and each part decoded afterwards; decoding it
        // first would let the & and # of the subject cut the query short.
        const QUrl url = QUrl::fromEncoded(link.readAll().trimmed());
        EXPECT_EQ(url.scheme(), "mailto");
        const QUrlQuery query(url);
        EXPECT_EQ(url.path(QUrl::FullyDecoded), "ksiegowosc@firma.example"); // the link's addressee
        EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded),
                  QString(mode) == "1" ? ">> Faktura zakupu - Paliwo & olej? #2" : "Nowy dokument zakupu");
        EXPECT_TRUE(query.hasQueryItem("body"));
    }
    EXPECT_TRUE(editor->isVisible());
    // A null value means that the variable was not set at all, which differs from being set to an
    // empty text, so it is removed again rather than emptied.
    if (oldMailer.isNull())
        qunsetenv("MAILER");
    else
        qputenv("MAILER", oldMailer);
}

} // namespace
