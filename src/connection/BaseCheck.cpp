/*
 * Decides whether a database file may be listed and connected, and offers to bring an outdated
 * structure up to date on the way. BaseCheck opens the file in a workspace of its own, tests that
 * dbprg and dboso can be read, then has checkStructure compare the version, run the upgrade and
 * log the user in. The steps share one password, settled by openChecked and used again for the
 * upgrade and the reopening, and one CheckedBase, which comes back blank from a failed check. The
 * database is closed before strukton starts and is opened again only once the wait has ended with
 * an answer.
 */
#include "connection/BaseCheck.h"

#include "connection/BasePar.h"
#include "connection/Login.h"
#include "connection/Wizard.h"
#include "connection/dlgBazaHaslo.h"

#include "schema/Schema.h"
#include "schema/Status.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Ui.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"
#include "shell/mdiMenu.h"

#include <QFileInfo>

#include <optional>
#include <utility>

namespace connection {

namespace {

// The place name given to the error reports of the whole check, so a failure in a helper is
// reported under BaseCheck as well.
const QString kCheck = QStringLiteral("BaseCheck");
// The structure version this program needs (strukton records it in dbprg): the schema's own, which
// runs ahead of the program's version when the structure gains what the program relies on.
constexpr int kStructureMajor = schema::kVersionMajor;
constexpr int kStructureMinor = schema::kVersionMinor;
// Title of the message boxes for a file that cannot be opened or lacks the needed structure.
const QString kOpenFailed = QStringLiteral("Błąd otwarcia bazy");
// The key of this program's row: programRow looks it up in dbprg.Indprg, so it must match the
// stored code exactly.
const char kThisProgram[] = "QV";

QWidget *owner()
{
    return shell::mdiMenu::instance();
}

// Does nothing while there is no main window, so the check can also run without one. An empty text
// clears the line again, which structUpdate does on each way out once it has written there.
void statusText(const QString &text)
{
    if (shell::mdiMenu *window = shell::mdiMenu::instance())
        window->StatusText(text);
}

// Cuts four characters, the length of ".mdb", without looking at them: "Firma.mdb" gives "Firma".
// A name shorter than four characters gives an empty text.
QString withoutExtension(const QString &fileName)
{
    return fileName.size() >= 4 ? fileName.chopped(4) : QString();
}

// Sets just the password and leaves the other options at their defaults, so the first opening and
// the one after an upgrade ask for the file in the same way.
db::OpenOptions shared(const QString &password)
{
    db::OpenOptions options;
    options.password = password;
    return options;
}

// The structure version of this program's row, when the row exists.
std::optional<std::pair<QVariant, QVariant>> programRow(db::Database &database)
{
    db::Recordset row = database.openRecordset(QStringLiteral("SELECT VerMajor, VerMinor FROM dbprg WHERE Indprg = ?"),
                                               db::RecordsetType::Snapshot, {QString::fromLatin1(kThisProgram)});
    // A missing row is an answer of its own and not an error: checkStructure decides by
    // requireStructure what it means. A failing query throws instead and ends in the handler of
    // BaseCheck.
    if (row.eof())
        return std::nullopt;
    // The numbers stay QVariant so that a Null survives as Null; turned into int here it would
    // become 0 and make StructureOutdated call the structure old.
    return std::pair{row.value(0), row.value(1)};
}

// The engine opens a write-protected file for reading only, and every save would fail later; such
// a file is refused as one that cannot be read is.
void refuseWriteProtected(const QString &path)
{
    const QFileInfo info(path);
    // A missing or unreadable file passes this test, so the refusal then comes from openDatabase
    // with its own error. The error thrown here is caught in openChecked, where it has no case of
    // its own and goes to the general error report.
    if (info.isFile() && info.isReadable() && !info.isWritable())
        throw db::DbError(db::err::FileAccessDenied,
                          db::detail::errorText(db::err::FileAccessDenied, info.absoluteFilePath()),
                          db::detail::kSourceWorkspace);
}

// Opens the file in the private workspace, asking for its password while the engine refuses the
// one tried. Every refusal is told here; nullopt then.
std::optional<db::Database> openChecked(db::Workspace &workspace, const QString &path, const QString &fileName,
                                        QString &password)
{
    // Each round tries one password. The first uses the empty one BaseCheck passes in, so a file
    // without a password opens with no question; only a newly typed password leads to another
    // round. For a protected "Firma.mdb" the first round fails, the user is asked about "Firma",
    // and the second round tries what was typed.
    for (;;) {
        try {
            refuseWriteProtected(path);
            return workspace.openDatabase(path, shared(password));
        } catch (const db::DbError &error) {
            // Closed before the error is sorted out, so a further round starts from a closed
            // workspace and a refusal leaves nothing open while its message is on screen.
            workspace.close();
            switch (error.number()) {
            case db::err::NotValidPassword:
                if (const std::optional<QString> typed = askDatabasePassword(withoutExtension(fileName))) {
                    // Written through the reference, so after a successful round the caller holds
                    // the password that really opened the file and can pass it to strukton.
                    password = *typed;
                    continue;
                }
                // The user gave no password: the check ends without a further message.
                return std::nullopt;
            case db::err::FileInUse:
                ui::message(owner(),
                            QStringLiteral("Baza: ") + fileName +
                                QStringLiteral(" została otwarta w trybie wyłączności przez innego użytkownika. W tej "
                                               "sesji baza nie zostanie dołączona do listy podręcznej. Możesz otworzyć "
                                               "bazę później wybierając z menu Baza polecenie Otwórz."),
                            ui::Icon::Exclamation);
                return std::nullopt;
            case db::err::NotJetFile: // also a file of the old desktop format, which the text names
                ui::message(owner(),
                            QStringLiteral("Baza: ") + fileName + QStringLiteral(" nie może zostać otwarta. ") +
                                error.description(),
                            ui::Icon::Exclamation, kOpenFailed);
                return std::nullopt;
            case db::err::InvalidArgument:
                ui::message(owner(),
                            QStringLiteral("Błąd otwarcia bazy danych: ") + fileName +
                                QStringLiteral(" - sprawdź czy hasło zostało wprowadzone poprawnie. W tej sesji baza "
                                               "nie zostanie dołączona do listy podręcznej. Możesz otworzyć bazę "
                                               "później wybierając z menu Baza polecenie Otwórz lub uruchamiając "
                                               "program ponownie."),
                            ui::Icon::Exclamation);
                return std::nullopt;
            default:
                shell::ErrorReport(kCheck);
                return std::nullopt;
            }
        } catch (...) {
            workspace.close();
            shell::ErrorReport(kCheck);
            return std::nullopt;
        }
    }
}

// The suite's tables this check relies on open at all; when one does not, says why and gives false.
bool systemTablesReadable(db::Database &database, const QString &path)
{
    for (const char *table : {"dbprg", "dboso"}) {
        try {
            db::Recordset rows = database.openRecordset(QStringLiteral("SELECT * FROM ") + QLatin1String(table),
                                                        db::RecordsetType::Snapshot);
            // moveLast needs a row to go to, so an empty table skips it and still counts as
            // readable.
            if (!rows.eof())
                rows.moveLast();
            rows.close();
        } catch (const std::exception &failure) {
            // The cast gives null for an exception that is not a database error; such a failure
            // takes the second branch, like a table that does not exist.
            const auto *error = dynamic_cast<const db::DbError *>(&failure);
            // A locked table says nothing about the structure, so it gets a text of its own. Every
            // other failure is told as a missing structure.
            if (error && error->number() == db::err::TableLocked) {
                const QString ending = qstrcmp(table, "dbprg") == 0
                                           ? QStringLiteral("Baza nie może zostac otwarta.")
                                           : QStringLiteral("Baza nie zostanie dołączona do listy podręcznej.");
                ui::message(owner(),
                            QStringLiteral("Baza: ") + path +
                                QStringLiteral(" lub tabela została otwarta w trybie wyłączności przez innego "
                                               "użytkownika. Program nie może zidentyfikować struktury bazy. ") +
                                ending,
                            ui::Icon::Information, kOpenFailed);
            } else {
                ui::message(owner(),
                            QStringLiteral("Baza: ") + path +
                                QStringLiteral(" nie posiada struktury danych dla programu: ") + shell::programTitle() +
                                QStringLiteral(". Baza nie może zostać otwarta. Program może otworzyć tylko bazy "
                                               "utworzone przez program Strukton."),
                            ui::Icon::Exclamation, kOpenFailed);
            }
            return false;
        }
    }
    return true;
}

// Anything but a clear Yes counts as a refusal. A Null version number shows as an empty text in
// the question, so 2 and Null read "2.".
bool askUpgrade(const QString &fileName, const QVariant &verMajor, const QVariant &verMinor)
{
    const QString text = QStringLiteral("Baza: ") + fileName + QStringLiteral(" posiada strukturę danych w wersji: ") +
                         verMajor.toString() + QLatin1Char('.') + verMinor.toString() +
                         QStringLiteral(". Wymagana jest struktura bazy w wersji: ") +
                         QString::number(kStructureMajor) + QLatin1Char('.') + QString::number(kStructureMinor) +
                         QStringLiteral(". Aktualizacja struktury może trwać od kilku sekund do kilkunastu minut. Nie "
                                        "należy jej przerywać. Chcesz aktualizować strukture bazy teraz?");
    return ui::ask(owner(), text, ui::Buttons::YesNo, ui::Icon::Exclamation, ui::Answer::Yes,
                   QStringLiteral("Błąd weryfikacji struktury bazy")) == ui::Answer::Yes;
}

WizardOutcome structUpdate(const QString &path, const QString &fileName, const QString &password);

// The checks of an opened file from this program's row on: its version (with the upgrade) and the
// login. True unless a step fails. When the user stops waiting for the wizard the file is not
// touched again, since the wizard may still be writing it.
bool checkStructure(db::Workspace &workspace, db::Database &database, const QString &path, const QString &fileName,
                    const QString &password, bool closeOthers, bool showMessages, bool requireStructure,
                    bool makeCurrent, CheckedBase &checked)
{
    // Starts as passed; a failing step clears it and no later step sets it back to true on its
    // own, since the outcome of the upgrade is assigned only while it is still true.
    bool result = true;
    std::optional<std::pair<QVariant, QVariant>> version = programRow(database);
    if (!version) {
        // showMessages silences this one text. Reading the stored list passes false, so a listed
        // file without the row is passed over quietly, while the upgrade question and the other
        // refusals still appear.
        if (showMessages)
            ui::message(owner(),
                        QStringLiteral("Baza: ") + path + QStringLiteral(" nie posiada struktury danych programu: ") +
                            shell::programTitle() +
                            QStringLiteral(". Baza nie może zostać otwarta. Jeżeli chcesz dodać bazę do podręcznej "
                                           "listy baz użyj polecenia Podręczna lista baz z menu Baza."),
                        ui::Icon::Exclamation, kOpenFailed);
        // Where the structure is not required, the file passes here without a version test or
        // login, so checked keeps an empty user and readOnly false, and BaseCheck adds only the
        // password.
        return !requireStructure;
    }

    // Without requireStructure an old version is accepted as it is, but the login below still
    // takes place.
    if (requireStructure && StructureOutdated(version->first, version->second)) {
        if (!askUpgrade(fileName, version->first, version->second)) {
            result = false;
        } else {
            // The file must be let go before strukton changes it; from here until the reopening,
            // database must not be used.
            database.close();
            const WizardOutcome outcome = structUpdate(path, fileName, password);
            if (outcome == WizardOutcome::StillRunning)
                return false;
            result = outcome == WizardOutcome::Upgraded;
            // Reopened after a failed upgrade too, because the login below needs an open database.
            // If the opening throws, BaseCheck reports it and the check fails.
            database = workspace.openDatabase(path, shared(password));
            version = programRow(database);
            // The row is read again, since strukton may report success and still leave an older
            // version than this program needs. Testing result as well avoids a second message
            // after a failure structUpdate has already told.
            if (version && StructureOutdated(version->first, version->second) && result) {
                ui::message(owner(),
                            QStringLiteral("Struktura bazy: ") + fileName +
                                QStringLiteral("  nie została zaktualizowana. Sprawdź wersję pliku: ") +
                                QString::fromLatin1(shell::ProductName) + QStringLiteral(".stb"),
                            ui::Icon::Critical);
                result = false;
            }
        }
    }

    // The login starts from the user name stored in the settings; FirstUseDatabase stores "AD"
    // there when none is set.
    QString user = shell::RegProgStringRead(QStringLiteral("Uzytkownik"), QString());
    if (!BaseLogin(database, user, closeOthers))
        result = false;
    if (result) {
        checked.user = user;
        if (makeCurrent)
            BaseSetUser(database, user);
        // Only the exact text "1" marks an archive; "0" is the default handed to the read.
        checked.readOnly =
            BaseParRead(database, QStringLiteral("BaseReadOnly"), QStringLiteral("0")) == QLatin1String("1");
    }
    return result;
}

// The wizard is handed the password the file was opened with, so it asks for none of its own.
WizardOutcome structUpdate(const QString &path, const QString &fileName, const QString &password)
{
    const QString program = StruktonPath();
    if (program.isEmpty()) {
        ui::message(owner(),
                    QStringLiteral("Nie można zlokalizować programu Strukton (") + QString::fromLatin1(StruktonFile) +
                        QStringLiteral("). Plik ten powinien znajdować się w katalogu programów pakietu Kalvor: ") +
                        StruktonFolder(),
                    ui::Icon::Information);
        // Returned before the status line or the file is touched, so nothing has to be undone.
        return WizardOutcome::Failed;
    }
    const QString waitText = QStringLiteral("Aktualizacja struktury bazy: ") + fileName +
                             QStringLiteral("... (proszę nie przerywać działania programu)");
    // Declared outside the block so that the hourglass ends with the block, before the messages
    // below wait for the user.
    WizardOutcome outcome = WizardOutcome::Failed;
    {
        ui::HourglassGuard busy;
        statusText(waitText);
        schema::writeStatus(QStringLiteral("?"));
        const qint64 pid = StruktonStart(program, {QStringLiteral("A|") + path}, password);
        if (pid == 0) {
            // This exit skips the end of the method, so it has to clear the waiting text itself. A
            // pid of 0 means that strukton did not start.
            statusText(QString());
            shell::ErrorReport(shell::programError(shell::progerr::FileAccess,
                                                   QStringLiteral("Nie można uruchomić programu: ") + program),
                               QStringLiteral("BaseStructUpdate:0"));
            return WizardOutcome::Failed;
        }
        outcome = WizardWait(pid, waitText);
    }
    if (outcome == WizardOutcome::Failed)
        ui::message(owner(),
                    QStringLiteral("Aktualizacja bazy: ") + fileName +
                        QStringLiteral(" nie powiodła się. Aby sprawdzić przyczynę błędu uruchom program Strukton, "
                                       "wybierz opcję: Aktualizuj, napraw bazę."),
                    ui::Icon::Critical);
    if (outcome == WizardOutcome::StillRunning)
        ui::message(owner(),
                    QStringLiteral("Przestano czekać na aktualizację bazy: ") + fileName +
                        QStringLiteral(". Program Strukton pracuje dalej; w tej sesji baza nie zostanie dołączona do "
                                       "listy podręcznej. Możesz otworzyć bazę później wybierając z menu Baza "
                                       "polecenie Otwórz."),
                    ui::Icon::Information);
    statusText(QString());
    return outcome;
}

} // namespace

bool StructureOutdated(const QVariant &verMajor, const QVariant &verMinor)
{
    // A Null is never lower, so a row with both numbers Null counts as up to date and brings no
    // upgrade question. A text that is no number compares as 0.
    const auto lower = [](const QVariant &number, int own) { return !number.isNull() && number.toInt() < own; };
    return lower(verMajor, kStructureMajor) || lower(verMinor, kStructureMinor);
}

bool BaseCheck(const QString &path, bool closeOthers, bool showMessages, bool requireStructure, CheckedBase &checked,
               bool makeCurrent)
{
    // Blanked first, so the early exits below cannot leave a caller with the values of a previous
    // check.
    checked = CheckedBase{};
    // "*.mdb" is the pattern BaseOpen puts into the file dialog; it contains ".mdb" and so needs a
    // test of its own.
    if (!path.contains(QLatin1String(".mdb")) || path == QLatin1String("*.mdb"))
        return false;
    const QString fileName = QFileInfo(path).fileName();

    db::Workspace workspace;
    QString password;
    std::optional<db::Database> opened = openChecked(workspace, path, fileName, password);
    if (!opened)
        return false;
    // checkStructure may close this object and assign a newly opened database to it, so from here
    // on this one, not opened, is the database to hand over.
    db::Database database = *opened;
    bool result = false;
    if (systemTablesReadable(database, path)) {
        // Turns whatever the version test, the reopening or the login throws into a report and a
        // failed check, so that the workspace is still closed below.
        try {
            result = checkStructure(workspace, database, path, fileName, password, closeOthers, showMessages,
                                    requireStructure, makeCurrent, checked);
        } catch (...) {
            shell::ErrorReport(kCheck);
            result = false;
        }
    }
    // A file checked to be connected next stays open for the connection, which then opens nothing.
    if (result && makeCurrent && database.isOpen())
        db::Workspace::handOver(database);
    else
        workspace.close();
    // The password is filled in only now, when everything has passed. The reset is needed because
    // checkStructure may throw after it has already stored the user.
    if (result)
        checked.password = password;
    else
        checked = CheckedBase{};
    return result;
}

bool BaseStructUpdate(const QString &path, const QString &fileName, const QString &password)
{
    // Failed and StillRunning both become false here, so the caller cannot tell them apart;
    // structUpdate has already told the user which it was.
    return structUpdate(path, fileName, password) == WizardOutcome::Upgraded;
}

bool BasePrgExists(db::Database &database, const QString &code)
{
    // Whatever is thrown ends as false, so a caller cannot tell an absent program from an
    // unreadable dbprg.
    try {
        db::Recordset rows = database.openRecordset(QStringLiteral("SELECT Indprg FROM dbprg WHERE Indprg = ?"),
                                                    db::RecordsetType::Snapshot, {code});
        return !rows.eof();
    } catch (...) {
        return false;
    }
}

void ReplikaMenuEnable() {}

} // namespace connection
