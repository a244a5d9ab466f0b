#pragma once
// The row work of the dictionary windows, apart from their widgets: reading the row of a key,
// adding or editing one, deleting one. Keys and values are always bound, never spliced into the
// SQL text, so a key with an apostrophe is looked up like any other.
//
// Values travel as the boxes hold them: a text box's text (an empty one is written as Null and a
// Null field read as ""), a number box's number or Null, a check box's true or false (Null read as
// false, never written). Failures of the database throw db::DbError for the window to report.
#include "dictionaries/DictionaryDescription.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace db {
class Database;
}

namespace dictionaries {

// One field of a key with the value it is looked up by. Most keys are one field; a key of two
// parts (a period's month and year, a marker's program and symbol) has two.
struct KeyPart {
    QString field;
    QVariant value;
};
using RowKey = QList<KeyPart>;

// The key of the description's key fields as their boxes hold it, one value per key box (a text
// box's text, a number box's number or Null): a text key as typed (Null when empty), a number key
// as a whole number of 0 or more (Null when empty; anything else throws db::DbError 3421), a
// counter key as its number (0 when empty).
RowKey typedKey(const DictionaryDescription &description, const QList<QVariant> &typed);
// The key of the description's one key field for a value the list holds (Null: no row).
RowKey listKey(const DictionaryDescription &description, const QVariant &value);

struct RowValues {
    QList<QVariant> keys;  // one per key box, as the box holds it
    QList<QVariant> boxes; // one per property box, in the description's order
};

// The row of that key; nothing when there is none (a Null key part finds none).
std::optional<RowValues> readRow(db::Database &database, const DictionaryDescription &description, const RowKey &key);

enum class SaveResult { Written, Refused };

// Adds a row (`adding`: a typed key's fields are set from the key) or edits the row of the key
// (gone meanwhile: throws 3021), sets the property fields from the boxes' values in the
// description's order and checks the row with framework::RstCheck. Refused: the check told the
// user which field, nothing was written. A key the table holds already, in any letter case, is
// refused by the table's key (3022) when the row is written.
SaveResult saveRow(db::Database &database, const DictionaryDescription &description, bool adding, const RowKey &key,
                   const QList<QVariant> &boxes);

// Deletes the row of the key; no row (deleted meanwhile): throws 3021. Nothing asks and nothing
// looks for rows that refer to it: the database's own delete rules may refuse.
void deleteRow(db::Database &database, const DictionaryDescription &description, const RowKey &key);

} // namespace dictionaries
