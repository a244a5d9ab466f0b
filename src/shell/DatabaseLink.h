#pragma once
// What the shell needs of the database connection: the database list, connecting, the current user
// and the database's parameters. The connection subsystem installs its implementation with
// setDatabaseLink before the start-up runs; until then the program runs without a database.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace shell {

class mdiMenu;

// What the database box's entry at an index carries besides the path and the name.
struct BaseEntry {
    QString password;
    bool readOnly = false;
    QString user; // the user logged in on that database
};

class DatabaseLink {
public:
    virtual ~DatabaseLink() = default;

    // A database is open.
    virtual bool connected() const { return false; }
    // The open database (a closed handle when none).
    virtual db::Database current() const { return {}; }
    // The file path of the open database (of the last one opened, after a disconnect).
    virtual QString currentPath() const { return {}; }

    // Builds the database list from the entries under "Bazy danych" (keys: their names, in order),
    // adding one item per usable database to the main window's database box and selecting the one
    // to open; true when at least one database passed its check.
    virtual bool readList(mdiMenu &window, const QStringList &keys)
    {
        (void)window, (void)keys;
        return false;
    }
    // The entry behind the database box's item at that index.
    virtual BaseEntry entry(int index) const
    {
        (void)index;
        return {};
    }
    // Makes the file the open database; true when it is open.
    virtual bool connect(const QString &path, const QString &password, bool readOnly, bool exclusive)
    {
        (void)path, (void)password, (void)readOnly, (void)exclusive;
        return false;
    }
    virtual void disconnect() {}
    // Sets the user of the open database and narrows the commands by his rights.
    virtual void setUser(const QString &user) { (void)user; }

    // A database parameter (a missing one is created with the default).
    virtual QString parameter(const QString &name, const QString &defaultText)
    {
        (void)name;
        return defaultText;
    }
    // The suite's program of that code shares the open database.
    virtual bool programPresent(const QString &code);
    // The current user's key and rights level.
    virtual QString userId() const { return {}; }
    virtual QString userLevel() const { return {}; }
    // The current user may only view (or the database is open read-only).
    virtual bool viewOnly() const { return false; }
};

DatabaseLink &databaseLink();
// Installs the link (null: back to no database).
void setDatabaseLink(std::unique_ptr<DatabaseLink> link);

} // namespace shell
