#include "registers/Attachments.h"

#include "connection/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/os/Desktop.h"
#include "platform/os/FileCopy.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTreeWidget>

#include <algorithm>

namespace registers {

namespace {

constexpr int SerialRole = Qt::UserRole;

const QString &documentCondition()
{
    static const QString condition =
        QStringLiteral(" FROM dblnk WHERE Tablica = ? AND Rejestr = ? AND numer = ? AND pozycja = ?");
    return condition;
}

QVariantList documentParameters(const DocumentRef &document)
{
    return {document.kind, document.registerKey, document.number, document.position};
}

// The text cut to what the column holds.
QString fitted(const db::TableDef &table, const QString &field, const QString &text)
{
    const db::FieldDef *definition = table.field(field);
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
    return setting.isEmpty() ? QString() : QDir::cleanPath(shell::nativeFolder(setting));
}

QString inDocuments(const QString &fileName)
{
    return markerText() + QLatin1Char('\\') + fileName;
}

QTreeWidgetItem *selectedItem(const QTreeWidget &list)
{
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
    db::Recordset rows = database.openRecordset(
        QStringLiteral("SELECT serial, nazwa, plik") + documentCondition() + QStringLiteral(" ORDER BY nazwa"),
        db::RecordsetType::Snapshot, documentParameters(document));
    QList<Attachment> found;
    for (; !rows.eof(); rows.moveNext())
        found.append({rows.value(0).isNull() ? 0 : rows.value(0).toInt(), rows.value(1).toString(),
                      rows.value(2).toString()});
    rows.close();
    return found;
}

void storeAttachments(db::Database &database, const DocumentRef &document, const QString &registerName,
                      const QList<Attachment> &attachments)
{
    const db::TableDef table = database.tableDef(QStringLiteral("dblnk"));
    const QString kartoteka = fitted(table, QStringLiteral("Kartoteka"), registerName);
    db::Transaction transaction(database);
    database.execute(QStringLiteral("DELETE") + documentCondition(), documentParameters(document));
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
    const qsizetype separator = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    const QString fileName = path.mid(separator + 1);
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

QString attachmentFile(const QString &storedPath)
{
    QString path = storedPath;
    path.replace(markerText(), shell::settings().FolderDokumenty);
    return shell::nativeFolder(path);
}

std::optional<QString> storedPathFor(QWidget *parent, const QString &file, const QString &copyQuestionText)
{
    const QString folder = documentsFolder();
    if (folder.isEmpty())
        return file;
    const QFileInfo chosen(file);
    if (QDir::cleanPath(chosen.absolutePath()) == folder)
        return inDocuments(chosen.fileName());
    const QString question =
        copyQuestionText.isEmpty() ? copyQuestion(shell::settings().FolderDokumenty) : copyQuestionText;
    if (!ui::askYesNo(parent, question, ui::Answer::Yes))
        return file;

    QString error;
    std::optional<QString> written;
    {
        ui::HourglassGuard busy;
        written = os::copyToFreeName(file, folder, chosen.fileName(), &error);
    }
    if (!written) {
        ui::message(parent, QStringLiteral("Błąd kopiowania pliku: ") + file, ui::Icon::Exclamation, error);
        return std::nullopt;
    }
    return inDocuments(*written);
}

bool launchesProgram(const QString &file)
{
    // Stored paths come from the shared database: whoever can write a row must not get a program
    // started on this computer. A launcher is judged by its name, a program by its content.
    static const char *const kPrograms[] = {"application/x-executable", "application/x-pie-executable",
                                            "application/x-sharedlib",  "application/x-desktop",
                                            "application/x-shellscript", "application/x-ms-dos-executable",
                                            "application/x-msdownload"};
    if (QFileInfo(file).suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0)
        return true;
    // By name and by content alike: a program named like a document is still a program.
    const QMimeDatabase types;
    for (const QMimeType &type : {types.mimeTypeForFile(file), types.mimeTypeForFile(file, QMimeDatabase::MatchContent)})
        for (const char *program : kPrograms)
            if (type.inherits(QString::fromLatin1(program)))
                return true;
    return false;
}

void openAttachment(QWidget *parent, const QString &storedPath)
{
    const QString file = attachmentFile(storedPath);
    if (!QFileInfo(file).isFile()) {
        ui::message(parent,
                    QStringLiteral("Brak dostępu do pliku: ") + QDir::toNativeSeparators(file) +
                        QStringLiteral(" - sprawdź czy plik istnieje w podanej lokalizacji i czy masz wymagane "
                                       "uprawnienia dostępu."),
                    ui::Icon::Information);
        return;
    }
    os::Desktop &desktop = os::desktop();
    if (launchesProgram(file) || desktop.opener(file) != os::Opener::Registered || !desktop.openFile(file))
        ui::message(parent,
                    QStringLiteral("System nie znalazł aplikacji skojarzonej z tym rodzajem pliku. Zainstaluj program "
                                   "otwierający pliki tego rodzaju i spróbuj ponownie."),
                    ui::Icon::Information);
}

// ---- The editors' list view --------------------------------------------------------------------

void setUpAttachmentList(QTreeWidget &list)
{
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
        items.append({item->data(0, SerialRole).toString().toInt(), item->text(0), item->text(1)});
    }
    return items;
}

void ZrodloOdczyt(QTreeWidget &list, const QString &kind, qint32 registerKey, const QString &number,
                  qint32 position)
{
    ui::HourglassGuard busy;
    try {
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
    auto *item = new QTreeWidgetItem(&list, {name, path});
    item->setData(0, SerialRole, QString::number(serial));
}

bool ZrodloWskaz(bool nowy, QTreeWidget &list)
{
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
    const std::optional<QString> stored = storedPathFor(list.window(), path);
    if (!stored)
        return false;
    ZrodloListaDodaj(list, 0, attachmentName(*stored), *stored);
    return true;
}

void ZrodloOtworz(QTreeWidget &list)
{
    const QTreeWidgetItem *selected = list.topLevelItemCount() > 0 ? selectedItem(list) : nullptr;
    if (!selected || selected->text(1).isEmpty())
        return;
    openAttachment(list.window(), selected->text(1));
}

bool ZrodloZapisz(const QTreeWidget &list, const QString &kind, qint32 registerKey, const QString &number,
                  qint32 position, const QString &registerName)
{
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
