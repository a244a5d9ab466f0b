// The check a database file passes before it is listed: opening (with its password), the suite's
// tables, this program's row and structure version, the upgrade by strukton, and the login.
#include "BaseFixture.h"

#include "connection/BaseCheck.h"
#include "connection/BasePar.h"
#include "connection/Wizard.h"

#include "schema/Status.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <csignal>

#include <unistd.h>

using namespace connection;

namespace {

// Expected in two situations below: when the wizard answers with an error and when it ends without
// answering at all.
const QString kUpgradeFailed = "Aktualizacja bazy: Firma.mdb nie powiodła się. Aby sprawdzić przyczynę błędu "
                               "uruchom program Strukton, wybierz opcję: Aktualizuj, napraw bazę.";

// The required version is written out as 2.29 and not taken from the program. When the structure
// moves on, this text and the versions expected in the tests have to move with it.
QString upgradeQuestion(const QString &fileName, const QString &version)
{
    return "Baza: " + fileName + " posiada strukturę danych w wersji: " + version +
           ". Wymagana jest struktura bazy w wersji: 2.29. Aktualizacja struktury może trwać od kilku sekund do "
           "kilkunastu minut. Nie należy jej przerywać. Chcesz aktualizować strukture bazy teraz?";
}

} // namespace

// Checks run through check(), with the user's answers queued in script beforehand and the outcome
// read from checked, script and errors afterwards. A test that needs an upgrade also calls
// installWizard(), since the program looks for the wizard in the folder named by the settings.
class BaseCheckTest : public BaseFixture {
protected:
    bool check(const QString &path, bool showMessages = true, bool requireStructure = true)
    {
        return BaseCheck(path, true, showMessages, requireStructure, checked);
    }
    // The suite's programs folder with a wizard in it: strukton itself, or a script in its place.
    void installWizard(const QByteArray &script = {})
    {
        const QString folder = dir.filePath("pakiet");
        QDir().mkpath(folder);
        const QString path = folder + "/strukton";
        // With no script given, the real wizard is linked into the folder. QFile::link() does not
        // replace an existing file, so a test that installs twice has to remove the first one.
        if (script.isEmpty()) {
            ASSERT_TRUE(QFile::link(STRUKTON_EXE, path));
        } else {
            writeFile(path, "#!/bin/sh\n" + script + "\n");
            // A newly written file is not executable. The owner's right to run it is added to the
            // rights it already has.
            QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        }
        shell::settings().FolderPakiet = folder;
    }

    // Filled by the most recent check and kept between calls, so a test can see what a later,
    // failing check leaves in it.
    CheckedBase checked;
};

TEST_F(BaseCheckTest, AFreshDatabasePassesWithTheRememberedUserAndItsArchiveMark)
{
    const QString path = database("Firma.mdb");
    ASSERT_TRUE(check(path));
    EXPECT_EQ(checked.user, "AD");
    EXPECT_EQ(checked.password, "");
    EXPECT_FALSE(checked.readOnly);
    EXPECT_EQ(currentUser().UserId, "AD");
    EXPECT_EQ(queryValue(path, "SELECT wartosc FROM dbpar WHERE Indpar = 'BaseReadOnly'").toString(), "0");

    // The archive mark does not stop the check: the database still passes and is merely reported
    // as read-only.
    execute(path, "UPDATE dbpar SET wartosc = '1' WHERE Indpar = 'BaseReadOnly'");
    ASSERT_TRUE(check(path));
    EXPECT_TRUE(checked.readOnly);
    EXPECT_TRUE(script.asked().empty());
    EXPECT_TRUE(errors.reports().empty());
    // The file is closed again: it opens exclusively.
    db::Workspace workspace;
    // An exclusive opening is refused while anyone else has the file open, so this would throw if
    // a check had kept its connection.
    EXPECT_NO_THROW(workspace.openDatabase(path, {.password = {}, .readOnly = false, .exclusive = true}));
}

