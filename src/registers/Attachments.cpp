/*
 * Moves a document's file links between the table dblnk and a two-column tree list, and opens the
 * linked files. Loading runs from ZrodloOdczyt through readAttachments into list items; saving
 * runs from attachmentsOf into storeAttachments. In between, the list is the working copy: adding
 * or relinking touches its items, and the table changes only at ZrodloZapisz. New paths pass
 * through storedPathFor, which picks a full path or a marker path, and attachmentFile resolves the
 * marker again on opening. openAttachment checks the result with regularFile and launchesProgram
 * before handing it to the desktop.
 */
#include "registers/Attachments.h"

#include "connection/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/os/Desktop.h"
#include "platform/os/FileCopy.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTreeWidget>

#include <algorithm>

#include <sys/stat.h>
#include <sys/statfs.h>

namespace registers {

namespace {

// Item data role, on column 0, under which the row's serial travels with its list item.
constexpr int SerialRole = Qt::UserRole;

// Shared by the SELECT and the DELETE, so that storing replaces exactly the rows that reading
// would return. The leading space lets it follow directly after "DELETE" or a column list.
const QString &documentCondition()
{
    static const QString condition =
        QStringLiteral(" FROM dblnk WHERE Tablica = ? AND Rejestr = ? AND numer = ? AND pozycja = ?");
    return condition;
}

QVariantList documentParameters(const DocumentRef &document)
{
    // The order must match the four placeholders in documentCondition: Tablica, Rejestr, numer,
    // pozycja.
    return {document.kind, document.registerKey, document.number, document.position};
}

// The text cut to what the column holds.
QString fitted(const db::TableDef &table, const QString &field, const QString &text)
{
    const db::FieldDef *definition = table.field(field);
    // An unknown field or a size of 0 leaves the text whole. With a size of 50, a text of 60
    // characters keeps its first 50.
    return definition && definition->size > 0 ? text.left(definition->size) : text;
}

QString markerText()
{
    return QString::fromLatin1(DocumentsMarker);
}

// The documents folder as a native folder; empty when none is set.
QString documentsFolder()
{
    const QString &setting = shell::settings().FolderDokumenty;
    // cleanPath drops a trailing slash, which storedPathFor relies on when it compares this folder
    // with a file's folder as plain text.
    return setting.isEmpty() ? QString() : QDir::cleanPath(shell::nativeFolder(setting));
}

QString inDocuments(const QString &fileName)
{
    // The separator is a backslash on any platform, because this is the stored form;
    // attachmentFile makes it native when the file is needed.
    return markerText() + QLatin1Char('\\') + fileName;
}

QTreeWidgetItem *selectedItem(const QTreeWidget &list)
{
    // The current item wins over the selection; the selection is consulted only when there is no
    // current item.
    if (QTreeWidgetItem *current = list.currentItem())
        return current;
    const QList<QTreeWidgetItem *> selected = list.selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

QString copyQuestion(const QString &folderSetting)
{
    return QStringLiteral("Załączony plik nie znajduje się w folderze dokumentów programu: ") + folderSetting +
           QStringLiteral(". Chcesz przekopiować plik do wspólnego folderu i ustawić ścieżkę na przekopiowany plik?");
}

} // namespace

// ---- The table ---------------------------------------------------------------------------------

QList<Attachment> readAttachments(db::Database &database, const DocumentRef &document)
{
    db::Recordset rows = database.openRecordset(QStringLiteral("SELECT serial, nazwa, plik") + documentCondition() +
                                                    QStringLiteral(" ORDER BY nazwa"),
                                                db::RecordsetType::Snapshot, documentParameters(document));
    QList<Attachment> found;
    // A null serial becomes 0, the same value that marks an attachment not stored yet.
    for (; !rows.eof(); rows.moveNext())
        found.append(
            {rows.value(0).isNull() ? 0 : rows.value(0).toInt(), rows.value(1).toString(), rows.value(2).toString()});
    rows.close();
    return found;
}

void storeAttachments(db::Database &database, const DocumentRef &document, const QString &registerName,
                      const QList<Attachment> &attachments)
{
    const db::TableDef table = database.tableDef(QStringLiteral("dblnk"));
    // The register name is the same for the whole document, so it is cut once, before the loop.
    const QString kartoteka = fitted(table, QStringLiteral("Kartoteka"), registerName);
    // The delete and the inserts belong together: without the transaction, a failed insert would
    // leave the document with its old rows gone and only part of the new ones written. An
    // exception leaves this function before commit is reached.
    db::Transaction transaction(database);
    database.execute(QStringLiteral("DELETE") + documentCondition(), documentParameters(document));
    // The serial is not among the inserted columns, so the one held in the list is not carried
    // over. The path is passed uncut, unlike the two names, since a shortened path would point to
    // a different file.
    for (const Attachment &attachment : attachments)
        database.execute(QStringLiteral("INSERT INTO dblnk (Kartoteka, Tablica, Rejestr, numer, pozycja, nazwa, plik) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {kartoteka, document.kind, document.registerKey, document.number, document.position,
                          fitted(table, QStringLiteral("nazwa"), attachment.name), attachment.path});
    transaction.commit();
}

// ---- Paths -------------------------------------------------------------------------------------

QString attachmentName(const QString &storedPath)
{
    QString path = storedPath;
    path.remove(markerText());
    // The later of the two separators counts, so mixed paths work: in "C:\skany/umowa.v2.pdf" they
    // stand at 2 and 8, the file name starts at 9, and cutting at its first dot leaves "umowa".
    // With no separator both searches give -1, and mid(0) keeps the whole text.
    const qsizetype separator = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    const QString fileName = path.mid(separator + 1);
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

QString attachmentFile(const QString &storedPath)
{
    QString path = storedPath;
    // The setting is read at each call, so a changed folder applies to the next file opened. A
    // path without the marker goes through unchanged to nativeFolder.
    path.replace(markerText(), shell::settings().FolderDokumenty);
    return shell::nativeFolder(path);
}

std::optional<QString> storedPathFor(QWidget *parent, const QString &file, const QString &copyQuestionText)
{
    const QString folder = documentsFolder();
    if (folder.isEmpty())
        return file;
    const QFileInfo chosen(file);
    // Only a file directly in the folder matches. With the folder "/srv/dok", "/srv/dok/a.pdf" is
    // stored with the marker, while "/srv/dok/2024/a.pdf" counts as outside and leads to the
    // question, because the marker form keeps just the file name.
    if (QDir::cleanPath(chosen.absolutePath()) == folder)
        return inDocuments(chosen.fileName());
    const QString question =
        copyQuestionText.isEmpty() ? copyQuestion(shell::settings().FolderDokumenty) : copyQuestionText;
    // Declining is not a failure: the full path is stored and the file stays where it is.
    if (!ui::askYesNo(parent, question, ui::Answer::Yes))
        return file;

    QString error;
    std::optional<QString> written;
    {
        // The inner block ends the hourglass before the error message below can appear.
        ui::HourglassGuard busy;
        written = os::copyToFreeName(file, folder, chosen.fileName(), &error);
    }
    if (!written) {
        ui::message(parent, QStringLiteral("Błąd kopiowania pliku: ") + file, ui::Icon::Exclamation, error);
        return std::nullopt;
    }
    // The name comes from the copy, not from the chosen file, since the copy may have been given
    // another name to avoid one already taken.
    return inDocuments(*written);
}

namespace {

// Names a desktop runs, or hands to an interpreter or an installer, rather than shows.
const char *const kProgramSuffixes[] = {
    "desktop",   "appimage",    "jar",         "jnlp",     "class",      "exe",        "com",
    "scr",       "pif",         "cpl",         "msi",      "msp",        "mst",        "msc",
    "bat",       "cmd",         "vbs",         "vbe",      "js",         "jse",        "wsf",
    "wsh",       "hta",         "ps1",         "psm1",     "psd1",       "reg",        "lnk",
    "inf",       "gadget",      "application", "py",       "pyw",        "pyc",        "pyz",
    "pl",        "pm",          "rb",          "php",      "lua",        "tcl",        "sh",
    "bash",      "zsh",         "csh",         "ksh",      "fish",       "command",    "tool",
    "run",       "bin",         "elf",         "so",       "out",        "x86_64",     "deb",
    "rpm",       "apk",         "snap",        "flatpak",  "flatpakref", "kwinscript", "service",
    "scpt",      "applescript", "action",      "workflow", "url",        "website",    "settingcontent-ms",
    "appref-ms", "library-ms",  "xbap",        "ade",      "adp",        "mde",        "sct",
    "shb",       "shs",         "ws"};

// The same kinds as the desktop's type database names them. A type is matched by its own name, not
// by what it derives from: JSON derives from JavaScript in that database, yet it is a document.
const char *const kProgramTypes[] = {"application/x-executable",
                                     "application/x-pie-executable",
                                     "application/x-sharedlib",
                                     "application/x-desktop",
                                     "application/x-shellscript",
                                     "application/x-csh",
                                     "application/x-ms-dos-executable",
                                     "application/x-msdownload",
                                     "application/x-msdos-program",
                                     "application/vnd.microsoft.portable-executable",
                                     "application/x-msi",
                                     "application/x-ms-shortcut",
                                     "application/x-java-archive",
                                     "application/x-java",
                                     "application/x-java-jnlp-file",
                                     "application/x-appimage",
                                     "application/vnd.appimage",
                                     "application/x-perl",
                                     "text/x-perl",
                                     "text/x-python",
                                     "text/x-python3",
                                     "application/x-python-bytecode",
                                     "application/x-ruby",
                                     "application/x-php",
                                     "text/x-tcl",
                                     "text/x-lua",
                                     "application/javascript",
                                     "text/javascript",
                                     "application/x-bat",
                                     "application/x-powershell",
                                     "application/x-deb",
                                     "application/x-rpm",
                                     "application/vnd.android.package-archive",
                                     "application/vnd.flatpak.ref",
                                     "application/x-executable-script",
                                     "application/x-iso9660-appimage",
                                     "application/ecmascript",
                                     "application/x-awk"};

bool programName(const QString &file)
{
    // The name is lowered because the suffix table is in lower case: "SETUP.EXE" matches "exe".
    // The dot is part of the comparison, so "raport.sh" matches but a file named just "sh" does
    // not. Only the end counts, so "umowa.pdf.exe" matches too.
    const QString name = QFileInfo(file).fileName().toLower();
    return std::any_of(std::begin(kProgramSuffixes), std::end(kProgramSuffixes),
                       [&](const char *suffix) { return name.endsWith(QLatin1Char('.') + QLatin1String(suffix)); });
}

// A Windows program: "MZ", and at the offset its header keeps at 0x3C, the "PE" header of the
// program proper. A text that merely begins with "MZ" has no such header.
bool windowsProgram(QFile &in, const QByteArray &head)
{
    // The size check guarantees that the four offset bytes at 0x3C to 0x3F exist before they are
    // read.
    if (!head.startsWith("MZ") || head.size() < 0x40)
        return false;
    const auto byte = [&](int at) { return quint32(quint8(head.at(at))); };
    // The offset is little-endian: the bytes 80 00 00 00 give 0x80, or 128. Going through quint8
    // keeps bytes above 0x7F from being sign-extended, and the 64-bit result lets header + 4 be
    // computed without overflow.
    const qint64 header = byte(0x3C) | byte(0x3D) << 8 | byte(0x3E) << 16 | byte(0x3F) << 24;
    // If the four signature bytes lie within the part already read, they are compared there.
    // Otherwise the file is read at that offset, provided it is long enough; an offset past the
    // end means no match. The explicit length of 4 keeps the zero bytes in the comparison.
    if (header + 4 <= head.size())
        return head.mid(header, 4) == QByteArray("PE\0\0", 4);
    return header + 4 <= in.size() && in.seek(header) && in.read(4) == QByteArray("PE\0\0", 4);
}

// What the first bytes of a program look like, whatever its name: ELF, a Windows program, a script
// with its interpreter line, a Java class, a Windows shortcut, a Java archive (a zip whose manifest
// names how it runs; documents in zips carry none).
bool programContent(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // At most 64 KiB is read, and a shorter file simply gives fewer bytes. The same block serves
    // the signature tests, the Windows header test and the archive search below.
    const QByteArray head = in.read(1 << 16);
    // The first literal is split so that the E of "ELF" is not read as another hexadecimal digit
    // of the escape. The last one needs its length of 8, because the constructor without a length
    // would stop at the first zero byte.
    static const QByteArray kMagic[] = {QByteArray("\x7f"
                                                   "ELF"),
                                        QByteArray("#!"), QByteArray("\xca\xfe\xba\xbe"),
                                        QByteArray("L\0\0\0\x01\x14\x02\0", 8)};
    if (std::any_of(std::begin(kMagic), std::end(kMagic), [&](const QByteArray &m) { return head.startsWith(m); }))
        return true;
    if (windowsProgram(in, head))
        return true;
    if (!head.startsWith("PK\x03\x04"))
        return false;
    // The archive's directory is at its end; its names tell what it holds.
    const qint64 size = in.size();
    // At most the last 1 MiB is read: an archive of 3 MiB is searched in its final third, one of
    // 200 KiB as a whole. The min also keeps the seek position from going negative.
    const qint64 tail = std::min<qint64>(size, 1 << 20);
    in.seek(size - tail);
    // Head and tail are searched as one buffer. In a small file they overlap, which does no harm,
    // as the search asks only whether a name occurs. Zip entry names are stored uncompressed, so
    // they can be found without unpacking.
    const QByteArray directory = head + in.read(tail);
    return directory.contains("META-INF/MANIFEST.MF") || directory.contains("classes.dex");
}

// The type the desktop opens the file as (by its name first, then by its content) is a program's.
bool programType(const QString &file)
{
    const QMimeDatabase types;
    const QMimeType type = types.mimeTypeForFile(file);
    return std::any_of(std::begin(kProgramTypes), std::end(kProgramTypes), [&](const char *program) {
        const QString name = QString::fromLatin1(program);
        // The second comparison resolves aliases: a name in the table may be an alias in the type
        // database, whereas the detected type reports its canonical name. A table name unknown to
        // the database resolves to an empty name and matches nothing.
        return type.name() == name || types.mimeTypeForName(name).name() == type.name();
    });
}

} // namespace

// One positive answer is enough. The name test runs first and needs no access to the file's
// content; the other two run only if it finds nothing.
bool launchesProgram(const QString &file)
{
    // Stored paths come from the shared database: whoever can write a row must not get a program
    // started on this computer. By name, by content and by type alike: a program named like a
    // document is still a program, and a name the desktop runs is refused whatever it holds.
    return programName(file) || programContent(file) || programType(file);
}

bool regularFile(const QString &file)
{
    // The file itself, after its links: a device, a pipe, a socket or a folder is no document, nor
    // is a file of the kernel's own file systems, which only look like files.
    struct stat st = {};
    // stat follows symbolic links, so a link is judged by its target. A missing file or an
    // unreachable path fails here as well.
    if (::stat(QFile::encodeName(file).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    struct statfs fs = {};
    if (::statfs(QFile::encodeName(file).constData(), &fs) != 0)
        return false;
    constexpr unsigned long kProc = 0x9fa0, kSysfs = 0x62656572, kDebugfs = 0x64626720, kTracefs = 0x74726163,
                            kSecurityfs = 0x73636673, kCgroup = 0x27e0eb, kCgroup2 = 0x63677270;
    // f_type is a signed type on some platforms, hence the cast before comparing it with the
    // unsigned constants.
    for (const unsigned long pseudo : {kProc, kSysfs, kDebugfs, kTracefs, kSecurityfs, kCgroup, kCgroup2})
        if (static_cast<unsigned long>(fs.f_type) == pseudo)
            return false;
    return true;
}

void openAttachment(QWidget *parent, const QString &storedPath)
{
    const QString file = attachmentFile(storedPath);
    // This check comes before launchesProgram because that one opens and reads the file, and
    // opening a pipe, for example, could block.
    if (!regularFile(file)) {
        ui::message(parent,
                    QStringLiteral("Brak dostępu do pliku: ") + QDir::toNativeSeparators(file) +
                        QStringLiteral(" - sprawdź czy plik istnieje w podanej lokalizacji i czy masz wymagane "
                                       "uprawnienia dostępu."),
                    ui::Icon::Information);
        return;
    }
    // The refusal comes before the desktop is asked for an application, so a registered handler
    // makes no difference for such a file.
    if (launchesProgram(file)) {
        ui::message(parent,
                    QStringLiteral("Plik: ") + QDir::toNativeSeparators(file) +
                        QStringLiteral(" jest programem lub skryptem. Ze względów bezpieczeństwa program nie "
                                       "uruchamia programów dołączonych do dokumentów."),
                    ui::Icon::Exclamation);
        return;
    }
    os::Desktop &desktop = os::desktop();
    // openFile is tried only when an application is registered; having none and failing to open
    // lead to the same message.
    if (desktop.opener(file) != os::Opener::Registered || !desktop.openFile(file))
        ui::message(parent,
                    QStringLiteral("System nie znalazł aplikacji skojarzonej z tym rodzajem pliku. Zainstaluj program "
                                   "otwierający pliki tego rodzaju i spróbuj ponownie."),
                    ui::Icon::Information);
}

// ---- The editors' list view --------------------------------------------------------------------

void setUpAttachmentList(QTreeWidget &list)
{
    // Column 0 is the name and column 1 the stored path; attachmentsOf, ZrodloWskaz and
    // ZrodloOtworz depend on this order.
    list.setColumnCount(2);
    list.setHeaderLabels({QStringLiteral("Nazwa dokumentu"), QStringLiteral("Lokalizacja (folder i nazwa pliku)")});
    list.setRootIsDecorated(false);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
}

QList<Attachment> attachmentsOf(const QTreeWidget &list)
{
    QList<Attachment> items;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list.topLevelItem(i);
        // ZrodloListaDodaj keeps the serial as text, so it is converted back here; an item without
        // one yields 0.
        items.append({item->data(0, SerialRole).toString().toInt(), item->text(0), item->text(1)});
    }
    return items;
}

void ZrodloOdczyt(QTreeWidget &list, const QString &kind, qint32 registerKey, const QString &number, qint32 position)
{
    ui::HourglassGuard busy;
    try {
        // Clearing first keeps the previous document's items from mixing with the new ones. Since
        // it happens before the read, a failed read leaves the list empty.
        list.clear();
        for (const Attachment &attachment :
             readAttachments(connection::BaseCurrent(), {kind, registerKey, number, position}))
            ZrodloListaDodaj(list, attachment.serial, attachment.name, attachment.path);
    } catch (...) {
        shell::ErrorReport(QStringLiteral("ZrodloOdczyt:") + kind);
    }
}

void ZrodloListaDodaj(QTreeWidget &list, qint32 serial, const QString &name, const QString &path)
{
    // Passing the list as parent appends the item at the top level and makes the list its owner.
    auto *item = new QTreeWidgetItem(&list, {name, path});
    item->setData(0, SerialRole, QString::number(serial));
}

bool ZrodloWskaz(bool nowy, QTreeWidget &list)
{
    // The selection is taken before the dialogs open, and relinking without a selected item ends
    // here without asking for a file.
    QTreeWidgetItem *selected = selectedItem(list);
    if (!nowy && !selected)
        return false;
    ui::FileChoice choice;
    choice.title = QStringLiteral("Dołącz wskazanie do dokumentu ");
    choice.folder = documentsFolder();
    choice.fileName = QStringLiteral("*.*");
    choice.filter = QStringLiteral("Wszystkie pliki (*.*)|*.*");
    choice.mustExist = true;
    const std::optional<QString> file = ui::chooseOpenFile(list.window(), choice);
    // A cancelled dialog, an empty choice or a failed copy ends with false and leaves the list as
    // it was.
    if (!file || file->isEmpty())
        return false;
    const std::optional<QString> stored = storedPathFor(list.window(), *file);
    if (!stored)
        return false;
    if (nowy)
        ZrodloListaDodaj(list, 0, attachmentName(*stored), *stored);
    else
        selected->setText(1, *stored);
    return true;
}

bool ZrodloPlikDodaj(const QString &path, QTreeWidget &list)
{
    if (path.isEmpty())
        return false;
    // The path follows the same folder rule as a chosen file, so this call may also ask about
    // copying.
    const std::optional<QString> stored = storedPathFor(list.window(), path);
    if (!stored)
        return false;
    ZrodloListaDodaj(list, 0, attachmentName(*stored), *stored);
    return true;
}

void ZrodloOtworz(QTreeWidget &list)
{
    const QTreeWidgetItem *selected = list.topLevelItemCount() > 0 ? selectedItem(list) : nullptr;
    // An item without a path has nothing to open and is passed over without a message.
    if (!selected || selected->text(1).isEmpty())
        return;
    openAttachment(list.window(), selected->text(1));
}

bool ZrodloZapisz(const QTreeWidget &list, const QString &kind, qint32 registerKey, const QString &number,
                  qint32 position, const QString &registerName)
{
    // The try also covers getting the current database, so a failure there is reported and
    // returned as false too. The caller sees no exception and has to check the result.
    try {
        storeAttachments(connection::BaseCurrent(), {kind, registerKey, number, position}, registerName,
                         attachmentsOf(list));
        return true;
    } catch (...) {
        shell::ErrorReport(QStringLiteral("ZrodloZapisz"));
        return false;
    }
}

} // namespace registers
