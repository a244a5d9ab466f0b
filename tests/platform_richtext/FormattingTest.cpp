// The rich-text box's formatting commands and what it shows of a selection: whole, mixed and empty
// selections, paragraphs of mixed alignment and bullets, indents.
#include "platform/richtext/DocumentModel.h"
#include "platform/richtext/Formatting.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace richtext;

namespace {

// "abc def" with "def" bold, then "second" and "third" paragraphs.
class Formatting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Positions the tests rely on: "abc def" spans 0 to 7 with "def" at 4 to 7, "second" 8 to
        // 14 and "third" 15 to 20. The end of a paragraph takes one position of its own.
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("abc "));
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText(QStringLiteral("def"), bold);
        cursor.insertBlock();
        // The empty format is needed: the new block carries on with the cursor's bold, so without
        // it "second" would be bold as well.
        cursor.insertText(QStringLiteral("second"), QTextCharFormat());
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("third"));
    }

    QTextCursor select(int from, int to)
    {
        QTextCursor cursor(&document);
        // The first call moves anchor and position together, the second leaves the anchor behind.
        // Equal arguments give a bare caret with no selection.
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        return cursor;
    }

    Tristate boldOf(int from, int to) { return selectionFormat(select(from, to)).bold; }
    QTextBlock block(int number) { return document.findBlockByNumber(number); }

    QTextDocument document;
};

} // namespace

TEST_F(Formatting, CharacterCommandsSetAMixedOrPlainSelectionAndClearAWholeOne)
{
    EXPECT_EQ(boldOf(0, 7), Tristate::Mixed);
    EXPECT_EQ(boldOf(4, 7), Tristate::On);
    EXPECT_EQ(boldOf(0, 3), Tristate::Off);

    QTextCursor mixed = select(0, 7);
    // A mixed selection is switched on as a whole. The same command clears it only once all of it
    // is bold, so the second call ends at Off.
    apply(mixed, Command::Bold);
    EXPECT_EQ(boldOf(0, 7), Tristate::On);
    apply(mixed, Command::Bold);
    EXPECT_EQ(boldOf(0, 7), Tristate::Off);

    QTextCursor plain = select(8, 14);
    apply(plain, Command::Italic);
    apply(plain, Command::Underline);
    const SelectionFormat format = selectionFormat(plain);
    EXPECT_EQ(format.italic, Tristate::On);
    EXPECT_EQ(format.underline, Tristate::On);
    // Positions 6 to 10 take in "f", which is not italic, the paragraph end, and "se", which is.
    EXPECT_EQ(selectionFormat(select(6, 10)).italic, Tristate::Mixed);
}

TEST_F(Formatting, OnTheCaretACharacterCommandFormatsWhatIsTypedNextAndChangesNoText)
{
    QTextCursor caret = select(2, 2);
    EXPECT_EQ(selectionFormat(caret).bold, Tristate::Off);
    // The pending bold lives in this cursor and not in the document: boldOf looks through a cursor
    // of its own and still finds Off. The text must therefore be typed through the same caret.
    apply(caret, Command::Bold);
    EXPECT_EQ(selectionFormat(caret).bold, Tristate::On);
    EXPECT_EQ(boldOf(0, 3), Tristate::Off);
    caret.insertText(QStringLiteral("X"));
    EXPECT_EQ(boldOf(2, 3), Tristate::On);
    EXPECT_EQ(boldOf(0, 2), Tristate::Off);
}

TEST_F(Formatting, AlignmentIsSetOnlyWhereItDiffersAndMixedShowsAsMixed)
{
    int changes = 0;
    QObject::connect(&document, &QTextDocument::contentsChange, [&changes](int, int, int) { ++changes; });
    // characterCount includes the final paragraph end, so one less is the last position a cursor
    // can take: 21 - 1 = 20 here.
    QTextCursor all = select(0, document.characterCount() - 1);
    apply(all, Command::AlignLeft);
    EXPECT_EQ(changes, 0) << "left-aligned paragraphs stay as they are";

    // A paragraph command needs no selection: position 10 lies inside "second", and the whole
    // paragraph is centred.
    QTextCursor second = select(10, 10);
    apply(second, Command::AlignCenter);
    EXPECT_EQ(selectionFormat(second).alignment, Alignment::Center);
    EXPECT_EQ(selectionFormat(all).alignment, Alignment::Mixed);
    apply(all, Command::AlignRight);
    EXPECT_EQ(selectionFormat(all).alignment, Alignment::Right);
    apply(all, Command::AlignLeft);
    EXPECT_EQ(selectionFormat(all).alignment, Alignment::Left);
}

