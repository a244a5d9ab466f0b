/*
 * Writes a table definition out as SQLite triggers. A BEFORE trigger for inserts and one for
 * updates test the new values and refuse the row, AFTER triggers rewrite stored values into their
 * normal form, and the delete rules become a refusing and a cascading trigger. triggerStatements()
 * only returns the SQL text, while dropTriggers() executes its statements itself. Both build the
 * trigger names from the same suffixes, and the texts depend on vd_lenient() being registered on
 * the connection that runs them.
 */
#include "platform/db/Triggers.h"

#include "platform/db/ErrorMap.h"
#include "platform/db/Statement.h"
#include "platform/db/Values.h"

#include <sqlite3.h>

namespace db::detail {

namespace {

// A trigger's name is the table's name plus one of these suffixes. dropTriggers() finds triggers
// by name alone, so after a change here it would miss those already kept in a file.
const QString kCheckInsert = QStringLiteral(".vd_check_insert");
const QString kCheckUpdate = QStringLiteral(".vd_check_update");
const QString kFixInsert = QStringLiteral(".vd_fix_insert");
const QString kFixUpdate = QStringLiteral(".vd_fix_update");
const QString kDeleteRestrict = QStringLiteral(".vd_delete_restrict");
const QString kDeleteCascade = QStringLiteral(".vd_delete_cascade");

// One reason to refuse a row: an SQL condition over NEW that is true for a bad value, with the
// error number and field to report.
struct Check {
    QString condition;
    int error;
    QString field;
};

struct Range {
    FieldType type;
    const char *low;
    const char *high; // inclusive
};

// Types without an entry, such as Single, Double and Counter, get no range check.
constexpr Range kRanges[] = {
    {FieldType::Byte, "0", "255"},
    {FieldType::Integer, "-32768", "32767"},
    {FieldType::Long, "-2147483648", "2147483647"},
    {FieldType::Currency, "-922337203685477.5807", "922337203685477.5807"},
    {FieldType::Date, "-657434", "2958465.99999"}, // years 100 to 9999
};

bool inPrimaryKey(const TableDef &def, const FieldDef &field)
{
    const IndexDef *pk = def.primaryKey();
    return pk && pk->fields.contains(field.name, Qt::CaseInsensitive);
}

// The order of the checks decides which error is reported, since the first that holds wins. The
// type check must precede the range check: SQLite sorts text above every number, so a text in a
// Byte field would otherwise be reported as an overflow. A Null in an optional field passes the
// later checks, because comparing it gives NULL, which CASE does not take as true.
void addValueChecks(QList<Check> &checks, const TableDef &def, const FieldDef &f, const QString &v)
{
    if (f.required)
        checks.append({v + QStringLiteral(" IS NULL"), err::RequiredNull, f.name});
    else if (inPrimaryKey(def, f))
        checks.append({v + QStringLiteral(" IS NULL"), err::NullInIndex, f.name});
    if (isNumericType(f.type))
        checks.append({QStringLiteral("typeof(%1) IN ('text', 'blob')").arg(v), err::DataTypeMismatch, f.name});
    for (const Range &r : kRanges)
        if (r.type == f.type)
            checks.append({QStringLiteral("(%1 < %2 OR %1 > %3)").arg(v, QLatin1String(r.low), QLatin1String(r.high)),
                           err::NumericOverflow, f.name});
    if (isTextType(f.type) && !f.allowZeroLength)
        checks.append(
            {QStringLiteral("(typeof(%1) = 'text' AND length(%1) = 0)").arg(v), err::ZeroLengthRefused, f.name});
    if (f.type == FieldType::Text || f.type == FieldType::Binary) {
        const int size = f.size > 0 ? f.size : defaultSize(f.type);
        // SQLite's length() counts characters in a text and bytes in a blob, which suits both
        // types. With no size given, a Text field is held to 255.
        checks.append({QStringLiteral("length(%1) > %2").arg(v).arg(size), err::FieldTooSmall, f.name});
    }
}

QList<Check> checksFor(const TableDef &def, bool update)
{
    QList<Check> checks;
    for (const FieldDef &f : def.fields) {
        const QString v = QStringLiteral("NEW.") + quoteName(f.name);
        // A counter skips the value checks, so an insert may leave its number to the database even
        // where it is the primary key. On update it must keep its value; IS NOT compares without
        // yielding NULL.
        if (f.type == FieldType::Counter) {
            if (update)
                checks.append(
                    {QStringLiteral("%1 IS NOT OLD.%2").arg(v, quoteName(f.name)), err::FieldCannotBeUpdated, f.name});
            continue;
        }
        addValueChecks(checks, def, f, v);
    }
    return checks;
}

// Each condition is written once: the first that holds names the refusal, which a statement
// passing over refused rows turns into skipping the row. (The connection parses every trigger's
// text each time it reads the schema, so the text is kept short.)
QString checkTrigger(const TableDef &def, bool update)
{
    const QList<Check> checks = checksFor(def, update);
    if (checks.isEmpty())
        return {};
    // Each check adds one branch: a Text field F of size 10 in table T gives WHEN length(NEW.F) >
    // 10 THEN 'vd|<error>|T|F', with the names quoted. The CASE has no ELSE, so a good row yields
    // NULL and the outer WHERE leaves nothing to raise.
    QString cases;
    for (const Check &check : checks)
        cases += QStringLiteral(" WHEN %1 THEN %2")
                     .arg(check.condition,
                          quoteText(QStringLiteral("vd|%1|%2|%3").arg(check.error).arg(def.name, check.field)));
    return QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW BEGIN "
                          "SELECT CASE WHEN vd_lenient() THEN RAISE(IGNORE) ELSE RAISE(ABORT, vd_refusal) END "
                          "FROM (SELECT CASE%4 END AS vd_refusal) WHERE vd_refusal IS NOT NULL; END")
        .arg(quoteName(def.name + (update ? kCheckUpdate : kCheckInsert)),
             update ? QStringLiteral("UPDATE") : QStringLiteral("INSERT"), quoteName(def.name), cases);
}

// A pair for one field: the test whether the new value needs rewriting, and the assignment that
// rewrites it.
struct Fix {
    QString when;       // over NEW
    QString assignment; // over the stored row
};

QList<Fix> fixesFor(const TableDef &def)
{
    QList<Fix> fixes;
    for (const FieldDef &f : def.fields) {
        const QString q = quoteName(f.name);
        const QString v = QStringLiteral("NEW.") + q;
        // Any value but 0 and -1 is rewritten: Null becomes 0, and 1 or 5 becomes -1.
        if (f.type == FieldType::Boolean)
            fixes.append({QStringLiteral("(%1 IS NULL OR %1 NOT IN (0, -1))").arg(v),
                          QStringLiteral("%1 = CASE WHEN %1 IS NULL OR %1 = 0 THEN 0 ELSE -1 END").arg(q)});
        else if (f.type == FieldType::Currency)
            fixes.append({QStringLiteral("(typeof(%1) = 'real' AND %1 <> round(%1, 4))").arg(v),
                          QStringLiteral("%1 = CASE WHEN typeof(%1) = 'real' THEN round(%1, 4) ELSE %1 END").arg(q)});
        else if (isIntegerType(f.type) && f.type != FieldType::Counter)
            fixes.append(
                {QStringLiteral("typeof(%1) = 'real'").arg(v),
                 QStringLiteral("%1 = CASE WHEN typeof(%1) = 'real' THEN CAST(round(%1) AS INTEGER) ELSE %1 END")
                     .arg(q)});
    }
    return fixes;
}

// The rewriting needs a second UPDATE after the write, since an SQLite trigger cannot assign to
// NEW. One field in need fires the trigger for the whole row, which is why each assignment has to
// leave a good value unchanged. The rewritten values no longer meet the WHEN conditions, so the
// UPDATE calls for no further one.
QString fixTrigger(const TableDef &def, const QList<Fix> &fixes, bool update)
{
    QStringList when;
    QStringList assignments;
    for (const Fix &fix : fixes) {
        when << fix.when;
        assignments << fix.assignment;
    }
    return QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW WHEN %4 BEGIN "
                          "UPDATE %3 SET %5 WHERE rowid = NEW.rowid; END")
        .arg(quoteName(def.name + (update ? kFixUpdate : kFixInsert)),
             update ? QStringLiteral("UPDATE") : QStringLiteral("INSERT"), quoteName(def.name),
             when.join(QStringLiteral(" OR ")), assignments.join(QStringLiteral(", ")));
}

