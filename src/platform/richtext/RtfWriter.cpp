/*
 * Turns a QTextDocument into RTF bytes. Each block becomes one paragraph: alignment, list marker,
 * indents, then its fragments, whose character properties come from a cache and are written only
 * where they differ from the last ones written. Text goes out as ASCII with escapes, and a shared
 * flag tracks whether a space must part a control word from the text after it. Fonts get their
 * numbers while the body is written, so the header and font table are made afterwards and put in
 * front.
 */
#include "platform/richtext/CodePages.h"
#include "platform/richtext/DocumentModel.h"
#include "platform/richtext/Rtf.h"

#include <QHash>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <cmath>
#include <utility>

namespace richtext {

namespace {

// The character properties RTF is told of, as written last.
struct RunProps {
    // -1 matches no real font index or size, so the first run written states both.
    int font = -1;
    int halfPoints = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
};

class Writer {
public:
    // Keeps a reference, so the document must outlive the Writer. Call run() once: it leaves its
    // state behind.
    explicit Writer(const QTextDocument &document) : document_(document) {}
    QByteArray run();

private:
    int fontIndex(const QString &name);
    int symbolFont();
    template <typename Source>
    RunProps propsOf(const Source &source);
    void writeFontTable();
    void writeParagraph(const QTextBlock &block);
    void writeListMarker(const QTextBlock &block, ListKind kind);
    void writeProps(const RunProps &props);
    void writeText(QStringView text, bool fontName = false);
    void word(const char *name);
    void word(const char *name, int value);
    void symbol(const char *text);

    const QTextDocument &document_;
    QByteArray out_;
    bool delimit_ = false; // a control word was written last: plain text needs a space first
    RunProps written_;
    QStringList fonts_;
    QHash<QString, int> fontIndexes_;
    int symbolFont_ = -1;                // the bullets' font, once a bullet needs it
    QHash<int, RunProps> propsByFormat_; // a document uses few formats over and over
};

// The body comes first, so that the font table lists the fonts it uses, in the order it first uses
// them, after the default font as font 0.
QByteArray Writer::run()
{
    fontIndex(document_.defaultFont().family());
    word("viewkind", 4);
    word("uc", 1);
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next())
        writeParagraph(block);
    out_ += "}";
    const QByteArray body = std::exchange(out_, QByteArray());
    out_.reserve(body.size() + 64 * fonts_.size() + 64);
    // \ansicpg1250 must agree with the bytes writeText takes from cp1250Byte.
    out_ += "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1045";
    writeFontTable();
    out_ += "\r\n";
    out_ += body;
    return out_;
}

int Writer::fontIndex(const QString &name)
{
    const auto found = fontIndexes_.constFind(name);
    if (found != fontIndexes_.constEnd())
        return *found;
    const int index = int(fonts_.size());
    fonts_ << name;
    fontIndexes_.insert(name, index);
    return index;
}

// Goes into fonts_ but not fontIndexes_, so text set in a font named Symbol gets a separate entry
// through fontIndex and does not share this one's charset.
int Writer::symbolFont()
{
    if (symbolFont_ < 0) {
        symbolFont_ = int(fonts_.size());
        fonts_ << QStringLiteral("Symbol");
    }
    return symbolFont_;
}

void Writer::writeFontTable()
{
    out_ += "{\\fonttbl";
    for (int i = 0; i < fonts_.size(); ++i) {
        out_ += "{";
        word("f", i);
        word("fnil");
        word("fcharset", i == symbolFont_ ? 2 : 238);
        QString name = fonts_.at(i);
        // A semicolon ends a font table entry, so it can't be part of the name.
        name.remove(u';');
        writeText(name, true);
        out_ += ";}";
        delimit_ = false;
    }
    out_ += "}";
}

// The properties of a fragment's or a block's character format, looked at once for each format.
template <typename Source>
RunProps Writer::propsOf(const Source &source)
{
    const int formatIndex = source.charFormatIndex();
    if (const auto found = propsByFormat_.constFind(formatIndex); found != propsByFormat_.constEnd())
        return *found;
    const QTextCharFormat format = source.charFormat();
    // The reference stays valid because fontIndex below adds to fonts_ and fontIndexes_, not to
    // propsByFormat_.
    RunProps &props = propsByFormat_[formatIndex];
    props.font = fontIndex(fontNameOf(format, document_));
    // RTF counts font size in half points: 10.5 pt becomes \fs21. The floor of 1 keeps out zero
    // and negative sizes.
    props.halfPoints = qMax(1, int(std::lround(fontSizeOf(format, document_) * 2)));
    props.bold = isBold(format, document_);
    props.italic = isItalic(format, document_);
    props.underline = isUnderlined(format, document_);
    props.strike = isStruckOut(format, document_);
    return props;
}

void Writer::writeParagraph(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    // \pard resets paragraph properties only. Left alignment and zero indents therefore need no
    // word below, while character properties carry over from the previous paragraph, as written_
    // assumes.
    word("pard");
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        word("qc");
    else if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        word("qr");
    else if (alignment & Qt::AlignJustify)
        word("qj");
    const ListKind kind = listKindOf(block);
    if (kind != ListKind::None)
        writeListMarker(block, kind);
    const Indents indents = indentsOf(format);
    if (indents.first != 0)
        word("fi", indents.first);
    if (indents.left != 0)
        word("li", indents.left);
    bool empty = true;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        writeProps(propsOf(fragment));
        writeText(fragment.text());
        empty = false;
    }
    // An empty paragraph keeps its size, which sets the height of its line.
    if (empty)
        writeProps(propsOf(block));
    word("par");
    out_ += "\r\n";
    delimit_ = false;
}

