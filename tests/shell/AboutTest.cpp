// The about box: its texts, its icon, the link to the program's page, and its showing from the
// help menu.
#include "HelpFakeDesktop.h"
#include "MainFixture.h"

#include "shell/Twips.h"
#include "shell/frmAbout.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

class AboutTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The link test stores its page address under this key, so the key is created before each
        // test body runs.
        reg::RegKeyCreate(shell::programKey());
    }
    // Delivers press and release straight to the widget and returns once both are handled, so the
    // result can be checked on the next line and the box need not be shown.
    static void click(QWidget *target)
    {
        const QPointF at(2, 2);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The held buttons must match the moment: the left one is down during the press, and
            // none is down any more at the release.
            QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        }
    }

    DesktopGuard guard;
};

TEST_F(AboutTest, ShowsTheProgramWithTheSuiteAndTheVersion)
{
    shell::frmAbout about;
    EXPECT_EQ(about.objectName(), "frmAbout");
    EXPECT_EQ(about.windowTitle(), "O programie");
    // A twip is 1/1440 inch, so at 96 dpi, which is 15 twips a pixel, this comes to 393 by 258
    // pixels.
    EXPECT_EQ(about.size(), QSize(shell::twipsToPixels(5895), shell::twipsToPixels(3870)));
    EXPECT_EQ(about.labTitle()->text(), "Kalvor Vendro");
    EXPECT_TRUE(about.labTitle()->font().bold());
    EXPECT_EQ(about.findChild<QLabel *>("labPakiet")->text(), "program pakietu Kalvor");
    EXPECT_EQ(about.lblVersion()->text(), "Wersja: 2.24.4");
    EXPECT_EQ(about.labLink()->toolTip(), "https://www.orvane.example/vendro");
    EXPECT_TRUE(about.labLink()->font().underline());
    EXPECT_FALSE(about.picIcon()->pixmap().isNull());
    EXPECT_FALSE(about.lblDisclaimer()->text().isEmpty());
    EXPECT_TRUE(about.cmdOK()->isDefault());

    // A second copy's changed title.
    ui::setProgramTitle("Vendro(1)");
    // A new box is built after the title changes. The temporary lives to the end of the statement,
    // so its label can still be read.
    EXPECT_EQ(shell::frmAbout().labTitle()->text(), "Kalvor Vendro(1)");
}

TEST_F(AboutTest, ProgramsOfTheSuiteHaveTheirIcons)
{
    // Codes outside the suite, the empty one included, give 0.
    const QList<std::pair<QString, int>> cases = {{"JY", 1}, {"QV", 10}, {"VQ", 17}, {"JV", 13}, {"ZZ", 0}, {"", 0}};
    for (const auto &[code, index] : cases)
        EXPECT_EQ(shell::suiteIconIndex(code), index) << code.toStdString();
    EXPECT_EQ(QString(shell::ProgramCode), "QV");
    // Each program's icon is its own.
    EXPECT_NE(shell::suiteIcon("QV", 32).toImage(), shell::suiteIcon("QX", 32).toImage());
}

TEST_F(AboutTest, LinkOpensOnlyAWebPage)
{
    shell::frmAbout about;
    click(about.labLink());
    EXPECT_EQ(guard.desktop->opened, QStringList{"https://www.orvane.example/vendro"});
    EXPECT_FALSE(ui::hourglassShown());

    // The box already exists when this value is saved, so the test also relies on the address
    // being read at the click and not when the box is built.
    reg::RegStringSave(shell::programKey(), "Strona programu", "file:///etc/passwd");
    // Without this the page opened by the first click would still be listed and the last check
    // would fail.
    guard.desktop->opened.clear();
    about.labLinkClick();
    EXPECT_TRUE(guard.desktop->opened.isEmpty());
}

TEST_F(AboutTest, HelpMenuShowsItModalOverTheMainWindow)
{
    start();
    bool seen = false;
    // Queued before the menu is triggered, because trigger() does not return while the modal box
    // is open. The checks run inside the box's own event loop.
    QTimer::singleShot(0, [&] {
        auto *about = qobject_cast<shell::frmAbout *>(QApplication::activeModalWidget());
        // Leaves only the lambda, not the test. The flag then stays false and the check after
        // trigger() fails as well.
        ASSERT_NE(about, nullptr);
        seen = true;
        EXPECT_TRUE(about->isModal());
        EXPECT_EQ(about->parentWidget(), window.get());
        // Esc closes it as OK does.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(about, &escape);
    });
    // Whatever happens above, the box does not stay open.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    // The timer is local, so when the box closes in time it is destroyed with the test and never
    // fires.
    safety.start(5000);
    window->menuItem("mnuPomocOprog")->trigger();
    EXPECT_TRUE(seen);
    // Released when closed.
    EXPECT_EQ(window->findChild<shell::frmAbout *>(), nullptr);
}
