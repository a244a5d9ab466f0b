// A user at another workstation saving documents one after another through the program's own saves.
#include "Saves.h"

#include "support/Documents.h"

#include "connection/Connection.h"
#include "connection/DatabaseLinkImpl.h"
#include "connection/Login.h"
#include "connection/Rights.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Script.h"
#include "purchases/DocumentSave.h"
#include "sales/SaveDocument.h"
#include "schema/CreateAndUpgrade.h"
#include "shell/ErrorReport.h"
#include "shell/PrgStan.h"
#include "shell/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace probe {

namespace {

// Must fall in a month that prepare enters in dboko, which covers 2024.
const QDate kIssued(2024, 5, 15);

void say(const QString &text)
{
    std::printf("%s\n", text.toUtf8().constData());
    // Output to a pipe is buffered, so without the flush a reader could wait for "ready" or "mid"
    // while this process waits for its input.
    std::fflush(stdout);
}

void waitForLine()
{
    std::string line;
    // What the line says does not matter. At end of input this returns at once.
    std::getline(std::cin, line);
}

void useRegisters()
{
    testing_support::useSalesRegister(1, QStringLiteral("Sprzedaż"), false);
    testing_support::usePurchaseRegister(false);
    shell::PrgStan().OkresMiesiac = 0;
    shell::PrgStan().OkresRok = 0;
}

// A new invoice to contractor 1, numbered by the register.
sales::SalesDocument invoice(qint32 form, int lines)
{
    // The due date is passed as text: 14 days after 15 May 2024 gives "29.05.2024".
    return testing_support::newInvoice(QStringLiteral("(auto)"), kIssued,
                                       kIssued.addDays(14).toString(QStringLiteral("dd.MM.yyyy")), lines, form);
}

// A purchase invoice from contractor 1; its supplier's number is the workstation's own.
purchases::PurchaseDocument purchase(qint32 form, const QString &supplierNumber)
{
    purchases::PurchaseDocument d;
    d.Data = kIssued;
    d.Dotyczy = QStringLiteral("Towary");
    d.Inddok = QStringLiteral("FVAT");
    d.Numdok = supplierNumber;
    d.Datawyst = kIssued;
    // The totals must agree with the single rate row below: 100 net and 23 VAT make 123 gross, in
    // both places.
    d.WartNetto = num::Currency::fromDouble(100);
    d.WartVAT = num::Currency::fromDouble(23);
    d.WartBrutto = num::Currency::fromDouble(123);
    d.Indfpl = form;
    d.days = QStringLiteral("14");
    // Kept in step with days: 15 May plus 14 is 29 May.
    d.TerPlat = kIssued.addDays(14);
    d.Indwal = QStringLiteral("PLN");
    // Matches the contractor ABC that prepare inserts.
    d.supplier = {1, QStringLiteral("ABC"), QStringLiteral("Abc"), QStringLiteral("Kraków"), QString()};
    d.rates = {{QStringLiteral("23"),
                num::Currency::fromDouble(100),
                num::Currency::fromDouble(23),
                num::Currency::fromDouble(123),
                {}}};
    return d;
}

// What the save told the user, or reported, in one line.
QString told(const ui::Script &answers, const shell::ErrorRecorder &errors, qsizetype askedBefore,
             std::size_t reportedBefore)
{
    // The two counts were taken before the save, so only what came since is told: with two texts
    // before and three now, just the third. Zeros give everything.
    QStringList parts = answers.texts().mid(askedBefore);
    for (std::size_t i = reportedBefore; i < errors.reports().size(); ++i) {
        const shell::ReportedError &report = errors.reports()[i];
        // The description and procedure name go in with one arg call, so a "%3" inside the
        // description is not taken for a place to fill.
        parts << QStringLiteral("%1 %2 (%3)")
                     .arg(report.error.number)
                     .arg(report.error.description, report.procedureName);
    }
    // Messages may hold line breaks; these become single spaces, which keeps the answer on one
    // line for the reader.
    return parts.join(QStringLiteral(" | ")).simplified();
}

// Says "mid" and waits for ever once the save has written part of the file beside its journal:
// the engine's cache holds so few pages that it writes them into the file before the commit.
void stopMidSave(sqlite3 *handle)
{
    sqlite3_exec(handle, "PRAGMA cache_size = 4", nullptr, nullptr, nullptr);
    // SQLite calls the hook for row changes made on this connection, from within the running
    // statement, so a hook that does not return leaves the transaction open.
    sqlite3_update_hook(
        handle,
        [](void *, int, const char *, const char *table, sqlite3_int64) {
            // Static because the callback captures nothing and must convert to a C function
            // pointer. The count runs on over all saves of the process.
            static int lines = 0;
            // Forty changed rows of fapoz are needed to get here, which is why saves gives a "mid"
            // invoice 50 lines instead of 5.
            if (qstrcmp(table, "fapoz") == 0 && ++lines == 40) {
                say(QStringLiteral("mid"));
                // Further input does not release it: the save neither commits nor rolls back, and
                // the process has to be ended from outside.
                for (;;)
                    waitForLine();
            }
        },
        nullptr);
}

} // namespace

