#pragma once
// One user's access to each register of this program, as the register access
// editor shows and stores it: per register "e" editable, "p" view only, "x"
// hidden, or nothing (the user's level decides). Stored as the user's rights
// list ("UPR") and exclusion list ("WYK") per register table.
#include "platform/db/Database.h"

#include <QList>
#include <QString>

#include <vector>

namespace connection {

struct RegisterGroup {
    QString caption;  // "Dokumenty zakupu"
    QString table;    // "swrza"
    QString keyField; // "indrza"
};
// The register tables of this program, in the order the editor shows them.
const std::vector<RegisterGroup> &RegisterGroups();

struct RegisterAccess {
    QString caption; // group caption, " / ", register name
    qint32 key = 0;
    QString group;  // the register table
    QString choice; // "e", "p", "x" or empty
};

// The choice the stored lists give a register: "e" or "p" from the rights list
// (which wins over the exclusion list), else "x" when excluded, else empty.
QString AccessChoice(const QString &rightsList, const QString &exclusionList, qint32 registerKey);

// Every register of this program with the user's choice, group by group, by
// name within a group. Reading creates the user's missing lists empty.
QList<RegisterAccess> ReadRegisterAccess(db::Database &database, const QString &symbol);

struct RegisterLists {
    QString rights;    // "3e,7p,"
    QString exclusion; // "5,12,"
};
// The lists the choices of one table make, in the order of the rows.
RegisterLists ComposeLists(const QList<RegisterAccess> &rows, const QString &table);

// Stores both lists of every register table from the rows, replacing what was
// stored (so registers that no longer exist drop out).
void SaveRegisterAccess(db::Database &database, const QString &symbol, const QList<RegisterAccess> &rows);

} // namespace connection
