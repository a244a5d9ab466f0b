// The RTF reader and writer: footers as older versions stored them (code page 1250 bytes, \uN,
// bullets and numbering in the \pn form, indents), round trips of everything the editor can make,
// hostile input, and our output read by an independent reader.
#include "platform/richtext/DocumentModel.h"
#include "platform/richtext/Formatting.h"
#include "platform/richtext/Rtf.h"

#include <QFile>
#include <QFont>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>

#include <gtest/gtest.h>

#include <cmath>

using namespace richtext;

namespace {

QByteArray fixture(const char *name)
{
    // Opened without text mode, so the bytes reach the reader unconverted, line ends included.
    QFile file(QStringLiteral(RICHTEXT_FIXTURES "/") + QLatin1String(name));
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns one. If the file does not open, the result is empty and the reader then answers
    // NotRtf.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QString alignmentName(const QTextBlock &block)
{
    // The mask drops the vertical flags. What is neither centred, right nor justified counts as
    // left.
    const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    return a & Qt::AlignHCenter ? "center" : a & Qt::AlignRight ? "right" : a & Qt::AlignJustify ? "justify" : "left";
}

QString listName(ListKind kind)
{
    // The names start with a space because describe puts them straight after the indents; no list
    // adds nothing. Kinds without a name of their own share " numbered", so describe does not tell
    // those apart.
    switch (kind) {
    case ListKind::None:
        return {};
    case ListKind::Bullet:
        return " bullet";
    case ListKind::Decimal:
        return " decimal";
    default:
        return " numbered";
    }
}

// One line a paragraph: its alignment, indents and list, then its runs with their font, size and
// bold, italic and underline.
QString describe(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const Indents indents = indentsOf(block.blockFormat());
        QString line = QStringLiteral("%1 li%2 fi%3%4:")
                           .arg(alignmentName(block))
                           .arg(indents.left)
                           .arg(indents.first)
                           .arg(listName(listKindOf(block)));
        // Starts empty for each paragraph, so its first run is written out even if it looks like
        // the last run of the paragraph before. An empty paragraph has no fragments and gives only
        // its heading, such as "left li0 fi0:".
        QString last;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // The size is rounded the way a write and read would round it: 8.25 points doubled is
            // 16.5, lround makes it 17, and half of that is 8.5. A document at 8.25 and its copy
            // read from \fs17 thus describe alike.
            const QTextCharFormat f = it.fragment().charFormat();
            // RTF keeps sizes in half points.
            const QString run = QStringLiteral(" [%1 %2%3%4%5]")
                                    .arg(fontNameOf(f, document))
                                    .arg(std::lround(fontSizeOf(f, document) * 2) / 2.0)
                                    .arg(isBold(f, document) ? " B" : "")
                                    .arg(isItalic(f, document) ? " I" : "")
                                    .arg(isUnderlined(f, document) ? " U" : "");
            // Neighbouring fragments that look the same are joined under one heading, so the
            // comparison depends on the visible formatting and not on how Qt happened to split the
            // text.
            if (run != last)
                line += run;
            line += it.fragment().text();
            last = run;
        }
        lines << line;
    }
    return lines.join(u'\n');
}

QStringList paragraphs(const QTextDocument &document)
{
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts;
}

// The paragraphs' texts as they are held (line breaks and no-break spaces kept), one a line.
QString rawText(const QTextDocument &document)
{
    // QTextDocument::toPlainText would turn U+2028 into a newline and U+00A0 into a space; block
    // texts keep them, so a line break can be told from a new paragraph.
    return paragraphs(document).join(u'\n');
}

QString textOf(const char *rtf)
{
    QTextDocument document;
    const ReadResult result = readRtf(QByteArray(rtf), document);
    // A failed read does not end the function: the text read so far is still returned, and the
    // caller's comparison shows it as well.
    EXPECT_TRUE(result.ok()) << rtf << ": " << result.describe().toStdString();
    return rawText(document);
}

} // namespace

