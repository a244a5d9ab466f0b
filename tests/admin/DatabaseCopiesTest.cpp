// The defragmentation and the copy of a real database file, plain and encrypted: the files they
// leave, the stamps they write, the questions they ask, their failures (the database then stays
// byte for byte as it was and no work file is left), the start-up's scheduled run and the menu
// commands that reconnect the program.
#include "UpkeepFixture.h"

#include "admin/DatabaseCopies.h"
#include "admin/Install.h"
#include "admin/MaintenanceRules.h"
#include "platform/sqlfunctions/Functions.h"

#include <QDate>
#include <QEvent>

using namespace upkeep;
using namespace admin;

namespace {

// Checks defragmentation and copying from the outside: a test queues the dialog answers on a
// script, calls the operation, then compares the recorded questions with the exact Polish texts,
// and the folders, file bytes and stamps with what the run should leave. The tests run once
// without and once with a password, so the expectations about opening a file turn on the
// parameter. Tests that call the operations directly disconnect the program first, because a file
// in use cannot be defragmented; the menu tests go through the installed commands and check the
// connection afterwards.
const QString kPassword = QStringLiteral("Tajne hasło");

// The parameter is true for the encrypted run. password() turns it into either the password or an
// empty string, and the fixture is started with that value, so a test body can pass password() on
// without asking which run it is in.
class DatabaseCopies : public UpkeepFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { start(password()); }
    void TearDown() override
    {
        // The hook and the clock are set through free functions, not held by the fixture, so they
        // would outlast the test. Left in place, the hook would damage the compacted files of a
        // later test, and the clock would date its stamps in 2024.
        setCompactedFileHook({});
        db::setLocalClock(nullptr);
        UpkeepFixture::TearDown();
    }
    QString password() const { return GetParam() ? kPassword : QString(); }
    QString work(const QString &name) const { return QDir(workFolder).filePath(name); }
    QString copy(const QString &name) const { return QDir(copyFolder).filePath(name); }
    // A file the caller owns opens only with the database's password.
    void expectProtectedLikeTheDatabase(const QString &file)
    {
        // Reading rows with the password has to come into it: a damaged file also refuses to open
        // without a password, so in the encrypted run the second check alone would accept it. The
        // second check expects true for the plain run and false for the encrypted one.
        EXPECT_GT(programRows(file, password()), 0) << file.toStdString();
        EXPECT_EQ(opensWithoutPassword(file), !GetParam()) << file.toStdString();
    }
};

TEST_P(DatabaseCopies, ForcedDefragmentationPutsTheCompactedFileInPlace)
{
    connection::BaseDisconnect();
    // One answer serves two recorded dialogs: the first is the question, the second only reports
    // success.
    script.answer(ui::Answer::Yes);
    BaseDefrag(path, password(), true);
    const QStringList asked = script.texts();
    ASSERT_EQ(asked.size(), 2);
    // The question mark stands where the date of the last run would be, as this entry has no stamp
    // yet.
    EXPECT_EQ(asked[0], "Wykonana zostanie defragmentacja bazy: test. Ostatni raz defragmentacja została wykonana: ?. "
                        "Wykonać defragmentację teraz?");
    EXPECT_EQ(script.asked()[0].title, "Defragmentacja bazy");
    EXPECT_EQ(asked[1], "Defragmentacja bazy: test została wykonana pomyślnie.");
    EXPECT_EQ(script.asked()[1].title, "Sukces");
    EXPECT_TRUE(errors.reports().empty());
    expectProtectedLikeTheDatabase(path);
    // The work folder keeps the database as it was before and as it came out of the run. Both must
    // need the password in the encrypted run, or a readable copy of the data would lie beside the
    // protected one.
    expectProtectedLikeTheDatabase(work("test przed defrag.mdb"));
    expectProtectedLikeTheDatabase(work("test po defrag.mdb"));
    EXPECT_EQ(filesIn(workFolder), QStringList({"test po defrag.mdb", "test przed defrag.mdb"}));
    // Comparing the whole list also shows that no journal or temporary file stays beside the
    // database.
    EXPECT_EQ(filesIn(folderOf()), QStringList({"test.mdb"}));
    // Only the day is compared, since the time comes from the real clock. A missing value turns
    // into an empty string and fails the check instead of throwing.
    EXPECT_TRUE(entryValue("Defragmentacja data").value_or("").startsWith(QDate::currentDate().toString("dd.MM.yyyy")));
    EXPECT_EQ(main->statusPanel(1)->text(), "");
}

