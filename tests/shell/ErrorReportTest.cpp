/*
 * Drives error reporting from a caught exception to the dialog, the log, the stored log switch and
 * the mail link. Most tests go through report(), whose presenter receives the filled dialog in
 * place of a modal window, copies what it shows and then lets the test work its buttons. Ending
 * the program and opening mail are replaced by hooks that only count or collect. Other tests build
 * the dialog directly, let it run modally, or report under a ui::Script or an ErrorRecorder, which
 * take the report without a dialog.
 */
#include "SettingsFixture.h"

#include "shell/ErrorLog.h"
#include "shell/ErrorReport.h"
#include "shell/Settings.h"
#include "shell/dlgError.h"

#include "platform/dberror/DbError.h"
#include "platform/ini/Ini.h"
#include "platform/ui/Script.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrlQuery>
#include <QApplication>

#include <optional>

using namespace shell;

namespace {

// Supplies one known explanation for each of the sections DAO, Program and Drukarka, so a test can
// tell from the text which section was searched.
class ErrorDialog : public CleanProfile {
protected:
    void SetUp() override
    {
        CleanProfile::SetUp();
        startUp();
        QDir(dir.path()).mkpath("pakiet");
        settings().FolderPakiet = dir.filePath("pakiet");
        writeFile(dir.filePath("pakiet/Errormsg.txt"),
                  "[DAO]\n3022=Taki zapis już istnieje.\n[Program]\n13=Wartość nie jest liczbą.\n"
                  "[Drukarka]\n482=Drukarka nie odpowiada.\n");
        // Without these hooks Przerwij would end the test process and Wyślij would hand a link to
        // the real mail program. They are static and capture this fixture, so TearDown has to
        // clear them.
        dlgError::setProgramEnder([this] { ++ended; });
        dlgError::setMailOpener([this](const QUrl &url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        // The presenter refers to arguments of a report() call that has already returned; it must
        // be gone before another test reports an error.
        setErrorPresenter({});
        dlgError::setProgramEnder({});
        dlgError::setMailOpener({});
        CleanProfile::TearDown();
    }

    // Reports the error and lets action work the dialog; what the dialog showed is kept.
    void report(const ErrInfo &error, const QString &procedure, std::function<void(dlgError &)> action = {},
                const QString &detail = {})
    {
        // Captures by reference, which holds because the presenter runs inside the ErrorReport
        // call below. Each call to report() installs a new presenter with its own action.
        setErrorPresenter([&](dlgError &dialog) {
            // Taken before the action runs, so seen holds the dialog as it opened. A test that
            // changes the log switch in its action still finds the opening state in seen->logging.
            seen = Seen{dialog.windowTitle(),
                        dialog.txtErrorPolski->toPlainText(),
                        dialog.txtErrorNumber->text(),
                        dialog.txtErrorSource->text(),
                        dialog.txtErrorOpis->toPlainText(),
                        dialog.errFunkcja,
                        dialog.cbrejestr->isChecked(),
                        dialog.parentWidget()};
            if (action)
                action(dialog);
        });
        ErrorReport(error, procedure, detail);
    }

    QString log() const { return dir.filePath("pakiet/Error.log"); }

    // Copies of the dialog's texts, which stay readable after the dialog is gone. The owner is
    // kept only as an address to compare.
    struct Seen {
        QString title, explanation, number, source, description, procedure;
        bool logging = false;
        QWidget *owner = nullptr;
    };
    // Empty until a presenter has received a dialog, which lets a test tell "nothing was shown"
    // from "empty texts were shown".
    std::optional<Seen> seen;
    int ended = 0;
    std::vector<QUrl> opened;
};

const ErrInfo kEngineError{3022, "DAO.Database", "Duplikat w indeksie"};

TEST_F(ErrorDialog, TheExplanationComesFromTheSectionOfTheErrorsOrigin)
{
    // The error's source picks the section: DAO.Database and DAO.Recordset lead to [DAO], Vendro
    // to [Program], Drukarka to [Drukarka]. The source "Vendro(1)" gets the general sentence
    // although [Program] has a text for 13.
    const std::tuple<ErrInfo, QString> cases[] = {
        {kEngineError, "Taki zapis już istnieje."},
        {{3022, "DAO.Recordset", "x"}, "Taki zapis już istnieje."},
        {{13, "Vendro", "Niezgodność typów"}, "Wartość nie jest liczbą."},
        {{482, "Drukarka", "Brak papieru"}, "Drukarka nie odpowiada."},
        {{13, "Vendro(1)", "x"}, "Błąd programu. "},
    };
    for (const auto &[error, explanation] : cases) {
        report(error, "BaseConnect");
        ASSERT_TRUE(seen);
        EXPECT_TRUE(seen->explanation.startsWith(explanation)) << seen->explanation.toStdString();
    }
    // seen still holds the last case, the one without a stored text, so the hint is expected at
    // its end. The text box gives line breaks back as a plain \n, where the hint itself has \r\n.
    EXPECT_TRUE(seen->explanation.endsWith(AdresBledow() + "\n Do poczty załącz plik dziennika błędów: Error.log."));
    report(kEngineError, "Dokumenty sprzedaży:Zapisz");
    EXPECT_EQ(seen->title, "Błąd programu");
    EXPECT_EQ(seen->number, "3022");
    EXPECT_EQ(seen->source, "DAO.Database");
    // The procedure name is added to the description in square brackets, and is also kept by
    // itself in errFunkcja.
    EXPECT_EQ(seen->description, "Duplikat w indeksie [Dokumenty sprzedaży:Zapisz]");
    EXPECT_EQ(seen->procedure, "Dokumenty sprzedaży:Zapisz");
}

TEST_F(ErrorDialog, TheCaughtExceptionIsWhatIsReported)
{
    // currentError() looks at the exception being handled, so it has to be called inside the catch
    // block. The empty ErrInfo is returned only if raise throws nothing, and would then fail the
    // comparison of numbers.
    const auto caught = [](auto &&raise) {
        try {
            raise();
        } catch (...) {
            return currentError();
        }
        return ErrInfo{};
    };
    // A database error keeps its own number and text under the source DAO.Database. Standard
    // exceptions are mapped by type to a program error number and keep what() as the description,
    // with InvalidCall for a type without a closer match. A thrown int carries no message, so its
    // description is empty.
    const std::tuple<ErrInfo, qint32, QString, QString> cases[] = {
        {caught([] { throw db::DbError(3314, "Pole wymagane"); }), 3314, "DAO.Database", "Pole wymagane"},
        {caught([] { throw std::bad_alloc(); }), progerr::OutOfMemory, "Vendro", "std::bad_alloc"},
        {caught([] { throw std::out_of_range("indeks"); }), progerr::SubscriptRange, "Vendro", "indeks"},
        {caught([] { throw std::runtime_error("coś"); }), progerr::InvalidCall, "Vendro", "coś"},
        {caught([] { throw 42; }), progerr::InvalidCall, "Vendro", ""},
    };
    for (const auto &[error, number, source, description] : cases) {
        EXPECT_EQ(error.number, number);
        EXPECT_EQ(error.source, source);
        EXPECT_EQ(error.description, description);
    }

    // While the recorder lives, reports are collected in it and no dialog is built.
    ErrorRecorder errors;
    try {
        throw db::DbError(3045, "Plik w użyciu");
    } catch (...) {
        // This form takes no error argument and reads the exception in flight, so it belongs in a
        // handler.
        ErrorReport("BaseConnect");
    }
    ASSERT_EQ(errors.reports().size(), 1u);
    EXPECT_EQ(errors.reports()[0].error.number, 3045);
    EXPECT_EQ(errors.reports()[0].procedureName, "BaseConnect");
}

TEST_F(ErrorDialog, TheWindowIsLaidOutAsDesignedAndShowsItsDetailsOnce)
{
    // Built but never shown: the checks below read the state of its widgets without a window on
    // the screen.
    dlgError dialog;
    EXPECT_EQ(dialog.objectName(), "dlgError");
    EXPECT_EQ(dialog.size(), QSize(454, 125));
    const std::tuple<QString, QString> buttons[] = {
        {"cmdOK", "OK"}, {"cmdPrzerwij", "&Przerwij"}, {"cmdSzczegol", "&Szczegóły"}, {"cmdWyslij", "&Wyślij..."}};
    // Looked up by object name, so the names are checked together with the captions. The & marks
    // the letter that serves as the keyboard shortcut.
    for (const auto &[name, caption] : buttons)
        EXPECT_EQ(dialog.findChild<QPushButton *>(name)->text(), caption);
    EXPECT_TRUE(dialog.cmdOK->isDefault());
    EXPECT_EQ(dialog.cbrejestr->text(), "Zapisuj błędy do pliku");
    EXPECT_EQ(dialog.labErrorNumber->text(), "Nr błędu");
    EXPECT_EQ(dialog.labErrorSource->text(), "Źródło błędu");
    // Screen readers hear each box by its label, or by a description where it has none.
    const std::pair<QWidget *, QString> announced[] = {{dialog.txtErrorPolski, "Wyjaśnienie błędu"},
                                                       {dialog.txtErrorNumber, "Nr błędu"},
                                                       {dialog.txtErrorSource, "Źródło błędu"},
                                                       {dialog.txtErrorOpis, "Opis błędu"}};
    for (const auto &[box, name] : announced)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name), name)
            << box->objectName().toStdString();
    EXPECT_EQ(dialog.txtErrorPolski->geometry(), QRect(13, 15, 345, 94));
    // The explanation can be edited, and the mail is made from the text then in the box; the
    // engine's own description below is read-only.
    EXPECT_FALSE(dialog.txtErrorPolski->isReadOnly());
    EXPECT_TRUE(dialog.txtErrorOpis->isReadOnly());
    EXPECT_FALSE(dialog.txtErrorNumber->isEnabled());