TEST(RtfReader, ReadsAFooterAsTheOldEditorStoredIt)
{
    QTextDocument document;
    ASSERT_TRUE(readRtf(fixture("footer_cp1250.rtf"), document).ok());
    EXPECT_EQ(describe(document).toStdString(),
              QStringLiteral("center li0 fi0: [Arial CE 12 B]Dziękujemy za zakupy!\n"
                             "right li0 fi0: [MS Sans Serif 8.5 I]Zapłata przelewem\n"
                             "left li0 fi0: [MS Sans Serif 8.5 U]Termin: 14 dni"
                             " [MS Sans Serif 8.5]\u2028następna linia\tkoniec\n"
                             "left li200 fi-200 bullet: [MS Sans Serif 8.5]Gwarancja żółć\n"
                             "left li200 fi-200 bullet: [MS Sans Serif 8.5]Serwis ŚśŹź\n"
                             "left li400 fi100: [MS Sans Serif 8.5]Cena w € i ж")
                  .toStdString());
    // Bullets are drawn in the hanging part: their first line starts with the others.
    const QTextBlock bullet = document.findBlockByNumber(3);
    // describe reported fi-200 for this paragraph, yet Qt's own text indent is 0: the hang of a
    // list item is not stored there. Block 5 is in no list and holds its 100 twips directly as a
    // text indent.
    EXPECT_EQ(bullet.blockFormat().textIndent(), 0.0);
    EXPECT_NEAR(bullet.blockFormat().leftMargin(), 200 / TwipsPerPixel, 1e-9);
    EXPECT_NEAR(document.findBlockByNumber(5).blockFormat().textIndent(), 100 / TwipsPerPixel, 1e-9);
}

TEST(RtfReader, ReadsRawCodePageBytesNumberingAndPassesOverPicturesAndTables)
{
    QTextDocument document;
    ASSERT_TRUE(readRtf(fixture("raw_bytes_cp1250.rtf"), document).ok());
    EXPECT_EQ(paragraphs(document), QStringList({"Zażółć gęślą jaźń", "pierwszy", "drugi", "a\tb\t"}));
    const QTextBlock first = document.findBlockByNumber(1);
    EXPECT_EQ(listKindOf(first), ListKind::Decimal);
    EXPECT_EQ(first.textList(), first.next().textList());
    // The number comes from the position in the shared list. Two separate lists would each start
    // again and show "1." here.
    EXPECT_EQ(first.textList()->itemText(first.next()), "2.");
    EXPECT_EQ(indentsOf(first.blockFormat()), (Indents{300, -300}));
}

// The cases fix which code page wins. A font's \cpg beats its \fcharset, and charset 204 beats
// \ansicpg1252, so 'e6 is "ж". Charset 0 leaves the document's page in force: 'b9 under 1250 is
// "ą". With no page, or an unknown one such as 99999, 'b9 reads as "¹".
TEST(RtfReader, DecodesTextByCodePageFontCharsetAndUnicode)
{
    struct Case {
        const char *rtf;
        QString text;
    };
    const Case cases[] = {
        {"{\\rtf1\\ansi\\ansicpg1250 \\'b9\\'e6\\'ea\\'9c}", "ąćęś"},
        {"{\\rtf1\\ansi\\ansicpg1250 \\'B9\\'A3}", "ąŁ"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset238 A;}}\\f0 \\'b9}", "ą"},
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset204 A;}}\\f0 \\'e6}", "ж"},
        {"{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fcharset0 A;}}\\f0 \\'b9}", "ą"},
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset238\\cpg1251 A;}}\\f0 \\'e6}", "ж"},
        {"{\\rtf1\\ansi \\'b9}", "¹"},
        {"{\\rtf1\\ansi\\ansicpg852 \\'a5}", "ą"},
        {"{\\rtf1\\ansi\\ansicpg99999 \\'b9}", "¹"},
        {"{\\rtf1\\ansi\\ansicpg1250 Za\xbf\xf3\xb3\xe6}", "Zażółć"},
        {"{\\rtf1\\uc1\\u261?\\u-3?x}", "ą\uFFFDx"},
        {"{\\rtf1\\uc2\\u261\\'b9\\'b9x}", "ąx"},
        {"{\\rtf1\\uc2\\u263\\par xy}", "ćy"},
        {"{\\rtf1\\uc0\\u261 x}", "ąx"},
        {"{\\rtf1{\\uc2\\u261}xy}", "ąxy"},
        {"{\\rtf1\\u-10179?\\u-8704?}", "\U0001F600"},
        {"{\\rtf1\\u55357?x}", "\uFFFDx"},
        {"{\\rtf1 a\\~b\\-c\\_d\\emdash\\bullet\\ldblquote}", "a\u00A0b\u00ADc\u2011d\u2014\u2022\u201C"},
        {"{\\rtf1 \\{x\\}\\\\}", "{x}\\"},
        {"{\\rtf1 a\\line b\\tab c\\par\\par d}", "a\u2028b\tc\n\nd"},
        {"{\\rtf1 a\\par}", "a"},
        {"{\\rtf1 {\\*\\unknown hidden}{\\*\\pn\\pnlvlblt{\\pntxtb x}}{\\colortbl;\\red1;}\\foo12 shown}", "shown"},
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}} \\bin3 {}}end}", "link end"},
        {"{\\rtf1 text} trailing ignored {", "text"},
        {"  \r\n{\\rtf1 lead}", "lead"},
    };
    // Other rules held here: a final \par opens no empty paragraph, while two in a row leave one
    // between them. \bin3 swallows exactly the three bytes "{}}", so those braces do not count and
    // "end" is still inside the document. Text after the closing brace is ignored.
    for (const Case &c : cases)
        EXPECT_EQ(textOf(c.rtf), c.text) << c.rtf;
}