TEST_P(DatabaseCopies, ForcedCopyMakesTheMainAndTheDailyCopy)
{
    setEntryValue("Kopia dzienna", "1");
    setEntryValue("Kopia folder", copyFolder);
    // An empty file already has the temporary name, so the run must cope with it; the exact
    // listing below shows that it is gone afterwards.
    QFile(copy("Temp Kopia test.mdb")).open(QIODevice::WriteOnly); // left by a failed run
    connection::BaseDisconnect();
    script.answer(ui::Answer::Yes);
    BaseToArchiw(path, password(), true);
    const QString daily = dailyCopyName("test", QDate::currentDate());
    EXPECT_EQ(filesIn(copyFolder), QStringList({daily, "Kopia test.mdb"}));
    expectProtectedLikeTheDatabase(copy("Kopia test.mdb"));
    expectProtectedLikeTheDatabase(copy(daily));
    ASSERT_EQ(script.texts().size(), 2);
    EXPECT_EQ(script.texts()[0], "Wykonana zostanie kopia bazy: test. Ostatni raz kopia została wykonana: ?. Wykonać "
                                 "kopię teraz?");
    EXPECT_EQ(script.texts()[1],
              "Kopia bazy: test została wykonana poprawnie. Kopia znajduje się w katalogu: " + copyFolder);
    EXPECT_TRUE(entryValue("Kopia data").has_value());
    EXPECT_FALSE(entryValue("Kopia data")->isEmpty());

    // A second run the same day replaces both copies in one step each.
    script.answer(ui::Answer::Yes);
    // The day is the same, so the daily name is too: the listing must still hold two files,
    // neither numbered nor doubled.
    BaseToArchiw(path, password(), true);
    EXPECT_EQ(filesIn(copyFolder), QStringList({daily, "Kopia test.mdb"}));
}

// Each case confirms the question and then expects the failure message as the second dialog, an
// empty stamp, and no file in the folder where there is one to look into.
TEST_P(DatabaseCopies, ACopyThatCannotBeMadeLeavesNoFileAndNoStamp)
{
    struct Case {
        const char *what;
        QString folder;
        QString message;
    };
    const QString failed = "Kopiowanie bazy: test nie powiodło się. Błąd kopiowania pliku. Sprawdź czy baza nie jest "
                           "otwarta przez innego użytkownika lub program. Sprawdź ilość wolnego miejsca na dysku.";
    const QString readOnly = profile.filePath("tylko odczyt");
    QDir().mkpath(readOnly);
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // created in it.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    const Case cases[] = {
        {"missing folder", profile.filePath("brak"), failed},
        {"read-only folder", readOnly, failed},
        {"no folder set", QString(), "Ustaw folder kopiowania. Menu Baza, polecenie Właściwości, zakładka Kopia bazy."},
    };
    connection::BaseDisconnect();
    const QByteArray before = bytes(path);
    for (const Case &c : cases) {
        if (c.folder == readOnly && ::access(QFile::encodeName(readOnly).constData(), W_OK) == 0)
            continue; // root writes everywhere
        setEntryValue("Kopia folder", c.folder);
        // The program-wide folder is emptied as well, so the entry's own value is the only folder
        // left to the run and the last case really has none.
        shell::settings().FolderArchiwum.clear();
        // A new script for each case starts with an empty record, so index 1 is this case's
        // message and not one from an earlier pass.
        ui::Script local;
        local.answer(ui::Answer::Yes);
        BaseToArchiw(path, password(), true);
        ASSERT_EQ(local.texts().size(), 2) << c.what;
        EXPECT_EQ(local.texts()[1], c.message) << c.what;
        EXPECT_EQ(local.asked()[1].title, "Błąd kopiowania bazy") << c.what;
        EXPECT_EQ(entryValue("Kopia data"), "") << c.what;
        // Of the three cases only the read-only folder gets this far: the missing one is no
        // directory and the unset one is empty.
        if (!c.folder.isEmpty() && QFileInfo(c.folder).isDir()) {
            EXPECT_TRUE(filesIn(c.folder).isEmpty()) << c.what;
        }
    }
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A missing target folder is reported, not created.
    EXPECT_FALSE(QFileInfo::exists(profile.filePath("brak")));
    EXPECT_EQ(bytes(path), before);
}

