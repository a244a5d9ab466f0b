// The program parameters: the defaults written on opening, every setting stored under its name
// and put into the settings cache, the change mark and its exception, the folder checks, the
// default user kept when the list lacks him, damaged values, and what a save applies at once.
#include "AdminFixture.h"

#include "admin/ProgramParameters.h"
#include "admin/dlgParPakiet.h"
#include "framework/ControlHelpers.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/ValueBoxes.h"
#include "shell/RefreshTimer.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"

#include <QCheckBox>
#include <QFile>
#include <QPalette>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <functional>
#include <memory>

using namespace admin;

class ProgramParametersTest : public AdminFixture {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base one has to be called here by
        // hand.
        AdminFixture::SetUp();
        // The folder is made on disk because a save refuses a folder that does not exist.
        QDir(profile.path()).mkpath("folder");
        folder = profile.filePath("folder");
    }
    // The first name is fixed, so lists show such a user as the surname followed by Jan. The admin
    // flag matters to the default user list, which leaves out a plain user without a matching row
    // in dbupr.
    static void addUser(const QString &key, const QString &surname, bool admin)
    {
        base().execute("INSERT INTO dboso (Indoso, nazwisko, Imie, Aktywny, Admin) VALUES (?, ?, 'Jan', True, ?)",
                       {key, surname, admin});
    }
    QString folder;
};

TEST_F(ProgramParametersTest, OpeningWithNothingStoredWritesTheDefaultsAndShowsThem)
{
    // Building the dialog is enough to write the defaults; it is neither shown nor confirmed here.
    dlgParPakiet dialog;
    EXPECT_EQ(dialog.windowTitle(), "Parametry programu");
    QStringList tabs;
    for (int i = 0; i < dialog.tabPar->count(); ++i)
        tabs << dialog.tabPar->tabText(i);
    // The order counts elsewhere too: a refused folder is expected to bring up tab index 1, the
    // folders.
    EXPECT_EQ(tabs, QStringList({"&Ogólne", "&Foldery", "&Wygląd", "&Aplikacja"}));
    EXPECT_EQ(programValue("Zapisz przy wyjsciu"), "0");
    EXPECT_EQ(programValue("Instancje"), "1");
    EXPECT_EQ(programValue("Kolor tla"), "-2147483624");
    EXPECT_EQ(programValue("Uzytkownik"), "");
    EXPECT_EQ(programValue("Okno start"), "");
    EXPECT_TRUE(dialog.cbInstancje->isChecked());
    EXPECT_FALSE(dialog.cbZapiszWyjscie->isChecked());
    EXPECT_TRUE(dialog.cbPopraw->isChecked());
    EXPECT_EQ(dialog.cmbKarFontSize->Text(), "8 - standardowy");
    EXPECT_EQ(dialog.cmbRozmiar->Text(), "(rozmiar ekranu)");
    EXPECT_EQ(dialog.cmbOkno->Text(), "(brak)");
    EXPECT_EQ(dialog.cmbPoczta->Text(), "Outlook Express");
    EXPECT_FALSE(dialog.cbAutoRefresh->isChecked());
    EXPECT_FALSE(dialog.txtAutoRefresh->isEnabled());
    // Writing the defaults and filling the controls must not count as an edit.
    EXPECT_FALSE(dialog.cmdZastosuj->isEnabled());
}

TEST_F(ProgramParametersTest, AnUntouchedColourIsWrittenBackAsTheNumberItWas)
{
    // The third number is the one QColor(1, 2, 3) is stored as: 1 + 2 * 256 + 3 * 65536 = 197121.
    for (const QString number : {"-2147483624", "1", "197121"}) {
        // Stored before the dialog is built, since the constructor does the reading.
        shell::RegProgStringSave("Kolor tla", number);
        dlgParPakiet dialog;
        // For "1" the field has to show the application's own Base colour, so the expected value
        // comes from the palette and not from the conversion.
        const QColor expected =
            number == "1" ? QApplication::palette().color(QPalette::Base) : framework::colourOfNumber(number);
        EXPECT_EQ(dialog.txtPole->palette().color(QPalette::Base), expected) << number.toStdString();
        dialog.cmdOk->click();
        EXPECT_EQ(programValue("Kolor tla"), number);
        EXPECT_EQ(shell::settings().KolorTla, number);
    }
}