TEST(RtfReader, TheTextOverloadTakesCharactersAboveAsciiAsThemselves)
{
    QTextDocument document;
    // Letters above ASCII are not passed through the code page, but the escape \'b9 still is, and
    // becomes "ą" under 1250.
    ASSERT_TRUE(readRtf(QStringLiteral("{\\rtf1\\ansi\\ansicpg1250 Zażółć \\'b9}"), document).ok());
    EXPECT_EQ(rawText(document), "Zażółć ą");
}

TEST(RtfReader, HostileInputStopsAtItsBoundsAndKeepsWhatWasRead)
{
    struct Case {
        QByteArray rtf;
        ReadStatus status;
        QString kept;
        // Cases that leave this out run under the default limit; the last one sets 1000, which its
        // 2008 bytes exceed.
        qsizetype maxSize = Limits{}.maxSize;
    };
    const Case cases[] = {
        {"plain text", ReadStatus::NotRtf, ""},
        {"", ReadStatus::NotRtf, ""},
        {"{\\rtf1 abc", ReadStatus::Unbalanced, "abc"},
        {"{\\rtf1 abc{\\b def", ReadStatus::Unbalanced, "abcdef"},
        {"{\\rtf1 a" + QByteArray(100000, '{') + "b", ReadStatus::TooDeep, "a"},
        {"{\\rtf1 a" + QByteArray(1000000, '{') + QByteArray(1000000, '}'), ReadStatus::TooDeep, "a"},
        {"{\\rtf1 a\\bin999 xyz}", ReadStatus::BadBinary, "a"},
        {"{\\rtf1 a\\bin-5 xyz}", ReadStatus::BadBinary, "a"},
        {"{\\rtf1 a\\bin3 xy}", ReadStatus::Unbalanced, "a"},
        {"{\\rtf1 a\\'zz}", ReadStatus::BadEscape, "a"},
        {"{\\rtf1 a\\'4", ReadStatus::BadEscape, "a"},
        {"{\\rtf1 a\\", ReadStatus::BadEscape, "a"},
        {"{\\rtf1 a\\u99999?}", ReadStatus::BadUnicode, "a"},
        {"{\\rtf1 a\\u-40000?}", ReadStatus::BadUnicode, "a"},
        {"{\\rtf1 a\\" + QByteArray(40, 'x') + " b}", ReadStatus::BadControlWord, "a"},
        {"{\\rtf1 a\\fs12345678901 b}", ReadStatus::BadControlWord, "a"},
        {"{\\rtf1 a\\fs9999999999 b}", ReadStatus::BadControlWord, "a"},
        {"{\\rtf1 " + QByteArray(2000, 'x') + "}", ReadStatus::TooLarge, "", 1000},
    };
    for (const Case &c : cases) {
        // A fresh document for each case, so the kept text can only come from this read. Apart
        // from TooLarge and NotRtf, what stood before the fault stays in it.
        QTextDocument document;
        Limits limits;
        limits.maxSize = c.maxSize;
        const ReadResult result = readRtf(c.rtf, document, limits);
        // Only the first 60 bytes go into the message, as some inputs are up to two million bytes
        // long.
        EXPECT_EQ(result.status, c.status) << c.rtf.left(60).constData();
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(rawText(document), c.kept) << c.rtf.left(60).constData();
    }
}

