// The help commands, the check that a file can be opened, the web page, the e-mail question and the
// folder chooser.
#include "HelpFakeDesktop.h"
#include "MainFixture.h"

#include "shell/Help.h"

#include <QAction>
#include <QDir>

// Runs the help commands through the main window's menu, with a fake desktop in place of the real
// one. Messages to the user go to the script, files and addresses handed over go to
// desktop.opened, and the tests compare both.
class HelpTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        reg::RegKeyCreate(shell::programKey());
        shell::settings().FolderPomoc = helpFolder();
        // Takes over the folder set on the line above, so it has to be called again after
        // FolderPomoc changes.
        shell::PomocPlikUstaw();
    }
    QString helpFolder() const { return dir.filePath("pomoc"); }
    void putFile(const QString &folder, const QString &name)
    {
        // mkpath also creates missing parent folders and succeeds when the folder is already
        // there.
        QDir().mkpath(folder);
        writeFile(QDir(folder).filePath(name), "x");
    }
    // Needs the main window, so each test that uses it calls start() first.
    void run(const QString &item) { window->menuItem(item)->trigger(); }
    // What was handed to the desktop, one per line.
    std::string opened() const { return desktop.opened.join('\n').toStdString(); }
    QString checkText(const QString &path) const
    {
        return "Sprawdź czy plik: " + path +
               " jest dostępny. Sprawdź foldery programu - menu Narzędzia, polecenie Parametry programu.";
    }

    // The guard must be declared before the reference, because members are initialised in the
    // order of their declaration. As a member it has the fake in place before SetUp runs and until
    // after TearDown.
    DesktopGuard guard;
    FakeDesktop &desktop = *guard.desktop;
};

TEST_F(HelpTest, FileAssocCheckSaysWhyAFileCannotBeOpened)
{
    struct Case {
        bool present;
        os::Opener opener;
        bool result;
        const char *title; // empty: no message
        const char *text;  // "check", "check hint" or "hint"
    };
    // A missing file is reported even with an application registered. A present file without one
    // gets both sentences and [31] in the title. When the desktop cannot tell, only the caller's
    // hint is shown.
    const Case cases[] = {
        {true, os::Opener::Registered, true, "", ""},
        {false, os::Opener::Registered, false, "Błąd otwarcia pliku", "check"},
        {true, os::Opener::Unregistered, false, "Błąd otwarcia pliku [31]", "check hint"},
        {true, os::Opener::Unavailable, false, "Błąd otwarcia pliku", "hint"},
    };
    const QString folder = dir.filePath("dok");
    const QString path = QDir(folder).filePath("Plik.pdf");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.present ? " present" : " missing"));
        // Each case starts without the file, so one left by the case before cannot count as
        // present.
        QFile::remove(path);
        if (c.present)
            putFile(folder, "Plik.pdf");
        desktop.answer = c.opener;
        // A new script for each case, so asked() holds only the messages of this call.
        ui::Script asked;
        EXPECT_EQ(shell::FileAssocCheck("Plik.pdf", folder, "Zainstaluj przeglądarkę."), c.result);
        // Turns the keywords into the full text: "check hint" becomes the sentence with the path,
        // a space and the hint.
        const QString text =
            QString(c.text).replace("check", checkText(path)).replace("hint", "Zainstaluj przeglądarkę.");
        if (*c.title) {
            ASSERT_EQ(asked.asked().size(), 1u);
            EXPECT_EQ(asked.asked().at(0).title, c.title);
            EXPECT_EQ(asked.asked().at(0).text, text);
            EXPECT_EQ(asked.asked().at(0).icon, ui::Icon::Information);
        } else {
            EXPECT_TRUE(asked.asked().empty());
        }
    }
}

