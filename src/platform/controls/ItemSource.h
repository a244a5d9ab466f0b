#pragma once
// Where the items of a list control come from: an SQL text over the open database (first column
// the key, second the shown text) or a fixed list written "LIST key;text|key;text".
#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace controls {

struct Item {
    QVariant key;
    QString text;
};

// True for a source written as a fixed list.
bool isFixedList(const QString &source);

// The items of a fixed list; a pair without ";" has its text as key too.
QList<Item> parseFixedList(const QString &source);

// The items of either kind of source; an SQL source needs an open database (a closed one gives
// no items). A query with one column shows its key. A faulty query throws the engine's DbError.
QList<Item> loadItems(const db::Database &database, const QString &source);

// Keys compare as numbers when both are numbers (an SQL key and a program's int), else as texts.
bool sameKey(const QVariant &a, const QVariant &b);

} // namespace controls
