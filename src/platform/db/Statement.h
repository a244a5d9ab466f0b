#pragma once
// A prepared SQLite statement owned by one object, with binding and reading of
// raw values (the storage forms: qlonglong, double, QString, QByteArray, Null).
#include "platform/db/StoredValue.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db::detail {

class Statement {
public:
    Statement() = default;
    explicit Statement(sqlite3_stmt *stmt) : m_stmt(stmt) {}
    ~Statement() { reset(nullptr); }
    Statement(Statement &&other) noexcept
        : m_stmt(std::exchange(other.m_stmt, nullptr)), m_texts(std::move(other.m_texts))
    {
    }
    Statement &operator=(Statement &&other) noexcept
    {
        if (this != &other) {
            reset(std::exchange(other.m_stmt, nullptr));
            m_texts = std::move(other.m_texts);
        }
        return *this;
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    sqlite3_stmt *get() const { return m_stmt; }
    explicit operator bool() const { return m_stmt != nullptr; }
    void reset(sqlite3_stmt *stmt); // finalizes the one held

    // Binds a storage value (see Values.h) at the 1-based index. A text is handed to the engine as
    // UTF-8 kept here while it is bound, so the engine reads it without a copy of its own.
    void bind(int index, const QVariant &storage);
    void bindAll(const QVariantList &storage);
    // Binds a program value (Values.h: parameterToStorage) in its stored form, straight from its type.
    void bindValue(int index, const QVariant &value);
    // Unbinds every parameter and lets go of the texts kept for them.
    void clearBindings();
    int parameterCount() const;

    int columnCount() const;
    QVariant column(int index) const; // the raw value of the current row
    StoredValue storedColumn(int index) const;

private:
    void bindText(int index, const QString &text);

    sqlite3_stmt *m_stmt = nullptr;
    std::vector<QByteArray> m_texts; // by parameter, bound as they are until bound anew or cleared
};

// Prepares plain SQLite text on `connection` (no translation); throws DbError.
Statement prepareRaw(sqlite3 *connection, const QString &sql, const QString &source);
// Runs plain SQLite text to its end, returning nothing; throws DbError.
void execRaw(sqlite3 *connection, const QString &sql, const QString &source);
// The first column of the first row, or Null.
QVariant queryValue(sqlite3 *connection, const QString &sql, const QVariantList &storage = {},
                    const QString &source = QStringLiteral("DAO.Database"));

// SQL quoting: "name" with inner quotes doubled, and 'text' likewise.
QString quoteName(const QString &name);
QString quoteText(const QString &text);

} // namespace db::detail
