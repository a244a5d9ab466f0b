/*
 * Checks how the shared grid popup menu is arranged for the kind of grid that opens it: which
 * entries and separators are visible, which are enabled and whether the sum entry is checked.
 * Preparing changes the main window's one menu in place, so a restore comes before the next
 * prepare. The commands are registered as empty functions, because the tests look at the menu's
 * state and run nothing.
 */
#include "framework/GridPopup.h"

#include "../shell/SettingsFixture.h"

#include "shell/mdiMenu.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Items stay disabled until their commands are registered.
const QStringList kCommands = {"mnuRSNowy", "mnuRSPopraw", "mnuRSUsun", "mnuRSKopiuj"};

// Owns a main window on a clean profile and registers the commands whose entries the tests expect
// to be enabled.
class GridPopup : public CleanProfile {
protected:
    void SetUp() override
    {
        CleanProfile::SetUp();
        main = std::make_unique<shell::mdiMenu>();
        for (const QString &command : kCommands)
            shell::setCommand(command, [] {});
    }
    void TearDown() override
    {
        // An empty function takes the registration back. Commands are kept outside the window, so
        // they would otherwise carry over into later tests.
        for (const QString &command : kCommands)
            shell::setCommand(command, {});
        // The window goes before the base class tears the profile down.
        main.reset();
        CleanProfile::TearDown();
    }
    // The visible entries in menu order, separators by their number ("[1]").
    QStringList visible() const
    {
        QStringList names;
        for (QAction *item : main->menu(QStringLiteral("mnuRSlownik"))->actions()) {
            if (!item->isVisible())
                continue;
            QString name = item->objectName();
            // Cuts off the common prefix: mnuRSSep1 loses 8 characters and becomes "[1]",
            // mnuRSNowy loses 5 and becomes "Nowy".
            names << (name.startsWith(QLatin1String("mnuRSSep")) ? "[" + name.mid(8) + "]" : name.mid(5));
        }
        return names;
    }
    QAction *item(const char *name) const { return main->menuItem(QString::fromLatin1(name)); }

    std::unique_ptr<shell::mdiMenu> main;
};

TEST_F(GridPopup, EachKindSeesItsItems)
{
    // The expected text covers order and separators as well, so a separator left without its group
    // fails the comparison.
    const QList<std::pair<const char *, QString>> cases = {
        {"slownik", "Nowy Popraw Usun [1] Drukuj [2] Znajdz Filtr [5] Zaznacz Kopiuj [6] Zapisz"},
        {"kardok", "Nowy Popraw Usun [1] Drukuj [2] Znajdz Filtr [3] Sumuj [4] Rozlicz [5] Zaznacz Kopiuj [6] Zapisz"},
        {"pozycje", "Drukuj [2] Znajdz Filtr [3] Sumuj [5] Zaznacz Kopiuj [6] Zapisz"},
        {"bilans", "Drukuj [2] Znajdz [5] Zaznacz Kopiuj [6] Zapisz"},
        {"daj", "Nowy Popraw [1] Znajdz Filtr [6] Zapisz"},
        {"dajusun", "Nowy Popraw Usun [1] Znajdz Filtr [6] Zapisz"},
        {"dajdok", "Znajdz Filtr [6] Zapisz"},
    };
    for (const auto &[kind, expected] : cases) {
        // The flags are the same for all kinds, so the differences come from the kind alone.
        framework::GridPopupPrepare({QString::fromLatin1(kind), false, true, false});
        EXPECT_EQ(visible().join(' '), expected) << kind;
        // Without it the next kind would start from a menu already cut down for this one.
        framework::GridPopupRestore();
    }
}

TEST_F(GridPopup, EditingMarksAndSumFollowTheCaller)
{
    // These three flags are the opposite of those in the second call, so the entries have to
    // change in both directions.
    framework::GridPopupPrepare({QStringLiteral("kardok"), true, false, false});
    EXPECT_FALSE(item("mnuRSNowy")->isEnabled());
    EXPECT_FALSE(item("mnuRSUsun")->isEnabled());
    EXPECT_FALSE(item("mnuRSKopiuj")->isEnabled());
    // The sum entry is checked when the last flag is false, and unchecked when it is true.
    EXPECT_TRUE(item("mnuRSSumuj")->isChecked());

    framework::GridPopupRestore();
    framework::GridPopupPrepare({QStringLiteral("kardok"), false, true, true});
    EXPECT_TRUE(item("mnuRSPopraw")->isEnabled());
    EXPECT_TRUE(item("mnuRSKopiuj")->isEnabled());
    EXPECT_FALSE(item("mnuRSSumuj")->isChecked());
}

} // namespace
