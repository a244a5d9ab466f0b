#pragma once
// What every upkeep operation on the open database shares: the database chosen in the main
// window's database box with its list entry, the question about closing the other windows, the
// reconnection afterwards, the work folder, the status text and the exclusive hold of a file.
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Ui.h"

#include <QString>

#include <optional>

class QWidget;

namespace connection {
struct BaseListEntry;
}

namespace admin {

// The database of the database box's current item.
struct CurrentDatabase {
    QString path;     // the box's value
    QString name;     // the box's text: the entry name
    int index = -1;   // of the item, and of its entry in the database list
    QString password; // of the list entry
    bool readOnly = false;
};
// Nothing while the box has no current item.
std::optional<CurrentDatabase> currentDatabase();
// The list entry at the box's current index; null when there is none.
connection::BaseListEntry *currentEntry();

// When any window besides the main window and `keep` is shown, asks the question (Yes/No, No the
// default); Yes closes them all. Hidden windows alone are closed unasked. False: the user said No.
bool closeOtherWindows(const QString &question, QWidget *keep = nullptr,
                       const QString &title = QStringLiteral("Komunikat"), ui::Icon icon = ui::Icon::Question);

// Connects again to the database of the box's current item with its entry's password and
// read-only flag; on failure shows `failure` in an OK box titled "Błąd otwarcia bazy".
bool reconnect(const QString &failure, ui::Icon icon = ui::Icon::None);

// The work folder of the safety copies: "Folder roboczy", else the private work folder, which is
// then kept in the setting for the rest of the run.
QString maintenanceWorkFolder();

// Status panel 1 of the main window.
void statusText(const QString &text);

// A database file held by this program alone from the first step of an operation until its new
// file stands: opened exclusively in a workspace of its own (3045 when it is open anywhere).
class HeldDatabase {
public:
    HeldDatabase(const QString &path, const QString &password);
    ~HeldDatabase();
    HeldDatabase(const HeldDatabase &) = delete;
    HeldDatabase &operator=(const HeldDatabase &) = delete;

    db::Database &database() { return database_; }
    void release();

private:
    db::Workspace workspace_;
    db::Database database_;
};

// Opens the file shared in a workspace of its own and closes it again; throws the engine's error
// when it does not open.
void testOpen(const QString &path, const QString &password);

} // namespace admin
