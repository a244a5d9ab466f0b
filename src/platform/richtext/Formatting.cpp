/*
 * Summarises the formatting of a selection for the toolbar and carries out the toolbar's commands
 * on it. Both sides start by collecting the character formats or the paragraphs the cursor covers,
 * and reduce them to one answer: on, off or mixed, or a common value if there is one. Toggles use
 * that same answer to choose their direction, so a button acts according to the state it shows.
 * Character changes are merged over the cursor, while bullets and indents rewrite each paragraph's
 * block format inside one edit block, which makes a command a single undo step.
 */
#include "platform/richtext/Formatting.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <functional>
#include <vector>

namespace richtext {

namespace {

// The character formats of the selected text; the caret's when nothing (or no character) is
// selected.
std::vector<QTextCharFormat> selectedFormats(const QTextCursor &cursor)
{
    std::vector<QTextCharFormat> formats;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    if (start < end) {
        for (QTextBlock block = cursor.document()->findBlock(start); block.isValid() && block.position() < end;
             block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // Keeps fragments that overlap the selection by at least one character. For a
                // selection from 5 to 8, a fragment covering 0 to 5 fails because 0 + 5 is not
                // greater than 5, and one covering 5 to 10 passes.
                if (fragment.position() < end && fragment.position() + fragment.length() > start)
                    formats.push_back(fragment.charFormat());
            }
        }
    }
    // A selection of nothing but paragraph ends has no fragments. The list must not stay empty,
    // since tristate would answer On for it.
    if (formats.empty())
        formats.push_back(cursor.charFormat());
    return formats;
}

// The paragraphs the selection touches, the caret's included.
std::vector<QTextBlock> selectedBlocks(const QTextCursor &cursor)
{
    std::vector<QTextBlock> blocks;
    const QTextDocument *document = cursor.document();
    // A selection that ends right at the start of a paragraph counts that paragraph too, because
    // findBlock gives the block holding the end position.
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    for (QTextBlock block = document->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
        blocks.push_back(block);
        if (block == last)
            break;
    }
    return blocks;
}

// Mixed means that some items pass the test and some fail. An empty list would give On, so callers
// pass at least one item.
template <typename Item, typename Test>
Tristate tristate(const std::vector<Item> &items, Test test)
{
    bool any = false;
    bool all = true;
    for (const Item &item : items) {
        const bool has = test(item);
        any = any || has;
        all = all && has;
    }
    return all ? Tristate::On : any ? Tristate::Mixed : Tristate::Off;
}

// Gives the value all items share, or nothing at the first item that differs from the one before
// it. Comparing neighbours is enough, as equality carries along the list.
template <typename Value, typename Item, typename Get>
std::optional<Value> common(const std::vector<Item> &items, Get get)
{
    std::optional<Value> value;
    for (const Item &item : items) {
        const Value v = get(item);
        if (value && !(*value == v))
            return std::nullopt;
        value = v;
    }
    return value;
}

Alignment alignmentOf(const QTextBlock &block)
{
    const Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        return Alignment::Center;
    if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        return Alignment::Right;
    if (alignment & Qt::AlignJustify)
        return Alignment::Justify;
    // A paragraph without an explicit alignment ends here as well.
    return Alignment::Left;
}

bool isBulleted(const QTextBlock &block)
{
    return listKindOf(block) == ListKind::Bullet;
}

// Mixed and Off both switch the property on for the whole selection; only a uniform On switches it
// off.
void toggleCharacter(QTextCursor &cursor, const std::function<bool(const QTextCharFormat &)> &has,
                     const std::function<void(QTextCharFormat &, bool)> &set)
{
    const Tristate state = tristate(selectedFormats(cursor), has);
    // The modifier carries just the property being toggled, so the merge leaves fonts, sizes and
    // the other styles of each run as they were.
    QTextCharFormat modifier;
    set(modifier, state != Tristate::On);
    cursor.mergeCharFormat(modifier);
}

void align(QTextCursor &cursor, Alignment alignment, Qt::Alignment flag)
{
    const std::vector<QTextBlock> blocks = selectedBlocks(cursor);
    // Leaves the document untouched when all paragraphs have this alignment already, so no empty
    // undo step arises. Differing paragraphs give no common value, which never equals the wanted
    // one.
    if (common<Alignment>(blocks, alignmentOf) == alignment)
        return;
    QTextBlockFormat modifier;
    modifier.setAlignment(flag);
    cursor.mergeBlockFormat(modifier);
}

// Changes one paragraph's block format in place.
void reformat(const QTextBlock &block, const std::function<void(QTextBlockFormat &)> &change)
{
    QTextBlockFormat format = block.blockFormat();
    change(format);
    // setBlockFormat records a change even for an equal format, so unchanged paragraphs are left
    // out.
    if (format != block.blockFormat())
        QTextCursor(block).setBlockFormat(format);
}

// The left edge of the paragraph's first line, where its bullet stands.
int firstLineOf(const Indents &indents)
{
    return indents.left + indents.first;
}

void switchBullets(QTextCursor &cursor)
{
    const std::vector<QTextBlock> blocks = selectedBlocks(cursor);
    // The direction is settled once for all paragraphs, before the loop starts to take them out of
    // their lists.
    const bool on = tristate(blocks, isBulleted) != Tristate::On;
    cursor.beginEditBlock();
    for (const QTextBlock &block : blocks) {
        // A paragraph leaves its old list first, numbered ones included, so switching off leaves
        // it in no list and switching on puts it in the new one alone.
        if (QTextList *list = block.textList())
            list->remove(block);
        reformat(block, [on](QTextBlockFormat &format) {
            // The first line's edge is the fixed point. From left 0 and first 0, switching on
            // gives left 200 and first -200; switching off again finds the edge at 200 - 200 = 0
            // and gives 0 and 0.
            const int firstLine = firstLineOf(indentsOf(format));
            const int hang = on ? BulletHang : 0;
            setIndents(format, {firstLine + hang, -hang}, on);
        });
    }
    if (on) {
        QTextCursor range(blocks.front());
        // Reaching the start of the last paragraph is enough, since a list takes in whole blocks.
        // All the paragraphs become items of one list.
        range.setPosition(blocks.back().position(), QTextCursor::KeepAnchor);
        range.createList(listFormat(ListKind::Bullet));
    }
    cursor.endEditBlock();
}

void indent(QTextCursor &cursor, int step)
{
    cursor.beginEditBlock();
    for (const QTextBlock &block : selectedBlocks(cursor)) {
        reformat(block, [&block, step](QTextBlockFormat &format) {
            Indents indents = indentsOf(format);
            // Checks both edges because a positive first-line offset puts the other lines further
            // left. With step -100, left 300 and first -200 move to left 200, while left 200 and
            // first -200 stay, as the bullet would stand at -100.
            if (firstLineOf(indents) + step < 0 || indents.left + step < 0)
                return;
            indents.left += step;
            // Items of numbered lists are laid out like bulleted ones, with the marker in the
            // hanging part.
            setIndents(format, indents, block.textList() != nullptr);
        });
    }
    cursor.endEditBlock();
}

} // namespace

