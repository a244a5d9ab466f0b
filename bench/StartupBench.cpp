// Start-up to a ready main window, as the process itself pays for it: the program started as its
// main() starts it, with the file in its database list and the user remembered (so the login passes
// without its window), against a bare Qt main window that opens the same file with SQLite and reads
// from it. Each side is a child process of this program; a child takes its CPU time (all threads,
// from its creation, loading included) once its window is shown and painted and tells it on its
// standard output. The two sides are started back to back in each repetition, and their ratio's
// median is compared; the program stays within 1.5x of the bare window, and
// opens one connection to the file, which reads the schema once.
//
// The file is the one of RegisterWritesBench: $VENDRO_BENCH_DOCUMENTS documents (default 200,000),
// built once into $VENDRO_BENCH_DIR (default /tmp/vendro-bench) and reused.
#include "platform/locale/NumericLocale.h"
#include "connection/Connection.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Script.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"
#include "start/Start.h"

#include "BenchSupport.h"
#include "DocumentSupport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QWindow>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kSmall = 10000;
constexpr char kChildOption[] = "--start-child=";

int documentCount()
{
    const int wanted = qEnvironmentVariableIntValue("VENDRO_BENCH_DOCUMENTS");
    return wanted > kSmall ? wanted : 200000;
}

// ---- The children ---------------------------------------------------------------------------------

// Shown and painted: the window's platform window is exposed and the paints it asked for are done.
void waitReady(QWidget &window)
{
    for (int i = 0; i < 100 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
        QApplication::processEvents();
    QApplication::processEvents();
}

// Tells the process's CPU time so far, in seconds.
void tellCpuTime()
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    std::printf("cpu %.6f\n", double(used.tv_sec) + double(used.tv_nsec) / 1e9);
    std::fflush(stdout);
}

// The profile the parent made: the registry, the program's folder and the user's data folder.
void useProfile(const QString &profile)
{
    reg::setStoreFolder(profile + QStringLiteral("/registry"));
    shell::setProgramFolder(profile + QStringLiteral("/program"));
    shell::setUserDataFolder(profile + QStringLiteral("/user"));
}

// Tells how many connections the start opened to the file, each of them keyed and given the schema:
// the program's one, through which every window reads.
void tellConnections()
{
    const int opened = connection::BaseConnected() ? 1 : 0;
    std::printf("connections %d\n", opened);
    std::fflush(stdout);
}

// The program's own start, the procedure its main() runs; a question asked or an error reported on
// the way fails the child.
int startProgram(int argc, char **argv, const QString &profile)
{
    QApplication app(argc, argv);
    loc::keepCNumbers();
    useProfile(profile);
    ui::Script script([](const QString &problem) { std::fprintf(stderr, "asked: %s\n", qPrintable(problem)); });
    shell::ErrorRecorder errors;
    const std::unique_ptr<shell::mdiMenu> window = start::startProgram();
    if (!window)
        return 2;
    waitReady(*window);
    tellCpuTime();
    tellConnections();
    for (const QString &text : script.texts())
        std::fprintf(stderr, "shown: %s\n", qPrintable(text));
    for (const QString &procedure : errors.procedures())
        std::fprintf(stderr, "reported: %s\n", qPrintable(procedure));
    return script.asked().empty() && errors.reports().empty() ? 0 : 1;
}

