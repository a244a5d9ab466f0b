/*
 * Checks that the commands set up by InstallCommands turn a triggered menu item into a call on a
 * register window. The call goes to the active MDI child or, when settings are saved, to a visible
 * picker first. The recording window's list of calls shows which member was reached and in what
 * order.
 */
#include "../shell/SettingsFixture.h"

#include "framework/Commands.h"
#include "platform/ui/Script.h"
#include "shell/WindowProtocol.h"
#include "shell/mdiMenu.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window that notes which protocol members reached it.
class Recording : public QWidget, public shell::RegisterWindow {
public:
    explicit Recording(const QString &name) { setObjectName(name); }
    QStringList calls;
    void cmdNowy_Click() override { calls << QStringLiteral("Nowy"); }
    void cmdPopraw_Click() override { calls << QStringLiteral("Popraw"); }
    void cmdUsun_Click() override { calls << QStringLiteral("Usun"); }
    void KarSaveParam(const QString &opcja) override { calls << "KarSaveParam " + opcja; }
};

class Commands : public CleanProfile {
protected:
    void SetUp() override
    {
        CleanProfile::SetUp();
        framework::InstallCommands();
        main = std::make_unique<shell::mdiMenu>();
        main->show();
        // addChild gives back the subwindow around kar, and making it the active one is what gives
        // the commands a target.
        main->area()->setActiveSubWindow(main->addChild(kar));
    }
    void TearDown() override
    {
        main.reset();
        CleanProfile::TearDown();
    }
    Recording *kar = new Recording(QStringLiteral("karSWKON"));
    std::unique_ptr<shell::mdiMenu> main;
};

TEST_F(Commands, PopupItemsReachTheActiveWindowsMembers)
{
    for (const char *item : {"mnuRSNowy", "mnuRSPopraw", "mnuRSUsun"})
        main->menuItem(QString::fromLatin1(item))->trigger();
    EXPECT_EQ(kar->calls, (QStringList{"Nowy", "Popraw", "Usun"}));
}

TEST_F(Commands, SavingSettingsAsksAndGoesToAVisiblePickerFirst)
{
    ui::Script script;
    // One answer for each of the three triggers: Yes saves with 1, No saves with 0 and Cancel
    // makes no call, which is why three questions leave two entries.
    script.answer(ui::Answer::Yes).answer(ui::Answer::No).answer(ui::Answer::Cancel);
    QAction *save = main->menuItem(QStringLiteral("mnuRSZapisz"));
    save->trigger();
    save->trigger();
    save->trigger();
    EXPECT_EQ(kar->calls, (QStringList{"KarSaveParam 1", "KarSaveParam 0"}));
    EXPECT_TRUE(script.asked().front().text.startsWith(
        QStringLiteral("Ustawienia wyglądu okna, takie jak: szerokość pól wyboru, porządek sortowania")));
    EXPECT_EQ(script.asked().front().buttons, ui::Buttons::YesNoCancel);

    // This window stands outside the MDI area while kar is still the active child. The picker gets
    // the call and kar's list stays at two entries, so being visible wins over being active.
    Recording picker(QStringLiteral("dajSWKON"));
    picker.show();
    script.answer(ui::Answer::Yes);
    save->trigger();
    EXPECT_EQ(picker.calls, QStringList{"KarSaveParam 1"});
    EXPECT_EQ(kar->calls.size(), 2);
}

} // namespace
