#pragma once
// What the rich-text box's toolbar shows of a selection, and its formatting commands. They act on
// a text cursor: on its selection, or on the caret when nothing is selected (a character command
// then sets the format of the text typed next). Paragraph commands act on every paragraph the
// selection touches.
#include "platform/richtext/DocumentModel.h"

#include <QString>

#include <optional>

class QTextCursor;

namespace richtext {

enum class Tristate { Off, On, Mixed };
enum class Alignment { Left, Center, Right, Justify, Mixed };

struct SelectionFormat {
    std::optional<QString> fontName; // none: the selection has more than one
    std::optional<double> fontSize;
    Tristate bold = Tristate::Off;
    Tristate italic = Tristate::Off;
    Tristate underline = Tristate::Off;
    Tristate bullet = Tristate::Off;
    Alignment alignment = Alignment::Left;
    std::optional<Indents> indents; // none: the paragraphs differ
};

SelectionFormat selectionFormat(const QTextCursor &cursor);

enum class Command { Bold, Italic, Underline, AlignLeft, AlignCenter, AlignRight, Bullet, IndentLess, IndentMore };

// Bold, italic and underline are set on a selection that is mixed or without them, and taken off
// one that has them. Alignment is set. Bullets are switched on for paragraphs that are mixed or
// without them, with a hanging indent of BulletHang, and off (hanging indent 0) for paragraphs that
// all have them; the paragraph's first line stays where it was. The indent commands move every
// paragraph by IndentStep; a paragraph whose first line would go left of the margin stays.
void apply(QTextCursor &cursor, Command command);

inline constexpr int BulletHang = 200; // twips
inline constexpr int IndentStep = 100; // twips

void setFontName(QTextCursor &cursor, const QString &name);
// Sizes of 0 and below are refused (false), and so are sizes larger than any font has.
bool setFontSize(QTextCursor &cursor, double points);
inline constexpr double MaxFontSize = 1638.0;

} // namespace richtext
