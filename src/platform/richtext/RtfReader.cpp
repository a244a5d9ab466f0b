/*
 * Reads RTF in a single pass from left to right and builds a QTextDocument from it, one paragraph
 * at a time. The main loop tells braces, control sequences and plain text apart; braces save and
 * restore the formatting state, control words change it, and text goes where the current group's
 * destination sends it. Bytes given in a code page wait in a buffer until something else follows,
 * and have to be decoded before the font or group changes. Text and its runs gather in memory
 * until a paragraph ends. Any fault stops the loop, and what was gathered is still written out.
 */
#include "platform/richtext/CodePages.h"
#include "platform/richtext/DocumentModel.h"
#include "platform/richtext/Rtf.h"

#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <limits>
#include <map>
#include <tuple>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace richtext {

namespace {

// Also the size of the buffer a word is copied into, so readWord's length check is what keeps that
// copy within bounds.
constexpr int MaxWordLetters = 32;
// Ten digits reach 9999999999, which a 64-bit value holds easily; readWord then checks the int
// range.
constexpr int MaxParameterDigits = 10;
constexpr int DefaultHalfPoints = 24; // 12 points, where a document names no size
constexpr int MaxNumberedItems = 100;
// Sizes and indents a page can hold: a hostile document's huge ones would only burden the display.
constexpr int MaxHalfPoints = 3276; // 1638 points
constexpr int MaxIndent = 31680;    // 22 inches, in twips

// clang-format off
enum class Word {
    Unknown,
    Ansi, Mac, Pc, Pca, AnsiCpg, Deff, Uc, U, Bin,
    FontTable, Font, FontCharset, FontCodePage,
    Size, Bold, Italic, Underline, UnderlineNone, Strike, Plain,
    Pard, AlignLeft, AlignCenter, AlignRight, AlignJustify, LeftIndent, FirstIndent,
    Par, Line, Tab, Cell,
    Character, // a word that stands for one character (\emdash, \bullet...)
    ListMarker, PnBullet, PnBody, PnContinue, PnDecimal, PnLowerAlpha, PnUpperAlpha, PnLowerRoman, PnUpperRoman,
    SkippedDestination,
};
// clang-format on

struct WordInfo {
    // The character has a meaning for Word::Character alone.
    Word word;
    char16_t character = 0;
};

// Built on first use and then shared. The keys view string literals, which live as long as the
// program, and a lookup makes no string. Matching is case-sensitive.
const std::unordered_map<std::string_view, WordInfo> &words()
{
    static const std::unordered_map<std::string_view, WordInfo> table = [] {
        // clang-format off
        std::unordered_map<std::string_view, WordInfo> t{
            {"ansi", {Word::Ansi}}, {"mac", {Word::Mac}}, {"pc", {Word::Pc}}, {"pca", {Word::Pca}},
            {"ansicpg", {Word::AnsiCpg}}, {"deff", {Word::Deff}}, {"uc", {Word::Uc}}, {"u", {Word::U}},
            {"bin", {Word::Bin}}, {"fonttbl", {Word::FontTable}}, {"f", {Word::Font}},
            {"fcharset", {Word::FontCharset}}, {"cpg", {Word::FontCodePage}}, {"fs", {Word::Size}},
            {"b", {Word::Bold}}, {"i", {Word::Italic}}, {"ulnone", {Word::UnderlineNone}},
            {"strike", {Word::Strike}}, {"striked", {Word::Strike}}, {"plain", {Word::Plain}},
            {"pard", {Word::Pard}}, {"ql", {Word::AlignLeft}}, {"qc", {Word::AlignCenter}},
            {"qr", {Word::AlignRight}}, {"qj", {Word::AlignJustify}}, {"li", {Word::LeftIndent}},
            {"fi", {Word::FirstIndent}}, {"par", {Word::Par}}, {"page", {Word::Par}}, {"sect", {Word::Par}},
            {"row", {Word::Par}}, {"nestrow", {Word::Par}}, {"line", {Word::Line}}, {"tab", {Word::Tab}},
            {"cell", {Word::Cell}}, {"nestcell", {Word::Cell}},
            {"emdash", {Word::Character, 0x2014}}, {"endash", {Word::Character, 0x2013}},
            {"bullet", {Word::Character, 0x2022}}, {"lquote", {Word::Character, 0x2018}},
            {"rquote", {Word::Character, 0x2019}}, {"ldblquote", {Word::Character, 0x201C}},
            {"rdblquote", {Word::Character, 0x201D}}, {"emspace", {Word::Character, 0x2003}},
            {"enspace", {Word::Character, 0x2002}}, {"qmspace", {Word::Character, 0x2005}},
            {"zwj", {Word::Character, 0x200D}}, {"zwnj", {Word::Character, 0x200C}},
            {"ltrmark", {Word::Character, 0x200E}}, {"rtlmark", {Word::Character, 0x200F}},
            {"pn", {Word::ListMarker}}, {"pnlvlblt", {Word::PnBullet}}, {"pnlvlbody", {Word::PnBody}},
            {"pnlvl", {Word::PnBody}}, {"pnlvlcont", {Word::PnContinue}}, {"pndec", {Word::PnDecimal}},
            {"pnlcltr", {Word::PnLowerAlpha}}, {"pnucltr", {Word::PnUpperAlpha}},
            {"pnlcrm", {Word::PnLowerRoman}}, {"pnucrm", {Word::PnUpperRoman}},
        };
        // Every underline style becomes the same plain underline, since CharProps keeps just on or
        // off.
        for (std::string_view underline : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave",
                                           "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd",
                                           "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t.emplace(underline, WordInfo{Word::Underline});
        // Destinations whose text is not the document's: passed over with everything inside them.
        for (std::string_view skipped :
             {"colortbl", "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf", "footer",
              "footerl", "footerr", "footerf", "footnote", "xe", "tc", "template", "filetbl", "revtbl", "rxe",
              "txe", "nonshppict", "pntext", "pntxta", "pntxtb", "fldinst", "listtable", "listoverridetable",
              "rsidtbl", "generator", "themedata", "colorschememapping", "latentstyles", "datastore",
              "xmlnstbl", "userprops", "objdata", "bkmkstart", "bkmkend", "listtext", "annotation", "atnid",
              "atnauthor", "private", "docvar", "fchars", "lchars", "mmathPr", "wgrffmtfilter", "pgdsctbl"})
            t.emplace(skipped, WordInfo{Word::SkippedDestination});
        // clang-format on
        return t;
    }();
    return table;
}

// Where a group's text goes: into the paragraph, nowhere, into a font's name, or, for a list
// marker, nowhere while its words still describe the list. Nested groups inherit it, so everything
// inside a skipped group is skipped too.
enum class Destination { Text, Skip, FontTable, ListMarker };

// The equality decides where one run ends and the next begins, so a property that affects the look
// of text has to be a member here and part of charFormat's key.
struct CharProps {
    int font = 0;
    int halfPoints = DefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool operator==(const CharProps &) const = default;
};

struct ParaProps {
    Qt::Alignment alignment = Qt::AlignLeft;
    Indents indents;
    ListKind list = ListKind::None;
};

// The state a brace saves and restores. An opening brace copies it whole, so a new member is
// inherited by inner groups unless openGroup resets it.
struct Group {
    CharProps chars;
    ParaProps para;
    int uc = 1;
    Destination destination = Destination::Text;
    bool starred = false;  // {\* ...: an unknown word makes the group a skipped destination
    bool firstWord = true; // no control word seen in this group yet
    // Inside a {\pn ...} group: the level's kind and its numbering.
    ListKind pnLevel = ListKind::None;
    ListKind pnNumbering = ListKind::Decimal;
};

struct FontEntry {
    QString name;
    int codePage = 0; // 0: the document's
};

struct Token {
    // Views the reader's letters_ buffer, so it holds good until the next word is read.
    std::string_view word;
    // Tells \b, which switches on, from \b0, which switches off; both have the parameter 0.
    bool hasParameter = false;
    int parameter = 0;
};

// Reads one input once. It keeps views and references, so the input and the document must outlive
// it, and the document should already be empty.
class Reader {
public:
    Reader(QStringView input, bool highCharsAreBytes, QTextDocument &document, const Limits &limits)
        : in_(input), highBytes_(highCharsAreBytes), document_(document), cursor_(&document), limits_(limits)
    {
    }

    ReadResult run();

private:
    ReadResult stop(ReadStatus status);
    bool openGroup();
    bool closeGroup(); // true when the document's own group closed
    ReadStatus controlSequence();
    ReadStatus controlWord();
    ReadStatus readWord(Token &token);
    void plainText();
    void handle(const Token &token, const WordInfo &info);
    void handleFontTable(const Token &token, const WordInfo &info);
    void handleListMarker(const WordInfo &info);
    bool consumedAsFallback();

    int currentCodePage() const;
    void byte(unsigned char value);
    void flushBytes();
    void put(QStringView text);
    void put(char16_t character) { put(QStringView(&character, 1)); }
    void fontName(QStringView text);
    void commitFont();

    const QTextCharFormat &charFormat(const CharProps &props);
    void writeParagraph();
    void attachList(ListKind kind);
    void finish();

    QStringView in_;
    qsizetype pos_ = 0;
    bool highBytes_;
    QTextDocument &document_;
    QTextCursor cursor_;
    Limits limits_;

    // The states of the enclosing groups. The current one is in group_ and not on the stack, so
    // the stack's size equals the number of open groups.
    std::vector<Group> stack_;
    Group group_;
    QHash<int, FontEntry> fonts_;
    // Formats already built. They contain font names, so they go stale when the font table
    // changes, and commitFont empties them.
    std::map<std::tuple<int, int, int>, QTextCharFormat> formats_;
    int defaultFont_ = 0;
    int ansiCodePage_ = 1252;
    int fallbackLeft_ = 0; // characters of a \u's fallback still to pass over
    char letters_[MaxWordLetters] = {};

    // -1 when no entry is open; text met then belongs to no font and is dropped.
    int fontNumber_ = -1; // the font table entry being read
    FontEntry font_;

    QByteArray bytes_; // \'xx bytes not yet turned into characters
    // The paragraph being read: its text, and where each run of one character format starts.
    struct Run {
        // An offset into text_; a run reaches to the start of the next one or to the end of the
        // text.
        qsizetype start;
        CharProps props;
    };
    QString text_;
    std::vector<Run> runs_;
    int paragraphs_ = 0; // written into the document
    // Owned by the document, not by the reader.
    QTextList *lastList_ = nullptr;
    ListKind lastListKind_ = ListKind::None;
    int lastListBlock_ = -1;
    int lastListItems_ = 0;
};

// ASCII letters alone, since control words are made of them; this also lets readWord narrow each
// letter to a char without loss.
bool isLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int hexValue(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Characters that end a stretch of plain text.
bool isSpecial(QChar c, bool highBytes)
{
    const char16_t u = c.unicode();
    return u == u'{' || u == u'}' || u == u'\\' || u < 0x20 || (highBytes && u >= 0x80);
}

// An unpaired surrogate (from \uN) becomes the replacement character.
void repairSurrogates(QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
}

ReadResult Reader::run()
{
    while (pos_ < in_.size() && (in_[pos_] == u' ' || in_[pos_] == u'\t' || in_[pos_] == u'\r' || in_[pos_] == u'\n'))
        ++pos_;
    // Refused before anything is inserted, so the document stays empty.
    if (!in_.mid(pos_).startsWith(u"{\\rtf"))
        return ReadResult{ReadStatus::NotRtf, pos_};
    while (pos_ < in_.size()) {
        const QChar c = in_[pos_];
        if (c == u'{') {
            ++pos_;
            // Waiting bytes belong to the group being left and need its font's code page, so they
            // are decoded before the state changes here and at the closing brace.
            flushBytes();
            if (!openGroup())
                return stop(ReadStatus::TooDeep);
        } else if (c == u'}') {
            ++pos_;
            flushBytes();
            // Whatever follows the document's last brace is not looked at.
            if (closeGroup()) {
                finish();
                return ReadResult{ReadStatus::Ok, pos_};
            }
        } else if (c == u'\\') {
            if (const ReadStatus status = controlSequence(); status != ReadStatus::Ok)
                return stop(status);
        } else {
            plainText();
        }
    }
    return stop(ReadStatus::Unbalanced);
}

ReadResult Reader::stop(ReadStatus status)
{
    // Waiting bytes must become text first, or finish would leave them out of the last paragraph.
    flushBytes();
    finish();
    return ReadResult{status, pos_};
}

bool Reader::openGroup()
{
    fallbackLeft_ = 0;
    // Tested before the push: with a limit of 200 the 200th group still opens and the 201st is
    // refused.
    if (int(stack_.size()) >= limits_.maxDepth)
        return false;
    // The outer state is saved and group_ goes on as the inner one, inheriting all but the two
    // flags reset below.
    stack_.push_back(group_);
    group_.starred = false;
    group_.firstWord = true;
    return true;
}

bool Reader::closeGroup()
{
    fallbackLeft_ = 0;
    // The document's own group: its state stays for the last paragraph.
    if (stack_.size() <= 1)
        return true;
    // A closing brace ends a font entry that has no ";" after its name. After a ";" no entry is
    // open and this does nothing.
    if (group_.destination == Destination::FontTable)
        commitFont();
    // Kept because the marker's kind is needed once the outer state is back. For
    // {\pn\pnlvlbody\pnlcrm} the level is Decimal and the numbering LowerRoman, so the paragraph
    // becomes LowerRoman; for \pnlvlblt it becomes Bullet.
    const Group closed = group_;
    group_ = stack_.back();
    stack_.pop_back();
    // The marker group describes the paragraph it stands in; a body level is numbered as its
    // numbering word says.
    if (closed.destination == Destination::ListMarker && group_.destination != Destination::ListMarker)
        group_.para.list = closed.pnLevel == ListKind::Decimal ? closed.pnNumbering : closed.pnLevel;
    return false;
}

// A word, a symbol or a \'xx byte; pos_ is on the backslash.
ReadStatus Reader::controlSequence()
{
    if (pos_ + 1 >= in_.size()) {
        ++pos_;
        return ReadStatus::BadEscape;
    }
    const QChar next = in_[pos_ + 1];
    if (isLetter(next))
        return controlWord();
    if (next == u'\'') {
        // A digit past the end of the input counts as invalid, so a cut-off escape is reported and
        // never read beyond the data.
        const int high = pos_ + 2 < in_.size() ? hexValue(in_[pos_ + 2]) : -1;
        const int low = pos_ + 3 < in_.size() ? hexValue(in_[pos_ + 3]) : -1;
        if (high < 0 || low < 0) {
            pos_ += 2;
            return ReadStatus::BadEscape;
        }
        // No flush here: consecutive \'xx bytes collect, so a character of several bytes is
        // decoded as a whole. For \'e9 the value is 14 * 16 + 9 = 233.
        pos_ += 4;
        byte(static_cast<unsigned char>(high * 16 + low));
        return ReadStatus::Ok;
    }
    pos_ += 2;
    flushBytes();
    // A symbol counts as one fallback character, whatever it would otherwise stand for.
    if (consumedAsFallback())
        return ReadStatus::Ok;
    // clang-format off
    switch (next.unicode()) {
    case u'\\':
    case u'{':
    case u'}': put(next.unicode()); break;
    case u'~': put(char16_t(0x00A0)); break;
    case u'-': put(char16_t(0x00AD)); break;
    case u'_': put(char16_t(0x2011)); break;
    // Just marks the group; controlWord looks at the mark when the group's first word arrives.
    case u'*': group_.starred = true; break;
    case u'\r':
    case u'\n':
        // A backslash before a line end means the same as \par. Inside a font table or a skipped
        // group it must not end the document's paragraph.
        if (group_.destination == Destination::Text)
            writeParagraph();
        break;
    default: break; // \:, \| and symbols of no meaning here
    }
    // clang-format on
    return ReadStatus::Ok;
}

ReadStatus Reader::readWord(Token &token)
{
    ++pos_; // the backslash
    const qsizetype start = pos_;
    while (pos_ < in_.size() && isLetter(in_[pos_])) {
        // Reached at the 33rd letter, before anything is copied into the 32-character buffer.
        if (pos_ - start >= MaxWordLetters)
            return ReadStatus::BadControlWord;
        ++pos_;
    }
    for (qsizetype i = start; i < pos_; ++i)
        letters_[i - start] = char(in_[i].unicode());
    token.word = std::string_view(letters_, std::size_t(pos_ - start));
    bool negative = false;
    // A hyphen is a minus sign only when a digit follows; otherwise it ends the word and stays in
    // the input as text.
    if (pos_ < in_.size() && in_[pos_] == u'-' && pos_ + 1 < in_.size() && isDigit(in_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    const qsizetype digits = pos_;
    qint64 value = 0;
    while (pos_ < in_.size() && isDigit(in_[pos_])) {
        if (pos_ - digits >= MaxParameterDigits)
            return ReadStatus::BadControlWord;
        value = value * 10 + (in_[pos_].unicode() - u'0');
        ++pos_;
    }
    token.hasParameter = pos_ > digits;
    if (negative)
        value = -value;
    // Checked after the sign is applied, so -2147483648 passes and 2147483648 does not.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return ReadStatus::BadControlWord;
    token.parameter = int(value);
    // One space after a word is its delimiter and disappears; a second one is text.
    if (pos_ < in_.size() && in_[pos_] == u' ')
        ++pos_;
    return ReadStatus::Ok;
}

ReadStatus Reader::controlWord()
{
    Token token;
    if (const ReadStatus status = readWord(token); status != ReadStatus::Ok)
        return status;
    if (token.word == "bin") {
        // Binary data: passed over whatever the destination, after checking it is all there.
        const qsizetype length = token.hasParameter ? token.parameter : 0;
        // Compares with what is left instead of adding to the position, so a huge length cannot
        // overflow. The check comes ahead of the skip test, because braces inside binary data
        // would otherwise be taken for groups.
        if (length < 0 || length > in_.size() - pos_)
            return ReadStatus::BadBinary;
        pos_ += length;
        flushBytes();
        // The word and all its data together count as one fallback character.
        consumedAsFallback();
        return ReadStatus::Ok;
    }
    flushBytes();
    // A word passed over as fallback has no effect at all and does not count as the group's first
    // word.
    if (consumedAsFallback())
        return ReadStatus::Ok;
    const auto found = words().find(token.word);
    const WordInfo info = found == words().end() ? WordInfo{Word::Unknown} : found->second;
    // Remembered before it is cleared, since the {\* rule below applies to the group's first word
    // alone.
    const bool first = group_.firstWord;
    group_.firstWord = false;
    if (group_.destination == Destination::Skip)
        return ReadStatus::Ok;
    // Handled ahead of the destinations because it yields text in both the document and font
    // names; put sends it to the right one.
    if (token.word == "u") {
        if (!token.hasParameter)
            return ReadStatus::Ok;
        if (token.parameter < -32768 || token.parameter > 65535)
            return ReadStatus::BadUnicode;
        // RTF writes numbers as signed 16-bit values, so units from 32768 up may come as
        // negatives: -10179 + 65536 = 55357.
        put(char16_t(token.parameter < 0 ? token.parameter + 65536 : token.parameter));
        fallbackLeft_ = group_.uc;
        return ReadStatus::Ok;
    }
    // {\*\word: a destination this reader does not know, passed over whole; the one it knows is
    // the bullet's \pn.
    if (group_.starred && first && info.word != Word::ListMarker) {
        group_.destination = Destination::Skip;
        return ReadStatus::Ok;
    }
    // The same word can mean different things by destination: \f starts an entry in the font table
    // but chooses a font in the text.
    switch (group_.destination) {
    case Destination::FontTable:
        handleFontTable(token, info);
        break;
    case Destination::ListMarker:
        handleListMarker(info);
        break;
    default:
        handle(token, info);
        break;
    }
    return ReadStatus::Ok;
}

// A character of the document, a byte, or a word passed over as the fallback of a \uN.
bool Reader::consumedAsFallback()
{
    // When this gives true, one piece has been used up and the caller must drop what it holds.
    if (fallbackLeft_ <= 0)
        return false;
    --fallbackLeft_;
    return true;
}

void Reader::plainText()
{
    const QChar c = in_[pos_];
    // Raw line ends in the RTF source are layout of the file, not text, and do not use up a
    // fallback either. A tab is text.
    if (c.unicode() < 0x20) {
        ++pos_;
        if (c == u'\t' && !consumedAsFallback())
            put(u'\t');
        return;
    }
    if (highBytes_ && c.unicode() >= 0x80) {
        ++pos_;
        // The input was widened from Latin-1, so the value fits a byte again.
        byte(static_cast<unsigned char>(c.unicode()));
        return;
    }
    // Takes the longest stretch without special characters in one go. Its first character needs no
    // test, since run has dealt with braces and backslashes and the cases above with the rest.
    qsizetype end = pos_ + 1;
    while (end < in_.size() && !isSpecial(in_[end], highBytes_))
        ++end;
    QStringView text = in_.mid(pos_, end - pos_);
    pos_ = end;
    if (fallbackLeft_ > 0) {
        // The fallback may end inside the stretch: with 1 left, "?abc" gives "abc". With 3 left
        // and "ab" read, 1 remains for what follows.
        const qsizetype passed = qMin<qsizetype>(fallbackLeft_, text.size());
        fallbackLeft_ -= int(passed);
        text = text.mid(passed);
    }
    if (!text.isEmpty())
        put(text);
}

void Reader::handle(const Token &token, const WordInfo &info)
{
    CharProps &chars = group_.chars;
    ParaProps &para = group_.para;
    // \b and \b1 switch on, \b0 switches off.
    const bool on = !token.hasParameter || token.parameter != 0;
    // clang-format off
    switch (info.word) {
    case Word::Ansi: ansiCodePage_ = 1252; break;
    case Word::Mac: ansiCodePage_ = 10000; break;
    case Word::Pc: ansiCodePage_ = 437; break;
    case Word::Pca: ansiCodePage_ = 850; break;
    case Word::AnsiCpg:
        // Without a number the code page chosen so far stays.
        if (token.hasParameter)
            ansiCodePage_ = token.parameter;
        break;
    case Word::Deff:
        defaultFont_ = token.parameter;
        // Text before the first \f is in the default font as well, so the current group takes it
        // at once.
        chars.font = token.parameter;
        break;
    // A negative count would make no sense, so it becomes 0, meaning that no fallback follows.
    case Word::Uc: group_.uc = qMax(0, token.parameter); break;
    case Word::FontTable:
        group_.destination = Destination::FontTable;
        // No entry is open until the table's first \f.
        fontNumber_ = -1;
        break;
    case Word::Font: chars.font = token.parameter; break;
    case Word::Size:
        // Zero, negative or missing sizes give 24 half points; larger ones stop at the limit, so
        // \fs9000 becomes 3276.
        chars.halfPoints = token.parameter > 0 ? qMin(token.parameter, MaxHalfPoints) : DefaultHalfPoints;
        break;
    case Word::Bold: chars.bold = on; break;
    case Word::Italic: chars.italic = on; break;
    case Word::Underline: chars.underline = on; break;
    case Word::UnderlineNone: chars.underline = false; break;
    case Word::Strike: chars.strike = on; break;
    // Returns to the document's default font, not to font 0; the size goes back to 12 points and
    // all styles go off.
    case Word::Plain: chars = CharProps{defaultFont_}; break;
    // Clears the list kind along with alignment and indents. Without \pard the next paragraph
    // carries all of them on.
    case Word::Pard: para = ParaProps{}; break;
    case Word::AlignLeft: para.alignment = Qt::AlignLeft; break;
    case Word::AlignCenter: para.alignment = Qt::AlignHCenter; break;
    case Word::AlignRight: para.alignment = Qt::AlignRight; break;
    case Word::AlignJustify: para.alignment = Qt::AlignJustify; break;
    case Word::LeftIndent: para.indents.left = qBound(-MaxIndent, token.parameter, MaxIndent); break;
    case Word::FirstIndent: para.indents.first = qBound(-MaxIndent, token.parameter, MaxIndent); break;
    // Uses the properties in force at this point, so a \qc anywhere in a paragraph centres the
    // whole of it.
    case Word::Par: writeParagraph(); break;
    case Word::Line: put(char16_t(QChar::LineSeparator)); break;
    // Table cells end in a tab and rows in a paragraph, so a table reads as tabbed lines.
    case Word::Tab:
    case Word::Cell: put(u'\t'); break;
    case Word::Character: put(info.character); break;
    case Word::ListMarker:
        group_.destination = Destination::ListMarker;
        // The new group inherits its values from the enclosing one, so a marker starts from a
        // fixed state.
        group_.pnLevel = ListKind::None;
        group_.pnNumbering = ListKind::Decimal;
        break;
    case Word::SkippedDestination: group_.destination = Destination::Skip; break;
    default: break;
    }
    // clang-format on
}

void Reader::handleFontTable(const Token &token, const WordInfo &info)
{
    switch (info.word) {
    case Word::Font:
        // Closes the entry before this one if no ";" did so. It has to come before the number
        // changes, or the name would be stored under the new font.
        commitFont();
        fontNumber_ = token.parameter;
        font_ = FontEntry{};
        break;
    case Word::FontCharset:
        // An explicit \cpg wins over the character set in either order: this test keeps an earlier
        // one, and a later one overwrites.
        if (font_.codePage == 0)
            font_.codePage = detail::codePageOfCharset(token.parameter);
        break;
    case Word::FontCodePage:
        font_.codePage = token.parameter;
        break;
    case Word::SkippedDestination:
        group_.destination = Destination::Skip;
        break;
    default:
        break;
    }
    // clang-format on
}

void Reader::handleListMarker(const WordInfo &info)
{
    // clang-format off
    switch (info.word) {
    // Level and numbering are kept apart so that their words may come in either order; closeGroup
    // combines them.
    case Word::PnBullet: group_.pnLevel = ListKind::Bullet; break;
    case Word::PnBody: group_.pnLevel = ListKind::Decimal; break; // numbered as its numbering word says
    case Word::PnContinue: group_.pnLevel = ListKind::None; break;
    case Word::PnDecimal: group_.pnNumbering = ListKind::Decimal; break;
    case Word::PnLowerAlpha: group_.pnNumbering = ListKind::LowerAlpha; break;
    case Word::PnUpperAlpha: group_.pnNumbering = ListKind::UpperAlpha; break;
    case Word::PnLowerRoman: group_.pnNumbering = ListKind::LowerRoman; break;
    case Word::PnUpperRoman: group_.pnNumbering = ListKind::UpperRoman; break;
    case Word::SkippedDestination: group_.destination = Destination::Skip; break;
    default: break;
    }
    // clang-format on
}

int Reader::currentCodePage() const
{
    int page = 0;
    // A font's name is written in that font's own code page, which is not in fonts_ until the
    // entry is finished.
    if (group_.destination == Destination::FontTable) {
        page = font_.codePage;
    } else if (const auto found = fonts_.constFind(group_.chars.font); found != fonts_.constEnd()) {
        page = found->codePage;
    }
    // A font that is not in the table, or that names no code page, takes the document's.
    return page > 0 ? page : ansiCodePage_;
}

void Reader::byte(unsigned char value)
{
    if (consumedAsFallback())
        return;
    if (group_.destination == Destination::Skip || group_.destination == Destination::ListMarker)
        return;
    bytes_.append(char(value));
}

// Decodes the waiting bytes with the code page in force now, so callers run it before they change
// the group or the font.
void Reader::flushBytes()
{
    if (bytes_.isEmpty())
        return;
    QString text;
    detail::codePage(currentCodePage()).decode(bytes_, text);
    // Emptied before put is called, because put flushes first and would otherwise come back here
    // without end.
    bytes_.clear();
    put(text);
}

void Reader::put(QStringView text)
{
    // Earlier bytes go in ahead of this text, which keeps the order of the input.
    flushBytes();
    switch (group_.destination) {
    case Destination::Text:
        // A new run starts only when the properties really differ. "ab\b cd" gives runs at 0 and
        // 2, while switching bold on and off with no text between adds none.
        if (runs_.empty() || !(runs_.back().props == group_.chars))
            runs_.push_back({text_.size(), group_.chars});
        text_ += text;
        break;
    case Destination::FontTable:
        fontName(text);
        break;
    case Destination::Skip:
    case Destination::ListMarker:
        break;
    }
}

void Reader::fontName(QStringView text)
{
    for (const QChar c : text) {
        // A ";" finishes the entry, and text after it is dropped until the next \f opens another.
        if (c == u';')
            commitFont();
        else if (fontNumber_ >= 0)
            font_.name += c;
    }
}

void Reader::commitFont()
{
    // Lets the three places that can end an entry (a ";", the next \f and a closing brace) call
    // this without checking.
    if (fontNumber_ < 0)
        return;
    font_.name = font_.name.trimmed();
    // A number defined twice keeps its later entry.
    fonts_.insert(fontNumber_, font_);
    // Cached formats may hold the old name of this font, or none.
    formats_.clear();
    fontNumber_ = -1;
    font_ = FontEntry{};
}

// Made once for each combination of properties, which a document repeats over and over.
const QTextCharFormat &Reader::charFormat(const CharProps &props)
{
    // The four styles share one number as bits: bold and underline give 1 + 4 = 5.
    const auto key =
        std::make_tuple(props.font, props.halfPoints,
                        int(props.bold) | int(props.italic) << 1 | int(props.underline) << 2 | int(props.strike) << 3);
    const auto found = formats_.find(key);
    if (found != formats_.end())
        return found->second;
    // Entries of a std::map do not move when others are added, so the returned reference holds
    // until commitFont clears the cache.
    QTextCharFormat &format = formats_[key];
    // A font that is unknown or has no name sets no family, so the document's default font shows.
    // Size and styles are always set explicitly.
    if (const auto font = fonts_.constFind(props.font); font != fonts_.constEnd() && !font->name.isEmpty())
        format.setFontFamilies({font->name});
    // Half points keep sizes such as 10.5, which is \fs21.
    format.setFontPointSize(props.halfPoints / 2.0);
    format.setFontWeight(props.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(props.italic);
    format.setFontUnderline(props.underline);
    format.setFontStrikeOut(props.strike);
    return format;
}

// The paragraph's text goes into the document when the paragraph ends, as one block with its
// final format and then its runs: the fewest edits of the document.
void Reader::writeParagraph()
{
    const ParaProps &para = group_.para;
    QTextBlockFormat format;
    format.setAlignment(para.alignment);
    setIndents(format, para.indents, para.list != ListKind::None);
    // Even an empty QTextDocument has one block. The first paragraph reuses it; inserting one
    // would leave a blank paragraph at the top.
    if (paragraphs_ == 0) {
        cursor_.setBlockFormat(format);
        // Gives a paragraph without text its font and size too, which set the height of the empty
        // line.
        cursor_.setBlockCharFormat(charFormat(group_.chars));
    } else {
        cursor_.insertBlock(format, charFormat(group_.chars));
    }
    // The block must exist by now, and paragraphs_ must not yet count it, since attachList takes
    // it as this paragraph's index.
    attachList(para.list);
    ++paragraphs_;
    repairSurrogates(text_);
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const qsizetype end = i + 1 < runs_.size() ? runs_[i + 1].start : text_.size();
        cursor_.insertText(text_.mid(runs_[i].start, end - runs_[i].start), charFormat(runs_[i].props));
    }
    // Just the text and runs are emptied; the properties stay in group_ for the next paragraph.
    text_.clear();
    runs_.clear();
}

// Consecutive numbered paragraphs of one kind make one Qt list, so their numbering counts on. A Qt
// list touches every one of its items whenever one is added, so a list is ended after
// MaxNumberedItems items and the next one starts numbering again; bullets, which count nothing,
// are lists of one paragraph each. A document of many thousands of list paragraphs is then still
// read in time that grows with its length.
void Reader::attachList(ListKind kind)
{
    if (kind == ListKind::None) {
        lastList_ = nullptr;
        return;
    }
    const int block = paragraphs_;
    // Joins the last list only when it is of the same kind, belongs to the paragraph directly
    // before and has room left. 250 decimal paragraphs in a row make lists of 100, 100 and 50
    // items.
    if (kind != ListKind::Bullet && lastList_ && lastListKind_ == kind && lastListBlock_ == block - 1 &&
        lastListItems_ < MaxNumberedItems) {
        lastList_->add(cursor_.block());
        ++lastListItems_;
    } else {
        lastList_ = cursor_.createList(listFormat(kind));
        lastListKind_ = kind;
        lastListItems_ = 1;
    }
    lastListBlock_ = block;
}

// Text after the last \par is one more paragraph, with the properties in force at the end; a
// document without text still has its one.
void Reader::finish()
{
    // The count makes sure that an empty document still gets its paragraph format. Text that ended
    // with \par adds no extra paragraph.
    if (!text_.isEmpty() || paragraphs_ == 0)
        writeParagraph();
}

ReadResult readInput(QStringView input, bool highCharsAreBytes, QTextDocument &document, const Limits &limits)
{
    const bool undo = document.isUndoRedoEnabled();
    // Turning undo off drops the document's history, and loading is not itself a step that can be
    // undone.
    document.setUndoRedoEnabled(false);
    document.clear();
    // One edit: the document tells of the change and lays itself out once, not at every insertion
    // (which would make a long paragraph's reading grow with its square).
    QTextCursor edit(&document);
    edit.beginEditBlock();
    const ReadResult result = Reader(input, highCharsAreBytes, document, limits).run();
    // Reached on every result, as run reports faults by its return value. It closes the edit
    // before undo recording is restored.
    edit.endEditBlock();
    document.setUndoRedoEnabled(undo);
    return result;
}

// Nothing of an oversized input is read, not even its start.
ReadResult refuseTooLarge(QTextDocument &document)
{
    // The old content goes here as it does for any other failure, so a caller never takes it for
    // the new text.
    document.clear();
    return ReadResult{ReadStatus::TooLarge, 0};
}

} // namespace

QString ReadResult::describe() const
{
    const char *what = "read";
    // clang-format off
    switch (status) {
    case ReadStatus::Ok: what = "read"; break;
    case ReadStatus::NotRtf: what = "not an RTF document"; break;
    case ReadStatus::TooLarge: what = "too large"; break;
    case ReadStatus::TooDeep: what = "groups nested too deep"; break;
    case ReadStatus::Unbalanced: what = "groups left open"; break;
    case ReadStatus::BadBinary: what = "binary data past the end"; break;
    case ReadStatus::BadEscape: what = "bad escape"; break;
    case ReadStatus::BadUnicode: what = "Unicode character out of range"; break;
    case ReadStatus::BadControlWord: what = "control word too long"; break;
    }
    // clang-format on
    return QStringLiteral("RTF %1 at %2").arg(QLatin1String(what)).arg(position);
}

ReadResult readRtf(const QString &rtf, QTextDocument &document, const Limits &limits)
{
    // An input of exactly the maximum size is still read.
    if (rtf.size() > limits.maxSize)
        return refuseTooLarge(document);
    // Characters above 127 are taken as they are, but \'xx escapes still go through the code page.
    return readInput(rtf, false, document, limits);
}

ReadResult readRtf(const QByteArray &rtf, QTextDocument &document, const Limits &limits)
{
    if (rtf.size() > limits.maxSize)
        return refuseTooLarge(document);
    // Latin-1 turns each byte into the one character of the same value, so positions in the result
    // are byte offsets and plainText can get the original bytes back.
    return readInput(QString::fromLatin1(rtf), true, document, limits);
}

bool looksLikeRtf(const QString &text)
{
    // Tests the beginning alone, so true does not promise that readRtf will succeed.
    return text.trimmed().startsWith(QLatin1String("{\\rtf"));
}

} // namespace richtext
