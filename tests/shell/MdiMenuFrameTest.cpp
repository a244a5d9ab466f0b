// The main window's frame: its caption, its state and size, the band widths and its closing.
#include "MainFixture.h"

#include "platform/controls/TextFit.h"
#include "shell/BandBar.h"
#include "shell/Twips.h"
#include "shell/ValueCombo.h"

#include <QAction>
#include <QProgressBar>
#include <QMouseEvent>

namespace {

// Runs several rounds because handling one event can post another, for example a state change that
// leads to a new caption.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

} // namespace

TEST_F(MainWindowTest, CaptionShowsTheMaximisedChild)
{
    shell::mdiMenu *main = start();
    NotedWindow *sales = child("karFADOK");
    sales->setWindowTitle("Dokumenty sprzedaży");
    // The frame has a single child here, so index 0 is the window around sales.
    QMdiSubWindow *sub = main->area()->subWindowList().at(0);

    sub->showMaximized();
    settle();
    EXPECT_EQ(main->windowTitle(), "Vendro - [Dokumenty sprzedaży]");

    // A title changed while the child is maximised must reach the caption too, without another
    // change of state.
    sales->setWindowTitle("Dokumenty sprzedaży - FV");
    settle();
    EXPECT_EQ(main->windowTitle(), "Vendro - [Dokumenty sprzedaży - FV]");

    sub->showNormal();
    settle();
    EXPECT_EQ(main->windowTitle(), "Vendro");

    sub->showMaximized();
    settle();
    // The child goes while still maximised, so its title has to leave the caption without a
    // showNormal() first.
    sub->close();
    settle();
    EXPECT_EQ(main->windowTitle(), "Vendro");
}

// What a child window sees of the frame while it is destroyed.
class FrameWatcher : public NotedWindow {
public:
    // Keeps a reference to the caller's list, which must outlive the watcher because the
    // destructor still writes to it.
    FrameWatcher(QStringList &seen, const QString &name) : NotedWindow(name), seen_(seen) {}
    // window() gives the top-level ancestor. Once the destructor of mdiMenu has finished and that
    // of its base class runs, qobject_cast no longer finds an mdiMenu and yields null, so the
    // noted text tells how far the frame's destruction had come.
    ~FrameWatcher() override
    {
        seen_ << objectName() + (qobject_cast<shell::mdiMenu *>(window()) ? " in the frame" : " in a shell of it");
    }

private:
    QStringList &seen_;
};

TEST_F(MainWindowTest, ChildWindowsGoWhileTheFrameIsStillWhole)
{
    // As the error dialog's "Przerwij" and every teardown leave it: the main window deleted with
    // maximised children open, one of them active. Under the sanitizers a caption update on the half
    // destroyed frame is a report.
    QStringList seen;
    shell::mdiMenu *main = start();
    // The window shown last is the active one, which is why the caption names karFADOK.
    for (const char *name : {"karSWKON", "karFADOK"}) {
        auto *watcher = new FrameWatcher(seen, name);
        main->addChild(watcher)->showMaximized();
    }
    settle();
    ASSERT_EQ(main->windowTitle(), "Vendro - [karFADOK]");
    // Deletes the frame together with its children. The pointer main dangles from here on, so the
    // rest of the test looks at seen alone.
    window.reset();
    settle();
    // The order in which the children are destroyed is not part of the rule, so the list is sorted
    // before it is compared.
    seen.sort();
    EXPECT_EQ(seen, (QStringList{"karFADOK in the frame", "karSWKON in the frame"}));
}