TEST_P(DatabaseCopies, DefragmentationOfAFileHeldElsewhereLeavesItUntouched)
{
    connection::BaseDisconnect();
    const QByteArray before = bytes(path);
    {
        // The other process holds the file until the end of this block, so the defragmentation has
        // to be called inside it. Without the check of held() the run might meet a free file, and
        // the test would say nothing about a held one.
        SecondProcess other(path, password(), false);
        ASSERT_TRUE(other.held());
        script.answer(ui::Answer::Yes);
        BaseDefrag(path, password(), true);
    }
    ASSERT_EQ(script.texts().size(), 2);
    EXPECT_EQ(script.texts()[1], "Defragmentacja bazy: test nie powiodła się. Błąd kopiowania pliku. Sprawdź czy baza "
                                 "nie jest otwarta przez innego użytkownika lub program. Sprawdź ilość wolnego miejsca "
                                 "na dysku.");
    EXPECT_EQ(script.asked()[1].title, "Błąd defragmentacji bazy");
    EXPECT_EQ(bytes(path), before);
    EXPECT_TRUE(filesIn(workFolder).isEmpty());
    EXPECT_EQ(filesIn(folderOf()), QStringList({"test.mdb"}));
    EXPECT_EQ(entryValue("Defragmentacja data"), "");
}

TEST_P(DatabaseCopies, ACompactedFileThatWillNotOpenIsReportedAndTheDatabaseStays)
{
    // The hook is handed the path of the compacted file and overwrites it with 8192 bytes of 'x'.
    // That is no database, so the failure falls after the compaction but before the original may
    // be replaced.
    setCompactedFileHook([](const QString &compacted) {
        QFile damaged(compacted);
        damaged.open(QIODevice::WriteOnly | QIODevice::Truncate);
        damaged.write(QByteArray(8192, 'x'));
    });
    connection::BaseDisconnect();
    const QByteArray before = bytes(path);
    script.answer(ui::Answer::Yes);
    BaseDefrag(path, password(), true);
    // Stops the test when there is no report, because the next line reads the first element. This
    // failure goes to the error reports, whereas a file held elsewhere is told in a dialog.
    ASSERT_EQ(errors.reports().size(), 1u);
    EXPECT_EQ(errors.reports()[0].procedureName, "BaseDefrag");
    EXPECT_EQ(bytes(path), before);
    EXPECT_EQ(filesIn(folderOf()), QStringList({"test.mdb"}));
    EXPECT_EQ(entryValue("Defragmentacja data"), "");
    EXPECT_EQ(script.texts().size(), 1); // the question only: no success
}

// Both operations get the same settings in each pass, and one call of ScheduledMaintenance handles
// the two, so each expectation is checked for the defragmentation and for the copy.
TEST_P(DatabaseCopies, StartUpRunsWhatIsDueAndStampsOnlyWhatSucceeded)
{
    struct Case {
        const char *what;
        const char *enable;
        const char *confirm;
        const char *days;
        const char *stamp;
        std::optional<ui::Answer> answer; // the question asked and its answer; none: not asked
        bool runs;
    };
    // An empty stamp counts as due even with 30 days set. In the last row the stamp is four hours
    // older than the fixed clock, so no whole day of the 30 has passed and nothing is asked or
    // run.
    const Case cases[] = {
        {"off", "0", "1", "0", "", std::nullopt, false},
        {"due, not asked", "1", "0", "0", "", std::nullopt, true},
        {"due, asked, Yes", "1", "1", "30", "", ui::Answer::Yes, true},
        {"due, asked, No", "1", "1", "30", "", ui::Answer::No, false},
        {"not due", "1", "1", "30", "30.03.2024 08:00:00", std::nullopt, false},
    };
    // A fixed noon makes the new stamp an exact string, 30.03.2024 12:00:00, and settles which
    // rows are due whatever day the test runs.
    db::setLocalClock([] { return QDateTime(QDate(2024, 3, 30), QTime(12, 0)); });
    connection::BaseDisconnect();
    setEntryValue("Kopia folder", copyFolder);
    for (const Case &c : cases) {
        for (const char *operation : {"Defragmentacja", "Kopia"}) {
            const QString op = QString::fromLatin1(operation);
            setEntryValue(op, c.enable);
            setEntryValue(op + " potwierdz", c.confirm);
            setEntryValue(op + " co dni", c.days);
            setEntryValue(op + " data", c.stamp);
        }
        // The copy of an earlier pass would otherwise make the existence check below succeed for a
        // pass that copied nothing.
        QFile::remove(copy("Kopia test.mdb"));
        ui::Script local;
        if (c.answer)
            local.answer(*c.answer).answer(*c.answer);
        ScheduledMaintenance(path, password());
        const QStringList asked = local.texts();
        // A pass that does not run must leave the stamp it found: still empty after No, still
        // 08:00:00 when not due.
        const QString stamped = c.runs ? QStringLiteral("30.03.2024 12:00:00") : QString::fromLatin1(c.stamp);
        EXPECT_EQ(entryValue("Defragmentacja data"), stamped) << c.what;
        EXPECT_EQ(entryValue("Kopia data"), stamped) << c.what;
        EXPECT_EQ(QFileInfo::exists(copy("Kopia test.mdb")), c.runs) << c.what;
        // Asked: both questions, then the successes a confirmed run reports.
        const int questions = c.answer ? 2 : 0;
        const int successes = c.runs && QByteArray(c.confirm) == "1" ? 2 : (c.runs ? 0 : 0);
        // Worked through: asked and Yes gives 2 questions + 2 successes = 4 dialogs, asked and No
        // gives 2, and a run without confirmation gives 0 because it reports no success either.
        EXPECT_EQ(asked.size(), questions + successes) << c.what << ": " << asked.join(" | ").toStdString();
    }
    EXPECT_TRUE(errors.reports().empty());
}

