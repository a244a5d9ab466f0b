// The e-mail notice by the department, an approval brought back, the start currency and closing
// after a save.
#include "purchases/EditorStates.h"

#include <gtest/gtest.h>

using namespace purchases;

// Feeds plain values to the functions that decide the state of the editor's controls, so neither a
// window nor a database is needed. mailState combines the chosen department, the addresses and
// whether the document is new; stampState weighs a stored approval against the administrator's
// right; startCurrency and storedCurrency answer which currency a document begins or continues
// with.
TEST(EditorStates, TheNoticeFollowsTheDepartmentsAddress)
{
    const QHash<qint32, QString> emails{{1, "biuro@firma.pl"}, {2, "brak adresu"}, {3, ""}};
    struct Case {
        QVariant department;
        bool newDocument;
        bool enabled;
        // No value stands for leaving the tick alone, which happens when no department is chosen.
        // Department 1 ticks the notice for a new document and unticks it for a stored one, though
        // the box is enabled in both.
        std::optional<bool> checked;
        bool changed;
    };
    const Case cases[] = {
        {QVariant(), true, false, std::nullopt, false},
        {QVariant(1), true, true, true, true},
        {QVariant(1), false, true, false, true},
        {QVariant(2), true, false, false, true},
        {QVariant(3), true, false, false, true},
        {QVariant(9), true, false, false, true}, // a department the addresses do not name
    };
    for (const Case &c : cases) {
        const MailState state = mailState(c.department, emails, c.newDocument);
        EXPECT_EQ(state.enabled, c.enabled) << c.department.toInt();
        EXPECT_EQ(state.checked, c.checked) << c.department.toInt();
        EXPECT_EQ(state.changed, c.changed) << c.department.toInt();
    }
}

TEST(EditorStates, AStoredStampTicksAndOnlyAnAdministratorMayTakeItBack)
{
    EXPECT_FALSE(stampState("", false).ticked);
    EXPECT_FALSE(stampState("", false).locked);
    EXPECT_TRUE(stampState("JK 01.02.2024 10:15", false).locked);
    EXPECT_TRUE(stampState("JK 01.02.2024 10:15", true).ticked);
    EXPECT_FALSE(stampState("JK 01.02.2024 10:15", true).locked);
}

TEST(EditorStates, TheStartCurrencyOnlyWhereTheRegisterLetsDocumentsChoose)
{
    RegisterStart start;
    start.Startwal = "EUR";
    EXPECT_EQ(startCurrency(true, start), QVariant("EUR"));
    EXPECT_EQ(startCurrency(false, start), std::nullopt);
    EXPECT_EQ(startCurrency(true, std::nullopt), std::nullopt);
    start.Startwal = QVariant();
    // A register that has no start currency gives no answer, just like a missing register.
    EXPECT_EQ(startCurrency(true, start), std::nullopt);

    // A stored document without a currency counts as one in PLN.
    EXPECT_EQ(storedCurrency(QVariant()), QVariant("PLN"));
    EXPECT_EQ(storedCurrency(QVariant("USD")), QVariant("USD"));
}
