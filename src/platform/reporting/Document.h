#pragma once
// The laid-out pages of a report: what to draw where, in twips from the paper's top left corner,
// ready for any device. Made once by one layout pass; painted page by page on the printer, the
// preview and PDF.
#include "platform/reporting/Report.h"

#include <QDate>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace reporting {

struct DrawItem {
    enum class Type { Text, Line, Box, Picture };
    Type type = Type::Text;
    QString name; // the report object's
    // Text, boxes and pictures: the rectangle; lines: from the top left to the bottom right
    // corner as given (a rising line has a negative height).
    QRectF rect;

    // Text.
    QString text;
    FontSpec font;
    WinColor color = kBlack;
    WinColor back = kTransparent;
    Alignment align = Alignment::Left;
    bool wrap = false;
    LineStyle sides[4] = {LineStyle::None, LineStyle::None, LineStyle::None,
                          LineStyle::None}; // left, top, right, bottom
    WinColor borderColor = kBlack;
    std::optional<SpecialValue> special; // its text is made when the page is drawn

    // Lines and boxes.
    LineStyle lineStyle = LineStyle::Single;
    WinColor lineColor = kBlack;
    Twips thickness = 0;
    WinColor fill = kTransparent;
    bool shadow = false;

    QImage image;
};

struct Page {
    std::vector<DrawItem> items;
};

// Where a document whose pages are drawn when shown takes each page from.
class PageSource {
public:
    virtual ~PageSource() = default;
    // Page `index` (from 0) as it was laid out.
    virtual Page page(int index) const = 0;
};

class Document {
public:
    QSizeF pageSize; // twips, as the paper lies
    QString title;
    QDate printDate; // what the print date objects show
    // Every page as laid out; none where the pages are drawn when shown (drawnWhenShown).
    std::vector<Page> pages;

    int pageCount() const { return m_source ? m_count : int(pages.size()); }
    // Page `index` (from 0): the page kept, or the one the source lays out again, the last one asked
    // for kept for the next call. Null for an index past the pages.
    std::shared_ptr<const Page> page(int index) const;
    // Draws page `index` (from 0) on a painter whose unit is one twip at the page's top left.
    void paintPage(QPainter &painter, int index) const;
    // The text a special value shows on page `index` (from 0).
    QString specialText(SpecialValue value, int index) const;

    // Of so many pages, each taken from the source when it is asked for; none kept in `pages`.
    void drawnWhenShown(std::shared_ptr<const PageSource> source, int count);

private:
    std::shared_ptr<const PageSource> m_source;
    int m_count = 0;
    mutable int m_shownIndex = -1;
    mutable std::shared_ptr<const Page> m_shown;
};

// The font of a report object with its size in twips as pixels, so a painter working in twips
// draws it at its size in points.
QFont twipsFont(const FontSpec &spec);

// Shows a value as a field of that object shows it (Null as the empty text).
QString formatValue(const QVariant &value, const ReportObject &object);

} // namespace reporting