    const std::initializer_list<QWidget *> details{dialog.labErrorNumber, dialog.txtErrorNumber, dialog.labErrorSource,
                                                   dialog.txtErrorSource, dialog.txtErrorOpis};
    // isHidden() tells whether the widget itself is hidden. isVisible() would not do here: it
    // stays false for every child as long as the dialog is not shown.
    for (QWidget *detail : details)
        EXPECT_TRUE(detail->isHidden()) << detail->objectName().toStdString();
    dialog.cmdSzczegol->click();
    for (QWidget *detail : details)
        EXPECT_FALSE(detail->isHidden()) << detail->objectName().toStdString();
    // The button works once: it reveals the details and then disables itself.
    EXPECT_FALSE(dialog.cmdSzczegol->isEnabled());
    // The window must be high enough after unfolding to show the lowest edge of cmdWyslij.
    EXPECT_GE(dialog.height(), dialog.cmdWyslij->geometry().bottom());
}

TEST_F(ErrorDialog, TheLogSwitchIsStoredOnClosingAndTheLogWrittenOnlyWhenTicked)
{
    // The stored "1" must be read when the dialog opens. The box is then unticked, and closing
    // stores "0" and writes no log: the state at closing decides, not the one at opening.
    reg::RegStringSave(programKey(), "Zapisz błędy", "1");
    report(kEngineError, "BaseConnect", [](dlgError &dialog) {
        dialog.cbrejestr->setChecked(false);
        dialog.cmdOK->click();
    });
    EXPECT_TRUE(seen->logging);
    EXPECT_EQ(storedProgram("Zapisz błędy"), "0");
    EXPECT_FALSE(QFile::exists(log()));

    // Esc closes as well, and the ticked box logs the error shown.
    report({13, "Vendro", "Niezgodność typów"}, "RegPrintKeyRead", [](dlgError &dialog) {
        dialog.cbrejestr->setChecked(true);
        dialog.reject();
    });
    EXPECT_FALSE(seen->logging);
    EXPECT_EQ(storedProgram("Zapisz błędy"), "1");
    // No test clock is set here, so the section is named after the real time and is found by
    // position.
    const QStringList sections = ini::sectionNames(log());
    ASSERT_EQ(sections.size(), 1);
    EXPECT_EQ(ini::readString(log(), sections[0], "Obiekt", ""), "RegPrintKeyRead");
    EXPECT_EQ(ini::readString(log(), sections[0], "Opis", ""), "Niezgodność typów [RegPrintKeyRead]");
    EXPECT_EQ(ini::readString(log(), sections[0], "Numer", ""), "13");
}

TEST_F(ErrorDialog, PrzerwijAsksAndEndsTheProgramOnlyOnYes)
{
    reg::RegStringSave(programKey(), "Zapisz błędy", "1");
    ui::Script script;
    // The answers are used in the order given: No for the first click, Yes for the second.
    script.answer(ui::Answer::No).answer(ui::Answer::Yes);
    report(kEngineError, "BaseConnect", [this](dlgError &dialog) {
        dialog.cmdPrzerwij->click();
        // After No the dialog stays open and the program goes on, so the same button can be
        // clicked again.
        EXPECT_EQ(ended, 0);
        EXPECT_FALSE(dialog.closedAlready());
        dialog.cmdPrzerwij->click();
        // The hook only counts, so control comes back here after Yes. At this point no log has
        // been written although the switch is ticked.
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(QFile::exists(log()));
    });

    ASSERT_EQ(script.asked().size(), 2u);
    const ui::Request &question = script.asked()[0];
    EXPECT_EQ(question.text, "Nastąpi przerwanie działania programu. Wszystkie niezapisane dane zostaną utracone. "
                             "Kontynuować?");
    EXPECT_EQ(question.buttons, ui::Buttons::YesNo);
    // The default is No, so pressing Enter by habit does not throw away unsaved data.
    EXPECT_EQ(question.defaultButton, ui::Answer::No);
    EXPECT_EQ(question.icon, ui::Icon::Question);
}

TEST_F(ErrorDialog, EachMailModeSendsItsSubjectAndBody)
{
    dlgError dialog;
    dialog.fill({-5, "Vendro", "Opis & więcej"}, "Test");
    // Stands for a user's edit: the mail's Opis1 must carry the box's present text, not the
    // explanation that fill() put there.
    dialog.txtErrorPolski->setPlainText("Wyjaśnienie");
    const QString lines = "Proszę nie kasować poniższego tekstu\r\n-----------------------------------------\r\n"
                          "Numer: -5\r\nŹródło: Vendro\r\nOpis1: Wyjaśnienie\r\nOpis2: Opis & więcej [Test]";
    // Mode 1 puts the whole body on one line, with three spaces between the fields. Modes 2 and 3
    // send the same fields on separate lines. Mode 0 shortens "wersja" to "v." in the subject and
    // puts a prompt for the user's own account above the fields.
    const std::tuple<const char *, QString, QString> cases[] = {
        {"1", "Błąd programu Vendro wersja 2.22.4",
         "(Nie kasować) :     Numer: -5   Źródło: Vendro   Opis1: Wyjaśnienie   Opis2: Opis & więcej [Test]"},
        {"2", "Błąd programu Vendro wersja 2.22.4", lines},
        {"3", "Błąd programu Vendro wersja 2.22.4", lines},
        {"0", "Błąd programu Vendro v.2.22.4",
         "(>tutaj wpisz okoliczności wystąpienia błędu<)\r\n\r\n\r\n" + lines + "\r\n"},
    };
    for (const auto &[mode, subject, body] : cases) {
        // One dialog serves all the modes, so the setting has to be read at each click and not
        // when the dialog is made.
        settings().PocztaTryb = mode;
        opened.clear();
        dialog.cmdWyslij->click();
        ASSERT_EQ(opened.size(), 1u) << mode;
        const QUrlQuery query(opened[0]);
        EXPECT_EQ(opened[0].scheme(), "mailto");
        EXPECT_EQ(opened[0].path(), AdresBledow());
        EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), subject) << mode;
        EXPECT_EQ(query.queryItemValue("Body", QUrl::FullyDecoded), body) << mode;
        // An & left unencoded in "Opis & więcej" would split the body and give a third item.
        EXPECT_EQ(query.queryItems().size(), 2) << mode;
    }
    // Sending the mail leaves the dialog open, so the user can still read it or close it in the
    // usual way.
    EXPECT_FALSE(dialog.closedAlready());
}