TEST_F(HelpTest, HelpAndManualOpenTheFilesOrSayWhyNot)
{
    start();
    // Missing: the message names the file, nothing is opened.
    run("mnuPomocSpis");
    run("mnuPomocPodrecznik");
    // The contents command looks for the .chm file and the manual command for the .pdf file, each
    // in the folder set in SetUp.
    EXPECT_EQ(script.texts(), (QStringList{checkText(QDir(helpFolder()).filePath("Vendro.chm")),
                                           checkText(QDir(helpFolder()).filePath("Vendro.pdf"))}));
    EXPECT_TRUE(desktop.opened.isEmpty());

    // The files appear after the commands have already failed once, so their presence must be
    // checked anew at each command.
    putFile(helpFolder(), "Vendro.chm");
    putFile(helpFolder(), "Vendro.pdf");
    run("mnuPomocSpis");
    run("mnuPomocIndeks");
    run("mnuPomocPodrecznik");
    const QString help = QDir(helpFolder()).filePath("Vendro.chm");
    // Contents and index open the same help file, hence help twice.
    EXPECT_EQ(desktop.opened, (QStringList{help, help, QDir(helpFolder()).filePath("Vendro.pdf")})) << opened();

    // No reader for the manual: the hint of the manual, with the reason's number.
    desktop.answer = os::Opener::Unregistered;
    run("mnuPomocPodrecznik");
    // Two messages came from the missing files, and this is the third. The count of opened files
    // stays at 3, so the manual was not handed over.
    ASSERT_EQ(script.asked().size(), 3u);
    EXPECT_EQ(script.asked().at(2).title, "Błąd otwarcia pliku [31]");
    EXPECT_TRUE(script.asked().at(2).text.endsWith(shell::manualHint()));
    EXPECT_TRUE(shell::manualHint().startsWith("Aby otworzyć podręcznik użytkownika wymagane jest zainstalowanie"));
    EXPECT_EQ(desktop.opened.size(), 3);
}

TEST_F(HelpTest, WithoutAHelpFolderTheFilesAreLookedForWhereTheHelpIs)
{
    shell::settings().FolderPomoc.clear();
    // SetUp has already made this call with a folder set; it is repeated so that the empty setting
    // takes effect. The files are then expected in Help below the program folder.
    shell::PomocPlikUstaw();
    start();
    const QString folder = QDir(shell::programFolder()).filePath("Help");
    putFile(folder, "Vendro.chm");
    putFile(folder, "Vendro.pdf");
    run("mnuPomocIndeks");
    run("mnuPomocPodrecznik");
    EXPECT_TRUE(script.asked().empty());
    EXPECT_EQ(desktop.opened, (QStringList{QDir(folder).filePath("Vendro.chm"), QDir(folder).filePath("Vendro.pdf")}))
        << opened();
}

TEST_F(HelpTest, WebPageOpensOnlyWebAddresses)
{
    // Only complete http and https addresses pass. Spaces around the address are dropped and a
    // space inside becomes %20. For the rest, also an address without a scheme and an empty one,
    // nothing is opened and no message is shown.
    const QList<std::pair<QString, QString>> cases = {
        {"https://www.orvane.example/vendro", "https://www.orvane.example/vendro"},
        {" http://firma.example/a b ", "http://firma.example/a%20b"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"ftp://firma.example/", ""},
        {"www.firma.example", ""},
        {"", ""},
    };
    start();
    for (const auto &[page, link] : cases) {
        SCOPED_TRACE(page.toStdString());
        desktop.opened.clear();
        // The address is stored after the window was started, so the command has to read it at the
        // time of the click.
        reg::RegStringSave(shell::programKey(), "Strona programu", page);
        run("mnuPomocInternet");
        EXPECT_EQ(opened(), link.toStdString());
    }
    EXPECT_TRUE(script.asked().empty());
}

