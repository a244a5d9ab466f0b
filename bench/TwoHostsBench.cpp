// The file on a network share, each computer a mount of one folder (tests/support/TwoHosts.h: no data,
// attribute or name cached, byte-range locks passed on), one workstation per mount:
// (a) a 50-line invoice's save through the program's save on the share, against the same save of a
//     file on the local disk, which runs in its write-ahead log (the median of 100 saves each, both
//     sides in each of five repetitions, taking turns in going first);
// (b) six workstations (four saving sales invoices, two purchase invoices) of 200 saves each at once
//     on the share, against the same six on one computer's local disk: the time until the last is
//     stored, and that none was refused, lost or numbered twice;
// (c) the office's day of one computer on the share (1,000 saves with its six windows open and never
//     refreshed, as vendro_bench_windowsopen runs it) while another computer saves all along: its
//     slowest save, its median, the journal's size at the end, the growth of its memory, the other's
//     slowest save, and that none was refused;
// (d) the longest reads the program takes whole at $VENDRO_BENCH_DOCUMENTS documents (default 100,000;
//     also taken at 1,000,000), each read on one computer while another saves all along: the sales
//     and purchase registers' lists read whole (their keys and every row, as Ctrl+End and a "Znajdź"
//     read them) and every report template's statement read to its end (a preview or export), the
//     longest of them, and the slowest save of the other computer meanwhile, none refused: a save
//     that meets a read waits for it within the engine's busy time (kBusyTimeoutMs of Connection.cpp).
// Each side runs in child processes of its own. Files are built once into $VENDRO_BENCH_DIR (default
// /tmp/vendro-bench).
#include "connection/Connection.h"
#include "framework/RegisterWindowBase.h"
#include "masterdata/karSWKON.h"
#include "masterdata/karSWPRO.h"
#include "platform/db/Db.h"
#include "platform/db/Journal.h"
#include "platform/ui/Script.h"
#include "purchases/karZADOK.h"
#include "purchases/karZAPOZ.h"
#include "sales/SaveDocument.h"
#include "sales/karFADOK.h"
#include "sales/karFAPOZ.h"
#include "support/TwoHosts.h"

#include "BenchSupport.h"
#include "DocumentSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using testing_support::SharedFolder;
using testing_support::Workstation;

constexpr int kSmall = 10000;
constexpr int kLines = 50;
const QDate kIssued(2019, 12, 30); // a month of no other document

