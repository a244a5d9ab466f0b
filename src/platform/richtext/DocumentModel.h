#pragma once
// How a QTextDocument holds what the program's rich text says, shared by the RTF reader, the RTF
// writer and the formatting commands: paragraph indents in twips, bullets as Qt lists, and character
// properties that fall back to the document's default font where a format leaves them unset.
#include <QString>
#include <QTextListFormat>

class QTextBlock;
class QTextBlockFormat;
class QTextCharFormat;
class QTextDocument;

namespace richtext {

// Sizes in twips become pixels at 15 twips a pixel.
inline constexpr double TwipsPerPixel = 15.0;

// A paragraph's indents as RTF and the rich-text box keep them, in twips: left is the left edge of
// the paragraph's lines after the first (\li), first is the first line's offset from it (\fi,
// negative for a hanging indent). A bulleted paragraph's bullet stands at left + first, its text at
// left.
struct Indents {
    int left = 0;
    int first = 0;
    bool operator==(const Indents &) const = default;
};

// The indents the format was given by setIndents; a format made elsewhere (pasted text) gives the
// indents its margins show.
Indents indentsOf(const QTextBlockFormat &format);
// Keeps the indents and sets the margins the layout shows from them: a bulleted paragraph's first
// line starts at left like its other lines, since the bullet is drawn in the hanging part.
void setIndents(QTextBlockFormat &format, Indents indents, bool bulleted);

// The kinds of list an RTF paragraph can belong to (\pnlvlblt, and \pnlvlbody with its numbering).
enum class ListKind { None, Bullet, Decimal, LowerAlpha, UpperAlpha, LowerRoman, UpperRoman };

ListKind listKindOf(const QTextBlock &block);
// The format of a list of that kind: no indent of its own (the paragraph's indents place it).
QTextListFormat listFormat(ListKind kind);

// A run's character properties; what the format leaves unset is the document's default font's.
QString fontNameOf(const QTextCharFormat &format, const QTextDocument &document);
double fontSizeOf(const QTextCharFormat &format, const QTextDocument &document);
bool isBold(const QTextCharFormat &format, const QTextDocument &document);
bool isItalic(const QTextCharFormat &format, const QTextDocument &document);
bool isUnderlined(const QTextCharFormat &format, const QTextDocument &document);
bool isStruckOut(const QTextCharFormat &format, const QTextDocument &document);

} // namespace richtext