TEST_F(HelpTest, QuestionGoesToTheMailProgramAsOneEncodedLink)
{
    // Modes 2 and 3 add a body that asks the user to write the question there. Modes 0 and 1 send
    // the subject alone.
    const QList<std::pair<QString, QString>> cases = {
        // "1": the subject without the suite's name, no body.
        {"1", "mailto:pytania@orvane.example?subject=Pytanie%20Vendro%20wersja%202.22.4"},
        {"2", "mailto:pytania@orvane.example?subject=Pytanie%20Kalvor%20Vendro%20wersja%202.22.4"
              "&body=%3CTutaj%20wpisz%20tre%C5%9B%C4%87%20pytania%3E"},
        {"3", "mailto:pytania@orvane.example?subject=Pytanie%20Kalvor%20Vendro%20wersja%202.22.4"
              "&body=%3CTutaj%20wpisz%20tre%C5%9B%C4%87%20pytania%3E"},
        {"0", "mailto:pytania@orvane.example?subject=Pytanie%20Kalvor%20Vendro%20wersja%202.22.4"},
    };
    start();
    for (const auto &[mode, link] : cases) {
        SCOPED_TRACE(mode.toStdString());
        desktop.opened.clear();
        shell::settings().PocztaTryb = mode;
        run("mnuPomocPytanie");
        EXPECT_EQ(opened(), link.toStdString());
    }
    // The wait cursor must be gone once the link has been handed over.
    EXPECT_FALSE(ui::hourglassShown());

    // An address that tries to add recipients stays one address.
    reg::RegStringSave(shell::programKey(), "Pytanie adres", "a@b.example?bcc=x@y.example&cc=z@w.example");
    ui::setProgramTitle("Vendro(1)");
    shell::settings().PocztaTryb = "1";
    desktop.opened.clear();
    run("mnuPomocPytanie");
    EXPECT_EQ(opened(), "mailto:a@b.example%3Fbcc%3Dx@y.example%26cc%3Dz@w.example"
                        "?subject=Pytanie%20Vendro%281%29%20wersja%202.22.4");
}

TEST_F(HelpTest, MailLinksAndWebAddressesAreEncodedAndChecked)
{
    EXPECT_EQ(os::mailtoLink("a@b.example", "x&body=y #z", "1\n2").toString(QUrl::FullyEncoded),
              "mailto:a@b.example?subject=x%26body%3Dy%20%23z&body=1%0A2");
    // In a mailto link a comma separates recipients, so one inside an address has to be written as
    // %2C. With no body given the link has no body field.
    EXPECT_EQ(os::mailtoLink("a,b@c.example", "").toString(QUrl::FullyEncoded), "mailto:a%2Cb@c.example?subject=");
    // The scheme is accepted in capitals too, but an address needs a host and a web scheme.
    EXPECT_TRUE(os::webAddress("HTTPS://a.example").has_value());
    EXPECT_FALSE(os::webAddress("https://").has_value());
    EXPECT_FALSE(os::webAddress("mailto:a@b.example").has_value());
}

TEST_F(HelpTest, FolderChooserStartsAtTheFieldAndKeepsItWhenCancelled)
{
    const QString chosen = dir.filePath("wybrany");
    // The field is both input and output: its folder is where the chooser starts, and it receives
    // the folder chosen.
    QString field = "C:\\Dane\\Bazy";
    script.path(chosen);
    EXPECT_EQ(shell::FolderWybierz(nullptr, "Wybierz folder", field), chosen);
    EXPECT_EQ(field, chosen);
    EXPECT_EQ(script.asked().at(0).title, "Wybierz folder");
    EXPECT_EQ(script.asked().at(0).file.folder, shell::nativeFolder("C:\\Dane\\Bazy"));

    // After a cancel both the result and the field keep the folder chosen before, so a caller can
    // use the result without asking whether the user cancelled.
    script.cancel();
    EXPECT_EQ(shell::FolderWybierz(nullptr, "Wybierz folder", field), chosen);
    EXPECT_EQ(field, chosen);

    QString empty;
    script.cancel();
    EXPECT_EQ(shell::FolderWybierz(nullptr, "Wybierz folder", empty), "");
    // An empty field has no folder to start from, so the chooser opens at the root, and cancelling
    // leaves it empty.
    EXPECT_EQ(script.asked().at(2).file.folder, QDir::rootPath());
}
