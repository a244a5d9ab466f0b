#pragma once
// The check a database file passes before it is listed: it must open (its password is asked for
// when it has one), hold the suite's system tables, list this program in dbprg with a structure
// version not older than the program's (an older one is upgraded by strukton after asking), and
// let a user log in. The file is opened privately and closed again; the connection of the run is
// not touched.
#include "platform/db/Database.h"

#include <QString>
#include <QVariant>

namespace connection {

// What a passed check hands over for connecting later.
struct CheckedBase {
    QString password;      // the database password that opened the file; empty when none was needed
    bool readOnly = false; // the database is marked as an archive ("BaseReadOnly" = "1")
    QString user;          // the user logged in
};

// closeOthers: the login may close the other windows. showMessages: say so when the database lacks
// this program's row. requireStructure: such a database, or an outdated one, fails the check.
// makeCurrent: the file is checked to be connected next, so the user logged in becomes the
// program's current user; without it (a look at another file while one stays open) the current
// user, his rights and the commands are left alone.
// True: the file may be listed and connected; checked is filled then.
bool BaseCheck(const QString &path, bool closeOthers, bool showMessages, bool requireStructure, CheckedBase &checked,
               bool makeCurrent = true);

// Has strukton upgrade the file; true when it answered that the upgrade succeeded. fileName is the
// name shown in the texts, password the one the file opens with.
bool BaseStructUpdate(const QString &path, const QString &fileName, const QString &password);

// The suite's program of that code is present in the database (false also when dbprg cannot be
// read; nothing is reported).
bool BasePrgExists(db::Database &database, const QString &code);

// The replica commands of the main window are not built, so there is nothing to enable.
void ReplikaMenuEnable();

// A structure version older than the program's: either number lower than the program's own,
// each compared on its own (3.0 is outdated for 2.22, 2.30 is not); a Null number compares as not
// lower.
bool StructureOutdated(const QVariant &verMajor, const QVariant &verMinor);

} // namespace connection
