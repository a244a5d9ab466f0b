// The README's start (scripts/run.sh) on a built tree against the built program started directly:
// the wall time from starting the process to the program's main window mapped on a virtual X
// display, as a user waits for it. The two sides start back to back in each repetition (the median of their
// ratios compared); the README's start stays within 1.5x.
//
// Both sides start in one profile of their own (HOME), on a display of their own (Xvfb), with the
// program's build folder of this benchmark. A first start of the README's command before the
// measured ones makes the database and brings the script's stamps up to date (installing and
// building, when the tree changed since its last build); a measured start of it that goes through
// installing or building (it prints) fails the run. The program runs until it is closed, so each
// start is ended once its window is there.
//
// Needs Xvfb, and xev and xprop (x11-utils) to watch the display.
#include "platform/locale/NumericLocale.h"
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

constexpr int kStartWaitMs = 60000;
// The first start may install and build everything.
constexpr int kFirstStartWaitMs = 3600000;

// The tree and the build folder this benchmark was built from: the build folder's CMake cache
// names the tree.
struct Tree {
    QString source;
    QString build;
};

Tree builtTree()
{
    const QString build = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).canonicalPath();
    QFile cache(build + QStringLiteral("/CMakeCache.txt"));
    if (!cache.open(QIODevice::ReadOnly))
        throw std::runtime_error("no CMake cache in " + build.toStdString());
    const QByteArray key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    while (!cache.atEnd()) {
        const QByteArray line = cache.readLine().trimmed();
        if (line.startsWith(key))
            return {QString::fromLocal8Bit(line.mid(key.size())), build};
    }
    throw std::runtime_error("the CMake cache names no source tree");
}

// A started helper process, ended with this object.
class Helper {
public:
    Helper(const QString &program, const QStringList &arguments)
    {
        m_process.start(program, arguments);
        if (!m_process.waitForStarted())
            throw std::runtime_error("cannot start " + program.toStdString());
    }
    ~Helper()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }
    Helper(const Helper &) = delete;
    Helper &operator=(const Helper &) = delete;
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
};

// Reads the next whole line the process writes; nothing when it wrote none within `waitMs`.
std::optional<QByteArray> nextLine(QProcess &process, int waitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!process.canReadLine()) {
        const qint64 left = waitMs - clock.elapsed();
        if (left <= 0 || !process.waitForReadyRead(int(left)))
            return std::nullopt;
    }
    return process.readLine();
}

// Runs a tool on the display and returns what it wrote; a window gone meanwhile makes it write
// nothing, which is no failure here.
QByteArray runOnDisplay(const QString &display, const QString &tool, QStringList arguments)
{
    QProcess process;
    process.start(tool, QStringList{QStringLiteral("-display"), display} + arguments);
    if (!process.waitForFinished())
        throw std::runtime_error("failed: " + tool.toStdString());
    return process.readAllStandardOutput();
}

