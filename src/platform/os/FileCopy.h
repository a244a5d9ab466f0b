#pragma once
// Copying a file into a folder shared by many records, where an existing file may be what other
// records point to: the copy never replaces a file, it takes the next free name instead. Opening
// a chosen file for reading only when it is a regular one.
#include <QString>

#include <optional>

class QFile;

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

// Opens the file for reading when it is a regular file (after its links); a pipe, a device or a
// socket is refused without waiting, as opening a pipe for reading would wait for its writer.
// False with errno set when it is not opened.
bool openRegularFile(QFile &file, const QString &path);

// fileName with "_" + number put before its extension ("umowa.pdf", 2: "umowa_2.pdf").
QString numberedName(const QString &fileName, int number);

} // namespace os