SelectionFormat selectionFormat(const QTextCursor &cursor)
{
    const QTextDocument &document = *cursor.document();
    const std::vector<QTextCharFormat> formats = selectedFormats(cursor);
    const std::vector<QTextBlock> blocks = selectedBlocks(cursor);
    SelectionFormat result;
    result.fontName = common<QString>(formats, [&](const QTextCharFormat &f) { return fontNameOf(f, document); });
    result.fontSize = common<double>(formats, [&](const QTextCharFormat &f) { return fontSizeOf(f, document); });
    result.bold = tristate(formats, [&](const QTextCharFormat &f) { return isBold(f, document); });
    result.italic = tristate(formats, [&](const QTextCharFormat &f) { return isItalic(f, document); });
    result.underline = tristate(formats, [&](const QTextCharFormat &f) { return isUnderlined(f, document); });
    result.bullet = tristate(blocks, isBulleted);
    // Paragraphs that differ in alignment give no common value, which the toolbar sees as Mixed.
    result.alignment = common<Alignment>(blocks, alignmentOf).value_or(Alignment::Mixed);
    result.indents = common<Indents>(blocks, [](const QTextBlock &b) { return indentsOf(b.blockFormat()); });
    return result;
}

void apply(QTextCursor &cursor, Command command)
{
    const QTextDocument &document = *cursor.document();
    switch (command) {
    case Command::Bold:
        // Switching off writes an explicit normal weight instead of removing the property, so it
        // also overrides a bold default font.
        toggleCharacter(
            cursor, [&](const QTextCharFormat &f) { return isBold(f, document); },
            [](QTextCharFormat &f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
        break;
    case Command::Italic:
        toggleCharacter(
            cursor, [&](const QTextCharFormat &f) { return isItalic(f, document); },
            [](QTextCharFormat &f, bool on) { f.setFontItalic(on); });
        break;
    case Command::Underline:
        toggleCharacter(
            cursor, [&](const QTextCharFormat &f) { return isUnderlined(f, document); },
            [](QTextCharFormat &f, bool on) { f.setFontUnderline(on); });
        break;
    case Command::AlignLeft:
        align(cursor, Alignment::Left, Qt::AlignLeft);
        break;
    case Command::AlignCenter:
        align(cursor, Alignment::Center, Qt::AlignHCenter);
        break;
    case Command::AlignRight:
        align(cursor, Alignment::Right, Qt::AlignRight);
        break;
    case Command::Bullet:
        switchBullets(cursor);
        break;
    case Command::IndentLess:
        indent(cursor, -IndentStep);
        break;
    case Command::IndentMore:
        indent(cursor, IndentStep);
        break;
    }
}

void setFontName(QTextCursor &cursor, const QString &name)
{
    QTextCharFormat modifier;
    // Replaces the whole family list with one name, the entry fontNameOf reads back.
    modifier.setFontFamilies({name});
    cursor.mergeCharFormat(modifier);
}

bool setFontSize(QTextCursor &cursor, double points)
{
    // Written as a negated comparison so that NaN is refused as well. MaxFontSize itself is
    // accepted.
    if (!(points > 0) || points > MaxFontSize)
        return false;
    QTextCharFormat modifier;
    modifier.setFontPointSize(points);
    cursor.mergeCharFormat(modifier);
    return true;
}

} // namespace richtext