TEST_F(ProgramParametersTest, EverySettingIsStoredUnderItsNameAndTheCacheFollows)
{
    // The user has to be in the database before a dialog fills its list, or the row that picks JK
    // would have nothing to select.
    addUser("JK", "Kowalski", true);
    // One row is one setting: the edit made in the dialog, the text expected in the registry and
    // the cache member that must follow. A null cache pointer means that only the registry is
    // checked for that setting.
    struct Case {
        const char *registryName;
        std::function<void(dlgParPakiet &)> edit;
        QString stored;
        QString shell::Settings::*cache;
    };
    const QString path = folder;
    // The returned function holds copies of the path and the member pointer, so it stays valid
    // after this lambda has returned. The member pointer is bound to a dialog only when the loop
    // calls it, since each case builds its own.
    const auto folderTyped = [path](controls::OrvClick *dlgParPakiet::*box) {
        return [path, box](dlgParPakiet &d) { type((d.*box)->editor(), path); };
    };
    const Case cases[] = {
        {"Zapisz przy wyjsciu", [](dlgParPakiet &d) { d.cbZapiszWyjscie->click(); }, "1", nullptr},
        {"Uzytkownik", [](dlgParPakiet &d) { d.cmbUzyt->setValue("JK"); }, "JK", nullptr},
        {"Folder pakiet", folderTyped(&dlgParPakiet::txtFolderPakiet), folder, &shell::Settings::FolderPakiet},
        {"Folder baza", folderTyped(&dlgParPakiet::txtFolderBaza), folder, &shell::Settings::FolderBaza},
        {"Folder archiwum", folderTyped(&dlgParPakiet::txtFolderArch), folder, &shell::Settings::FolderArchiwum},
        {"Folder roboczy", folderTyped(&dlgParPakiet::txtFolderTemp), folder, &shell::Settings::FolderRoboczy},
        {"Folder dokumenty", folderTyped(&dlgParPakiet::txtFolderDokum), folder, &shell::Settings::FolderDokumenty},
        {"Folder pomoc", folderTyped(&dlgParPakiet::txtFolderPomoc), folder, &shell::Settings::FolderPomoc},
        {"Kolor tla",
         [this](dlgParPakiet &d) {
             // The answer is prepared before the click, because the click itself asks for the
             // colour. Red goes into the lowest byte, so 1, 2, 3 becomes 0x030201.
             script.colour(QColor(1, 2, 3));
             d.kolTlo->click();
         },
         QString::number(0x030201), &shell::Settings::KolorTla},
        {"Rozmiar czcionki kartoteki", [](dlgParPakiet &d) { d.cmbKarFontSize->setValue("12"); }, "12",
         &shell::Settings::CzcionkaKartoteki},
        {"Rozmiar czcionki slownika", [](dlgParPakiet &d) { d.cmbSloFontSize->setValue("17"); }, "17",
         &shell::Settings::CzcionkaSlownika},
        {"Rozmiar MDI", [](dlgParPakiet &d) { d.cmbRozmiar->setValue("800x600"); }, "800x600",
         &shell::Settings::RozmiarMdi},
        {"Okno start", [](dlgParPakiet &d) { d.cmbOkno->setValue("Zakupy"); }, "Zakupy", nullptr},
        {"Instancje", [](dlgParPakiet &d) { d.cbInstancje->click(); }, "0", nullptr},
        {"Popraw2Click", [](dlgParPakiet &d) { d.cbPopraw->click(); }, "0", &shell::Settings::PoprawDwuklik},
        {"Nie zamykaj", [](dlgParPakiet &d) { d.cbNieZamykaj->click(); }, "1", &shell::Settings::NieZamykajNowy},
        {"Auto Refresh",
         [](dlgParPakiet &d) {
             // The tick comes first, as the minutes box is disabled without it. This row must stay
             // at an odd place in the table: a refresh edit alone leaves "&Zastosuj" disabled, and
             // a click on a disabled button does nothing, so the case can be saved only by "OK".
             d.cbAutoRefresh->click();
             d.txtAutoRefresh->setValue(5);
         },
         "5", &shell::Settings::AutoRefreshMin},
        {"Bez MAPI", [](dlgParPakiet &d) { d.cmbPoczta->setValue("2"); }, "2", &shell::Settings::PocztaTryb},
    };
    // False at the start, so the first, third and every other odd row goes through "OK" and the
    // even rows through "&Zastosuj".
    bool apply = false;
    for (const Case &c : cases) {
        // Each case opens a new dialog over everything the earlier ones saved. The settings pile
        // up, and the checks after the loop rely on that.
        dlgParPakiet dialog;
        c.edit(dialog);
        // "OK" and "&Zastosuj" by turns.
        (apply ? dialog.cmdZastosuj : dialog.cmdOk)->click();
        apply = !apply;
        EXPECT_TRUE(errors.reports().empty()) << c.registryName;
        // Both buttons have to leave the changed mark cleared after a successful save.
        EXPECT_FALSE(dialog.cmdZastosuj->isEnabled()) << c.registryName;
        EXPECT_EQ(programValue(c.registryName), c.stored) << c.registryName;
        // Comparing through a null member pointer would be undefined, so the rows without a cache
        // member are skipped.
        if (c.cache) {
            EXPECT_EQ(shell::settings().*c.cache, c.stored) << c.registryName;
        }
    }
    // The help folder is also kept under the suite's key. A missing value would come back as the
    // fallback "?" and fail the comparison.
    EXPECT_EQ(reg::RegStringRead(shell::suiteKey(), "Folder pomoc", "?"), folder);

    // The next opening shows what was saved.
    dlgParPakiet dialog;
    // The values come out of a newly built dialog, so they have gone through storing, reading and
    // the controls.
    const ProgramParameters shown = dialog.parameters();
    EXPECT_EQ(shown.Uzytkownik, "JK");
    EXPECT_EQ(shown.FolderPomoc, folder);
    EXPECT_EQ(shown.KolorTla, QString::number(0x030201));
    // The stored 197121 has to split back into the same red, green and blue.
    EXPECT_EQ(dialog.kolTlo->Value(), QColor(1, 2, 3));
    EXPECT_EQ(shown.RozmiarMdi, "800x600");
    EXPECT_EQ(shown.OknoStart, "Zakupy");
    EXPECT_EQ(shown.AutoRefreshMin, "5");
    EXPECT_TRUE(dialog.txtAutoRefresh->isEnabled());
    EXPECT_EQ(shown.Instancje, "0");
    EXPECT_EQ(shown.PocztaTryb, "2");
    // Loading values that differ from the defaults must not mark the dialog as changed either.
    EXPECT_FALSE(dialog.cmdZastosuj->isEnabled());
}

