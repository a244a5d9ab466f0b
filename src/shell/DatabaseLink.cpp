/*
 * Keeps the one installed database link and looks up programs in dbprg for it.
 */
#include "shell/DatabaseLink.h"

#include "platform/db/Recordset.h"

namespace shell {

namespace {

std::unique_ptr<DatabaseLink> &installed()
{
    // Created on first use with the base class, so databaseLink() has an object even before
    // anything is installed.
    static std::unique_ptr<DatabaseLink> link = std::make_unique<DatabaseLink>();
    return link;
}

} // namespace

bool DatabaseLink::programPresent(const QString &code)
{
    db::Database database = current();
    if (!connected() || !database.isOpen())
        return false;
    db::Recordset rows =
        database.openRecordset("SELECT Indprg FROM dbprg WHERE Indprg = ?", db::RecordsetType::Snapshot, {code});
    return !rows.eof();
}

DatabaseLink &databaseLink()
{
    return *installed();
}

void setDatabaseLink(std::unique_ptr<DatabaseLink> link)
{
    // Replacing destroys the previous link, so do not keep references from databaseLink().
    installed() = link ? std::move(link) : std::make_unique<DatabaseLink>();
}

} // namespace shell
