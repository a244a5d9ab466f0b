/*
 * Looks a window up by scanning the table from the start, so the first of two entries with one
 * name is the one made.
 */
#include "framework/WindowTable.h"

namespace framework {

QWidget *makeFrom(std::span<const WindowMaker> table, const QString &windowName)
{
    for (const WindowMaker &entry : table)
        if (windowName == QLatin1String(entry.window))
            return entry.make();
    return nullptr;
}

QStringList namesOf(std::span<const WindowMaker> table)
{
    QStringList names;
    for (const WindowMaker &entry : table)
        names << QString::fromLatin1(entry.window);
    return names;
}

} // namespace framework
