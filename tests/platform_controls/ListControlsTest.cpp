/*
 * Checks how the combo, list and tick-list controls turn a source, either a fixed "LIST ..." text
 * or an SQL query, into keyed entries, and how the chosen entry comes back as a key through
 * Value() and as its shown text through Text(). Most control tests take one path: set the source,
 * and the database for SQL, call Refresh() to fill, then act and read back. The fixture's rodzaje
 * table holds FV, RA and KO in the order of nr, and the expected counts and rows rest on that.
 * SignalCount objects tell real changes from silent writes, so whether one is connected before or
 * after the first Refresh() matters to its numbers.
 */
#include "ControlsFixture.h"

#include "platform/controls/ListControls.h"
#include "platform/controls/OrvListCheck.h"

#include <QAccessible>

#include <functional>

using namespace controls;

TEST(ItemSourceTest, FixedListsParse)
{
    struct Case {
        QString source;
        QList<QPair<QString, QString>> items;
    };
    // An entry is cut at its first semicolon only, so the text of A keeps its own semicolon, and B
    // without one serves as both key and text. Empty stretches between or after bars give no
    // entry: ";(brak)||X;Iks|" yields two items, the first with an empty key. The word LIST is
    // accepted in either case.
    const Case cases[] = {
        {"LIST 1;Tak|0;Nie", {{"1", "Tak"}, {"0", "Nie"}}},
        {"list A;Pierwszy; z średnikiem|B", {{"A", "Pierwszy; z średnikiem"}, {"B", "B"}}},
        {"LIST ", {}},
        {"LIST ;(brak)||X;Iks|", {{"", "(brak)"}, {"X", "Iks"}}},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(isFixedList(c.source)) << c.source.toStdString();
        const QList<Item> items = parseFixedList(c.source);
        // Stops here on a mismatch, because the loop below indexes the expected list by the parsed
        // one's positions.
        ASSERT_EQ(items.size(), c.items.size()) << c.source.toStdString();
        for (qsizetype i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].key.toString(), c.items[i].first);
            EXPECT_EQ(items[i].text, c.items[i].second);
        }
    }
    EXPECT_FALSE(isFixedList("SELECT kod FROM rodzaje"));
}

TEST(ItemSourceTest, KeysCompareAsNumbersOrTexts)
{
    // Numbers compare by value across types, so a key the program writes as an int matches one the
    // database gives as another numeric type.
    EXPECT_TRUE(sameKey(1, qlonglong(1)));
    EXPECT_TRUE(sameKey(2.0, 2));
    EXPECT_TRUE(sameKey("FV", QString("FV")));
    EXPECT_FALSE(sameKey("FV", "fv"));
    EXPECT_TRUE(sameKey(QVariant(), QVariant()));
    // Null means no value at all and must stay distinct from an empty text.
    EXPECT_FALSE(sameKey(QVariant(), ""));
}

using ComboTest = ControlsFixture;

TEST_F(ComboTest, SqlItemsAndNullEntry)
{
    OrvCombo combo;
    combo.setDatabase(base);
    combo.setSql("SELECT kod, nazwa FROM rodzaje ORDER BY nr");
    // The null entry stands in front of the three rows: the count becomes 4, Korekta moves to
    // index 3 and RA to index 2.
    combo.setNullEntry("(brak)");
    SignalCount asked(&combo, &OrvCombo::ListRequest);
    combo.Refresh();
    EXPECT_EQ(asked.count(), 1);
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(0), "(brak)");
    EXPECT_EQ(combo.itemText(3), "Korekta");
    EXPECT_TRUE(combo.Value().isNull());

    combo.setValue("RA");
    EXPECT_EQ(combo.Value().toString(), "RA");
    EXPECT_EQ(combo.Text(), "Rachunek");
    EXPECT_EQ(combo.currentIndex(), 2);

    combo.setValue(QVariant());
    EXPECT_EQ(combo.currentText(), "(brak)");
    combo.setValue("XX"); // unknown: the null entry
    EXPECT_TRUE(combo.Value().isNull());
}