TEST_F(ErrorDialog, TheMailLinkIsEncodedSoNoTextCanAddHeadersOrRecipients)
{
    // Both the address and the body try to start new fields. In the address ? and = become %3F and
    // %3D, so it stays one path; in the body & becomes %26, the line break %0D%0A and the percent
    // sign %25.
    const QUrl link = dlgError::mailtoLink("bledy@firma.example?cc=obcy@x.example", "Błąd programu Vendro",
                                           "a&cc=obcy@x.example&Body=b\r\nźle 100%");
    const QByteArray text = link.toEncoded();
    EXPECT_EQ(text, "mailto:bledy@firma.example%3Fcc%3Dobcy@x.example?subject=B%C5%82%C4%85d%20programu%20Vendro"
                    "&Body=a%26cc%3Dobcy%40x.example%26Body%3Db%0D%0A%C5%BAle%20100%25");
    const QUrlQuery query(link);
    EXPECT_EQ(query.queryItems().size(), 2);
    // Decoding gives the body back unchanged, so nothing is lost by the encoding.
    EXPECT_EQ(query.queryItemValue("Body", QUrl::FullyDecoded), "a&cc=obcy@x.example&Body=b\r\nźle 100%");
}

TEST_F(ErrorDialog, TheDialogBelongsToTheMainWindowWhenThereIsOne)
{
    report(kEngineError, "Start");
    // With no main window the dialog has no parent.
    EXPECT_EQ(seen->owner, nullptr);

    QMainWindow main;
    // The main window is recognised by this property; it need not be shown.
    main.setProperty("Tag", "mdi");
    report(kEngineError, "Start");
    EXPECT_EQ(seen->owner, &main);
}

