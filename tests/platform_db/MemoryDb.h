#pragma once
// An in-memory SQLite database with the engine functions registered, and the
// statement helpers the translation and function tests share.
#include "platform/db/Values.h"
#include "platform/sqlfunctions/Functions.h"
#include "platform/sqldialect/Translation.h"
#include "schema/Schema.h"

#include <sqlite3.h>

#include <QString>
#include <QStringList>

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <vector>

namespace sqltest {

using Rows = std::vector<QStringList>;

// Time limits of the tests that measure speed stretch under the sanitizers.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kTimeFactor = 5;
#else
inline constexpr int kTimeFactor = 1;
#endif

// The processor time this thread has used: speed tests compare it with their limits, so other work on
// a busy machine does not count against them.
inline std::chrono::nanoseconds threadCpuTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

class MemoryDb {
public:
    MemoryDb()
    {
        sqlite3_open(":memory:", &m_db);
        db::registerJetFunctions(m_db);
    }
    ~MemoryDb() { sqlite3_close(m_db); }
    MemoryDb(const MemoryDb &) = delete;
    MemoryDb &operator=(const MemoryDb &) = delete;

    sqlite3 *handle() const { return m_db; }

    // Every table of the program's schema with its columns declared as a database of ours declares
    // them (texts with the Polish collation); keys, defaults and triggers are left out, so rows
    // give every value the statements read.
    void createProgramTables()
    {
        static const std::vector<QByteArray> tables = [] {
            std::vector<QByteArray> made;
            for (const db::TableDef &table : schema::allTables()) {
                QStringList columns;
                for (const db::FieldDef &field : table.fields)
                    columns << field.name + u' ' + db::detail::declarationOf(field.type, field.size) +
                                   (db::detail::isTextType(field.type) ? QStringLiteral(" COLLATE PL") : QString());
                made.push_back(QStringLiteral("CREATE TABLE %1 (%2)")
                                   .arg(table.name, columns.join(QStringLiteral(", ")))
                                   .toUtf8());
            }
            return made;
        }();
        for (const QByteArray &sql : tables)
            exec(sql.constData());
    }

    void exec(const char *sqliteSql)
    {
        char *message = nullptr;
        if (sqlite3_exec(m_db, sqliteSql, nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = std::string(sqliteSql) + ": " + (message ? message : "");
            sqlite3_free(message);
            throw std::runtime_error(text);
        }
    }

    // Runs SQLite text and returns every row, each value as text: integers and
    // reals in their shortest form ("123", "2.5"), Null as "NULL". Throws with
    // SQLite's message on a failure.
    Rows query(const QString &sqliteSql, QStringList *columns = nullptr)
    {
        sqlite3_stmt *stmt = nullptr;
        const QByteArray utf8 = sqliteSql.toUtf8();
        if (sqlite3_prepare_v2(m_db, utf8.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("prepare: ") + sqlite3_errmsg(m_db) + " in " + utf8.constData());
        const int n = sqlite3_column_count(stmt);
        if (columns) {
            columns->clear();
            for (int i = 0; i < n; ++i)
                *columns << QString::fromUtf8(sqlite3_column_name(stmt, i));
        }
        Rows rows;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < n; ++i)
                row << valueText(stmt, i);
            rows.push_back(row);
        }
        const std::string error = sqlite3_errmsg(m_db);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            throw std::runtime_error("step: " + error);
        return rows;
    }

    // Runs the program's SQL as the engine layer does, translated first.
    Rows run(const char *programSql, QStringList *columns = nullptr) { return query(translate(programSql), columns); }

    // The one value of "SELECT <expression>" written in the program's dialect.
    QString value(const QString &expression)
    {
        const Rows rows = query(db::translateSql(QStringLiteral("SELECT ") + expression));
        return rows.at(0).at(0);
    }

    static QString translate(const char *programSql) { return db::translateSql(QString::fromUtf8(programSql)); }

private:
    static QString valueText(sqlite3_stmt *stmt, int i)
    {
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_NULL:
            return QStringLiteral("NULL");
        case SQLITE_INTEGER:
            return QString::number(sqlite3_column_int64(stmt, i));
        case SQLITE_FLOAT:
            return QString::number(sqlite3_column_double(stmt, i), 'g', 15);
        default:
            return QString::fromUtf16(static_cast<const char16_t *>(sqlite3_column_text16(stmt, i)),
                                      sqlite3_column_bytes16(stmt, i) / 2);
        }
    }

    sqlite3 *m_db = nullptr;
};

} // namespace sqltest
