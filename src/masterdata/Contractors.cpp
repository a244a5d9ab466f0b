/*
 * Reads, saves and deletes contractors (swkon) and their contact persons (swpko), and supplies the
 * queries and quick filters of the register and the picker. One column table drives a contractor's
 * save: it names each column and the kind by which the typed value is converted. Refusals go back
 * as values and questions go through the caller's function, so nothing here opens a window.
 * Persons take a separate path, a recordset edited in place with a record check before the update.
 */
#include "masterdata/Contractors.h"

#include "framework/RecordHelpers.h"

namespace masterdata {

namespace {

const QString kSelectContractor = QStringLiteral("SELECT * FROM swkon WHERE Indkon = ?");
// Used to read, change and delete a person; when one is added, it serves just to open a recordset
// the new row can go into.
const QString kSelectPerson = QStringLiteral("SELECT * FROM swpko WHERE Indpko = ?");

using Kind = ColumnKind;
using Column = CardColumn;

// The table's order, which is the order the editor writes them in.
constexpr Column kContractorColumns[] = {
    {"Symbol", Kind::Text},       {"Aktywny", Kind::Flag}, {"Indgko", Kind::Key},       {"Poziom", Kind::Key},
    {"Indfpl", Kind::Key},        {"SymIde", Kind::Key},   {"NumIde", Kind::Text},      {"Nazwa", Kind::Name},
    {"Skrot", Kind::OneLineName}, {"Kod", Kind::Text},     {"Miejscowosc", Kind::Text}, {"Ulica", Kind::Text},
    {"Nrdomu", Kind::Text},       {"Bank", Kind::Text},    {"RachLk", Kind::Text},      {"RachBank", Kind::Text},
    {"Rachunek", Kind::Text},     {"TerDni", Kind::Days},  {"TerPlat", Kind::Rule},     {"NumZew", Kind::Text},
    {"Telefon", Kind::Text},      {"Faks", Kind::Text},    {"Www", Kind::Text},         {"Email", Kind::Text},
    {"Uwagi", Kind::Text},
};

// The column name is put into the statement as it stands, so callers must pass fixed names, as
// saveContractor does, and not typed text.
bool taken(db::Database &database, const QString &column, const QString &text)
{
    // The text is a value, never part of the statement; the column compares as the database does.
    db::Recordset found = database.openRecordset(QStringLiteral("SELECT Indkon FROM swkon WHERE %1 = ?").arg(column),
                                                 db::RecordsetType::Snapshot, {text});
    return !found.eof();
}

} // namespace

const char NoGroupQuestion[] =
    "Brak danych w polu Grupa kontrahenta. Dane te pochodzą ze słownika. Chcesz teraz edytować słownik?";

// Names two tables without joining them, so RegisterJoin has to stand in the WHERE condition;
// without it every contractor would be paired with every group.
const char RegisterSelect[] =
    "SELECT swkon.indkon, swkon.Aktywny,  swgko.nazwa, swkon.SymIde, swkon.NumIde, swkon.Symbol, swkon.Nazwa, "
    "swkon.Kod, swkon.Miejscowosc, swkon.Ulica, swkon.NrDomu, swkon.Telefon, swkon.Faks, swkon.Email, swkon.Www, "
    "swkon.Uwagi, swkon.Bank, swkon.RachLk & ' ' & swkon.RachBank & ' ' & swkon.Rachunek As [Rachunek] "
    "FROM swkon, swgko";
// The order differs from the register's: Symbol and Nazwa come before SymIde here, so a column's
// position in one list does not hold in the other.
const char PickerSelect[] =
    "SELECT swkon.indkon, swkon.Aktywny, swgko.nazwa, swkon.Symbol, swkon.Nazwa, swkon.SymIde, swkon.NumIde, "
    "swkon.Kod, swkon.Miejscowosc, swkon.Ulica, swkon.NrDomu, swkon.Telefon, swkon.Faks, swkon.Email, swkon.Www, "
    "swkon.Bank, swkon.RachLk & ' ' & swkon.RachBank & ' ' & swkon.Rachunek As [Rachunek] FROM swkon, swgko";
const char RegisterJoin[] = "swkon.indgko = swgko.indgko";
const char PickerJoin[] = "swkon.indgko = swgko.indgko And swkon.Aktywny = True";

const QStringList &contractorTextColumns()
{
    // Built at the first call and kept, so the returned reference stays valid and the table is
    // walked once.
    static const QStringList columns = [] {
        QStringList names;
        for (const Column &column : kContractorColumns)
            if (isTextKind(column.kind))
                names << QString::fromLatin1(column.name);
        return names;
    }();
    return columns;
}

// storePerson loops over this list, so a column added here is also written; one missing from the
// typed map is written from an empty text.
const QStringList &personColumns()
{
    static const QStringList columns{QStringLiteral("Imie"), QStringLiteral("Nazwisko"), QStringLiteral("Stanowisko"),
                                     QStringLiteral("Telefon"), QStringLiteral("Email")};
    return columns;
}

std::optional<QVariantMap> readContractor(db::Database &database, qint32 key)
{
    return readRow(database, kSelectContractor, key);
}

QString duplicateNumberQuestion(const QString &number)
{
    return QStringLiteral("Kontrahent o podanym numerze identyfikacyjnym: ") + number +
           QStringLiteral(" istnieje w bazie danych. Zapisać kontrahenta?");
}

QString duplicateNameQuestion(const QString &name)
{
    return QStringLiteral("Kontrahent o podanej nazwie: ") + name +
           QStringLiteral(" istnieje w bazie danych. Zapisać kontrahenta?");
}

// The checks come before saveRow and only read, so a refusal leaves the database as it was. A
// missing group refuses new and existing contractors alike.
SaveResult saveContractor(db::Database &database, const QVariantMap &typed, qint32 key, const QString &userId,
                          const Confirm &confirm)
{
    const bool isNew = key <= 0;
    if (isBlank(typed.value(QStringLiteral("Indgko"))))
        return {Refusal::NoGroup};
    // Asked for new contractors only: taken looks through all rows, so an existing contractor
    // would find itself as its own duplicate.
    if (isNew) {
        const QString number = typed.value(QStringLiteral("NumIde")).toString();
        // The order of the tests matters: an empty number is not looked up, and the question comes
        // only after a match. A contractor whose number and name both exist gets two questions,
        // the number's first, and No to either stops the save.
        if (!number.isEmpty() && taken(database, QStringLiteral("NumIde"), number) &&
            !confirm(duplicateNumberQuestion(number)))
            return {Refusal::DuplicateNumber};
        const QString name = typed.value(QStringLiteral("Nazwa")).toString();
        if (!name.isEmpty() && taken(database, QStringLiteral("Nazwa"), name) && !confirm(duplicateNameQuestion(name)))
            return {Refusal::DuplicateName};
    }
    return saveRow(database, {QStringLiteral("SWKON"), QStringLiteral("Indkon")}, key, userId,
                   [&typed](framework::RowWriter::Row &row) {
                       // Writes the whole table, changed or not, so the map should hold every
                       // column; an absent one reaches storedValue as an invalid QVariant.
                       for (const Column &column : kContractorColumns) {
                           const QString name = QString::fromLatin1(column.name);
                           row.setValue(name, storedValue(column.kind, typed.value(name)));
                       }
                   });
}

void deleteContractor(db::Database &database, qint32 key)
{
    database.execute(QStringLiteral("DELETE FROM swkon WHERE indkon = ") + QString::number(key));
}

QString personListSql(const QString &contractorKey)
{
    // Text that is not a number gives key 0, and only the parsed number enters the statement: " 17
    // " becomes "WHERE Indkon = 17".
    const qint64 key = contractorKey.trimmed().toLongLong();
    return QStringLiteral("SELECT Indpko, Nazwisko & ' ' & Imie FROM swpko WHERE Indkon = ") + QString::number(key) +
           QStringLiteral(" ORDER BY Nazwisko ");
}

std::optional<QVariantMap> readPerson(db::Database &database, qint32 personKey)
{
    return readRow(database, kSelectPerson, personKey);
}

qint32 storePerson(db::Database &database, qint32 personKey, qint32 contractorKey, const QVariantMap &typed,
                   const QString &userId)
{
    db::Recordset row = database.openRecordset(kSelectPerson, db::RecordsetType::Dynaset, {personKey});
    if (personKey <= 0) {
        row.addNew();
        // The link to the contractor is set on adding only, so contractorKey has no effect on an
        // edit and a person is not moved to another contractor.
        row.setValue(QStringLiteral("Indkon"), contractorKey);
    } else {
        row.edit();
    }
    for (const QString &column : personColumns())
        row.setValue(column, framework::TextToRst(typed.value(column).toString()));
    stamp(row, userId);
    // The check needs the finished row, so it follows the values and the stamp but precedes
    // update. On refusal the pending add or edit is dropped, and 0 tells the caller that nothing
    // was stored.
    if (!framework::RstCheck(database, row, QStringLiteral("SWPKO"))) {
        row.cancelUpdate();
        return 0;
    }
    row.update();
    // A new person's key is read back after update and before the recordset closes; for an edit
    // the caller's key is returned.
    const qint32 saved = personKey <= 0 ? addedKey(row, QStringLiteral("Indpko")) : personKey;
    row.close();
    return saved;
}

void deletePerson(db::Database &database, qint32 personKey)
{
    db::Recordset row = database.openRecordset(kSelectPerson, db::RecordsetType::Dynaset, {personKey});
    // A person already gone is passed over quietly.
    if (!row.eof())
        row.deleteRecord();
    row.close();
}

QList<QuickFilter> contractorFilters(const ContractorFilter &filter)
{
    const QString &typed = filter.nameOrNumber;
    // The first character alone decides: "526" searches the numbers, "PL526" the names. The empty
    // test must come first, since front() needs at least one character. Comparing with '0' to '9'
    // leaves out the digits of other scripts, which QChar::isDigit would accept.
    const bool number = !typed.isEmpty() && typed.front() >= QLatin1Char('0') && typed.front() <= QLatin1Char('9');
    return {
        keyFilter(QStringLiteral("swkon.indgko"), filter.group, QStringLiteral("Grupa"), filter.groupName),
        prefixFilter(QStringLiteral("swkon.symbol"), QStringLiteral("Symbol"), filter.symbol),
        number ? prefixFilter(QStringLiteral("swkon.numide"), QStringLiteral("NIP"), typed)
               : prefixFilter(QStringLiteral("swkon.nazwa"), QStringLiteral("Nazwa"), typed),
        prefixFilter(QStringLiteral("swkon.Miejscowosc"), QStringLiteral("Miejscowość"), filter.town),
        prefixFilter(QStringLiteral("swkon.Ulica"), QStringLiteral("Ulica"), filter.street),
    };
}

} // namespace masterdata
