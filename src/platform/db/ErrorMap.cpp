/*
 * Turns SQLite's result codes and messages into DbError objects with the engine's numbers and
 * Polish texts. raiseSqlite() collects the code, message and file name from a connection, and
 * mapSqliteError() sorts them by primary code; constraint failures and general SQL errors go on to
 * helpers that read the message itself. The layer's own triggers and SQL functions hide their
 * numbers in such messages, so those forms are tried first. The texts come mostly from one table,
 * read by errorText(), which also serves raise() and checkParameterCount() for errors found
 * without SQLite.
 */
#include "platform/db/ErrorMap.h"

#include "platform/sqlfunctions/Functions.h"
#include "platform/sqlfunctions/Call.h"

#include <sqlite3.h>

#include <QRegularExpression>

namespace db::detail {

namespace {

// One row of the text table. With the name "Klienci" the TableExists row gives "Tabela 'Klienci'
// już istnieje."; without a name its bare form gives "Tabela już istnieje." A text with %1 needs a
// bare form, or an empty name would leave a gap in the sentence.
struct TextEntry {
    // The search stops at the first row with the number, so a second row for it would never be
    // shown.
    int number;
    const char *text;           // %1: the name the error is about
    const char *bare = nullptr; // the same without a name, where none is known
};

// The engine's own messages, in Polish.
constexpr TextEntry kTexts[] = {
    {sqlfunctions::error::InvalidCall, "Nieprawidłowe wywołanie procedury lub argument."},
    {sqlfunctions::error::Overflow, "Przepełnienie."},
    {sqlfunctions::error::DivisionByZero, "Dzielenie przez zero."},
    {sqlfunctions::error::InvalidUseOfNull, "Nieprawidłowe użycie wartości Null."},
    {err::ReservedError, "Błąd aparatu bazy danych: %1", "Błąd aparatu bazy danych."},
    {err::InvalidArgument, "Nieprawidłowy argument."},
    {err::TableExists, "Tabela '%1' już istnieje.", "Tabela już istnieje."},
    {err::UpdateWithoutEdit, "Zapis lub anulowanie zmian bez wcześniejszego dodania lub edycji rekordu."},
    {err::NoCurrentRecord, "Brak bieżącego rekordu."},
    {err::DuplicateKey,
     "Zmiany nie zostały wprowadzone, ponieważ spowodowałyby powstanie powtarzających się wartości w indeksie, "
     "kluczu podstawowym lub relacji. Zmień dane w polu lub polach zawierających powtarzające się dane, usuń indeks "
     "lub zdefiniuj go ponownie tak, aby dopuszczał powtarzające się wartości, i spróbuj ponownie."},
    {err::FileNotFound, "Nie można odnaleźć pliku '%1'.", "Nie można odnaleźć pliku."},
    {err::DiskFull, "Za mało miejsca na dysku."},
    {err::CannotUpdate, "Nie można aktualizować. Baza danych lub obiekt są tylko do odczytu."},
    {err::NotValidPassword, "Nieprawidłowe hasło."},
    {err::TransactionAlreadyCommitted, "Próba zatwierdzenia lub wycofania transakcji bez jej rozpoczęcia."},
    {err::DiskIoError, "Błąd dysku lub sieci."},
    {err::FileInUse, "Nie można użyć pliku '%1'; plik jest już w użyciu.",
     "Nie można użyć pliku; plik jest już w użyciu."},
    {err::CannotOpenDatabase,
     "Nie można otworzyć bazy danych '%1'. Plik może nie być bazą danych rozpoznawaną przez program albo może być "
     "uszkodzony.",
     "Nie można otworzyć bazy danych. Plik może nie być bazą danych rozpoznawaną przez program albo może być "
     "uszkodzony."},
    {err::FileLocked, "Plik '%1' jest zablokowany.", "Plik jest zablokowany."},
    {err::FileAccessDenied,
     "Nie można otworzyć pliku '%1'. Brak uprawnień do pliku albo jest on zablokowany przez inny program.",
     "Nie można otworzyć pliku. Brak uprawnień do pliku albo jest on zablokowany przez inny program."},
    {err::NullInIndex, "Indeks lub klucz podstawowy nie może zawierać wartości Null (pole '%1').",
     "Indeks lub klucz podstawowy nie może zawierać wartości Null."},
    {err::TooFewParameters, "Za mało parametrów. Oczekiwano: %1.", "Za mało parametrów."},
    {err::CannotExecuteSelect, "Nie można wykonać kwerendy wybierającej."},
    {err::UnknownFieldName, "Aparat bazy danych nie rozpoznaje '%1' jako prawidłowej nazwy pola lub wyrażenia.",
     "Aparat bazy danych nie rozpoznaje nazwy pola lub wyrażenia."},
    {err::SyntaxError, "Błąd składni w wyrażeniu '%1'.", "Błąd składni w wyrażeniu."},
    {err::NoSuchObject,
     "Aparat bazy danych nie może odnaleźć tabeli lub kwerendy wejściowej '%1'. Upewnij się, że istnieje i że jej "
     "nazwa jest poprawnie napisana.",
     "Aparat bazy danych nie może odnaleźć tabeli lub kwerendy wejściowej. Upewnij się, że istnieje i że jej nazwa "
     "jest poprawnie napisana."},
    {err::UndefinedFunction, "Niezdefiniowana funkcja '%1' w wyrażeniu.", "Niezdefiniowana funkcja w wyrażeniu."},
    {err::DeleteWhichTable, "Określ tabelę, z której mają zostać usunięte rekordy."},
    {err::InvalidSqlStatement, "Nieprawidłowa instrukcja SQL (%1).", "Nieprawidłowa instrukcja SQL."},
    {err::SyntaxErrorFrom, "Błąd składni w klauzuli FROM (%1).", "Błąd składni w klauzuli FROM."},
    {err::SyntaxErrorStatement, "Błąd składni w instrukcji INSERT INTO (%1).",
     "Błąd składni w instrukcji INSERT INTO."},
    {err::SyntaxErrorOrderBy, "Błąd składni w klauzuli ORDER BY (%1).", "Błąd składni w klauzuli ORDER BY."},
    {err::SyntaxErrorSelect, "Błąd składni w instrukcji SELECT (%1).", "Błąd składni w instrukcji SELECT."},
    {err::CharactersAfterEnd, "Znaleziono znaki za końcem instrukcji SQL."},
    {err::SyntaxErrorUpdate, "Błąd składni w instrukcji UPDATE (%1).", "Błąd składni w instrukcji UPDATE."},
    {err::SyntaxErrorDelete, "Błąd składni w instrukcji DELETE (%1).", "Błąd składni w instrukcji DELETE."},
    {err::InvalidBookmark, "Nieprawidłowa zakładka."},
    {err::FieldTooSmall,
     "Pole '%1' jest za małe, aby przyjąć ilość danych, którą próbujesz dodać. Wprowadź lub wklej mniej danych.",
     "Pole jest za małe, aby przyjąć ilość danych, którą próbujesz dodać. Wprowadź lub wklej mniej danych."},
    {err::FieldCannotBeUpdated, "Nie można aktualizować pola '%1'.", "Nie można aktualizować pola."},
    {err::RecordDeleted, "Rekord jest usunięty."},
    {err::RelatedRecords, "Nie można usunąć ani zmienić rekordu, ponieważ tabela '%1' zawiera rekordy pokrewne.",
     "Nie można usunąć ani zmienić rekordu, ponieważ tabela zawiera rekordy pokrewne."},
    {err::DatabaseExists, "Baza danych '%1' już istnieje.", "Baza danych już istnieje."},
    {err::InvalidOperation, "Nieprawidłowa operacja."},
    {err::NotSupportedForType, "Operacja nie jest obsługiwana dla tego typu obiektu."},
    {err::TableLocked,
     "Tabela '%1' jest zablokowana do wyłącznego użytku przez innego użytkownika lub inny program. Spróbuj "
     "ponownie później.",
     "Tabela jest zablokowana do wyłącznego użytku przez innego użytkownika lub inny program. Spróbuj ponownie "
     "później."},
    {err::ItemNotFound, "Element '%1' nie został odnaleziony w tej kolekcji.",
     "Element nie został odnaleziony w tej kolekcji."},
    {err::RequiredNull,
     "Pole '%1' nie może zawierać wartości Null, ponieważ właściwość Wymagane tego pola ma wartość Tak. Wprowadź "
     "wartość w tym polu.",
     "Pole nie może zawierać wartości Null, ponieważ właściwość Wymagane tego pola ma wartość Tak. Wprowadź wartość "
     "w tym polu."},
    {err::ZeroLengthRefused, "Pole '%1' nie może być ciągiem o zerowej długości.",
     "Pole nie może być ciągiem o zerowej długości."},
    {err::ValidationRule, "Wartość pola '%1' jest niezgodna z regułą poprawności tego pola.",
     "Jedna lub więcej wartości jest niezgodnych z regułą poprawności ustaloną dla tabeli."},
    {err::NotJetFile, "Nierozpoznany format bazy danych '%1'.", "Nierozpoznany format bazy danych."},
    {err::NumericOverflow, "Przepełnienie pola liczbowego '%1'.", "Przepełnienie pola liczbowego."},
    {err::QueryTooComplex, "Zapytanie jest zbyt złożone."},
    {err::ObjectClosed, "Obiekt jest nieprawidłowy lub nie jest już ustawiony."},
    {err::DataConversion, "Błąd konwersji typu danych (%1).", "Błąd konwersji typu danych."},
    {err::DataTypeMismatch, "Niezgodność typu danych w polu '%1'.", "Niezgodność typu danych w wyrażeniu kryteriów."},
    {err::PasswordNeedsExclusive,
     "Nie można zmienić hasła bazy danych otwartej we współużytkowaniu. Otwórz bazę w trybie wyłączności."},
};

// Chooses the number by the statement's first word, in any case: " update t set" gives
// SyntaxErrorUpdate. WITH counts as a SELECT. Empty text, or text that begins with a sign such as
// a bracket, captures no word and falls to InvalidSqlStatement.
int syntaxErrorFor(const QString &sql)
{
    static const QRegularExpression firstWord(QStringLiteral("^\\s*(\\w+)"));
    const QString word = firstWord.match(sql).captured(1).toUpper();
    if (word == u"SELECT" || word == u"WITH")
        return err::SyntaxErrorSelect;
    if (word == u"INSERT")
        return err::SyntaxErrorStatement;
    if (word == u"UPDATE")
        return err::SyntaxErrorUpdate;
    if (word == u"DELETE")
        return err::SyntaxErrorDelete;
    return err::InvalidSqlStatement;
}

// The name SQLite's message gives in the place of the pattern's one capture;
// none when the message has another form.
QString nameIn(const QString &message, const QRegularExpression &pattern)
{
    const QRegularExpressionMatch m = pattern.match(message);
    // An empty result is a proper answer: errorText() then uses the wording without a name.
    return m.hasMatch() ? m.captured(1) : QString();
}

// Joins number, text and source for the errors whose wording comes from the table alone. Errors
// with added or foreign text build their DbError directly.
DbError make(int number, const QString &source, const QString &arg = {})
{
    return DbError(number, errorText(number, arg), source);
}

// "vd|3314|table|field", raised by the layer's own triggers.
std::optional<DbError> triggerRefusal(const QString &message, const QString &source, const FieldLabel &label)
{
    // Splitting keeps empty parts, which the check for four relies on: "vd|3314|Klienci|" still
    // has four, the last one empty. A message of any other shape is no trigger refusal and is left
    // to the caller's further cases.
    const QStringList parts = message.split(u'|');
    if (parts.size() != 4 || parts[0] != u"vd")
        return std::nullopt;
    bool ok = false;
    const int number = parts[1].toInt(&ok);
    // Without a readable number there is nothing to report, so the message is treated as an
    // ordinary constraint failure.
    if (!ok)
        return std::nullopt;
    // A refusal about a whole table names no field.
    const QString name = parts[3].isEmpty() ? parts[2] : label ? label(parts[2], parts[3]) : parts[2] + u'.' + parts[3];
    // For "vd|3314|Klienci|Nazwa" the error has the number 3314 and the name that label gives for
    // the two parts, or "Klienci.Nazwa" when no label function was passed. With an empty field
    // part the name is "Klienci".
    return make(number, source, name);
}

DbError mapConstraint(int extendedCode, const QString &message, const QString &source, const FieldLabel &label)
{
    // Must come before the switch: a trigger's RAISE arrives as a constraint code of its own,
    // which the default case would turn into ValidationRule and so lose the number in the message.
    if (auto refusal = triggerRefusal(message, source, label))
        return *refusal;
    switch (extendedCode) {
    // A repeated primary key, unique index value or rowid is the same error to the program. No
    // name is passed, as the DuplicateKey text has no place for one.
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID:
        return make(err::DuplicateKey, source);
    case SQLITE_CONSTRAINT_NOTNULL: {
        // "NOT NULL constraint failed: Klienci.Nazwa" gives the name "Klienci.Nazwa", as SQLite
        // writes it; label is not asked here.
        static const QRegularExpression field(QStringLiteral("^NOT NULL constraint failed: (.+)$"));
        return make(err::RequiredNull, source, nameIn(message, field));
    }
    // The remaining kinds, such as a CHECK, get the bare validation text, which speaks of the
    // table's rule and names no field.
    default:
        return make(err::ValidationRule, source);
    }
}

// "[94] text", raised by one of the engine functions: its own number and text.
std::optional<DbError> functionError(const QString &message, const QString &source)
{
    // Zero means the message carries no number of an engine function, and the caller goes on with
    // SQLite's own messages.
    const int number = jetErrorNumber(message.toUtf8().constData());
    if (number == 0)
        return std::nullopt;
    // The text after the first "]" is kept as the function wrote it, not looked up in the table:
    // "[94] text" becomes number 94 with "text".
    return DbError(number, message.mid(message.indexOf(u']') + 1).trimmed(), source);
}

// SQLite reports many different faults under its one general code, so only the message tells them
// apart. The tests run from the narrow to the broad: functions' own errors, exact forms with a
// name, then searches for a phrase. A new test must keep to that order, or a broad one will catch
// its messages first.
DbError mapPlainError(const QString &message, const QString &source, const QString &sql)
{
    if (auto error = functionError(message, source))
        return *error;
    static const QRegularExpression noTable(QStringLiteral("^no such table: (.+)$"));
    static const QRegularExpression noColumn(QStringLiteral("^no such column: (.+)$"));
    static const QRegularExpression noFunction(QStringLiteral("^no such function: (.+)$"));
    // Covers two forms: near "FORM": syntax error gives FORM, and an unrecognized token gives the
    // quoted token. "incomplete input" has no quoted part, so its error carries no name.
    static const QRegularExpression near(QStringLiteral("^(?:near|unrecognized token:) \"(.*)\"(?:: syntax error)?$"));
    static const QRegularExpression exists(QStringLiteral("^(?:table|index|view|trigger) (.+) already exists$"));
    if (auto m = noTable.match(message); m.hasMatch())
        return make(err::NoSuchObject, source, m.captured(1));
    // Jet takes an unknown name for a parameter without a value, so this becomes TooFewParameters.
    // SQLite stops at the first such name, hence the fixed "1"; the name is added behind the text,
    // which has no place for it: "Oczekiwano: 1. (nieznana nazwa: Nazwa)".
    if (auto m = noColumn.match(message); m.hasMatch())
        return DbError(err::TooFewParameters,
                       errorText(err::TooFewParameters, QStringLiteral("1")) +
                           QStringLiteral(" (nieznana nazwa: %1)").arg(m.captured(1)),
                       source);
    if (auto m = noFunction.match(message); m.hasMatch())
        return make(err::UndefinedFunction, source, m.captured(1));
    // Stands before the syntax error search, so a message with both phrases gets the ORDER BY
    // number and not the one of the statement's first word.
    if (message.contains(QStringLiteral("ORDER BY"), Qt::CaseInsensitive))
        return make(err::SyntaxErrorOrderBy, source);
    if (message.contains(QStringLiteral("syntax error")) || message.contains(QStringLiteral("incomplete input")) ||
        message.contains(QStringLiteral("unrecognized token")))
        return make(syntaxErrorFor(sql), source, nameIn(message, near));
    // Tables, indexes, views and triggers share the number TableExists. A message with the phrase
    // but in another form than the pattern gives the error without a name.
    if (message.contains(QStringLiteral("already exists")))
        return make(err::TableExists, source, nameIn(message, exists));
    // Nothing matched: SQLite's message is shown whole behind the general engine text, so that the
    // cause is not lost.
    return make(err::ReservedError, source, message);
}

} // namespace

// Never fails for an unknown number: one without a row gets a general sentence with the number
// and, if there is one, the argument.
QString errorText(int number, const QString &arg)
{
    for (const TextEntry &entry : kTexts)
        if (entry.number == number) {
            // A row without a bare form goes on to its full text even when arg is empty.
            if (arg.isEmpty() && entry.bare)
                return QString::fromUtf8(entry.bare);
            const QString text = QString::fromUtf8(entry.text);
            // The test for %1 is needed because QString::arg() prints a warning when the text has
            // no place for its argument.
            return text.contains(u"%1") ? text.arg(arg) : text;
        }
    if (arg.isEmpty())
        return QStringLiteral("Błąd aparatu bazy danych numer %1.").arg(number);
    // The number is put in before arg. The other way round, a "%1" inside arg would itself be
    // taken for a place to fill.
    return QStringLiteral("Błąd aparatu bazy danych numer %1. %2").arg(number).arg(arg);
}

// Always throws. Callers rely on that and use a pointer or an optional right after the check that
// led here.
void raise(int number, const QString &source, const QString &arg)
{
    throw make(number, source, arg);
}

// Of the optional details, label is used for constraint failures, sql for the general error, and
// file where the database file itself cannot be opened or read.
DbError mapSqliteError(int extendedCode, const QString &message, const QString &source, const QString &sql,
                       const FieldLabel &label, const QString &file)
{
    static const QRegularExpression lockedTable(QStringLiteral("^database table is locked: (.+)$"));
    // An extended code keeps the primary one in its low byte: SQLITE_CONSTRAINT_UNIQUE is 2067,
    // that is 8 * 256 + 19, and 19 is SQLITE_CONSTRAINT. mapConstraint() still gets the whole
    // code, as it needs the finer kind.
    switch (extendedCode & 0xff) {
    case SQLITE_CONSTRAINT:
        return mapConstraint(extendedCode, message, source, label);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // "database table is locked: Klienci" names the table; the commoner "database is locked"
        // does not match and gives the text without a name.
        return make(err::TableLocked, source, nameIn(message, lockedTable));
    case SQLITE_READONLY:
        return make(err::CannotUpdate, source);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return make(err::CannotOpenDatabase, source, file);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return make(err::FileAccessDenied, source, file);
    case SQLITE_FULL:
        return make(err::DiskFull, source);
    case SQLITE_IOERR:
        return make(err::DiskIoError, source);
    // SQLite does not say which value was too long, so the wording without a field is used.
    case SQLITE_TOOBIG:
        return make(err::FieldTooSmall, source);
    case SQLITE_MISMATCH:
        return make(err::DataTypeMismatch, source);
    case SQLITE_RANGE:
        return make(err::InvalidArgument, source);
    case SQLITE_ERROR:
        return mapPlainError(message, source, sql);
    // Codes without a case of their own keep SQLite's message inside the general engine error.
    default:
        return make(err::ReservedError, source, message);
    }
}

// Has to run before another call on the same connection, since SQLite keeps the code and message
// of the latest call only. Without a connection, rc alone gives both the code and a standard text.
void raiseSqlite(sqlite3 *connection, int rc, const QString &source, const QString &sql, const FieldLabel &label)
{
    const int extended = connection ? sqlite3_extended_errcode(connection) : rc;
    // The connection's code is taken only when it refines rc. With rc 19 and 2067 on the
    // connection the result is 2067; with rc 5 it stays 5, because 2067 then belongs to another
    // failure.
    const int code = (extended & 0xff) == (rc & 0xff) ? extended : rc;
    const QString message =
        connection ? QString::fromUtf8(sqlite3_errmsg(connection)) : QString::fromUtf8(sqlite3_errstr(rc));
    // SQLite gives a null or empty name where no file lies behind the database; both become an
    // empty string, and the error text then names no file.
    const char *file = connection ? sqlite3_db_filename(connection, "main") : nullptr;
    throw mapSqliteError(code, message, source, sql, label, QString::fromUtf8(file ? file : ""));
}

// Returns quietly only when the counts agree, zero and zero included. Two values for three
// placeholders raise TooFewParameters with "Oczekiwano: 3."
void checkParameterCount(int expected, qsizetype given, const QString &source)
{
    if (given < expected)
        raise(err::TooFewParameters, source, QString::number(expected));
    // Too many values are an InvalidArgument; both counts are added by hand, as that text has no
    // place for them.
    if (given > expected)
        throw DbError(err::InvalidArgument,
                      errorText(err::InvalidArgument) +
                          QStringLiteral(" Liczba parametrów: %1, oczekiwano: %2.").arg(given).arg(expected),
                      source);
}

} // namespace db::detail

namespace db::err {

// Reads the numbers from the text table in its order, so a row added there shows up here by
// itself. The table is local to this source file, which is why the function stands here.
QList<int> errorNumbers()
{
    QList<int> numbers;
    for (const detail::TextEntry &entry : detail::kTexts)
        numbers << entry.number;
    return numbers;
}

} // namespace db::err
