// The page formats besides PDF: plain text on a character grid, RTF and HTML, each from the laid-out
// pages. Every text a page shows is escaped for its format; nothing of a text is markup.
#include "platform/reporting/Document.h"
#include "platform/reporting/Export.h"
#include "platform/richtext/Rtf.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <map>

namespace reporting {

namespace {

// A character cell of the text grid: 12 characters to the inch, 6 lines to the inch.
constexpr Twips kCharWidth = 120;
// An inch has 1440 twips: 1440 / 120 = 12 characters, 1440 / 240 = 6 lines, and with 15 twips to
// the pixel 96 pixels.
constexpr Twips kLineHeight = 240;
// Twips to screen pixels.
constexpr double kTwipsPerPixel = 15;

// A text with the item it came from. The item is borrowed from the document, which must outlive
// it; the text is held apart because a special item's text is worked out for the page at hand.
struct PageText {
    const DrawItem *item;
    QString text;
};

// A page's texts by line (the grid line of their top), each line left to right.
std::map<int, std::vector<PageText>> linesOf(const Document &document, int index)
{
    // An ordered map, so the writers meet the lines from top to bottom; a line without texts has
    // no entry.
    std::map<int, std::vector<PageText>> lines;
    for (const DrawItem &item : document.pages[std::size_t(index)].items) {
        if (item.type != DrawItem::Type::Text)
            continue;
        const QString text = item.special ? document.specialText(*item.special, index) : item.text;
        if (text.isEmpty())
            continue;
        lines[int(std::lround(item.rect.top() / kLineHeight))].push_back({&item, text});
    }
    for (auto &[line, texts] : lines)
        std::stable_sort(texts.begin(), texts.end(), [](const PageText &a, const PageText &b) {
            return a.item->rect.left() < b.item->rect.left();
        });
    return lines;
}

// The pages from `first` to `last` (from 1; 0: all), as indexes from 0.
std::pair<int, int> indexesOf(const Document &document, int first, int last)
{
    // For five pages, 2 to 9 becomes the indexes 1 to 4. A document without pages gives {0, -1},
    // over which a loop up to the last index does not run.
    if (first <= 0)
        return {0, document.pageCount() - 1};
    return {first - 1, std::min(last, document.pageCount()) - 1};
}

// Builds one line of the grid by padding with spaces up to each text's column. It relies on the
// texts coming sorted from left to right, as linesOf leaves them.
QString gridLine(const std::vector<PageText> &texts)
{
    QString line;
    for (const PageText &text : texts) {
        QString shown = text.text;
        // A line break inside a text would shift the rest of the page down the grid, so it becomes
        // a space.
        shown.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QRectF &rect = text.item->rect;
        int column = int(std::lround(rect.left() / kCharWidth));
        // The text ends at the column of its right edge: with the edge at 2400 twips (column 20),
        // six characters start at 14. A text wider than its box starts at the left edge instead
        // and runs out to the right.
        if (text.item->align == Alignment::Right)
            column = std::max(column, int(std::lround(rect.right() / kCharWidth)) - int(shown.size()));
        else if (text.item->align == Alignment::Center)
            column = std::max(column, int(std::lround(rect.center().x() / kCharWidth)) - int(shown.size()) / 2);
        // At least one space parts two texts, and the first column is never below 0, so the
        // padding count in the next line cannot be negative.
        column = std::max(column, line.isEmpty() ? 0 : int(line.size()) + 1); // never over the text before
        line += QString(column - line.size(), QLatin1Char(' ')) + shown;
    }
    return line;
}

QString cssColor(WinColor color)
{
    return toColor(color).name();
}

// Builds the value of a style attribute. With `placed` it also carries the position and size in
// pixels, 1440 twips giving 96; table cells go without them.
QString htmlStyle(const DrawItem &item, bool placed)
{
    QStringList style;
    if (placed)
        style << QStringLiteral("position:absolute;left:%1px;top:%2px;width:%3px;height:%4px")
                     .arg(std::lround(item.rect.left() / kTwipsPerPixel))
                     .arg(std::lround(item.rect.top() / kTwipsPerPixel))
                     .arg(std::lround(item.rect.width() / kTwipsPerPixel))
                     .arg(std::lround(item.rect.height() / kTwipsPerPixel));
    // The name stands in single quotes inside a double-quoted attribute: apostrophes are dropped
    // so that none ends the CSS string, and the escaping keeps a double quote from ending the
    // attribute.
    style << QStringLiteral("font-family:'%1'").arg(QString(item.font.name).remove(QLatin1Char('\'')).toHtmlEscaped())
          << QStringLiteral("font-size:%1pt").arg(item.font.Size) << QStringLiteral("color:") + cssColor(item.color);
    if (item.font.bold)
        style << QStringLiteral("font-weight:bold");
    if (item.font.italic)
        style << QStringLiteral("font-style:italic");
    if (item.font.underline)
        style << QStringLiteral("text-decoration:underline");
    if (item.back != kTransparent)
        style << QStringLiteral("background-color:") + cssColor(item.back);
    if (item.align != Alignment::Left)
        style << QStringLiteral("text-align:") + (item.align == Alignment::Right ? "right" : "center");
    return style.join(QLatin1Char(';'));
}

QString htmlText(const QString &text)
{
    // Escaping comes first; in the other order the inserted break tags would be escaped themselves
    // and show as text.
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QString htmlPageBody(const Document &document, int index, int format)
{
    QString body;
    if (format == kFormatDhtml) {
        // The relative position makes this box the origin for the absolutely placed texts inside
        // it. Without it, the texts of every page would be measured from the top of the whole
        // document and land on one another.
        body += QStringLiteral("<div style=\"position:relative;width:%1px;height:%2px\">\n")
                    .arg(std::lround(document.pageSize.width() / kTwipsPerPixel))
                    .arg(std::lround(document.pageSize.height() / kTwipsPerPixel));
        // Style and text go into one arg() call, which fills both places at once. With two chained
        // calls, a "%2" in the first value would be taken for a place to fill.
        for (const auto &[line, texts] : linesOf(document, index))
            for (const PageText &text : texts)
                body += QStringLiteral("<div style=\"%1\">%2</div>\n")
                            .arg(htmlStyle(*text.item, true), htmlText(text.text));
        return body + QStringLiteral("</div>\n");
    }
    body += QStringLiteral("<table>\n");
    // A grid line becomes a table row, and a text's position counts only for the order of rows and
    // cells.
    for (const auto &[line, texts] : linesOf(document, index)) {
        body += QStringLiteral("<tr>");
        for (const PageText &text : texts)
            body +=
                format == kFormatHtmlExtended
                    ? QStringLiteral("<td style=\"%1\">%2</td>").arg(htmlStyle(*text.item, false), htmlText(text.text))
                    : QStringLiteral("<td>%1</td>").arg(htmlText(text.text));
        body += QStringLiteral("</tr>\n");
    }
    return body + QStringLiteral("</table>\n");
}

// Links to the first, previous, next and last page; a page's link is its file, or its anchor
// when the pages share one file.
QString navigator(int index, int count, const QString &path, bool separate)
{
    // Pages count from 0 here and from 1 in file names and anchors. A link holds the bare file
    // name, since the page files share one folder; the anchor must match the id writeHtml gives
    // the page's box.
    const auto target = [&](int page) {
        return separate ? QFileInfo(htmlPagePath(path, page + 1)).fileName().toHtmlEscaped()
                        : QStringLiteral("#strona%1").arg(page + 1);
    };
    const auto link = [&](int page, const char *caption) {
        return QStringLiteral("<a href=\"%1\">%2</a>").arg(target(page), QString::fromUtf8(caption));
    };
    // The neighbours are held within the document, so on the first page "previous" links to that
    // page itself, and with three pages "next" on index 2 gives min(2, 3) = 2.
    QStringList links{link(0, "Pierwsza"), link(std::max(0, index - 1), "Poprzednia"),
                      link(std::min(count - 1, index + 1), "Następna"), link(count - 1, "Ostatnia")};
    return QStringLiteral("<p>") + links.join(QStringLiteral(" | ")) + QStringLiteral("</p>\n");
}

QString htmlDocument(const QString &title, const QString &body)
{
    // One arg() call fills both places, so a "%2" in the title is not replaced by the body.
    return QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n</head>\n"
                          "<body>\n%2</body>\n</html>\n")
        .arg(title.toHtmlEscaped(), body);
}

} // namespace

QByteArray textPages(const Document &document, int format)
{
    QString text;
    for (int index = 0; index < document.pageCount(); ++index) {
        if (index > 0)
            text += QLatin1Char('\f');
        int row = 0;
        for (const auto &[line, texts] : linesOf(document, index)) {
            for (; row < line; ++row)
                text += QLatin1String("\r\n");
            text += gridLine(texts);
        }
        text += QLatin1String("\r\n");
    }
    if (format == kFormatPagedText)
        return text.toUtf8();
    // Whether the converter exists depends on how Qt was built, so it is checked before any text
    // is encoded.
    QStringEncoder encoder("IBM852", QStringEncoder::Flag::Default);
    if (!encoder.isValid())
        throw ReportError("the code page 852 is not available");
    // A character the code page lacks (a dash, a quotation mark) comes out as the converter's
    // substitute (DEL or SUB, control characters no report text holds); it is written as "?".
    QByteArray bytes = encoder.encode(text);
    std::replace_if(
        bytes.begin(), bytes.end(), [](char byte) { return byte == '\x7F' || byte == '\x1A'; }, '?');
    return bytes;
}

QByteArray rtfPages(const Document &document, int first, int last)
{
    QTextDocument rich;
    QTextCursor cursor(&rich);
    const auto [from, to] = indexesOf(document, first, last);
    // A new QTextDocument already holds one empty block. The first line is written into it, as
    // inserting a block there would leave an empty paragraph at the top.
    bool firstBlock = true;
    for (int index = from; index <= to; ++index) {
        for (const auto &[line, texts] : linesOf(document, index)) {
            if (!firstBlock)
                cursor.insertBlock();
            firstBlock = false;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                QTextCharFormat format;
                format.setFontFamilies({texts[i].item->font.name});
                format.setFontPointSize(texts[i].item->font.Size);
                format.setFontWeight(texts[i].item->font.bold ? QFont::Bold : QFont::Normal);
                format.setFontItalic(texts[i].item->font.italic);
                format.setFontUnderline(texts[i].item->font.underline);
                // A tab parts the texts of a line; their columns on the page are not carried over.
                cursor.insertText(i == 0 ? texts[i].text : QLatin1Char('\t') + texts[i].text, format);
            }
        }
        if (index < to) { // an empty line between pages
            // This block stays empty, because the next page's first line inserts another one.
            // Clearing firstBlock makes that hold even when the pages so far had no text.
            cursor.insertBlock();
            firstBlock = false;
        }
    }
    return richtext::writeRtf(rich);
}