TEST_F(ErrorDialog, AReportMadeWhileTheDialogIsUpRefillsIt)
{
    report(kEngineError, "ZapiszDokumentKasowyZak", [](dlgError &dialog) {
        // Runs while the first dialog is still in its presenter. The second error must land in
        // that same dialog: had another one been made, this reference would still show
        // ZapiszDokumentKasowyZak.
        ErrorReport({482, "Drukarka", "Brak papieru"}, "SendOutlookMail");
        EXPECT_EQ(dialog.errFunkcja, "SendOutlookMail");
        EXPECT_EQ(dialog.txtErrorPolski->toPlainText(), "Drukarka nie odpowiada.");
    });
}

TEST_F(ErrorDialog, TheDetailIsShownButNeverLogged)
{
    reg::RegStringSave(programKey(), "Zapisz błędy", "1");
    // The last argument is the detail. It is added at the end of the explanation, while the log
    // takes only the error and its procedure.
    report({13, "Vendro", "Niezgodność typów"}, "Import komorki", {},
           "Błąd wczytywania danych komórki. Wiersz: 3, kolumna: 7");
    EXPECT_TRUE(seen->explanation.startsWith("Wartość nie jest liczbą."));
    EXPECT_TRUE(seen->explanation.endsWith("Wiersz: 3, kolumna: 7"));
    QFile file(log());
    // The log must exist, otherwise the missing word below would prove nothing.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("Wiersz"));
}

