/*
 * Checks that filling a combo from a parameterised query replaces its old items and leaves the
 * requested text current, and that a Null among the rows ends the filling with a report. SetUp
 * runs anew for each test, so both start with the units kg and szt in swjed and one leftover item
 * in the combo. The results are read back from the combo itself.
 */
#include "framework/ComboPopulate.h"

#include "platform/db/Database.h"
#include "shell/ErrorReport.h"
#include "support/TestDatabase.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

class ComboPopulate : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *symbol : {"kg", "szt"})
            database.execute(QStringLiteral("INSERT INTO swjed (Indjed, Nazwa) VALUES (?, ?)"),
                             {QString::fromLatin1(symbol), QStringLiteral("n")});
        combo.setEditable(true);
        // No expected list contains this leftover, so a fill that only appended would fail the
        // comparison.
        combo.addItem(QStringLiteral("stara"));
    }
    static QStringList items(const QComboBox &combo)
    {
        QStringList texts;
        for (int i = 0; i < combo.count(); ++i)
            texts << combo.itemText(i);
        return texts;
    }
    testing_support::TestDatabase fixture;
    // The declaration order matters: fixture is initialised first, and open() is called on it
    // here.
    db::Database &database = fixture.open();
    QComboBox combo;
    const QString sql = QStringLiteral("SELECT Indjed FROM swjed WHERE Nazwa = ? ORDER BY Indjed");
};

TEST_F(ComboPopulate, FillsFromTheQueryAndSelectsTheText)
{
    struct Case {
        bool editable;
        QString select;
        QStringList items;
    };
    // A list-only combo cannot show a text it does not list, so the text becomes an item.
    for (const Case &c :
         {Case{true, QString(), {"kg", "szt"}}, Case{false, QString(), {"kg", "szt"}},
          Case{false, QStringLiteral("szt"), {"kg", "szt"}}, Case{true, QStringLiteral("mb"), {"kg", "szt"}},
          Case{false, QStringLiteral("mb"), {"kg", "szt", "mb"}}}) {
        // The cases share one combo, so each call must also drop the previous choice. An empty
        // select must leave no current text, which for a list-only combo means that no item is
        // selected.
        combo.setEditable(c.editable);
        framework::ComboPopulate(database, combo, sql, c.select, {QStringLiteral("n")});
        EXPECT_EQ(items(combo), c.items) << c.select.toStdString() << c.editable;
        EXPECT_EQ(combo.currentText(), c.select);
    }
}

TEST_F(ComboPopulate, ANullStopsTheFillingWithAReport)
{
    // In order the rows are kg, szt, zz, and the query below turns szt into Null. The zz after it
    // tells stopping from skipping: a fill that skipped the Null would list kg and zz.
    database.execute(QStringLiteral("INSERT INTO swjed (Indjed, Nazwa) VALUES ('zz', 'n')"));
    shell::ErrorRecorder recorder;
    framework::ComboPopulate(database, combo,
                             QStringLiteral("SELECT IIf(Indjed = 'szt', Null, Indjed) FROM swjed ORDER BY Indjed"),
                             QStringLiteral("kg"));
    EXPECT_EQ(items(combo), QStringList{QStringLiteral("kg")});
    EXPECT_EQ(recorder.procedures(), QStringList{QStringLiteral("ComboPopulate")});
}

} // namespace
