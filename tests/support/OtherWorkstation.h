#pragma once
// Header only, for test programs that define VENDRO_PROBE: another workstation writing to the
// shared file, run by the probe program in a process of its own. Its engine waits for a file busy
// with another's write for no longer than its busy time, then fails: a write that succeeds while
// this process shows a box proves that this process held no write lock meanwhile.
#include "platform/ui/Script.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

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

// A save whose boxes the user answers while another workstation writes.
struct SaveWithBoxes {
    const char *name;
    std::function<bool()> save; // makes what it needs, then saves; true: stored
    std::vector<ui::Answer> answers;
    // The other workstation's write while the first box is up; a month of purchases closed if none.
    std::function<QString()> meanwhile;
    QStringList told; // the beginnings of the boxes' texts, in order
    bool stored;
    const char *rows; // counted afterwards, %1 the register
    int expected;
};

// Runs the save with its answers scripted, the other workstation writing while each box is up
// (after the first, a month of purchases closed), and checks what it told and stored, and that
// every write of the other workstation went through.
inline void saveWhileAnotherWrites(const SaveWithBoxes &c, const QString &file)
{
    QStringList said;
    ui::Script answers;
    for (ui::Answer answer : c.answers)
        answers.answer(answer);
    answers.whenAsked([&](const ui::Request &) {
        said << (said.isEmpty() && c.meanwhile ? c.meanwhile() : otherWorkstationClosesAMonth(file));
    });
    EXPECT_EQ(c.save(), c.stored);
    QStringList shown = answers.texts(); // each cut to the beginning expected of it
    for (qsizetype i = 0; i < std::min(shown.size(), c.told.size()); ++i)
        if (shown.at(i).startsWith(c.told.at(i)))
            shown[i] = c.told.at(i);
    EXPECT_EQ(shown, c.told);
    for (const QString &written : said)
        EXPECT_TRUE(written == "closed" || written == "done") << written.toStdString();
}

} // namespace testing_support
