#pragma once
// The purchase documents' windows made by name, their menu commands, and the two ways the purchase
// documents register opens the editor.
#include <QString>
#include <QStringList>

class QWidget;

namespace db {
class Recordset;
}

namespace purchases {

class dokZADOK;

// "Dokumenty &zakupu" and "Pozycje &dokumentów zakupu", and the editor's save; once, at start-up.
void InstallCommands();

// A new window of that name ("karZADOK", "karZAPOZ", "dokZADOK") loaded on the open database, not yet shown; null for a
// name no window of this folder has.
QWidget *makeWindow(const QString &windowName);
QStringList windowNames();

// New: the editor loaded, opened by `opener` (KarParent) with the Tag "Nowy", today's registration
// date, the caption of a new document and a proposed number, shown modeless in the normal state.
dokZADOK *openNewDocument(QWidget *opener);
// Edit: the editor loaded, opened by `opener` with the Tag "Popraw", shown, and the stored row
// (zadok, positioned on the document) loaded for correction.
dokZADOK *openStoredDocument(QWidget *opener, db::Recordset &zadok);

} // namespace purchases
