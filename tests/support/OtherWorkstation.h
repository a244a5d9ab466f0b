#pragma once
// Header only, for test programs that define VENDRO_PROBE: another workstation writing to the
// shared file, run by the probe program in a process of its own. Its engine waits for a file busy
// with another's write for no longer than its busy time, then fails: a write that succeeds while
// this process shows a box proves that this process held no write lock meanwhile.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing_support {

// What the probe said ("closed", "done"), or its exit status and the error it told.
inline QString otherWorkstationWrites(const QStringList &arguments)
{
    QProcess other;
    other.start(QStringLiteral(VENDRO_PROBE), arguments);
    // The probe ends by itself within its busy time; the bound is only for a probe that hangs.
    if (!other.waitForFinished(120000))
        return QStringLiteral("no end");
    const QString said = QString::fromUtf8(other.readAllStandardOutput() + other.readAllStandardError()).trimmed();
    return other.exitStatus() == QProcess::NormalExit && other.exitCode() == 0
               ? said
               : QStringLiteral("exit %1: %2").arg(other.exitCode()).arg(said);
}

// A month of purchases closed: a write of the other workstation's own.
inline QString otherWorkstationClosesAMonth(const QString &file, const QString &side = QStringLiteral("Z"),
                                            int month = 1, int year = 2024)
{
    return otherWorkstationWrites({QStringLiteral("close"), file, side, QString::number(month), QString::number(year)});
}

// The statement run by the other workstation (the program's SQL, its values written in).
inline QString otherWorkstationExecutes(const QString &file, const QString &statement)
{
    return otherWorkstationWrites({QStringLiteral("execute"), file, statement});
}

} // namespace testing_support