TEST_F(Formatting, BulletsTwiceLeaveNoBulletsAndNoHangingIndent)
{
    QTextCursor all = select(0, document.characterCount() - 1);
    apply(all, Command::Bullet);
    EXPECT_EQ(selectionFormat(all).bullet, Tristate::On);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(indentsOf(block(i).blockFormat()), (Indents{BulletHang, -BulletHang}));
        // Equal pointers mean one shared list and not three lists of one item.
        EXPECT_EQ(block(i).textList(), block(0).textList());
    }
    apply(all, Command::Bullet);
    EXPECT_EQ(selectionFormat(all).bullet, Tristate::Off);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(block(i).textList(), nullptr);
        EXPECT_EQ(indentsOf(block(i).blockFormat()), (Indents{0, 0}));
    }
}

TEST_F(Formatting, BulletsOnMixedParagraphsAreSwitchedOnKeepingTheFirstLineWhereItWas)
{
    QTextCursor second = select(10, 10);
    apply(second, Command::IndentMore);
    apply(second, Command::IndentMore);
    apply(second, Command::IndentMore);
    QTextCursor first = select(1, 1);
    apply(first, Command::Bullet);
    QTextCursor both = select(1, 10);
    EXPECT_EQ(selectionFormat(both).bullet, Tristate::Mixed);
    apply(both, Command::Bullet);
    EXPECT_EQ(selectionFormat(both).bullet, Tristate::On);
    EXPECT_EQ(indentsOf(block(0).blockFormat()), (Indents{200, -200}));
    // The paragraph stood at 3 steps of 100. The bullet's hang moves its left edge to 300 + 200 =
    // 500, and its first line still starts at 500 - 200 = 300. The paragraph that already had a
    // bullet is not hung a second time.
    EXPECT_EQ(indentsOf(block(1).blockFormat()), (Indents{500, -200}));
    EXPECT_EQ(block(2).textList(), nullptr);
}

TEST_F(Formatting, IndentsMoveEveryParagraphAndNeverLeftOfTheMargin)
{
    QTextCursor all = select(0, document.characterCount() - 1);
    apply(all, Command::IndentMore);
    EXPECT_EQ(selectionFormat(all).indents, (Indents{100, 0}));
    EXPECT_NEAR(block(2).blockFormat().leftMargin(), 100 / TwipsPerPixel, 1e-9);
    apply(all, Command::IndentLess);
    // The first step back reaches 0; the second has nothing left to take and must not give -100.
    apply(all, Command::IndentLess);
    EXPECT_EQ(selectionFormat(all).indents, (Indents{0, 0}));

    QTextCursor first = select(0, 0);
    apply(first, Command::Bullet);
    apply(first, Command::IndentLess);
    // Its first line starts at 200 - 200 = 0. A step of 100 would put the bullet at -100, so the
    // command leaves both values alone.
    EXPECT_EQ(indentsOf(block(0).blockFormat()), (Indents{200, -200})) << "its bullet would leave the margin";
    EXPECT_EQ(selectionFormat(all).indents, std::nullopt);
}

TEST_F(Formatting, FontNameAndSizeShowOneValueOrNone)
{
    QTextCursor first = select(0, 3);
    setFontName(first, QStringLiteral("Arial"));
    EXPECT_TRUE(setFontSize(first, 14));
    EXPECT_EQ(selectionFormat(first).fontName, QStringLiteral("Arial"));
    EXPECT_EQ(selectionFormat(first).fontSize, 14.0);
    // Only "abc" was changed, so this wider selection holds two fonts and two sizes and yields no
    // value instead of the first one found.
    EXPECT_EQ(selectionFormat(select(0, 7)).fontName, std::nullopt);
    EXPECT_EQ(selectionFormat(select(0, 7)).fontSize, std::nullopt);
    // A refused size returns false and must leave the earlier 14 points in place.
    for (double refused : {0.0, -3.0, 5000.0})
        EXPECT_FALSE(setFontSize(first, refused));
    EXPECT_EQ(selectionFormat(first).fontSize, 14.0);
}
