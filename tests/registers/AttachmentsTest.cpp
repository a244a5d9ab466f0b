#include "registers/Attachments.h"

#include "support/TestDatabase.h"
#include "connection/Connection.h"
#include "platform/os/Desktop.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Script.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace registers;

// A desktop that notes what it was handed and answers the type question as the test says.
class NotingDesktop : public os::Desktop {
public:
    os::Opener answer = os::Opener::Registered;
    QStringList opened;

    os::Opener opener(const QString &) override { return answer; }
    bool openFile(const QString &path) override
    {
        opened << path;
        return true;
    }
};

class AttachmentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        reg::setStoreFolder(dir.filePath("registry"));
        shell::settings() = shell::Settings{};
        documents = dir.filePath("Dokumenty");
        outside = dir.filePath("Skany.2024");
        QDir().mkpath(documents);
        QDir().mkpath(outside);
        shell::settings().FolderDokumenty = documents;
        ASSERT_TRUE(connection::BaseConnect(database.path(), {}, false, false));
        setUpAttachmentList(list);
    }
    void TearDown() override
    {
        connection::BaseDisconnect();
        os::setDesktop(nullptr);
        reg::setStoreFolder(QString());
        shell::settings() = shell::Settings{};
    }

    static QString write(const QString &folder, const QString &name, const QByteArray &content = "treść")
    {
        const QString path = QDir(folder).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The list as (name, path) pairs.
    static QList<QStringList> shown(const QTreeWidget &view)
    {
        QList<QStringList> items;
        for (const Attachment &a : attachmentsOf(view))
            items.append({a.name, a.path});
        return items;
    }

    NotingDesktop &fakeDesktop()
    {
        auto fake = std::make_unique<NotingDesktop>();
        NotingDesktop &ref = *fake;
        os::setDesktop(std::move(fake));
        return ref;
    }

    testing_support::TestDatabase database;
    QTemporaryDir dir;
    QString documents;
    QString outside;
    QTreeWidget list;
};

// ---- Names and paths ---------------------------------------------------------------------------