// A take-over picker hides itself after its hand-over; it is no window of the user's to ask about.
TEST_P(DatabaseCopies, HiddenWindowsAreClosedUnasked)
{
    InstallCommands();
    QWidget picker;
    picker.setObjectName("dajMGDOK");
    // Qt treats the widget as shown without putting it on the screen, so the test needs no visible
    // window.
    picker.setAttribute(Qt::WA_DontShowOnScreen);
    picker.show();
    picker.hide();
    bool closed = false;
    // Notes a Close event on its way to the picker. Returning false lets the event go on, so the
    // window closes as it would without the watch.
    struct CloseWatch : QObject {
        bool &closed;
        explicit CloseWatch(bool &flag) : closed(flag) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            closed = closed || event->type() == QEvent::Close;
            return false;
        }
    } watch(closed);
    picker.installEventFilter(&watch);
    script.answer(ui::Answer::Yes); // the defragmentation's own question
    EXPECT_TRUE(shell::runCommand("mnuNarzDefrag"));
    for (const QString &text : script.texts())
        EXPECT_FALSE(text.contains("zamknięcie wszystkich okien")) << text.toStdString();
    EXPECT_TRUE(closed) << "a hidden window still holding the database goes before it is closed";
    EXPECT_TRUE(connection::BaseConnected());
    EXPECT_TRUE(errors.reports().empty());
}

TEST_P(DatabaseCopies, MenuCommandsAskAboutOtherWindowsAndReconnect)
{
    InstallCommands();
    setEntryValue("Kopia folder", copyFolder);
    QWidget other;
    other.setObjectName("karTest");
    other.setAttribute(Qt::WA_DontShowOnScreen);
    other.show();
    script.answer(ui::Answer::No);
    // The command returns true although the user said No, so its result does not tell whether a
    // copy was made; the connection and the missing file do.
    EXPECT_TRUE(shell::runCommand("mnuNarzArchiw"));
    EXPECT_EQ(script.texts(),
              QStringList({"Przed wykonaniem archiwizacji bazy wymagane jest zamknięcie wszystkich okien "
                           "programu. Zamknąć okna i kontynuować?"}));
    EXPECT_TRUE(connection::BaseConnected());
    EXPECT_FALSE(QFileInfo::exists(copy("Kopia test.mdb")));

    // With this window hidden and nameless, the single Yes goes to the defragmentation's own
    // question.
    other.hide();
    other.setObjectName(QString());
    script.answer(ui::Answer::Yes);
    EXPECT_TRUE(shell::runCommand("mnuNarzDefrag"));
    EXPECT_TRUE(connection::BaseConnected());
    EXPECT_EQ(connection::BaseCurrentPath(), path);
    EXPECT_EQ(connection::BasePassword(), password());

    // The file gone meanwhile: the copy fails and the program cannot reconnect.
    script.answer(ui::Answer::Yes);
    // Disconnected before the rename, since an open connection would go on using the moved file
    // under its new name.
    connection::BaseDisconnect();
    QFile::rename(path, path + ".gdzie");
    EXPECT_TRUE(shell::runCommand("mnuNarzArchiw"));
    EXPECT_FALSE(connection::BaseConnected());
    ASSERT_FALSE(script.asked().empty());
    EXPECT_EQ(script.asked().back().title, "Błąd otwarcia bazy");
    EXPECT_EQ(script.asked().back().text,
              "Ponowne otwarcie bazy nie powiodło się. Zamknij i uruchom program ponownie.");
    QFile::rename(path + ".gdzie", path);
}

// Bool() yields false and then true; plainOrEncrypted supplies the name suffix of each run.
INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, DatabaseCopies, ::testing::Bool(), plainOrEncrypted);

} // namespace
