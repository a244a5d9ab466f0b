#pragma once
// Starting the database wizard (strukton) and waiting for its answer.
//
// Where it is looked for, in order: the suite's programs folder ("Folder pakiet"), the program's
// own folder, and ../tools/strukton beside the program's folder, which is where a build tree keeps
// it while the program runs from build/src.
#include <QString>
#include <QStringList>

#include <optional>

namespace connection {

// The wizard's file name on this system.
inline constexpr char StruktonFile[] = "strukton";

// The wizard's full path, or empty when it is in none of the folders.
QString StruktonPath();
// The folder a message names where the wizard belongs: the suite's programs folder, or the
// program's own folder where none is set.
QString StruktonFolder();

// Starts the wizard with these arguments (one each, nothing passed through a shell), sharing the
// program's registry store. A password given goes to it on its standard input, never on its
// command line (see schema::kPasswordOnInput). The wizard is the program's own child, reaped as it
// ends, so none that has ended stays behind as a defunct process; one still running when the
// program ends goes on. Returns its process id, 0 when it did not start.
qint64 StruktonStart(const QString &program, const QStringList &arguments,
                     const std::optional<QString> &password = std::nullopt);

// The menu's "&Strukton...": starts the wizard without arguments and does not wait for it; says so
// when it cannot be found.
void StruktonMenuStart();

enum class WizardOutcome {
    Upgraded,     // the wizard answered "Ok"
    Failed,       // it answered "Error", or ended without an answer
    StillRunning, // the user stopped waiting; the wizard may still be writing the file
};

// Waits, showing a window that lets the user stop waiting, until the wizard of that process id
// answers through the status value or ends. The status value must read "?" before the start.
WizardOutcome WizardWait(qint64 pid, const QString &waitText);

// Whether the process is still running (a finished one not yet reaped counts as ended).
bool ProcessRunning(qint64 pid);

} // namespace connection
