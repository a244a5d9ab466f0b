/*
 * Mounts one temporary folder once per computer through bindfs and drives probe processes that
 * work on those mounts. SharedFolder checks the tools, starts each mount and waits until statfs
 * sees it, so a path from on() is usable as soon as the object exists. Workstation talks to its
 * probe by lines, with blocking waits in place of an event loop. Declare the SharedFolder before
 * its workstations: they are then destroyed first and let go of their files before the unmounting.
 */
#include "TwoHosts.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <sys/statfs.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>

namespace testing_support {

namespace {

// The f_type that statfs gives for a FUSE file system; it tells a live mount from the plain
// directory under it.
constexpr unsigned long kFuse = 0x65735546;
constexpr int kWaitMs = 60000;

QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

// What the machine lacks for the mounts, said as the failure of the test that needs them.
void requireMounting()
{
    // All that is missing is gathered before the throw, so one failure names everything to
    // install.
    QStringList missing;
    if (::access("/dev/fuse", R_OK | W_OK) != 0)
        missing << QStringLiteral("the FUSE device /dev/fuse (the kernel's fuse module, or access to the device)");
    if (tool(QStringLiteral("bindfs")).isEmpty())
        missing << QStringLiteral("the program bindfs (Debian package bindfs)");
    if (tool(QStringLiteral("fusermount")).isEmpty() && tool(QStringLiteral("fusermount3")).isEmpty())
        missing << QStringLiteral("the program fusermount (Debian package fuse)");
    if (!missing.isEmpty())
        throw std::runtime_error(("the two-computer test bed cannot be mounted here: missing " +
                                  missing.join(QStringLiteral(", ")) + "; scripts/install-deps.sh installs them")
                                     .toStdString());
}

bool mounted(const QString &path)
{
    struct statfs fs = {};
    return ::statfs(QFile::encodeName(path).constData(), &fs) == 0 && static_cast<unsigned long>(fs.f_type) == kFuse;
}

// Runs a tool to its end; its error output when it failed, none when it went well.
std::optional<QString> run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // waitForFinished is also false for a program that could not start. The output may then be
    // empty, so callers must test whether there is a value, not whether it has text.
    if (!process.waitForFinished(kWaitMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAll()).trimmed();
    return std::nullopt;
}

void unmount(const QString &path)
{
    const QString fusermount = tool(QStringLiteral("fusermount")).isEmpty() ? tool(QStringLiteral("fusermount3"))
                                                                            : tool(QStringLiteral("fusermount"));
    // A workstation just ended may still be closing its files on the mount.
    const QDeadlineTimer deadline(kWaitMs);
    // run() gives a value on failure, so the loop repeats only while the unmount is refused, and
    // stops at the first success or at the deadline.
    while (mounted(path) && run(fusermount, {QStringLiteral("-u"), path}) && !deadline.hasExpired())
        QThread::msleep(20);
    // Still busy after the deadline: -z detaches the mount now and lets the kernel finish once its
    // last file is closed.
    if (mounted(path))
        run(fusermount, {QStringLiteral("-u"), QStringLiteral("-z"), path});
}

} // namespace

SharedFolder::SharedFolder(int computers, Caching caching)
{
    requireMounting();
    // With these at zero the kernel asks the mount again for attributes, names and names not
    // found, so one computer sees at once what another created, changed or removed.
    QStringList options = {QStringLiteral("attr_timeout=0"), QStringLiteral("entry_timeout=0"),
                           QStringLiteral("negative_timeout=0")};
    if (caching == Caching::None)
        options << QStringLiteral("direct_io");
    try {
        for (int computer = 0; computer < computers; ++computer) {
            const QString mount = m_mountsRoot.filePath(QStringLiteral("komputer%1").arg(computer + 1));
            QDir().mkpath(mount);
            // Lock forwarding waits for a lock in the mount's own threads: several of them.
            if (const auto failed =
                    run(tool(QStringLiteral("bindfs")),
                        {QStringLiteral("--no-allow-other"), QStringLiteral("--enable-lock-forwarding"),
                         QStringLiteral("--multithreaded"), QStringLiteral("-o"), options.join(u','), folder(), mount}))
                throw std::runtime_error(("bindfs could not mount the shared folder: " + *failed).toStdString());
            // Listed before the wait below, so a mount that does not come up in time is unmounted
            // by the catch as well.
            m_mounts.push_back(mount);
            const QDeadlineTimer deadline(kWaitMs);
            while (!mounted(mount))
                if (deadline.hasExpired())
                    throw std::runtime_error("the shared folder's mount did not come up: " + mount.toStdString());
                else
                    QThread::msleep(10);
        }
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the mounts made so
        // far are undone here.
        for (const QString &mount : m_mounts)
            unmount(mount);
        throw;
    }
}

SharedFolder::~SharedFolder()
{
    // This body runs before the members are destroyed, so the mounts are gone when the temporary
    // folders are removed.
    for (const QString &mount : m_mounts)
        unmount(mount);
}

QString SharedFolder::on(int computer, const QString &name) const
{
    // at() throws for a number without a mount: with two computers, 0 and 1 are valid and 2 is
    // not.
    return QDir(m_mounts.at(std::size_t(computer))).filePath(name);
}

Workstation::Workstation(const QString &probe, const QStringList &arguments) : m_process(std::make_unique<QProcess>())
{
    m_process->start(probe, arguments);
}

Workstation::~Workstation()
{
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(kWaitMs);
    }
}

QString Workstation::nextLine()
{
    // The bound is only for a probe that hangs: one that says a line, or ends, wakes this at once.
    while (!m_process->canReadLine() && m_process->waitForReadyRead(120000)) {
    }
    if (m_process->canReadLine())
        return QString::fromUtf8(m_process->readLine()).trimmed();
    return QString::fromUtf8(m_process->readAllStandardOutput()).trimmed(); // a last line without its end
}

QStringList Workstation::restOfLines()
{
    QStringList lines;
    for (QString line = nextLine(); !line.isEmpty(); line = nextLine())
        lines << line;
    return lines;
}

bool Workstation::endedWell()
{
    m_process->waitForFinished(120000);
    return m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
}

bool Workstation::finished()
{
    // The state changes only when QProcess handles the end of its process; the wait of 0 ms lets
    // it do so without an event loop.
    return m_process->state() == QProcess::NotRunning || m_process->waitForFinished(0);
}

void Workstation::say(const QByteArray &line)
{
    m_process->write(line + '\n');
    // write() only fills a buffer; without an event loop this wait is what sends the line.
    m_process->waitForBytesWritten(kWaitMs);
}

void Workstation::kill()
{
    m_process->kill();
    m_process->waitForFinished(kWaitMs);
}

QString Workstation::errors()
{
    return QString::fromUtf8(m_process->readAllStandardError()).trimmed();
}

} // namespace testing_support
