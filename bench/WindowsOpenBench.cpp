// An office's day at the counter: 1,000 saves of a 50-line invoice with the program's windows open
// and never refreshed - a second "Dokumenty sprzedaży", "Pozycje dokumentów sprzedaży", "Kontrahenci",
// "Produkty" and "Dokumenty zakupu" - beside a sales register refreshed after each save as the program
// refreshes it, against the same saves with every window closed. Each side runs in a child process
// on a fresh copy of the file, both sides in each repetition, taking turns in going first. A child tells the processor
// time of its slowest save (and the median), the write-ahead log's size at the end, how much its resident memory grew
// from before the first save to after the last, and how often the windows read their lists during the saves. Limits:
// the slowest save with the windows open within 1.2x of the slowest with them closed, the log under 8 MB, the memory
// within +50 MB, no list read during a save.
//
// On both sides the slowest saves are the ones that checkpoint the log (every 27th or so, the first
// few dearest while the file grows); their processor time varies by a third from run to run on the
// same side, so each side runs nine times and the median of the nine ratios is compared. In instructions (callgrind,
// 200 saves) a save with the windows open costs 1.03x one with them closed (1.015x encrypted); what
// the processor time adds beyond that is the caches the refresh between saves leaves cold.
//
// The file holds $VENDRO_BENCH_DOCUMENTS sales documents of one line each (default 100,000; the
// figures are also taken at 1,000,000), a purchase register of a tenth as many and 2,000 products;
// $VENDRO_BENCH_ENCRYPTED=1 runs on the same file under a password. Files are built once into
// $VENDRO_BENCH_DIR (default /tmp/vendro-bench).
#include "platform/locale/NumericLocale.h"
#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "masterdata/karSWKON.h"
#include "masterdata/karSWPRO.h"
#include "platform/db/Db.h"
#include "platform/ui/Script.h"
#include "purchases/karZADOK.h"
#include "sales/SaveDocument.h"
#include "sales/karFADOK.h"
#include "sales/karFAPOZ.h"
#include "shell/Settings.h"

#include "BenchSupport.h"
#include "DocumentSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kSmall = 10000;
constexpr int kSaves = 1000;
constexpr int kLines = 50;
constexpr double kMostLogMb = 8.0;
constexpr double kMostGrowthMb = 50.0;
const QDate kIssued(2019, 12, 30); // a month of no other document
const char kChildOption[] = "--child=";
const QString kPassword = QStringLiteral("hasło do pliku");

int documentCount()
{
    const int wanted = qEnvironmentVariableIntValue("VENDRO_BENCH_DOCUMENTS");
    return wanted > kSmall ? wanted : 100000;
}

bool encrypted()
{
    return qEnvironmentVariableIntValue("VENDRO_BENCH_ENCRYPTED") == 1;
}

QString preparedFile()
{
    const QString plain = bench::officeFile(documentCount(), kSmall);
    return encrypted() ? bench::encryptedCopy(plain, kPassword) : plain;
}

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// ---- A child: one side's day ------------------------------------------------------------------------

// The windows a user leaves open, as the program opens them.
struct OpenWindows {
    explicit OpenWindows(const db::Database &database)
        : refreshed(bench::openRegisterWindow<sales::karFADOK>(database)),
          second(bench::openRegisterWindow<sales::karFADOK>(database)),
          lines(bench::openRegisterWindow<sales::karFAPOZ>(database)),
          contractors(bench::openRegisterWindow<masterdata::karSWKON>(database)),
          products(bench::openRegisterWindow<masterdata::karSWPRO>(database)),
          purchases(bench::openRegisterWindow<purchases::karZADOK>(database))
    {
    }
    std::unique_ptr<sales::karFADOK> refreshed, second;
    std::unique_ptr<sales::karFAPOZ> lines;
    std::unique_ptr<masterdata::karSWKON> contractors;
    std::unique_ptr<masterdata::karSWPRO> products;
    std::unique_ptr<purchases::karZADOK> purchases;
};

int runSide(int argc, char **argv, bool windowsOpen, const QString &prepared)
{
    bench::ProgramSession session(argc, argv);
    QTemporaryDir folder;
    const QString file = folder.filePath(QFileInfo(prepared).fileName());
    if (!QFile::copy(prepared, file))
        throw std::runtime_error("cannot copy the benchmark file");
    db::Database &database = bench::connectProgramFile(file, encrypted() ? kPassword : QString());
    bench::useSalesRegister(1, QStringLiteral("Sprzedaż"));
    bench::usePurchaseRegister();
    const std::unique_ptr<OpenWindows> windows = windowsOpen ? std::make_unique<OpenWindows>(database) : nullptr;

    std::vector<double> saves;
    quint64 listReads = 0;
    const double residentBefore = bench::residentMb();
    for (int i = 1; i <= kSaves; ++i) {
        const sales::SalesDocument invoice =
            bench::newInvoice(QStringLiteral("%1/12/2019").arg(i), kIssued, QStringLiteral("13.01.2020"), kLines);
        const quint64 readsBefore = database.listReads();
        const double start = threadCpuSeconds();
        const bool stored = sales::ZapiszDokument(database, invoice).stored();
        saves.push_back(threadCpuSeconds() - start);
        listReads += database.listReads() - readsBefore;
        if (!stored || !session.script().asked().empty())
            throw std::runtime_error("a save was refused or asked");
        if (windows)
            bench::refreshWindow(windows->refreshed.get());
    }
    const double growth = bench::residentMb() - residentBefore;
    std::sort(saves.begin(), saves.end());
    std::printf("slowest %.6f\nmedian %.6f\nlog %.3f\ngrowth %.1f\nlistreads %llu\n", saves.back(),
                saves[saves.size() / 2], double(QFileInfo(file + QStringLiteral("-wal")).size()) / 1e6, growth,
                static_cast<unsigned long long>(listReads));
    return 0;
}

