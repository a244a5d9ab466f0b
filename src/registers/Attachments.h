#pragma once
// The attachments of a sales or purchase document: links to files on disk, each with a display
// name, kept in the table dblnk. The document editors show them in a list view (lstZrodlo) and
// edit them there; these procedures fill that list from the table, add a chosen or scanned file,
// open the selected one with its application, and store the list back after the document's save.
//
// A stored path is either a full path or "<Dokumenty>\" + a file name: a file in the shared
// documents folder (the setting "Folder dokumenty"), which is looked up anew each time the file is
// opened, so the folder can move without touching the rows.
#include "platform/db/Database.h"

#include <QList>
#include <QString>

#include <optional>

class QTreeWidget;
class QWidget;

namespace registers {

// What a stored path starts with when the file lies in the documents folder.
inline constexpr char DocumentsMarker[] = "<Dokumenty>";

struct Attachment {
    qint32 serial = 0; // the row's key; 0 for an attachment not stored yet
    QString name;
    QString path; // as stored
};

// A document's attachments are the rows with its kind, register, number and position.
struct DocumentRef {
    QString kind;           // "FADOK" (sales) or "ZADOK" (purchase)
    qint32 registerKey = 0; // Indrsp or Indrza
    QString number;
    qint32 position = 0; // always 0: an attachment belongs to the whole document
};

// ---- The table ---------------------------------------------------------------------------------

// The document's attachments ordered by name. Throws db::DbError.
QList<Attachment> readAttachments(db::Database &database, const DocumentRef &document);
// Replaces the document's stored attachments by these, in list order, as one transaction: on a
// failure the attachments stored before stay as they were. Every row gets a new serial; a name or
// register name longer than its column is cut to the column. Throws db::DbError.
void storeAttachments(db::Database &database, const DocumentRef &document, const QString &registerName,
                      const QList<Attachment> &attachments);

// ---- Paths -------------------------------------------------------------------------------------

// The display name of a stored path: the file name (after the last "\" or "/", without
// "<Dokumenty>") cut before its first dot. "<Dokumenty>\umowa_s1.jpg" gives "umowa_s1".
QString attachmentName(const QString &storedPath);
// The file a stored path names on this system: "<Dokumenty>" replaced by the documents folder as
// it is set now, and the Windows form made native.
QString attachmentFile(const QString &storedPath);
// The path to store for a chosen or scanned file, by the documents-folder rule: the full path when
// no documents folder is set; "<Dokumenty>\" + the name for a file in it; otherwise, after asking,
// the file is copied into the documents folder (under a free name when its own is taken there) or
// kept where it is. nullopt when the copy failed; the user has been told. A caller with its own
// wording of the copy question gives it; empty: the attachments' question.
std::optional<QString> storedPathFor(QWidget *parent, const QString &file, const QString &copyQuestionText = {});
// Opens the stored path's file with the desktop's application for its type; only an existing
// regular file is handed over, as one argument. A missing file or a type without an application
// is told to the user; so is a program or a desktop launcher, which is never handed over.
void openAttachment(QWidget *parent, const QString &storedPath);
// Whether the file is of a kind a desktop runs rather than shows: a program, a script, a launcher,
// a program archive or an installer, by its name or by its content.
bool launchesProgram(const QString &file);
// Whether the path reaches a regular file (after its links) that is not one of the kernel's own.
bool regularFile(const QString &file);

// ---- The editors' list view --------------------------------------------------------------------

// Gives the list its two columns, "Nazwa dokumentu" and "Lokalizacja (folder i nazwa pliku)".
void setUpAttachmentList(QTreeWidget &list);
// The list's items in list order: text, first sub-item and the serial in the item's tag.
QList<Attachment> attachmentsOf(const QTreeWidget &list);

// Fills the list with the document's stored attachments. A failure is reported as
// "ZrodloOdczyt:" + kind.
void ZrodloOdczyt(QTreeWidget &list, const QString &kind, qint32 registerKey, const QString &number, qint32 position);
// Adds one item: the name as its text, the path as its first sub-item, the serial in its tag.
void ZrodloListaDodaj(QTreeWidget &list, qint32 serial, const QString &name, const QString &path);
// Lets the user choose a file; with nowy a new item is added for it, otherwise the selected item
// links to it and keeps its name. True when the list changed.
bool ZrodloWskaz(bool nowy, QTreeWidget &list);
// Adds an item for an existing file (a scan). True when one was added.
bool ZrodloPlikDodaj(const QString &path, QTreeWidget &list);
// Opens the selected item's file.
void ZrodloOtworz(QTreeWidget &list);
// Stores the list as the document's attachments in the open database. False after a failure,
// which has been reported as "ZrodloZapisz".
bool ZrodloZapisz(const QTreeWidget &list, const QString &kind, qint32 registerKey, const QString &number,
                  qint32 position, const QString &registerName);

} // namespace registers
