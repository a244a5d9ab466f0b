// The plain dictionaries the register wizards open: a saved or deleted row refills every list of
// every open window bound to the dictionary, the table's rules are enforced, and the rights decide
// who may change them.
#include "registers/RegistersFixture.h"

#include "dictionaries/ChangeRights.h"
#include "dictionaries/SimpleDictionary.h"
#include "platform/controls/ListControls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace dictionaries;

class Dictionaries : public RegistersFixture {};

// The combo stands in a window of its own and Refresh() is not called on it again, so its count
// can change after a save or a deletion only if the dictionary refills it.
TEST_F(Dictionaries, ASavedOrDeletedRowRefillsTheBoundListsOfOpenWindows)
{
    QWidget other;
    other.setObjectName("kreRejzak");
    auto *bound = new controls::OrvCombo(&other);
    bound->setDatabase(base());
    bound->setSql("SELECT inddok, nazwa FROM swdza ORDER BY inddok");
    bound->setSlownik("SWDZA");
    bound->Refresh();
    // The counts are compared with this starting value, so the test does not depend on how many
    // rows the table already holds.
    const int before = bound->ListCount();

    SimpleDictionary dictionary(purchaseKindsDictionary(), base());
    dictionary.texts.at(0)->setText("FZX");
    dictionary.texts.at(1)->setText("Faktura zakupu X");
    ASSERT_TRUE(dictionary.cmdZapisz_Click());
    EXPECT_EQ(bound->ListCount(), before + 1);

    // The answer is queued before the click that uses it. The row just saved is still the current
    // one, so the deletion needs no selection first.
    script.answer(ui::Answer::Yes);
    ASSERT_TRUE(dictionary.cmdUsun_Click());
    EXPECT_EQ(bound->ListCount(), before);
    EXPECT_EQ(count("SELECT count(*) FROM swdza WHERE Inddok = 'FZX'"), 0);
}

TEST_F(Dictionaries, ARowBreakingTheTableIsRefusedWithTheCheck)
{
    SimpleDictionary dictionary(purchaseKindsDictionary(), base());
    dictionary.texts.at(0)->setText("FZ");
    EXPECT_FALSE(dictionary.cmdZapisz_Click());
    EXPECT_TRUE(script.texts().last().startsWith("Wymagane jest wprowadzenie danych do pola [NAZWA DOKUMENTU]"));
    // The refused save leaves the dialog as it was: "FZ" is still in the first field, so adding
    // the name is enough for the second attempt.
    dictionary.texts.at(1)->setText("Faktura zakupu");
    dictionary.flags.at(0)->setChecked(true);
    EXPECT_TRUE(dictionary.cmdZapisz_Click());
    EXPECT_EQ(count("SELECT count(*) FROM swdza WHERE Inddok = 'FZ' AND DokVAT = True"), 1);
}

TEST_F(Dictionaries, RightsDecideWhoMayChangeThem)
{
    struct Case {
        QString level;
        bool readOnly;
        bool currencies;
        bool purchaseKinds;
    };
    // The third column is the answer of changesAllowed(false), the fourth that of
    // changesAllowed(true). The last case repeats the rights of the first on a read-only
    // connection, which alone turns both answers to false.
    const Case cases[] = {
        {"E+W", false, true, true},
        {"EDW", false, true, false}, // "D" locks the purchase kinds
        {"P+W", false, false, false},
        {"E+W", true, false, false},
    };
    for (const Case &c : cases) {
        connect(c.readOnly);
        become(c.level);
        EXPECT_EQ(changesAllowed(false), c.currencies) << c.level.toStdString() << c.readOnly;
        EXPECT_EQ(changesAllowed(true), c.purchaseKinds) << c.level.toStdString() << c.readOnly;
        // Built after connect() and become(), because the state of the save button is checked
        // straight after construction.
        SimpleDictionary dictionary(purchaseKindsDictionary(), base());
        EXPECT_EQ(dictionary.cmdZapiszButton->isEnabled(), c.purchaseKinds);
    }
}