// A main window of the same kind (menus, a status bar, an MDI area) over the same file opened with
// SQLite: the schema read and a row taken from it.
int startBareWindow(int argc, char **argv, const QString &file)
{
    QApplication app(argc, argv);
    loc::keepCNumbers();
    sqlite3 *handle = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 2;
    sqlite3_stmt *statement = nullptr;
    QString registerName;
    if (sqlite3_prepare_v2(handle, "SELECT Nazwa FROM swrsp ORDER BY Indrsp", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        registerName = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vendro - ") + registerName);
    for (const char *menu : {"&Baza", "&Kartoteki", "&Słowniki", "&Narzędzia", "&Okno", "Pomo&c"})
        window.menuBar()->addMenu(QString::fromUtf8(menu))->addAction(QStringLiteral("Polecenie"));
    window.setCentralWidget(new QMdiArea);
    window.statusBar()->addWidget(new QLabel(registerName));
    window.resize(1024, 768);
    window.show();
    waitReady(window);
    tellCpuTime();
    sqlite3_close(handle);
    return registerName.isEmpty() ? 1 : 0;
}

// ---- The parent -------------------------------------------------------------------------------------

QString profileFolder;
QString fileOpened;
int connectionsOpened = 0; // the most a start of the program opened to the file

// The program's settings as after its first use of the file: the file in the database list, its
// user remembered.
void prepareProfile(const QString &folder, const QString &file)
{
    QApplication::setApplicationName(shell::ProductName); // the settings' key is named after it
    QDir(folder).mkpath(QStringLiteral("program"));
    QDir(folder).mkpath(QStringLiteral("user"));
    shell::RegPakietKeyCreate();
    shell::RegPakietKeyOpen();
    shell::RegBaseKeySave(QStringLiteral("Vendro"), file);
    shell::RegProgStringSave(QStringLiteral("Uzytkownik"), QStringLiteral("AD"));
}

// Starts the child and takes the CPU time it told; throws when it failed.
double childCpuSeconds(const QString &side)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(
        QCoreApplication::applicationFilePath(),
        {QString::fromLatin1(kChildOption) + side, side == QLatin1String("program") ? profileFolder : fileOpened});
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        throw std::runtime_error("the child did not get ready within a minute: " + side.toStdString());
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        throw std::runtime_error("the child did not start cleanly: " + side.toStdString());
    const QByteArray told = child.readAllStandardOutput();
    const int at = told.indexOf("cpu ");
    if (at < 0)
        throw std::runtime_error("the child told no CPU time: " + side.toStdString());
    const int connections = told.indexOf("connections ");
    if (connections >= 0)
        connectionsOpened = std::max(connectionsOpened, told.mid(connections + 12).split('\n').first().toInt());
    return told.mid(at + 4).split('\n').first().trimmed().toDouble();
}

// The program and the bare window in each iteration, taking turns in starting first; a failure ends the run.
void BM_Start(benchmark::State &state)
{
    static std::string failure; // a child that hung costs its wait once, not in every repetition
    bench::Pair pair;
    for (auto _ : state) {
        try {
            if (!failure.empty())
                throw std::runtime_error(failure);
            double program = 0;
            pair.inTurn([&] { return program = childCpuSeconds(QStringLiteral("program")); },
                        [] { return childCpuSeconds(QStringLiteral("bare")); });
            state.SetIterationTime(program);
        } catch (const std::exception &error) {
            failure = error.what();
            state.SkipWithError(error.what());
            return;
        }
    }
    pair.report(state);
}

} // namespace

BENCHMARK(BM_Start)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    if (argc == 3 && std::strncmp(argv[1], kChildOption, std::strlen(kChildOption)) == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        const QString side = QString::fromLatin1(argv[1] + std::strlen(kChildOption));
        const QString target = QString::fromLocal8Bit(argv[2]);
        int childArgc = 1;
        return side == QLatin1String("program") ? startProgram(childArgc, argv, target)
                                                : startBareWindow(childArgc, argv, target);
    }
    bench::WindowProfile profile(argc, argv);
    profileFolder = profile.path();
    fileOpened = bench::salesRegisterFile(documentCount(), kSmall);
    prepareProfile(profileFolder, fileOpened);
    std::printf("file: %s\n", qPrintable(fileOpened));
    return bench::runAlternately(argc, argv, [](const bench::RatioReporter &r) {
        const bool quick = r.pairedRatio(
            "BM_Start", "start-up to a ready main window, CPU time of the program / of a bare Qt main window", 1.5);
        if (connectionsOpened == 0)
            return quick; // the program's side did not run
        // Each connection keys the file (an encrypted one derives its key) and reads its schema.
        std::printf("connections the start opened to the file, each reading its schema: %d (at most 1) %s\n",
                    connectionsOpened, connectionsOpened == 1 ? "ok" : "EXCEEDED");
        return quick && connectionsOpened == 1;
    });
}
