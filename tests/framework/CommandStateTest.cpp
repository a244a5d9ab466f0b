/*
 * Checks that the framework's enabling functions keep the main window's menu items and tool
 * buttons in step with the active register and the user's rights. Each test calls one of these
 * functions and reads the result back from the window. The database link and the commands are
 * handed over to the shell, outside the fixture, so TearDown has to take them back.
 */
#include "framework/CommandState.h"

#include "../shell/SettingsFixture.h"

#include "shell/DatabaseLink.h"

#include <QAction>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Answers the rights questions from two public fields, so a test can change the user's rights
// between two calls without replacing the link.
class RightsLink : public shell::DatabaseLink {
public:
    QString level;
    bool onlyView = false;
    QString userLevel() const override { return level; }
    bool viewOnly() const override { return onlyView; }
};

// SetUp gives these items a command and TearDown takes it away. Both loop over this one list, so
// an item added here is also cleaned up.
const QStringList kItems = {"mnuKarZnajdz",
                            "mnuEdycjaZaznaczWiersze",
                            "mnuEdycjaKopiujWiersze",
                            "mnuBazaDrukuj",
                            "mnuRSDrukuj",
                            "mnuKarFiltr",
                            "mnuRSFiltr",
                            "mnuKarSumuj",
                            "mnuRSSumuj",
                            "mnuKarRozlicz"};

class CommandState : public CleanProfile {
protected:
    void SetUp() override
    {
        CleanProfile::SetUp();
        auto owned = std::make_unique<RightsLink>();
        // The raw pointer is taken before the move, because owned is empty afterwards. The link
        // now belongs to the shell, and this pointer must not be used once TearDown has replaced
        // it.
        link = owned.get();
        shell::setDatabaseLink(std::move(owned));
        main = std::make_unique<shell::mdiMenu>();
        for (const QString &item : kItems)
            shell::setCommand(item, [] {});
    }
    void TearDown() override
    {
        // The steps undo SetUp in reverse order: commands, window, link, profile.
        for (const QString &item : kItems)
            shell::setCommand(item, {});
        main.reset();
        shell::setDatabaseLink(nullptr);
        CleanProfile::TearDown();
    }
    bool enabled(const char *item) const { return main->menuItem(QString::fromLatin1(item))->isEnabled(); }
    bool checked(const char *item) const { return main->menuItem(QString::fromLatin1(item))->isChecked(); }
    // Gives the first button with this tooltip, or nullptr if there is none, so callers assert on
    // the result before using it.
    QAction *button(const char *tooltip) const
    {
        const QList<QAction *> found = main->toolButtons(QString::fromLatin1(tooltip));
        return found.isEmpty() ? nullptr : found.first();
    }

    RightsLink *link = nullptr;
    std::unique_ptr<shell::mdiMenu> main;
};

TEST_F(CommandState, ActivationEnablesTheRegisterCommandsButPrintFollowsTheRights)
{
    link->level = QStringLiteral("P");
    link->onlyView = true;
    framework::KarMenuEnable(true, true);
    for (const char *item : {"mnuKarZnajdz", "mnuEdycjaZaznaczWiersze", "mnuEdycjaKopiujWiersze", "mnuKarFiltr",
                             "mnuRSFiltr", "mnuKarSumuj", "mnuRSSumuj", "mnuKarRozlicz"})
        EXPECT_TRUE(enabled(item)) << item;
    EXPECT_TRUE(checked("mnuKarSumuj"));
    EXPECT_TRUE(checked("mnuRSSumuj"));
    EXPECT_FALSE(enabled("mnuBazaDrukuj"));
    EXPECT_FALSE(enabled("mnuRSDrukuj"));

    // onlyView is still true from above, so of the rights only the level changes: with P print was
    // disabled, with P+W it is enabled although both arguments are now false.
    link->level = QStringLiteral("P+W");
    framework::KarMenuEnable(false, false); // deactivated: print stays for a view-and-print user
    EXPECT_TRUE(enabled("mnuBazaDrukuj"));
    EXPECT_FALSE(enabled("mnuKarZnajdz"));
    EXPECT_FALSE(enabled("mnuKarFiltr"));
    EXPECT_FALSE(enabled("mnuKarRozlicz"));
}

TEST_F(CommandState, DisabledSumClearsTheMarksAndReleasesTheButton)
{
    framework::MenuSumujEnable(true, true);
    QAction *sum = button("Sumuj");
    ASSERT_NE(sum, nullptr);
    // Checked explicitly, so that the release tested below is a real change whatever the first
    // call did to the button.
    sum->setChecked(true);
    EXPECT_TRUE(sum->isEnabled());
    // The second argument stays true, so it is the first one that clears the marks: a disabled sum
    // does not stay checked.
    framework::MenuSumujEnable(false, true);
    EXPECT_FALSE(enabled("mnuKarSumuj"));
    EXPECT_FALSE(checked("mnuKarSumuj"));
    EXPECT_FALSE(checked("mnuRSSumuj"));
    EXPECT_FALSE(sum->isChecked());
    EXPECT_FALSE(sum->isEnabled());
}

TEST_F(CommandState, FilterButtonsFollowTheItems)
{
    QAction *filter = button("Filtr...");
    ASSERT_NE(filter, nullptr);
    framework::MenuFiltrEnable(true);
    EXPECT_TRUE(enabled("mnuKarFiltr"));
    EXPECT_TRUE(filter->isEnabled());
    framework::MenuFiltrEnable(false);
    // Read on the other item than above, so mnuKarFiltr and mnuRSFiltr each cover one direction.
    EXPECT_FALSE(enabled("mnuRSFiltr"));
    EXPECT_FALSE(filter->isEnabled());
}

} // namespace