// A virtual X display and a watch on the windows mapped on it.
class VirtualDisplay {
public:
    VirtualDisplay()
        : m_server(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1366x768x24")})
    {
        const std::optional<QByteArray> number = nextLine(m_server.process(), 30000);
        if (!number || number->trimmed().isEmpty())
            throw std::runtime_error("Xvfb told no display");
        m_name = QStringLiteral(":") + QString::fromLatin1(number->trimmed());
        m_watch = std::make_unique<Helper>(QStringLiteral("xev"),
                                           QStringList{QStringLiteral("-display"), m_name, QStringLiteral("-root"),
                                                       QStringLiteral("-event"), QStringLiteral("substructure"),
                                                       QStringLiteral("-event"), QStringLiteral("property")});
        waitWatching();
    }

    QString name() const { return m_name; }

    // What the watch saw of an earlier start (its windows are gone) does not count for the next.
    void forgetSeen() { m_watch->process().readAll(); }

    // Waits until a normal window (not the splash) is mapped, or the child ended, or the time ran
    // out; returns the seconds on the clock when its mapping was seen.
    double waitMainWindow(const QProcess &child, const QElapsedTimer &clock, int waitMs)
    {
        QProcess &watch = m_watch->process();
        while (clock.elapsed() < waitMs) {
            if (child.state() == QProcess::NotRunning)
                throw std::runtime_error("the start ended before its window was mapped");
            const std::optional<QByteArray> line = nextLine(watch, 100);
            if (!line || !line->startsWith("MapNotify"))
                continue;
            const double seen = double(clock.nsecsElapsed()) / 1e9;
            const std::optional<QByteArray> detail = nextLine(watch, 5000);
            if (detail && isNormalWindow(windowOf(*detail)))
                return seen;
        }
        throw std::runtime_error("no main window within the wait");
    }

private:
    // The watch is set once it reports a property set on the root window here.
    void waitWatching()
    {
        QProcess &watch = m_watch->process();
        for (int attempt = 0; attempt < 300; ++attempt) {
            runOnDisplay(m_name, QStringLiteral("xprop"),
                         {QStringLiteral("-root"), QStringLiteral("-format"), QStringLiteral("VENDRO_BENCH"),
                          QStringLiteral("8s"), QStringLiteral("-set"), QStringLiteral("VENDRO_BENCH"),
                          QStringLiteral("ready")});
            while (const std::optional<QByteArray> line = nextLine(watch, 100)) {
                if (line->startsWith("PropertyNotify"))
                    return;
            }
        }
        throw std::runtime_error("xev does not watch the display");
    }

    // "    event 0x50d, window 0x4000fd, override NO" names the mapped window last but one.
    static QString windowOf(const QByteArray &detail)
    {
        const QList<QByteArray> words = detail.simplified().replace(',', "").split(' ');
        const qsizetype at = words.indexOf("window");
        return at >= 0 && at + 1 < words.size() ? QString::fromLatin1(words.at(at + 1)) : QString();
    }

    // The window's own type is the first of its list ("_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_SPLASH,
    // _NET_WM_WINDOW_TYPE_NORMAL": a splash, which names the normal type only as the one to fall back on).
    bool isNormalWindow(const QString &window) const
    {
        if (window.isEmpty())
            return false;
        const QByteArray types = runOnDisplay(m_name, QStringLiteral("xprop"),
                                              {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_WINDOW_TYPE")});
        const qsizetype listed = types.indexOf('=');
        return listed >= 0 && types.mid(listed + 1).split(',').value(0).trimmed() == "_NET_WM_WINDOW_TYPE_NORMAL";
    }

    Helper m_server;
    QString m_name;
    std::unique_ptr<Helper> m_watch;
};

Tree tree;
std::unique_ptr<VirtualDisplay> display;
std::unique_ptr<QTemporaryDir> profile;

QProcessEnvironment childEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "VENDRO_REGISTRY_DIR", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), profile->path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), profile->filePath(QStringLiteral("run")));
    environment.insert(QStringLiteral("DISPLAY"), display->name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("VENDRO_BUILD_DIR"), tree.build);
    return environment;
}

enum class Side { Readme, Program };

// One start to the program's main window; its seconds. A measured start of the README's command
// must not install or build.
double startSeconds(Side side, bool measured)
{
    QProcess child;
    child.setProcessEnvironment(childEnvironment());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString command = side == Side::Readme ? tree.source + QStringLiteral("/scripts/run.sh")
                                                 : tree.build + QStringLiteral("/src/vendro");
    display->forgetSeen();
    QElapsedTimer clock;
    clock.start();
    child.start(command, {});
    double seconds = 0;
    try {
        seconds = display->waitMainWindow(child, clock, measured ? kStartWaitMs : kFirstStartWaitMs);
    } catch (...) {
        child.kill();
        child.waitForFinished();
        throw;
    }
    child.terminate();
    child.waitForFinished();
    const QByteArray printed = child.readAllStandardOutput();
    if (measured && !printed.isEmpty())
        throw std::runtime_error("the README's start installed or built: " + printed.left(200).toStdString());
    if (!measured)
        std::fwrite(printed.constData(), 1, size_t(printed.size()), stdout);
    return seconds;
}

// The README's start and the built program in each iteration, taking turns in starting first; a failure ends the run.
void BM_Start(benchmark::State &state)
{
    static std::string failure; // a child that hung costs its wait once, not in every repetition
    bench::Pair pair;
    for (auto _ : state) {
        try {
            if (!failure.empty())
                throw std::runtime_error(failure);
            double readme = 0;
            pair.inTurn([&] { return readme = startSeconds(Side::Readme, true); },
                        [] { return startSeconds(Side::Program, true); });
            state.SetIterationTime(readme);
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
    QCoreApplication app(argc, argv);
    loc::keepCNumbers();
    for (const char *tool : {"Xvfb", "xev", "xprop"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::fprintf(stderr, "%s is missing (Xvfb: package xvfb; xev, xprop: package x11-utils)\n", tool);
            return 2;
        }
    }
    try {
        tree = builtTree();
        display = std::make_unique<VirtualDisplay>();
        profile = std::make_unique<QTemporaryDir>();
        QDir(profile->path()).mkdir(QStringLiteral("run"));
        QFile::setPermissions(profile->filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        std::printf("tree: %s, display %s\n", qPrintable(tree.source), qPrintable(display->name()));
        startSeconds(Side::Readme, false);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    const int status = bench::runAlternately(argc, argv, [](const bench::RatioReporter &r) {
        return r.pairedRatio("BM_Start",
                             "start to the main window, wall time of the README's command / of the built program", 1.5);
    });
    display.reset();
    return status;
}
