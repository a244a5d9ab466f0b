// The company logo: a 10 MB picture file saved into the company data piece by piece, next to the
// same bytes written as one blob straight on SQLite. Two pictures of about 10 MB, of other bytes and
// sizes, take turns, so every save really replaces the stored one. The database and the files are
// made once in $VENDRO_BENCH_DIR (default /tmp/vendro-bench) and reused.
#include "admin/CompanyData.h"
#include "platform/db/Db.h"

#include <QFile>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

constexpr qint64 kLogoSizes[] = {10 * 1024 * 1024, 10 * 1024 * 1024 - 5000};

db::Database &benchDatabase()
{
    return bench::openedDatabase(QStringLiteral("admin-logo.mdb"), [](db::Database &database) {
        database.execute(QStringLiteral("INSERT INTO dbfir (nazwa) VALUES ('Firma')"));
    });
}

QString logoFile(int which)
{
    const qint64 size = kLogoSizes[which];
    const QString path = bench::benchFolder() + QStringLiteral("/logo-10mb-%1.bin").arg(which);
    QFile file(path);
    if (file.size() != size && file.open(QIODevice::WriteOnly)) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qint64 i = 0; i < size; ++i)
            bytes[i] = char((i * (31 + which) + i / 4093) & 0xFF);
        file.write(bytes);
    }
    return path;
}

void LogoSavedInPieces(benchmark::State &state)
{
    db::Database &database = benchDatabase();
    const QString paths[] = {logoFile(0), logoFile(1)};
    int which = 0;
    for (auto _ : state) {
        admin::ZapiszLogoPlik(database, paths[which]);
        which = 1 - which;
    }
    state.SetBytesProcessed(state.iterations() * kLogoSizes[0]);
}

void LogoWrittenAsOneBlob(benchmark::State &state)
{
    db::Database &database = benchDatabase();
    QByteArray stored[2];
    for (int which : {0, 1}) {
        QFile file(logoFile(which));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("no logo file");
        stored[which] = file.readAll() + QByteArray(1, '\0');
    }
    sqlite3 *handle = database.handle();
    sqlite3_stmt *update = nullptr;
    sqlite3_prepare_v2(handle, "UPDATE dbfir SET Logo = ?1", -1, &update, nullptr);
    int which = 0;
    for (auto _ : state) {
        const QByteArray &bytes = stored[which];
        which = 1 - which;
        sqlite3_bind_blob64(update, 1, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_STATIC);
        if (sqlite3_step(update) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(handle));
        sqlite3_reset(update);
    }
    sqlite3_finalize(update);
    state.SetBytesProcessed(state.iterations() * kLogoSizes[0]);
}

} // namespace

BENCHMARK(LogoWrittenAsOneBlob)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(LogoSavedInPieces)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_MAIN();