int readingDocuments()
{
    const int wanted = qEnvironmentVariableIntValue("VENDRO_BENCH_DOCUMENTS");
    return wanted > 0 ? wanted : 100000;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QString copied(const QString &prepared, const QString &folder)
{
    const QString file = QDir(folder).filePath(QFileInfo(prepared).fileName());
    QFile::remove(file);
    if (!QFile::copy(prepared, file))
        throw std::runtime_error("cannot copy the benchmark file into " + folder.toStdString());
    return file;
}

// ---- The children: one workstation each --------------------------------------------------------

// The program's connection to the file; a refusal tells what the program said.
db::Database &connect(const QString &file)
{
    try {
        return bench::connectProgramFile(file);
    } catch (const std::runtime_error &error) {
        const ui::Script *said = ui::Script::active();
        throw std::runtime_error(std::string(error.what()) + ": " +
                                 (said ? said->texts().join(QStringLiteral(" | ")).toStdString() : std::string()));
    }
}

// Saves 50-line invoices one after another, telling each save's wall time in milliseconds; `after`
// runs after each.
void timeSaves(const bench::ProgramSession &session, db::Database &database, int saves,
               const std::function<void()> &after = {})
{
    for (int i = 1; i <= saves; ++i) {
        const sales::SalesDocument invoice =
            bench::newInvoice(QStringLiteral("%1/12/2019").arg(i), kIssued, QStringLiteral("13.01.2020"), kLines);
        QElapsedTimer took;
        took.start();
        if (!sales::ZapiszDokument(database, invoice).stored() || !session.script().asked().empty())
            throw std::runtime_error("a save was refused or asked");
        std::printf("save %.3f\n", double(took.nsecsElapsed()) / 1e6);
        if (after)
            after();
    }
}

// (a) With $VENDRO_BENCH_ROLLBACK=1 the file on the local disk runs with a rollback journal, as every
// file would if no file ran in its write-ahead log.
int savesChild(int argc, char **argv, const QString &file, int saves)
{
    bench::ProgramSession session(argc, argv);
    if (qEnvironmentVariableIntValue("VENDRO_BENCH_ROLLBACK") == 1)
        db::detail::setNetworkFileSystemAnswer([](const QString &) { return true; });
    db::Database &database = connect(file);
    bench::useSalesRegister(1, QStringLiteral("Sprzedaż"));
    timeSaves(session, database, saves);
    return 0;
}

// (c) the office's day with the six windows open, one refreshed after each save.
int dayChild(int argc, char **argv, const QString &file, int saves)
{
    bench::ProgramSession session(argc, argv);
    db::Database &database = connect(file);
    bench::useSalesRegister(1, QStringLiteral("Sprzedaż"));
    bench::usePurchaseRegister();
    const auto refreshed = bench::openRegisterWindow<sales::karFADOK>(database);
    const auto second = bench::openRegisterWindow<sales::karFADOK>(database);
    const auto lines = bench::openRegisterWindow<sales::karFAPOZ>(database);
    const auto contractors = bench::openRegisterWindow<masterdata::karSWKON>(database);
    const auto products = bench::openRegisterWindow<masterdata::karSWPRO>(database);
    const auto purchases = bench::openRegisterWindow<purchases::karZADOK>(database);
    const double before = bench::residentMb();
    timeSaves(session, database, saves, [&] { bench::refreshWindow(refreshed.get()); });
    std::printf("journal %.3f\ngrowth %.1f\n", double(QFileInfo(file + QStringLiteral("-journal")).size()) / 1e6,
                bench::residentMb() - before);
    return 0;
}

// (d) each read the program takes whole, timed on the wall clock.
struct Read {
    QString name;
    QString sql;
};

template <typename Window>
void listRead(const char *name, std::vector<Read> &reads)
{
    const std::unique_ptr<Window> window = bench::openRegisterWindow<Window>(connection::BaseCurrent());
    reads.push_back({QString::fromLatin1(name), window->currentQuery()});
}

int readsChild(int argc, char **argv, const QString &file)
{
    bench::ProgramSession session(argc, argv);
    db::Database &database = connect(file);
    bench::useSalesRegister(1, QStringLiteral("Sprzedaż"));
    bench::usePurchaseRegister();
    std::vector<Read> reads;
    listRead<sales::karFADOK>("sales documents' list", reads);
    listRead<sales::karFAPOZ>("sales lines' list", reads);
    listRead<purchases::karZADOK>("purchase documents' list", reads);
    listRead<purchases::karZAPOZ>("purchase lines' list", reads);
    for (const bench::ReportStatement &report : bench::reportStatements())
        reads.push_back({report.name, report.sql});
    for (const Read &read : reads) {
        QElapsedTimer took;
        took.start();
        db::Recordset rows = database.openRecordset(read.sql, db::RecordsetType::Snapshot);
        const int columns = rows.fieldCount();
        for (; !rows.eof(); rows.moveNext())
            for (int column = 0; column < columns; ++column)
                benchmark::DoNotOptimize(rows.value(column));
        rows.close();
        db::endReads();
        std::printf("read %.3f %s\n", double(took.nsecsElapsed()) / 1e9, qPrintable(read.name));
        std::fflush(stdout);
    }
    return 0;
}

// ---- The parent ---------------------------------------------------------------------------------

// A child of this program; what it told, line by line.
QStringList child(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), arguments);
    if (!process.waitForFinished(4 * 60 * 60 * 1000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error("a child failed: " + arguments.join(u' ').toStdString());
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The values a child told under one word.
std::vector<double> told(const QStringList &lines, const QString &word)
{
    std::vector<double> values;
    for (const QString &line : lines)
        if (line.startsWith(word + u' '))
            values.push_back(line.section(u' ', 1, 1).toDouble());
    return values;
}

void figure(const char *what, double value, const char *unit)
{
    std::printf("%s: %.2f %s (a figure)\n", what, value, unit);
}

bool atMost(const char *what, double value, double most)
{
    const bool held = value <= most;
    std::printf("%s: %.0f (at most %.0f) %s\n", what, value, most, held ? "ok" : "EXCEEDED");
    return held;
}

// The probe run to its end; throws when it fails.
void runProbe(const QStringList &arguments)
{
    Workstation probe(QStringLiteral(VENDRO_PROBE), arguments);
    probe.restOfLines();
    if (!probe.endedWell())
        throw std::runtime_error("the probe failed: " + arguments.join(u' ').toStdString() + ": " +
                                 probe.errors().toStdString());
}

// Another computer saving sales invoices all along, until it is stopped.
class SavingAllAlong {
public:
    SavingAllAlong(const SharedFolder &share, int computer, const QString &name)
        : m_saver(QStringLiteral(VENDRO_PROBE),
                  {QStringLiteral("saves"), share.on(computer, name), QStringLiteral("S"), QStringLiteral("1000000")})
    {
    }
    // Its slowest save, and how many it stored and had refused.
    struct Outcome {
        double slowestMs = 0;
        int stored = 0;
        int refused = 0;
    };
    Outcome stop()
    {
        m_saver.kill();
        Outcome outcome;
        for (const QString &line : m_saver.restOfLines()) {
            if (line.startsWith(QLatin1String("stored "))) {
                ++outcome.stored;
                outcome.slowestMs = std::max(outcome.slowestMs, line.section(u' ', 2, 2).toDouble());
            } else if (line.startsWith(QLatin1String("refused "))) {
                ++outcome.refused;
                std::fprintf(stderr, "%s\n", qPrintable(line));
            }
        }
        return outcome;
    }

private:
    Workstation m_saver;
};

// (a)
void saveOnTheShare()
{
    const QString prepared = bench::salesRegisterFile(kSmall, kSmall);
    std::vector<double> ratios, rollbackRatios, share, local, rollback;
    for (int repetition = 0; repetition < 5; ++repetition) {
        SharedFolder folder(1);
        QTemporaryDir disk, otherDisk;
        const QString onShare = folder.on(0, QFileInfo(copied(prepared, folder.folder())).fileName());
        const QString onDisk = copied(prepared, disk.path());
        const QString withRollback = copied(prepared, otherDisk.path());
        const auto side = [](const QString &file, bool asShare = false) {
            if (asShare)
                qputenv("VENDRO_BENCH_ROLLBACK", "1");
            const QStringList saves = child({QStringLiteral("--saves-child"), file, QStringLiteral("100")});
            qunsetenv("VENDRO_BENCH_ROLLBACK");
            return median(told(saves, QStringLiteral("save")));
        };
        // Each side goes first in turn.
        double sides[3] = {};
        for (int i = 0; i < 3; ++i) {
            const int which = (i + repetition) % 3;
            sides[which] = side(which == 0 ? onShare : which == 1 ? onDisk : withRollback, which == 2);
        }
        share.push_back(sides[0]);
        local.push_back(sides[1]);
        rollback.push_back(sides[2]);
        ratios.push_back(sides[0] / sides[1]);
        rollbackRatios.push_back(sides[2] / sides[1]);
    }
    figure("a 50-line save on the share, median", median(share), "ms");
    figure("the same save on the local disk (write-ahead log), median", median(local), "ms");
    figure("the same save on the local disk with a rollback journal, median", median(rollback), "ms");
    figure("a 50-line save, share / local disk", median(ratios), "x");
    figure("a 50-line save on the local disk, rollback journal / write-ahead log", median(rollbackRatios), "x");
}

// (b) Six workstations at once; their time, and what the file holds against what they were told.
struct SixOutcome {
    double seconds = 0;
    int stored = 0, refused = 0, inFile = 0, numbersTwice = 0;
};

SixOutcome sixAtOnce(const std::function<QString(int)> &fileOf, const QString &checked)
{
    const char *sides[] = {"S", "S", "S", "S", "Z", "Z"};
    QElapsedTimer took;
    took.start();
    std::vector<std::unique_ptr<Workstation>> workstations;
    for (int i = 0; i < 6; ++i)
        workstations.push_back(std::make_unique<Workstation>(
            QStringLiteral(VENDRO_PROBE),
            QStringList{QStringLiteral("saves"), fileOf(i), QString::fromLatin1(sides[i]), QStringLiteral("200")}));
    SixOutcome outcome;
    QSet<QString> numbers;
    for (int i = 0; i < 6; ++i)
        for (const QString &line : workstations[std::size_t(i)]->restOfLines()) {
            if (line.startsWith(QLatin1String("stored "))) {
                ++outcome.stored;
                const QString number = QString::fromLatin1(sides[i]) + line.section(u' ', 1, 1);
                outcome.numbersTwice += numbers.contains(number);
                numbers.insert(number);
            } else if (line.startsWith(QLatin1String("refused "))) {
                ++outcome.refused;
            }
        }
    outcome.seconds = double(took.nsecsElapsed()) / 1e9;
    db::Workspace workspace;
    db::Database file = workspace.openDatabase(checked);
    outcome.inFile = file.openRecordset(QStringLiteral("SELECT (SELECT Count(*) FROM fadok) + (SELECT Count(*) FROM "
                                                       "zadok)"),
                                        db::RecordsetType::Snapshot)
                         .value(0)
                         .toInt();
    return outcome;
}

bool sixWorkstations()
{
    SixOutcome share, oneComputer, oneWithRollback;
    {
        SharedFolder folder(6);
        runProbe({QStringLiteral("prepare"), folder.on(0, QStringLiteral("szesc.mdb"))});
        share = sixAtOnce([&](int i) { return folder.on(i, QStringLiteral("szesc.mdb")); },
                          QDir(folder.folder()).filePath(QStringLiteral("szesc.mdb")));
    }
    for (const bool rollback : {false, true}) {
        QTemporaryDir disk;
        const QString file = QDir(disk.path()).filePath(QStringLiteral("szesc.mdb"));
        if (rollback)
            qputenv("VENDRO_PROBE_FILE_SYSTEM", "network");
        runProbe({QStringLiteral("prepare"), file});
        (rollback ? oneWithRollback : oneComputer) = sixAtOnce([&](int) { return file; }, file);
        qunsetenv("VENDRO_PROBE_FILE_SYSTEM");
    }
    figure("six workstations x 200 saves on the share", share.seconds, "s");
    figure("the same six on one computer's disk (write-ahead log)", oneComputer.seconds, "s");
    figure("the same six on one computer's disk with a rollback journal", oneWithRollback.seconds, "s");
    bool held = atMost("saves refused on the share", share.refused, 0);
    held = atMost("saves refused on one computer's disk", oneComputer.refused, 0) && held;
    held = atMost("saves refused on one computer's disk with a rollback journal", oneWithRollback.refused, 0) && held;
    held = atMost("saves told stored but not in the file, on the share", share.stored - share.inFile, 0) && held;
    held = atMost("numbers given twice on the share", share.numbersTwice, 0) && held;
    return held;
}

// (c)
bool officeDay()
{
    SharedFolder folder(2);
    const QString file = QFileInfo(copied(bench::officeFile(100000, kSmall), folder.folder())).fileName();
    SavingAllAlong other(folder, 1, file);
    const QStringList day = child({QStringLiteral("--day-child"), folder.on(0, file), QStringLiteral("1000")});
    const SavingAllAlong::Outcome saved = other.stop();
    std::vector<double> saves = told(day, QStringLiteral("save"));
    std::sort(saves.begin(), saves.end());
    figure("the office's day on the share with six windows open: slowest save", saves.empty() ? 0 : saves.back(), "ms");
    figure("the office's day on the share: median save", median(saves), "ms");
    figure("the office's day on the share: journal at the end", told(day, QStringLiteral("journal")).at(0), "MB");
    figure("the office's day on the share: memory growth", told(day, QStringLiteral("growth")).at(0), "MB");
    figure("the other computer's slowest save meanwhile", saved.slowestMs, "ms");
    figure("the other computer's saves meanwhile", saved.stored, "saves");
    return atMost("the other computer's saves refused meanwhile", saved.refused, 0);
}

// (d)
bool longestReads()
{
    SharedFolder folder(2);
    const QString file = QFileInfo(copied(bench::readingFile(readingDocuments()), folder.folder())).fileName();
    SavingAllAlong other(folder, 1, file);
    const QStringList reads = child({QStringLiteral("--reads-child"), folder.on(0, file)});
    const SavingAllAlong::Outcome saved = other.stop();
    double longest = 0;
    QString which;
    for (const QString &line : reads) {
        std::printf("%s\n", qPrintable(line));
        if (line.startsWith(QLatin1String("read ")) && line.section(u' ', 1, 1).toDouble() > longest) {
            longest = line.section(u' ', 1, 1).toDouble();
            which = line.section(u' ', 2);
        }
    }
    std::printf("reads at %d documents on the share: %lld, the longest: %s\n", readingDocuments(),
                static_cast<long long>(reads.size()), qPrintable(which));
    figure("the longest read taken whole on the share", longest, "s");
    figure("the other computer's slowest save meanwhile", saved.slowestMs / 1000, "s");
    figure("the other computer's saves meanwhile", saved.stored, "saves");
    return atMost("the other computer's saves refused meanwhile", saved.refused, 0);
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        const QString file = QString::fromLocal8Bit(argv[i + 1]);
        try {
            if (option == QLatin1String("--saves-child"))
                return savesChild(argc, argv, file, QString::fromLocal8Bit(argv[i + 2]).toInt());
            if (option == QLatin1String("--day-child"))
                return dayChild(argc, argv, file, QString::fromLocal8Bit(argv[i + 2]).toInt());
            if (option == QLatin1String("--reads-child"))
                return readsChild(argc, argv, file);
        } catch (const std::exception &error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 2;
        }
    }
    bench::WindowProfile profile(argc, argv);
    const QStringList wanted = QCoreApplication::arguments().mid(1);
    const auto asked = [&](const char *part) { return wanted.isEmpty() || wanted.contains(QLatin1String(part)); };
    bool held = true;
    try {
        if (asked("save"))
            saveOnTheShare();
        if (asked("six"))
            held = sixWorkstations() && held;
        if (asked("day"))
            held = officeDay() && held;
        if (asked("reads"))
            held = longestReads() && held;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    return held ? 0 : 1;
}