QString htmlPagePath(const QString &path, int page)
{
    if (page <= 1)
        return path;
    const QFileInfo file(path);
    const QString suffix = file.suffix();
    // Only the last suffix is cut off, together with its dot: page 2 of "a.b.html" is
    // "a.b_2.html", and "report" without a suffix gives "report_2".
    const QString base = suffix.isEmpty() ? file.fileName() : file.fileName().chopped(suffix.size() + 1);
    return file.dir().filePath(base + QStringLiteral("_%1").arg(page) + (suffix.isEmpty() ? QString() : "." + suffix));
}

void writeHtml(const Document &document, const ExportOptions &options)
{
    const int format = options.FormatType;
    const QString path = options.HTMLFileName.isEmpty() ? options.DiskFileName : options.HTMLFileName;
    // The placed format stays in one file whatever the option says, and a single page is neither
    // split nor given a navigator.
    const bool separate = options.HTMLEnableSeparatedPages && format != kFormatDhtml && document.pageCount() > 1;
    const bool navigate = options.HTMLHasPageNavigator && document.pageCount() > 1;
    QString body;
    for (int index = 0; index < document.pageCount(); ++index) {
        QString page = htmlPageBody(document, index, format);
        if (navigate)
            page += navigator(index, document.pageCount(), path, separate);
        if (separate) {
            writeReplacing(htmlPagePath(path, index + 1), htmlDocument(document.title, page).toUtf8());
            continue;
        }
        // The page is joined on after arg() has run, so a "%1" in a report's text is left alone.
        body += QStringLiteral("<div id=\"strona%1\">\n").arg(index + 1) + page + QStringLiteral("</div>\n");
    }
    // Also taken by a document without pages, which gives a file with an empty body.
    if (!separate)
        writeReplacing(path, htmlDocument(document.title, body).toUtf8());
}

} // namespace reporting
