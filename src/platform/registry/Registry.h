#pragma once
// The current user's registry: a tree of keys holding named text and integer values, the one place
// every setting of the program lives. It is kept in one file per user that the program shares with
// strukton, so no read trusts what an earlier one found: a read reuses the file parsed before only
// while the file is that same version (inode, size and times unchanged), and every write takes the
// store's lock, re-reads, changes and replaces the file atomically (a new inode, so readers see it).
// Key and value names compare
// without regard to case and keep the case they were created with. Key paths are relative to the
// user's root, components separated by "\".
//
// None of these functions reports an error: a key that cannot be opened, a missing value or a failed
// write yields false, an empty value or the caller's default, and the caller goes on.
//
// The file is JSON: {"generation": "<32 hex digits>", "keys": [key...], "values": [value...]} for the
// root (the generation new at every write; a file without one reads alike), each key
// {"name": ..., "keys": [...], "values": [...]}, each value {"name": ..., "type": "REG_SZ" | "REG_DWORD",
// "data": text | integer}. A text value without text data stands for one stored with zero bytes and
// reads as empty; values of any other type are kept as found and read as empty. A file that cannot
// be read or parsed reads as an empty store; the next write sets it aside ("registry.json.corrupt")
// and starts a new one.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <utility>
#include <variant>

namespace reg {

enum ValueType : quint32 { REG_SZ = 1, REG_DWORD = 4 };

// Results of the open-key primitives, numbered as registry status codes are; no caller branches on them.
enum Status : long {
    StatusOk = 0,
    StatusNotFound = 2,
    StatusDenied = 5,
    StatusBadData = 13,
    StatusKeyDeleted = 1018,
};

// A value as read: empty (missing, of another type, or unreadable), a text, or a 32-bit integer.
using Value = std::variant<std::monostate, QString, qint32>;

// A key that existed when it was opened. It holds no resource; a key deleted since then makes the
// primitives given it fail.
struct OpenKey {
    QString path;
};

// Where the store lives: the folder given to setStoreFolder, else $VENDRO_REGISTRY_DIR (so a child
// process shares a test's store), else "Vendro" in the user's configuration folder.
QString storeFolder();
// An empty folder returns to the default.
void setStoreFolder(const QString &folder);
QString storeFilePath();

// True when, since the last call, a store file was found that could not be read or parsed, so the
// settings start again from their defaults; the start-up tells the user once.
bool takeStoreReset();

std::optional<OpenKey> openKey(const QString &path);

// Creates the key and every missing key above it; an existing key is left as it is.
void RegKeyCreate(const QString &path);
bool RegKeyExists(const QString &path);
// Deletes one subkey that has no subkeys of its own; true when it was deleted.
bool RegKeyDelete(const QString &parentPath, const QString &name);
// Deletes the subkey with its subkeys down to three levels below it; a deeper tree stops the deletion
// part-way and gives false. A parent that does not exist gives true.
bool RegKeyTreeDelete(const QString &parentPath, const QString &name);
// Replaces names with the key's direct subkeys, sorted by name without regard to case ("10" before
// "2"); with none found (or no such key) names stays as it was and the result is false.
bool RegSubKeysList(const QString &path, QStringList &names);

Status RegValueQueryEx(const OpenKey &key, const QString &name, Value &value);
Value RegValueQuery(const QString &path, const QString &name);
// REG_SZ stores value as text, REG_DWORD as a 32-bit integer (a value that is no such number is not
// written); any other type writes nothing and gives StatusOk.
Status RegValueSet(const OpenKey &key, const QString &name, ValueType type, const QVariant &value);
// Writes into an existing key only: a missing key is not created.
void RegValueWrite(const QString &path, const QString &name, const QVariant &value, ValueType type);

// Creates the key when needed and stores the text.
void RegStringSave(const QString &path, const QString &name, const QString &text);
// The same for several texts of one key (name, text), in one write of the store: whoever reads the
// store, or finds it after the process was killed, finds the key with all of them or as it was.
using Texts = QList<std::pair<QString, QString>>;
bool RegStringsSave(const QString &path, const Texts &texts);

// Called after each write that replaced the store file, so a process can tell where it stands
// between its writes (a test stops the program there); none by default.
void setWriteObserver(std::function<void()> observer);
// The stored text (an integer as its decimal digits); when there is none, the default, which is
// also written provided the key exists.
QString RegStringRead(const QString &path, const QString &name, const QString &defaultText);

} // namespace reg