TEST_F(MainWindowTest, MinimisingHidesPickersAndTheLineDialog)
{
    shell::mdiMenu *main = start();
    NotedWindow *picker = ownWindow("dajSWKON");
    NotedWindow *line = ownWindow("dokFAPOZ", "");
    NotedWindow *dictionary = ownWindow("sloSWJED", "");

    // The picker and the line dialog are hidden with the frame, while the dictionary window stays
    // on the screen.
    main->showMinimized();
    EXPECT_FALSE(picker->isVisible());
    EXPECT_FALSE(line->isVisible());
    EXPECT_TRUE(dictionary->isVisible());

    // Set while minimised, so that the check below shows the return clearing panel 1 to a single
    // space.
    main->StatusText("Kopiowanie...");
    main->showMaximized();
    EXPECT_TRUE(line->isVisible());
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(main->statusPanel(1)->text(), " ");

    // The line dialog is visible again at this point. A return to normal size leaves it hidden,
    // unlike the return to maximised above.
    main->showMinimized();
    main->showNormal();
    EXPECT_FALSE(line->isVisible());
    EXPECT_FALSE(picker->isVisible());
}

TEST_F(MainWindowTest, SizeSettingGivesNormalSizesOrMaximised)
{
    // An empty size stands for maximised. Only the exact spellings of the three sizes count:
    // 1280x1024 and 800X600 with a capital X end up maximised like the empty setting.
    const QList<std::pair<QString, QSize>> cases = {
        {"640x480", {640, 480}}, {"800x600", {800, 600}}, {"1024x768", {1024, 768}}, {"", {}},
        {"1280x1024", {}},       {"800X600", {}},
    };
    shell::mdiMenu *main = start();
    // The cases share one window, so a setting is also tried on the state that the one before it
    // left.
    for (const auto &[setting, size] : cases) {
        SCOPED_TRACE(setting.toStdString());
        shell::MdiSizeSet(setting);
        EXPECT_EQ(main->isMaximized(), size.isEmpty());
        if (!size.isEmpty()) {
            // The setting is the outer size, window frame included, hence frameGeometry() and not
            // size().
            EXPECT_EQ(main->frameGeometry().size(), size);
        }
    }
}

TEST_F(MainWindowTest, SizeSettingIsAppliedAtStart)
{
    // Has to be stored before start(), which is where the setting is read.
    reg::RegStringSave(shell::programKey(), "Rozmiar MDI", "800x600");
    shell::mdiMenu *main = start();
    EXPECT_FALSE(main->isMaximized());
    EXPECT_EQ(main->frameGeometry().size(), QSize(800, 600));
}

TEST_F(MainWindowTest, BandWidthsComeBackOnTheSameScreenWidthOnly)
{
    // The screen width is the last part of the key, so widths saved on a screen 256 pixels wider
    // lie under another key and must not be taken.
    const QString here = shell::programKey() + "\\Bar Vendro\\" + QString::number(shell::screenWidth());
    const QString elsewhere = shell::programKey() + "\\Bar Vendro\\" + QString::number(shell::screenWidth() + 256);
    reg::RegStringSave(here, "Bar 2 Width", "2250");
    reg::RegStringSave(elsewhere, "Bar 3 Width", "3000");
    reg::RegStringSave(shell::programKey(), "Rozmiar MDI", "1024x768");

    shell::mdiMenu *main = start();
    EXPECT_EQ(main->coolMenu()->bandWidth(2), 2250);
    // 945 is the design width. The 3000 stored for the other screen was not used.
    EXPECT_EQ(main->coolMenu()->bandWidth(3), 945);

    main->coolMenu()->setBandWidth(4, 1500);
    // Closing writes the widths back: the changed band 4 as 1500 and band 2 as it was loaded.
    EXPECT_TRUE(main->close());
    EXPECT_EQ(stored(here, "Bar 4 Width"), "1500");
    EXPECT_EQ(stored(here, "Bar 2 Width"), "2250");
}

TEST_F(MainWindowTest, FirstStartKeepsTheDesignWidths)
{
    reg::RegStringSave(shell::programKey(), "Rozmiar MDI", "1024x768");
    shell::mdiMenu *main = start();
    // The last band takes what the row leaves.
    EXPECT_EQ(main->coolMenu()->bandWidth(2), 1695);
    EXPECT_EQ(main->coolMenu()->bandWidth(4), 1005);
    EXPECT_GT(main->coolMenu()->bandWidth(5), 495);
}

