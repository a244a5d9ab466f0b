/*
 * Paints laid-out report pages in twips and turns field values into the text they show. paintPage
 * gets a page from page(), which either points into the kept pages or has the source lay it out
 * again, and hands its items in order to the painting helpers. Texts that depend on the page
 * number or page count are made only at that moment by specialText. drawnWhenShown switches a
 * document to a source and drops whatever was kept before. formatValue stands apart from painting:
 * it picks a number, date or yes/no form by the value's type.
 */
#include "platform/reporting/Document.h"

#include "platform/controls/NumberFormat.h"

#include <QDate>
#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <cmath>

namespace reporting {

namespace {

Qt::PenStyle penStyle(LineStyle style)
{
    switch (style) {
    case LineStyle::None:
        return Qt::NoPen;
    case LineStyle::Dash:
        return Qt::DashLine;
    case LineStyle::Dot:
        return Qt::DotLine;
    // Double comes here as well; linePen sets it apart by width alone.
    default:
        return Qt::SolidLine;
    }
}

QPen linePen(LineStyle style, WinColor color, Twips thickness)
{
    QPen pen(toColor(color));
    pen.setStyle(penStyle(style));
    // The thinnest line a device draws: one device pixel; otherwise its width in twips.
    pen.setWidthF(thickness > 0 ? thickness : 0);
    pen.setCosmetic(thickness <= 0);
    // Without a thickness of its own a double line becomes one solid stroke 30 twips (1.5 points)
    // wide, scaled with the page; with a thickness it keeps that width.
    if (style == LineStyle::Double && thickness <= 0) {
        pen.setCosmetic(false);
        pen.setWidthF(30);
    }
    return pen;
}

Qt::Alignment alignmentOf(Alignment align)
{
    switch (align) {
    case Alignment::Center:
        return Qt::AlignHCenter;
    case Alignment::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// In twips, so the shadow lies 3 points to the right of its box and below it.
constexpr Twips kShadow = 60;

// A figure: digits with their separators and signs, which must never lose a digit to its box.
bool isFigure(const QString &text)
{
    // At least one digit is required, so "-" or an empty text is no figure; "-1 234,50" is one,
    // "12 szt." is not.
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (!QStringView(u" ,.-+%\u00A0\u202F").contains(c))
            return false;
    }
    return digit;
}

// The font of a figure made small enough for its box.
QFont fittedFont(QFont font, const QString &text, qreal width, QPaintDevice *device)
{
    // Goes down one twip at a time from the current size, which must be set in pixels as twipsFont
    // does. The last size tried is 2, and it is returned even when the text is still too wide.
    for (int size = font.pixelSize(); size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font, device).horizontalAdvance(text) <= width)
            break;
    }
    return font;
}

// The longest start of the text that fits the width.
QString fittedStart(const QFontMetricsF &metrics, const QString &text, qreal width)
{
    // Halving search: `fits` is a length known to fit (0 is taken to) and `tooLong` one that is
    // not, starting one past the text. For 10 characters the first length measured is (0 + 11) / 2
    // = 5. When not even one character fits, the result is empty.
    qsizetype fits = 0;
    qsizetype tooLong = text.size() + 1;
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        if (metrics.horizontalAdvance(text.left(middle)) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    return text.left(fits);
}

void paintText(QPainter &painter, const DrawItem &item, const QString &shown)
{
    // The background goes first, so that the text and the side lines lie on top of it.
    if (item.back != kTransparent)
        painter.fillRect(item.rect, toColor(item.back));
    QString text = shown;
    if (!text.isEmpty()) {
        painter.setFont(twipsFont(item.font));
        painter.setPen(toColor(item.color));
        const int flags =
            int(alignmentOf(item.align)) | Qt::AlignTop | (item.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
        // A figure wider than its box is made smaller until it fits, never cut; any other text is
        // cut where the box ends, so that the page's text holds only what the picture shows. Only
        // a growing text is clipped: a clip on every text makes the PDF large and slow.
        const QFontMetricsF metrics(painter.font(), painter.device());
        if (!item.wrap && metrics.horizontalAdvance(text) > item.rect.width()) {
            if (isFigure(text))
                painter.setFont(fittedFont(painter.font(), text, item.rect.width(), painter.device()));
            else
                text = fittedStart(metrics, text, item.rect.width());
        }
        if (item.wrap) {
            // The clip must be gone before the sides are drawn: their strokes are centred on the
            // edges of the rectangle, so part of each falls outside it.
            painter.save();
            painter.setClipRect(item.rect.adjusted(0, 0, 1, 1));
            painter.drawText(item.rect, flags, text);
            painter.restore();
        } else {
            painter.drawText(item.rect, flags, text);
        }
    }
    const QRectF r = item.rect;
    // In the order of DrawItem::sides, which is indexed alongside.
    const QLineF sides[4] = {{r.topLeft(), r.bottomLeft()},
                             {r.topLeft(), r.topRight()},
                             {r.topRight(), r.bottomRight()},
                             {r.bottomLeft(), r.bottomRight()}};
    for (int side = 0; side < 4; ++side)
        if (item.sides[side] != LineStyle::None) {
            painter.setPen(linePen(item.sides[side], item.borderColor, 0));
            painter.drawLine(sides[side]);
        }
}

void paintBox(QPainter &painter, const DrawItem &item)
{
    // A rectangle may come with a negative width or height; made positive here, its shadow always
    // falls to the right and below.
    const QRectF r = item.rect.normalized();
    if (item.shadow)
        painter.fillRect(r.translated(kShadow, kShadow), Qt::gray);
    // An unfilled box with a shadow is painted white, otherwise the grey would show through it
    // instead of only along two edges.
    if (item.fill != kTransparent)
        painter.fillRect(r, toColor(item.fill));
    else if (item.shadow)
        painter.fillRect(r, Qt::white);
    if (item.lineStyle != LineStyle::None) {
        painter.setPen(linePen(item.lineStyle, item.lineColor, item.thickness));
        // drawRect also fills with the painter's current brush, which would cover the fill just
        // painted.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
    }
}

void paintPicture(QPainter &painter, const DrawItem &item)
{
    if (item.image.isNull())
        return;
    // The picture keeps its proportions and sits in the top left corner: 200 x 100 pixels in a box
    // of 1000 x 1000 twips is drawn 1000 x 500, the rest staying empty.
    const QSizeF fitted = QSizeF(item.image.size()).scaled(item.rect.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(item.rect.topLeft(), fitted), item.image);
}

// A number the engine computed shows as the decimal it stands for, rounded half away from zero as
// money is (1,5 x 12,35 shows 18,53, never its binary neighbour's 18,52), where the mask shows no more
// decimals than money keeps; a general mask or a figure beyond money's range shows as it is.
QString computedNumberText(double value, const QString &mask)
{
    constexpr double kMoneyRange = 1e14;
    const bool general = mask.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0;
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    // Counts the characters after the first point: "#,##0.00" gives 8 - 5 - 1 = 2, so it is
    // rounded as money. A mask without a point is too.
    const bool moneyDecimals = point < 0 || mask.size() - point - 1 <= 4;
    if (general || !moneyDecimals || !std::isfinite(value) || std::fabs(value) >= kMoneyRange)
        return controls::formatNumber(value, mask);
    return controls::formatNumber(num::Currency::fromDouble(value), mask);
}

bool isMoney(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<num::Currency>();
}

QString dateText(const QDate &date, const DateFormat &format)
{
    // The month-only form wins over the long one. 5 March 2024 shows as "03.2024" here, "5 marca
    // 2024" in the long form and "05.03.2024" otherwise.
    if (format.DayType == 0)
        return date.toString(QStringLiteral("MM.yyyy"));
    if (format.DateWindowsDefaultType == 1)
        return QLocale(QLocale::Polish).toString(date, QStringLiteral("d MMMM yyyy"));
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

QFont twipsFont(const FontSpec &spec)
{
    QFont font(spec.name);
    // A point is 20 twips, so 10 points become 200 pixels; Qt refuses a pixel size below 1.
    font.setPixelSize(std::max(1, qRound(spec.Size * 20)));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    // Hinting fits glyphs to a device's pixel grid, which would make text widths differ between
    // screen, printer and PDF.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString formatValue(const QVariant &value, const ReportObject &object)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QString &mask = object.NumberFormat;
    // Tested ahead of the switch because the id of a type that is not built into Qt is no
    // compile-time constant and cannot be a case label.
    if (isMoney(value))
        return controls::formatNumber(value.value<num::Currency>(), mask.isEmpty() ? QStringLiteral("#,##0.00") : mask);
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Tak") : QStringLiteral("Nie");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return mask.isEmpty() ? value.toString() : controls::formatNumber(value.toDouble(), mask);
    case QMetaType::Float:
        return controls::formatNumber(value.toDouble(), mask.isEmpty() ? QStringLiteral("#,##0.00") : mask);
    // Only doubles take the rounding of computedNumberText; a float goes to the mask as it is.
    case QMetaType::Double:
        return computedNumberText(value.toDouble(), mask.isEmpty() ? QStringLiteral("#,##0.00") : mask);
    case QMetaType::QDateTime:
        return dateText(value.toDateTime().date(), object.DateFormat);
    case QMetaType::QDate:
        return dateText(value.toDate(), object.DateFormat);
    default:
        return value.toString();
    }
}

QString Document::specialText(SpecialValue value, int index) const
{
    switch (value) {
    case SpecialValue::PageNumber:
        return QString::number(index + 1);
    case SpecialValue::TotalPages:
        return QString::number(pageCount());
    case SpecialValue::PageNofM:
        return QStringLiteral("Strona %1 z %2").arg(index + 1).arg(pageCount());
    case SpecialValue::PrintDate:
        return printDate.toString(QStringLiteral("dd.MM.yyyy"));
    case SpecialValue::RecordNumber:
        return {}; // written when the record is laid out
    }
    return {};
}

void Document::drawnWhenShown(std::shared_ptr<const PageSource> source, int count)
{
    // The remembered page has to go along with the old pages, or page() would return the previous
    // source's page for the same index.
    pages.clear();
    m_source = std::move(source);
    m_count = count;
    m_shownIndex = -1;
    m_shown.reset();
}

std::shared_ptr<const Page> Document::page(int index) const
{
    if (index < 0 || index >= pageCount())
        return nullptr;
    // This pointer owns nothing: it is valid only while the document lives and `pages` is not
    // changed.
    if (!m_source)
        return std::shared_ptr<const Page>(std::shared_ptr<const Page>(), &pages[std::size_t(index)]);
    // Only one page is remembered, so going back and forth lays pages out again. A page a caller
    // still holds survives being replaced here.
    if (index != m_shownIndex) {
        m_shown = std::make_shared<const Page>(m_source->page(index));
        m_shownIndex = index;
    }
    return m_shown;
}

void Document::paintPage(QPainter &painter, int index) const
{
    const std::shared_ptr<const Page> shown = page(index);
    if (!shown)
        return;
    // The helpers leave their own pens, brushes and fonts behind; the caller gets its painter back
    // as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const DrawItem &item : shown->items) {
        switch (item.type) {
        case DrawItem::Type::Text:
            paintText(painter, item, item.special ? specialText(*item.special, index) : item.text);
            break;
        case DrawItem::Type::Line:
            if (item.lineStyle != LineStyle::None) {
                painter.setPen(linePen(item.lineStyle, item.lineColor, item.thickness));
                // The rectangle is deliberately not normalized: one at (0, 100) with width 50 and
                // height -100 gives a line rising from (0, 100) to (50, 0).
                painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            }
            break;
        case DrawItem::Type::Box:
            paintBox(painter, item);
            break;
        case DrawItem::Type::Picture:
            paintPicture(painter, item);
            break;
        }
    }
    painter.restore();
}

} // namespace reporting