TEST_F(AttachmentsTest, DisplayNameIsTheFileNameBeforeItsFirstDot)
{
    const struct {
        const char *stored;
        const char *name;
    } cases[] = {
        {"<Dokumenty>\\umowa_s1.jpg", "umowa_s1"},
        {"<Dokumenty>\\umowa.2024.pdf", "umowa"},
        {"C:\\Scans.2024\\invoice.pdf", "invoice"},
        {"/home/anna/Skany.2024/faktura.pdf", "faktura"},
        {"<Dokumenty>\\bez_rozszerzenia", "bez_rozszerzenia"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(attachmentName(QString::fromUtf8(c.stored)), QString::fromUtf8(c.name)) << c.stored;
}

// "<Dokumenty>" is the folder as set when the file is reached, in the Windows form or native.
TEST_F(AttachmentsTest, DocumentsMarkerFollowsTheSettingWhenTheFileIsReached)
{
    const struct {
        const char *setting;
        const char *stored;
        const char *file;
    } cases[] = {
        {"/srv/Dokumenty", "<Dokumenty>\\umowa.jpg", "/srv/Dokumenty/umowa.jpg"},
        {"/mnt/nowy", "<Dokumenty>\\umowa.jpg", "/mnt/nowy/umowa.jpg"},
        {"D:\\Firma\\Dok", "<Dokumenty>\\umowa.jpg", "D:/Firma/Dok/umowa.jpg"},
        {"/srv/Dokumenty", "/home/anna/faktura.pdf", "/home/anna/faktura.pdf"},
    };
    for (const auto &c : cases) {
        shell::settings().FolderDokumenty = QString::fromUtf8(c.setting);
        EXPECT_EQ(attachmentFile(QString::fromUtf8(c.stored)), QString::fromUtf8(c.file)) << c.setting;
    }
}

// ---- Adding a file by the documents-folder rule --------------------------------------------------

TEST_F(AttachmentsTest, FilesNeedingNoQuestion)
{
    ui::Script script;
    const QString inside = write(documents, "umowa_s1.jpg");
    EXPECT_TRUE(ZrodloPlikDodaj(inside, list));

    shell::settings().FolderDokumenty.clear();
    const QString elsewhere = write(outside, "faktura.pdf");
    EXPECT_TRUE(ZrodloPlikDodaj(elsewhere, list));

    EXPECT_FALSE(ZrodloPlikDodaj(QString(), list));
    EXPECT_TRUE(script.asked().empty());
    EXPECT_EQ(shown(list), (QList<QStringList>{{"umowa_s1", "<Dokumenty>\\umowa_s1.jpg"}, {"faktura", elsewhere}}));
    EXPECT_EQ(attachmentsOf(list).at(0).serial, 0);
}

TEST_F(AttachmentsTest, FileOutsideTheDocumentsFolderIsCopiedOrLinkedAsTheUserSays)
{
    const QString source = write(outside, "umowa.pdf", "oryginał");
    ui::Script script;
    script.answer(ui::Answer::No).answer(ui::Answer::Yes);

    EXPECT_TRUE(ZrodloPlikDodaj(source, list)); // No: linked where it is
    EXPECT_TRUE(ZrodloPlikDodaj(source, list)); // Yes: copied

    ASSERT_EQ(script.asked().size(), 2u);
    const ui::Request &question = script.asked()[0];
    EXPECT_EQ(question.text, "Załączony plik nie znajduje się w folderze dokumentów programu: " + documents +
                                 ". Chcesz przekopiować plik do wspólnego folderu i ustawić ścieżkę na "
                                 "przekopiowany plik?");
    EXPECT_EQ(question.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(question.icon, ui::Icon::Question);
    EXPECT_EQ(question.defaultButton, ui::Answer::Yes);
    EXPECT_EQ(shown(list), (QList<QStringList>{{"umowa", source}, {"umowa", "<Dokumenty>\\umowa.pdf"}}));
    EXPECT_EQ(read(QDir(documents).filePath("umowa.pdf")), "oryginał");
}

// A file of the same name in the shared folder may be another document's attachment: the copy
// takes a free name and leaves it as it is.
TEST_F(AttachmentsTest, CopyNeverReplacesAFileInTheDocumentsFolder)
{
    const QString existing = write(documents, "umowa.pdf", "cudza umowa");
    write(documents, "umowa_1.pdf", "druga cudza");
    const QString source = write(outside, "umowa.pdf", "nowa umowa");
    ui::Script script;
    script.always("Chcesz przekopiować", ui::Answer::Yes);

    EXPECT_TRUE(ZrodloPlikDodaj(source, list));

    EXPECT_EQ(shown(list), (QList<QStringList>{{"umowa_2", "<Dokumenty>\\umowa_2.pdf"}}));
    EXPECT_EQ(read(existing), "cudza umowa");
    EXPECT_EQ(read(QDir(documents).filePath("umowa_1.pdf")), "druga cudza");
    EXPECT_EQ(read(QDir(documents).filePath("umowa_2.pdf")), "nowa umowa");
}

TEST_F(AttachmentsTest, FailedCopyAddsNothingAndSaysWhy)
{
    const QString source = write(outside, "umowa.pdf");
    shell::settings().FolderDokumenty = dir.filePath("brak");
    ui::Script script;
    script.answer(ui::Answer::Yes);

    EXPECT_FALSE(ZrodloPlikDodaj(source, list));

    EXPECT_EQ(list.topLevelItemCount(), 0);
    ASSERT_EQ(script.asked().size(), 2u);
    const ui::Request &message = script.asked()[1];
    EXPECT_EQ(message.text, "Błąd kopiowania pliku: " + source);
    EXPECT_EQ(message.icon, ui::Icon::Exclamation);
    EXPECT_FALSE(message.title.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("brak/umowa.pdf")));
}

// ---- Choosing a file -----------------------------------------------------------------------------

TEST_F(AttachmentsTest, ChoosingAddsOrRelinksAndCancelChangesNothing)
{
    const QString first = write(documents, "umowa.pdf");
    const QString second = write(documents, "aneks.2024.pdf");
    ui::Script script;
    script.path(first).cancel().path(second);

    EXPECT_TRUE(ZrodloWskaz(true, list));
    list.setCurrentItem(list.topLevelItem(0));
    EXPECT_FALSE(ZrodloWskaz(false, list)); // cancelled
    EXPECT_TRUE(ZrodloWskaz(false, list));  // another file, the name stays

    EXPECT_EQ(shown(list), (QList<QStringList>{{"umowa", "<Dokumenty>\\aneks.2024.pdf"}}));
    const ui::Request &chooser = script.asked().at(0);
    EXPECT_EQ(chooser.kind, ui::Kind::OpenFile);
    EXPECT_EQ(chooser.file.title, "Dołącz wskazanie do dokumentu ");
    EXPECT_EQ(chooser.file.folder, documents);
    EXPECT_EQ(chooser.file.filter, "Wszystkie pliki (*.*)|*.*");
    EXPECT_TRUE(chooser.file.mustExist);
}

TEST_F(AttachmentsTest, RelinkingWithoutASelectedItemAsksNothing)
{
    ui::Script script;
    EXPECT_FALSE(ZrodloWskaz(false, list));
    EXPECT_TRUE(script.asked().empty());
}

// ---- Storing and reading back ------------------------------------------------------------------

TEST_F(AttachmentsTest, ListSurvivesSaveAndReload)
{
    const QString number = QStringLiteral("12/2024'A");
    ZrodloListaDodaj(list, 0, "umowa", "<Dokumenty>\\umowa.pdf");
    ZrodloListaDodaj(list, 0, "aneks", "/home/anna/aneks.pdf");
    db::Database &base = connection::BaseCurrent();
    // Another document's attachment, which the save must leave alone.
    storeAttachments(base, {"ZADOK", 3, number, 0}, "Zakupy", {{0, "obca", "<Dokumenty>\\obca.pdf"}});

    ASSERT_TRUE(ZrodloZapisz(list, "FADOK", 3, number, 0, "Sprzedaż"));
    QTreeWidget reloaded;
    ZrodloOdczyt(reloaded, "FADOK", 3, number, 0);

    EXPECT_EQ(shown(reloaded),
              (QList<QStringList>{{"aneks", "/home/anna/aneks.pdf"}, {"umowa", "<Dokumenty>\\umowa.pdf"}}));
    const QList<Attachment> first = attachmentsOf(reloaded);
    EXPECT_GT(first[0].serial, 0);
    db::Recordset rows =
        base.openRecordset("SELECT Kartoteka, pozycja FROM dblnk WHERE Tablica = 'FADOK'", db::RecordsetType::Snapshot);
    EXPECT_EQ(rows.value(0).toString(), "Sprzedaż");
    EXPECT_EQ(rows.value(1).toInt(), 0);
    rows.close();

    // Saving again gives the same rows under new serials.
    ASSERT_TRUE(ZrodloZapisz(reloaded, "FADOK", 3, number, 0, "Sprzedaż"));
    const QList<Attachment> second = readAttachments(base, {"FADOK", 3, number, 0});
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second[0].name, "aneks");
    EXPECT_NE(second[0].serial, first[0].serial);
    EXPECT_NE(second[0].serial, first[1].serial);

    // An emptied list removes them all.
    ASSERT_TRUE(ZrodloZapisz(QTreeWidget(), "FADOK", 3, number, 0, "Sprzedaż"));
    EXPECT_TRUE(readAttachments(base, {"FADOK", 3, number, 0}).isEmpty());
    EXPECT_EQ(readAttachments(base, {"ZADOK", 3, number, 0}).size(), 1);
}

// The deletion and the new rows are one unit: a row the database refuses leaves the document's
// stored attachments as they were.
TEST_F(AttachmentsTest, RefusedRowKeepsTheStoredAttachments)
{
    db::Database &base = connection::BaseCurrent();
    const DocumentRef document{"FADOK", 1, "7/2024", 0};
    storeAttachments(base, document, "Sprzedaż", {{0, "umowa", "<Dokumenty>\\umowa.pdf"}});
    db::FieldDef plik = *base.tableDef("dblnk").field("plik");
    plik.allowZeroLength = false;
    base.alterField("dblnk", plik);

    ZrodloListaDodaj(list, 0, "nowa", "<Dokumenty>\\nowa.pdf");
    ZrodloListaDodaj(list, 0, "pusta", "");
    shell::ErrorRecorder errors;
    EXPECT_FALSE(ZrodloZapisz(list, "FADOK", 1, "7/2024", 0, "Sprzedaż"));

    EXPECT_EQ(errors.procedures(), QStringList{"ZrodloZapisz"});
    const QList<Attachment> kept = readAttachments(base, document);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].name, "umowa");
}