TEST_F(ProgramParametersTest, EditsMarkTheDialogChangedExceptTheAutomaticRefresh)
{
    // The last member says whether the action alone must enable "&Zastosuj".
    struct Edit {
        const char *what;
        std::function<void(dlgParPakiet &)> action;
        bool marks;
    };
    const QString path = folder;
    const Edit edits[] = {
        {"folder typed", [](dlgParPakiet &d) { type(d.txtFolderBaza->editor(), "x"); }, true},
        {"browse cancelled",
         [this](dlgParPakiet &d) {
             // The cancel is queued before the click that asks. Pressing the browse button marks
             // the dialog changed even though the folder stays as it was.
             script.cancel();
             d.txtFolderArch->button()->click();
         },
         true},
        {"cbZapiszWyjscie", [](dlgParPakiet &d) { d.cbZapiszWyjscie->click(); }, true},
        {"cbNieZamykaj", [](dlgParPakiet &d) { d.cbNieZamykaj->click(); }, true},
        {"cmbOkno", [](dlgParPakiet &d) { d.cmbOkno->setValue("Produkty"); }, true},
        {"cmbSloFontSize", [](dlgParPakiet &d) { d.cmbSloFontSize->setValue("10"); }, true},
        {"kolTlo",
         [this](dlgParPakiet &d) {
             script.colour(Qt::red);
             d.kolTlo->click();
         },
         true},
        {"cbAutoRefresh", [](dlgParPakiet &d) { d.cbAutoRefresh->click(); }, false},
        {"minutes",
         [](dlgParPakiet &d) {
             // Neither the tick nor the new minutes enable "&Zastosuj", so a user who changes only
             // the refresh has to save with "OK".
             d.cbAutoRefresh->click();
             d.txtAutoRefresh->setValue(7);
         },
         false},
    };
    for (const Edit &edit : edits) {
        dlgParPakiet dialog;
        edit.action(dialog);
        // The dialogs of this loop are dropped without saving, so no edit reaches the next case.
        EXPECT_EQ(dialog.cmdZastosuj->isEnabled(), edit.marks) << edit.what;
    }

    // A browse answered keeps the folder; a cancelled one the text as it was.
    dlgParPakiet dialog;
    // Some text has to be there first, or a cancel that emptied the box would go unnoticed.
    type(dialog.txtFolderPomoc->editor(), "stary");
    script.cancel();
    dialog.txtFolderPomoc->button()->click();
    EXPECT_EQ(dialog.txtFolderPomoc->Text(), "stary");
    script.path(path);
    dialog.txtFolderPomoc->button()->click();
    EXPECT_EQ(dialog.txtFolderPomoc->Text(), path);
    EXPECT_EQ(script.asked().back().title, "Wybierz folder plików pomocy");

    // Ticking with 0 minutes stores "0"; the box is then clear and the minutes disabled.
    dialog.cbAutoRefresh->click();
    EXPECT_TRUE(dialog.txtAutoRefresh->isEnabled());
    dialog.cmdOk->click();
    // The tick has no stored value of its own: the minutes stand for both, and 0 means off.
    EXPECT_EQ(programValue("Auto Refresh"), "0");
    dlgParPakiet next;
    EXPECT_FALSE(next.cbAutoRefresh->isChecked());
    EXPECT_FALSE(next.txtAutoRefresh->isEnabled());
}

