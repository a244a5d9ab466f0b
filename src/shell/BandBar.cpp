/*
 * Lays out numbered bands in rows of splitters, and stores and restores their widths. bands_,
 * widths_ and designedMinimums_ run in parallel, with band n at index n - 1. Setters and drags
 * write the wanted widths to widths_, and applyWidths turns them into splitter sizes once the bar
 * is visible. A resized row or a changed content minimum leads back to applyWidths. Add the bands
 * before calling BarsSetWidth, which goes by bandCount().
 */
#include "shell/BandBar.h"

#include "platform/registry/Registry.h"
#include "shell/Settings.h"
#include "shell/Twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

#include <functional>

namespace shell {

namespace {

// Gives each band its width again whenever the row changes size.
class BandSplitter : public QSplitter {
public:
    BandSplitter(BandBar *owner, std::function<void()> resized)
        : QSplitter(Qt::Horizontal, owner), resized_(std::move(resized))
    {
    }

protected:
    // The base class goes first: it spreads the new size over the bands in its own way, and the
    // callback then puts the wanted widths back. setSizes leaves the splitter's own size alone, so
    // this does not call itself again.
    void resizeEvent(QResizeEvent *event) override
    {
        QSplitter::resizeEvent(event);
        resized_();
    }

private:
    std::function<void()> resized_;
};

QString barKey(const QString &window)
{
    return programKey() + "\\Bar " + window + "\\" + QString::number(screenWidth());
}

QString bandValue(int number)
{
    return "Bar " + QString::number(number) + " Width";
}

} // namespace

BandBar::BandBar(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    addRow();
}

QSplitter *BandBar::addRow()
{
    auto *row = new BandSplitter(this, [this] { applyWidths(); });
    row->setChildrenCollapsible(false);
    row->setHandleWidth(4);
    layout()->addWidget(row);
    rows_.append(row);
    // splitterMoved comes from dragging a handle, not from setSizes, so only the user's choice is
    // recorded here. The whole row is taken, because one drag changes the bands on both sides of
    // the handle.
    connect(row, &QSplitter::splitterMoved, this, [this, row] {
        const QList<int> sizes = row->sizes();
        const QList<int> numbers = bandsOf(row);
        for (int i = 0; i < numbers.size(); ++i)
            widths_[numbers[i] - 1] = sizes.value(i);
    });
    return row;
}

// The three lists grow before the setters run, since those ignore a number beyond the lists. The
// minimum is set before the width, because setBandWidth raises a width to the minimum in force.
void BandBar::addBand(QWidget *content, int minimumTwips, int widthTwips, Place place)
{
    // The first band always stands in the first row.
    if (place == Place::NewRow && !bands_.isEmpty())
        addRow();
    rows_.last()->addWidget(content);
    bands_.append(content);
    widths_.append(0);
    designedMinimums_.append(0);
    content->installEventFilter(this);
    const int number = bandCount();
    setBandMinimumWidth(number, minimumTwips);
    setBandWidth(number, widthTwips);
}

int BandBar::bandCount() const
{
    return int(bands_.size());
}

QWidget *BandBar::band(int number) const
{
    // value() gives null for a number out of range, 0 included; rowOf and bandMinimumWidth rely on
    // that.
    return bands_.value(number - 1);
}

int BandBar::bandRow(int number) const
{
    // A band in no row gives index -1 and so row 0.
    return int(rows_.indexOf(rowOf(number))) + 1;
}

QSplitter *BandBar::rowOf(int number) const
{
    QWidget *content = band(number);
    for (QSplitter *row : rows_)
        if (content && row->indexOf(content) >= 0)
            return row;
    return nullptr;
}

QList<int> BandBar::bandsOf(const QSplitter *row) const
{
    QList<int> numbers;
    for (int i = 0; i < row->count(); ++i)
        numbers.append(numberOf(row->widget(i)));
    return numbers;
}

int BandBar::numberOf(const QWidget *content) const
{
    // An unknown widget gives 0, which is no band's number; eventFilter tests for it.
    return int(bands_.indexOf(const_cast<QWidget *>(content))) + 1;
}

int BandBar::bandWidth(int number) const
{
    QSplitter *row = rowOf(number);
    if (!row)
        return 0;
    // Before the first layout the splitter has no meaningful sizes, so the wanted width answers;
    // afterwards the width on screen does, including what the last band of a row received.
    const int pixels = laidOut_ ? row->sizes().value(row->indexOf(band(number))) : widths_.value(number - 1);
    return pixelsToTwips(pixels);
}

void BandBar::setBandWidth(int number, int twips)
{
    if (number < 1 || number > widths_.size())
        return;
    widths_[number - 1] = qMax(twipsToPixels(twips), band(number)->minimumWidth());
    applyWidths();
}

void BandBar::applyWidths()
{
    for (QSplitter *row : rows_)
        applyRowWidths(row);
}

void BandBar::applyRowWidths(QSplitter *row)
{
    const QList<int> numbers = bandsOf(row);
    const int count = int(numbers.size());
    // The handles take their share first: a row 1000 pixels wide with three bands has two handles
    // of 4, which leaves 992.
    const int room = row->width() - (count - 1) * row->handleWidth();
    // Until the bar is shown and has room, the widths just wait in widths_.
    if (count == 0 || !isVisible() || room <= 0)
        return;
    QList<int> sizes;
    int others = 0;
    for (int i = 0; i < count - 1; ++i) {
        // widths_ itself is not raised here, so a band wanted at 100 pixels but needing 140 is
        // shown at 140 and returns to 100 when its content needs less.
        sizes.append(qMax(widths_[numbers[i] - 1], band(numbers[i])->minimumWidth()));
        others += sizes.last();
    }
    // The last band's own entry in widths_ is not consulted. With 992 pixels of room and the
    // others at 200 and 300 it gets 492, or its minimum if that is larger.
    sizes.append(qMax(room - others, band(numbers.last())->minimumWidth()));
    row->setSizes(sizes);
    laidOut_ = true;
}

int BandBar::bandMinimumWidth(int number) const
{
    QWidget *content = band(number);
    return content ? pixelsToTwips(content->minimumWidth()) : 0;
}

void BandBar::setBandMinimumWidth(int number, int twips)
{
    if (number < 1 || number > designedMinimums_.size())
        return;
    designedMinimums_[number - 1] = twipsToPixels(twips);
    applyMinimum(number);
}

void BandBar::applyMinimum(int number)
{
    QWidget *content = band(number);
    // The content's own hint, not its minimum width, which this sets.
    const int needed =
        content->layout() ? content->layout()->minimumSize().width() : content->minimumSizeHint().width();
    // With a designed minimum of 80 pixels, content that needs 120 gets 120, and falls back to 80
    // once its texts are short enough.
    content->setMinimumWidth(qMax(designedMinimums_.value(number - 1), needed));
}

bool BandBar::eventFilter(QObject *watched, QEvent *event)
{
    // Content posts a layout request when its size needs change, for example after a new text. The
    // row is laid out again only if the minimum really moved, and the event still goes on to the
    // content.
    if (event->type() == QEvent::LayoutRequest) {
        const int number = numberOf(static_cast<QWidget *>(watched));
        if (number > 0) {
            const int before = band(number)->minimumWidth();
            applyMinimum(number);
            if (band(number)->minimumWidth() != before)
                applyWidths();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BarsSetWidth(BandBar &bar, const QString &window, int mostRows)
{
    bool restored = false;
    const QString key = barKey(window);
    for (int number = 1; number <= bar.bandCount(); ++number) {
        const qint64 width = leadingNumber(reg::RegStringRead(key, bandValue(number), "0"));
        // Wider than two screens is a damaged setting, not a width the user dragged.
        if (width > 0 && width <= 30'000) {
            bar.setBandWidth(number, int(width));
            restored = true;
        }
    }
    // Too many rows overrides the widths just restored: every band is cut to its minimum. Marking
    // this as restored keeps the 5000 twips default from being applied on top.
    if (bar.rows() > mostRows) {
        for (int number = 1; number <= bar.bandCount(); ++number)
            bar.setBandWidth(number, bar.bandMinimumWidth(number));
        restored = true;
    }
    if (!restored && bar.bandCount() > 0)
        bar.setBandWidth(bar.bandCount(), 5000);
    // Pending layout and resize events are handled before returning; other waiting events run here
    // too, so callers must be ready for their handlers.
    QApplication::processEvents();
}

void BarsSaveWidth(const BandBar &bar, const QString &window)
{
    const QString key = barKey(window);
    for (int number = 1; number <= bar.bandCount(); ++number)
        reg::RegStringSave(key, bandValue(number), QString::number(bar.bandWidth(number)));
}

int screenWidth()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen the width is 0, which still makes a valid registry key.
    return screen ? screen->geometry().width() : 0;
}

qint64 leadingNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    int end = 0;
    if (end < trimmed.size() && (trimmed[end] == '-' || trimmed[end] == '+'))
        ++end;
    // At most 18 characters, sign included, are taken, so the number fits in 64 bits. "120px"
    // gives 120, while "abc" or a lone sign gives 0.
    while (end < trimmed.size() && end < 18 && trimmed[end].isDigit())
        ++end;
    return trimmed.left(end).toLongLong();
}

} // namespace shell
