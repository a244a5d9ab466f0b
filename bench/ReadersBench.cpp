// The lists beside the program's saves: a sales register (read lazily, 20,000 documents) and a
// contractors list (read lazily, 2,000 rows) stay open while a document is saved and the register
// refreshed, as at a counter. Measured: the save and refresh on an encrypted file against the same
// on a plain one (the readers kept open, neither derives a key again: within 1.6x), and the
// write-ahead log's size after 1,000 such saves (it starts anew while the lists stay open: under
// 8 MB). The files are built once into $VENDRO_BENCH_DIR (default /tmp/vendro-bench); each run works
// on copies of them.
//
// Why 1.6 and not less: each commit tells every reader that the file changed, so the refresh reads
// its pages again, and on an encrypted file each page read is decrypted and its HMAC-SHA512 checked.
// Profiled, the encrypted side spends about half its samples in SHA-512 and a few per cent in AES;
// the pages read are the same on both sides. Measured 1.44-1.46x; no key is derived during the saves.
#include "platform/db/Db.h"

#include "BenchSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int kDocuments = 20000;
constexpr int kContractors = 2000;
constexpr int kScreenRows = 100;
constexpr int kLoggedSaves = 1000;
constexpr int kWarmingSaves = 200;
constexpr double kMostLogMb = 8.0;
const QString kPassword = QStringLiteral("hasło do pliku");

const QString kRegister =
    QStringLiteral("SELECT fadok.Inddok, fadok.Numer, fadok.Datawyst, fadok.Nazkon, fadok.WartNetto, fadok.WartVAT, "
                   "fadok.WartBrutto, swkon.Symbol FROM fadok LEFT JOIN swkon ON fadok.Indkon = swkon.Indkon "
                   "WHERE fadok.Indrsp = 1 ORDER BY fadok.Rok DESC, fadok.Miesiac DESC, fadok.Numer DESC");
const QString kContractorsList = QStringLiteral("SELECT Indkon, Symbol, Nazwa FROM swkon ORDER BY Nazwa");
const QString kSave = QStringLiteral(
    "INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Indkon, Nazkon, WartNetto, WartVAT, WartBrutto, Miesiac, "
    "Rok, Wskzam) VALUES (1, 'FVAT', ?, 46370, 1, 'Kontrahent', 100, 23, 123, 12, 2026, 0)");

QString plainFile()
{
    return bench::preparedDatabase(QStringLiteral("czytelnicy.mdb"), [](db::Database &database) {
        bench::fillContractors(database, kContractors, 10, false, [](int i) { return i; });
        bench::fillSalesDocuments(database, kDocuments);
    });
}

// The same file under a password, made from the plain one once.
QString encryptedFile()
{
    const QString path = bench::benchFolder() + QStringLiteral("/czytelnicy-haslo.mdb");
    const QString ready = path + QStringLiteral(".ready");
    if (!QFile::exists(ready)) {
        QFile::remove(path);
        QFile::copy(plainFile(), path);
        db::Workspace workspace;
        db::OpenOptions exclusive;
        exclusive.exclusive = true;
        workspace.openDatabase(path, exclusive).newPassword({}, kPassword);
        QFile(ready).open(QIODevice::WriteOnly);
    }
    return path;
}

// A copy of a prepared file open as the program opens it, with the register and the contractors
// list open and read to their first screens, as the program's list windows open them.
class Counter {
public:
    Counter(const QString &prepared, const QString &password)
    {
        const QString path = m_folder.filePath(QFileInfo(prepared).fileName());
        QFile::copy(prepared, path);
        db::OpenOptions options;
        options.password = password;
        m_database = m_workspace.openDatabase(path, options);
        m_register = std::make_unique<db::Recordset>(m_database.openRecordset(kRegister, db::RecordsetType::Snapshot));
        m_contractors =
            std::make_unique<db::Recordset>(m_database.openRecordset(kContractorsList, db::RecordsetType::Snapshot));
        readScreen(*m_contractors);
        // Past the log's first restart the readers the saves go on with are open.
        for (int save = 0; save < kWarmingSaves; ++save)
            saveAndRefresh();
    }

    // A document saved, and the register refreshed to its first screen.
    void saveAndRefresh()
    {
        {
            db::Transaction transaction(m_database);
            m_database.execute(kSave, {QStringLiteral("%1/12/2026").arg(++m_saved)});
            transaction.commit();
        }
        m_register->requery();
        readScreen(*m_register);
    }

    double logMb() const { return double(QFileInfo(m_database.name() + QStringLiteral("-wal")).size()) / 1e6; }

private:
    static void readScreen(db::Recordset &rows)
    {
        const int columns = rows.fieldCount();
        for (int r = 0; r < kScreenRows && !rows.eof(); ++r, rows.moveNext())
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(rows.value(c));
    }

    QTemporaryDir m_folder;
    db::Workspace m_workspace;
    db::Database m_database;
    std::unique_ptr<db::Recordset> m_register;
    std::unique_ptr<db::Recordset> m_contractors;
    int m_saved = 0;
};

double logMbAfterSaves = std::nan("");

void saveAndRefresh(benchmark::State &state, const QString &prepared, const QString &password)
{
    Counter counter(prepared, password);
    for (auto _ : state)
        counter.saveAndRefresh();
}

void BM_SaveRefresh_Plain(benchmark::State &state)
{
    saveAndRefresh(state, plainFile(), {});
}
void BM_SaveRefresh_Encrypted(benchmark::State &state)
{
    saveAndRefresh(state, encryptedFile(), kPassword);
}

void BM_LogAfterSaves(benchmark::State &state)
{
    for (auto _ : state) {
        Counter counter(plainFile(), {});
        for (int save = 0; save < kLoggedSaves; ++save)
            counter.saveAndRefresh();
        logMbAfterSaves = counter.logMb();
    }
}

} // namespace

#define PAIRED(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
PAIRED(BM_SaveRefresh_Plain);
PAIRED(BM_SaveRefresh_Encrypted);
BENCHMARK(BM_LogAfterSaves)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("plain file: %s, encrypted: %s\n", qPrintable(plainFile()), qPrintable(encryptedFile()));
    return bench::runAlternately(argc, argv, [](const bench::RatioReporter &r) {
        bool ok = r.ratio("BM_SaveRefresh_Encrypted", "BM_SaveRefresh_Plain",
                          "save and refresh with the register open, encrypted / plain file", 1.6);
        if (!std::isnan(logMbAfterSaves)) {
            const bool small = logMbAfterSaves < kMostLogMb;
            std::printf("write-ahead log after %d saves with the lists open: %.2f MB (under %.0f MB) %s\n",
                        kLoggedSaves, logMbAfterSaves, kMostLogMb, small ? "ok" : "EXCEEDED");
            ok = small && ok;
        }
        return ok;
    });
}