TEST_F(ProgramParametersTest, FolderIstniejeTakesExistingFoldersAndTheEmptyText)
{
    const QString file = profile.filePath("plik.txt");
    // An empty file is made so that a path that exists but is no folder can be tried.
    QFile(file).open(QIODevice::WriteOnly);
    // Either kind of slash is accepted, with or without one at the end. The empty text passes
    // because a folder may be left unset.
    const std::pair<QString, bool> cases[] = {
        {"", true},
        {folder, true},
        {folder + "/", true},
        {QString(folder).replace('/', '\\') + "\\", true},
        {file, false},
        {folder + "/brak", false},
        {"C:\\Program Files\\Vendro", false},
    };
    for (const auto &[text, exists] : cases)
        EXPECT_EQ(FolderIstnieje(text), exists) << text.toStdString();
}

TEST_F(ProgramParametersTest, AWrongFolderStopsTheSaveAtTheFirstFailingBox)
{
    dlgParPakiet dialog;
    dialog.show();
    // The help folder is typed first but checked last, so a message about the database folder
    // proves that the boxes are checked in their own order and not in the order of editing.
    type(dialog.txtFolderPomoc->editor(), folder + "/brak");
    type(dialog.txtFolderBaza->editor(), folder + "/brak");
    // This and the next edit are valid. They show how far a save gets before the folder checks
    // stop it.
    dialog.cmbKarFontSize->setValue("14");
    dialog.cbNieZamykaj->click();
    dialog.cmdOk->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // One message only: the wrong help folder is not reported while the database folder is still
    // wrong.
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked().front().text, "Błędny folder bazy. Wprowadź istniejący folder i spróbuj ponownie.");
    EXPECT_EQ(script.asked().front().title, "Błąd zapisu folderu");
    EXPECT_EQ(script.asked().front().icon, ui::Icon::Exclamation);
    EXPECT_EQ(dialog.tabPar->currentIndex(), 1);
    // focusWidget gives the child that holds the focus within its window, so the check does not
    // need the dialog to be the active window.
    EXPECT_EQ(dialog.focusWidget(), dialog.txtFolderBaza->editor());
    // The edits are still unsaved as a whole, so the changed mark has to survive the refusal.
    EXPECT_TRUE(dialog.cmdZastosuj->isEnabled());
    // What comes before the checks is stored; the cache keeps its folders and fonts.
    EXPECT_EQ(programValue("Rozmiar czcionki kartoteki"), "14");
    EXPECT_EQ(programValue("Nie zamykaj"), "1");
    // After a refused save the registry and the cache differ: 14 is stored while the running
    // program still works with 8.
    EXPECT_EQ(shell::settings().CzcionkaKartoteki, "8");
    EXPECT_EQ(shell::settings().FolderBaza, "");
    EXPECT_EQ(programValue("Folder baza"), "");

    // The texts stand in the order of the FolderBox values counted from 0, because the loop below
    // casts the index to that type.
    const QStringList messages = {
        "Błędny folder programu. Wprowadź istniejący folder i spróbuj ponownie.",
        "Błędny folder bazy. Wprowadź istniejący folder i spróbuj ponownie.",
        "Błędny folder archiwum. Wprowadź istniejący folder i spróbuj ponownie.",
        "Błędny folder roboczy. Wprowadź istniejący folder i spróbuj ponownie.",
        "Błędny folder dokumentów. Wprowadź istniejący folder i spróbuj ponownie.",
        "Błędny folder plików pomocy. Wprowadź istniejący folder i spróbuj ponownie.",
    };
    for (int box = 0; box < messages.size(); ++box)
        EXPECT_EQ(folderMessage(FolderBox(box)), messages[box]);
}