TEST_F(MainWindowTest, BoxesWidenToTheirLongestEntryAndTheProgressBarKeepsItsWidth)
{
    reg::RegStringSave(shell::programKey(), "Rozmiar MDI", "1024x768");
    shell::mdiMenu *main = start();
    main->cmbSpRejestr()->addEntry(1, "Sprzedaż krajowa");
    main->cmbSpRejestr()->setValue(1);
    main->cmbOkres()->addEntry("3.2024", "03.2024");
    main->cmbOkres()->setValue("3.2024");
    // The bands are laid out again through events, so the widths are measured after those have
    // run.
    settle();
    // The casts give the two box types a common one, which the braced list needs. A null shortfall
    // means that the current text fits.
    for (QComboBox *box : {static_cast<QComboBox *>(main->cmbSpRejestr()), static_cast<QComboBox *>(main->cmbOkres())})
        EXPECT_TRUE(controls::textShortfall(box).isNull()) << box->currentText().toStdString();
    // The designed widths stay the least.
    EXPECT_GE(main->coolMenu()->bandWidth(3), 945);
    EXPECT_GE(main->coolMenu()->bandWidth(4), 1005);
    // However much of the row the last band takes, the bar stays as designed, not an empty box.
    EXPECT_GT(main->coolMenu()->bandWidth(5), 495);
    // The band may grow beyond 495 twips, but the bar inside it does not grow along.
    EXPECT_EQ(main->Probar()->width(), shell::twipsToPixels(495));
}

TEST_F(MainWindowTest, ChildThatRefusesToCloseKeepsTheProgramRunning)
{
    shell::mdiMenu *main = startWithDatabase();
    // With this setting at 1, closing stores the open database under Baza, which lets the test see
    // whether a refused close has already saved something.
    reg::RegStringSave(shell::programKey(), "Zapisz przy wyjsciu", "1");
    NotedWindow *editor = child("dokFADOK", "Popraw");
    editor->refuseClose = true;

    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    // The children are asked before anything is saved, so a refusal leaves the registry untouched.
    EXPECT_EQ(storedProgram("Baza"), "<none>");

    editor->refuseClose = false;
    EXPECT_TRUE(main->close());
    EXPECT_EQ(storedProgram("Baza"), "Firma");
}

TEST_F(MainWindowTest, StatusPanelDoubleClicksRunTheirCommands)
{
    shell::mdiMenu *main = start();
    recordCommands({"mnuNarzZmienUzyt", "mnuKarFiltr"});
    // All seven panels get a double click, but just two commands may run, in the order of the
    // panels.
    for (int number = 1; number <= 7; ++number) {
        QWidget *panel = main->statusPanel(number);
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), panel->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // sendEvent() delivers at once, so the event can live on the stack and no event loop has
        // to run before the check.
        QApplication::sendEvent(panel, &click);
    }
    EXPECT_EQ(ran, (QStringList{"mnuNarzZmienUzyt", "mnuKarFiltr"}));
}

TEST_F(MainWindowTest, ToolbarButtonsRunTheCommandsOfTheirTooltips)
{
    shell::mdiMenu *main = startWithDatabase();
    // No command is recorded for Zestawienia roczne, so triggering its button adds nothing to ran.
    // An unknown tooltip, as in the call below, is ignored in the same way.
    recordCommands({"mnuKarDokZak", "mnuSloKontrah", "mnuKarFiltr"});
    for (const QString tooltip : {"Dokumenty zakupu", "Kontrahenci", "Filtr...", "Zestawienia roczne"})
        main->toolButtons(tooltip).at(0)->trigger();
    main->toolButtonClicked("Nieznany");
    EXPECT_EQ(ran, (QStringList{"mnuKarDokZak", "mnuSloKontrah", "mnuKarFiltr"}));
}
