#pragma once
// Contractors and their contact persons on the open database, apart from the windows: reading a
// contractor, saving one as the editor does (refusals returned, questions asked through the
// caller), storing and deleting a person, and the queries and descriptions of the contractors'
// register and picker.
//
// A contractor's values travel as a map by column name: the texts as typed ("" for an empty box),
// `Aktywny` a bool, `Indgko`, `Poziom`, `Indfpl` and `SymIde` the chosen keys (Null for none),
// `TerDni` and `TerPlat` the texts of their boxes.
#include "masterdata/MasterRows.h"
#include "masterdata/QuickFilters.h"

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace masterdata {

// The text columns of swkon the editor writes from its boxes, in the table's order.
const QStringList &contractorTextColumns();
// The person texts of swpko.
const QStringList &personColumns();

// The stored row; nothing when no contractor has the key.
std::optional<QVariantMap> readContractor(db::Database &database, qint32 key);

// Asks one of the duplicate questions (Yes and No, No the default); true goes on.
using Confirm = std::function<bool(const QString &question)>;

QString duplicateNumberQuestion(const QString &number);
QString duplicateNameQuestion(const QString &name);
extern const char NoGroupQuestion[];

// Saves the typed contractor: a new one (key 0 or less) after the duplicate questions, an existing
// one under its key, in one transaction with the saving user and moment. Empty texts are written
// as Null except the due-date rule, cut to 30 characters; the days are the text's leading number.
// Engine failures throw after the rollback.
SaveResult saveContractor(db::Database &database, const QVariantMap &typed, qint32 key, const QString &userId,
                          const Confirm &confirm);

// Deletes the contractor; the database refuses one that documents keep (3200) and takes its
// persons with it.
void deleteContractor(db::Database &database, qint32 key);

// The person list's source for the contractor's key box text ("" or "0": no persons).
QString personListSql(const QString &contractorKey);
std::optional<QVariantMap> readPerson(db::Database &database, qint32 personKey);
// Adds (personKey 0) or changes a person of the contractor; 0 when the record check refused.
qint32 storePerson(db::Database &database, qint32 personKey, qint32 contractorKey, const QVariantMap &typed,
                   const QString &userId);
void deletePerson(db::Database &database, qint32 personKey);

// ---- The register and the picker ------------------------------------------------------------------

struct ContractorFilter {
    QVariant group; // the group's key, Null for all
    QString groupName;
    QString symbol;
    QString nameOrNumber; // begins with a digit: the identification number, else the name
    QString town;
    QString street;
};

QList<QuickFilter> contractorFilters(const ContractorFilter &filter);

// The SELECT lists and FROM of the register (every contractor) and of the picker (active ones).
extern const char RegisterSelect[];
extern const char PickerSelect[];
// The join and, for the picker, the active contractors only.
extern const char RegisterJoin[];
extern const char PickerJoin[];

} // namespace masterdata