TEST_F(ProgramParametersTest, AStoredDefaultUserTheListLacksIsKeptUnlessAnotherIsPicked)
{
    addUser("JK", "Kowalski", true);
    addUser("AN", "Nowak", false);
    // This row is what brings AN into the list without the admin flag. XX gets neither and has to
    // be missing from it.
    base().execute("INSERT INTO dbupr (Indoso, Indprg, Poziom) VALUES ('AN', 'QV', 'E+W')");
    addUser("XX", "Obcy", false);
    // No user has this key, so the list cannot show the stored value.
    shell::RegProgStringSave("Uzytkownik", "ZZ");
    {
        dlgParPakiet dialog;
        QStringList users;
        for (int i = 0; i < dialog.cmbUzyt->ListCount(); ++i)
            users << dialog.cmbUzyt->itemText(i);
        EXPECT_EQ(users, QStringList({"(brak)", "Kowalski Jan", "Nowak Jan"}));
        // Saving an untouched list must not replace the unknown key by the empty first entry the
        // user sees.
        dialog.cmdOk->click();
    }
    EXPECT_EQ(programValue("Uzytkownik"), "ZZ");

    // Without a database no users can be read and only the first entry remains, which must not
    // wipe the stored key either.
    connection::BaseDisconnect();
    {
        dlgParPakiet dialog;
        EXPECT_EQ(dialog.cmbUzyt->ListCount(), 1);
        dialog.cmdOk->click();
    }
    EXPECT_EQ(programValue("Uzytkownik"), "ZZ");
    // The users have to be listed again so that one can be picked.
    connect();
    {
        dlgParPakiet dialog;
        // Going to AN first makes the return to entry 0 a real change of selection. Only such a
        // pick may clear the stored key, while the same entry left untouched kept it above.
        dialog.cmbUzyt->setValue("AN");
        dialog.cmbUzyt->setListIndex(0);
        dialog.cmdOk->click();
    }
    EXPECT_EQ(programValue("Uzytkownik"), "");
}

