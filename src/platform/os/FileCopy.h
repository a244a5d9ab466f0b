#pragma once
// Copying a file into a folder shared by many records, where an existing file may be what other
// records point to: the copy never replaces a file, it takes the next free name instead.
#include <QString>

#include <optional>

namespace os {

// Copies source into folder as fileName or, when that name is taken, as the first free one of
// "stem_1.ext", "stem_2.ext"... (the extension is what follows the last dot). Returns the file name
// written; nullopt when the copy failed, with the reason in *error (nothing is left behind).
std::optional<QString> copyToFreeName(const QString &source, const QString &folder, const QString &fileName,
                                      QString *error = nullptr);

// Keeps the file's present content also under `name`, replacing what that name held: a hard link
// where the file system has them, else a copy written beside `name` and renamed there. False when
// it could not be done; nothing is left behind then.
bool keepAs(const QString &file, const QString &name);

// fileName with "_" + number put before its extension ("umowa.pdf", 2: "umowa_2.pdf").
QString numberedName(const QString &fileName, int number);

} // namespace os
