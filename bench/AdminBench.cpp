// The company logo: a 10 MB picture file saved into the company data piece by piece, next to the
// same bytes written as one blob straight on SQLite. Two pictures of about 10 MB, of other bytes and
// sizes, take turns, so every save really replaces the stored one.
//
// The upkeep of a 100,000-document database: a forced defragmentation (safety copy, compaction,
// the compacted file tried and put in place) next to SQLite's VACUUM INTO of the same file, and a
// forced copy into the copy folder next to SQLite's backup of it.
//
// The databases and the files are made once in $VENDRO_BENCH_DIR (default /tmp/vendro-bench) and
// reused.
#include "admin/CompanyData.h"
#include "admin/DatabaseCopies.h"
#include "platform/db/Db.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Script.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFile>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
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

constexpr int kDocuments = 100000;

void fillDocuments(db::Database &database)
{
    bench::fillSalesDocuments(database, kDocuments);
}

// The upkeep's database, its registry entry and folders of the bench's own; the questions answered Yes.
struct Upkeep {
    Upkeep()
    {
        const QDir folder(bench::benchFolder());
        folder.mkpath(QStringLiteral("upkeep/roboczy"));
        folder.mkpath(QStringLiteral("upkeep/kopie"));
        reg::setStoreFolder(folder.filePath(QStringLiteral("upkeep/rejestr")));
        shell::settings().FolderRoboczy = folder.filePath(QStringLiteral("upkeep/roboczy"));
        shell::settings().FolderArchiwum = folder.filePath(QStringLiteral("upkeep/kopie"));
        path = bench::preparedDatabase(QStringLiteral("upkeep-100k.mdb"), fillDocuments);
        shell::RegBaseKeySave(QStringLiteral("upkeep-100k"), path);
        script.always(QString(), ui::Answer::Yes);
    }
    QString scratch(const QString &name) const { return QDir(bench::benchFolder()).filePath(name); }

    QString path;
    ui::Script script{[](const QString &) {}};
};

Upkeep &upkeep()
{
    static Upkeep state;
    return state;
}

sqlite3 *openRaw(const QString &path)
{
    sqlite3 *handle = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open");
    return handle;
}

void ForcedDefragmentation(benchmark::State &state)
{
    Upkeep &u = upkeep();
    for (auto _ : state)
        admin::BaseDefrag(u.path, QString(), true);
}

// Each run writes the scratch file `name` afresh from the upkeep's file, opened as the upkeep opens
// it: through the engine's own connection, whose collation the text indexes need. Removing the
// file between runs is not timed.
void copyRuns(benchmark::State &state, const QString &name, const std::function<void(sqlite3 *, const QString &)> &copy)
{
    Upkeep &u = upkeep();
    const QString target = u.scratch(name);
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        db::Workspace workspace;
        db::Database database = workspace.openDatabase(u.path);
        copy(database.handle(), target);
        workspace.close();
    }
    QFile::remove(target);
}

void VacuumInto_Sqlite(benchmark::State &state)
{
    copyRuns(state, QStringLiteral("vacuum-into.mdb"), [](sqlite3 *source, const QString &target) {
        bench::exec(source, ("VACUUM INTO '" + QFile::encodeName(target) + "'").constData());
    });
}

void ForcedCopy(benchmark::State &state)
{
    Upkeep &u = upkeep();
    for (auto _ : state)
        admin::BaseToArchiw(u.path, QString(), true);
}

void Backup_Sqlite(benchmark::State &state)
{
    copyRuns(state, QStringLiteral("backup.mdb"), [](sqlite3 *source, const QString &target) {
        sqlite3 *copy = openRaw(target);
        sqlite3_backup *backup = sqlite3_backup_init(copy, "main", source, "main");
        if (!backup || sqlite3_backup_step(backup, -1) != SQLITE_DONE)
            throw std::runtime_error("backup failed");
        sqlite3_backup_finish(backup);
        sqlite3_close_v2(copy);
    });
}

} // namespace

BENCHMARK(VacuumInto_Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(ForcedDefragmentation)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(Backup_Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(ForcedCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(LogoWrittenAsOneBlob)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(LogoSavedInPieces)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_MAIN();
