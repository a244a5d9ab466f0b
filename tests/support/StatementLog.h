#pragma once
// Header only, for test programs linking sqlite3mc: the statements the engine runs, with their
// values in place, on every connection opened once the log is installed, while a log records them. Install it before
// the fixture opens its database.
#include <QString>
#include <QStringList>

#include <sqlite3.h>

namespace testing_support {

class StatementLog {
public:
    // Every connection opened from now on reports its statements to the log that records.
    static void install()
    {
        static const bool installed = [] {
            sqlite3_auto_extension(reinterpret_cast<void (*)()>(&onOpen));
            return true;
        }();
        (void)installed;
    }

    StatementLog() { recording() = this; }
    ~StatementLog() { recording() = nullptr; }
    StatementLog(const StatementLog &) = delete;
    StatementLog &operator=(const StatementLog &) = delete;

    const QStringList &statements() const { return m_statements; }
    // The statements that read that table (its name as a whole word, in any letter case).
    QStringList reading(const QString &table) const
    {
        QStringList found;
        const QString from = QStringLiteral("from ") + table.toLower();
        for (const QString &statement : m_statements) {
            const QString text = statement.toLower() + QLatin1Char(' ');
            for (const QString &after : {QStringLiteral(" "), QStringLiteral(")"), QStringLiteral(",")})
                if (text.contains(from + after)) {
                    found << statement;
                    break;
                }
        }
        return found;
    }

private:
    static StatementLog *&recording()
    {
        static StatementLog *log = nullptr;
        return log;
    }
    static int onTrace(unsigned type, void *, void *statement, void *text)
    {
        StatementLog *log = recording();
        // A trigger's own steps come as its comment, "-- ...": they are part of the statement.
        if (type != SQLITE_TRACE_STMT || !log || QByteArray(static_cast<const char *>(text)).startsWith("--"))
            return 0;
        if (char *expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement))) {
            log->m_statements << QString::fromUtf8(expanded);
            sqlite3_free(expanded);
        }
        return 0;
    }
    static int onOpen(sqlite3 *db, char **, const sqlite3_api_routines *)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &onTrace, nullptr);
        return SQLITE_OK;
    }

    QStringList m_statements;
};

} // namespace testing_support