TEST_F(AttachmentsTest, LongNamesAreCutToTheirColumns)
{
    db::Database &base = connection::BaseCurrent();
    const QString longName(300, QLatin1Char('n'));
    storeAttachments(base, {"ZADOK", 2, "1", 0}, QString(80, QLatin1Char('r')), {{0, longName, "/x/y.pdf"}});
    EXPECT_EQ(readAttachments(base, {"ZADOK", 2, "1", 0}).at(0).name, longName.left(255));
}

TEST_F(AttachmentsTest, ReadingWithoutADatabaseIsReportedWithTheKind)
{
    connection::BaseDisconnect();
    ZrodloListaDodaj(list, 0, "stara", "x");
    shell::ErrorRecorder errors;
    ZrodloOdczyt(list, "ZADOK", 1, "1", 0);
    EXPECT_EQ(errors.procedures(), QStringList{"ZrodloOdczyt:ZADOK"});
}

// ---- Opening -----------------------------------------------------------------------------------

TEST_F(AttachmentsTest, OpeningHandsOnlyAnExistingFileToTheDesktop)
{
    const QString moved = dir.filePath("Przeniesione");
    QDir().mkpath(moved);
    const QString file = write(moved, "umowa.pdf");
    QDir().mkpath(QDir(moved).filePath("folder.pdf"));
    const QString access = QStringLiteral(" - sprawdź czy plik istnieje w podanej lokalizacji i czy masz wymagane "
                                          "uprawnienia dostępu.");
    const QString association =
        QStringLiteral("System nie znalazł aplikacji skojarzonej z tym rodzajem pliku. Zainstaluj program "
                       "otwierający pliki tego rodzaju i spróbuj ponownie.");
    const struct {
        const char *what;
        QString stored;
        os::Opener opener;
        QString message; // empty: the file is opened
    } cases[] = {
        {"moved folder", "<Dokumenty>\\umowa.pdf", os::Opener::Registered, {}},
        {"missing file", "<Dokumenty>\\brak.pdf", os::Opener::Registered,
         "Brak dostępu do pliku: " + QDir(moved).filePath("brak.pdf") + access},
        {"a folder", "<Dokumenty>\\folder.pdf", os::Opener::Registered,
         "Brak dostępu do pliku: " + QDir(moved).filePath("folder.pdf") + access},
        {"no application", "<Dokumenty>\\umowa.pdf", os::Opener::Unregistered, association},
        {"no opener", "<Dokumenty>\\umowa.pdf", os::Opener::Unavailable, association},
    };
    shell::settings().FolderDokumenty = moved; // the setting changed after the rows were written
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        NotingDesktop &desktop = fakeDesktop();
        desktop.answer = c.opener;
        list.clear();
        ZrodloListaDodaj(list, 5, "x", c.stored);
        list.setCurrentItem(list.topLevelItem(0));
        ui::Script script;
        ZrodloOtworz(list);
        if (c.message.isEmpty()) {
            EXPECT_EQ(desktop.opened, QStringList{file});
            EXPECT_TRUE(script.asked().empty());
        } else {
            EXPECT_TRUE(desktop.opened.isEmpty());
            ASSERT_EQ(script.asked().size(), 1u);
            EXPECT_EQ(script.asked()[0].text, c.message);
            EXPECT_EQ(script.asked()[0].icon, ui::Icon::Information);
        }
    }
}

