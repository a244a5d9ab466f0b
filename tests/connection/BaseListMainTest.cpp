// The database list in the main window: the start-up opening the remembered database, "&Otwórz..."
// and switching databases in the database box.
#include "BaseFixture.h"

#include "connection/DatabaseLinkImpl.h"

#include "shell/DatabaseLink.h"
#include "shell/Main.h"
#include "shell/mdiMenu.h"

#include <QApplication>
#include <QPointer>

using namespace connection;

class BaseListMain : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        InstallDatabaseLink();
    }
    void TearDown() override
    {
        window.reset();
        QList<QPointer<QWidget>> left;
        for (QWidget *top : QApplication::topLevelWidgets())
            left.append(top);
        for (const QPointer<QWidget> &top : left)
            delete top.data();
        shell::setCommand("mnuBazaOtworz", {});
        shell::setCommand("mnuNarzKreator", {});
        shell::setDatabaseLink(nullptr);
        BaseFixture::TearDown();
    }
    shell::mdiMenu *start()
    {
        window.reset(shell::Main());
        return window.get();
    }
    shell::ValueCombo *box() const { return window->cmbBaza(); }
    // The user picks the item in the database box.
    void pick(int index)
    {
        box()->setCurrentIndex(index);
        emit box()->activated(index);
    }

    std::unique_ptr<shell::mdiMenu> window;
};

TEST_F(BaseListMain, TheFirstStartCreatesADatabaseAndOpensIt)
{
    shell::RegProgStringSave("Uzytkownik", "");
    const QString path = FirstUseDatabase();
    EXPECT_EQ(shell::RegProgStringRead("Uzytkownik", ""), "AD");
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(box()->currentText(), "Vendro");
    EXPECT_TRUE(BaseConnected());
    EXPECT_EQ(BaseCurrentPath(), path);
    EXPECT_TRUE(box()->isEnabled());
    EXPECT_EQ(currentUser().UserId, "AD");
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(BaseListMain, TheStartUpOpensTheDatabaseUsedLast)
{
    registerEntry("Firma", database("Firma.mdb"));
    const QString hurtownia = database("Hurtownia.mdb");
    registerEntry("Hurtownia", hurtownia);
    reg::RegStringSave(shell::programKey(), "Baza", "Hurtownia");
    shell::RegProgStringSave("Zapisz przy wyjsciu", "1");
    start();
    EXPECT_EQ(box()->count(), 2);
    EXPECT_EQ(box()->currentText(), "Hurtownia");
    EXPECT_EQ(BaseCurrentPath(), hurtownia);
}

TEST_F(BaseListMain, OpeningFromTheMenuListsOpensAndShowsTheFile)
{
    ASSERT_NE(start(), nullptr);
    ASSERT_FALSE(BaseConnected());
    const QString first = database("Pierwsza.mdb");
    const QString second = database("Druga baza.mdb", "tajne");

    script.path(first).answer(ui::Answer::Yes);
    ASSERT_TRUE(shell::runCommand("mnuBazaOtworz"));
    EXPECT_EQ(box()->currentText(), "Pierwsza");
    EXPECT_EQ(BaseCurrentPath(), first);
    EXPECT_TRUE(box()->isEnabled());

    // A password-protected file: a wrong password brings the prompt back.
    script.path(second).text("zle").text("tajne").answer(ui::Answer::No);
    shell::runCommand("mnuBazaOtworz");
    EXPECT_EQ(box()->currentText(), "Druga baza");
    EXPECT_EQ(BaseCurrentPath(), second);
    EXPECT_EQ(BasePassword(), "tajne");

    // Back to the first in the box, and again to the second with the password it was opened with.
    pick(0);
    EXPECT_EQ(BaseCurrentPath(), first);
    pick(1);
    EXPECT_EQ(BaseCurrentPath(), second);
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(BaseListMain, ADatabaseThatCannotBeOpenedAnyMoreGivesWayToThePreviousOne)
{
    const QString firma = database("Firma.mdb");
    const QString hurtownia = database("Hurtownia.mdb");
    registerEntry("Firma", firma);
    registerEntry("Hurtownia", hurtownia);
    start();
    ASSERT_EQ(BaseCurrentPath(), hurtownia);
    ASSERT_TRUE(QFile::remove(firma));

    pick(0);
    EXPECT_EQ(errors.procedures(), QStringList{"BaseConnect"});
    EXPECT_EQ(box()->currentText(), "Hurtownia");
    EXPECT_TRUE(BaseConnected());
    EXPECT_EQ(BaseCurrentPath(), hurtownia);
}
