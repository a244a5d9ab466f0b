#pragma once
// What the master-data savers share: a row read whole by its key, the saving user and moment, the
// key the database gave a new row, and the outcome of a save that may be refused before anything
// is written.
#include "framework/RowWriter.h"
#include "platform/db/Database.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace masterdata {

enum class Refusal {
    None,
    NoGroup,         // the group box is empty: the caller asks the dictionary question
    NoUnit,          // products: the unit box is empty
    NoVatRate,       // products: the VAT-rate box is empty
    DuplicateNumber, // the user answered No to a duplicate question
    DuplicateName,
    RecordCheck, // the row broke the table's definition; the check has told the user
};

struct SaveResult {
    Refusal refusal = Refusal::None;
    qint32 key = 0; // the row's key when saved
    bool saved() const { return refusal == Refusal::None; }
};

// Null, invalid or the empty text.
bool isBlank(const QVariant &value);

// The row the statement finds with the key as its one parameter, by column name; nothing when
// there is none.
std::optional<QVariantMap> readRow(db::Database &database, const QString &sql, qint32 key);

// The saving user and the moment of the save, into the edited row.
void stamp(db::Recordset &row, const QString &userId);

// The key of the row just added.
qint32 addedKey(db::Recordset &row, const QString &keyField);

// How a card's typed value is written into its column: a text (the empty text as Null), a name of
// several lines or of one (a text keeping no control character but, in the first, its line breaks),
// a flag, a dictionary key (blank as Null), a contractor's payment days (the leading whole number)
// and payment rule (at most 30 characters, never Null), a price (Null when it is no number) or a
// picture's path (the empty text for none).
enum class ColumnKind { Text, Name, OneLineName, Flag, Key, Days, Rule, Price, Path };

// The kinds a card shows in a text box.
bool isTextKind(ColumnKind kind);

struct CardColumn {
    const char *name;
    ColumnKind kind;
};

QVariant storedValue(ColumnKind kind, const QVariant &typed);

// Where a row of a master-data table is saved: the table ("SWKON") and its key field ("Indkon").
struct RowTable {
    QString table;
    QString keyField;
};

// Saves the row of that key (0 or less: a new row) in one transaction: `fill` writes the typed
// values, the saving user is stamped, and a row that breaks the table's definition is not written
// (the check's message is told the user after the transaction). A row deleted meanwhile fails with the engine's "no
// current record".
SaveResult saveRow(db::Database &database, const RowTable &where, qint32 key, const QString &userId,
                   const std::function<void(framework::RowWriter::Row &)> &fill);

} // namespace masterdata