TEST_F(BaseCheckTest, APasswordIsAskedForUntilRightOrCancelled)
{
    const QString path = database("Tajna baza.mdb", "dobre");
    // Answers are used up in order: the wrong password first, which brings the question back, then
    // the right one.
    script.text("złe").text("dobre");
    ASSERT_TRUE(check(path));
    EXPECT_EQ(checked.password, "dobre");
    ASSERT_EQ(script.asked().size(), 2u);
    EXPECT_EQ(script.asked()[0].text, "Tajna baza");
    EXPECT_EQ(script.asked()[1].text, "Tajna baza");

    // One more question is asked and cancelled, which makes three in all. Cancelling fails the
    // check without an error report, and the password from the earlier success must not stay in
    // checked.
    script.cancel();
    EXPECT_FALSE(check(path));
    EXPECT_EQ(checked.password, "");
    EXPECT_EQ(script.asked().size(), 3u);
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(BaseCheckTest, ADatabaseWithoutThisProgramsRow)
{
    const QString path = database("Obca.mdb");
    execute(path, "DELETE FROM dbprg WHERE Indprg = 'QV'");
    const QString message = "Baza: " + path +
                            " nie posiada struktury danych programu: Vendro. Baza nie może zostać "
                            "otwarta. Jeżeli chcesz dodać bazę do podręcznej listy baz użyj polecenia Podręczna lista "
                            "baz z menu Baza.";
    struct Case {
        bool showMessages;
        bool requireStructure;
        bool passes;
    };
    // The missing row fails the check when the structure is required, with or without a message.
    // When it is not required, the check passes in silence.
    for (const Case &c : {Case{false, true, false}, Case{true, true, false}, Case{false, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.showMessages << c.requireStructure);
        // A script for each round, so that texts() holds what was asked in that round alone.
        ui::Script local;
        EXPECT_EQ(check(path, c.showMessages, c.requireStructure), c.passes);
        EXPECT_EQ(local.texts(), c.showMessages ? QStringList{message} : QStringList{});
        if (c.showMessages) {
            EXPECT_EQ(local.asked()[0].title, "Błąd otwarcia bazy");
        }
        EXPECT_EQ(checked.user, "") << "no login without the program's row";
    }
}

// The version is outdated when the major number is below 2 or the minor below 29, each judged by
// itself. So 3.28 is outdated although 3 is above 2, and 1.30 although 30 is above 29. With both
// numbers null nothing counts as outdated, but a null major does not excuse a minor of 5.
TEST(StructureVersion, EachNumberIsComparedOnItsOwn)
{
    struct Case {
        QVariant major, minor;
        bool outdated;
    };
    const Case cases[] = {
        {2, 29, false},
        {3, 29, false},
        {3, 28, true},
        {2, 30, false},
        {QVariant(), QVariant(), false},
        {2, 21, true},
        {1, 30, true},
        {3, 0, true},
        {QVariant(), 5, true},
        // Files made before the delete rules (2.22), before the indexes that came after them, with
        // the long validation triggers (2.25), with the supplier's number index without the
        // register (2.26), without the lines registers' indexes (2.27), and without those of one
        // month (2.28).
        {2, 22, true},
        {2, 23, true},
        {2, 24, true},
        {2, 25, true},
        {2, 26, true},
        {2, 27, true},
        {2, 28, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StructureOutdated(c.major, c.minor), c.outdated)
            << c.major.toString().toStdString() << "." << c.minor.toString().toStdString();
}

TEST_F(BaseCheckTest, DecliningTheUpgradeFailsTheCheck)
{
    const QString path = database("Firma.mdb");
    setVersion(path, 2, 21);
    script.answer(ui::Answer::No);
    EXPECT_FALSE(check(path));
    ASSERT_EQ(script.asked().size(), 1u);
    const ui::Request &asked = script.asked()[0];
    EXPECT_EQ(asked.text, upgradeQuestion("Firma.mdb", "2.21"));
    EXPECT_EQ(asked.title, "Błąd weryfikacji struktury bazy");
    EXPECT_EQ(asked.defaultButton, ui::Answer::Yes);
    EXPECT_EQ(asked.icon, ui::Icon::Exclamation);
    // Declining must leave the file as it was.
    EXPECT_EQ(version(path), "2.21");
}

TEST_F(BaseCheckTest, StruktonUpgradesAFileWhosePathHasBlanksAndQuotes)
{
    installWizard();
    // The odd folder name holds blanks, a single and a double quote. A path put together into a
    // command line without care would break on at least one of them.
    QDir().mkpath(dir.filePath("bazy/a b 'c\" d"));
    const QString path = database("a b 'c\" d/Firma.mdb");
    setVersion(path, 2, 21);
    schema::writeStatus("Ok"); // left over from an earlier upgrade: not taken as the answer
    script.answer(ui::Answer::Yes);
    ASSERT_TRUE(check(path));
    // This is the proof that the upgrade ran, since the status read "Ok" before it began.
    EXPECT_EQ(version(path), "2.29");
    EXPECT_EQ(schema::readStatus(), "Ok");
    // The question is the one text shown; a successful upgrade adds no message.
    EXPECT_EQ(script.texts(), QStringList{upgradeQuestion("Firma.mdb", "2.21")});
    EXPECT_EQ(checked.user, "AD");
}

// The password the user opened the file with goes to the wizard on its input, never on its command
// line, so it asks for none; once it has ended no process of it is left behind.
TEST_F(BaseCheckTest, AnEncryptedFileIsUpgradedWithThePasswordTheProgramHoldsAndTheWizardIsReaped)
{
    const QByteArray record = dir.filePath("wizard").toUtf8();
    // Records everything first, then becomes the real wizard. The input was used up by cat, so it
    // is fed again from the saved file. exec keeps the process number, so the one noted is also
    // that of the real wizard.
    installWizard("echo $$ > '" + record + ".pid'\nprintf '%s' \"$VENDRO_PASSWORD_ON_STDIN\" > '" + record +
                  ".mark'\nprintf '%s\\n' \"$@\" > '" + record + ".args'\ncat > '" + record + ".input'\nexec '" +
                  STRUKTON_EXE "' \"$@\" < '" + record + ".input'");
    const QString password = "tajne hasło ż";
    const QString path = database("Tajna.mdb", password);
    execute(path, "UPDATE dbprg SET VerMajor = 2, VerMinor = 21 WHERE Indprg = 'QV'", {}, password);
    script.text(password).answer(ui::Answer::Yes);
    ASSERT_TRUE(check(path));
    EXPECT_EQ(queryValue(path, "SELECT VerMinor FROM dbprg WHERE Indprg = 'QV'", password).toInt(), 29);
    const auto contents = [&](const char *suffix) {
        QFile file(QString::fromUtf8(record + suffix));
        // A file that was not written reads as "(none)", which keeps it apart from one that was
        // written empty.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("(none)");
    };
    // The input is the password exactly, with no line end after it.
    EXPECT_EQ(contents(".input"), password);
    EXPECT_EQ(contents(".mark"), "1");
    // One argument, "A|" and the path, and nothing of the password; the line end comes from the
    // script's printf.
    EXPECT_EQ(contents(".args"), "A|" + path + "\n");
    const QString process = "/proc/" + contents(".pid").trimmed();
    // An ended process keeps its entry under /proc until its parent has collected it, so the entry
    // going away shows that this was done. qWaitFor() handles events while it waits, for up to a
    // minute.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(process); }, 60000)) << "a defunct wizard is left";
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(BaseCheckTest, WizardAnswersOtherThanASuccessfulUpgradeFailTheCheck)
{
    // A second, valid database, on which the wizard can truthfully answer Ok while Firma.mdb stays
    // as it is.
    const QString other = database("Inna.mdb");
    struct Case {
        const char *what;
        QByteArray wizard;
        QString message;
    };
    const Case cases[] = {
        {"answers Error", "exec '" STRUKTON_EXE "' 'A|/nie/ma/takiej.mdb'", kUpgradeFailed},
        {"ends without answering", "exit 0", kUpgradeFailed},
        {"answers Ok for another file", "exec '" STRUKTON_EXE "' 'A|" + other.toUtf8() + "'",
         "Struktura bazy: Firma.mdb  nie została zaktualizowana. Sprawdź wersję pliku: Vendro.stb"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The wizard of the previous round is removed first, and the database below likewise, so
        // each round starts from a fresh file at version 2.21.
        QFile::remove(dir.filePath("pakiet/strukton"));
        installWizard(c.wizard);
        QFile::remove(dir.filePath("bazy/Firma.mdb"));
        const QString path = database("Firma.mdb");
        setVersion(path, 2, 21);
        ui::Script local;
        local.answer(ui::Answer::Yes);
        EXPECT_FALSE(check(path));
        const QStringList texts = local.texts();
        ASSERT_EQ(texts.size(), 2);
        // The first text is the upgrade question, the second tells why the check failed. In the
        // last case the wizard did answer Ok, and the check still fails because the file's version
        // has not changed.
        EXPECT_EQ(texts[1], c.message);
        EXPECT_EQ(local.asked()[1].icon, ui::Icon::Critical);
        EXPECT_EQ(version(path), "2.21");
    }
}

TEST_F(BaseCheckTest, WithoutTheWizardTheUserIsToldWhereItBelongs)
{
    // The folder is named in the settings but not created, so there is no wizard to be found in
    // it.
    shell::settings().FolderPakiet = dir.filePath("pakiet");
    const QString path = database("Firma.mdb");
    setVersion(path, 2, 21);
    script.answer(ui::Answer::Yes);
    EXPECT_FALSE(check(path));
    // value() gives an empty string if the second text is missing, so the comparison fails in the
    // ordinary way instead of reading past the end of the list.
    EXPECT_EQ(script.texts().value(1), "Nie można zlokalizować programu Strukton (strukton). Plik ten powinien "
                                       "znajdować się w katalogu programów pakietu Kalvor: " +
                                           dir.filePath("pakiet"));
    EXPECT_EQ(script.texts().size(), 2);
}

TEST_F(BaseCheckTest, TheUserMayStopWaitingAndTheFileIsLeftToTheWizard)
{
    const QString pidFile = dir.filePath("wizard.pid");
    // exec puts sleep in the place of the shell, so the number in the file is that of the process
    // that goes on running for a minute.
    installWizard("echo $$ > '" + pidFile.toUtf8() + "'\nexec sleep 60");
    const QString path = database("Firma.mdb");
    setVersion(path, 2, 21);
    script.answer(ui::Answer::Yes);

    bool waitShown = false;
    // check() does not return while it waits for the wizard, so the cancelling has to come from a
    // timer that fires inside that wait.
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *wait = qobject_cast<QProgressDialog *>(top); wait && wait->isVisible()) {
                waitShown = true;
                EXPECT_EQ(wait->labelText(), "Aktualizacja struktury bazy: Firma.mdb... (proszę nie przerywać "
                                             "działania programu)");
                EXPECT_TRUE(ui::hourglassShown());
                wait->cancel();
            }
    });
    // Fires again every 300 ms, so it does not matter if the wait dialog is not up yet the first
    // time.
    stopper.start(300);
    EXPECT_FALSE(check(path));
    stopper.stop();
    EXPECT_TRUE(waitShown);
    EXPECT_EQ(script.texts().value(1).left(56), "Przestano czekać na aktualizację bazy: Firma.mdb. Progra");
    EXPECT_TRUE(errors.reports().empty()) << "the file locked by the wizard is not opened again";

    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    const qint64 wizard = pid.readAll().trimmed().toLongLong();
    // Giving up the wait must not end the wizard, which may be in the middle of changing the file.
    // The test therefore has to stop the process itself afterwards.
    EXPECT_TRUE(ProcessRunning(wizard));
    ::kill(pid_t(wizard), SIGTERM);
}

TEST_F(BaseCheckTest, AFileInExclusiveUseIsLeftForLater)
{
    const QString path = database("Firma.mdb");
    db::Workspace other;
    // Held open until the end of the test, which keeps the file in exclusive use while it is
    // checked.
    db::Database held = other.openDatabase(path, {.password = {}, .readOnly = false, .exclusive = true});
    EXPECT_FALSE(check(path));
    EXPECT_EQ(script.texts(), QStringList{"Baza: Firma.mdb została otwarta w trybie wyłączności przez innego "
                                          "użytkownika. W tej sesji baza nie zostanie dołączona do listy podręcznej. "
                                          "Możesz otworzyć bazę później wybierając z menu Baza polecenie Otwórz."});
    EXPECT_EQ(script.asked()[0].icon, ui::Icon::Exclamation);
}

TEST_F(BaseCheckTest, FilesThatAreNoDatabaseOfTheSuiteAreRefusedWithAReason)
{
    const QString bare = dir.filePath("bazy/Pusta baza.mdb");
    {
        // The inner block closes the workspace before the new file is checked. The file is a valid
        // database with none of the suite's tables in it.
        db::Workspace workspace;
        workspace.createDatabase(bare);
    }
    QByteArray jet(2048, '\0');
    // Puts the signature of a Jet file at offset 4 of an otherwise zero block. Fifteen bytes are
    // exchanged for fifteen characters, so the length stays 2048.
    jet.replace(4, 15, "Standard Jet DB");
    // A refusal shows either as a message or as an error report. With both fields empty, as for
    // the name ending in .MDB, it is expected to be silent.
    struct Case {
        const char *what;
        QString path;
        QByteArray content; // written unless empty and the file exists
        QString reported;   // the procedure reporting the engine's refusal
        QString message;
    };
    // clang-format off
    const Case cases[] = {
        {"text",            dir.filePath("bazy/tekst.mdb"),   "To nie jest baza danych.\n", {},
         "Baza: tekst.mdb nie może zostać otwarta. Nierozpoznany format bazy danych '" +
             dir.filePath("bazy/tekst.mdb") + "'."},
        {"empty file",      dir.filePath("bazy/pusty.mdb"),   {},                           {},
         "Baza: pusty.mdb nie może zostać otwarta. Nierozpoznany format bazy danych '" +
             dir.filePath("bazy/pusty.mdb") + "'."},
        {"old format",      dir.filePath("bazy/stara.mdb"),   jet,                          {},
         "Baza: stara.mdb nie może zostać otwarta. Plik '" + dir.filePath("bazy/stara.mdb") + "' jest bazą danych "
         "zapisaną w dawnym formacie, którego program nie obsługuje."},
        {"missing file",    dir.filePath("bazy/brak.mdb"),    {},                           "BaseCheck", {}},
        {"no suite tables", bare,                             {},                           {},
         "Baza: " + bare + " nie posiada struktury danych dla programu: Vendro. Baza nie może zostać otwarta. Program "
                           "może otworzyć tylko bazy utworzone przez program Strukton."},
        {"not named .mdb",  dir.filePath("bazy/Firma.MDB"),   "x",                          {},          {}},
        {"not readable",    database("Nieczytelna.mdb"),      {},                           "BaseCheck", {}},
        {"not writable",    database("Tylko do odczytu.mdb"), {},                           "BaseCheck", {}},
    };
    // clang-format on
    QFile::setPermissions(dir.filePath("bazy/Nieczytelna.mdb"), QFile::WriteOwner);
    // The rights are changed after the table has been built, because its database() calls are what
    // create these two files.
    QFile::setPermissions(dir.filePath("bazy/Tylko do odczytu.mdb"), QFile::ReadOwner | QFile::ReadGroup);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (QString(c.what).startsWith("not ") && ::geteuid() == 0 && QString(c.what) != "not named .mdb")
            continue; // permissions do not bind the superuser
        // Empty content normally means that nothing is written, which is what the missing file
        // relies on. The empty file has to exist, so it is picked out by name.
        if (!c.content.isEmpty() || QString(c.what) == "empty file")
            writeFile(c.path, c.content);
        ui::Script local;
        // A script and a recorder for each round, so texts and reports of earlier files do not
        // count.
        shell::ErrorRecorder recorder;
        EXPECT_FALSE(check(c.path));
        EXPECT_EQ(recorder.procedures(), c.reported.isEmpty() ? QStringList{} : QStringList{c.reported});
        EXPECT_EQ(local.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    }
}

TEST_F(BaseCheckTest, ProgramPresenceFollowsTheRowsOfDbprg)
{
    const QString path = database("Firma.mdb");
    ASSERT_TRUE(BaseConnect(path, "", false, false));
    EXPECT_TRUE(BasePrgExists(BaseCurrent(), "QV"));
    EXPECT_FALSE(BasePrgExists(BaseCurrent(), "XJ"));
    // Without the table the answer has to be a plain no, with no error reported, just as for a
    // program that has no row.
    BaseCurrent().dropTable("dbprg");
    EXPECT_FALSE(BasePrgExists(BaseCurrent(), "QV"));
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(BaseCheckTest, TheMenuStartsTheWizardWithoutArgumentsOrSaysWhereItBelongs)
{
    shell::settings().FolderPakiet = "C:\\Kalvor";
    StruktonMenuStart();
    EXPECT_EQ(script.texts(), QStringList{"Nie można zlokalizować pliku: strukton, plik ten powinien znajdować się w "
                                          "katalogu programów pakietu Kalvor: C:\\Kalvor"});

    const QString marker = dir.filePath("started");
    // The script writes the number of its arguments to a .part file and then renames it. Within
    // one folder a rename happens in one step, so once the marker exists its content is complete.
    installWizard("echo \"$#\" > '" + marker.toUtf8() + ".part' && mv '" + marker.toUtf8() + ".part' '" +
                  marker.toUtf8() + "'");
    StruktonMenuStart();
    // The menu command does not wait for the wizard, so the marker is looked for up to 100 times,
    // 50 ms apart: about five seconds at most.
    for (int i = 0; i < 100 && !QFile::exists(marker); ++i)
        QThread::msleep(50);
    QFile started(marker);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll().trimmed(), "0");
}