TEST_F(ComboTest, ValueChangedOnRealChangesUnlessBlocked)
{
    OrvCombo combo;
    combo.setDatabase(base);
    combo.setSql("SELECT kod, nazwa FROM rodzaje ORDER BY nr");
    combo.Refresh();
    // Connected after the first fill, so the steps alone are counted.
    SignalCount changed(&combo, &OrvCombo::ValueChanged);

    // One act on the shared combo and the number of ValueChanged signals it must raise.
    struct Step {
        const char *what;
        std::function<void()> act;
        int events;
    };
    // The steps depend on their order, each starting from the value the last one left: FV, FV
    // again, RA by index 1, KO silently, KO again, FV by index 0, FV through the refill, then
    // nothing.
    const Step steps[] = {
        {"program sets a value", [&] { combo.setValue("FV"); }, 1},
        {"the same value again", [&] { combo.setValue("FV"); }, 0},
        {"user chooses another", [&] { combo.setCurrentIndex(1); }, 1},
        {"blocked program write",
         [&] {
             combo.setBlockClick(true);
             // Blocking holds back the signal, not the write. The next step proves it: with the
             // block lifted, KO again raises nothing because it is already the value.
             combo.setValue("KO");
         },
         0},
        {"unblocked, same value",
         [&] {
             combo.setBlockClick(false);
             combo.setValue("KO");
         },
         0},
        {"index from the program", [&] { combo.setListIndex(0); }, 1},
        {"refresh keeps the value", [&] { combo.Refresh(); }, 0},
        {"clear empties the value", [&] { combo.clear(); }, 1},
    };
    for (const Step &step : steps) {
        changed.clear();
        step.act();
        EXPECT_EQ(changed.count(), step.events) << step.what;
    }
    EXPECT_EQ(combo.count(), 0);
    EXPECT_TRUE(combo.Value().isNull());
}

TEST_F(ComboTest, UserChoiceMarksDataChangedButProgramWriteDoesNot)
{
    OrvCombo combo;
    combo.setSql("LIST 1;Tak|0;Nie");
    combo.Refresh();
    combo.setValue(0);
    EXPECT_FALSE(combo.DataChanged());
    // Stands in for the user's choice: a move of the index marks the data as changed, which
    // setValue() above did not.
    combo.setCurrentIndex(0);
    EXPECT_TRUE(combo.DataChanged());
    EXPECT_EQ(combo.Value().toString(), "1");
    EXPECT_TRUE(sameKey(combo.Value(), "1"));
}

TEST_F(ComboTest, AddedEntriesAndNumericKeys)
{
    OrvCombo combo;
    combo.setDatabase(base);
    combo.setSql("SELECT nr, nazwa FROM rodzaje ORDER BY nr");
    combo.Refresh();
    combo.AddEntry(99, "Inny");
    combo.setValue(2); // an int finds the engine's number
    EXPECT_EQ(combo.Text(), "Rachunek");
    combo.setValue(99);
    EXPECT_EQ(combo.Text(), "Inny");
    combo.Refresh(); // the added entry goes with the refill
    EXPECT_EQ(combo.count(), 3);
    // The value 99 lost its entry in the refill, and with no null entry set nothing takes its
    // place, so the value is null.
    EXPECT_TRUE(combo.Value().isNull());
}

TEST_F(ComboTest, ABoxAdjustedToItsContentsAsksForItsLongestEntryAlsoAfterFilling)
{
    OrvCombo combo;
    combo.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int empty = combo.minimumSizeHint().width(); // worked out while the list is empty
    combo.AddEntry(1, "Zlecenia transportowe krajowe");
    // The hint was already asked for once, so a width remembered from the empty list would fail
    // here.
    EXPECT_GT(combo.minimumSizeHint().width(), empty);
    EXPECT_GE(combo.minimumSizeHint().width(), combo.fontMetrics().horizontalAdvance("Zlecenia transportowe krajowe"));
}

TEST_F(ComboTest, ClosedDatabaseGivesNoItemsAndBadSqlThrows)
{
    OrvCombo combo;
    combo.setSql("SELECT kod, nazwa FROM rodzaje");
    // With no database set, filling leaves the list empty instead of throwing; a query that fails
    // on an open database, as below, does throw.
    combo.Refresh();
    EXPECT_EQ(combo.count(), 0);
    combo.setDatabase(base);
    combo.setSql("SELECT kod FROM brak_tabeli");
    EXPECT_THROW(combo.Refresh(), db::DbError);
}

using ListTest = ControlsFixture;

