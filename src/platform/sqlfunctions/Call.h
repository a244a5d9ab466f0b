#pragma once
// One call of a registered function: typed access to its arguments with the
// engine's conversions, and its result or error.
#include <sqlite3.h>

#include <QString>

#include <optional>

namespace db::sqlfunctions {

namespace error {
constexpr int InvalidCall = 5;
constexpr int Overflow = 6;
constexpr int DivisionByZero = 11;
constexpr int InvalidPattern = 93;
constexpr int InvalidUseOfNull = 94;
constexpr int TypeMismatch = 3464;
} // namespace error

class Call {
public:
    Call(sqlite3_context *context, int argc, sqlite3_value **argv) : m_context(context), m_argc(argc), m_argv(argv) {}

    int count() const { return m_argc; }
    bool has(int i) const { return i < m_argc; }
    bool isNull(int i) const { return !has(i) || sqlite3_value_type(m_argv[i]) == SQLITE_NULL; }
    bool isText(int i) const { return has(i) && sqlite3_value_type(m_argv[i]) == SQLITE_TEXT; }
    bool isInteger(int i) const { return has(i) && sqlite3_value_type(m_argv[i]) == SQLITE_INTEGER; }
    bool isNumeric(int i) const
    {
        return has(i) &&
               (sqlite3_value_type(m_argv[i]) == SQLITE_INTEGER || sqlite3_value_type(m_argv[i]) == SQLITE_FLOAT);
    }
    bool anyNull() const
    {
        for (int i = 0; i < m_argc; ++i)
            if (isNull(i))
                return true;
        return false;
    }
    sqlite3_value *raw(int i) const { return m_argv[i]; }
    sqlite3_context *context() const { return m_context; }

    // The text form the engine gives the value: numbers in the Polish form.
    QString text(int i) const;
    // A number from a number or a numeric text; a type mismatch error otherwise.
    std::optional<double> number(int i);
    // A whole number rounded to the even neighbour on a tie, as the engine's
    // conversions do; errors on a non-number or outside [low, high].
    std::optional<qint64> whole(int i, qint64 low, qint64 high);
    // A date as a day number, from a number or a date text.
    std::optional<double> date(int i);

    void result(const QString &text);
    void result(double value);
    void resultInteger(qint64 value);
    void resultNull();
    // Whether a text of `length` characters stays within the engine's limit on
    // texts; when not, the call fails with the engine's error for a text too
    // big. Texts that grow are measured before they are built.
    bool fits(qint64 length);
    // A whole-valued double goes back as an integer when the input was one.
    void resultLike(int i, double value);
    void fail(int number, const QString &text);

private:
    sqlite3_context *m_context;
    int m_argc;
    sqlite3_value **m_argv;
};

using Function = void (*)(sqlite3_context *, int, sqlite3_value **);

struct Registration {
    const char *name;
    int argc; // -1: any; the translator checks the count
    Function function;
    bool deterministic = true;
};

// Each group of functions registers itself on the connection.
void registerTextFunctions(sqlite3 *connection);
void registerNumberFunctions(sqlite3 *connection);
void registerDateFunctions(sqlite3 *connection);
void registerAll(sqlite3 *connection, const Registration *begin, const Registration *end);

} // namespace db::sqlfunctions
