#pragma once
// A workspace: the databases opened in it and the transactions that span them.
// A private workspace can check a file while the program's own connection to
// it (or to another file) stays open. A Workspace is a handle; copies share it.
//
// An open file has companions beside it: on a local disk its write-ahead log
// (name + "-wal", "-shm"), which goes when the last connection closes; on a
// network file system its rollback journal (name + "-journal"), which stays,
// empty between saves (Journal.h). Copy, replace or rename a database file only
// while it is closed.
#include "platform/db/Database.h"

#include <QList>
#include <QString>

#include <memory>

namespace db {

namespace detail {
class WorkspaceState;
}

class Workspace {
public:
    Workspace(); // a new, empty workspace

    // Opens the file. Missing: 3024; wrong or missing password: 3031; in use
    // exclusively by another, or in use at all for an exclusive open: 3045;
    // not a database: 3343 (a file of the old format is refused with its own
    // text); damaged: 3049; not readable, or opened exclusively while we may
    // not write it or its folder: 3051. A file or folder we may not write
    // opens read-only. A read-only open leaves nothing beside the file; while
    // one reads a file that has no write-ahead log beside it (a read-only
    // folder), an open that would write waits its turn with 3045. Over a
    // network file system a file that another opener runs in its write-ahead
    // log is refused with 3045 and a text that says to close the program on
    // the other computers; a folder whose file system refuses the journal's
    // file or the log's shared index is refused with 3043, naming the folder.
    // A failed open leaves the file as it was.
    Database openDatabase(const QString &path, const OpenOptions &options = {});
    // Creates a new database file (present already: 3204); a password
    // encrypts it. A folder that cannot keep it: 3043 naming the folder, and
    // nothing left there.
    Database createDatabase(const QString &path, const QString &password = {});

    QList<Database> databases() const; // the open ones

    // Hands an open database over to the next open of its file in this
    // process (in any workspace): an open with the same password that neither
    // writes-protects nor holds the file exclusively takes it as it stands
    // instead of opening the file again (a check of a file followed by its
    // connection reads its structure once). Any other open of that file, or of
    // another file, an exclusive hold, or handing over another database (or
    // none) closes it first. It must have no open recordset and no
    // transaction, else it is closed now. The handle given is left open.
    static void handOver(const Database &database);

    // Transactions over every open database of the workspace.
    void beginTrans();
    void commitTrans();
    void rollback();
    int transactionLevel() const;

    void close(); // closes its databases

private:
    std::shared_ptr<detail::WorkspaceState> m_state;
};

} // namespace db
