#include "BenchSupport.h"

#include "lib/Strukton.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace bench {

QDate documentDay(int i)
{
    return QDate(2020, 1, 1).addDays(i / 60);
}

QByteArray documentNumber(int i)
{
    const QDate issued = documentDay(i);
    return QStringLiteral("%1/%2/%3").arg(i).arg(issued.month()).arg(issued.year()).toUtf8();
}

QString benchFolder()
{
    const QString folder = qEnvironmentVariable("VENDRO_BENCH_DIR", QStringLiteral("/tmp/vendro-bench"));
    QDir().mkpath(folder);
    return folder;
}

void exec(sqlite3 *handle, const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(handle, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "?";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

void readFirstRowsRaw(sqlite3 *handle, const QByteArray &sql, int rows)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(handle, sql.constData(), -1, &stmt, nullptr);
    const int columns = sqlite3_column_count(stmt);
    for (int r = 0; r < rows && sqlite3_step(stmt) == SQLITE_ROW; ++r)
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)),
                                                           sqlite3_column_bytes(stmt, c)));
            else
                benchmark::DoNotOptimize(sqlite3_column_double(stmt, c));
        }
    sqlite3_finalize(stmt);
}

QString preparedDatabase(const QString &fileName, const std::function<void(db::Database &)> &fill)
{
    const QString path = benchFolder() + QLatin1Char('/') + fileName;
    const QString ready = path + QStringLiteral(".ready");
    if (!QFile::exists(ready)) {
        QFile::remove(path);
        strukton::createDatabase(path);
        db::Workspace builder;
        db::Database fresh = builder.openDatabase(path);
        fill(fresh);
        fresh.close();
        QFile(ready).open(QIODevice::WriteOnly);
    }
    return path;
}

db::Database &openedDatabase(const QString &fileName, const std::function<void(db::Database &)> &fill)
{
    static db::Workspace workspace;
    static db::Database database = workspace.openDatabase(preparedDatabase(fileName, fill));
    return database;
}

} // namespace bench