TEST(RtfReader, RefusesAnInputOverTheDefaultSizeUnread)
{
    QByteArray huge = "{\\rtf1 ";
    // With its 7-byte opening the input is 7 bytes over the limit. It also lacks a closing brace,
    // so TooLarge together with an empty document shows that the size is checked before anything
    // is parsed.
    huge.append(Limits{}.maxSize, 'x');
    QTextDocument document;
    EXPECT_EQ(readRtf(huge, document).status, ReadStatus::TooLarge);
    EXPECT_TRUE(document.isEmpty());
}

TEST(RtfReader, ExtremeButValidWordsAreReadInLinearTime)
{
    // A huge \uc makes every later word a fallback; each is still looked at once.
    QByteArray rtf = "{\\rtf1\\uc2147483647\\u261 ";
    // Each round adds two units, \b and x. That makes 400000, far below the 2147483647 to be
    // skipped, so only "ą" is left.
    for (int i = 0; i < 200000; ++i)
        rtf += "\\b x";
    rtf += "}";
    QTextDocument document;
    EXPECT_TRUE(readRtf(rtf, document).ok());
    EXPECT_EQ(rawText(document), "ą");
    // Many odd code pages and fonts.
    QByteArray pages = "{\\rtf1 ";
    // None of the pages 100000 to 119999 exists and no font table declares the fonts, yet each
    // \'b9 must still give one character, which makes 20000. Nothing measures the time here:
    // repeated costly lookups would show as a slow run.
    for (int i = 0; i < 20000; ++i)
        pages += "\\ansicpg" + QByteArray::number(100000 + i) + "\\f" + QByteArray::number(i) + "\\'b9";
    pages += "}";
    EXPECT_TRUE(readRtf(pages, document).ok());
    EXPECT_EQ(rawText(document).size(), 20000);
}

TEST(RtfReader, SurvivesRandomInput)
{
    // Mostly fragments that form words only when joined, such as "\\fs" followed by "2147483648",
    // one more than an int holds, or "\\bin" followed by "-" and "9".
    const QByteArray pieces[] = {
        "{",         "}",          "\\",    "\\'",     "\\'b9",     "\\u",    "\\u-",       "\\uc", "\\bin", "\\*",
        "\\pn",      "\\pnlvlblt", "\\par", "\\pard",  "\\fonttbl", "\\f",    "\\fcharset", "\\b",  "\\li",  "\\fi",
        "\\ansicpg", "0",          "1",     "9",       "-",         " ",      "a",          ";",    "\xb9",  "\r\n",
        "\\pntext",  "\\line",     "\\ls",  "\\plain", "\\fs",      "\\*\\x", "2147483648", "65535"};
    // The fixed seed gives the same inputs in every run, so a round that fails can be repeated.
    QRandomGenerator random(20240);
    for (int round = 0; round < 3000; ++round) {
        QByteArray rtf = "{\\rtf1";
        const int length = int(random.bounded(300));
        for (int i = 0; i < length; ++i)
            rtf += pieces[random.bounded(int(std::size(pieces)))];
        QTextDocument document;
        const ReadResult bytes = readRtf(rtf, document);
        // Any status is acceptable for such input; the reader only has to return, with a position
        // inside what it was given.
        EXPECT_LE(bytes.position, rtf.size());
        // fromLatin1 makes one character of each byte, so the same length bounds the position in
        // the text overload.
        const ReadResult text = readRtf(QString::fromLatin1(rtf), document);
        EXPECT_LE(text.position, rtf.size());
    }
}

