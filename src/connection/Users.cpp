/*
 * Reads dboso and dbupr for the users lists, the login and the rights, and writes the
 * administrator and the password hash to dboso. The list functions assemble their SQL from shared
 * fragments and run it through one local reader. Single-user checks build on each other:
 * OfferedAtLogin asks HasProgramRow, and ReadUserLevel passes the stored text to LevelFromRow. The
 * rows of dbupr belong to several programs, so the queries on it bind ProgramCode.
 */
#include "connection/Users.h"

#include "connection/PasswordHash.h"
#include "connection/Rights.h"

#include "platform/db/Recordset.h"

namespace connection {

namespace {

// A user takes part in this program when he is an administrator or has a
// rights row for it. EXISTS, not a join: an administrator with rows for several
// programs of the suite is still one entry.
const QString ProgramUserCondition =
    QStringLiteral("dboso.Aktywny = True AND (dboso.Admin = True OR EXISTS (SELECT dbupr.Indoso FROM dbupr "
                   "WHERE dbupr.Indoso = dboso.Indoso AND dbupr.Indprg = ?))");
// The fragments begin with " & " or a blank because they are appended straight after a column or a
// clause. An administrator's text comes out as "AD(A)", a tab, then "Administrator Programu".
const QString AdminMark = QStringLiteral(" & IIf(dboso.Admin, '(A)', '')");
const QString EntryText = QStringLiteral(" & Chr(9) & dboso.nazwisko & ' ' & dboso.Imie");
const QString ByName = QStringLiteral(" ORDER BY dboso.nazwisko, dboso.Imie");

// Columns are read by position, so each query has to select the symbol first and the finished text
// second.
QList<UserEntry> entries(db::Database &database, const QString &sql, const QVariantList &params = {})
{
    QList<UserEntry> list;
    db::Recordset rows = database.openRecordset(sql, db::RecordsetType::Snapshot, params);
    for (; !rows.eof(); rows.moveNext())
        list.append({rows.value(0).toString(), rows.value(1).toString()});
    return list;
}

QString textOf(const db::Recordset &row, const QString &field)
{
    return row.value(field).toString();
}

} // namespace

QList<UserEntry> ProgramUsers(db::Database &database, bool markAdmins)
{
    return entries(database,
                   "SELECT dboso.Indoso, dboso.Indoso" + (markAdmins ? AdminMark : QString()) + EntryText +
                       " FROM dboso WHERE " + ProgramUserCondition + ByName,
                   {QString::fromLatin1(ProgramCode)});
}

QList<UserEntry> DatabaseUsers(db::Database &database)
{
    return entries(database, "SELECT dboso.Indoso, dboso.Indoso" + AdminMark + EntryText + " FROM dboso" + ByName);
}

QList<UserEntry> CandidateUsers(db::Database &database)
{
    // Nz counts a Null Admin as False; a plain comparison with Null would drop that user from the
    // list.
    return entries(database, "SELECT dboso.Indoso, dboso.Indoso" + EntryText +
                                 " FROM dboso WHERE dboso.Aktywny = True AND Nz(dboso.Admin, False) = False" + ByName);
}

std::optional<UserRow> ReadUserRow(db::Database &database, const QString &symbol)
{
    db::Recordset row = database.openRecordset(QStringLiteral("SELECT * FROM dboso WHERE Indoso = ?"),
                                               db::RecordsetType::Snapshot, {symbol});
    if (row.eof())
        return std::nullopt;
    UserRow user;
    user.Indoso = textOf(row, "Indoso");
    user.nazwisko = textOf(row, "nazwisko");
    user.Imie = textOf(row, "Imie");
    user.Telefon = textOf(row, "Telefon");
    user.Email = textOf(row, "Email");
    user.Haslo = textOf(row, "Haslo");
    user.Aktywny = row.value("Aktywny").toBool();
    user.Admin = row.value("Admin").toBool();
    // The department column is optional: with SELECT * its absence shows as a negative index, and
    // Indkom is read only when the column is there. A Null department leaves Indkom without a
    // value.
    user.hasIndkom = row.fieldIndex("Indkom") >= 0;
    if (user.hasIndkom && !row.value("Indkom").isNull())
        user.Indkom = row.value("Indkom").toInt();
    return user;
}

bool HasProgramRow(db::Database &database, const QString &symbol)
{
    db::Recordset row =
        database.openRecordset(QStringLiteral("SELECT Indoso FROM dbupr WHERE Indoso = ? AND Indprg = ?"),
                               db::RecordsetType::Snapshot, {symbol, QString::fromLatin1(ProgramCode)});
    return !row.eof();
}

QString ReadUserLevel(db::Database &database, const QString &symbol)
{
    db::Recordset row =
        database.openRecordset(QStringLiteral("SELECT Poziom FROM dbupr WHERE Indoso = ? AND Indprg = ?"),
                               db::RecordsetType::Snapshot, {symbol, QString::fromLatin1(ProgramCode)});
    // A missing row and an empty Poziom both give "E+W"; a text that is none of the known levels
    // gives "P".
    return row.eof() ? QString::fromLatin1(DefaultLevel) : LevelFromRow(row.value(0));
}

bool OfferedAtLogin(db::Database &database, const UserRow &row)
{
    // The same rule as ProgramUserCondition, here for a row already read, so a change to one
    // belongs in the other. An administrator needs no query.
    return row.Aktywny && (row.Admin || HasProgramRow(database, row.Indoso));
}

// The symbol's own row is left out, so a sole active administrator gets false; SaveUser and
// DeleteUser refuse on that answer.
bool AnotherActiveAdmin(db::Database &database, const QString &symbol)
{
    db::Recordset row = database.openRecordset(
        QStringLiteral("SELECT Indoso FROM dboso WHERE Indoso <> ? AND Admin = True AND Aktywny = True"),
        db::RecordsetType::Snapshot, {symbol});
    return !row.eof();
}

void AdministratorGuarantee(db::Database &database)
{
    db::Recordset admins = database.openRecordset(QStringLiteral("SELECT Indoso FROM dboso WHERE Admin = True"),
                                                  db::RecordsetType::Snapshot);
    if (!admins.eof())
        return;
    db::Recordset row = database.openRecordset(QStringLiteral("SELECT * FROM dboso WHERE Indoso = 'AD'"));
    if (row.eof()) {
        row.addNew();
        row.setValue("Indoso", QStringLiteral("AD"));
        row.setValue("nazwisko", QStringLiteral("Administrator"));
        row.setValue("Imie", QStringLiteral("Programu"));
    } else {
        // An existing "AD" row keeps its names and password; only the two flags below are set.
        row.edit();
    }
    row.setValue("Aktywny", true);
    row.setValue("Admin", true);
    row.update();
}

void ZapiszHaslo(db::Database &database, const QString &symbol, const QString &password)
{
    db::Recordset row = database.openRecordset(QStringLiteral("SELECT Indoso, Haslo FROM dboso WHERE Indoso = ?"),
                                               db::RecordsetType::Dynaset, {symbol});
    if (row.eof())
        return;
    // Hashed before the edit starts: hashing takes a moment.
    const QVariant stored = password.isEmpty() ? QVariant() : QVariant(HasloKoduj(password));
    row.edit();
    row.setValue("Haslo", stored);
    row.update();
}

} // namespace connection