// The marker as older readers show it (\pntext) and as it is described (\pn).
void Writer::writeListMarker(const QTextBlock &block, ListKind kind)
{
    if (kind == ListKind::Bullet) {
        out_ += "{";
        word("pntext");
        // This font change ends with the group, so written_ is left alone and still holds for the
        // text after the marker.
        word("f", symbolFont());
        out_ += "\\'b7";
        word("tab");
        // \* lets a reader that does not know \pn skip the whole group.
        out_ += "}{\\*";
        word("pn");
        word("pnlvlblt");
        word("pnf", symbolFont_);
        word("pnindent", 0);
        out_ += "{";
        word("pntxtb");
        out_ += "\\'b7}}";
        delimit_ = false;
        return;
    }
    // The item text may already end in a dot. Cutting it before adding one gives "3." for both "3"
    // and "3.", not "3..".
    QString number = block.textList()->itemText(block);
    if (number.endsWith(u'.'))
        number.chop(1);
    out_ += "{";
    word("pntext");
    writeText(number + u'.');
    word("tab");
    out_ += "}{\\*";
    word("pn");
    word("pnlvlbody");
    word("pnindent", 0);
    word("pnstart", 1);
    switch (kind) {
    case ListKind::LowerAlpha:
        word("pnlcltr");
        break;
    case ListKind::UpperAlpha:
        word("pnucltr");
        break;
    case ListKind::LowerRoman:
        word("pnlcrm");
        break;
    case ListKind::UpperRoman:
        word("pnucrm");
        break;
    default:
        word("pndec");
        break;
    }
    out_ += "{";
    word("pntxta");
    writeText(u".");
    out_ += "}}";
    delimit_ = false;
}

// Properties are switched in place, without groups, so each stays in force until changed: plain
// text after bold text in the same font and size costs just \b0.
void Writer::writeProps(const RunProps &props)
{
    if (props.font != written_.font)
        word("f", props.font);
    if (props.halfPoints != written_.halfPoints)
        word("fs", props.halfPoints);
    if (props.bold != written_.bold)
        props.bold ? word("b") : word("b", 0);
    if (props.italic != written_.italic)
        props.italic ? word("i") : word("i", 0);
    if (props.underline != written_.underline)
        props.underline ? word("ul") : word("ulnone");
    if (props.strike != written_.strike)
        props.strike ? word("strike") : word("strike", 0);
    written_ = props;
}

// Takes one UTF-16 unit at a time, and the order of the branches matters. In a font name a tab
// falls through to the control characters and is dropped.
void Writer::writeText(QStringView text, bool fontName)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out_ += '\\';
            out_ += char(u);
            delimit_ = false;
        } else if (u >= 0x20 && u < 0x7F) {
            // The reader swallows this space as the end of the control word. Without it, \b before
            // the text "1" would read as \b1, and a space that starts the text would be lost.
            if (delimit_)
                out_ += ' ';
            out_ += char(u);
            delimit_ = false;
        } else if (u == u'\t' && !fontName) {
            word("tab");
        } else if (u == QChar::LineSeparator && !fontName) {
            word("line");
        } else if (u == 0x00A0) {
            // This and the next two come before the code page lookup, so that they become RTF's
            // own control symbols rather than byte escapes.
            symbol("\\~");
        } else if (u == 0x00AD) {
            symbol("\\-");
        } else if (u == 0x2011) {
            symbol("\\_");
        } else if (u < 0x20 || u == 0x7F || u == QChar::ObjectReplacementCharacter || u == QChar::ParagraphSeparator) {
            // control characters and embedded objects have no text of their own
        } else if (const int byte = detail::cp1250Byte(u); byte >= 0) {
            static const char hex[] = "0123456789abcdef";
            out_ += "\\'";
            out_ += hex[byte >> 4];
            out_ += hex[byte & 15];
            delimit_ = false;
        } else {
            word("u", u > 0x7FFF ? int(u) - 0x10000 : int(u));
            out_ += '?';
            delimit_ = false;
        }
    }
}

void Writer::word(const char *name)
{
    out_ += '\\';
    out_ += name;
    delimit_ = true;
}

void Writer::word(const char *name, int value)
{
    word(name);
    out_ += QByteArray::number(value);
}

void Writer::symbol(const char *text)
{
    out_ += text;
    delimit_ = false;
}

} // namespace

QByteArray writeRtf(const QTextDocument &document)
{
    return Writer(document).run();
}

// Latin-1 loses nothing here, since the Writer emits only ASCII bytes.
QString writeRtfText(const QTextDocument &document)
{
    return QString::fromLatin1(writeRtf(document));
}

} // namespace richtext