TEST_F(ProgramParametersTest, ValuesThatShouldBeNumbersAndAreNotReadAsTheirDefaults)
{
    // The first three settings are damaged in the registry and the next four in the cache, since
    // those are the places the dialog reads them from. Damaging the other copy would test nothing.
    shell::RegProgStringSave("Kolor tla", "zielony");
    shell::RegProgStringSave("Instancje", "tak");
    shell::RegProgStringSave("Zapisz przy wyjsciu", "?");
    shell::settings().AutoRefreshMin = "co chwilę";
    shell::settings().CzcionkaKartoteki = "duża";
    shell::settings().PocztaTryb = "x";
    shell::settings().PoprawDwuklik = "";
    dlgParPakiet dialog;
    const ProgramParameters shown = dialog.parameters();
    EXPECT_EQ(shown.KolorTla, "-2147483624");
    EXPECT_EQ(shown.Instancje, "1");
    EXPECT_EQ(shown.ZapiszWyjscie, "0");
    // A refresh text that is no number counts as 0 minutes, so the refresh is off and its box
    // disabled.
    EXPECT_EQ(shown.AutoRefreshMin, "0");
    EXPECT_FALSE(dialog.txtAutoRefresh->isEnabled());
    EXPECT_EQ(shown.CzcionkaKartoteki, "8");
    EXPECT_EQ(shown.PocztaTryb, "0");
    EXPECT_EQ(shown.PoprawDwuklik, "1");
}

// A register window that notes the font its grid would take.
class FontWatcher : public QWidget, public shell::RegisterWindow {
public:
    FontWatcher() { setObjectName("karTEST"); }
    // The font is taken from the cache at the moment of the call, so a save that refreshed the
    // grids before updating the cache would record the old size.
    void GridRefresh() override { fonts << shell::settings().CzcionkaKartoteki; }
    QStringList fonts;
};

TEST_F(ProgramParametersTest, EverySaveAppliesTheSizeTheTimerAndTheGridFontsAtOnce)
{
    // The main window and the watcher exist before the dialog and outlive it, so each save finds
    // them open.
    shell::mdiMenu main;
    FontWatcher watcher;
    {
        dlgParPakiet dialog;
        dialog.cmbRozmiar->setValue("800x600");
        dialog.cmbKarFontSize->setValue("15");
        dialog.cbAutoRefresh->click();
        dialog.txtAutoRefresh->setValue(3);
        // "&Zastosuj" leaves the dialog open, so that the same one can save again with "OK"
        // further down.
        dialog.cmdZastosuj->click();
        EXPECT_FALSE(main.isMaximized());
        // The chosen size is that of the whole window with its frame, not of the area inside.
        EXPECT_EQ(main.frameGeometry().size(), QSize(800, 600));
        EXPECT_TRUE(main.refreshTimer().armed());
        EXPECT_EQ(main.refreshTimer().count(), 0);
        EXPECT_EQ(watcher.fonts, QStringList{"15"});
        // The tick is made by hand, so the test does not wait for real minutes. It moves the count
        // off 0, which lets the next save show that it starts the count afresh.
        main.refreshTimer().tick();
        EXPECT_EQ(main.refreshTimer().count(), 1);
        // "OK" without a change applies it all again.
        dialog.cmdOk->click();
        EXPECT_EQ(main.refreshTimer().count(), 0);
        EXPECT_EQ(watcher.fonts, QStringList({"15", "15"}));
    }
    dlgParPakiet dialog;
    // Entry 0 stores the empty text, and with it the main window goes back to being maximised.
    dialog.cmbRozmiar->setListIndex(0);
    // The three minutes saved above open this dialog with the box ticked, so the click clears it.
    dialog.cbAutoRefresh->click();
    dialog.cmdOk->click();
    EXPECT_TRUE(main.isMaximized());
    EXPECT_FALSE(main.refreshTimer().armed());
    EXPECT_EQ(programValue("Rozmiar MDI"), "");
}
