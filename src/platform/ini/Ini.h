#pragma once
// INI text files as the program has always kept them (the error texts, the error log, the e-mail
// template): "[section]" lines open sections, "key=value" lines follow, lines beginning with ";" are
// comments. Files are read afresh at every call; nothing is cached.
//
// Reading follows the rules the files were written for:
// - section and key names match without regard to letter case; blanks around names and values are
//   dropped, and one pair of matching quotes ('...' or "...") around a value is removed;
// - a line counts as a key only when it has "="; text before the first section is not read;
// - when a section or a key occurs twice, the first one counts;
// - a missing or unreadable file, section or key gives the default.
//
// Text encoding: a file that is valid UTF-8 (with or without a byte-order mark) is UTF-8, one with a
// UTF-16 byte-order mark is UTF-16, anything else is Windows-1250, the code page the program has
// always written. A write keeps the file's encoding, its line ends and every line it does not change;
// a new file is Windows-1250 so that older tools still read it. Only when a written text has a
// character Windows-1250 lacks does the whole file become UTF-8 with a byte-order mark, so nothing is
// lost.
#include <QHash>
#include <QString>
#include <QStringList>

namespace ini {

// Give as bufferSize to read a value whole.
constexpr int Unlimited = -1;

// The key's value, or defaultValue when there is none (with its trailing blanks dropped). A
// bufferSize of n > 0 works as a buffer of n characters that holds the terminator too: at most n - 1
// characters come back, the rest is cut off, and no more of the file is read into memory than that.
QString readString(const QString &file, const QString &section, const QString &key, const QString &defaultValue,
                   int bufferSize = Unlimited);

// Every key of the section's first occurrence (by its name in lower case, first occurrence) with its
// value, each as readString gives it with the bounded bufferSize. A bounded read holds no more of
// the file than the values keep: a file with one line of many megabytes reads in one pass.
QHash<QString, QString> readSection(const QString &file, const QString &section, int bufferSize);

// Stores value under the key, creating the file, the section (at the end of the file) and the key
// (after the section's last key) as needed; a key already there has its value replaced in place.
// Line breaks in value become blanks, and a value that would not read back as written (blanks at its
// ends, quotes around it) is put in quotes. The file is replaced atomically. False, with the file left
// as it was, when the names cannot be written as a section or key name (empty, or holding a line
// break, "]" in a section, "=" in a key, a key beginning with ";" or "["), when the file cannot be
// read or written (missing folder, read-only file), or when it is too large to be an INI file.
bool writeString(const QString &file, const QString &section, const QString &key, const QString &value);

// The file's sections in file order, each once, spelled as first found.
QStringList sectionNames(const QString &file);
// The keys of the section's first occurrence in file order, each once, spelled as first found.
QStringList keyNames(const QString &file, const QString &section);

} // namespace ini
