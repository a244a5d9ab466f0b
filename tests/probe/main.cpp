// vendro_probe close <file> <side> <month> <year>
//     closes the month of the side ("S" or "Z") in the file, once, and says "closed".
// vendro_probe rights <file> <key>
//     another workstation's first save: reads the rights row of the key as the rights check does,
//     inside a transaction it holds open, says "holding", and commits once a line comes on its input.
// vendro_probe copy <file> <target> <work-file list folder>
//     copies the file to the target as the program's copies do, listing its work file in the
//     folder, and says "done".
// vendro_probe execute <file> <statement>
//     runs the statement on the file (its password, if any, in $VENDRO_PROBE_PASSWORD) as another
//     workstation's save, and says "done".
// vendro_probe open <file>
//     a workstation starting: says "ready", opens the file (its password, if any, in
//     $VENDRO_PROBE_PASSWORD) once a line comes on its input, says "opened", and closes it once the
//     next line comes.
// vendro_probe rename <file> <entry name> <new path> [steps]
//     holds the file exclusively, says "ready", renames it as the program's "Zmień nazwę..." does
//     (the registry in $VENDRO_REGISTRY_DIR), and says "done". With "steps" it also says "written"
//     after each write of the registry, and after "ready" and each "written" waits for a line on
//     its standard input before it goes on: a test kills it at the step it chooses.
// vendro_probe prepare <file>
//     makes the file of the workstations that save documents (below): a new database with the rows
//     a company starts with, the periods of 2024, contractor 1 ("ABC"), sales register 1 and
//     purchase register 1, both numbered by the register alone; says "prepared".
// vendro_probe saves <file> <S|Z> <count> [wait|mid]
//     a user at another workstation (signed in as "U1", rights "E+W") saving <count> new documents one
//     after another through the program's own save, each numbered by its register: sales invoices
//     ("S") of sales register 1 or purchase invoices ("Z") of purchase register 1, of 15 May 2024, to
//     and from contractor 1. Says "stored <number> <milliseconds the save took>" for each stored and
//     "refused <what it was told>" for each refused, then "done". With "wait" it says "ready" once connected and saves
//     after a line comes on its input; with "mid" its first save says "mid" when it has written part of the file beside
//     its journal, and waits there for ever (a test kills it).
// Every command: with $VENDRO_PROBE_FILE_SYSTEM=local the probe takes every file system for a local
// disk (a program that would run a file on a share in its write-ahead log), with "network" for a
// network share (a program that would run every file with a rollback journal).
#include "platform/locale/NumericLocale.h"
#include "admin/DatabaseFiles.h"
#include "connection/RightsPar.h"
#include "platform/db/Journal.h"
#include "platform/db/Maintenance.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/os/WorkFiles.h"
#include "platform/registry/Registry.h"
#include "registers/MonthClosing.h"

#include "Saves.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

namespace {

void say(const char *text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

int closeMonth(const QStringList &args)
{
    db::Workspace workspace;
    db::Database database = workspace.openDatabase(args.at(2));
    registers::MonthOfYear month;
    month.month = quint8(args.at(4).toInt());
    month.year = qint16(args.at(5).toInt());
    registers::setMonthClosed(database, args.at(3), month, true);
    say("closed");
    return 0;
}

int firstRights(const QStringList &args)
{
    db::Workspace workspace;
    db::Database database = workspace.openDatabase(args.at(2));
    db::Transaction saving(database);
    connection::RightsParRead(database, args.at(3));
    say("holding");
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 3;
    saving.commit();
    say("done");
    return 0;
}

int copy(const QStringList &args)
{
    os::useWorkFileList(args.at(4));
    db::copyDatabase(args.at(2), QString(), args.at(3));
    say("done");
    return 0;
}

int execute(const QStringList &args)
{
    db::Workspace workspace;
    db::OpenOptions options;
    options.password = qEnvironmentVariable("VENDRO_PROBE_PASSWORD");
    db::Database database = workspace.openDatabase(args.at(2), options);
    database.execute(args.at(3));
    say("done");
    return 0;
}

// Says where it stands and waits for the test's word to go on.
void stepReached(const char *step)
{
    say(step);
    std::string line;
    std::getline(std::cin, line);
}

int open(const QStringList &args)
{
    db::Workspace workspace;
    db::OpenOptions options;
    options.password = qEnvironmentVariable("VENDRO_PROBE_PASSWORD");
    stepReached("ready");
    db::Database database = workspace.openDatabase(args.at(2), options);
    stepReached("opened");
    return 0;
}

int rename(const QStringList &args, bool steps)
{
    db::Workspace workspace;
    db::OpenOptions exclusive;
    exclusive.exclusive = true;
    db::Database database = workspace.openDatabase(args.at(2), exclusive);
    if (steps) {
        reg::setWriteObserver([] { stepReached("written"); });
        stepReached("ready");
    } else {
        say("ready");
    }
    admin::moveListedDatabase(database, args.at(3), args.at(4));
    say("done");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The program's saves need the widgets' application; the other commands say nothing but their words.
    const std::unique_ptr<QCoreApplication> app = argc > 1 && qstrcmp(argv[1], "saves") == 0
                                                      ? std::make_unique<QApplication>(argc, argv)
                                                      : std::make_unique<QCoreApplication>(argc, argv);
    loc::keepCNumbers();
    const QStringList args = QCoreApplication::arguments();
    const QString fileSystem = qEnvironmentVariable("VENDRO_PROBE_FILE_SYSTEM");
    if (!fileSystem.isEmpty())
        db::detail::setNetworkFileSystemAnswer([fileSystem](const QString &) { return fileSystem == u"network"; });
    try {
        if (args.size() == 6 && args.at(1) == QLatin1String("close"))
            return closeMonth(args);
        if (args.size() == 5 && args.at(1) == QLatin1String("copy"))
            return copy(args);
        if (args.size() == 4 && args.at(1) == QLatin1String("rights"))
            return firstRights(args);
        if (args.size() == 4 && args.at(1) == QLatin1String("execute"))
            return execute(args);
        if (args.size() == 3 && args.at(1) == QLatin1String("prepare"))
            return probe::prepare(args.at(2));
        if ((args.size() == 5 || args.size() == 6) && args.at(1) == QLatin1String("saves"))
            return probe::saves(args);
        if (args.size() == 3 && args.at(1) == QLatin1String("open"))
            return open(args);
        if ((args.size() == 5 || (args.size() == 6 && args.at(5) == QLatin1String("steps"))) &&
            args.at(1) == QLatin1String("rename"))
            return rename(args, args.size() == 6);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    std::fprintf(stderr,
                 "usage: vendro_probe close <file> <side> <month> <year> | rights <file> <key> | "
                 "copy <file> <target> <list folder> | execute <file> <statement> | open <file> | "
                 "rename <file> <name> <new path> [steps] | prepare <file> | saves <file> <S|Z> <count> [wait|mid]\n");
    return 1;
}
