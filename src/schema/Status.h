#pragma once
// How strukton answers the program that started it: the registry value
// "Aktualizacja status" under the suite's "Strukton" key ("?" while running,
// then "Ok" or "Error"), and the "A|" + path command line it is started with.
#include <QString>
#include <QStringList>

#include <optional>

namespace schema {

QString statusKeyPath();
inline constexpr const char *kStatusValueName = "Aktualizacja status";
inline constexpr const char *kStatusOk = "Ok";
inline constexpr const char *kStatusError = "Error";

void writeStatus(const QString &status);
QString readStatus();

// Set to "1" in the environment of an upgrade started by the program: the database password comes
// on the wizard's standard input (UTF-8, up to its end), never on its command line, and the wizard
// asks for none of its own.
inline constexpr const char *kPasswordOnInput = "VENDRO_PASSWORD_ON_STDIN";

// The database path of an upgrade request. The command line is not quoted, so
// a path with blanks arrives split into several arguments: they are joined
// again with one blank. `arguments` excludes the program's own name.
std::optional<QString> upgradePathFromArguments(const QStringList &arguments);

} // namespace schema
