#include "platform/controls/Twips.h"

#include "platform/controls/TextFit.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>

#include <limits>
#include <optional>

namespace controls {

namespace {

const char CaptionsKept[] = "vendroCaptionsKeptFor";

bool alignedRight(const QWidget *control)
{
    const auto *label = qobject_cast<const QLabel *>(control);
    return label && (label->alignment() & Qt::AlignRight);
}

// Measuring a caption shapes its text, so only the sections named are measured: a register sets
// its captions one by one at every refresh.
void fitCaptions(QHeaderView *header, int first = 0, int last = std::numeric_limits<int>::max())
{
    for (int section = qMax(0, first); section < header->count() && section <= last; ++section) {
        // A section of no width is hidden on purpose; a stretched or self-sizing one sizes itself.
        if (header->isSectionHidden(section) || header->sectionSize(section) == 0 ||
            header->sectionResizeMode(section) != QHeaderView::Interactive)
            continue;
        if (header->stretchLastSection() && section == header->logicalIndex(header->count() - 1))
            continue;
        const int needed = captionWidth(*header, section);
        if (header->sectionSize(section) < needed)
            header->resizeSection(section, needed);
    }
}

// Follows the captions of the header's present model; a model set later is followed from its first
// change of sections on.
void followModel(QHeaderView *header)
{
    QAbstractItemModel *model = header->model();
    if (!model || header->property(CaptionsKept).value<QObject *>() == model)
        return;
    header->setProperty(CaptionsKept, QVariant::fromValue<QObject *>(model));
    QObject::connect(model, &QAbstractItemModel::headerDataChanged, header,
                     [header, model](Qt::Orientation orientation, int first, int last) {
                         if (header->model() == model && orientation == header->orientation())
                             fitCaptions(header, first, last);
                     });
    QObject::connect(model, &QAbstractItemModel::modelReset, header, [header, model] {
        if (header->model() == model)
            fitCaptions(header);
    });
}

} // namespace

QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

void placeTwips(QWidget *control, const QRect &twips)
{
    QRect place(twipsToPixels(twips.left()), twipsToPixels(twips.top()), twipsToPixels(twips.width()),
                twipsToPixels(twips.height()));
    const QSize missing = textShortfall(control, place.size());
    if (missing.width() > 0) {
        if (alignedRight(control))
            place.setLeft(place.left() - missing.width());
        else
            place.setWidth(place.width() + missing.width());
    }
    if (missing.height() > 0)
        place.adjust(0, -missing.height() / 2, 0, missing.height() - missing.height() / 2);
    control->setGeometry(place);
}

void setFixedSizeTwips(QWidget *window, int widthTwips, int heightTwips)
{
    QSize size(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    if (window->layout()) {
        size = size.expandedTo(window->minimumSizeHint());
    } else {
        // Controls placed by hand within the designed area keep the margin of the first one on the far
        // sides too; those placed beyond it are out of view on purpose (shown when the window grows).
        QRect used;
        for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QRect place = child->geometry();
            if (!child->isHidden() && !child->isWindow() && place.left() < size.width() && place.top() < size.height())
                used |= place;
        }
        if (used.isValid())
            size = size.expandedTo(
                QSize(used.right() + 1 + qMax(0, used.left()), used.bottom() + 1 + qMax(0, used.top())));
    }
    window->setFixedSize(size);
}

void keepTabsWhole(QTabWidget *tabs)
{
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideNone);
}

void keepCaptionsWhole(QHeaderView *header)
{
    if (!header->property("vendroCaptionsKept").toBool()) {
        header->setProperty("vendroCaptionsKept", true);
        QObject::connect(header, &QHeaderView::sectionCountChanged, header, [header] {
            followModel(header);
            fitCaptions(header);
        });
    }
    followModel(header);
    fitCaptions(header);
}

void setColumnWidthTwips(QTableView &view, int column, double twips)
{
    if (twips <= 0) {
        view.setColumnWidth(column, 0);
        return;
    }
    view.setColumnWidth(column, qMax(twipsToPixels(twips), captionWidth(*view.horizontalHeader(), column)));
}

namespace {

// What a section's measure depends on: its caption's text, and the header's font, style and
// settings that size every section alike.
struct Measure {
    QString text;
    QFont font;
    const QMetaObject *style;
    int dpi;
    int orientation;
    bool sortIndicator;
    int minimum;
    int maximum;

    bool operator==(const Measure &other) const
    {
        return text == other.text && style == other.style && dpi == other.dpi && orientation == other.orientation &&
               sortIndicator == other.sortIndicator && minimum == other.minimum && maximum == other.maximum &&
               font == other.font;
    }
};

size_t qHash(const Measure &measure, size_t seed = 0)
{
    return qHashMulti(seed, measure.text, measure.dpi, measure.minimum, measure.maximum);
}

// Nothing but the caption's text may come from the model (no font, icon or size of its own) and no
// style sheet may draw the header; otherwise the section is measured afresh.
std::optional<Measure> measureOf(const QHeaderView &header, int section)
{
    const QAbstractItemModel *model = header.model();
    const Qt::Orientation orientation = header.orientation();
    header.ensurePolished(); // as the measure itself does, so that the font is the one it measures with
    if (!model || header.testAttribute(Qt::WA_StyleSheet))
        return std::nullopt;
    for (int role : {Qt::SizeHintRole, Qt::FontRole, Qt::DecorationRole})
        if (model->headerData(section, orientation, role).isValid())
            return std::nullopt;
    return Measure{model->headerData(section, orientation, Qt::DisplayRole).toString(),
                   header.font(),
                   header.style()->metaObject(),
                   header.logicalDpiX(),
                   int(orientation),
                   header.isSortIndicatorShown(),
                   header.minimumSectionSize(),
                   header.maximumSectionSize()};
}

} // namespace

// Shaping a caption's text is most of what measuring it costs, and every register window measures
// the same few captions each time it is opened or refreshed: a measure is kept by what it depends on.
int captionWidth(const QHeaderView &header, int section)
{
    if (section < 0 || section >= header.count() || header.isSectionHidden(section))
        return qMax(0, header.sectionSizeHint(section));
    const std::optional<Measure> measure = measureOf(header, section);
    if (!measure)
        return qMax(0, header.sectionSizeHint(section));
    static QHash<Measure, int> measured;
    if (const auto kept = measured.constFind(*measure); kept != measured.cend())
        return *kept;
    if (measured.size() >= 4096) // captions are few; many more means they are made up as they go
        measured.clear();
    const int width = qMax(0, header.sectionSizeHint(section));
    measured.insert(*measure, width);
    return width;
}

void keepTextWhole(QWidget *control)
{
    if (auto *tabs = qobject_cast<QTabWidget *>(control))
        keepTabsWhole(tabs);
    else if (auto *view = qobject_cast<QTableView *>(control))
        keepCaptionsWhole(view->horizontalHeader());
    else if (auto *header = qobject_cast<QHeaderView *>(control))
        keepCaptionsWhole(header);
}

} // namespace controls