namespace {

// Everything the editor can give a text: fonts, sizes, bold, italic, underline, the three
// alignments, bullets, indents, line breaks, tabs, letters of the code page and beyond it, and an
// empty paragraph.
void buildRichDocument(QTextDocument &document)
{
    QFont base(QStringLiteral("MS Sans Serif"));
    base.setPointSizeF(8.25);
    // Runs that set no font or size follow this default, even when it is replaced after the
    // document is built; a writer test below relies on that.
    document.setDefaultFont(base);
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    cursor.insertText(QStringLiteral("Zażółć "), plain);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("gęślą"), bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    cursor.insertText(QStringLiteral(" jaźń"), italic);
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    underline.setFontFamilies({QStringLiteral("Times New Roman")});
    // Braces and the backslash are RTF's own syntax, so this run checks that the writer escapes
    // them.
    cursor.insertText(QStringLiteral(" ŚĆŹ {x} \\"), underline);
    cursor.insertBlock();
    QTextCharFormat big;
    big.setFontPointSize(14);
    cursor.insertText(QStringLiteral("Wyśrodkowany\u2028druga linia\tz tabulatorem"), big);
    apply(cursor, Command::AlignCenter);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Do prawej: € ж 😀 \u00A0"), plain);
    apply(cursor, Command::AlignRight);
    cursor.insertBlock();
    // insertBlock copies the paragraph format, so the new paragraph starts right-aligned and has
    // to be set back.
    apply(cursor, Command::AlignLeft);
    cursor.insertText(QStringLiteral("punkt pierwszy"));
    apply(cursor, Command::Bullet);
    // The new block stays in the list, so "punkt drugi" and "wcięty" become bullets without
    // another command.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("punkt drugi"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("wcięty"));
    apply(cursor, Command::IndentMore);
    apply(cursor, Command::IndentMore);
    cursor.insertBlock();
    // The block inherited its bullet from "wcięty", so here the command takes it off and leaves an
    // empty paragraph without one.
    apply(cursor, Command::Bullet);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Numerowany"));
    cursor.createList(listFormat(ListKind::Decimal));
}

} // namespace

TEST(RtfWriter, WhatItWritesReadsBackTheSame)
{
    QTextDocument original;
    buildRichDocument(original);
    const QByteArray rtf = writeRtf(original);
    QTextDocument copy;
    // Both documents need the same default, or runs without a font of their own would be described
    // differently.
    copy.setDefaultFont(original.defaultFont());
    ASSERT_TRUE(readRtf(rtf, copy).ok()) << rtf.constData();
    EXPECT_EQ(describe(copy).toStdString(), describe(original).toStdString());
    // Writing the copy must give the same bytes again, so repeated saving does not let sizes or
    // indents drift: 8.25 points are written as \fs17, read as 8.5 and written as \fs17 again.
    EXPECT_EQ(writeRtf(copy).toStdString(), rtf.toStdString());
}

TEST(RtfWriter, RewritingAReadFooterKeepsItsTextAndFormatting)
{
    for (const char *name : {"footer_cp1250.rtf", "raw_bytes_cp1250.rtf"}) {
        QTextDocument first;
        ASSERT_TRUE(readRtf(fixture(name), first).ok());
        QTextDocument second;
        ASSERT_TRUE(readRtf(writeRtf(first), second).ok());
        // Descriptions are compared and not bytes, since the writer may phrase the same formatting
        // differently from the fixture.
        EXPECT_EQ(describe(second).toStdString(), describe(first).toStdString()) << name;
    }
}

TEST(RtfWriter, WritesCodePage1250PlainFontNamesHalfPointsTwipsAndPnBullets)
{
    QTextDocument document;
    buildRichDocument(document);
    QFont shell(QStringLiteral("MS Shell Dlg"));
    shell.setPointSizeF(8.25);
    // Set after building: the runs without a font of their own move to it, and it becomes \f0 in
    // the font table.
    document.setDefaultFont(shell);
    const QByteArray rtf = writeRtf(document);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1250\\deff0")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("{\\f0\\fnil\\fcharset238 MS Shell Dlg;}"));
    EXPECT_TRUE(rtf.contains("\\fcharset238 Times New Roman;}"));
    EXPECT_TRUE(rtf.contains("\\fs17 Za\\'bf\\'f3\\'b3\\'e6")); // 8.25 points, letters as bytes
    EXPECT_TRUE(rtf.contains("\\b g\\'ea\\'9cl\\'b9\\b0"));
    EXPECT_TRUE(rtf.contains("\\fs28\\ulnone Wy\\'9crodkowany\\line druga linia\\tab z"));
    EXPECT_TRUE(rtf.contains("\\'80 \\u1078? \\u-10179?\\u-8704? \\~")); // € is in the code page
    EXPECT_TRUE(rtf.contains("{\\pntext\\f2\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'b7}}"
                             "\\fi-200\\li200 punkt pierwszy"));
    // This is "wcięty": the bullet's 200 plus two steps of 100, with the hang unchanged.
    EXPECT_TRUE(rtf.contains("\\fi-200\\li400 "));
    EXPECT_TRUE(rtf.contains("\\pndec{\\pntxta .}}"));
    EXPECT_TRUE(rtf.contains("\\{x\\} \\\\"));
    // The cast matters where char is signed: a byte such as 0x9C would be negative there and pass
    // the comparison.
    for (char byte : rtf)
        EXPECT_LT(static_cast<unsigned char>(byte), 0x80);
}

