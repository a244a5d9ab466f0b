/*
 * Keeps a status text in the registry and extracts an upgrade path from the program's arguments.
 */
#include "schema/Status.h"

#include "platform/registry/Registry.h"

namespace schema {

QString statusKeyPath()
{
    return QStringLiteral("SOFTWARE\\Orvane Software\\Kalvor\\Strukton");
}

void writeStatus(const QString &status)
{
    reg::RegStringSave(statusKeyPath(), QString::fromLatin1(kStatusValueName), status);
}

QString readStatus()
{
    const reg::Value value = reg::RegValueQuery(statusKeyPath(), QString::fromLatin1(kStatusValueName));
    // A value of any other type than text reads as an empty string.
    if (const QString *text = std::get_if<QString>(&value))
        return *text;
    return {};
}

std::optional<QString> upgradePathFromArguments(const QStringList &arguments)
{
    // Joining mends a path split at its spaces: "A|C:\My" and "data.mdb" give "C:\My data.mdb".
    const QString line = arguments.join(QLatin1Char(' '));
    if (!line.startsWith(QLatin1String("A|")))
        return std::nullopt;
    const QString path = line.mid(2).trimmed();
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace schema