// The rows of the rule's table that keep the deleted row's key.
QString keptBy(const DeleteRule &rule)
{
    // A Null parent key equals nothing in SQL, so deleting such a row is neither refused nor
    // cascaded.
    return QStringLiteral("FROM %1 WHERE %2 = OLD.%3")
        .arg(quoteName(rule.childTable), quoteName(rule.childField), quoteName(rule.parentField));
}

// Refusals first, all of them before any cascade runs: a refused delete takes nothing with it.
QStringList deleteTriggers(const TableDef &def)
{
    QStringList kept;
    QString refusals;
    QString cascades;
    for (const DeleteRule &rule : def.deleteRules) {
        if (rule.cascade) {
            cascades += QStringLiteral("DELETE %1; ").arg(keptBy(rule));
            continue;
        }
        const QString exists = QStringLiteral("EXISTS (SELECT 1 %1)").arg(keptBy(rule));
        kept << exists;
        // This refusal names the child table, not the one being deleted from, and leaves the field
        // part empty after the last bar.
        const QString refusal = QStringLiteral("vd|%1|%2|").arg(err::RelatedRecords).arg(rule.childTable);
        refusals += QStringLiteral("SELECT RAISE(ABORT, %1) WHERE %2; ").arg(quoteText(refusal), exists);
    }
    QStringList statements;
    // A statement that passes over refused rows leaves a kept row in place and deletes the others.
    if (!refusals.isEmpty())
        statements << QStringLiteral("CREATE TRIGGER %1 BEFORE DELETE ON %2 FOR EACH ROW BEGIN "
                                     "SELECT RAISE(IGNORE) WHERE vd_lenient() AND (%3); %4END")
                          .arg(quoteName(def.name + kDeleteRestrict), quoteName(def.name),
                               kept.join(QStringLiteral(" OR ")), refusals);
    if (!cascades.isEmpty())
        statements << QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 FOR EACH ROW BEGIN %3END")
                          .arg(quoteName(def.name + kDeleteCascade), quoteName(def.name), cascades);
    return statements;
}

