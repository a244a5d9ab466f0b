/*
 * Finds the database wizard's executable, starts it as a separate process and waits for its
 * verdict. StruktonPath supplies the program, StruktonStart launches it and yields a process id,
 * and WizardWait polls that id through ProcessRunning together with the text from
 * schema::readStatus. Settings go to the child in its environment and a password on its standard
 * input, while the answer comes back through the status value. A start from the menu skips the
 * waiting part.
 */
#include "connection/Wizard.h"

#include "schema/Status.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"
#include "shell/Settings.h"
#include "shell/mdiMenu.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>

#include <csignal>

namespace connection {

namespace {

// Milliseconds between two looks at the process and its status, so an answer is noticed roughly a
// tenth of a second late.
constexpr int kPollMs = 100;

// Folders carry the execute permission too, so the file test keeps a directory of the wizard's
// name from being taken for the wizard.
bool isProgram(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// Any other text, such as the "?" set before the start, means that no answer has come yet.
bool answered(const QString &status)
{
    return status == QLatin1String(schema::kStatusOk) || status == QLatin1String(schema::kStatusError);
}

// Lets the message loop run for one turn of the wait.
void pause()
{
    // A plain sleep would freeze the waiting window and its button, and would keep QProcess from
    // noticing that the child has ended.
    QEventLoop loop;
    QTimer::singleShot(kPollMs, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

QString StruktonPath()
{
    QStringList folders;
    if (!shell::settings().FolderPakiet.isEmpty())
        folders << shell::nativeFolder(shell::settings().FolderPakiet);
    folders << shell::programFolder() << shell::programFolder() + QStringLiteral("/../tools/strukton");
    // The first match wins. Cleaning the path resolves the "..": a program folder /a/b gives
    // /a/tools/strukton/strukton.
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(StruktonFile));
        if (isProgram(path))
            return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    }
    return {};
}

QString StruktonFolder()
{
    const QString &suite = shell::settings().FolderPakiet;
    return suite.isEmpty() ? shell::programFolder() : suite;
}

qint64 StruktonStart(const QString &program, const QStringList &arguments, const std::optional<QString> &password)
{
    // Owned by nobody: it goes when the wizard has ended, and the program's end, which destroys
    // what it owns, does not stop a wizard still writing a file.
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VENDRO_REGISTRY_DIR"), reg::storeFolder());
    // The environment only announces that a password follows; the password itself is written to
    // the pipe further down.
    if (password)
        environment.insert(QString::fromLatin1(schema::kPasswordOnInput), QStringLiteral("1"));
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start();
    // QProcess does not emit finished for a start that failed, so the object has to be deleted
    // here.
    if (!process->waitForStarted()) {
        delete process;
        return 0;
    }
    if (password)
        process->write(password->toUtf8());
    // The channel closes once the queued bytes are out, and the child then sees the end of its
    // input, with or without a password.
    process->closeWriteChannel();
    return process->processId();
}

void StruktonMenuStart()
{
    const QString program = StruktonPath();
    if (program.isEmpty()) {
        ui::message(shell::mdiMenu::instance(),
                    QStringLiteral("Nie można zlokalizować pliku: ") + QString::fromLatin1(StruktonFile) +
                        QStringLiteral(", plik ten powinien znajdować się w katalogu programów pakietu Kalvor: ") +
                        StruktonFolder(),
                    ui::Icon::Information);
        return;
    }
    StruktonStart(program, {});
}

bool ProcessRunning(qint64 pid)
{
    // StruktonStart's 0 counts as ended. For ::kill, 0 and negative ids would address process
    // groups.
    if (pid <= 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // Without /proc, signal 0 only tests that the process exists and delivers nothing.
    if (!QFile::exists(QStringLiteral("/proc/self/stat")))
        return ::kill(pid_t(pid), 0) == 0;
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) state ...": the name may hold blanks and parentheses, the state follows the last ")".
    const QByteArray line = stat.readAll();
    // In "12 (a) b) S" the last ")" is at 8, so the state is the "S" at 10.
    const qsizetype close = line.lastIndexOf(')');
    const char state = close >= 0 && close + 2 < line.size() ? line.at(close + 2) : '?';
    return state != 'Z' && state != 'X';
}

WizardOutcome WizardWait(qint64 pid, const QString &waitText)
{
    QProgressDialog window(waitText, QStringLiteral("Przestań czekać"), 0, 0, shell::mdiMenu::instance());
    window.setObjectName(QStringLiteral("dlgStruktonCzekaj"));
    window.setWindowTitle(QStringLiteral("Strukton"));
    window.setWindowModality(Qt::ApplicationModal);
    window.setMinimumDuration(0);
    window.setAutoClose(false);
    window.setAutoReset(false);
    // The range 0 to 0 shows a busy bar without a percentage.
    window.setValue(0);

    for (;;) {
        // Liveness first: a wizard answers before it ends, so an ended one's answer is read below.
        const bool running = ProcessRunning(pid);
        const QString status = schema::readStatus();
        if (answered(status))
            return status == QLatin1String(schema::kStatusOk) ? WizardOutcome::Upgraded : WizardOutcome::Failed;
        if (!running)
            return WizardOutcome::Failed;
        // Tested last, so an answer that is already there wins over the button.
        if (window.wasCanceled())
            return WizardOutcome::StillRunning;
        pause();
    }
}

} // namespace connection