TEST(RtfWriter, AnIndependentReaderShowsThePolishLettersAndTheRuns)
{
    QTextDocument document;
    buildRichDocument(document);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("stopka.rtf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(writeRtf(document));
    // Closing flushes the data to disk before the other process opens the file.
    file.close();
    QProcess unrtf;
    unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--html"), path});
    // Also false if the program could not be started at all, hence the hint about installing it.
    ASSERT_TRUE(unrtf.waitForFinished(30000)) << "unrtf is installed by scripts/install-deps.sh";
    ASSERT_EQ(unrtf.exitCode(), 0) << unrtf.readAllStandardError().constData();
    const QString html = QString::fromUtf8(unrtf.readAllStandardOutput());
    // Parsing the HTML resolves entities and drops tags, so it does not matter whether unrtf
    // writes a letter directly or as an entity.
    const auto shown = [](const QString &markup) { return QTextDocumentFragment::fromHtml(markup).toPlainText(); };
    const QString text = shown(html);
    for (const QString &expected : {QStringLiteral("Zażółć"), QStringLiteral("Wyśrodkowany"), QStringLiteral("€ ж"),
                                    QStringLiteral("punkt pierwszy")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in " << text.toStdString();
    // Collects the text of each run inside a plain tag. The match is the shortest one, so two bold
    // runs stay separate, and it may cross line ends. Trimming is needed because " jaźń" was
    // inserted with a leading space.
    const auto run = [&](const char *tag) {
        const QRegularExpression pattern(QStringLiteral("<%1>(.*?)</%1>").arg(QLatin1String(tag)),
                                         QRegularExpression::DotMatchesEverythingOption);
        QStringList runs;
        for (auto it = pattern.globalMatch(html); it.hasNext();)
            runs << shown(it.next().captured(1)).trimmed();
        return runs;
    };
    EXPECT_TRUE(run("b").contains("gęślą")) << html.toStdString();
    EXPECT_TRUE(run("i").contains("jaźń")) << html.toStdString();
    // On a list, contains wants a whole entry. The underlined run holds "{x} \" besides the
    // letters, so the runs are joined and searched as one string.
    EXPECT_TRUE(run("u").join(u' ').contains("ŚĆŹ")) << html.toStdString();
}

TEST(RtfReader, SizesAndIndentsStayWithinWhatAPageHolds)
{
    QTextDocument document;
    // These numbers fit an int, so the words are valid and the read succeeds; the values are cut
    // to the bounds below instead of being refused. The first line then starts at 31680 - 31680 =
    // 0.
    ASSERT_TRUE(readRtf(QByteArray("{\\rtf1\\fs2000000000\\li2000000000\\fi-2000000000 x}"), document).ok());
    const QTextBlock block = document.begin();
    EXPECT_EQ(indentsOf(block.blockFormat()), (Indents{31680, -31680}));
    EXPECT_EQ(fontSizeOf(block.begin().fragment().charFormat(), document), 1638.0);
}

TEST(RtfReader, ALastParagraphWithoutItsMarkKeepsItsProperties)
{
    QTextDocument document;
    // \qc and \li300 come after the \par, so they belong to the second paragraph only, and the
    // closing brace has to apply them just as a \par would. No \fs is given, so both runs get
    // RTF's default of 24 half points, 12 points.
    ASSERT_TRUE(readRtf(QByteArray("{\\rtf1 left\\par\\qc\\li300 centred}"), document).ok());
    EXPECT_EQ(describe(document).toStdString(), "left li0 fi0: [" + document.defaultFont().family().toStdString() +
                                                    " 12]left\n"
                                                    "center li300 fi0: [" +
                                                    document.defaultFont().family().toStdString() + " 12]centred");
}