TEST_F(ListTest, RefillMakesTheFirstEntryCurrent)
{
    OrvList list;
    list.setDatabase(base);
    // Sorted by nazwa the rows are Faktura, Korekta, Rachunek, which puts RA at row 2.
    list.setSql("SELECT kod, kod & ' ' & nazwa FROM rodzaje ORDER BY nazwa");
    SignalCount changed(&list, &OrvList::ValueChanged);
    list.Refresh();
    EXPECT_EQ(list.Value().toString(), "FV");
    EXPECT_EQ(list.Text(), "FV Faktura");
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(changed.count(), 1);

    list.setCurrentRow(2); // the user's choice
    EXPECT_EQ(list.Value().toString(), "RA");
    EXPECT_EQ(changed.count(), 2);

    base.execute("INSERT INTO rodzaje VALUES ('AA', 'Aneks', 4)");
    // Aneks sorts first, so the current entry goes from RA to AA. Unlike the combo, this list does
    // not keep its value through a refill.
    list.Refresh();
    EXPECT_EQ(list.Value().toString(), "AA");
    EXPECT_EQ(list.ListCount(), 4);

    list.clear();
    EXPECT_TRUE(list.Value().isNull());
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST_F(ListTest, SettingATextMakesTheFirstRowShowingItCurrent)
{
    base.execute("INSERT INTO rodzaje VALUES ('FV2', 'Faktura', 4)");
    OrvList list;
    list.setDatabase(base);
    // Descending nr puts the new FV2 (4) ahead of FV (1), so two rows show "Faktura" and the
    // refill already makes the first of them current.
    list.setSql("SELECT kod, nazwa FROM rodzaje ORDER BY nr DESC");
    list.Refresh();
    SignalCount changed(&list, &OrvList::ValueChanged);
    list.setText("Faktura");
    EXPECT_EQ(list.Value().toString(), "FV2") << "the first of two rows of that text";
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(changed.count(), 0) << "it was current already";
    list.setText("Rachunek");
    EXPECT_EQ(list.Value().toString(), "RA");
    EXPECT_EQ(changed.count(), 1);
    list.setText("rachunek"); // texts compare exactly
    // A text that no row shows leaves no row current, and losing RA counts as a change.
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(changed.count(), 2);
}

using ListCheckTest = ControlsFixture;

TEST_F(ListCheckTest, TickedKeysAsOneText)
{
    OrvListCheck list;
    list.setDatabase(base);
    list.setSql("SELECT kod, nazwa FROM rodzaje ORDER BY nr");
    list.Refresh();
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.Value(), "");

    SignalCount changed(&list, &OrvListCheck::ValueChanged);
    list.setValue("KO;FV;");
    // Keys come back in the order of the list, not in the order they were written, each followed
    // by the separator, the last one too.
    EXPECT_EQ(list.Value(), "FV;KO;");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(list.DataChanged());

    list.item(1)->setCheckState(Qt::Checked); // the user's tick
    EXPECT_EQ(list.Value(), "FV;RA;KO;");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(list.DataChanged());

    list.setBlockClick(true);
    // This does change the ticks, but the block keeps the count at 2.
    list.setValue("");
    EXPECT_EQ(changed.count(), 2);
    list.setBlockClick(false);

    list.setValue("RA;");
    list.Refresh(); // ticks survive a refill
    EXPECT_EQ(list.Value(), "RA;");

    // The separator applies both to reading a written value and to building the one given back.
    list.setSeparator(',');
    list.setValue("FV,KO,");
    EXPECT_EQ(list.Value(), "FV,KO,");
}

// An entry set out in columns by tabs shows them, and is read aloud without the tab character.
TEST(OrvListTest, AnEntryInColumnsIsAnnouncedWithoutItsTabs)
{
    OrvList list;
    list.AddEntry("FV", "A4\tFaktura VAT");
    list.AddEntry("PA", "Paragon");
    list.show();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(face, nullptr);
    ASSERT_GE(face->childCount(), 2);
    QStringList names;
    for (int index = 0; index < face->childCount(); ++index)
        names << face->child(index)->text(QAccessible::Name);
    // The announced name puts a comma and a space where the tab stands, while the item's own text,
    // checked next, keeps the tab.
    EXPECT_EQ(names, (QStringList{"A4, Faktura VAT", "Paragon"}));
    EXPECT_EQ(list.item(0)->text(), "A4\tFaktura VAT");
}
