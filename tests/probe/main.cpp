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
// vendro_probe correct <file> <register> <number> <net>
//     another workstation's correction of a stored sales invoice of one line, saved by the program's
//     own save: its line gets the net amount (and 23 % VAT), and it says "corrected".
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
#include "admin/DatabaseFiles.h"
#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "connection/Login.h"
#include "connection/RightsPar.h"
#include "platform/db/Journal.h"
#include "platform/db/Maintenance.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/locale/NumericLocale.h"
#include "platform/numbers/Currency.h"
#include "platform/os/WorkFiles.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Script.h"
#include "registers/MonthClosing.h"
#include "sales/SalesLayout.h"
#include "sales/SaveDocument.h"
#include "shell/PrgStan.h"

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

// The register as the main window makes it current.
void useSalesRegister(db::Database &database, qint32 indrsp)
{
    db::Recordset row = database.openRecordset(QStringLiteral("SELECT * FROM swrsp WHERE Indrsp = ?"),
                                               db::RecordsetType::Snapshot, {indrsp});
    shell::SalesRegister &reg = shell::PrgStan().SpRejestr;
    reg.Indrsp = indrsp;
    reg.nazwa = row.value("Nazwa").toString();
    reg.Indwal = row.value("Indwal").toString();
    reg.Dokumenty = row.value("Dokumenty").toString();
    reg.PodstawaVAT = row.value("PodstawaVAT").toString();
    reg.SposobVAT = row.value("SposobVAT").toString();
    reg.NumAuto = row.value("NumAuto").toBool();
    reg.NumEdycja = row.value("NumEdycja").toBool();
}

QString amountText(num::Currency amount)
{
    return amount.toString(2);
}

// The stored invoice as the editor hands it to the save, its one line of `net` at 23 %.
sales::SalesDocument correction(db::Database &database, qint32 indrsp, const QString &number, num::Currency net)
{
    db::Recordset stored = database.openRecordset(QStringLiteral("SELECT * FROM fadok WHERE Indrsp = ? AND Numer = ?"),
                                                  db::RecordsetType::Snapshot, {indrsp, number});
    const num::Currency vat = num::Currency::mulDiv(net, num::Currency::fromUnits(23), num::Currency::fromUnits(100),
                                                    num::Rounding::HalfAwayFromZero, 2);
    const num::Currency gross = net + vat;
    sales::SalesDocument d;
    d.caption = QStringLiteral("Dokument sprzedaży [Popraw]");
    d.tag = QStringLiteral("Popraw");
    d.popNumer = number;
    d.number = number;
    d.kind = stored.value("Inddok");
    d.issueDate = stored.value("Datawyst").toDate();
    d.deliveryDate = stored.value("Datasprz").toDate();
    d.konIndkon = stored.value("Indkon").toInt();
    d.konNazkon = stored.value("Nazkon").toString();
    d.konAdrkon = stored.value("Adrkon").toString();
    d.konIdekon = stored.value("Idekon").toString();
    d.paymentForm = stored.value("Indfpl");
    d.daysText = QStringLiteral("14");
    d.terData = d.issued().addDays(14);
    d.termText = d.terData.toString(QStringLiteral("dd.MM.yyyy"));
    d.currency = d.currencyText = QStringLiteral("PLN");
    d.totals = {amountText(net), amountText(vat), amountText(gross), {}, {}, {}};
    using namespace sales;
    d.lines.rows = {{{kol::Lp, QStringLiteral("1")},
                     {kol::Indpro, QString()},
                     {kol::Symbol, QStringLiteral("TOW")},
                     {kol::Nazwa, QStringLiteral("Towar poprawiony")},
                     {kol::Ilosc, QStringLiteral("1")},
                     {kol::Jm, QStringLiteral("szt.")},
                     {kol::CenaNetto, amountText(net)},
                     {kol::CenaBrutto, amountText(gross)},
                     {kol::CenaEuro, QString()},
                     {kol::StVat, QStringLiteral("23")},
                     {kol::WartNetto, amountText(net)},
                     {kol::KwotaVat, amountText(vat)},
                     {kol::WartBrutto, amountText(gross)},
                     {kol::Klasyfikacja, QString()},
                     {kol::NrStat, QString()},
                     {kol::Wyroznik, QString()},
                     {kol::NettoWal, QString()},
                     {kol::VatWal, QString()},
                     {kol::BruttoWal, QString()}}};
    d.linesBefore.rows = {{{kol::Lp, QString()}}};
    return d;
}

int correct(const QStringList &args)
{
    // Nothing is asked of another workstation's user: whatever the save would ask is told here.
    ui::Script nobodyAsks([](const QString &problem) { std::fprintf(stderr, "asked: %s\n", qPrintable(problem)); });
    connection::InstallDatabaseLink();
    if (!connection::BaseConnect(args.at(2), qEnvironmentVariable("VENDRO_PROBE_PASSWORD"), false, false))
        return 3;
    // The other workstation's user, who may change the registers' data.
    connection::currentUser().UserId = QStringLiteral("AD");
    connection::currentUser().UserPoziom = QStringLiteral("E+W");
    db::Database database = connection::BaseCurrent();
    const qint32 indrsp = args.at(3).toInt();
    useSalesRegister(database, indrsp);
    const sales::SaveResult saved = sales::ZapiszDokument(
        database, correction(database, indrsp, args.at(4), num::Currency::parse(args.at(5)).value_or(num::Currency())));
    if (!saved.stored()) {
        std::fprintf(stderr, "not stored: %s\n", qPrintable(nobodyAsks.texts().join(QStringLiteral(" / "))));
        return 4;
    }
    say("corrected");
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
    // The program's saves and a correction saved as the editor saves it need the widgets' application (its
    // hourglass on a screen of its own); the other commands say nothing but their words.
    const bool windows = argc > 1 && (qstrcmp(argv[1], "saves") == 0 || qstrcmp(argv[1], "correct") == 0);
    if (windows)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        windows ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    loc::keepCNumbers();
    const QStringList args = QCoreApplication::arguments();
    const QString fileSystem = qEnvironmentVariable("VENDRO_PROBE_FILE_SYSTEM");
    if (!fileSystem.isEmpty())
        db::detail::setNetworkFileSystemAnswer([fileSystem](const QString &) { return fileSystem == u"network"; });
    try {
        if (args.size() == 6 && args.at(1) == QLatin1String("correct"))
            return correct(args);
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
    std::fprintf(stderr, "usage: vendro_probe close <file> <side> <month> <year> | rights <file> <key> | "
                         "copy <file> <target> <list folder> | execute <file> <statement> | open <file> | "
                         "correct <file> <register> <number> <net> | rename <file> <name> <new path> [steps] | "
                         "prepare <file> | saves <file> <S|Z> <count> [wait|mid]\n");
    return 1;
}
