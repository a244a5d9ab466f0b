#pragma once
// What every benchmark program shares: the folder its databases are kept in between runs, raw SQL
// on the engine's connection for bulk rows, and a database built once and reused.
#include "platform/db/Db.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>

struct sqlite3;

namespace bench {

// The day of the i-th document of a benchmark register: 60 documents a day from 1 January 2020.
QDate documentDay(int i);
// Its number as the sales registers write it: "i/month/year".
QByteArray documentNumber(int i);

// $VENDRO_BENCH_DIR, else /tmp/vendro-bench; made when missing.
QString benchFolder();
// Runs SQL straight on SQLite; throws std::runtime_error with SQLite's message.
void exec(sqlite3 *handle, const char *sql);
// Reads the first rows of an SQLite statement straight from SQLite, every column taken as a program
// takes it (texts as Qt strings): the yardstick a window's first screen is measured against.
void readFirstRowsRaw(sqlite3 *handle, const QByteArray &sql, int rows);
// The path of a database of the bench folder, made by strukton and filled the first time only: a
// ".ready" mark beside it says the filling finished, so a run cut short builds it again.
QString preparedDatabase(const QString &fileName, const std::function<void(db::Database &)> &fill);
// The program's one benchmark database, prepared and opened on the first call and kept open; later
// calls return it whatever they name.
db::Database &openedDatabase(const QString &fileName, const std::function<void(db::Database &)> &fill);

} // namespace bench
