/*
 * Saves and deletes users in dboso and keeps their rights rows in dbupr. SaveUser runs its checks
 * first, the last administrator and then the required fields, and opens the row only when both
 * pass. Expected refusals come back as a result with a message, while other database failures are
 * thrown. The password is not among the values written here; ZapiszHaslo stores it.
 */
#include "connection/UsersAdmin.h"

#include "connection/Rights.h"

#include "platform/db/Recordset.h"
#include "platform/dberror/DbError.h"
#include "shell/ErrorReport.h"

namespace connection {

namespace {

// Empty text becomes Null, so the required test in MissingValueMessage catches a field left blank.
QVariant stored(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QList<QPair<QString, QVariant>> rowValues(const UserForm &form, bool withDepartment)
{
    QList<QPair<QString, QVariant>> values = {
        {QStringLiteral("Indoso"), stored(form.Indoso)}, {QStringLiteral("nazwisko"), stored(form.nazwisko)},
        {QStringLiteral("Imie"), stored(form.Imie)},     {QStringLiteral("Telefon"), stored(form.Telefon)},
        {QStringLiteral("Email"), stored(form.Email)},   {QStringLiteral("Aktywny"), form.Aktywny},
        {QStringLiteral("Admin"), form.Admin},
    };
    if (withDepartment)
        values.append({QStringLiteral("Indkom"), form.Indkom ? QVariant(*form.Indkom) : QVariant()});
    return values;
}

QVariantList programRowKey(const QString &symbol)
{
    return {symbol, QString::fromLatin1(ProgramCode)};
}

} // namespace

bool UsersHaveDepartment(db::Database &database)
{
    // The condition matches no row; only the shape of the table is wanted. The count of its
    // columns decides, not a name: 8 give false, 9 true.
    db::Recordset none =
        database.openRecordset(QStringLiteral("SELECT * FROM dboso WHERE 1 = 0"), db::RecordsetType::Snapshot);
    return none.fieldCount() > 8;
}

std::optional<QString> MissingValueMessage(db::Database &database, const QString &table,
                                           const QList<QPair<QString, QVariant>> &values)
{
    const db::TableDef definition = database.tableDef(table);
    for (const auto &[name, value] : values) {
        const db::FieldDef *field = definition.field(name);
        if (!field)
            continue;
        const QString label = (field->validationText.isEmpty() ? field->name : field->validationText).toUpper();
        if (field->required && value.isNull())
            return QStringLiteral("Wymagane jest wprowadzenie danych do pola [") + label +
                   QStringLiteral("]. Wprowadź dane i spróbuj ponownie.");
        // Null and empty text are separate cases. Values from rowValues are Null when blank, so
        // they can only fail the test above.
        if (value.typeId() == QMetaType::QString && value.toString().isEmpty() && !field->allowZeroLength)
            return QStringLiteral("Pole [") + label +
                   QStringLiteral("] nie może być puste. Wprowadź dane i spróbuj ponownie.");
    }
    return std::nullopt;
}

UserSaveResult SaveUser(db::Database &database, const UserForm &form, bool isNew)
{
    // Only a change that leaves the user inactive or no administrator is checked. Clearing Admin
    // on the sole active administrator is refused; editing a plain user passes while some
    // administrator is active.
    if (!isNew && (!form.Aktywny || !form.Admin) && !AnotherActiveAdmin(database, form.Indoso))
        return {UserSaved::LastAdministrator, LastAdminChange};
    const auto values = rowValues(form, UsersHaveDepartment(database));
    if (const std::optional<QString> missing = MissingValueMessage(database, QStringLiteral("dboso"), values))
        return {UserSaved::Incomplete, *missing};
    db::Recordset row = database.openRecordset(QStringLiteral("SELECT * FROM dboso WHERE Indoso = ?"),
                                               db::RecordsetType::Dynaset, {form.Indoso});
    if (isNew) {
        row.addNew();
    } else {
        if (row.eof())
            throw db::DbError(db::err::NoCurrentRecord, QStringLiteral("Brak bieżącego rekordu."));
        row.edit();
    }
    // An existing row keeps its symbol, the key it was found by.
    for (const auto &[name, value] : values)
        if (isNew || name != QLatin1String("Indoso"))
            row.setValue(name, value);
    try {
        row.update();
    } catch (const db::DbError &error) {
        // The pending edit is dropped before leaving. A duplicate key becomes an answer to the
        // user only for a new row.
        row.cancelUpdate();
        if (!isNew || error.number() != db::err::DuplicateKey)
            throw;
        return {UserSaved::SymbolTaken, shell::DuplicateKeyMessage({{QStringLiteral("Symbol"), form.Indoso}})};
    } catch (...) {
        row.cancelUpdate();
        throw;
    }
    return {};
}

bool DeleteUser(db::Database &database, const QString &symbol)
{
    if (!AnotherActiveAdmin(database, symbol))
        return false;
    database.execute(QStringLiteral("DELETE FROM dboso WHERE Indoso = ?"), {symbol});
    return true;
}

void AddProgramUser(db::Database &database, const QString &symbol)
{
    // An existing row keeps its level; without this test a repeated call would try to insert it
    // again.
    if (HasProgramRow(database, symbol))
        return;
    database.execute(QStringLiteral("INSERT INTO dbupr (Indoso, Indprg, Poziom) VALUES (?, ?, ?)"),
                     {symbol, QString::fromLatin1(ProgramCode), QString::fromLatin1(DefaultLevel)});
}

void RemoveProgramUser(db::Database &database, const QString &symbol)
{
    database.execute(QStringLiteral("DELETE FROM dbupr WHERE Indoso = ? AND Indprg = ?"), programRowKey(symbol));
}

void SetProgramLevel(db::Database &database, const QString &symbol, const QString &level)
{
    QVariantList params = {level};
    // Appending a list adds its values one by one, giving level, symbol and program in the order
    // of the question marks. Without a rights row the statement changes nothing, so AddProgramUser
    // comes first.
    params.append(programRowKey(symbol));
    database.execute(QStringLiteral("UPDATE dbupr SET Poziom = ? WHERE Indoso = ? AND Indprg = ?"), params);
}

} // namespace connection
