#pragma once
// Creating a database with the whole structure of the suite's tables this
// program uses, and bringing an older or partial database up to it without
// losing a row.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace schema {

struct UpgradeReport {
    QStringList createdTables;
    QStringList addedFields;      // "table.field"
    QStringList changedFields;    // "table.field": a text or binary field grown to its new size
    QStringList addedIndexes;     // "table.index"
    QStringList changedIndexes;   // "table.index": made anew on other fields
    QStringList addedDeleteRules; // "table: other table.field"
    QStringList renewedTriggers;  // tables whose enforcing triggers were written anew
    bool versionRecorded = false; // this program's row in dbprg written or raised

    bool changedAnything() const
    {
        return !createdTables.isEmpty() || !addedFields.isEmpty() || !changedFields.isEmpty() ||
               !addedIndexes.isEmpty() || !changedIndexes.isEmpty() || !addedDeleteRules.isEmpty() ||
               !renewedTriggers.isEmpty() || versionRecorded;
    }
};

// What a new database holds besides its structure.
enum class Contents {
    StandardRows,  // the rows a company starts with (StandardRows.h)
    StructureOnly, // empty tables, for those who fill them themselves
};

// A new database file with every table and this program registered in dbprg.
// Throws db::DbError (an existing file: 3204).
void createDatabase(const QString &path, const QString &password = {}, Contents contents = Contents::StandardRows);

// Adds what the database lacks (tables, fields, indexes, a larger size of a
// text field, delete rules, once every table is there), writes anew the enforcing
// triggers an earlier version wrote otherwise, and records this program's structure version, all in one
// transaction: a failure leaves the database as it was. Never drops or narrows
// anything.
UpgradeReport upgradeDatabase(db::Database &database);

// Opens the file exclusively and upgrades it.
UpgradeReport upgradeFile(const QString &path, const QString &password = {});

} // namespace schema
