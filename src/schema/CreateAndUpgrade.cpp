#include "schema/CreateAndUpgrade.h"

#include "schema/StandardRows.h"
#include "schema/Schema.h"

#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"

#include <QDate>

#include <algorithm>

namespace schema {

namespace {

const QString kProgramCode = QStringLiteral("QV");
const QString kProgramName = QStringLiteral("Vendro");

bool sizeGrew(const db::FieldDef &wanted, const db::FieldDef &present)
{
    const bool sized = wanted.type == db::FieldType::Text || wanted.type == db::FieldType::Binary;
    return sized && wanted.type == present.type && present.size > 0 && wanted.size > present.size;
}

enum class IndexState { Missing, Other, Same };

bool sameFields(const QStringList &a, const QStringList &b)
{
    return a.size() == b.size() && std::equal(a.cbegin(), a.cend(), b.cbegin(), [](const QString &x, const QString &y) {
               return x.compare(y, Qt::CaseInsensitive) == 0;
           });
}

// Whether the table has the index: missing, under its name with other fields (made by an earlier
// version), or as wanted. Any primary key counts as the primary key.
IndexState indexState(const db::TableDef &table, const db::IndexDef &index)
{
    for (const db::IndexDef &present : table.indexes) {
        if (index.primary && present.primary)
            return IndexState::Same;
        if (present.name.compare(index.name, Qt::CaseInsensitive) == 0)
            return sameFields(present.fields, index.fields) && present.unique == index.unique ? IndexState::Same
                                                                                              : IndexState::Other;
    }
    return IndexState::Missing;
}

void completeTable(db::Database &database, const db::TableDef &wanted, UpgradeReport &report)
{
    const db::TableDef present = database.tableDef(wanted.name);
    for (const db::FieldDef &field : wanted.fields) {
        const db::FieldDef *existing = present.field(field.name);
        if (!existing) {
            database.addField(wanted.name, field);
            report.addedFields << wanted.name + QLatin1Char('.') + field.name;
        } else if (sizeGrew(field, *existing)) {
            db::FieldDef grown = *existing;
            grown.size = field.size;
            database.alterField(wanted.name, grown);
            report.changedFields << wanted.name + QLatin1Char('.') + field.name;
        }
    }
    for (const db::IndexDef &index : wanted.indexes) {
        // A primary key cannot be added to a table that has rows without one;
        // such a table keeps what it has.
        const IndexState state = indexState(present, index);
        if (index.primary || state == IndexState::Same)
            continue;
        database.createIndex(wanted.name, index); // in place of an index of that name an earlier version made
        (state == IndexState::Missing ? report.addedIndexes : report.changedIndexes)
            << wanted.name + QLatin1Char('.') + index.name;
    }
}

bool sameRule(const db::DeleteRule &a, const db::DeleteRule &b)
{
    return a.childTable.compare(b.childTable, Qt::CaseInsensitive) == 0 &&
           a.childField.compare(b.childField, Qt::CaseInsensitive) == 0 &&
           a.parentField.compare(b.parentField, Qt::CaseInsensitive) == 0 && a.cascade == b.cascade;
}

// The rules name other tables, so they come when all tables are there. A rule the file already
// keeps stays as it is; rows already orphaned break no rule (only deletes are ruled).
void completeDeleteRules(db::Database &database, const db::TableDef &wanted, UpgradeReport &report)
{
    QList<db::DeleteRule> rules = database.tableDef(wanted.name).deleteRules;
    const qsizetype before = rules.size();
    for (const db::DeleteRule &rule : wanted.deleteRules) {
        if (std::any_of(rules.cbegin(), rules.cend(), [&](const db::DeleteRule &kept) { return sameRule(kept, rule); }))
            continue;
        rules << rule;
        report.addedDeleteRules << wanted.name + QStringLiteral(": ") + rule.childTable + QLatin1Char('.') +
                                       rule.childField;
    }
    if (rules.size() != before)
        database.setDeleteRules(wanted.name, rules);
}

// This program's row in dbprg, with each version number raised to at least
// the program's own (they are compared one by one when the program checks).
bool recordVersion(db::Database &database)
{
    db::Recordset row = database.openRecordset(QStringLiteral("SELECT * FROM dbprg WHERE Indprg = ?"),
                                               db::RecordsetType::Dynaset, {kProgramCode});
    if (row.eof()) {
        row.addNew();
        row.setValue(QStringLiteral("Indprg"), kProgramCode);
        row.setValue(QStringLiteral("Nazwa"), kProgramName);
        row.setValue(QStringLiteral("VerMajor"), kVersionMajor);
        row.setValue(QStringLiteral("VerMinor"), kVersionMinor);
        row.update();
        return true;
    }
    const QVariant major = row.value(QStringLiteral("VerMajor"));
    const QVariant minor = row.value(QStringLiteral("VerMinor"));
    const bool raiseMajor = major.isNull() || major.toInt() < kVersionMajor;
    const bool raiseMinor = minor.isNull() || minor.toInt() < kVersionMinor;
    if (!raiseMajor && !raiseMinor)
        return false;
    row.edit();
    if (raiseMajor)
        row.setValue(QStringLiteral("VerMajor"), kVersionMajor);
    if (raiseMinor)
        row.setValue(QStringLiteral("VerMinor"), kVersionMinor);
    row.update();
    return true;
}

} // namespace

void createDatabase(const QString &path, const QString &password, Contents contents)
{
    db::Workspace workspace;
    db::Database database = workspace.createDatabase(path, password);
    db::Transaction transaction(database);
    upgradeDatabase(database);
    if (contents == Contents::StandardRows)
        writeStandardRows(database, QDate::currentDate().year());
    transaction.commit();
    database.close();
}

UpgradeReport upgradeDatabase(db::Database &database)
{
    UpgradeReport report;
    db::Transaction transaction(database);
    const QList<db::TableDef> tables = allTables();
    for (const db::TableDef &table : tables) {
        if (!database.hasTable(table.name)) {
            db::TableDef bare = table;
            bare.deleteRules.clear();
            database.createTable(bare);
            report.createdTables << table.name;
        } else {
            completeTable(database, table, report);
        }
    }
    for (const db::TableDef &table : tables)
        completeDeleteRules(database, table, report);
    // Triggers written by an earlier version make the same checks in a longer text, which every
    // connection parses when it opens the file.
    for (const db::TableDef &table : tables)
        if (database.renewTriggers(table.name))
            report.renewedTriggers << table.name;
    report.versionRecorded = recordVersion(database);
    transaction.commit();
    return report;
}

UpgradeReport upgradeFile(const QString &path, const QString &password)
{
    db::Workspace workspace;
    db::OpenOptions options;
    options.password = password;
    options.exclusive = true;
    db::Database database = workspace.openDatabase(path, options);
    UpgradeReport report = upgradeDatabase(database);
    database.close();
    return report;
}

} // namespace schema