// Creates the database and fills in what the saves rely on: periods, a contractor and one register
// each for sales and purchases. The password comes from the same environment variable that saves
// reads, so both runs need the same value.
int prepare(const QString &file)
{
    schema::createDatabase(file, qEnvironmentVariable("VENDRO_PROBE_PASSWORD"));
    db::Workspace workspace;
    db::OpenOptions options;
    options.password = qEnvironmentVariable("VENDRO_PROBE_PASSWORD");
    db::Database database = workspace.openDatabase(file, options);
    db::Transaction filling(database);
    // Twelve periods, named "1.2024" to "12.2024"; the documents dated by kIssued belong to the
    // fifth.
    for (int month = 1; month <= 12; ++month)
        database.execute(QStringLiteral("INSERT INTO dboko (Miesiac, Rok, Nazwa) VALUES (?, 2024, ?)"),
                         {month, QStringLiteral("%1.2024").arg(month)});
    // Goes in before the contractor, which refers to group 1.
    database.execute(QStringLiteral("INSERT INTO swgko (Nazwa) VALUES ('Odbiorcy')"));
    database.execute(
        QStringLiteral("INSERT INTO swkon (Indgko, Symbol, Nazwa, Aktywny) VALUES (1, 'ABC', 'Abc', True)"));
    database.execute(QStringLiteral("INSERT INTO swrsp (Nazwa, Dokumenty, Indwal, PodstawaVAT, SposobVAT, NumAuto, "
                                    "NumEdycja, NumMiesieczna, NumSzablon) VALUES ('Sprzedaż', 'FVAT;KFVAT;', 'PLN', "
                                    "'NETTO', 'POZYCJA', True, False, False, 'Numer/Miesiąc/Rok[4]')"));
    database.execute(QStringLiteral("INSERT INTO swrza (Nazwa, Rodzaj, Dokumenty, Indwal, StawkiVAT, Termin, NumAuto, "
                                    "NumEdycja, NumSzablon) VALUES ('Zakupy', 'V', 'FVAT;', 'PLN', True, True, True, "
                                    "False, 'Numer/Miesiąc/Rok[4]')"));
    filling.commit();
    // Said only after the commit, so whoever reads it can open a filled database.
    say(QStringLiteral("prepared"));
    return 0;
}

// Takes the file at index 2, "S" for sales or anything else for purchases, the number of saves,
// and optionally "wait" or "mid". Returns 2 if the connection is refused, otherwise 0, even when
// single saves were refused: those show only in the output.
int saves(const QStringList &args)
{
    const QString file = args.at(2);
    const bool sales = args.at(3) == QLatin1String("S");
    const int count = args.at(4).toInt();
    const QString how = args.value(5);
    // Gives each process its own registry, program and user folders, so workstations running side
    // by side share only the database. Declared first so that the folder is removed after the
    // objects below are gone.
    QTemporaryDir profile;
    reg::setStoreFolder(profile.filePath(QStringLiteral("registry")));
    QDir(profile.path()).mkpath(QStringLiteral("program"));
    shell::setProgramFolder(profile.filePath(QStringLiteral("program")));
    shell::setUserDataFolder(profile.filePath(QStringLiteral("user")));
    shell::ErrorRecorder errors;
    // Problems go to stderr, which leaves stdout to the lines that the reader follows.
    ui::Script answers([](const QString &problem) { std::fprintf(stderr, "asked: %s\n", qPrintable(problem)); });
    // The user goes on with a document dated before the register's last one, and says No to anything else.
    answers.always(QStringLiteral("Data dokumentu jest wcześniejsza"), ui::Answer::Yes);
    answers.always(QString(), ui::Answer::No);
    connection::InstallDatabaseLink();
    connection::currentUser().UserId = QStringLiteral("U1");
    connection::currentUser().UserPoziom = QStringLiteral("E+W");
    if (!connection::BaseConnect(file, qEnvironmentVariable("VENDRO_PROBE_PASSWORD"), false, false)) {
        say(QStringLiteral("refused ") + told(answers, errors, 0, 0));
        return 2;
    }
    useRegisters();
    db::Database &database = connection::BaseCurrent();
    const qint32 form = testing_support::transferForm(database);
    // Connecting and looking up the payment form are finished before "ready", so a line of input
    // leads straight to the saves and several waiting processes can be started together.
    if (how == QLatin1String("wait")) {
        say(QStringLiteral("ready"));
        waitForLine();
    } else if (how == QLatin1String("mid")) {
        stopMidSave(database.handle());
    }
    // The process id keeps supplier numbers apart between workstations and the loop index within
    // one: process 4711 uses "FZ 4711/0", then "FZ 4711/1".
    const QString workstation = QString::number(QCoreApplication::applicationPid());
    for (int i = 0; i < count; ++i) {
        // Taken before the save, so a refusal tells only what this save caused.
        const qsizetype asked = answers.texts().size();
        const std::size_t reported = errors.reports().size();
        QString number;
        bool stored = false;
        QElapsedTimer took;
        took.start();
        if (sales) {
            const sales::SaveResult result = sales::ZapiszDokument(database, invoice(form, how == "mid" ? 50 : 5));
            stored = result.stored();
            number = result.number;
        } else {
            purchases::EditorState editor;
            editor.userId = connection::currentUser().UserId;
            editor.newCaption = false;
            purchases::FieldChecks checked;
            // A user with read-only rights to the register gets passed as false, and saveDocument
            // receives that with the period 5 and 2024.
            checked.passed = !connection::UprReadOnly(QStringLiteral("swrza"), 1);
            checked.year = qint16(kIssued.year());
            checked.month = quint8(kIssued.month());
            const purchases::SaveResult result = purchases::saveDocument(
                nullptr, database, shell::PrgStan().ZakRejestr,
                purchase(form, QStringLiteral("FZ %1/%2").arg(workstation).arg(i)), editor, checked);
            stored = result.stored;
            number = result.number;
        }
        // The time in milliseconds includes building the document. A refused save does not end the
        // loop; the next one is still tried.
        say(stored ? QStringLiteral("stored %1 %2").arg(number).arg(took.elapsed())
                   : QStringLiteral("refused ") + told(answers, errors, asked, reported));
    }
    // Comes before the disconnect, so this line does not yet mean that the file has been let go.
    say(QStringLiteral("done"));
    connection::BaseDisconnect();
    return 0;
}

} // namespace probe
