// The engine's texts name the table, file or field an error is about, or say
// it without a name; SQLite's own English never stands in a name's place.
#include "DbFixture.h"

#include "platform/db/ErrorMap.h"

#include <sqlite3.h>

namespace dbtest {
namespace {

// Feeds a table of SQLite result codes and messages straight to mapSqliteError, with no database,
// and compares the number and the whole Polish text that come back. The fixture test then brings
// errors about through a real connection, with wrong parameter counts and with a text that
// outgrows the length limit. The table is walked inside one test body, so its checks print the
// case's SQLite message to tell which entry failed.
struct MappedCase {
    int code;            // SQLite's extended result code
    const char *message; // SQLite's message
    const char *file;    // the connection's file
    int number;
    const char *text;
};

// A name is used where the input gives one. SQLITE_CORRUPT puts the path in quotes, while
// SQLITE_NOTADB, with an empty file, gets the same sentence without it. A table name comes out of
// the message: 'swkon' is what follows the colon of "database table is locked: swkon". The tail of
// the CHECK message is an expression, not a name, so it is left out of the text.
const MappedCase kMapped[] = {
    {SQLITE_BUSY, "database is locked", "/d/baza.mdb", db::err::TableLocked,
     "Tabela jest zablokowana do wyłącznego użytku przez innego użytkownika lub inny program. Spróbuj ponownie "
     "później."},
    {SQLITE_LOCKED_SHAREDCACHE, "database table is locked: swkon", "", db::err::TableLocked,
     "Tabela 'swkon' jest zablokowana do wyłącznego użytku przez innego użytkownika lub inny program. Spróbuj "
     "ponownie później."},
    {SQLITE_CORRUPT, "database disk image is malformed", "/d/baza.mdb", db::err::CannotOpenDatabase,
     "Nie można otworzyć bazy danych '/d/baza.mdb'. Plik może nie być bazą danych rozpoznawaną przez program albo "
     "może być uszkodzony."},
    {SQLITE_NOTADB, "file is not a database", "", db::err::CannotOpenDatabase,
     "Nie można otworzyć bazy danych. Plik może nie być bazą danych rozpoznawaną przez program albo może być "
     "uszkodzony."},
    {SQLITE_CANTOPEN, "unable to open database file", "/d/baza.mdb", db::err::FileAccessDenied,
     "Nie można otworzyć pliku '/d/baza.mdb'. Brak uprawnień do pliku albo jest on zablokowany przez inny program."},
    {SQLITE_TOOBIG, "string or blob too big", "/d/baza.mdb", db::err::FieldTooSmall,
     "Pole jest za małe, aby przyjąć ilość danych, którą próbujesz dodać. Wprowadź lub wklej mniej danych."},
    {SQLITE_MISMATCH, "datatype mismatch", "", db::err::DataTypeMismatch,
     "Niezgodność typu danych w wyrażeniu kryteriów."},
    {SQLITE_RANGE, "column index out of range", "", db::err::InvalidArgument, "Nieprawidłowy argument."},
    {SQLITE_CONSTRAINT_CHECK, "CHECK constraint failed: Poziom > 0", "", db::err::ValidationRule,
     "Jedna lub więcej wartości jest niezgodnych z regułą poprawności ustaloną dla tabeli."},
    {SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: swkon.Nazwa", "", db::err::RequiredNull,
     "Pole 'swkon.Nazwa' nie może zawierać wartości Null, ponieważ właściwość Wymagane tego pola ma wartość Tak. "
     "Wprowadź wartość w tym polu."},
    {SQLITE_ERROR, "near \"FROM\": syntax error", "", db::err::SyntaxErrorSelect,
     "Błąd składni w instrukcji SELECT (FROM)."},
    {SQLITE_ERROR, "incomplete input", "", db::err::SyntaxErrorSelect, "Błąd składni w instrukcji SELECT."},
    {SQLITE_ERROR, "table swkon already exists", "", db::err::TableExists, "Tabela 'swkon' już istnieje."},
    {SQLITE_ERROR, "1st ORDER BY term out of range - should be between 1 and 2", "", db::err::SyntaxErrorOrderBy,
     "Błąd składni w klauzuli ORDER BY."},
};

TEST(ErrorText, SqliteErrorsNameWhatTheyAreAbout)
{
    for (const MappedCase &c : kMapped) {
        // The statement is the same SELECT for each case, which fits the SELECT syntax error
        // expected even for "incomplete input", a message that names no kind of statement.
        const db::DbError e =
            db::detail::mapSqliteError(c.code, QString::fromUtf8(c.message), QStringLiteral("DAO.Database"),
                                       QStringLiteral("SELECT x FROM"), {}, QString::fromUtf8(c.file));
        EXPECT_EQ(e.number(), c.number) << c.message;
        EXPECT_EQ(e.description().toStdString(), std::string(c.text)) << c.message;
    }
}

class ErrorTextTest : public DbTest {};

TEST_F(ErrorTextTest, ParametersGivenAndTextsTooBigSayWhatIsWrong)
{
    db::Database database = create();
    const QString insert = QStringLiteral("INSERT INTO swkon (Nazwa, Symbol) VALUES (?, ?)");
    db::DbError e = expectError(db::err::TooFewParameters, [&] { database.execute(insert, {QStringLiteral("A")}); });
    EXPECT_EQ(e.description(), QStringLiteral("Za mało parametrów. Oczekiwano: 2."));
    // The opposite mistake: a value for a statement without a parameter. The text gives both
    // counts, 1 passed and 0 expected.
    e = expectError(db::err::InvalidArgument, [&] { database.execute(QStringLiteral("DELETE FROM swkon"), {1}); });
    EXPECT_EQ(e.description(), QStringLiteral("Nieprawidłowy argument. Liczba parametrów: 1, oczekiwano: 0."));
    expectError(db::err::InvalidArgument, [&] {
        database.openRecordset(QStringLiteral("SELECT * FROM swkon"), db::RecordsetType::Snapshot, {1});
    });

    // A text that grows past the engine's limit fails with the engine's error
    // at once, before it is built.
    sqlite3_limit(database.handle(), SQLITE_LIMIT_LENGTH, 100000);
    // Replace doubles the 40000 letters to 80000, which as UTF-16 is 160000 bytes and over the
    // lowered limit; String's own result, 80000 bytes, is still under it.
    const QString grown = QStringLiteral("UPDATE swkon SET Uwagi = Replace(String(40000, 'a'), 'a', 'bb')");
    // SET expressions are worked out per row, so the UPDATE needs a row to fail on; the first
    // insert above was refused and left none.
    database.execute(insert, {QStringLiteral("A"), QStringLiteral("A")});
    e = expectError(db::err::FieldTooSmall, [&] { database.execute(grown); });
    EXPECT_EQ(e.description(), db::detail::errorText(db::err::FieldTooSmall));
    // Names stand in single quotes in these texts, so a text without a quote names nothing.
    EXPECT_FALSE(e.description().contains(u'\''));
}

} // namespace
} // namespace dbtest