TEST_F(ErrorDialog, ShownForRealTheDialogIsModalAndReturnsWhenClosed)
{
    QString shownTitle;
    QTimer poll;
    // ErrorReport blocks in the dialog's own event loop, so the timer has to be running
    // beforehand. It looks every 10 ms for an active dlgError, notes its title and presses OK.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<dlgError *>(QApplication::activeModalWidget())) {
            shownTitle = dialog->windowTitle();
            dialog->cmdOK->click();
        }
    });
    poll.start(10);
    // If the poll never finds the expected dialog, any modal window still up is closed after five
    // seconds, so the test fails instead of hanging.
    QTimer::singleShot(5000, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    ErrorReport(kEngineError, "BaseConnect");
    EXPECT_EQ(shownTitle, "Błąd programu");
    // Nothing was stored before, so the box starts unticked and closing stores "0".
    EXPECT_EQ(storedProgram("Zapisz błędy"), "0");
}

// A report made while the program holds the write lock returns at once; the dialog comes up once
// the program's event loop finds the lock released, so no other workstation waits on the user.
TEST_F(ErrorDialog, MadeUnderTheWriteLockTheDialogWaitsForTheLocksRelease)
{
    bool locked = true;
    // The probe reads the local flag by reference; it is removed at the end of the test, before
    // the flag goes out of scope.
    ui::setWriteLockProbe([&] { return locked; });
    QStringList shown;
    setErrorPresenter([&](dlgError &dialog) { shown << dialog.errFunkcja; });
    ErrorReport(kEngineError, "ZapiszDokument");
    // Gives a deferred dialog the chance to appear too early; it must not while the probe answers
    // true.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, QStringList()) << "the lock is still held";
    locked = false;
    const QDeadlineTimer deadline(5000);
    // The moment of the retry is not fixed, so events are processed in slices of up to 10 ms until
    // the dialog comes or five seconds have passed.
    while (shown.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(shown, QStringList{"ZapiszDokument"});
    ui::setWriteLockProbe({});
}

TEST_F(ErrorDialog, UnderATestScriptTheReportIsAMessageAndNothingBlocks)
{
    ui::Script script;
    ErrorReport(kEngineError, "BaseConnect");
    // The explanation and the description arrive together as one recorded message, and the log
    // switch is stored as if a dialog had been closed.
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked()[0].title, "Błąd programu");
    EXPECT_TRUE(script.asked()[0].text.contains("Taki zapis już istnieje."));
    EXPECT_TRUE(script.asked()[0].text.contains("Duplikat w indeksie [BaseConnect]"));
    EXPECT_EQ(storedProgram("Zapisz błędy"), "0");

    // With a recorder and a script both alive the recorder takes the report: the script's count
    // stays at 1.
    ErrorRecorder errors;
    ErrorReport(kEngineError, "BaseDefrag");
    EXPECT_EQ(errors.procedures(), QStringList({"BaseDefrag"}));
    EXPECT_EQ(script.asked().size(), 1u);
}

} // namespace
