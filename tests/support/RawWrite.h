#pragma once
// Header only, for test programs linking sqlite3mc: a write made as another program would make it,
// past the layer's own checks (the table's rules are taken off the file first), to show what the
// program does with data it would never have written itself.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <sqlite3.h>

namespace testing_support {

// Runs `sql` straight on the file after removing the layer's triggers of `table`; the engine's
// message when it fails, empty when it ran.
inline QString writeBehindTheLayer(db::Database &database, const QString &table, const QString &sql)
{
    sqlite3 *raw = database.handle();
    QStringList triggers;
    sqlite3_stmt *list = nullptr;
    sqlite3_prepare_v2(raw, "SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?", -1, &list,
                       nullptr);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(list, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(list) == SQLITE_ROW)
        triggers << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    for (const QString &trigger : triggers)
        sqlite3_exec(raw, ("DROP TRIGGER \"" + trigger + "\"").toUtf8().constData(), nullptr, nullptr, nullptr);
    if (sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(raw));
    return {};
}

} // namespace testing_support