// ---- The parent -------------------------------------------------------------------------------------

struct SideFigures {
    double slowest = 0, median = 0, logMb = 0, growthMb = 0;
    quint64 listReads = 0;
};
SideFigures worstOpen; // the worst of every run with the windows open

double toldValue(const QByteArray &told, const char *name)
{
    const int at = told.indexOf(QByteArray(name) + ' ');
    if (at < 0)
        throw std::runtime_error(std::string("the child told no ") + name);
    return told.mid(at + int(qstrlen(name)) + 1).split('\n').first().trimmed().toDouble();
}

SideFigures runChild(const QString &side)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildOption) + side, preparedFile()});
    if (!child.waitForFinished(30 * 60 * 1000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        throw std::runtime_error("the child failed: " + side.toStdString());
    const QByteArray told = child.readAllStandardOutput();
    return {toldValue(told, "slowest"), toldValue(told, "median"), toldValue(told, "log"), toldValue(told, "growth"),
            static_cast<quint64>(toldValue(told, "listreads"))};
}

// A side's day in a child: its figures told, the worst of the open side kept; its slowest save.
double day(const QString &side)
{
    const SideFigures figures = runChild(side);
    std::printf("windows %s: slowest save %.2f ms, median %.2f ms, log %.2f MB, memory %+.1f MB, list reads %llu\n",
                qPrintable(side), figures.slowest * 1000, figures.median * 1000, figures.logMb, figures.growthMb,
                static_cast<unsigned long long>(figures.listReads));
    if (side == QLatin1String("open")) {
        worstOpen.logMb = std::max(worstOpen.logMb, figures.logMb);
        worstOpen.growthMb = std::max(worstOpen.growthMb, figures.growthMb);
        worstOpen.listReads = std::max(worstOpen.listReads, figures.listReads);
    }
    return figures.slowest;
}

// The day with the windows open and with them closed in each repetition, taking turns in going first.
void BM_SlowestSave(benchmark::State &state)
{
    bench::Pair pair;
    for (auto _ : state) {
        try {
            double open = 0;
            pair.inTurn([&] { return open = day(QStringLiteral("open")); },
                        [] { return day(QStringLiteral("closed")); });
            state.SetIterationTime(open);
        } catch (const std::exception &error) {
            state.SkipWithError(error.what());
            return;
        }
    }
    pair.report(state);
}

} // namespace

BENCHMARK(BM_SlowestSave)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrncmp(argv[i], kChildOption, qstrlen(kChildOption)) == 0) {
            const bool open = qstrcmp(argv[i] + qstrlen(kChildOption), "open") == 0;
            const QString file = QString::fromLocal8Bit(argv[i + 1]);
            try {
                return runSide(argc, argv, open, file);
            } catch (const std::exception &error) {
                std::fprintf(stderr, "%s\n", error.what());
                return 2;
            }
        }
    QCoreApplication app(argc, argv);
    loc::keepCNumbers();
    std::printf("file: %s (%d documents%s)\n", qPrintable(preparedFile()), documentCount(),
                encrypted() ? ", encrypted" : "");
    return bench::runAlternately(argc, argv, [](const bench::RatioReporter &r) {
        bool ok = r.pairedRatio("BM_SlowestSave", "the slowest of 1,000 saves, windows open / closed", 1.2);
        const bool logShort = worstOpen.logMb < kMostLogMb;
        std::printf("write-ahead log after the saves with the windows open: %.2f MB (at most %.0f) %s\n",
                    worstOpen.logMb, kMostLogMb, logShort ? "ok" : "EXCEEDED");
        const bool noReads = worstOpen.listReads == 0;
        std::printf("reads of the windows' lists during the saves: %llu (at most 0) %s\n",
                    static_cast<unsigned long long>(worstOpen.listReads), noReads ? "ok" : "EXCEEDED");
        ok = bench::growthWithin(worstOpen.growthMb, "resident memory over the saves with the windows open",
                                 kMostGrowthMb) &&
             logShort && noReads && ok;
        return ok;
    });
}
