/*
 * Converts between Qt's block, list and character formats and the twip indents, list kinds and
 * plain values the rich-text layer works in. Indents go both ways: exact twips are stored as user
 * properties beside the pixel margins, and reading prefers those properties to the margins. List
 * kinds also convert both ways, with several Qt bullet shapes folding into one kind. The character
 * queries ask the run's own format first and the document's default font second, so a caller gets
 * a definite value.
 */
#include "platform/richtext/DocumentModel.h"

#include <QFont>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextList>

#include <cmath>

namespace richtext {

namespace {

// The indents in twips, kept beside the margins so that a round trip never rounds them.
constexpr int LeftIndentProperty = QTextFormat::UserProperty + 0x5201;
constexpr int FirstIndentProperty = QTextFormat::UserProperty + 0x5202;

int twipsOf(double pixels)
{
    // Rounds to the nearest twip on either side of zero: 13.34 pixels give 200.1 and so 200, and
    // -13.34 give -200.
    return int(std::lround(pixels * TwipsPerPixel));
}

} // namespace

Indents indentsOf(const QTextBlockFormat &format)
{
    // The left property alone decides, because setIndents writes both properties together.
    if (format.hasProperty(LeftIndentProperty))
        return {format.intProperty(LeftIndentProperty), format.intProperty(FirstIndentProperty)};
    return {twipsOf(format.leftMargin()), twipsOf(format.textIndent())};
}

void setIndents(QTextBlockFormat &format, Indents indents, bool bulleted)
{
    format.setProperty(LeftIndentProperty, indents.left);
    format.setProperty(FirstIndentProperty, indents.first);
    format.setLeftMargin(indents.left / TwipsPerPixel);
    // For a bulleted paragraph the margins no longer show the first-line offset: with left 200 and
    // first -200 the text indent is 0, and -200 survives in the property alone.
    format.setTextIndent(bulleted ? 0.0 : indents.first / TwipsPerPixel);
}

ListKind listKindOf(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    if (!list)
        return ListKind::None;
    switch (list->format().style()) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare:
        return ListKind::Bullet;
    case QTextListFormat::ListDecimal:
        return ListKind::Decimal;
    case QTextListFormat::ListLowerAlpha:
        return ListKind::LowerAlpha;
    case QTextListFormat::ListUpperAlpha:
        return ListKind::UpperAlpha;
    case QTextListFormat::ListLowerRoman:
        return ListKind::LowerRoman;
    case QTextListFormat::ListUpperRoman:
        return ListKind::UpperRoman;
    // A block can be in a list and still give None here, when the list's style has no ListKind.
    default:
        return ListKind::None;
    }
}

QTextListFormat listFormat(ListKind kind)
{
    QTextListFormat format;
    switch (kind) {
    case ListKind::None:
        break;
    case ListKind::Bullet:
        format.setStyle(QTextListFormat::ListDisc);
        break;
    case ListKind::Decimal:
        format.setStyle(QTextListFormat::ListDecimal);
        break;
    case ListKind::LowerAlpha:
        format.setStyle(QTextListFormat::ListLowerAlpha);
        break;
    case ListKind::UpperAlpha:
        format.setStyle(QTextListFormat::ListUpperAlpha);
        break;
    case ListKind::LowerRoman:
        format.setStyle(QTextListFormat::ListLowerRoman);
        break;
    case ListKind::UpperRoman:
        format.setStyle(QTextListFormat::ListUpperRoman);
        break;
    }
    // A new QTextListFormat starts with an indent of 1, which the layout would add to the
    // paragraph's own margin.
    format.setIndent(0);
    return format;
}

QString fontNameOf(const QTextCharFormat &format, const QTextDocument &document)
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return document.defaultFont().family();
}

double fontSizeOf(const QTextCharFormat &format, const QTextDocument &document)
{
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        return format.fontPointSize();
    const double size = document.defaultFont().pointSizeF();
    // A default font set in pixels reports a point size of -1, so 12 points stand in for it.
    return size > 0 ? size : 12.0;
}

bool isBold(const QTextCharFormat &format, const QTextDocument &document)
{
    // Semi-bold (600) and heavier count as bold, medium (500) does not.
    if (format.hasProperty(QTextFormat::FontWeight))
        return format.fontWeight() >= QFont::DemiBold;
    return document.defaultFont().bold();
}

bool isItalic(const QTextCharFormat &format, const QTextDocument &document)
{
    if (format.hasProperty(QTextFormat::FontItalic))
        return format.fontItalic();
    return document.defaultFont().italic();
}

bool isUnderlined(const QTextCharFormat &format, const QTextDocument &document)
{
    // setFontUnderline stores an underline style, so either property counts as an explicit choice,
    // an explicit "no underline" included.
    if (format.hasProperty(QTextFormat::TextUnderlineStyle) || format.hasProperty(QTextFormat::FontUnderline))
        return format.fontUnderline();
    return document.defaultFont().underline();
}

bool isStruckOut(const QTextCharFormat &format, const QTextDocument &document)
{
    if (format.hasProperty(QTextFormat::FontStrikeOut))
        return format.fontStrikeOut();
    return document.defaultFont().strikeOut();
}

} // namespace richtext
