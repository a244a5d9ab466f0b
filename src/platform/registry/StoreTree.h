#pragma once
// The registry store as a tree in memory, and its file's JSON read into it (the file's format is
// described in Registry.h). Used by Registry.cpp only.
//
// A store file can hold years of saved filters and layouts while a start of the program reads a
// few dozen settings, so reading the file checks all of it but builds only its keys: each key's
// values stay the text of their JSON array until something first asks for them.
#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <map>
#include <memory>
#include <optional>

namespace reg::detail {

// The longest key name the store accepts, well below the 1000 characters enumeration callers allow
// for a name, so every key can be listed.
inline constexpr qsizetype MaxKeyNameLength = 255;

// Names are matched upper-cased, which also gives the enumeration order: by name, case ignored, as
// text ("10" before "2").
QString fold(const QString &name);

struct StoredValue {
    QString name;
    QJsonValue type;
    QJsonValue data;
};

using Values = std::map<QString, StoredValue>;

struct Node {
    QString name;
    std::map<QString, Node> keys;
    // The values once built; copies of the tree share them until one of them changes its own.
    mutable std::shared_ptr<const Values> values;
    // Until then, the place of their JSON array in the file (already checked).
    std::shared_ptr<const QByteArray> file;
    qsizetype valuesBegin = 0;
    qsizetype valuesEnd = 0;
};

// The key's values, built on first use.
const Values &valuesOf(const Node &node);
// The key's own values, to change them without touching other copies of the tree.
Values &valuesToChange(Node &node);

// The tree of a store file; nothing when the file is no JSON object. Entries of the wrong shape
// (a hand-edited or damaged file) are passed over rather than failing the whole store.
std::optional<Node> readTree(const std::shared_ptr<const QByteArray> &file);

QJsonObject keyToJson(const Node &node);

} // namespace reg::detail