TEST_F(AttachmentsTest, NothingADesktopWouldRunAndNothingButARegularFileIsHandedOver)
{
    const QByteArray zip("PK\x03\x04\x14\0\0\0", 8);
    // A Windows program: its header at 0x3C points at the "PE" header behind it.
    const QByteArray pe = QByteArray("MZ\x90\0\x03", 5) + QByteArray(0x3C - 5, '\0') + QByteArray("\x40\0\0\0", 4) +
                          QByteArray("PE\0\0\x4c\x01", 6);
    const struct {
        const char *name;
        QByteArray content;
        bool opened;
    } files[] = {
        {"umowa.pdf", "%PDF-1.4 umowa", true},
        {"skan.jpg", "\xff\xd8\xff\xe0 obraz", true},
        {"tabela.xlsx", zip + "[Content_Types].xml xl/workbook.xml", true},
        {"opis.txt", "zwykły tekst", true},
        // a text that begins as a Windows program does, and a document the type database derives
        // from a script
        {"bilety.txt", "MZK Warszawa - rozliczenie biletów\n" + QByteArray(80, '-'), true},
        {"dane.json", "{\"faktura\": \"FV 1/2024\"}", true},
        // by name, whatever they hold
        {"faktura.jar", "treść", false},
        {"start.desktop", "treść", false},
        {"Setup.MSI", "treść", false},
        {"a.bat", "treść", false},
        {"a.cmd", "treść", false},
        {"a.vbs", "treść", false},
        {"a.ps1", "treść", false},
        {"a.py", "treść", false},
        {"a.pl", "treść", false},
        {"a.sh", "treść", false},
        {"a.run", "treść", false},
        {"a.bin", "treść", false},
        {"a.exe", "treść", false},
        {"a.AppImage", "treść", false},
        {"a.jnlp", "treść", false},
        {"a.lnk", "treść", false},
        {"a.scr", "treść", false},
        {"a.deb", "treść", false},
        // by content, named as documents
        {"elf.pdf",
         "\x7f"
         "ELF\x02\x01\x01",
         false},
        {"pe.pdf", pe, false},
        {"skrypt.txt", "#!/bin/sh\nrm -rf ~\n", false},
        {"archiwum.zip", zip + "META-INF/MANIFEST.MF Main-Class: x", false},
        {"klasa.dat", "\xca\xfe\xba\xbe\0\0\0\x34", false},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        const QString file = write(dir.path(), f.name, f.content);
        NotingDesktop &desktop = fakeDesktop();
        ui::Script script;
        openAttachment(nullptr, file);
        EXPECT_EQ(desktop.opened, f.opened ? QStringList{file} : QStringList{});
        EXPECT_EQ(script.texts(), f.opened ? QStringList{}
                                           : QStringList{"Plik: " + file +
                                                         " jest programem lub skryptem. Ze względów bezpieczeństwa "
                                                         "program nie uruchamia programów dołączonych do dokumentów."});
    }

    // Not a regular file: refused before anything is asked of the desktop.
    const QString pipe = dir.filePath("kolejka.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString &file : {pipe, QStringLiteral("/proc/self/mem"), QStringLiteral("/proc/self/environ"),
                                QStringLiteral("/dev/null"), QStringLiteral("/sys/kernel/notes")}) {
        SCOPED_TRACE(file.toStdString());
        NotingDesktop &desktop = fakeDesktop();
        ui::Script script;
        openAttachment(nullptr, file);
        EXPECT_TRUE(desktop.opened.isEmpty());
        ASSERT_EQ(script.asked().size(), 1u);
        EXPECT_TRUE(script.asked()[0].text.startsWith("Brak dostępu do pliku: "))
            << script.asked()[0].text.toStdString();
    }
}

TEST_F(AttachmentsTest, OpeningAnEmptyListOrPathDoesNothing)
{
    NotingDesktop &desktop = fakeDesktop();
    ui::Script script;
    ZrodloOtworz(list);
    ZrodloListaDodaj(list, 0, "bez pliku", "");
    list.setCurrentItem(list.topLevelItem(0));
    ZrodloOtworz(list);
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_TRUE(script.asked().empty());
}

} // namespace