void lenientFunction(sqlite3_context *context, int, sqlite3_value **)
{
    // A null flag pointer counts as not lenient.
    const auto *flag = static_cast<const bool *>(sqlite3_user_data(context));
    sqlite3_result_int(context, flag && *flag ? 1 : 0);
}

} // namespace

QStringList triggerStatements(const TableDef &def)
{
    QStringList statements;
    for (bool update : {false, true})
        if (const QString sql = checkTrigger(def, update); !sql.isEmpty())
            statements << sql;
    // One list of fixes serves both triggers, and a table with no boolean, money or whole-number
    // field gets neither.
    const QList<Fix> fixes = fixesFor(def);
    if (!fixes.isEmpty()) {
        statements << fixTrigger(def, fixes, false);
        statements << fixTrigger(def, fixes, true);
    }
    statements << deleteTriggers(def);
    return statements;
}

void dropTriggers(sqlite3 *connection, const QString &table)
{
    // A table has only the triggers its definition called for, hence IF EXISTS for each possible
    // name.
    for (const QString &suffix : {kCheckInsert, kCheckUpdate, kFixInsert, kFixUpdate, kDeleteRestrict, kDeleteCascade})
        execRaw(connection, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quoteName(table + suffix)),
                kSourceTableDef);
}

void registerLenientFunction(sqlite3 *connection, const bool *flag)
{
    // SQLite keeps the bare pointer, so the flag must outlive the registration; no destructor is
    // passed, as the flag stays the caller's. The function is not marked deterministic because its
    // result changes with the flag. SQLITE_INNOCUOUS lets triggers call it even where the schema
    // is not trusted.
    sqlite3_create_function_v2(connection, "vd_lenient", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS, const_cast<bool *>(flag),
                               lenientFunction, nullptr, nullptr, nullptr);
}

} // namespace db::detail
